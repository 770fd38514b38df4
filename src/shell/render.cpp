// The render operation: show the picture the previous render left in the render target, scaled to
// the window, then draw the new frame into the target at the virtual 320 x 240.
#include <array>

#include "actors/actor.h"
#include "actors/particle.h"
#include "actors/powerups/powerup.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "frontend/ending.h"
#include "frontend/game_over.h"
#include "frontend/pause_menu.h"
#include "frontend/status_panel.h"
#include "frontend/title.h"
#include "levels/backdrops.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "players/player_passes.h"
#include "shell/base.h"
#include "shell/game_flow.h"
#include "shell/hud.h"
#include "shell/render.h"
#include "shell/render_target.h"
#include "shell/shell_state.h"
#include "shell/sprite_draw.h"
#include "shell/text.h"
#include "shell/trace.h"
#include "steam/netplay.h"

namespace zv {

namespace {

// The world layers, back to front. A layer with an area is called only in that area; the others
// every frame (several of them draw only in their own area all the same).
struct WorldLayer {
    const char* name;
    void (*draw)(c_base& app);
    int only_in_area;
};

const std::array<WorldLayer, 21> world_layers = {{
    {"draw_area1_backdrop", [](c_base& app) { draw_area1_backdrop(app); }, 0},
    {"draw_area2_backdrop", [](c_base&) { draw_area2_backdrop(); }, 2},
    {"draw_area3_props", [](c_base&) { draw_area3_props(); }, 3},
    {"draw_area4_backdrop", [](c_base& app) { draw_area4_backdrop(app); }, 0},
    {"draw_area5_backdrop", [](c_base&) { draw_area5_backdrop(); }, 0},
    {"draw_area6_backdrop", [](c_base&) { draw_area6_backdrop(); }, 6},
    {"draw_area7_backdrop", [](c_base&) { draw_area7_backdrop(); }, 7},
    {"draw_ending", [](c_base&) { draw_ending(); }, 0},
    {"draw_area6_depth_sorted", [](c_base&) { draw_area6_depth_sorted(); }, 6},
    {"draw_actor_layer", [](c_base&) { draw_actor_layer(); }, 0},
    {"draw_particles_and_player_shots", [](c_base&) { draw_particles_and_player_shots(); }, 0},
    {"draw_particles", [](c_base&) { draw_particles(); }, 0},
    {"draw_players", [](c_base&) { draw_players(); }, 0},
    {"draw_powerup_list", [](c_base&) { draw_powerup_list(); }, 0},
    {"draw_area3_miniboss", [](c_base&) { draw_area3_miniboss(); }, 0},
    {"draw_foreground_props", [](c_base&) { draw_foreground_props(); }, 0},
    {"draw_trail_sparks", [](c_base&) { draw_trail_sparks(); }, 0},
    {"draw_shot_layer", [](c_base&) { draw_shot_layer(); }, 0},
    {"draw_foreground_actors", [](c_base&) { draw_foreground_actors(); }, 0},
    {"draw_player_hud", [](c_base&) { draw_player_hud(); }, 0},
    {"draw_host_sprite_list", [](c_base&) { draw_host_sprite_list(); }, 0},
}};

bool online_client() { return netplay_active == 1 && netplay_role == 2; }

// The world moves by minus the camera in whole pixels, truncated toward zero. The online client
// shows the host's picture, so it follows the host's camera, except on its own title and ending; in
// its game over both cameras apply.
void apply_camera_translation() {
    const auto own_camera = [] {
        fw_transform(1, 0, 0, 1, static_cast<float>(static_cast<int>(-camera_x)), static_cast<float>(static_cast<int>(-camera_y)));
    };
    if (!online_client() || game_state == 1 || game_state == 16) {
        own_camera();
        return;
    }
    const int host_x = netplay_in_packet.peek_s16(k_packet_camera_x);
    const int host_y = netplay_in_packet.peek_s16(k_packet_camera_y);
    fw_translate(static_cast<float>(-host_x), static_cast<float>(-host_y));
    if (game_state == 17) own_camera();
}

bool any_front_end_screen() {
    return !status_panel_list->empty() || !gameover_list->empty() || !intro_list->empty() || !ending_list->empty();
}

// The online client shows black while the host's level is in its first 8 frames (outside the
// front-end screens), and once the host has started a game over.
void blank_client_picture() {
    if (!online_client()) return;
    const bool host_level_starting = netplay_in_packet.peek_s8(k_packet_level_frame) < 8 && !any_front_end_screen();
    const bool host_game_over = netplay_in_packet.peek_u8(k_packet_gameover_started) == 1;
    if (host_level_starting || host_game_over) fw_clear_screen(0, 0, 0);
}

void draw_front_end_screens(c_base& app) {
    shell_trace("draw_pause_menu");
    draw_pause_menu(app);
    shell_trace("draw_status_panels");
    draw_status_panels();
    shell_trace("draw_game_over_screen");
    draw_game_over_screen(app);
    shell_trace("c_Intro::draw");
    c_Intro::draw(app);
}

// While booting: the background, then one 3-pixel cell of the bar for every step so far (the
// camera stands at the origin then).
void draw_loading_screen() {
    if (boot_step >= 50) return;
    draw_image_frame(img_loading2, 0, 0, 0);
    for (int cell = 0; cell <= boot_step; ++cell) {
        draw_image_frame(img_loading, static_cast<float>(80 + 3 * cell), 140, cell);
    }
}

// The online banners over the picture, in screen pixels. Only the first two set the colour; the
// hand-over texts take whatever colour is current.
void draw_online_banners(c_base& app) {
    if (netplay_active != 1) return;
    fw_set_matrix(1, 0, 0, 1, 0, 0);
    const bool host = netplay_role == 1;
    if (paused == 1) {
        fw_set_color(0, 0, 0);
        fw_draw_rect(67, 220, 177, 13);
        fw_set_color(255, 255, 255);
        draw_text(app, 61, 220, u"Press M to send a message");
    }
    if (netplay_silence_frames > 500) {
        fw_set_color(0, 0, 0);
        fw_draw_rect(74, 30, 170, 13);
        fw_set_color(255, 255, 255);
        draw_text(app, 68, 30, host ? u"No response from player 2" : u"No response from player 1");
    }
    const bool panel_open = !status_panel_list->empty();
    const bool game_over_open = !gameover_list->empty();
    if (panel_open) {
        if (handover_status == 1) draw_text(app, 90, 220, u"Waiting for player 2");
        if (handover_status == 2) draw_text(app, 90, 220, u"Waiting for player 1");
    }
    if (game_over_open && partner_left == 0) {
        const int partner_status = netplay_in_packet.peek_s32(k_packet_handover_status);
        // The partner has continued once it chose so (3) or its status panel already waits (the
        // client's 2 seen by the host, the host's 1 seen by the client).
        if (host && (partner_status == 3 || partner_status == 2)) draw_text(app, 50, 220, u"Player 2 has continued the game");
        if (!host && (partner_status == 3 || partner_status == 1)) draw_text(app, 50, 220, u"Player 1 has continued the game");
    }
    if ((panel_open || game_over_open) && partner_left == 1) {
        draw_text(app, 61, 220, host ? u"Player 2 has left the game" : u"Player 1 has left the game");
        if (cannot_continue == 1) draw_text(app, 55, 205, u"You can't continue the game!");
    }
}

// The contrast setting darkens the picture: grey 60 + 7 c at alpha 0.5 - 0.05 c over the whole
// screen; at 10 nothing is drawn and the colour and alpha stay as the passes left them.
void draw_contrast_overlay() {
    if (contrast >= 10) return;
    fw_set_matrix(1, 0, 0, 1, 0, 0);
    const float grey = static_cast<float>(60 + 7 * contrast);
    fw_set_color(grey, grey, grey);
    fw_set_alpha(static_cast<float>(0.5 - 0.05 * static_cast<double>(contrast)));
    fw_draw_rect(0, 0, 320, 240);
    fw_set_alpha(1.0f);
    fw_set_color(255, 255, 255);
}

}  // namespace

void draw_frame_layers(c_base& app) {
    apply_camera_translation();
    for (const WorldLayer& layer : world_layers) {
        if (layer.only_in_area != 0 && current_area != layer.only_in_area) continue;
        shell_trace(layer.name);
        layer.draw(app);
    }
    blank_client_picture();
    draw_front_end_screens(app);
    draw_loading_screen();
    draw_online_banners(app);
    draw_contrast_overlay();
}

int c_base::on_render() {
    // This render's draws are recorded for the online client from here on.
    netplay_draw_count = 0;
    if ((steam_running == 1 && netplay_active == 1) || host_fill_watch == 1) netplay_out_packet.poke_u8(k_packet_draw_count, 0);

    fw_clear_screen(0, 0, 0);

    // The capture passes: the area-2 backdrop draws into its own off-screen target and reads its
    // pictures back from there; the boss parade draws into the cleared window, and the blit of the
    // previous frame then covers whatever it leaves.
    shell_trace("cache_area2_backdrops");
    cache_area2_backdrops();
    shell_trace("draw_boss_parade");
    draw_boss_parade();

    // The window shows the previous frame, scaled by the display mode.
    if (graphics_mode == 1) {
        if (ini_layout) {
            fw_set_matrix(fullscreen_scale, 0, 0, fullscreen_height_scale, static_cast<float>(fullscreen_x_offset), 0);
        } else {
            fw_set_matrix(2, 0, 0, 2, 0, 0);
        }
    } else if (graphics_mode == 2) {
        fw_set_matrix(window_scale, 0, 0, window_scale, static_cast<float>(fullscreen_x_offset), 0);
    }
    draw_image_frame(screen_image, 0, 0, 0);

    // From here on every draw goes into the render target, in virtual-screen pixels.
    fw_set_matrix(1, 0, 0, 1, 0, 0);
    fbo->start();
    fw_clear_screen(0, 0, 0);
    draw_frame_layers(*this);
    fbo->finish();

    if (!intro_list->empty()) {
        shell_trace("apply_screen_filter");
        apply_screen_filter(*this);
    }
    return 0;
}

}  // namespace zv
