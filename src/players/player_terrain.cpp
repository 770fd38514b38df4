// The side-view player against the terrain boxes, and its hit box. The box rules are rows: the
// point of the player they test, the margins of the test, the box kinds and the player states they
// apply to, and what they do; every box of the list meets every row in order.
#include "players/player_terrain.h"

#include <algorithm>
#include <array>

#include "actors/whole_pixels.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/colbox.h"
#include "shell/sound_channels.h"

namespace zv {

namespace {

constexpr int k_player_height = 33;  // standing on a box: y = box top - 33
constexpr int k_first_dying_state = 13;
constexpr float k_air_wall_snap_below = -3.8f;
constexpr float k_walk_off_speed = -0.8f;

// ---- Conditions on the player and the box -------------------------------------------------------------

bool in_states(int state, std::initializer_list<int> states) {
    for (int s : states)
        if (s == state) return true;
    return false;
}

bool any_state(const c_player&, const c_colbox&) { return true; }

bool airborne(const c_player& p) { return p.state == 7 || p.state == 8; }
bool dying(const c_player& p) { return p.state == 13 || p.state == 14; }

bool final_arena(const c_player&, const c_colbox&) { return current_area == 7 && area_progress > 20; }
bool head_bump_states(const c_player& p, const c_colbox&) { return in_states(p.state, {7, 8, 13, 14}); }

// A kind-1 platform carries a falling player only while the player is on screen and, outside
// area 3, above the bottom strip of the view.
bool landing_holds(const c_player& p, const c_colbox& box) {
    if (!airborne(p) || !(p.vy < 0.0f)) return false;
    if (box.box_kind == 0) return true;
    if (box.box_kind != 1) return false;
    if (!(p.y > camera_y)) return false;
    return p.low_landing == 1 || p.y < camera_y + static_cast<float>(k_platform_landing_line);
}

bool dying_landing_holds(const c_player& p, const c_colbox&) { return dying(p) && p.vy < 0.0f; }
bool drift_right(const c_player& p, const c_colbox&) { return airborne(p) && p.drift_dir == 1; }
bool drift_left(const c_player& p, const c_colbox&) { return airborne(p) && p.drift_dir == 2; }
bool ground_states(const c_player& p, const c_colbox&) { return is_ground_state(p.state); }

// ---- Effects --------------------------------------------------------------------------------------------------

// The extra pixel of a wall push, in the 1.2-pixel rhythm, for the living only.
float push_step(const c_player& p) { return anim_clock_5 == 0 && p.state < k_first_dying_state ? 2.0f : 1.0f; }
float drift_push_step() { return anim_clock_5 == 0 ? 2.0f : 1.0f; }
float on_top(const c_colbox& box) { return static_cast<float>(box.y - k_player_height); }

void push_from_right_wall(c_player& p, const c_colbox&) {
    p.blocked_right = 1;
    p.x -= push_step(p);
}

void push_from_left_wall(c_player& p, const c_colbox&) {
    p.blocked_left = 1;
    p.x += push_step(p);
}

// The final arena's ceiling drops whoever touches it below the screen, where the fall death waits.
void drop_below_screen(c_player& p, const c_colbox&) {
    p.vy = -0.4f;
    p.y = 2000.0f;
}

void bump_head(c_player& p, const c_colbox&) {
    p.vy = -0.2f;
    p.y += 2.0f;
}

void land(c_player& p, const c_colbox& box) {
    p.y = on_top(box);
    p.state = p.landing_state;
    p.anim_step = 0;
    p.pose = 0;
    p.spin_angle = 0;
    play_sfx(snd_foot, sfx_channel_5, 0);
}

void land_dead(c_player& p, const c_colbox& box) {
    p.y = on_top(box);
    p.state = p.state == 13 ? 15 : 16;
    p.anim_step = 0;
    p.drift_dir = 0;
    p.invincible = 0;
    p.flash_phase = 0;
    p.weapon = 1;
    p.rapid = 0;
    p.invincible_timer = 0;
    p.spin_angle = 0;
}

void touch_feet(c_player& p, const c_colbox&) { p.on_ground = 1; }

void air_wall_right(c_player& p, const c_colbox& box) {
    p.x -= drift_push_step();
    if (p.vy < k_air_wall_snap_below) p.x = static_cast<float>(box.x - 19);
}

void air_wall_left(c_player& p, const c_colbox& box) {
    p.x += drift_push_step();
    if (p.vy < k_air_wall_snap_below) p.x = static_cast<float>(box.x + box.w);
}

void support(c_player& p, const c_colbox& box) { p.y = on_top(box); }

// ---- The rows ---------------------------------------------------------------------------------------------------

constexpr unsigned k_kind_0 = 1u << 0;
constexpr unsigned k_any_kind = (1u << 0) | (1u << 1) | (1u << 2);

const std::array<TerrainRule, 10> k_terrain_rules = {{
    {"right wall", 16, 9, 3, 17, k_kind_0, any_state, push_from_right_wall},
    {"left wall", 0, 9, 3, 17, k_kind_0, any_state, push_from_left_wall},
    {"final-arena ceiling", 3, -2, 13, 4, k_kind_0, final_arena, drop_below_screen},
    {"head bump", 3, 6, 13, 4, k_kind_0, head_bump_states, bump_head},
    {"landing", 8, 26, 3, 7, k_any_kind, landing_holds, land},
    {"dying landing", 8, 26, 3, 7, k_any_kind, dying_landing_holds, land_dead},
    {"feet", 8, 28, 3, 7, k_any_kind, any_state, touch_feet},
    {"air wall right", 16, 9, 3, 18, k_kind_0, drift_right, air_wall_right},
    {"air wall left", 0, 9, 3, 18, k_kind_0, drift_left, air_wall_left},
    {"ground support", 8, 26, 3, 7, k_any_kind, ground_states, support},
}};

bool kind_matches(unsigned kinds, int kind) { return kind >= 0 && kind < 32 && (kinds & (1u << kind)) != 0; }

// ---- Hit boxes by pose --------------------------------------------------------------------------------------------
struct HitBoxRow {
    int pose;
    int dx, dy, w, h;
};
constexpr std::array<HitBoxRow, 5> k_hit_boxes = {{
    {0, 4, 1, 11, 30},    // standing, running, aiming up, wading
    {1, 2, 10, 15, 16},   // somersault ball
    {2, -5, 21, 29, 10},  // prone
    {3, 4, 8, 11, 23},    // kneeling
    {4, 2, 200, 15, 18},  // submerged: far below, where nothing reaches it
}};

// Walking off a ledge: the plain fall of each facing.
struct WalkOffRow {
    std::array<int, 4> from;
    int to;
    int drift_dir;
};

}  // namespace

bool is_ground_state(int state) { return in_states(state, {1, 2, 3, 4, 5, 6, 9, 10, 15, 16, 17, 19, 21, 23, 28}); }

bool terrain_point_in_box(float x, float y, const TerrainRule& rule, const c_colbox& box) {
    const int px = trunc_to_int(x + static_cast<float>(rule.dx));
    const int py = trunc_to_int(y + static_cast<float>(rule.dy));
    return box.x - rule.left_margin <= px && px <= box.x + box.w && box.y - rule.top_margin <= py &&
           py <= box.y + box.h;
}

std::span<const TerrainRule> terrain_rules() { return k_terrain_rules; }

void collide_player_with_terrain(const std::shared_ptr<c_player>& player) {
    if (player == nullptr || colbox_list == nullptr) return;
    c_player& p = *player;
    p.blocked_right = 0;
    p.blocked_left = 0;
    p.on_ground = 0;
    // Grounded players are pulled down a pixel and lifted back by the box under their feet.
    if (is_ground_state(p.state)) p.y += 1.0f;
    for (const std::shared_ptr<c_colbox>& box : *colbox_list) {
        current_colbox = box;
        if (box->active != 1) continue;
        for (const TerrainRule& rule : k_terrain_rules) {
            if (!kind_matches(rule.kinds, box->box_kind) || !rule.applies(p, *box)) continue;
            if (terrain_point_in_box(p.x, p.y, rule, *box)) rule.effect(p, *box);
        }
    }
    if (p.on_ground != 0) return;
    // Nothing under the feet: a plain fall, steered only once it falls fast.
    static const std::array<WalkOffRow, 2> k_walk_offs = {{{{1, 3, 5, 9}, 7, 1}, {{2, 4, 6, 10}, 8, 2}}};
    for (const WalkOffRow& row : k_walk_offs) {
        if (std::find(row.from.begin(), row.from.end(), p.state) == row.from.end()) continue;
        p.state = row.to;
        p.drift_dir = row.drift_dir;
        p.ledge_dir = row.drift_dir;
        p.anim_step = 0;
        p.vy = k_walk_off_speed;
        p.fall_kind = 1;
    }
}

void c_player::set_hit_box(const std::shared_ptr<c_player>& player) {
    if (player == nullptr) return;
    c_player& p = *player;
    for (const HitBoxRow& row : k_hit_boxes) {
        if (row.pose != p.pose) continue;
        p.box_dx = row.dx;
        p.box_dy = row.dy;
        p.box_w = row.w;
        p.box_h = row.h;
    }
}

}  // namespace zv
