// The application object: the one c_App the host drives. game_main makes it and registers it;
// from then on the host calls its life cycle: create once, render and update every frame,
// suspend and resume when the window loses and regains focus, close when the window closes.
//
// Besides the life cycle it holds the state the game keeps on the application rather than in
// module variables: the play-time clock, the content pack's streams during the boot, the 320 x 240
// screen image and its render target, the leaderboard and lobby rows of the menus, the scroll
// state of two area backdrops and the bitmap font's two glyph-width tables.
#pragma once

#include <array>
#include <memory>

#include "platform/files.h"
#include "platform/host.h"
#include "platform/image.h"
#include "platform/runtime.h"

namespace zv {

struct c_FBO;
class BootDecoding;

class c_base : public c_App {
public:
    c_base();

    int on_create() override;   // start-up (base_create.cpp)
    int on_suspend() override;  // focus lost
    int on_resume() override;   // focus back
    int on_update() override;   // one update (update.cpp)
    int on_render() override;   // one render (render.cpp)
    int on_close() override;    // window closing

    // Back to the title screen (after the boot, and when the player quits a game).
    void return_to_title(int intro_skipped, int start_frame);
    // After a change of window or full-screen mode: a new target on the same screen image.
    void rebuild_render_target();

    int play_start_ms = 0;  // millisecond clock when the create operation ran
    // The open content pack: opened by the create operation and again by boot step 1.
    std::shared_ptr<c_FileStream> pack_stream;
    // The output stream of the latest extraction.
    std::shared_ptr<c_FileStream> extract_stream;
    // The threads that decode the pack's entries ahead of the boot's steps: from the first update
    // until step 51 has taken the last entry.
    std::shared_ptr<BootDecoding> boot_decoding;
    int saved_play_seconds = 0;   // play time read from the options file
    int netplay_load_action = 0;  // lobby role of a just-loaded online save: 1 host, 2 joined, 0 none
    String partner_name;          // the online partner's name kept with an online save
    std::shared_ptr<c_Image> screen_image;  // the 320 x 240 picture each frame is drawn into
    std::shared_ptr<c_FBO> fbo;             // the render target bound to screen_image
    int boot_delay_frames = 0;              // updates counted by the boot loader
    Array<int> screen_pixels;               // 320 x 240 ARGB work buffer for the two full-view images

    // The online-play atlas, its grabbed strips and the online message image: the fields the
    // asset catalogue loads into the application object.
#define ZV_CALL(...)
#define ZV_SKIP(...)
#define ZV_WHOLE(...)
#define ZV_CELLS(...)
#define ZV_PIXELS(...)
#define ZV_GRAB(...)
#define ZV_SURFACE(...)
#define ZV_SOUND(...)
#define ZV_FIELD_WHOLE(slot, ...) std::shared_ptr<c_Image> slot;
#define ZV_FIELD_GRAB(slot, ...) std::shared_ptr<c_Image> slot;
#include "content/asset_catalogue.def"
#include "content/asset_catalogue_end.h"

    int play_seconds = 0;  // total play time, recomputed every update
    int lobby_role = 0;    // 0 none, 1 own lobby created (host), 2 joined a lobby
    // The scores and extra-life counters kept when the game-end screen finishes, given back to
    // the next new game.
    int kept_p1_score = 0;
    int kept_p2_score = 0;
    int kept_p1_life_step = 0;
    int kept_p2_life_step = 0;
    // The ten leaderboard rows: rank and name here, score in menu_row_number. Until a download
    // replaces them they show the placeholder board.
    std::array<int, 10> menu_row_value{};
    std::array<String, 10> menu_row_label;
    std::array<String, 5> lobby_name;  // the five visible rows of the lobby list
    int pause_weapon = 0;              // weapon 1..5 chosen in the pause menu
    int p1_rejoin_x = 0;               // where a rejoining player is placed
    int p1_rejoin_y = 0;
    int p2_rejoin_x = 0;
    int p2_rejoin_y = 0;
    std::array<float, 5> area1_layer_x{};  // scroll offsets of the five area-1 backdrop layers
    std::array<int, 5> area4_wave{};       // area-4 backdrop: three row offsets and two angles
    Array<int> glyph_width;                // advance of characters 32..128, indexed by code - 32
    std::array<int, 10> menu_row_number{};
    Array<int> glyph_width2;               // advance of the Cyrillic U+0410..U+044F, code - 1040
    String lobby_member1;                  // own name after creating a lobby, the host's after joining
    String lobby_member2;
};

// The program's main: makes the one c_base and registers it with the host. Opens no window and
// loads nothing. Returns 0.
int game_main();

}  // namespace zv
