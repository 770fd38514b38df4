#include "shell/sprite_draw.h"

#include "platform/graphics.h"

namespace zv {

int netplay_draw_count = 0;

int draw_image_frame(const std::shared_ptr<c_Image>& image_ref, float x, float y, int frame) {
    // The online host's recording of the draw for its client comes with the render pass.

    const c_Image& image = *image_ref;
    // The device's surface draws use the matrix it was last given: hand it a changed one first.
    if (fw_graphics_context->matrix_dirty) fw_flush_matrix();
    const float left = x - image.handle_x;
    const float top = y - image.handle_y;
    fw_draw_record_tag(&image, frame);
    if ((image.flags & IMAGE_WHOLE_SURFACE) != 0) {
        fw_draw_surface(*image.surface, left, top);
    } else {
        const c_Frame& cell = image.frames[static_cast<size_t>(frame)];
        fw_draw_surface_rect(*image.surface, left, top, cell.x, cell.y, image.width, image.height);
    }
    return 0;
}

}  // namespace zv
