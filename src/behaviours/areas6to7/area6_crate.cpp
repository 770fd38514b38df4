#include "behaviours/areas6to7/area6_crate.h"

#include "actors/powerups/powerup.h"
#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"

namespace zv {

namespace {

constexpr int k_crate_destroyed = 3;

const DifficultyRow<int> k_crate_hit_limit{3, 6, 5, 9, 8, 12};

// The two walk-grid cells the crate stands on, as points back from its position.
struct CellPoint {
    float dx, dy;
};
constexpr CellPoint k_crate_cells[] = {{-13.0f, -12.0f}, {-13.0f, -32.0f}};

// The burst: explosion, fragments and any hidden power-up come out of one point.
constexpr float k_burst_dx = -3.0f;
constexpr float k_burst_dy = -6.0f;
constexpr int k_explosion_strip = 2;
constexpr int k_crate_points = 40;
constexpr int k_fragment_shot = 56;
constexpr int k_fragment_state = 2;
constexpr int k_fragments = 8;  // one for each of the eight directions, ib 0 to 7

// Two crates hold a hidden weapon: told apart by where they stand, each sets its find flag and
// drops its power-up, falling at 3 onto the crate's line.
struct HiddenContents {
    int crate_y;
    int* found_flag;
    int powerup_kind;
};
const HiddenContents k_hidden_contents[] = {
    {1961, &hidden_weapon_found_3, 2},
    {2005, &hidden_weapon_found_4, 5},
};
constexpr int k_powerup_state = 0;
constexpr float k_powerup_fall = 3.0f;

void write_cells(const c_med& crate, int value) {
    for (const CellPoint& cell : k_crate_cells) set_walk_cell(crate.x + cell.dx, crate.y + cell.dy, value);
}

void release_hidden_weapon(const c_med& crate, int x, int y) {
    for (const HiddenContents& hidden : k_hidden_contents) {
        if (crate.y != static_cast<float>(hidden.crate_y)) continue;
        *hidden.found_flag = 1;
        spawn_powerup(x, y, hidden.powerup_kind, k_powerup_state, k_powerup_fall);
    }
}

void crate_bursts(c_med& crate) {
    const int x = trunc_to_int(crate.x + k_burst_dx);
    const int y = trunc_to_int(crate.y + k_burst_dy);
    play_sfx(snd_explo2, sfx_channel_1, 0);
    spawn_explosion(x, y, k_explosion_strip);
    award_points(crate, k_crate_points);
    for (crate.timer = 0; crate.timer < k_fragments; ++crate.timer)
        spawn_enemy_shot(k_fragment_shot, x, y, k_fragment_state, 0.0f, 0, 0, 0.0f, 0, 0, crate.timer);
    write_cells(crate, 0);
    release_hidden_weapon(crate, x, y);
    crate.remove = 1;
}

}  // namespace

// The cells are claimed again in every update, so a crate keeps them however another actor wrote
// them. A player who walks into a whole crate smashes it (the contact pass sets its state): it
// bursts here as if shot, paying whoever hit it last.
void behave_supply_crate(c_med& crate) {
    write_cells(crate, 1);
    const int* limit = hit_limit_for_players(k_crate_hit_limit);
    if (limit != nullptr && crate.damage > *limit) crate.state = k_crate_destroyed;
    if (crate.state == k_crate_destroyed) crate_bursts(crate);
}

}  // namespace zv
