#include "content/asset_loaders.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "content/pack.h"
#include "data/buffers.h"
#include "data/slots.h"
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

// Tells, once per extracted file, that the file gave nothing.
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

// A run-time image over a new empty surface; its fill, when it has one, written through the
// application's 320 x 240 fill buffer (left holding the last fill).
void make_surface(c_base* app, const AssetRow& row, std::shared_ptr<c_Image>& slot) {
    slot = fw_image_from_surface(1, fw_default_image_flags, fw_create_surface(row.w, row.h));
    if (row.fill == 0 || !app) return;
    Array<int>& fill = app->screen_pixels;
    std::fill(fill.begin(), fill.end(), static_cast<int>(row.fill));
    if (slot) fw_write_pixels(*slot, fill, 0, 0, row.w, row.h, 0, row.w);
}

// A sheet read as pixels replaces the loaded array and is copied into both working copies, which
// stay the same arrays.
void load_pixels(const AssetRow& row, const RowTarget& target, LoadReport& report) {
    Array<int> loaded = load_image_pixels(utf8_to_string(row.file), row.x, row.y, row.w, row.h);
    if (loaded.empty()) {
        report.failed(row, "the pixels of");
        return;
    }
    *target.pixels = std::move(loaded);
    for (Array<int>* copy : {target.pixels_p1, target.pixels_p2}) {
        const size_t n = std::min(copy->size(), target.pixels->size());
        std::copy_n(target.pixels->begin(), n, copy->begin());
    }
}

void load_sound(const AssetRow& row, std::shared_ptr<c_Sound>& slot, LoadReport& report) {
    std::shared_ptr<c_Sound> sound =
        row.op == AssetOp::music ? fw_load_music(data_path(row.file)) : fw_load_sound(data_path(row.file));
    // Without an audio device no sound has a sample; with one, a sound without a sample is a file
    // that did not decode.
    if (!sound || (fw_audio_available() && !sound->sample)) {
        report.failed(row, "sound");
        slot = nullptr;
        return;
    }
    slot = std::move(sound);
}

// One row's work. app is null for grab-only calls.
void make_row(c_base* app, const AssetRow& row, LoadReport& report) {
    const int index = row_index(row);
    const RowTarget& target = row_targets[index];

    if (row.extracts) {
        extract_pack_entry(*app, data_path(row.file), pack_entries[static_cast<size_t>(row.entry)].size);
        report.new_file();
    }

    std::shared_ptr<c_Image>* image = image_of(app, index);
    switch (row.op) {
        case AssetOp::call:
        case AssetOp::skip: break;
        case AssetOp::whole:
            *image = fw_load_image(data_path(row.file), 1, fw_default_image_flags);
            if (!*image) report.failed(row, "image");
            break;
        case AssetOp::cells:
            *image = fw_load_image_cells(data_path(row.file), row.w, row.h, row.frames, fw_default_image_flags);
            if (!*image) report.failed(row, "image");
            break;
        case AssetOp::pixels: load_pixels(row, target, report); break;
        case AssetOp::grab: {
            // A strip of an atlas that stayed null stays null: its file has been reported.
            std::shared_ptr<c_Image>* atlas = image_of(app, row.source_row);
            *image = atlas ? fw_grab_image(*atlas, row.x, row.y, row.w, row.h, row.frames) : nullptr;
            break;
        }
        case AssetOp::surface: make_surface(app, row, *image); break;
        case AssetOp::sound:
        case AssetOp::music: load_sound(row, *target.sound, report); break;
    }

    if (row.deletes) fw_delete_file(data_path(row.file));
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
    LoadReport report;
    for (const AssetRow& row : call.rows) make_row(&app, row, report);
}

void grab_call_strips(const BootCall& call) {
    LoadReport report;
    for (const AssetRow& row : call.rows) {
        if (row.op == AssetOp::grab) make_row(nullptr, row, report);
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
