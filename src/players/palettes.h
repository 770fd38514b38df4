// Player palettes and sprite recolouring.
//
// Each player picks a sprite variant (which of the three drawn sheets) and four colour slots, each
// slot naming a colour set. The sheets are loaded as ARGB pixel arrays (data/buffers.h): a
// recolouring copies the chosen variant's pixels into the player's working copy, swaps the sheets'
// key colours for the colours of the chosen sets and writes the copy into the player's run-time
// image; the frame sets the drawing uses are strips grabbed from those images, so they change
// with it. Once prepared, the sheets are kept as colour numbers and a recolouring works on their
// colours alone (prepare_player_sheets).
//
// The key colours below are also what the placeholder pack builder paints the sheets in: one
// source for both.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/image.h"
#include "platform/runtime.h"

namespace zv {

// ---- Colours ------------------------------------------------------------------------------------

// The sheets' background grey, and what the preparation turns it into (the same grey, clear).
inline constexpr uint32_t k_sheet_background = 0xFF3C3C3C;
inline constexpr uint32_t k_sheet_background_clear = 0x003C3C3C;

// A swap-table cell that leaves its key colour as it is.
inline constexpr uint32_t k_keep_colour = 0;

// The key colours, in the order the swaps test them.
// Slot 1: the body greys from dark to light, then the black outline (swapped only by the flash).
inline constexpr std::array<uint32_t, 6> slot1_key_colours = {0xFF707070, 0xFF959595, 0xFFB7B7B7,
                                                              0xFFD7D7D7, 0xFFEBEBEB, 0xFF000000};
// Slot 2: the suit.
inline constexpr std::array<uint32_t, 3> slot2_key_colours = {0xFF9D0039, 0xFFED145A, 0xFFF5989D};
// Slot 3: the legs, of the first two variants and of the third.
inline constexpr std::array<uint32_t, 2> slot3_key_colours = {0xFF39B44A, 0xFF82CA9C};
inline constexpr std::array<uint32_t, 4> slot3_key_colours_v3 = {0xFF005E20, 0xFF197A30, 0xFF39B44A,
                                                                 0xFFA2D39C};
// Slot 4: the gun.
inline constexpr std::array<uint32_t, 3> slot4_key_colours = {0xFF005B7F, 0xFF0072BC, 0xFF00BFF3};
// The life icons' own slot-3 colours (every variant).
inline constexpr std::array<uint32_t, 4> life_icon_key_colours = {0xFF0076A3, 0xFF00ADEF, 0xFF6DCFF6,
                                                                  0xFFBAF4FF};

// ---- Swap tables -----------------------------------------------------------------------------

// A fixed list of (key colour, replacement) pairs per colour set. Applied to an array it visits
// every pixel and, pair by pair in key order, replaces the pixel when it equals the key exactly
// (all 32 bits, alpha included); a later pair sees what the earlier ones made. A slot-1 swap
// starts each pixel from the source array; the others work on the destination as the earlier
// swaps left it. A set number outside the table changes nothing.
struct ColourSwapTable {
    std::span<const uint32_t> keys;
    std::span<const uint32_t> sets;  // set after set, keys.size() replacements each
    bool starts_from_source = false;

