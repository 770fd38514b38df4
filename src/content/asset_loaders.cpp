#include "content/asset_loaders.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

#include "content/boot_decoding.h"
#include "content/pack.h"
#include "data/buffers.h"
#include "data/slots.h"
#include "data/world.h"
#include "platform/files.h"
#include "players/image_pixels.h"
#include "players/palettes.h"
#include "shell/base.h"

namespace zv {

namespace {

// The catalogue expanded once more, into where each row's result goes: row for row with
// asset_rows (rows that make nothing expand to an empty target).
const RowTarget row_targets[] = {
#define ZV_CALL(...) {},
#define ZV_SKIP(...) {},
#define ZV_WHOLE(slot, ...) {.image = &slot},
#define ZV_CELLS(slot, ...) {.image = &slot},
#define ZV_GRAB(slot, ...) {.image = &slot},
#define ZV_SURFACE(slot, ...) {.image = &slot},
#define ZV_PIXELS(array, ...) {.pixels = &array, .pixels_p1 = &array##_p1, .pixels_p2 = &array##_p2},
#define ZV_SOUND(slot, ...) {.sound = &slot},
#define ZV_FIELD_WHOLE(slot, ...) {.field = &c_base::slot},
#define ZV_FIELD_GRAB(slot, ...) {.field = &c_base::slot},
#include "content/asset_catalogue.def"
#include "content/asset_catalogue_end.h"
};

String data_path(const char* file) { return u"pellox://data/" + utf8_to_string(file); }

// The image a row makes: a slot, or a field of the application object (none without one).
std::shared_ptr<c_Image>* image_of(c_base* app, int row) {
    const RowTarget& target = row_targets[row];
    if (target.image) return target.image;
    if (target.field && app) return &(app->*target.field);
    return nullptr;
}

// Tells, once per pack file, that the file gave nothing.
class LoadReport {
public:
    void new_file() { reported_ = false; }
    void failed(const AssetRow& row, const char* what) {
        if (reported_) return;
        reported_ = true;
        std::fprintf(stderr, "Could not load %s from the content pack: %s %s stays empty\n", row.file, what, row.name);
    }

private:
    bool reported_ = false;
};

// The walk of one call: the file in hand (read at its first row, used by every row of it) and
// what has been reported of it.
struct CallWalk {
    LoadReport report;
    DecodedEntry file;
    std::vector<Array<int>> let_go;  // the sheet arrays the loaded sheets replaced
    size_t next_surface = 0;  // of file.surfaces, when they were made ahead
    std::shared_ptr<const c_PreparedPicture> picture;  // the file's picture, once a row has made a surface
};

// The surface of the file's next whole or cells row: made ahead, or made now. Either way its
// texture is made in a later update's spare time or at its first draw, so that a step of many
// large pictures does not upload them all in its own update.
std::shared_ptr<c_Surface> next_surface(CallWalk& walk) {
    if (walk.file.surfaces_made) {
        return walk.next_surface < walk.file.surfaces.size() ? walk.file.surfaces[walk.next_surface++] : nullptr;
    }
    if (!walk.file.decoded) return nullptr;
    if (!walk.picture) walk.picture = std::make_shared<const c_PreparedPicture>(std::move(walk.file.picture));
    return fw_create_surface_deferred(walk.picture);
}

// Writes a run-time image's fill into its surface, from `fill` (the row's width a row).
void write_fill(const AssetRow& row, c_Surface& surface, const Array<int>& fill) {
    fw_write_pixels(surface, fill, 0, 0, row.w, row.h, 0, row.w);
}

// A run-time image over a new empty surface; its fill, when it has one, written through the
// application's 320 x 240 fill buffer (left holding the last fill). A surface made ahead has its
// fill already.
void make_surface(c_base* app, const AssetRow& row, std::shared_ptr<c_Image>& slot) {
    std::shared_ptr<c_Surface> surface = app && app->boot_decoding ? app->boot_decoding->take_surface(row_index(row)) : nullptr;
    const bool filled = surface != nullptr;
    if (!surface) surface = fw_create_surface(row.w, row.h);
    slot = fw_image_from_surface(1, fw_default_image_flags, std::move(surface));
    if (row.fill == 0 || !app) return;
    Array<int>& fill = app->screen_pixels;
    std::fill(fill.begin(), fill.end(), static_cast<int>(row.fill));
    if (slot && !filled) write_fill(row, *slot->surface, fill);
}

// A sheet read as pixels replaces the loaded array and is copied into both working copies, which
// stay the same arrays; the array it replaces is let go with the call's others. A picture too small
// for the sheet's rectangle stops the game.
void load_pixels(const AssetRow& row, const RowTarget& target, CallWalk& walk) {
    if (walk.file.decoded && !walk.file.pixels_fit) {
        fatal_picture_too_small(utf8_to_string(row.file), walk.file.width, walk.file.height, row.x, row.y, row.w, row.h);
    }
    if (walk.file.pixels.empty()) {
        walk.report.failed(row, "the pixels of");
        return;
    }
    walk.let_go.push_back(std::exchange(*target.pixels, std::move(walk.file.pixels)));
    keep_checked_sheet(*target.pixels, std::move(walk.file.checked_sheet));
    for (Array<int>* copy : {target.pixels_p1, target.pixels_p2}) {
        const size_t n = std::min(copy->size(), target.pixels->size());
        std::copy_n(target.pixels->begin(), n, copy->begin());
    }
}

void load_sound(const AssetRow& row, std::shared_ptr<c_Sound>& slot, CallWalk& walk) {
    std::shared_ptr<c_Sound> sound = row.op == AssetOp::music
                                         ? fw_music_from_prepared(std::move(walk.file.music))
                                         : fw_sound_from_decoded(walk.file.decoded ? &walk.file.sound : nullptr);
    // Without an audio device no sound has a sample; with one, a sound without a sample is a file
    // that did not decode.
    if (!sound || (fw_audio_available() && !sound->sample)) {
        walk.report.failed(row, "sound");
        slot = nullptr;
        return;
    }
    slot = std::move(sound);
}

// The last boot step that loads pictures: the entries whose textures are made ahead of their steps.
constexpr int k_last_art_step = 11;

// Makes the surfaces of a decoded picture's whole and cells rows ahead of its step, their textures
// deferred to the updates' spare time (or their first draw), and hands the prepared picture to them.
void make_entry_textures(const EntryWork& work, DecodedEntry& entry) {
    if (!entry.decoded || !work.picture) return;
    const auto picture = std::make_shared<const c_PreparedPicture>(std::move(entry.picture));
    // The file's rows stand together, from the one that reads it to the one that lets it go.
    for (size_t row = static_cast<size_t>(work.first_row); row < asset_rows.size(); ++row) {
        const AssetOp op = asset_rows[row].op;
        if (op == AssetOp::whole || op == AssetOp::cells) entry.surfaces.push_back(fw_create_surface_deferred(picture));
        if (asset_rows[row].deletes) break;
    }
    entry.surfaces_made = true;
    entry.picture = c_PreparedPicture{};
}

// The pack entry a row starts, decoded: from the boot's decoding threads when they have it and
// the pack stands at it, else read and decoded here from the pack stream. Either way the stream
// is left just past the entry, and a pack that is not open or ends inside the entry stops the
// game, naming the file.
DecodedEntry take_entry(c_base& app, const AssetRow& row) {
    const String path = data_path(row.file);
    if (!app.pack_stream || app.pack_stream->closed) fatal_pack_missing(path);
    const EntryWork* work = entry_work_of_row(row_index(row));
    const int job = static_cast<int>(work - entry_work().data());
    std::FILE* pack = app.pack_stream->file;
    DecodedEntry entry;
    bool taken = false;
    if (app.boot_decoding && app.boot_decoding->is_next(job) && std::ftell(pack) == work->offset) {
        // Waiting for it, the step makes the textures of the later art the threads finish.
        entry = app.boot_decoding->take(job, k_last_art_step, make_entry_textures);
        taken = !entry.pack_missing;
        if (taken) std::fseek(pack, static_cast<long>(work->offset + entry.got), SEEK_SET);
    }
    if (!taken) {
        // Read out of turn, or the threads could not open the pack that the stream reads: their
        // results no longer follow the stream.
        app.boot_decoding.reset();
        entry = decode_entry(pack, *work, fw_audio_available());
    }
    if (entry.got < work->size) fatal_pack_ends(path, entry.got, work->size);
    return entry;
}

// One row's work. app is null for grab-only calls.
void make_row(c_base* app, const AssetRow& row, CallWalk& walk) {
    const int index = row_index(row);
    const RowTarget& target = row_targets[index];

    if (row.extracts) {
        walk.file = take_entry(*app, row);
        walk.next_surface = 0;
        walk.picture.reset();
        walk.report.new_file();
    }

    std::shared_ptr<c_Image>* image = image_of(app, index);
    switch (row.op) {
        case AssetOp::call:
        case AssetOp::skip: break;
        case AssetOp::whole:
            *image = fw_image_from_surface(1, fw_default_image_flags, next_surface(walk));
            if (!*image) walk.report.failed(row, "image");
            break;
        case AssetOp::cells:
            *image = fw_image_cells_from_surface(next_surface(walk), row.w, row.h, row.frames, fw_default_image_flags);
            if (!*image) walk.report.failed(row, "image");
            break;
        case AssetOp::pixels: load_pixels(row, target, walk); break;
        case AssetOp::grab: {
            // A strip of an atlas that stayed null stays null: its file has been reported.
            std::shared_ptr<c_Image>* atlas = image_of(app, row.source_row);
            *image = atlas ? fw_grab_image(*atlas, row.x, row.y, row.w, row.h, row.frames) : nullptr;
            break;
        }
        case AssetOp::surface: make_surface(app, row, *image); break;
        case AssetOp::sound:
        case AssetOp::music: load_sound(row, *target.sound, walk); break;
    }

    // The file's last row lets go of it: nothing decoded outlives its loads.
    if (row.deletes) {
        walk.file = DecodedEntry{};
        walk.picture.reset();
    }
    if (row.handle != Handle::none && image) {
        const HandlePoint handle = handle_of(row);
        fw_set_image_handle(*image, static_cast<float>(handle.x), static_cast<float>(handle.y));
    }
}

void run_named_call(c_base& app, std::string_view loader, int arg = -1) {
    if (const BootCall* call = find_boot_call(loader, arg)) run_asset_call(app, *call);
}

}  // namespace

const RowTarget& row_target(int row) { return row_targets[row]; }
int row_target_count() { return static_cast<int>(std::size(row_targets)); }

const BootCall* find_boot_call(std::string_view loader, int arg) {
    for (const BootCall& call : boot_calls) {
        if (loader == call.loader && call.arg == arg) return &call;
    }
    return nullptr;
}

void run_asset_call(c_base& app, const BootCall& call) {
    CallWalk walk;
    for (const AssetRow& row : call.rows) make_row(&app, row, walk);
    // One thread lets go of them all: starting a thread costs the main thread more than the copies.
    let_go_of_buffers(std::move(walk.let_go));
}

void make_textures_ahead(c_base& app, std::chrono::steady_clock::time_point until) {
    if (!app.boot_decoding) return;
    // The art steps' run-time images first, with their fills: they need nothing from the pack, so
    // the first updates, while the threads decode, make them.
    for (const BootCall& call : boot_calls) {
        if (call.step < 1 || call.step > k_last_art_step || call.step <= boot_step) continue;
        for (const AssetRow& row : call.rows) {
            if (row.op != AssetOp::surface || app.boot_decoding->has_surface(row_index(row))) continue;
            if (std::chrono::steady_clock::now() >= until) return;
            std::shared_ptr<c_Surface> surface = fw_create_surface(row.w, row.h);
            if (surface && row.fill != 0) {
                write_fill(row, *surface, Array<int>(static_cast<size_t>(row.w) * static_cast<size_t>(row.h), static_cast<int>(row.fill)));
            }
            app.boot_decoding->keep_surface(row_index(row), std::move(surface));
        }
    }
    app.boot_decoding->take_finished_ahead(k_last_art_step, until, make_entry_textures);
}

void grab_call_strips(const BootCall& call) {
    CallWalk walk;
    for (const AssetRow& row : call.rows) {
        if (row.op == AssetOp::grab) make_row(nullptr, row, walk);
    }
}

void load_player_art(c_base& app) { run_named_call(app, "load_player_art"); }
void load_interface_art(c_base& app) { run_named_call(app, "load_interface_art"); }

void load_screen_art(c_base& app) {
    run_named_call(app, "load_screen_art");
    prepare_player_sheets();
}

void load_enemy_art(c_base& app) { run_named_call(app, "load_enemy_art"); }
void load_boss_art(c_base& app) { run_named_call(app, "load_boss_art"); }
void load_area1_art(c_base& app) { run_named_call(app, "load_area1_art"); }
void load_area2_art(c_base& app) { run_named_call(app, "load_area2_art"); }
void load_area3_art(c_base& app) { run_named_call(app, "load_area3_art"); }
void load_area4_art(c_base& app) { run_named_call(app, "load_area4_art"); }
void load_area5_art(c_base& app) { run_named_call(app, "load_area5_art"); }
void load_area6_art(c_base& app) { run_named_call(app, "load_area6_art"); }
void load_area7_art(c_base& app) { run_named_call(app, "load_area7_art"); }
void load_sound_batch(c_base& app, int batch) { run_named_call(app, "load_sound_batch", batch); }
void load_music_track(c_base& app, int track) { run_named_call(app, "load_music_track", track); }

}  // namespace zv
