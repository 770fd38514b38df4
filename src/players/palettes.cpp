#include "players/palettes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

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

// ---- Sheets kept as colour numbers ----------------------------------------------------------------
//
// The flash recolours a sheet every second update, so a recolouring must not touch every pixel.
// From the preparation on, a loaded sheet of at most 256 colours is kept as one colour number a
// pixel and the colour each number stands for, and a player's working copy of it as its own colour
// for each number (the copy's pixel array is let go). Every swap is a function of the pixel's
// colour alone, so the same swaps applied in the same order to the copy's colours give the same
// picture, and the image takes just its new colour table. A sheet of more colours, or a copy that
// is not the sheet's pixels recoloured, stays a pixel array.

// Every player sheet: its array as loaded, its two working copies and its size as its catalogue
// row reads it.
struct SheetArrays {
    Array<int>* loaded;
    std::array<Array<int>*, 2> copies;
    int width;
    int height;
};
const SheetArrays all_sheets[] = {
#define ZV_CALL(...)
#define ZV_SKIP(...)
#define ZV_WHOLE(...)
#define ZV_CELLS(...)
#define ZV_GRAB(...)
#define ZV_SURFACE(...)
#define ZV_PIXELS(array, file, x, y, w, h, shown_in) {&array, {&array##_p1, &array##_p2}, w, h},
#define ZV_SOUND(...)
#define ZV_FIELD_WHOLE(...)
#define ZV_FIELD_GRAB(...)
#include "content/asset_catalogue.def"
#include "content/asset_catalogue_end.h"
};
constexpr size_t k_sheet_count = std::size(all_sheets);

Array<int>& loaded_sheet(size_t sheet) { return *all_sheets[sheet].loaded; }
Array<int>& working_copy(size_t sheet, int player) { return *all_sheets[sheet].copies[static_cast<size_t>(player)]; }

struct NumberedSheet {
    // One number a pixel, row after row, with the loaded sheet's colours as its table: what the
    // images show of the sheet as loaded, shared with them. Null for a sheet kept as pixels.
    std::shared_ptr<const c_PreparedPicture> picture;
    Array<int> colours;                     // the loaded sheet's colour of each number
    std::array<Array<int>, 2> copy_colours; // each player's working copy, number by number

    bool numbered() const { return picture != nullptr; }
    std::span<const uint8_t> numbers() const {
        return {picture->numbers.get(), static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height)};
    }
};

// What was handed for a sheet before the preparation: a numbering to check, or a sheet checked where
// it was decoded and the array it was checked in.
struct HandedSheet {
    SheetNumbering numbering;
    CheckedSheet checked;
    const int* checked_pixels = nullptr;
};

// The run-time images a recolouring shows a sheet in, and which numbered sheet each surface holds
// the colour numbers of (so that the next recolouring of the same sheet rewrites the table only).
struct ShownSheet {
    const std::shared_ptr<c_Image>* image;
    std::weak_ptr<c_Surface> surface;
    const NumberedSheet* sheet = nullptr;
};

struct SheetNumbers {
    std::array<NumberedSheet, k_sheet_count> sheets;
    std::array<ShownSheet, 6> shown{{{&img_player_atlas_p1, {}, nullptr},
                                     {&img_player_atlas_p2, {}, nullptr},
                                     {&img_player_up_atlas_p1, {}, nullptr},
                                     {&img_player_up_atlas_p2, {}, nullptr},
                                     {&img_life_p1, {}, nullptr},
                                     {&img_life_p2, {}, nullptr}}};
    // What was handed with each loaded sheet, until the preparation takes it.
    std::array<HandedSheet, k_sheet_count> handed;
};

SheetNumbers sheet_numbers;

uint32_t background_cleared(uint32_t pixel) {
    return pixel == k_sheet_background ? k_sheet_background_clear : pixel;
}

// Every pixel written, grey or not: a plain select the compiler makes a few pixels at a time.
void clear_background(Array<int>& pixels) {
    uint32_t* p = reinterpret_cast<uint32_t*>(pixels.data());
    for (size_t i = 0, n = pixels.size(); i < n; ++i) p[i] = background_cleared(p[i]);
}

