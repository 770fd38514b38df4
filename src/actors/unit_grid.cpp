#include "actors/unit_grid.h"

#include "data/buffers.h"

namespace zv {

c_unit::c_unit() : path(fw_allocate_data_buffer(512)) {}

void c_TwoDimensionalMatrix::set_cell(std::shared_ptr<c_unit> unit, int x, int y) {
    cells[static_cast<size_t>(x + y * width)] = std::move(unit);
}

std::shared_ptr<c_unit> c_TwoDimensionalMatrix::get_cell(int x, int y) const {
    return cells[static_cast<size_t>(x + y * width)];
}

void init_unit_grid(int width, int height) {
    // A fresh array every time: no unit of an earlier grid survives the resize.
    unit_grid->width = width;
    unit_grid->height = height;
    unit_grid->cells = Array<std::shared_ptr<c_unit>>(static_cast<size_t>(width) * static_cast<size_t>(height));
}

void update_unit_list() {
    // Filled by the unit list pass.
}

void clear_unit_from_grid() {
    // Filled by the unit movement pass.
}

}  // namespace zv
