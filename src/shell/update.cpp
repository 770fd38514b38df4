// The update operation: the only place where game time advances. Its order is a contract between
// the subsystems: every pass sees what the passes before it did in the same update, and the
// render sees the state after the last one.
#include <cmath>

#include "actors/actor.h"
#include "actors/bomb_blast.h"
#include "actors/particle.h"
#include "actors/powerups/powerup.h"
#include "actors/projectile.h"
#include "actors/unit_grid.h"
#include "content/boot.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/world.h"
#include "frontend/ending.h"
#include "frontend/game_over.h"
#include "frontend/pause_menu.h"
#include "frontend/title.h"
#include "levels/area_scripts.h"
#include "levels/colbox.h"
#include "platform/audio.h"
#include "platform/host.h"
#include "platform/steam/steam_api.h"
#include "players/player_passes.h"
#include "shell/base.h"
#include "shell/game_flow.h"
#include "shell/hold_counters.h"
#include "shell/input_layer.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "shell/trace.h"
#include "shell/world_clocks.h"
#include "steam/achievements.h"
#include "steam/leaderboards.h"
#include "steam/lobby.h"
#include "steam/netplay.h"
#include "steam/network_transport.h"

namespace zv {

namespace {

// Opens the pause menu: the world stops from this update on and every sound holds.
void pause_game() {
    paused = 1;
    pause_menu_frames = 0;
    shell_trace("control_sound_channels paused");
    control_sound_channels(u"paused");
    shell_trace("fw_pause_channel music");
    fw_pause_channel(music_channel);
}

// The Steam services, only while Steam runs: callbacks, the service objects, the online frame,
// the overlay pause, the sound record for the next packet and the partner-difficulty notice.
void run_steam_services() {
    if (steam_pump_frame == 0) {
        shell_trace("SteamAPI_RunCallbacks");
        SteamAPI_RunCallbacks();
    }
    if (steam_achievements_made == 0) {
        shell_trace("new CSteamAchievements");
        steam_achievements = std::make_shared<CSteamAchievements>();
        steam_achievements_made = 1;
    }
    if (steam_leaderboards_made == 0) {
        shell_trace("new CSteamLeaderboards");
        steam_leaderboards = std::make_shared<CSteamLeaderboards>();
        steam_leaderboards_made = 1;
    }
    if (network_transport_made == 0) {
        shell_trace("new CNetworkTransport");
        network_transport = std::make_shared<CNetworkTransport>();
        network_transport_made = 1;
    }
    if (steam_lobby_made == 0) {
        shell_trace("new CLobby");
        steam_lobby = std::make_shared<CLobby>();
        steam_lobby_made = 1;
    }
    if (network_transport_made == 1 && netplay_selected == 1) {
        shell_trace("sync_netplay_frame");
        sync_netplay_frame();
        if (netplay_active == 0) {
            const char* name = SteamFriends()->GetPersonaName();
            steam_persona_name = name != nullptr ? name : "";
        }
        steam_lobby->persona_name = steam_persona_name;
    }

    // The overlay pauses play on the second update in a row it is reported open, so a player who
    // leaves the pause menu with the overlay still open plays on until it is opened anew.
    if (network_transport->overlay_active) {
        ++overlay_active_frames;
    } else {
        overlay_active_frames = 0;
    }
    if (level_frame > 30 && overlay_active_frames == 2 && paused == 0) pause_game();

    // Sound effects started from here on go into the next packet.
    netplay_sound_count = 0;
    if (netplay_active == 1 || host_fill_watch == 1) netplay_out_packet.poke_u8(k_packet_sound_count, 0);
    shell_trace("echo_host_sounds");
    echo_host_sounds();

    if (partner_hard_notice == 1) {
        ++partner_hard_notice_frames;
        if (partner_hard_notice_frames == 200) {
            partner_hard_notice = 0;
            partner_hard_notice_frames = 0;
        }
    }
}

// Any of the pause requests of this update: the players' pause bindings, Escape, or online the
// partner pausing.
bool pause_requested() {
    if (key_hit(p1_key_pause) != 0) return true;
    if (held_p1_pad_pause == 1) return true;
    if ((key_hit(p2_key_pause) != 0 || held_p2_pad_pause == 1) && player_count == 2) return true;
    if (key_hit(27) != 0) return true;
    return netplay_active == 1 && netplay_in_packet.peek_u8(k_packet_paused) == 1 && netplay_in_packet.peek_u8(k_packet_pause_request) == 1;
}

// The world passes of an update that is not paused, in their fixed order.
void run_world(c_base& app) {
    music_fade_full = 100.0f;
    pause_menu_frames = 0;
    app.pause_weapon = 1;
    weapon_cheat_active = 0;  // the pause menu's weapon choice lasts one pause

    shell_trace("tick_global_clocks");
    tick_global_clocks();
    shell_trace("wind_down_after_boss");
    wind_down_after_boss();
    shell_trace("update_bomb_blast");
    update_bomb_blast();
    shell_trace("move_player_shots");
    move_player_shots();
    shell_trace("update_actor_list");
    update_actor_list();
    shell_trace("update_unit_list");
    update_unit_list();
    shell_trace("resolve_player_shots");
    resolve_player_shots();
    shell_trace("update_particle_list");
    update_particle_list();
    shell_trace("update_players");
    update_players(app);
    shell_trace("update_powerup_list");
    update_powerup_list();
    shell_trace("update_enemy_shot_list");
    update_enemy_shot_list();
    shell_trace("update_collision_boxes");
    update_collision_boxes();

    camera_x_before_scripts = static_cast<int>(camera_x);
    camera_y_before_scripts = static_cast<int>(camera_y);
    shell_trace("run_area1_script");
    run_area1_script(app);
    shell_trace("run_area2_script");
    run_area2_script();
    shell_trace("run_area3_script");
    run_area3_script();
    shell_trace("run_area4_script");
    run_area4_script(app);
    shell_trace("run_area5_script");
    run_area5_script();
    shell_trace("run_area6_script");
    run_area6_script(app);
    shell_trace("run_area7_script");
    run_area7_script(app);
    // The camera step counts whole pixels: a difference of truncated positions.
    camera_x_after_scripts = static_cast<int>(camera_x);
    camera_y_after_scripts = static_cast<int>(camera_y);
    camera_step_x = camera_x_after_scripts - camera_x_before_scripts;
    camera_step_y = camera_y_after_scripts - camera_y_before_scripts;

    shell_trace("update_kill_score_factor");
    update_kill_score_factor();
    shell_trace("update_area_transition");
    update_area_transition(app);
    if (flow_request == u"over") {
        shell_trace("start_game_over");
        start_game_over(0);
        flow_request = u"none";
    }
}

}  // namespace

int c_base::on_update() {
    // The Steam pump: started on the 30th update and again every 30 updates.
    steam_pump_frame = (steam_pump_frame + 1) % 30;
    if (steam_pump_frame == 0) {
        shell_trace("SteamAPI_Init");
        steam_running = steam_start_up() ? 1 : 0;
    }
    if (steam_running == 1) run_steam_services();

    shell_trace("run_boot_step");
    run_boot_step(*this);

    if (graphics_mode == 2) {
        window_scale = window_auto_height == 0 ? window_height / 240.0f : auto_window_height / 240.0f;
    }
    play_seconds = play_time_seconds(fw_millisecs(), play_start_ms, saved_play_seconds);

    if (post_boot_frames == 8) {
        shell_trace("return_to_title");
        return_to_title(0, 0);
    }

    shell_trace("unlock_achievements");
    unlock_achievements();
    shell_trace("fw_set_channel_volume music");
    fw_set_channel_volume(music_channel, (music_fade / 100.0f) * (music_volume / 100.0f));
    shell_trace("apply_sfx_volume");
    apply_sfx_volume();
    shell_trace("update_input_hold_counters");
    update_input_hold_counters();
    shell_trace("update_status_panels");
    update_status_panels();
    shell_trace("update_game_over_screens");
    update_game_over_screens(*this);
    shell_trace("update_title_menu");
    update_title_menu(*this);
    shell_trace("update_ending");
    update_ending();

    // The pause keys act only past a level's 30th frame; on the title the frame is held at 0.
    if (level_frame > 30 && pause_requested() && paused == 0) pause_game();

    if (paused == 1) {
        shell_trace("update_pause_menu");
        update_pause_menu(*this);
        // Online, the partner resuming resumes this side too.
        if (netplay_active == 1 && netplay_in_packet.peek_u8(k_packet_paused) == 0 && netplay_in_packet.peek_u8(k_packet_pause_request) == 1) {
            paused = 0;
            pause_menu_item = 0;
            shell_trace("control_sound_channels resume");
            control_sound_channels(u"resume");
            shell_trace("fw_resume_channel music");
            fw_resume_channel(music_channel);
            shell_trace("apply_pause_menu_weapon");
            apply_pause_menu_weapon(*this);
        }
    }
    // Also right after the pause menu has let go: the world runs in that same update.
    if (paused == 0) run_world(*this);

    shell_trace("update_leaderboard");
    update_leaderboard(*this);
    return 0;
}

}  // namespace zv