// The colour of each number in `pixels` with the background grey cleared (read at the number's first
// pixel), and whether every pixel shows its number's colour. With clear_in_place the grey in the
// array is cleared on the way, whether it fits or not.
template <bool clear_in_place>
bool colours_by_number(std::conditional_t<clear_in_place, Array<int>&, const Array<int>&> pixels,
                       const SheetNumbering& numbering, Array<int>& colours) {
    if (pixels.size() != numbering.numbers.size() || numbering.first_pixel.size() > 256) {
        if constexpr (clear_in_place) clear_background(pixels);
        return false;
    }
    // A table of all 256 numbers, so that no number can read past it.
    std::array<uint32_t, 256> table{};
    for (size_t n = 0; n < numbering.first_pixel.size(); ++n) {
        const size_t at = static_cast<size_t>(numbering.first_pixel[n]);
        table[n] = at < pixels.size() ? background_cleared(static_cast<uint32_t>(pixels[at])) : 0;
    }
    const uint8_t* numbers = numbering.numbers.data();
    const size_t count = numbering.first_pixel.size();
    uint32_t differ = 0;
    bool past_the_colours = false;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t pixel = background_cleared(static_cast<uint32_t>(pixels[i]));
        if constexpr (clear_in_place) pixels[i] = static_cast<int>(pixel);
        differ |= pixel ^ table[numbers[i]];
        past_the_colours |= numbers[i] >= count;
    }
    colours.assign(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(count));
    return differ == 0 && !past_the_colours;
}

std::span<const uint32_t> as_colours(const Array<int>& colours) {
    return {reinterpret_cast<const uint32_t*>(colours.data()), colours.size()};
}

// The numbers and colours as a picture of the sheet's size (a sheet array of another length, which
// no run-time image fits, as one row).
std::shared_ptr<const c_PreparedPicture> sheet_picture(size_t sheet, const SheetNumbering& numbering, const Array<int>& colours) {
    const SheetArrays& size = all_sheets[sheet];
    const bool own_size = numbering.numbers.size() == static_cast<size_t>(size.width) * static_cast<size_t>(size.height);
    return own_size ? fw_prepare_colour_numbers(size.width, size.height, numbering.numbers, as_colours(colours))
                    : fw_prepare_colour_numbers(static_cast<int>(numbering.numbers.size()), 1, numbering.numbers, as_colours(colours));
}

// A checked sheet's numbering, to be checked again.
SheetNumbering numbering_of(const CheckedSheet& checked) {
    SheetNumbering numbering;
    const uint8_t* numbers = checked.picture->numbers.get();
    numbering.numbers.assign(numbers, numbers + static_cast<size_t>(checked.picture->width) * static_cast<size_t>(checked.picture->height));
    numbering.first_pixel = checked.first_pixel;
    return numbering;
}

// Whether both working copies of the sheet are still the loaded pixels, as step 1 copied them.
bool copies_are_the_sheet(size_t s) {
    const Array<int>& loaded = loaded_sheet(s);
    for (int player : {0, 1}) {
        const Array<int>& copy = working_copy(s, player);
        if (copy.size() != loaded.size() || std::memcmp(copy.data(), loaded.data(), loaded.size() * sizeof(int)) != 0) return false;
    }
    return true;
}

// Clears the background grey of every sheet and keeps each sheet of at most 256 colours whose
// working copies are its pixels recoloured as colour numbers. A sheet checked where it was decoded is
// taken as checked while it is still the array that was checked and its copies are still its pixels
// (the copies are compared, not checked); any other numbering handed with a sheet is checked
// against the pixels here, and a sheet without one that fits is numbered here. The working copies
// of a kept sheet are let go; the others keep their pixels, cleared.
void number_player_sheets() {
    // The images hold the numbers of the sheets as they were: the next show writes them anew.
    for (ShownSheet& shown : sheet_numbers.shown) shown = ShownSheet{shown.image, {}, nullptr};
    std::vector<Array<int>> let_go;
    for (size_t s = 0; s < k_sheet_count; ++s) {
        NumberedSheet& sheet = sheet_numbers.sheets[s];
        sheet = NumberedSheet{};
        Array<int>& loaded = loaded_sheet(s);
        HandedSheet handed = std::exchange(sheet_numbers.handed[s], HandedSheet{});
        const CheckedSheet& checked = handed.checked;
        const bool as_checked = checked.picture && handed.checked_pixels == loaded.data() && !loaded.empty() &&
                                static_cast<size_t>(checked.picture->width) * static_cast<size_t>(checked.picture->height) == loaded.size() &&
                                copies_are_the_sheet(s);
        if (as_checked) {
            clear_background(loaded);
            sheet.picture = std::move(handed.checked.picture);
            sheet.colours = std::move(handed.checked.colours);
            sheet.copy_colours = {sheet.colours, sheet.colours};
            for (int player : {0, 1}) let_go.push_back(std::exchange(working_copy(s, player), Array<int>{}));
            continue;
        }
        SheetNumbering numbering = handed.checked.picture ? numbering_of(handed.checked) : std::move(handed.numbering);
        bool fits = false;
        if (!numbering.numbers.empty()) {
            fits = colours_by_number<true>(loaded, numbering, sheet.colours);
        } else {
            clear_background(loaded);
        }
        if (!fits) {
            fits = !loaded.empty() && number_sheet_colours(loaded, numbering) &&
                   colours_by_number<false>(loaded, numbering, sheet.colours);
        }
        fits = fits && !loaded.empty() && colours_by_number<false>(working_copy(s, 0), numbering, sheet.copy_colours[0]) &&
               colours_by_number<false>(working_copy(s, 1), numbering, sheet.copy_colours[1]);
        if (fits) sheet.picture = sheet_picture(s, numbering, sheet.colours);
        if (!sheet.picture) {
            sheet = NumberedSheet{};
            for (int player : {0, 1}) clear_background(working_copy(s, player));
            continue;
        }
        for (int player : {0, 1}) let_go.push_back(std::exchange(working_copy(s, player), Array<int>{}));
    }
    let_go_of_buffers(std::move(let_go));
}

