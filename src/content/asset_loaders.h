// The asset loaders of the boot steps. Each one is a walk over its calls of the asset catalogue
// (content/asset_catalogue.def): the rows say which pack entry to extract, how to load it and into
// which slot, which strips to grab from which atlas and which handle each gets. No loader holds a
// list of its own.
//
// The walk, row by row: a row that starts a file takes the pack's next entry, read and decoded
// (by the boot's decoding threads ahead of the step, or here when none run: content/
// boot_decoding.h); the row's load, grab or run-time image goes into its slot (a global of
// data/slots.h, a pixel array of data/buffers.h or an image field of the application object),
// the pictures made into textures and the sounds handed to the audio device here; the last row of
// a file lets the decoded entry go, so nothing decoded outlives its loads; then the handle is set.
// Nothing is written into the data folder.
//
// A file that does not decode is reported once on stderr and its slot stays null (a sheet's
// pixel arrays keep what they held); grabs from an atlas that stayed null stay null too, and
// the boot goes on. A player sheet too small for its rectangle, and a pack that is missing or
// ends inside an entry, stop the game with a fatal error naming the file.
#pragma once

#include <chrono>
#include <memory>
#include <string_view>

#include "content/asset_catalogue.h"
#include "platform/audio.h"
#include "platform/image.h"
#include "platform/runtime.h"

namespace zv {

class c_base;

// ---- The loaders, in boot order -----------------------------------------------------------------

void load_player_art(c_base& app);     // step 1: run-time images, player sheets as pixels, effects
void load_interface_art(c_base& app);  // step 1: atlases, title, menus, fonts, online and slot art
void load_screen_art(c_base& app);     // step 2: HUD, game over, pause, ending; then prepare_player_sheets
void load_enemy_art(c_base& app);      // step 3
void load_boss_art(c_base& app);       // step 4
void load_area1_art(c_base& app);      // steps 5 to 11, one area each
void load_area2_art(c_base& app);
void load_area3_art(c_base& app);
void load_area4_art(c_base& app);
void load_area5_art(c_base& app);
void load_area6_art(c_base& app);
void load_area7_art(c_base& app);
// Batch 0..23 of the sound effects, track 0..15 of the music; any other number loads nothing
// and reads nothing from the pack.
void load_sound_batch(c_base& app, int batch);
void load_music_track(c_base& app, int track);

// ---- The walk -------------------------------------------------------------------------------------

// The catalogue's call of that loader with that batch or track number (-1 for loaders without
// one); nullptr when there is none.
const BootCall* find_boot_call(std::string_view loader, int arg = -1);

// Does one call's work, row by row, reading its entries from app.pack_stream (or taking them from
// the decoding threads, which read the same entries from their own streams).
void run_asset_call(c_base& app, const BootCall& call);

// While the boot's decoding threads run: makes the later art steps' run-time images (their fills
// written), then the textures of the art entries the threads have finished, ahead of the steps that
// fill the slots with them, until the time `until`. Nothing is put in a slot; the steps do that as
// ever (and fill the application's fill buffer as ever).
void make_textures_ahead(c_base& app, std::chrono::steady_clock::time_point until);

// Makes the strips of a call that only grabs from images already made (the players' frame
// sets); reads nothing from the pack.
void grab_call_strips(const BootCall& call);

// Where a catalogue row puts what it makes; exactly one member is set for every row that makes
// something, none for call and skip rows.
struct RowTarget {
    std::shared_ptr<c_Image>* image = nullptr;            // an image slot
    std::shared_ptr<c_Image> c_base::*field = nullptr;    // an image field of the application object
    std::shared_ptr<c_Sound>* sound = nullptr;            // a sound or music slot
    Array<int>* pixels = nullptr;                         // a sheet as loaded, and its working copies
    Array<int>* pixels_p1 = nullptr;
    Array<int>* pixels_p2 = nullptr;
};

// The target of asset_rows[row], row for row with the catalogue.
const RowTarget& row_target(int row);
int row_target_count();

}  // namespace zv