    int set_count() const { return static_cast<int>(sets.size() / keys.size()); }
    // The replacement of key `column` in `set`; k_keep_colour leaves the key alone.
    uint32_t replacement(int set, int column) const { return sets[static_cast<size_t>(set) * keys.size() + static_cast<size_t>(column)]; }
};

extern const ColourSwapTable slot1_swap;         // sets 0..10; set 10 is the invincibility flash
extern const ColourSwapTable slot1_swap_v3;      // the third variant: set 1 differs
extern const ColourSwapTable slot2_swap;         // sets 0..9
extern const ColourSwapTable slot3_swap;         // sets 0..6
extern const ColourSwapTable slot3_swap_v3;      // sets 0..6
extern const ColourSwapTable slot4_swap;         // sets 0..6
extern const ColourSwapTable life_icon_swap;     // slot 3 of the life icons, sets 0..6
extern const ColourSwapTable life_icon_swap_v3;  // its keys with the third variant's slot-3 sets

// Applies one swap table with that set to the destination (from the source for slot-1 tables).
void apply_colour_swap(const ColourSwapTable& table, int set, Array<int>& destination, const Array<int>& source);

// The swaps by name (set, destination, source); only the slot-1 swaps read the source.
void swap_slot1_colours(int set, Array<int>& destination, const Array<int>& source);
void swap_slot1_colours_v3(int set, Array<int>& destination, const Array<int>& source);
void swap_slot2_colours(int set, Array<int>& destination, const Array<int>& source);
void swap_slot3_colours(int set, Array<int>& destination, const Array<int>& source);
void swap_slot3_colours_v3(int set, Array<int>& destination, const Array<int>& source);
void swap_slot4_colours(int set, Array<int>& destination, const Array<int>& source);
void swap_life_icon_colours(int set, Array<int>& destination, const Array<int>& source);
void swap_life_icon_colours_v3(int set, Array<int>& destination, const Array<int>& source);

// ---- Recolouring ------------------------------------------------------------------------------

// The four swaps of the first two variants (slot 1, 2, 3, 4) or of the third, then the
// destination is written into the target image: 1 img_player_atlas_p1, 2 img_player_atlas_p2,
// 3 img_player_up_atlas_p1, 4 img_player_up_atlas_p2 (any other target, or a null image, is not
// written).
void recolour_sheet_v12(int target, Array<int>& destination, const Array<int>& source, int slot1, int slot2,
                        int slot3, int slot4);
void recolour_sheet_v3(int target, Array<int>& destination, const Array<int>& source, int slot1, int slot2,
                       int slot3, int slot4);

// A player's side-view image from its sheet variant and colour slots. A variant outside 0..2
// recolours nothing.
void recolour_p1_sheet();
void recolour_p2_sheet();
// The side-view image, then the top-down image of area 6.
void recolour_p1_sheets();
void recolour_p2_sheets();
// The life-icon strip into img_life_p1 (img_life_p2), then grab_life_icon_frames.
void recolour_p1_life_icons();
void recolour_p2_life_icons();

// Once, at the end of boot step 2: the background grey of every sheet array becomes clear, the
// first variant's working copies are written into the run-time images as they are, and every
// frame set is grabbed.
//
// From then on each loaded sheet of at most 256 colours is kept as colour numbers: its working
// copies are let go (left empty) and each holds just its own colour for every number, so that a
// recolouring swaps those few colours and rewrites the image's colour table, not its pixels. The
// picture is the same pixel for pixel; working_copy_pixels gives it as an array.
void prepare_player_sheets();

// A sheet's colours numbered as the preparation keeps them: one number a pixel, numbers given in the
// order their colours first appear, and the first pixel of each number (its colour is read there).
// The preparation clears the background grey, which changes no number: a sheet numbered before it
// still fits it (a sheet holding the clear grey as well then has two numbers of one colour).
struct SheetNumbering {
    std::vector<uint8_t> numbers;
    std::vector<int> first_pixel;  // by number
};

// Numbers a sheet's colours; false for more than 256. Reads nothing but `pixels`, so the decoding
// threads number each sheet as they decode it.
bool number_sheet_colours(const Array<int>& pixels, SheetNumbering& numbering);

// Hands the preparation a numbering of a sheet as loaded (`loaded`, one of the sheet arrays such as
// player_atlas_v1_pixels); an empty numbering forgets the one it had. The preparation checks it
// against the pixels before it keeps it and numbers the sheet itself when it does not fit.
void keep_sheet_numbering(const Array<int>& loaded, SheetNumbering numbering);

// A sheet numbered and checked where it was decoded, on the decoding threads: the first pixel of each
// number, the colour of each number with the background grey cleared, and the picture the numbers
// and those colours make, ready for the run-time images that show the sheet as loaded (none when
// the sheet has more than 256 colours).
struct CheckedSheet {
    std::vector<int> first_pixel;
    Array<int> colours;
    std::shared_ptr<const c_PreparedPicture> picture;
};

// Numbers a width x height sheet and checks the numbering against its pixels (every pixel, the
// grey cleared, is its number's colour); false, with `sheet` empty, for more than 256 colours or
// pixels of another count. Reads nothing but `pixels`: the decoding threads call it.
bool check_sheet_numbering(const Array<int>& pixels, int width, int height, CheckedSheet& sheet);

// Hands the preparation a sheet checked where it was decoded, for the array `loaded` now holds (the
// pixels that were checked: boot step 1 puts them there and copies them into the working copies).
// The preparation takes the check as it is while `loaded` still holds that array and both working
// copies are still its pixels, and checks the numbering against the pixels itself otherwise. An
// empty sheet forgets what was handed.
void keep_checked_sheet(const Array<int>& loaded, CheckedSheet sheet);

// The pixels a working copy (such as player_atlas_v1_pixels_p1) stands for: the array itself, or
// for a sheet kept as colour numbers, the picture its colours make.
Array<int> working_copy_pixels(const Array<int>& copy);

// Back to working copies held as pixel arrays (init_globals: a clean world).
void forget_numbered_sheets();

// The frame sets cut from the run-time images (their rows are the asset catalogue's
// grab_* calls).
void grab_p1_sheet_frames();
void grab_p2_sheet_frames();
void grab_p1_top_down_frames();
void grab_p2_top_down_frames();
void grab_life_icon_frames();

// The default colour slots: player 1 (9, 8, 3, 0), player 2 (2, 7, 3, 3).
void reset_player_colours();

}  // namespace zv