// What one recolouring works on: the arrays it was given, or, for a numbered sheet's working copy,
// the copy's colours and the sheet's colours by number.
struct SheetView {
    Array<int>* destination;
    const Array<int>* source;
    const NumberedSheet* sheet = nullptr;
};

SheetView sheet_view(Array<int>& destination, const Array<int>& source) {
    for (size_t s = 0; s < k_sheet_count; ++s) {
        NumberedSheet& sheet = sheet_numbers.sheets[s];
        if (!sheet.numbered() || &loaded_sheet(s) != &source) continue;
        for (int player : {0, 1}) {
            if (&working_copy(s, player) == &destination)
                return {&sheet.copy_colours[static_cast<size_t>(player)], &sheet.colours, &sheet};
        }
    }
    return {&destination, &source};
}

// The pixels a view stands for.
Array<int> view_pixels(const SheetView& view) {
    if (!view.sheet) return *view.destination;
    const std::span<const uint8_t> numbers = view.sheet->numbers();
    Array<int> pixels(numbers.size());
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (*view.destination)[numbers[i]];
    return pixels;
}

// Shows what a recolouring made in `image`: the pixels, or for a numbered sheet its colour table
// (with the colour numbers first when the surface does not hold this sheet's: the sheet's own
// picture while the colours are the sheet's as loaded, else a copy of its numbers with these
// colours; their texture is made in a later update's share of the uploads or when the image is first
// drawn or recoloured, so that the boot's step 2 does not make six sheets' textures in one update).
void show(const std::shared_ptr<c_Image>& image, const SheetView& view) {
    ShownSheet* shown = nullptr;
    for (ShownSheet& entry : sheet_numbers.shown)
        if (entry.image == &image) shown = &entry;
    if (!image || !image->surface) return;
    c_Surface& surface = *image->surface;
    const bool fits = view.sheet != nullptr && shown != nullptr && image->frames.size() <= 1 &&
                      static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height) == view.sheet->numbers().size();
    if (!fits) {
        if (shown) *shown = ShownSheet{shown->image, {}, nullptr};
        write_sheet(image, view_pixels(view));
        return;
    }
    const std::span<const uint32_t> colours = as_colours(*view.destination);
    if (shown->sheet == view.sheet && shown->surface.lock() == image->surface && fw_write_colour_table(surface, colours))
        return;
    const bool as_loaded = *view.destination == view.sheet->colours;
    if (!as_loaded || !fw_show_colour_numbers(image->surface, view.sheet->picture))
        fw_write_colour_numbers(image->surface, view.sheet->numbers(), colours);
    *shown = ShownSheet{shown->image, image->surface, view.sheet};
}

// The images a recolouring can write, by target number.
const std::shared_ptr<c_Image>* sheet_target(int target) {
    switch (target) {
        case 1: return &img_player_atlas_p1;
        case 2: return &img_player_atlas_p2;
        case 3: return &img_player_up_atlas_p1;
        case 4: return &img_player_up_atlas_p2;
        default: return nullptr;
    }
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
    const SheetView view = sheet_view(*look.life_copy, life_pixels);
    apply_colour_swap(third ? slot1_swap_v3 : slot1_swap, *look.colour[0], *view.destination, *view.source);
    apply_colour_swap(third ? life_icon_swap_v3 : life_icon_swap, *look.colour[2], *view.destination, *view.source);
    show(*look.life_image, view);
    grab_life_icon_frames();
}

void grab_named_call(const char* loader) {
    if (const BootCall* call = find_boot_call(loader)) grab_call_strips(*call);
}

// The four swaps of one variant's tables, then the result shown in the target image.
void recolour_with(const ColourSwapTable& slot1_table, const ColourSwapTable& slot3_table, int target,
                   Array<int>& destination, const Array<int>& source, int slot1, int slot2, int slot3, int slot4) {
    const SheetView view = sheet_view(destination, source);
    apply_colour_swap(slot1_table, slot1, *view.destination, *view.source);
    apply_colour_swap(slot2_swap, slot2, *view.destination, *view.source);
    apply_colour_swap(slot3_table, slot3, *view.destination, *view.source);
    apply_colour_swap(slot4_swap, slot4, *view.destination, *view.source);
    if (const std::shared_ptr<c_Image>* image = sheet_target(target)) show(*image, view);
}

}  // namespace

