#include "actors/unit_grid.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "actors/current_objects.h"
#include "actors/difficulty_rows.h"
#include "actors/kill_player.h"
#include "actors/particle.h"
#include "actors/projectile.h"
#include "actors/unit_path.h"
#include "actors/whole_pixels.h"
#include "data/buffers.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"
#include "steam/netplay.h"

namespace zv {

namespace {

constexpr int k_idle = 0;
constexpr int k_moving = 1;
constexpr int k_waiting = 3;
constexpr float k_awake_speed = 0.5f;
constexpr int k_replan_point = 3;  // walking, the unit chooses its target again at this path point
constexpr int k_online_client = 2;

constexpr int k_unit_bullet = 48;  // the gunner's shot, flying by the facing it carries
constexpr int k_explosion = 7;
constexpr int k_explosion_strip = 1;
constexpr int k_spark_particle = 1;
constexpr int k_spent = 1;

constexpr float k_degrees_per_radian = 57.29578f;
constexpr float k_radians_per_degree = 0.01745329238474369f;

int cell_of(float v) { return static_cast<int>(std::floor(v / static_cast<float>(grid_cell_size))); }
int cell_centre(int cell) { return cell * grid_cell_size + grid_cell_size / 2; }

// ---- Waking -------------------------------------------------------------------------------------

// A sleeping unit wakes by its rule: 1 as the view's top comes down to 25 pixels above it, 2 once it
// lies less than 265 pixels below the view's top after the climb's fourth step, 3 as rule 1 but
// only during step 11.
struct WakeRule {
    int wake;
    bool (*holds)(const c_unit& u);
};
const WakeRule k_wake_rules[] = {
    {1, [](const c_unit& u) { return u.y > camera_y - 25.0f; }},
    {2, [](const c_unit& u) { return u.y < camera_y + 265.0f && area_progress > 4; }},
    {3, [](const c_unit& u) { return u.y > camera_y - 25.0f && area_progress == 11; }},
};

// ---- The gunner's pair of shots by facing -------------------------------------------------------

struct GunPair {
    float dx1, dy1, dx2, dy2;
};
// Row f - 1 is facing f (1 down .. 8 right): the two muzzles of the sprite's guns.
constexpr GunPair k_gun_pairs[] = {
    {-3.0f, 0.0f, 3.0f, 0.0f},      {5.0f, -1.0f, 10.0f, -3.0f},   {-3.0f, -1.0f, -7.0f, -3.0f},
    {9.0f, -10.0f, 5.0f, -14.0f},   {-7.0f, -10.0f, -3.0f, -14.0f}, {-4.0f, -14.0f, 3.0f, -14.0f},
    {-9.0f, -6.0f, -9.0f, -11.0f},  {11.0f, -6.0f, 11.0f, -11.0f},
};
constexpr int k_fire_cycle = 150;
constexpr int k_stop_tick = 5;
constexpr int k_fire_tick = 20;
constexpr int k_walk_on_tick = 50;

void fire_gun_pair(const c_unit& u) {
    if (u.facing < 1 || u.facing > static_cast<int>(std::size(k_gun_pairs))) return;  // not turned yet
    const GunPair& g = k_gun_pairs[u.facing - 1];
    spawn_enemy_shot(k_unit_bullet, trunc_to_int(u.x + g.dx1), trunc_to_int(u.y + g.dy1), 0, 0.0f, 0, 0, 0.0f, 0, 0, u.facing);
    spawn_enemy_shot(k_unit_bullet, trunc_to_int(u.x + g.dx2), trunc_to_int(u.y + g.dy2), 0, 0.0f, 0, 0, 0.0f, 0, 0, u.facing);
}

// ---- Facing bands -------------------------------------------------------------------------------

// Headings (degrees, 0 right, 90 down) that turn the sprite, both ends inclusive. A heading between
// bands keeps the facing the unit had.
struct FacingBand {
    int low, high, facing;
};
constexpr FacingBand k_facing_bands[] = {
    {85, 95, 1},   {40, 50, 2},     {130, 140, 3},       {-50, -40, 4}, {-140, -130, 5},
    {-95, -85, 6}, {175, 185, 7},   {INT_MIN, -177, 7},  {-5, 5, 8},
};

// ---- Death ----------------------------------------------------------------------------------------

// The unit dies once its hits pass the limit of the running game.
constexpr DifficultyRow<int> k_death_limits = {6, 10, 9, 12, 11, 15};

void die(c_unit& u) {
    play_sfx(snd_explo5, sfx_channel_2, 0);
    spawn_enemy_shot(k_explosion, trunc_to_int(u.x), trunc_to_int(u.y), k_explosion_strip, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    if (u.killer == 0) p1_score = add_wrapped(p1_score, k_unit_kill_points);
    if (u.killer == 1) p2_score = add_wrapped(p2_score, k_unit_kill_points);
    u.remove = 1;
}

// ---- The unit's boxes ------------------------------------------------------------------------------

// The body, then the head: what touches players and what shots hit, in that order.
struct UnitBox {
    float dx, dy;
    int w, h;
};
constexpr UnitBox k_unit_boxes[] = {{-13.0f, -6.0f, 24, 18}, {-8.0f, -12.0f, 14, 6}};

PixelRect box_at(const c_unit& u, const UnitBox& b) { return {trunc_to_int(u.x + b.dx), trunc_to_int(u.y + b.dy), b.w, b.h}; }

// The top-down player's body as the units see it: one pixel shorter than the enemy shots' rectangle.
PixelRect unit_contact_rect(const c_player2& q) { return {trunc_to_int(q.x + 13.0f), trunc_to_int(q.y + 11.0f), 11, 20}; }

void touch_topdown_players(const c_unit& u) {
    if (area6_player_list == nullptr) return;
    for (const std::shared_ptr<c_player2>& player : *area6_player_list) {
        current_area6_player = player;
        for (const UnitBox& b : k_unit_boxes) {
            if (rects_touch(box_at(u, b), unit_contact_rect(*player)) && is_topdown_player_killable(*player))
                kill_topdown_player(*player);
        }
    }
}

// ---- Hits by shot type ------------------------------------------------------------------------------

int one_hit(const c_pats&) { return 1; }
int full_charge_hits(const c_pats& shot) { return sub_wrapped(3, shot.ia); }
// A half-charged bolt counts 5, a full one 8; a bolt of any other charge spends itself for nothing.
int bolt_hits(const c_pats& shot) { return shot.ia == 0 ? 5 : shot.ia == 1 ? 8 : 0; }

void spend_marked(c_pats& shot) {
    shot.state = k_spent;
    shot.hit = 1;
}
void spend(c_pats& shot) { shot.state = k_spent; }
void bounce(c_pats& shot) {
    shot.state = k_spent;
    shot.hit = -1;
    shot.fc = 8.0f;
}

// A shot type range, its square probe (corner at the shot's point minus offset, `size` wide), the
// hits it deals and what the hit does to the shot. Every type a row names is spent by a unit.
struct UnitShotRule {
    int low, high;
    int offset, size;
    int (*hits)(const c_pats&);
    void (*effect)(c_pats&);
};
constexpr UnitShotRule k_unit_shot_rules[] = {
    {INT_MIN, 6, 2, 4, one_hit, spend_marked},  // the five weapons' plain shots
    {431, 431, 2, 4, one_hit, spend_marked},    // a charged burst's spark
    {429, 429, 5, 10, full_charge_hits, spend},
    {430, 430, 2, 4, one_hit, spend},
    {433, 433, 2, 4, one_hit, spend},
    {432, 432, 2, 4, bolt_hits, bounce},
};
constexpr int k_spark_offset = 2;
constexpr int k_spark_size = 4;

const UnitShotRule* unit_shot_rule(int type) {
    for (const UnitShotRule& r : k_unit_shot_rules)
        if (type >= r.low && type <= r.high) return &r;
    return nullptr;
}

bool probe_on(float px, float py, int offset, int size, int x, int y, int w, int h) {
    const int left = trunc_to_int(px - static_cast<float>(offset));
    const int top = trunc_to_int(py - static_cast<float>(offset));
    return left <= add_wrapped(x, w) && add_wrapped(left, size) >= x && top <= add_wrapped(y, h) && add_wrapped(top, size) >= y;
}

// ---- Zones ------------------------------------------------------------------------------------------

// A player standing in a zone's cells sends every awake unit that is not roaming yet to a random
// cell of the zone's target block (columns x0 .. x0 + 20 (xs - 1), rows y0 .. y0 + 20 (ys - 1)).
struct Zone {
    bool (*holds)(const c_player2& q);
    int x0, xs, y0, ys;
};
const Zone k_zones[] = {
    {[](const c_player2& q) { return q.tile_y >= 130 && q.tile_x >= 31 && q.tile_x <= 33; }, 590, 7, 2170, 3},
    {[](const c_player2& q) { return q.tile_y < 98 && q.tile_x > 40; }, 810, 15, 2410, 15},
};

// ---- The path -----------------------------------------------------------------------------------------

int path_x(const c_unit& u, int point) { return u.path->peek_short(4 * point); }
int path_y(const c_unit& u, int point) { return u.path->peek_short(4 * point + 2); }

}  // namespace

c_unit::c_unit() : path(fw_allocate_data_buffer(512)) {}

void c_TwoDimensionalMatrix::set_cell(std::shared_ptr<c_unit> unit, int x, int y) {
    cells[static_cast<size_t>(x + y * width)] = std::move(unit);
}

std::shared_ptr<c_unit> c_TwoDimensionalMatrix::get_cell(int x, int y) const {
    return cells[static_cast<size_t>(x + y * width)];
}

void init_unit_grid(int width, int height) {
    // A fresh array every time: no unit of an earlier grid survives the resize.
    unit_grid->width = width;
    unit_grid->height = height;
    unit_grid->cells = Array<std::shared_ptr<c_unit>>(static_cast<size_t>(width) * static_cast<size_t>(height));
}

std::shared_ptr<c_unit> spawn_unit(int x, int y, int side, int wake) {
    auto unit = std::make_shared<c_unit>();
    unit->x = static_cast<float>(x);
    unit->y = static_cast<float>(y);
    unit->side = side;
    unit->wake = wake;
    unit->speed = 0.0f;
    unit_list->add_last(unit);
    return unit;
}

void update_unit_list() {
    quadropod_kills = 0;
    if (unit_list == nullptr) return;
    for (auto it = unit_list->begin(); it != unit_list->end(); ++it) {
        const std::shared_ptr<c_unit> unit = *it;
        current_unit = unit;
        c_unit& u = *unit;
        update_unit();
        if (u.on_screen) quadropod_kills += 1;
        choose_unit_target();
        if (u.state == k_moving) move_unit();
        touch_topdown_players(u);
        for (const UnitBox& b : k_unit_boxes) {
            const PixelRect r = box_at(u, b);
            hit_unit_with_player_shots(r.x, r.y, r.w, r.h);
        }
        // The online client keeps no units: the host's are drawn from its packet.
        if (steam_running == 1 && netplay_active == 1 && netplay_role == k_online_client) u.remove = 1;
        if (u.remove == 1) {
            clear_unit_from_grid();
            std::vector<uint8_t>().swap(u.path->bytes);
            unit_list->remove_each(unit);
        }
    }
}

void update_unit() {
    c_unit& u = *current_unit;

    for (const WakeRule& rule : k_wake_rules) {
        if (u.wake == rule.wake && rule.holds(u)) {
            u.speed = k_awake_speed;
            u.wake = 0;
        }
    }

    u.on_screen = camera_y < u.y && u.y < camera_y + 240.0f && camera_x - 10.0f < u.x && u.x < camera_x + 330.0f;

    if (u.side == 2) {
        u.fire_cycle = (u.fire_cycle + 1) % k_fire_cycle;
        if (u.fire_cycle == k_stop_tick) u.no_move = 1;
        if (u.fire_cycle == k_walk_on_tick) u.no_move = 0;
        if (u.fire_cycle == k_fire_tick) fire_gun_pair(u);
    }

    if (anim_clock_6 == 0 && u.state == k_moving && u.no_move == 0) u.step = (u.step + 1) % 4;

    for (const FacingBand& band : k_facing_bands) {
        if (u.angle >= band.low && u.angle <= band.high) {
            u.facing = band.facing;
            u.frame = (u.facing - 1) * 4 + u.step;
            break;
        }
    }

    if (const int* limit = by_difficulty(k_death_limits); limit != nullptr && u.hits > *limit) u.dead = 1;
    if (u.dead == 1) die(u);
}

void choose_unit_target() {
    c_unit& u = *current_unit;
    if (u.wake != 0) return;
    const bool replan_point = u.state != k_moving || u.path_index == k_replan_point;

    if (u.roaming == 0) {
        if (replan_point && area6_player_list != nullptr) {
            for (const std::shared_ptr<c_player2>& player : *area6_player_list) {
                current_area6_player = player;
                const int cx = cell_centre(player->tile_x);
                const int cy = cell_centre(player->tile_y);
                if (players_in_play < 2) {
                    u.target_x = cx;
                    u.target_y = cy;
                } else if (player->player_index == 0) {
                    u.target_x = cx;
                    u.target_y = cy;
                    u.state = find_unit_path(u.target_x, u.target_y);
                    u.p1_path_length = u.path_length;
                    keep_unit_path_search(0);
                } else if (player->player_index == 1) {
                    u.target2_x = cx;
                    u.target2_y = cy;
                    u.state = find_unit_path(u.target2_x, u.target2_y);
                    u.p2_path_length = u.path_length;
                    keep_unit_path_search(1);
                }
            }
            if (players_in_play >= 2) {
                // Of two players the one with the shorter path; an equal length goes to player 1. The
                // search towards that player has just been made, so it is taken, not made again.
                const int nearer = u.p1_path_length > u.p2_path_length ? 1 : 0;
                if (nearer == 1) {
                    u.target_x = u.target2_x;
                    u.target_y = u.target2_y;
                }
                u.state = repeat_unit_path_search(nearer, u.target_x, u.target_y);
            } else {
                u.state = find_unit_path(u.target_x, u.target_y);
            }
        }
        if (area6_player_list != nullptr) {
            for (const std::shared_ptr<c_player2>& player : *area6_player_list) {
                current_area6_player = player;
                for (const Zone& zone : k_zones) {
                    if (!zone.holds(*player)) continue;
                    u.roaming = 1;
                    const float rx = math_rnd(1.0f);
                    u.target_x = zone.x0 + grid_cell_size * trunc_to_int(rx * static_cast<float>(zone.xs));
                    const float ry = math_rnd(1.0f);
                    u.target_y = zone.y0 + grid_cell_size * trunc_to_int(ry * static_cast<float>(zone.ys));
                }
            }
        }
    }

    // A roaming unit never chases a player again.
    if (u.roaming == 1 && (u.state != k_moving || u.path_index == k_replan_point))
        u.state = find_unit_path(u.target_x, u.target_y);
}

void move_unit() {
    c_unit& u = *current_unit;
    advance_unit_waypoint();
    if (u.state == k_waiting) return;

    // Plain arc-tangent degrees: 0 right, 90 down.
    const float heading = std::atan2(u.waypoint_y - u.y, u.waypoint_x - u.x) * k_degrees_per_radian;
    float vx = 0.0f;
    float vy = 0.0f;
    if (u.state == k_moving) {
        if (u.no_move == 0) {
            vx = std::cos(heading * k_radians_per_degree) * u.speed;
            vy = std::sin(heading * k_radians_per_degree) * u.speed;
        }
        u.angle = trunc_to_int(heading);
    }
    // The unit lands exactly on its waypoint instead of passing it.
    if (std::fabs(vx) > std::fabs(u.x - u.waypoint_x)) {
        u.x = u.waypoint_x;
    } else {
        u.x += vx;
    }
    if (std::fabs(vy) > std::fabs(u.y - u.waypoint_y)) {
        u.y = u.waypoint_y;
    } else {
        u.y += vy;
    }
}

void advance_unit_waypoint() {
    c_unit& u = *current_unit;
    if (!((u.x == u.waypoint_x && u.y == u.waypoint_y) || u.path_index == 0)) return;
    if (u.path_index == u.path_length) {
        u.state = k_idle;
        place_unit_in_grid();
    } else if (u.path_index < u.path_length) {
        u.path_index += 1;
        replan_unit_path();
        set_unit_waypoint();
    }
}

void replan_unit_path() {
    c_unit& u = *current_unit;
    place_unit_in_grid();
    u.blocker = find_unit_blocking_path();
    if (u.blocker == nullptr) {
        // Reserve the cell the unit walks to.
        unit_grid->set_cell(current_unit, path_x(u, u.path_index), path_y(u, u.path_index));
    } else if (u.blocker->state == k_moving) {
        // A unit walking across the path is waited for, unless it walks along it towards this one.
        if (is_unit_cell_on_path() == 0) {
            u.state = k_waiting;
        } else {
            u.state = find_unit_path(u.target_x, u.target_y);
        }
    } else {
        u.state = find_unit_path(u.target_x, u.target_y);
    }
}

void set_unit_waypoint() {
    c_unit& u = *current_unit;
    if (u.path_index <= u.path_length) {
        u.waypoint_x = static_cast<float>(cell_centre(path_x(u, u.path_index)));
        u.waypoint_y = static_cast<float>(cell_centre(path_y(u, u.path_index)));
    } else {
        u.waypoint_x = 0.0f;
        u.waypoint_y = 0.0f;
    }
}

void place_unit_in_grid() {
    clear_unit_from_grid();
    unit_grid->set_cell(current_unit, cell_of(current_unit->x), cell_of(current_unit->y));
}

void clear_unit_from_grid() {
    const int cx = cell_of(current_unit->x);
    const int cy = cell_of(current_unit->y);
    for (int i = cx - 1; i <= cx + 1; ++i) {
        for (int j = cy - 1; j <= cy + 1; ++j) {
            if (i < 0 || i >= grid_rows || j < 0 || j >= grid_cols) continue;
            if (unit_grid->get_cell(i, j) == current_unit) unit_grid->set_cell(nullptr, i, j);
        }
    }
}

std::shared_ptr<c_unit> find_unit_blocking_path() {
    const c_unit& u = *current_unit;
    const int nx = path_x(u, u.path_index);
    const int ny = path_y(u, u.path_index);
    const int cx = cell_of(u.x);
    const int cy = cell_of(u.y);
    std::shared_ptr<c_unit> there = unit_grid->get_cell(nx, ny);
    if (there != nullptr) return there;
    if (nx == cx || ny == cy) return nullptr;
    // A unit crossing this diagonal step's corner holds both cells beside it.
    std::shared_ptr<c_unit> corner = unit_grid->get_cell(cx, ny);
    if (corner != nullptr && corner == unit_grid->get_cell(nx, cy)) return corner;
    return nullptr;
}

int is_unit_cell_on_path() {
    const c_unit& u = *current_unit;
    const int cx = cell_of(u.x);
    const int cy = cell_of(u.y);
    for (int point = u.path_index; point <= u.path_index + 2 && point <= u.path_length; ++point)
        if (path_x(u, point) == cx && path_y(u, point) == cy) return 1;
    return 0;
}

void hit_unit_with_player_shots(int x, int y, int w, int h) {
    c_unit& u = *current_unit;
    if (player_shot_list != nullptr) {
        player_shot_list->walk_borrowed([&](const std::shared_ptr<c_pats>& held) {
            c_pats& shot = *held;
            if (shot.state != 0) return;
            const UnitShotRule* rule = unit_shot_rule(shot.kind);
            if (rule == nullptr || !probe_on(shot.fb, shot.fa, rule->offset, rule->size, x, y, w, h)) return;
            play_sfx(snd_damage, sfx_channel_0, 0);
            u.hits = add_wrapped(u.hits, rule->hits(shot));
            rule->effect(shot);
            u.killer = shot.owner;
        });
        leave_current_on_last(*player_shot_list, current_player_shot);
    }

    // Sparks are not used up; they count once every third update.
    if (anim_clock_3 != 0 || particle_list == nullptr) return;
    particle_list->walk_borrowed([&](const std::shared_ptr<c_pars>& held) {
        const c_pars& spark = *held;
        if (spark.kind != k_spark_particle) return;
        if (!probe_on(spark.x, spark.y, k_spark_offset, k_spark_size, x, y, w, h)) return;
        play_sfx(snd_damage, sfx_channel_0, 0);
        u.hits = add_wrapped(u.hits, 1);
        u.killer = spark.sub;
    });
    leave_current_on_last(*particle_list, current_particle);
}

}  // namespace zv
