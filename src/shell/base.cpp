#include "shell/base.h"

#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "platform/audio.h"
#include "shell/render_target.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "shell/trace.h"
#include "steam/netplay.h"
#include "platform/steam/steam_api.h"

namespace zv {

namespace {

// Advance in pixels of the font's characters 32 to 128.
constexpr int glyph_widths_latin[97] = {
    6, 3, 4, 7, 7, 11, 8, 2, 5, 5, 8, 7, 3, 7, 3, 7,                                 // space to /
    6, 4, 6, 6, 6, 6, 6, 6, 6, 6,                                                    // 0 to 9
    3, 3, 6, 7, 6, 6, 10,                                                            // : to @
    7, 7, 7, 7, 7, 7, 7, 7, 5, 7, 7, 7, 9, 7, 7, 7, 7, 7, 7, 7, 7, 7, 9, 8, 7, 8,    // A to Z
    5, 7, 5, 8, 8, 6,                                                                // [ to `
    6, 7, 6, 7, 7, 6, 7, 7, 3, 4, 7, 3, 11, 7, 7, 7, 7, 5, 7, 5, 7, 7, 10, 7, 7, 7,  // a to z
    7, 3, 7, 9, 0, 0,                                                                // { to 128
};

// Advance in pixels of the Cyrillic letters U+0410 to U+044F.
constexpr int glyph_widths_cyrillic[64] = {
    7, 7, 7, 6, 9, 7, 10, 7, 7, 7, 7, 7, 9, 7, 7, 7, 7, 7, 7, 7, 9, 8, 7, 7, 9, 9, 8, 9, 7, 7, 10, 7,  // capitals
    6, 7, 7, 6, 8, 7, 10, 6, 7, 7, 7, 7, 8, 7, 7, 7, 7, 6, 7, 7, 8, 7, 7, 7, 9, 9, 7, 8, 6, 7, 9, 7,   // small
};

}  // namespace

c_base::c_base()
    : screen_pixels(320 * 240, 0),
      menu_row_value{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
      glyph_width(std::begin(glyph_widths_latin), std::end(glyph_widths_latin)),
      menu_row_number{0, 8, 47, 931, 2788, 12484, 934676, 5673222, 94257845, 348249112},
      glyph_width2(std::begin(glyph_widths_cyrillic), std::end(glyph_widths_cyrillic)) {
    menu_row_label.fill(u"no name");
    // Class-level variables of the application.
    img_fullscreen_tint = nullptr;
    img_fullscreen_white = nullptr;
    slot_is_netplay = 0;
}

int game_main() {
    fw_app_init(std::make_shared<c_base>());
    return 0;
}

int c_base::on_suspend() {
    window_focused = 0;
    shell_trace("control_sound_channels paused");
    control_sound_channels(u"paused");
    shell_trace("fw_pause_channel music");
    fw_pause_channel(music_channel);
    // Only a level played on one machine past its 30th frame pauses: online play never does, and
    // neither does the title or the boot (level frame 0).
    if (level_frame > 30 && netplay_active == 0 && paused == 0) {
        paused = 1;
        pause_menu_frames = 0;
    }
    return 0;
}

int c_base::on_resume() {
    window_focused = 1;
    // Online past frame 30 and on the title or during the boot the sound comes back at once; a
    // level on one machine waits for its pause menu, and frames 1 to 30 for the next sound.
    const bool online_in_level = level_frame > 30 && netplay_active == 1 && paused == 0;
    const bool outside_levels = level_frame == 0 && paused == 0;
    if (online_in_level || outside_levels) {
        shell_trace("control_sound_channels resume");
        control_sound_channels(u"resume");
        shell_trace("fw_resume_channel music");
        fw_resume_channel(music_channel);
    }
    return 0;
}

int c_base::on_close() {
    shell_trace("fw_stop_channel music");
    fw_stop_channel(music_channel);
    shell_trace("control_sound_channels stop");
    control_sound_channels(u"stop");
    // Detach, finish and delete the render target (nothing to do without framebuffer objects).
    fbo->Free();
    if (steam_running == 1) {
        shell_trace("SteamAPI_Shutdown");
        SteamAPI_Shutdown();
    }
    return 0;
}

}  // namespace zv
