// The side-view player's update as data: its frame order (one function per step group, walked by
// `c_player::update`), the kneeling windows of the areas and the area-7 climb stops. Tests read
// the frame order and the windows from here.
#pragma once

#include <memory>
#include <span>

#include "players/player.h"
#include "players/player_controls.h"

namespace zv {

// One step group of the update, in frame order. Every group gets the player and the controls read
// once at the start of the update.
struct PlayerUpdateStep {
    const char* name;
    void (*run)(const std::shared_ptr<c_player>& player, const PlayerControls& controls);
};
std::span<const PlayerUpdateStep> player_update_steps();

// A player out of lives, lying still for `lying_frames`: alone, the screen shutter comes at 80 and
// the game ends at 98; of two, at 80 the shutter comes only when a player already waits, and at 98
// this one waits to rejoin (the game ends when both wait) and leaves the field. True on the frame
// the player leaves the field; the caller puts it out of the game. Both player forms share it.
bool run_out_of_lives(int player_index, int lying_frames, bool alone);

// A kneeling window: x strictly between left and right, in the area; some area-5 windows hold
// only on the lower (y > 320) or upper (y < 320) route.
inline constexpr int k_route_any = 0;
inline constexpr int k_route_lower = 1;
inline constexpr int k_route_upper = 2;
struct KneelWindow {
    int area;
    int route;
    int left;
    int right;
};
std::span<const KneelWindow> kneel_windows();
// 1 when (x, y) lies inside one of the area's kneeling windows, else 0.
int kneel_window_at(int area, float x, float y);

// The lock modes a player's options can hold.
inline constexpr int k_lock_hold = 1;
inline constexpr int k_lock_toggle = 2;

}  // namespace zv
