// Build stand-in until tools/level_tables writes the real area-1 tables.
#include "data/level_tables.h"

namespace zv {

const std::array<int, 34 * k_box_record_size> area1_box_table{};
const std::array<int, 3 * k_slope_record_size> area1_slope_up_table{};
const std::array<int, 489 * k_prop_record_size> area1_prop_table{};
const std::array<int, 85 * k_spawn_record_size> area1_spawn_table{};

}  // namespace zv
