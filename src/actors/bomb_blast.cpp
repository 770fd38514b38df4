// The bomb: for 14 updates after its pickup it strikes the enemies of a fixed set of kinds that
// stand in or just beside the view, and neutralises four kinds of enemy shot. The 15th update only
// ends it. A second bomb taken while one runs keeps the count going.
#include "actors/bomb_blast.h"

#include <memory>

#include "actors/actor.h"
#include "actors/current_objects.h"
#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "data/entities.h"
#include "data/world.h"
#include "players/player.h"

namespace zv {

namespace {

constexpr int k_blast_updates = 14;  // strikes on bomb_frames 1 to 14; the next update ends it

// The struck window: the 320 by 240 view grown by 15 pixels on every side.
constexpr float k_window_margin = 15.0f;
constexpr int k_window_w = 350;
constexpr int k_window_h = 270;

PixelRect view_window() {
    return {trunc_to_int(camera_x - k_window_margin), trunc_to_int(camera_y - k_window_margin), k_window_w, k_window_h};
}

// ---- Conditions and effects of the struck kinds -----------------------------------------------------

bool always(const c_med&) { return true; }
bool standing_ready(const c_med& a) { return a.state == 1 && a.frame >= 20; }
bool below_state_2(const c_med& a) { return a.state < 2; }
bool below_state_7(const c_med& a) { return a.state < 7; }
bool below_state_11(const c_med& a) { return a.state < 11; }
bool timer_clear(const c_med& a) { return a.timer == 0; }
bool i1_below_8(const c_med& a) { return a.i1 < 8; }
bool i1_clear(const c_med& a) { return a.i1 == 0; }
bool in_state_1(const c_med& a) { return a.state == 1; }

// The runners fall away from the player the walk stands on: the first state when they are more than
// 12 pixels right of it, the second otherwise.
void throw_runner(c_med& a, const c_player& p, int right_state, int left_state) {
    a.state = a.x > p.x + 12.0f ? right_state : left_state;
    a.f1 = 3.0f;
}

void to_state_2(c_med& a, const c_player&) { a.state = 2; }
void to_state_3(c_med& a, const c_player&) { a.state = 3; }
void throw_soldier(c_med& a, const c_player& p) { throw_runner(a, p, 7, 8); }
void throw_gunner(c_med& a, const c_player& p) { throw_runner(a, p, 11, 12); }
void set_off_timer(c_med& a, const c_player&) {
    a.timer = 1;
    a.state = 0;
}
void i1_to_3(c_med& a, const c_player&) { a.i1 = 3; }
void i1_to_8(c_med& a, const c_player&) { a.i1 = 8; }
void i1_to_1(c_med& a, const c_player&) { a.i1 = 1; }
void knock_down(c_med& a, const c_player&) {
    a.state = 7;
    a.f3 = 3.0f;
}

// A struck kind: its rectangle relative to (x, y), what it must be doing to be struck, what the
// strike does and whether the kill is credited to the player of the walk (i11).
struct BombStrike {
    int kind;
    int dx, dy, w, h;
    bool (*condition)(const c_med& actor);
    void (*effect)(c_med& actor, const c_player& player);
    bool credit;
};
const BombStrike k_bomb_strikes[] = {
    {5, -75, -105, 10, 110, standing_ready, to_state_2, true},
    {6, -7, -16, 15, 33, below_state_7, throw_soldier, true},
    {8, 0, -20, 31, 46, timer_clear, set_off_timer, true},
    {9, -7, -16, 15, 33, below_state_11, throw_gunner, true},
    {10, -7, -7, 15, 16, always, i1_to_3, true},
    {11, -12, -8, 26, 16, i1_below_8, i1_to_8, true},
    {43, 18, 16, 12, 200, below_state_2, to_state_2, false},
    {45, -10, -9, 23, 20, below_state_2, to_state_2, false},
    {46, 11, 8, 14, 32, below_state_7, knock_down, false},
    {48, -20, -22, 44, 36, i1_clear, i1_to_1, false},
    {50, -2, 0, 60, 11, always, to_state_3, false},
    {113, -6, -6, 12, 12, in_state_1, to_state_2, false},
};

const BombStrike* bomb_strike(int kind) {
    for (const BombStrike& row : k_bomb_strikes)
        if (row.kind == kind) return &row;
    return nullptr;
}

// ---- The enemy shots it neutralises ------------------------------------------------------------------

void splash(c_pats& s) { s.state = 3; }
void defuse(c_pats& s) { s.variant = 2; }
void defuse_and_hide(c_pats& s) {
    s.variant = 2;
    s.sprite = 0;
}

// A neutralised shot type: whether only those in the window count (by the box (x - 3, y - 3) of 6
// by 6), and what happens to it.
struct BombShotRule {
    int type;
    bool in_window_only;
    void (*effect)(c_pats& shot);
};
const BombShotRule k_bomb_shot_rules[] = {
    {9, true, splash},
    {19, true, splash},
    {10, false, defuse},
    {436, false, defuse_and_hide},
};
constexpr int k_shot_box_offset = -3;
constexpr int k_shot_box_size = 6;

const BombShotRule* bomb_shot_rule(int type) {
    for (const BombShotRule& row : k_bomb_shot_rules)
        if (row.type == type) return &row;
    return nullptr;
}

// One walk of the actors for one player: every struck kind in the window whose condition holds.
// Kinds without a condition are struck again by the second player's walk.
void strike_actors_for(const c_player& player, const PixelRect& window) {
    actor_list->walk_borrowed([&](const std::shared_ptr<c_med>& actor) {
        current_actor = actor;
        c_med& a = *actor;
        const BombStrike* row = bomb_strike(a.kind);
        if (row == nullptr) return;
        const PixelRect rect{trunc_to_int(a.x + static_cast<float>(row->dx)), trunc_to_int(a.y + static_cast<float>(row->dy)),
                             row->w, row->h};
        if (!rects_touch(rect, window) || !row->condition(a)) return;
        row->effect(a, player);
        if (row->credit) a.i11 = player.player_index;
    });
    leave_current_on_last(*actor_list, current_actor);
}

void strike_actors(const PixelRect& window) {
    if (player_list == nullptr || actor_list == nullptr) return;
    player_list->walk_borrowed([&](const std::shared_ptr<c_player>& player) {
        current_player = player;
        strike_actors_for(*player, window);
    });
    leave_current_on_last(*player_list, current_player);
}

void neutralise_enemy_shots(const PixelRect& window) {
    if (enemy_shot_list == nullptr) return;
    enemy_shot_list->walk_borrowed([&](const std::shared_ptr<c_pats>& shot) {
        current_enemy_shot = shot;
        const BombShotRule* rule = bomb_shot_rule(shot->kind);
        if (rule == nullptr) return;
        if (rule->in_window_only) {
            const PixelRect box{trunc_to_int(shot->x + static_cast<float>(k_shot_box_offset)),
                                trunc_to_int(shot->y + static_cast<float>(k_shot_box_offset)), k_shot_box_size,
                                k_shot_box_size};
            if (!rects_touch(box, window)) return;
        }
        rule->effect(*shot);
    });
    leave_current_on_last(*enemy_shot_list, current_enemy_shot);
}

}  // namespace

void update_bomb_blast() {
    const bool running = bomb_active == 1;
    if (running) bomb_frames += 1;
    if (bomb_frames == k_blast_updates + 1) {
        bomb_active = 0;
        bomb_frames = 0;
        return;
    }
    if (!running) return;
    const PixelRect window = view_window();
    strike_actors(window);
    neutralise_enemy_shots(window);
}

}  // namespace zv
