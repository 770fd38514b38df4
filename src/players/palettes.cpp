#include "players/palettes.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "content/asset_loaders.h"
#include "data/buffers.h"
#include "data/progress.h"
#include "data/slots.h"
#include "platform/image.h"

namespace zv {

namespace {

constexpr uint32_t keep = k_keep_colour;

// ---- The colour sets, one row per set, one column per key colour ------------------------------

// Slot 1, keys 0xFF707070, 0xFF959595, 0xFFB7B7B7, 0xFFD7D7D7, 0xFFEBEBEB, 0xFF000000.
constexpr uint32_t slot1_sets[] = {
    0xFF183C5C, 0xFF787878, 0xFFBCBCBC, 0xFFA8E4FC, 0xFFFFFFFF, keep,  // 0
    0xFF183C5C, 0xFF008088, 0xFF58F898, 0xFFB0FCCC, 0xFFE0FCA0, keep,  // 1
    0xFF2038EC, 0xFF0070EC, 0xFF3CBCFC, 0xFFA8E4FC, 0xFFFFFFFF, keep,  // 2
    0xFF005000, 0xFF009038, 0xFF4CDC48, 0xFFB0FCCC, 0xFFE0FCA0, keep,  // 3
    0xFF402C00, 0xFF006F00, 0xFF80D010, 0xFFE0FCA0, 0xFFFFFFFF, keep,  // 4
    0xFF402C00, 0xFF887000, 0xFFF0BC3C, 0xFFFCE4A0, 0xFFFFFFFF, keep,  // 5
    0xFF402C00, 0xFFC84C0C, 0xFFFC9838, 0xFFFCE4A0, 0xFFE0FCA0, keep,  // 6
    0xFF7C0800, 0xFFA80010, 0xFFE40058, 0xFFFC74B4, 0xFFFCC4FC, keep,  // 7
    0xFF8D008D, 0xFF8000F0, 0xFFF478FC, 0xFFFCC4FC, 0xFFFFFFFF, keep,  // 8
    0xFF7C0800, 0xFFA21E00, 0xFFD82800, 0xFFFC7460, 0xFFFCBCB0, keep,  // 9
    // 10, the invincibility flash: set 2 with the light grey left alone and the outline glowing.
    0xFF2038EC, 0xFF0070EC, 0xFF3CBCFC, 0xFFA8E4FC, keep, 0xFFFCE4A0,
};

// The third variant's slot 1 is the same but for set 1, whose suit greys turn blue.
constexpr std::array<uint32_t, std::size(slot1_sets)> make_slot1_sets_v3() {
    std::array<uint32_t, std::size(slot1_sets)> sets{};
    std::copy(std::begin(slot1_sets), std::end(slot1_sets), sets.begin());
    constexpr uint32_t set1[] = {0xFF183C5C, 0xFF008088, 0xFF3CBCFC, 0xFFA8E4FC, 0xFFFFFFFF, keep};
    std::copy(std::begin(set1), std::end(set1), sets.begin() + std::size(set1));
    return sets;
}
constexpr auto slot1_sets_v3 = make_slot1_sets_v3();

// Slot 2, keys 0xFF9D0039, 0xFFED145A, 0xFFF5989D.
constexpr uint32_t slot2_sets[] = {
    0xFF787878, 0xFFBCBCBC, 0xFFA8E4FC,  // 0
    0xFF008088, 0xFF58F898, 0xFFB0FCCC,  // 1
    0xFF2038EC, 0xFF0070EC, 0xFF3CBCFC,  // 2
    0xFF005000, 0xFF009038, 0xFF4CDC48,  // 3
    0xFF006F00, 0xFF80D010, 0xFFE0FCA0,  // 4
    0xFF887000, 0xFFF0BC3C, 0xFFFCE4A0,  // 5
    0xFFC84C0C, 0xFFFC9838, 0xFFFCE4A0,  // 6
    0xFFA80010, 0xFFE40058, 0xFFFC74B4,  // 7
    0xFF8D008D, 0xFFBC00BC, 0xFFF478FC,  // 8
    0xFFA21E00, 0xFFD82800, 0xFFFC7460,  // 9
};

// Slot 3 of the first two variants, keys 0xFF39B44A, 0xFF82CA9C.
constexpr uint32_t slot3_sets[] = {
    0xFF787878, 0xFFBCBCBC,  // 0
    0xFF0070EC, 0xFF3CBCFC,  // 1
    0xFF009038, 0xFF58F898,  // 2
    0xFFFC9838, 0xFFF0BC3C,  // 3
    0xFFE40058, 0xFFFC74B4,  // 4
    0xFF8000F0, 0xFFBC00BC,  // 5
    0xFFA21E00, 0xFFD82800,  // 6
};

// Slot 3 of the third variant, keys 0xFF005E20, 0xFF197A30, 0xFF39B44A, 0xFFA2D39C; the life
// icons of that variant take the same sets for their own four keys.
constexpr uint32_t slot3_sets_v3[] = {
    0xFFFC9838, 0xFFFCBCB0, 0xFFFCE4A0, 0xFFFFFFFF,  // 0
    0xFF887000, 0xFFF0BC3C, 0xFFFCE4A0, 0xFFFFFFFF,  // 1
    0xFFC84C0C, 0xFFFC9838, 0xFFFCD8A8, 0xFFFFFFFF,  // 2
    0xFF7C0800, 0xFFC84C0C, 0xFFFC9838, 0xFFFCE4A0,  // 3
    0xFF402C00, 0xFF887000, 0xFFF0BC3C, 0xFFFCE4A0,  // 4
    0xFF402C00, 0xFF7C0800, 0xFFC84C0C, 0xFFFC9838,  // 5
    0xFF006F00, 0xFF00A800, 0xFF4CDC48, 0xFFB0FCCC,  // 6
};

// Slot 4, keys 0xFF005B7F, 0xFF0072BC, 0xFF00BFF3.
constexpr uint32_t slot4_sets[] = {
    0xFF787878, 0xFFBCBCBC, 0xFFFFFFFF,  // 0
    0xFF0070EC, 0xFF3CBCFC, 0xFFA8E4FC,  // 1
    0xFF009038, 0xFF58F898, 0xFFB0FCCC,  // 2
    0xFF887000, 0xFFF0BC3C, 0xFFFCE4A0,  // 3
    0xFFE40058, 0xFFFC74B4, 0xFFFCBCB0,  // 4
    0xFFBC00BC, 0xFFF478FC, 0xFFFCC4FC,  // 5
    0xFFA21E00, 0xFFD82800, 0xFFFC7460,  // 6
};

// Slot 3 of the life icons of the first two variants, keys 0xFF0076A3, 0xFF00ADEF, 0xFF6DCFF6,
// 0xFFBAF4FF.
constexpr uint32_t life_icon_sets[] = {
    0xFF183C5C, 0xFF787878, 0xFFBCBCBC, 0xFFA8E4FC,  // 0
    0xFF2038EC, 0xFF0070EC, 0xFF3CBCFC, 0xFFA8E4FC,  // 1
    0xFF005000, 0xFF009038, 0xFF4CDC48, 0xFFB0FCCC,  // 2
    0xFF7C0800, 0xFFC84C0C, 0xFFFC9838, 0xFFFCE4A0,  // 3
    0xFF7C0800, 0xFFA80010, 0xFFE40058, 0xFFFC74B4,  // 4
    0xFF8D008D, 0xFF8000F0, 0xFFF478FC, 0xFFFCC4FC,  // 5
    0xFF7C0800, 0xFFA21E00, 0xFFD82800, 0xFFFC7460,  // 6
};

static_assert(std::size(slot1_sets) == 11 * slot1_key_colours.size());
static_assert(std::size(slot2_sets) == 10 * slot2_key_colours.size());
static_assert(std::size(slot3_sets) == 7 * slot3_key_colours.size());
static_assert(std::size(slot3_sets_v3) == 7 * slot3_key_colours_v3.size());
static_assert(std::size(slot4_sets) == 7 * slot4_key_colours.size());
static_assert(std::size(life_icon_sets) == 7 * life_icon_key_colours.size());
static_assert(life_icon_key_colours.size() == slot3_key_colours_v3.size(),
              "the third variant's life icons take its slot-3 sets column for column");

}  // namespace

constexpr ColourSwapTable slot1_swap{slot1_key_colours, slot1_sets, true};
constexpr ColourSwapTable slot1_swap_v3{slot1_key_colours, slot1_sets_v3, true};
constexpr ColourSwapTable slot2_swap{slot2_key_colours, slot2_sets, false};
constexpr ColourSwapTable slot3_swap{slot3_key_colours, slot3_sets, false};
constexpr ColourSwapTable slot3_swap_v3{slot3_key_colours_v3, slot3_sets_v3, false};
constexpr ColourSwapTable slot4_swap{slot4_key_colours, slot4_sets, false};
constexpr ColourSwapTable life_icon_swap{life_icon_key_colours, life_icon_sets, false};
constexpr ColourSwapTable life_icon_swap_v3{life_icon_key_colours, slot3_sets_v3, false};

void apply_colour_swap(const ColourSwapTable& table, int set, Array<int>& destination, const Array<int>& source) {
    if (set < 0 || set >= table.set_count()) return;
    const size_t columns = table.keys.size();
    const uint32_t* row = table.sets.data() + static_cast<size_t>(set) * columns;
    const size_t count = table.starts_from_source ? std::min(destination.size(), source.size()) : destination.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t pixel = static_cast<uint32_t>(table.starts_from_source ? source[i] : destination[i]);
        for (size_t c = 0; c < columns; ++c) {
            if (pixel == table.keys[c] && row[c] != k_keep_colour) pixel = row[c];
        }
        destination[i] = static_cast<int>(pixel);
    }
}

