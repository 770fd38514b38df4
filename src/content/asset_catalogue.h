// The asset catalogue: what the content pack holds and how the boot turns it into slots.
//
// Two tables, both plain data:
//
//  * pack_entries: the 386 files of "content.pak" in pack order, each with its name, its size in
//    bytes and the boot step and loader that read it. The pack has no directory; this is it.
//
//  * asset_rows: everything the art, sound and music loaders make, in boot order, one row per
//    thing made. A `call` row opens the work of one loader call (its loader, boot step and batch
//    or track number); the rows after it, up to the next `call` row, are that call's work in the
//    order the call does it. The rows themselves are written once, in asset_catalogue.def, as an
//    X-macro list (see that file for the row macros); asset_catalogue.cpp expands it into the
//    row array and works out from it, once, at compile time, which pack entry each row reads,
//    which atlas a grab cuts from, and the step and loader of every pack entry.
//
// Walking a call (what a loader does with its rows):
//
//     for (const AssetRow& row : boot_calls[c].rows) {
//         if (row.extracts) ... read the pack's next entry (its size) and decode it ...
//         ... the row's load, grab or surface into its slot ...
//         if (row.deletes) ... let the decoded entry go ...
//         if (row.handle != Handle::none) fw_set_image_handle(slot, handle_of(row));
//     }
//
// Rows of one file stand next to each other: the first reads it, the last lets it go, so two
// loads of one file ("life.png" as pixels and then whole, "ed_water.png" as cells and then whole,
// "en_boss5b.png" and its `_alt`) share one reading and one decoding.
//
// Every row that makes a slot is written with the slot's own name as an identifier, so the same
// .def list can later be expanded into the slot variables themselves; expansions of it stay row
// for row in step with asset_rows (a row that makes no variable expands to a placeholder there).

#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zv {

// ---- The pack ------------------------------------------------------------------------------

struct PackEntry {
    const char* name;    // file name in the data folder, "splash.png"
    int size;            // bytes
    int step;            // boot step that reads it, 1..51
    const char* loader;  // loader that reads it, "load_player_art"
};

inline constexpr int pack_entry_count = 386;
inline constexpr long long pack_total_size = 61'846'927;  // every entry read in order

extern const std::array<PackEntry, pack_entry_count> pack_entries;

// Index of the entry of that file name, or -1.
int find_entry(std::string_view name);

// ---- The catalogue -------------------------------------------------------------------------

enum class AssetOp : std::uint8_t {
    call,     // starts a loader call: name is the loader; step and arg below
    skip,     // extract the file and delete it without loading it
    whole,    // fw_load_image(file, 1): one frame, the whole picture
    cells,    // fw_load_image_cells(file, w, h, frames): frames from (0, 0) by the frame-run rule
    pixels,   // load_image_pixels(file, x, y, w, h) into the pixel array `name`
    grab,     // fw_grab_image(source, x, y, w, h, frames): a strip cut from an atlas
    surface,  // fw_create_surface(w, h) and a one-frame image over it: a run-time image
    sound,    // fw_load_sound(file)
    music,    // fw_load_music(file)
};

enum class Handle : std::uint8_t {
    none,    // never set: the frame's top-left corner
    centre,  // (w / 2, h / 2), halves dropped
    at,      // (handle_x, handle_y)
};

struct AssetRow {
    AssetOp op = AssetOp::call;
    const char* name = nullptr;    // slot, pixel array or loader, exactly as the game names it
    const char* file = nullptr;    // file read: skip, whole, cells, pixels, sound
    const char* source = nullptr;  // grab: the atlas slot it cuts from; pixels: the run-time
                                   // image of player 1 that shows the recoloured copies (player
                                   // 2's image has the same layout)
    int x = 0, y = 0;              // grab: first frame's corner; pixels: the rectangle's corner
    int w = 0, h = 0;              // frame size (cells, grab), rectangle (pixels), surface size;
                                   // whole: the picture's size where no other row fixes it, else 0
    int frames = 1;                // frame count
    Handle handle = Handle::none;
    int handle_x = 0, handle_y = 0;  // for Handle::at
    std::uint32_t fill = 0;        // surface: ARGB every pixel starts with (0 leaves it empty)
    bool in_c_base = false;        // held in a field of the application object, not a global
    int step = 0;                  // call: boot step (0 for the create operation, before the boot)
    int arg = -1;                  // call: batch or track number, -1 for loaders without one

    // Worked out once from the rows above (never written in the .def):
    int call = -1;                 // row index of the call this row belongs to
    int entry = -1;                // pack entry the row loads, -1 for grab, surface, call
    int source_row = -1;           // row index of `source`
    bool extracts = false;         // first row of its file in this call: read it from the pack first
    bool deletes = false;          // last row of its file in this call: let it go afterwards
};

extern const std::span<const AssetRow> asset_rows;

struct BootCall {
    const char* loader;  // "load_sound_batch"
    int step;            // 0 for the create operation's loading-screen images
    int arg;             // batch or track number, -1 when the loader takes none
    int row;             // index of the call's own row in asset_rows
    std::span<const AssetRow> rows;  // its work, after the call row
};

extern const std::span<const BootCall> boot_calls;

// The row that makes the slot (or pixel array) of that name, or the first call of that loader;
// nullptr when there is none.
const AssetRow* find_row(std::string_view name);
int row_index(const AssetRow& row);

// Every row that reads the pack entry (the create operation's, then the boot's).
std::vector<const AssetRow*> rows_of_entry(int entry);

struct HandlePoint {
    int x = 0, y = 0;
};
HandlePoint handle_of(const AssetRow& row);

// ---- Frames ---------------------------------------------------------------------------------

struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The frame-run rule, one rule for grids loaded from a file and strips grabbed from an atlas:
// from (x, y) frames of w x h run left to right; before each frame, the first included, a frame
// that would cross the right edge of the bounds moves to x = 0 one frame height lower. A frame
// that still lies outside the bounds stops the run: the result then has fewer than `frames`
// rectangles (the game stops with "Image frame outside surface" there).
std::vector<FrameRect> frame_run(int x, int y, int w, int h, int frames, int bounds_w,
                                 int bounds_h);

struct Canvas {
    int w = 0, h = 0;
};

// The picture an image file must at least have for every row that reads it to fit: pixel
// rectangles; grids as one row of frames (count x width by height); atlases the bounding box of
// their grabs with every strip in one row; pictures only ever loaded whole the size their whole
// row gives. 0 x 0 for sound files.
Canvas file_canvas(int entry);

// The surface a row's frames lie in: the file's canvas (whole, cells, pixels), the run-time
// image's size (surface), or the atlas's surface (grab).
Canvas surface_of(const AssetRow& row);

// Every frame rectangle of a slot, in its surface, by the frame-run rule.
std::vector<FrameRect> slot_frames(const AssetRow& row);

// What lands on one image file's picture, for painting it: every frame of every slot cut from
// it (its cells, its whole loads, the strips grabbed from it as an atlas, and for a pixel sheet
// the strips grabbed from player 1's run-time image that shows it).
struct PaintedFrame {
    const AssetRow* row = nullptr;  // the slot
    int frame = 0;                  // frame number within the slot
    FrameRect rect;                 // in the file's picture
};
std::vector<PaintedFrame> frames_on_file(int entry);

}  // namespace zv
