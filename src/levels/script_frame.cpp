/*
 * Shared helpers for the area scripts. enter_area_script_frame gates each update: it counts
 * `level_frame` only while the area matches and the status panel, game-over, intro and ending
 * lists hold nothing. A script calls it before run_script_timeline, so rows match the frame just
 * counted.
 */
#include "levels/script_frame.h"

#include "actors/projectile.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/world.h"
#include "players/player_spawn.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "steam/netplay.h"

namespace zv {

namespace {

constexpr int k_role_host = 1;
constexpr int k_marker_shot = 400;

// A list that was never made counts as empty, as does one with no objects.
bool list_empty(const auto& list) { return !list || list->empty(); }

}  // namespace

bool enter_area_script_frame(int area) {
    if (current_area != area) return false;
    if (!list_empty(status_panel_list) || !list_empty(gameover_list) || !list_empty(intro_list) ||
        !list_empty(ending_list))
        return false;
    ++level_frame;
    return true;
}

bool local_or_host() { return netplay_active == 0 || netplay_role == k_role_host; }

bool local_or_running_host() { return netplay_active == 0 || (steam_running == 1 && netplay_role == k_role_host); }

bool every_machine() { return true; }

void run_script_timeline(std::span<const ScriptEvent> timeline) {
    // Rows sharing a frame all fire; the role test runs before each action.
    for (const ScriptEvent& event : timeline)
        if (event.frame == level_frame && event.who()) event.action();
}

void enter_player(int player_index, int x, int y) {
    if (player_index == 0) {
        spawn_player(x, y, 0.0f, p1_lives, p1_weapon, p1_weapon_upgraded, 0, 0);
    } else {
        spawn_player(x, y, 0.0f, p2_lives, p2_weapon, p2_weapon_upgraded, 1, 0);
    }
}

void start_area_music(const std::shared_ptr<c_Sound>& track) {
    music_fade = music_fade_full;
    play_sfx(track, music_channel, 1);
}

void lay_markers(std::span<const MarkerRow> markers) {
    // Only position and code vary; every other spawn value is zero.
    for (const MarkerRow& m : markers) spawn_enemy_shot(k_marker_shot, m.x, m.y, 0, 0.0f, 0, 0, 0.0f, 0, 0, m.code);
}

}  // namespace zv