void swap_slot1_colours(int set, Array<int>& destination, const Array<int>& source) {
    apply_colour_swap(slot1_swap, set, destination, source);
}
void swap_slot1_colours_v3(int set, Array<int>& destination, const Array<int>& source) {
    apply_colour_swap(slot1_swap_v3, set, destination, source);
}
void swap_slot2_colours(int set, Array<int>& destination, const Array<int>& source) {
    apply_colour_swap(slot2_swap, set, destination, source);
}
void swap_slot3_colours(int set, Array<int>& destination, const Array<int>& source) {
    apply_colour_swap(slot3_swap, set, destination, source);
}
void swap_slot3_colours_v3(int set, Array<int>& destination, const Array<int>& source) {
    apply_colour_swap(slot3_swap_v3, set, destination, source);
}
void swap_slot4_colours(int set, Array<int>& destination, const Array<int>& source) {
    apply_colour_swap(slot4_swap, set, destination, source);
}
void swap_life_icon_colours(int set, Array<int>& destination, const Array<int>& source) {
    apply_colour_swap(life_icon_swap, set, destination, source);
}
void swap_life_icon_colours_v3(int set, Array<int>& destination, const Array<int>& source) {
    apply_colour_swap(life_icon_swap_v3, set, destination, source);
}

namespace {

// Writes a whole working copy into a run-time image (one frame over all of its surface), the
// width as the row pitch. A null image (its surface could not be made) is left alone.
void write_sheet(const std::shared_ptr<c_Image>& image, const Array<int>& pixels) {
    if (!image || !image->surface) return;
    const int w = image->surface->width;
    const int h = image->surface->height;
    fw_write_pixels(*image, pixels, 0, 0, w, h, 0, w);
}

// The images a recolouring can write, by target number.
std::shared_ptr<c_Image>* sheet_target(int target) {
    switch (target) {
        case 1: return &img_player_atlas_p1;
        case 2: return &img_player_atlas_p2;
        case 3: return &img_player_up_atlas_p1;
        case 4: return &img_player_up_atlas_p2;
        default: return nullptr;
    }
}

void write_target(int target, const Array<int>& pixels) {
    if (std::shared_ptr<c_Image>* image = sheet_target(target)) write_sheet(*image, pixels);
}

// The arrays of one sprite variant: the side-view and top-down sheets as loaded and each
// player's working copy of them.
struct VariantSheets {
    Array<int>* side;
    Array<int>* side_copy[2];
    Array<int>* top_down;
    Array<int>* top_down_copy[2];
};

const VariantSheets variant_sheets[3] = {
    {&player_atlas_v1_pixels, {&player_atlas_v1_pixels_p1, &player_atlas_v1_pixels_p2},
     &player_up_atlas_v1_pixels, {&player_up_atlas_v1_pixels_p1, &player_up_atlas_v1_pixels_p2}},
    {&player_atlas_v2_pixels, {&player_atlas_v2_pixels_p1, &player_atlas_v2_pixels_p2},
     &player_up_atlas_v2_pixels, {&player_up_atlas_v2_pixels_p1, &player_up_atlas_v2_pixels_p2}},
    {&player_atlas_v3_pixels, {&player_atlas_v3_pixels_p1, &player_atlas_v3_pixels_p2},
     &player_up_atlas_v3_pixels, {&player_up_atlas_v3_pixels_p1, &player_up_atlas_v3_pixels_p2}},
};

// What one player's recolouring reads and writes.
struct PlayerLook {
    int* variant;
    int* colour[4];
    int side_target;
    int top_down_target;
    Array<int>* life_copy;
    std::shared_ptr<c_Image>* life_image;
};

const PlayerLook player_looks[2] = {
    {&p1_sheet_variant, {&p1_colour_1, &p1_colour_2, &p1_colour_3, &p1_colour_4}, 1, 3, &life_pixels_p1, &img_life_p1},
    {&p2_sheet_variant, {&p2_colour_1, &p2_colour_2, &p2_colour_3, &p2_colour_4}, 2, 4, &life_pixels_p2, &img_life_p2},
};

// The variant's sheets, or nullptr for a variant outside 0..2.
const VariantSheets* sheets_of(int variant) {
    return variant >= 0 && variant <= 2 ? &variant_sheets[variant] : nullptr;
}

void recolour_sheet(int variant, int target, Array<int>& destination, const Array<int>& source, const PlayerLook& look) {
    const int s1 = *look.colour[0], s2 = *look.colour[1], s3 = *look.colour[2], s4 = *look.colour[3];
    if (variant == 2) {
        recolour_sheet_v3(target, destination, source, s1, s2, s3, s4);
    } else {
        recolour_sheet_v12(target, destination, source, s1, s2, s3, s4);
    }
}

void recolour_side_view(int player) {
    const PlayerLook& look = player_looks[player];
    const int variant = *look.variant;
    const VariantSheets* sheets = sheets_of(variant);
    if (!sheets) return;
    recolour_sheet(variant, look.side_target, *sheets->side_copy[player], *sheets->side, look);
}

void recolour_top_down(int player) {
    const PlayerLook& look = player_looks[player];
    const int variant = *look.variant;
    const VariantSheets* sheets = sheets_of(variant);
    if (!sheets) return;
    recolour_sheet(variant, look.top_down_target, *sheets->top_down_copy[player], *sheets->top_down, look);
}

void recolour_life_icons(int player) {
    const PlayerLook& look = player_looks[player];
    const int variant = *look.variant;
    if (!sheets_of(variant)) return;
    const bool third = variant == 2;
    apply_colour_swap(third ? slot1_swap_v3 : slot1_swap, *look.colour[0], *look.life_copy, life_pixels);
    apply_colour_swap(third ? life_icon_swap_v3 : life_icon_swap, *look.colour[2], *look.life_copy, life_pixels);
    write_sheet(*look.life_image, *look.life_copy);
    grab_life_icon_frames();
}

// Every player pixel array: each sheet as loaded and its two working copies.
Array<int>* const all_sheet_arrays[] = {
#define ZV_CALL(...)
#define ZV_SKIP(...)
#define ZV_WHOLE(...)
#define ZV_CELLS(...)
#define ZV_GRAB(...)
#define ZV_SURFACE(...)
#define ZV_PIXELS(array, ...) &array, &array##_p1, &array##_p2,
#define ZV_SOUND(...)
#define ZV_FIELD_WHOLE(...)
#define ZV_FIELD_GRAB(...)
#include "content/asset_catalogue.def"
#include "content/asset_catalogue_end.h"
};

void grab_named_call(const char* loader) {
    if (const BootCall* call = find_boot_call(loader)) grab_call_strips(*call);
}

}  // namespace