void recolour_sheet_v12(int target, Array<int>& destination, const Array<int>& source, int slot1, int slot2,
                        int slot3, int slot4) {
    recolour_with(slot1_swap, slot3_swap, target, destination, source, slot1, slot2, slot3, slot4);
}

void recolour_sheet_v3(int target, Array<int>& destination, const Array<int>& source, int slot1, int slot2,
                       int slot3, int slot4) {
    recolour_with(slot1_swap_v3, slot3_swap_v3, target, destination, source, slot1, slot2, slot3, slot4);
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
    number_player_sheets();

    show(img_player_atlas_p1, sheet_view(player_atlas_v1_pixels_p1, player_atlas_v1_pixels));
    show(img_player_atlas_p2, sheet_view(player_atlas_v1_pixels_p2, player_atlas_v1_pixels));
    grab_p1_sheet_frames();
    grab_p2_sheet_frames();
    show(img_player_up_atlas_p1, sheet_view(player_up_atlas_v1_pixels_p1, player_up_atlas_v1_pixels));
    show(img_player_up_atlas_p2, sheet_view(player_up_atlas_v1_pixels_p2, player_up_atlas_v1_pixels));
    grab_p1_top_down_frames();
    grab_p2_top_down_frames();
    show(img_life_p1, sheet_view(life_pixels_p1, life_pixels));
    show(img_life_p2, sheet_view(life_pixels_p2, life_pixels));
    grab_life_icon_frames();
}

void grab_p1_sheet_frames() { grab_named_call("grab_p1_sheet_frames"); }
void grab_p2_sheet_frames() { grab_named_call("grab_p2_sheet_frames"); }
void grab_p1_top_down_frames() { grab_named_call("grab_p1_top_down_frames"); }
void grab_p2_top_down_frames() { grab_named_call("grab_p2_top_down_frames"); }
void grab_life_icon_frames() { grab_named_call("grab_life_icon_frames"); }

bool number_sheet_colours(const Array<int>& pixels, SheetNumbering& numbering) {
    numbering.numbers.resize(pixels.size());
    std::array<uint32_t, 256> table{};
    const int count = fw_number_colours(reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size(),
                                        numbering.numbers.data(), table);
    if (count < 0) {
        numbering = SheetNumbering{};
        return false;
    }
    // Numbers are given in the order their colours first appear: number n first appears at the
    // first pixel holding a number not met before.
    numbering.first_pixel.assign(static_cast<size_t>(count), 0);
    int met = 0;
    for (size_t i = 0; i < numbering.numbers.size() && met < count; ++i) {
        if (numbering.numbers[i] == met) numbering.first_pixel[static_cast<size_t>(met++)] = static_cast<int>(i);
    }
    return true;
}

void keep_sheet_numbering(const Array<int>& loaded, SheetNumbering numbering) {
    for (size_t s = 0; s < k_sheet_count; ++s) {
        if (&loaded_sheet(s) == &loaded) sheet_numbers.handed[s] = HandedSheet{std::move(numbering), {}, nullptr};
    }
}

bool check_sheet_numbering(const Array<int>& pixels, int width, int height, CheckedSheet& sheet) {
    sheet = CheckedSheet{};
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return false;
    SheetNumbering numbering;
    Array<int> colours;
    if (!number_sheet_colours(pixels, numbering) || !colours_by_number<false>(pixels, numbering, colours)) return false;
    std::shared_ptr<const c_PreparedPicture> picture = fw_prepare_colour_numbers(width, height, numbering.numbers, as_colours(colours));
    if (!picture) return false;
    sheet.first_pixel = std::move(numbering.first_pixel);
    sheet.colours = std::move(colours);
    sheet.picture = std::move(picture);
    return true;
}

void keep_checked_sheet(const Array<int>& loaded, CheckedSheet sheet) {
    for (size_t s = 0; s < k_sheet_count; ++s) {
        if (&loaded_sheet(s) != &loaded) continue;
        const int* checked_pixels = sheet.picture ? loaded.data() : nullptr;
        sheet_numbers.handed[s] = HandedSheet{{}, std::move(sheet), checked_pixels};
    }
}

Array<int> working_copy_pixels(const Array<int>& copy) {
    for (size_t s = 0; s < k_sheet_count; ++s) {
        for (int player : {0, 1}) {
            if (&working_copy(s, player) == &copy && sheet_numbers.sheets[s].numbered())
                return view_pixels(sheet_view(working_copy(s, player), loaded_sheet(s)));
        }
    }
    return copy;
}

void forget_numbered_sheets() { sheet_numbers = SheetNumbers{}; }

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
