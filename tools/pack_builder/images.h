// The placeholder pictures: every image file of the pack painted from the asset catalogue.
#pragma once

#include <cstdint>
#include <vector>

#include "picture.h"
#include "players/palettes.h"

namespace zv::pack {

// How much a picture may show; each level gives up a little more to make a file smaller.
enum class Detail { full, no_numbers, no_borders, flat };

// The picture of image entry e at that level of detail.
Picture paint_image(int entry, Detail detail);

// The PNG file of image entry e, exactly its size in the pack; empty when no level of detail
// fits.
std::vector<uint8_t> make_image_file(int entry);

// The colours the player palettes swap, which the player sheets and the life icons are drawn in
// (on the sheets' background grey, 0xFF3C3C3C); empty for every other file.
std::vector<uint32_t> sheet_key_colours(int entry);
inline constexpr uint32_t k_sheet_background = zv::k_sheet_background;

}  // namespace zv::pack