void recolour_sheet_v12(int target, Array<int>& destination, const Array<int>& source, int slot1, int slot2,
                        int slot3, int slot4) {
    swap_slot1_colours(slot1, destination, source);
    swap_slot2_colours(slot2, destination, source);
    swap_slot3_colours(slot3, destination, source);
    swap_slot4_colours(slot4, destination, source);
    write_target(target, destination);
}

void recolour_sheet_v3(int target, Array<int>& destination, const Array<int>& source, int slot1, int slot2,
                       int slot3, int slot4) {
    swap_slot1_colours_v3(slot1, destination, source);
    swap_slot2_colours(slot2, destination, source);
    swap_slot3_colours_v3(slot3, destination, source);
    swap_slot4_colours(slot4, destination, source);
    write_target(target, destination);
}

void recolour_p1_sheet() { recolour_side_view(0); }
void recolour_p2_sheet() { recolour_side_view(1); }

void recolour_p1_sheets() {
    recolour_side_view(0);
    recolour_top_down(0);
}

void recolour_p2_sheets() {
    recolour_side_view(1);
    recolour_top_down(1);
}

void recolour_p1_life_icons() { recolour_life_icons(0); }
void recolour_p2_life_icons() { recolour_life_icons(1); }

void prepare_player_sheets() {
    const int background = static_cast<int>(k_sheet_background);
    const int clear = static_cast<int>(k_sheet_background_clear);
    for (Array<int>* pixels : all_sheet_arrays) std::replace(pixels->begin(), pixels->end(), background, clear);

    write_sheet(img_player_atlas_p1, player_atlas_v1_pixels_p1);
    write_sheet(img_player_atlas_p2, player_atlas_v1_pixels_p2);
    grab_p1_sheet_frames();
    grab_p2_sheet_frames();
    write_sheet(img_player_up_atlas_p1, player_up_atlas_v1_pixels_p1);
    write_sheet(img_player_up_atlas_p2, player_up_atlas_v1_pixels_p2);
    grab_p1_top_down_frames();
    grab_p2_top_down_frames();
    write_sheet(img_life_p1, life_pixels_p1);
    write_sheet(img_life_p2, life_pixels_p2);
    grab_life_icon_frames();
}

void grab_p1_sheet_frames() { grab_named_call("grab_p1_sheet_frames"); }
void grab_p2_sheet_frames() { grab_named_call("grab_p2_sheet_frames"); }
void grab_p1_top_down_frames() { grab_named_call("grab_p1_top_down_frames"); }
void grab_p2_top_down_frames() { grab_named_call("grab_p2_top_down_frames"); }
void grab_life_icon_frames() { grab_named_call("grab_life_icon_frames"); }

void reset_player_colours() {
    p1_colour_1 = 9;
    p1_colour_2 = 8;
    p1_colour_3 = 3;
    p1_colour_4 = 0;
    p2_colour_1 = 2;
    p2_colour_2 = 7;
    p2_colour_3 = 3;
    p2_colour_4 = 3;
}

}  // namespace zv
