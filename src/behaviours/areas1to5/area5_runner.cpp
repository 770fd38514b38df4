#include "behaviours/areas1to5/area5_runner.h"

#include <span>

#include "behaviours/areas1to5/behaviour_frame.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- States and constants ------------------------------------------------------------------------------

constexpr int k_waits_left = 0;     // runs left once the view reaches it
constexpr int k_waits_right = -1;   // runs right once the view has passed it
constexpr int k_runs_right = 1;
constexpr int k_runs_left = 2;
constexpr int k_jumps_right = 3;
constexpr int k_jumps_left = 4;
constexpr int k_falls_then_right = -2;
constexpr int k_falls_then_left = -3;
constexpr int k_tumbles_right = 7;
constexpr int k_tumbles_left = 8;

constexpr int k_running_pose = 6;   // `timer` while running
constexpr int k_airborne_pose = 7;  // `timer` while in the air
constexpr int k_running_height = 32;
constexpr int k_airborne_height = 20;
constexpr int k_run_frames = 6;
constexpr int k_air_frames = 4;
constexpr float k_spin_per_update = 20.0f;

constexpr float k_wake_left_within = 350.0f;   // camera_x + this passes x: state 0 runs left
constexpr float k_wake_right_behind = -30.0f;  // x falls below camera_x + this: state -1 runs right
constexpr float k_gone_left = -60.0f;
constexpr float k_gone_right = 380.0f;
constexpr float k_gone_below = 260.0f;

constexpr float k_gravity = 0.18f;
constexpr float k_fall_limit = -3.0f;

constexpr int k_tumble_blows_up = 20;
constexpr int k_tumble_gone = 21;
constexpr float k_blast_dx = 18.0f;
constexpr float k_blast_dy = 21.0f;
constexpr int k_blast_strip = 1;
constexpr int k_points = 70;

const DifficultyRow<float> k_run_speed{1.5f, 1.5f, 1.5f, 1.5f, 1.6f, 1.6f};

// ---- Horizontal moves by state -------------------------------------------------------------------------

// What a state does each update: its posture (0 keeps the last one), its sideways step (the run
// steps by the speed and only off a route), whether it spins in the air, falls, or counts its
// tumble.
struct StateRow {
    int state;
    int pose;
    float dx;
    bool runs;      // dx is a direction times the run speed, taken only while off a route
    bool airborne;  // the airborne animation and spin
    bool falls;     // gravity
    bool tumbles;   // counts the dying updates
};

const StateRow k_states[] = {
    // state              pose              dx     runs   air    falls  tumbles
    {k_runs_right, k_running_pose, 1.0f, true, false, false, false},
    {k_runs_left, k_running_pose, -1.0f, true, false, false, false},
    {k_jumps_right, k_airborne_pose, 1.2f, false, true, true, false},
    {k_jumps_left, k_airborne_pose, -1.2f, false, true, true, false},
    {k_falls_then_right, k_airborne_pose, 0.0f, false, true, true, false},
    {k_falls_then_left, k_airborne_pose, 0.0f, false, true, true, false},
    {k_tumbles_right, 0, 1.0f, false, false, true, true},
    {k_tumbles_left, 0, -1.0f, false, false, true, true},
};

const StateRow* row_of(int state) {
    for (const StateRow& row : k_states)
        if (row.state == state) return &row;
    return nullptr;
}

// ---- Routes --------------------------------------------------------------------------------------------

// Where a route lets the runner enter it: strictly inside the x range, in the state, on the area's
// route (0: any), and for some rows only while it is on no route yet.
constexpr int k_any_route = 0;
struct RouteEntry {
    float x_above;
    float x_below;
    int state;
    bool step_zero_only;
    int area_route;
    int first_step;
};

const RouteEntry k_route_entries[] = {
    {2976.0f, 3022.0f, k_runs_right, false, k_any_route, 1},
    {3022.0f, 3086.0f, k_runs_right, true, k_any_route, 2},
    {3086.0f, 3118.0f, k_runs_right, true, k_any_route, 3},
    {3086.0f, 3118.0f, k_runs_left, false, k_any_route, 4},
    {3392.0f, 3420.0f, k_runs_right, false, k_any_route, 7},
    {3567.0f, 3620.0f, k_runs_right, false, k_any_route, 12},
    {3662.0f, 3739.0f, k_runs_right, true, k_any_route, 14},
    {3788.0f, 3830.0f, k_runs_left, false, k_any_route, 17},
    {3662.0f, 3739.0f, k_runs_left, true, k_any_route, 19},
    {3510.0f, 3533.0f, k_runs_left, false, k_any_route, 22},
    {4109.0f, 4152.0f, k_runs_right, false, 2, 27},
    {4247.0f, 4271.0f, k_runs_left, false, 2, 42},
    {4308.0f, 4332.0f, k_runs_right, false, 2, 32},
    {4398.0f, 4422.0f, k_runs_left, false, 2, 37},
    {4531.0f, 4551.0f, k_runs_right, false, 2, 47},
    {4685.0f, 4708.0f, k_runs_left, false, 1, 52},
    {4883.0f, 4955.0f, k_runs_right, false, 1, 57},
    {4984.0f, 5010.0f, k_runs_right, false, 1, 58},
    {5453.0f, 5493.0f, k_runs_right, false, 1, 68},
};

struct Waypoint {
    float x;
    float y;
};

// How the last step holds y after its move: not above the limit on screen (a smaller y becomes the
// limit), not below it (a greater y becomes the limit), or not at all.
enum class Clamp { none, not_above, not_below };

// A route: consecutive steps from `first`, one per waypoint; rightward routes hand over once x
// reaches the waypoint's x from the left, leftward ones from the right; the last hands over to 0.
struct Route {
    int first;
    int direction;  // 1 right, -1 left
    std::span<const Waypoint> points;
    Clamp clamp;
    float limit;
};

constexpr int k_right = 1;
constexpr int k_left = -1;

constexpr Waypoint k_route_a[] = {{3022, 385}, {3086, 364}, {3118, 356}};
constexpr Waypoint k_route_b[] = {{3086, 364}, {3022, 385}, {2973, 397}};
constexpr Waypoint k_route_c[] = {{3420, 363}, {3460, 376}, {3490, 390}, {3510, 397}, {3533, 403}};
constexpr Waypoint k_route_d[] = {{3620, 416}, {3662, 430}, {3739, 468}, {3788, 484}, {3830, 495}};
constexpr Waypoint k_route_e[] = {{3788, 484}, {3739, 468}, {3662, 430}, {3620, 416}, {3567, 403}};
constexpr Waypoint k_route_f[] = {{3510, 397}, {3490, 390}, {3460, 376}, {3420, 363}, {3392, 356}};
constexpr Waypoint k_route_g[] = {{4152, 506}, {4177, 514}, {4225, 538}, {4247, 546}, {4271, 552}};
constexpr Waypoint k_route_h[] = {{4332, 546}, {4351, 539}, {4375, 528}, {4398, 520}, {4422, 513}};
constexpr Waypoint k_route_i[] = {{4398, 520}, {4375, 528}, {4351, 539}, {4332, 546}, {4308, 552}};
constexpr Waypoint k_route_j[] = {{4247, 546}, {4225, 538}, {4177, 514}, {4152, 506}, {4109, 495}};
constexpr Waypoint k_route_k[] = {{4551, 518}, {4575, 526}, {4695, 585}, {4719, 594}, {4743, 600}};
constexpr Waypoint k_route_l[] = {{4685, 126}, {4664, 133}, {4636, 146}, {4591, 161}, {4500, 170}};
constexpr Waypoint k_route_m[] = {{4955, 139}};
constexpr Waypoint k_route_n[] = {{5010, 132}, {5032, 125}, {5054, 114}, {5077, 106}, {5103, 99},
                                  {5130, 104}, {5153, 112}, {5369, 220}, {5392, 228}, {5417, 234}};
constexpr Waypoint k_route_o[] = {{5493, 222}, {5640, 150}, {5737, 123}};

const Route k_routes[] = {
    {1, k_right, k_route_a, Clamp::not_above, 356.0f},  // y < 356 becomes 356
    {4, k_left, k_route_b, Clamp::not_below, 397.0f},   // y > 397 becomes 397
    {7, k_right, k_route_c, Clamp::not_below, 403.0f},
    {12, k_right, k_route_d, Clamp::not_below, 495.0f},
    {17, k_left, k_route_e, Clamp::not_above, 403.0f},
    {22, k_left, k_route_f, Clamp::not_above, 356.0f},
    {27, k_right, k_route_g, Clamp::not_below, 552.0f},
    {32, k_right, k_route_h, Clamp::not_above, 513.0f},
    {37, k_left, k_route_i, Clamp::not_below, 552.0f},
    {42, k_left, k_route_j, Clamp::not_above, 495.0f},
    {47, k_right, k_route_k, Clamp::not_below, 600.0f},
    {52, k_left, k_route_l, Clamp::none, 0.0f},
    {57, k_right, k_route_m, Clamp::not_below, 139.0f},
    {58, k_right, k_route_n, Clamp::not_below, 234.0f},
    {68, k_right, k_route_o, Clamp::not_above, 123.0f},
};

const Route* route_of(int step) {
    for (const Route& route : k_routes)
        if (step >= route.first && step < route.first + static_cast<int>(route.points.size())) return &route;
    return nullptr;
}

// ---- The update, step by step --------------------------------------------------------------------------

void runner_wakes(c_med& actor) {
    if (actor.i6 != 0) return;
    if (actor.x < camera_x + k_wake_left_within && actor.state == k_waits_left) actor.state = k_runs_left;
    if (actor.x < camera_x + k_wake_right_behind && actor.state == k_waits_right) actor.state = k_runs_right;
}

void runner_moves(c_med& actor, const StateRow& row) {
    if (row.pose != 0) actor.timer = row.pose;
    if (row.tumbles) actor.i1 = add_wrapped(actor.i1, 1);
    if (!row.runs) {
        actor.x += row.dx;
    } else if (actor.i7 == 0) {
        actor.x += row.dx * actor.f9;
    }
}

void runner_animates(c_med& actor, const StateRow& row) {
    if (row.runs) {
        actor.f13 = 0.0f;
        if (anim_clock_5 == 0) actor.frame = (actor.frame + 1) % k_run_frames;
    }
    if (row.airborne) {
        actor.i4 = add_wrapped(actor.i4, 1);
        if (actor.i4 == 1) actor.frame = 0;
        if (anim_clock_3 == 0) actor.frame = (actor.frame + 1) % k_air_frames;
        actor.f13 += k_spin_per_update;
    }
}

void runner_falls(c_med& actor, const StateRow& row) {
    if (!row.falls) return;
    if (actor.f3 > k_fall_limit) actor.f3 -= k_gravity;
    actor.y -= actor.f3;
}

void runner_sizes_body(c_med& actor) {
    if (actor.timer == k_running_pose) actor.i14 = k_running_height;
    if (actor.timer == k_airborne_pose) actor.i14 = k_airborne_height;
}

void runner_enters_routes(c_med& actor, int state) {
    for (const RouteEntry& entry : k_route_entries) {
        if (!(actor.x > entry.x_above && actor.x < entry.x_below)) continue;
        if (state != entry.state) continue;
        if (entry.area_route != k_any_route && area5_route != entry.area_route) continue;
        if (entry.step_zero_only && actor.i7 != 0) continue;
        actor.i7 = entry.first_step;
    }
}

void runner_follows_route(c_med& actor, int state) {
    if (state != k_runs_right && state != k_runs_left) return;
    const Route* route = route_of(actor.i7);
    if (route == nullptr) return;
    const size_t at = static_cast<size_t>(actor.i7 - route->first);
    const Waypoint& target = route->points[at];
    const float heading = point_angle(actor.x, actor.y, target.x, target.y);
    actor.x += sin_deg(heading) * actor.f9;
    actor.y += cos_deg(heading) * actor.f9;
    const bool last = at + 1 == route->points.size();
    if (last && route->clamp == Clamp::not_above && actor.y < route->limit) actor.y = route->limit;
    if (last && route->clamp == Clamp::not_below && actor.y > route->limit) actor.y = route->limit;
    const bool reached = route->direction == k_right ? actor.x >= target.x : actor.x <= target.x;
    if (reached) actor.i7 = last ? 0 : actor.i7 + 1;
}

void runner_leaves_view(c_med& actor, int state) {
    const bool leftward = state == k_runs_left || state == k_jumps_left;
    const bool rightward = state == k_runs_right || state == k_jumps_right;
    if ((leftward && actor.x < camera_x + k_gone_left) || (rightward && actor.x > camera_x + k_gone_right) ||
        actor.y > camera_y + k_gone_below)
        actor.i1 = k_tumble_gone;
}

void runner_blows_up(c_med& actor) {
    if (actor.i1 == k_tumble_blows_up) {
        play_sfx(snd_explo_c, sfx_channel_10, 0);
        spawn_explosion(trunc_to_int(actor.x + k_blast_dx), trunc_to_int(actor.y + k_blast_dy), k_blast_strip);
        award_scaled_points(actor, k_points);
    }
    if (actor.i1 > k_tumble_blows_up) actor.remove = 1;
}

}  // namespace

void behave_area5_runner(c_med& actor) {
    runner_wakes(actor);
    const int state = actor.state;
    if (const float* speed = by_difficulty(k_run_speed)) actor.f9 = *speed;
    const StateRow* row = row_of(state);
    if (row != nullptr) {
        runner_moves(actor, *row);
        runner_animates(actor, *row);
        runner_falls(actor, *row);
    }
    runner_sizes_body(actor);
    runner_enters_routes(actor, state);
    runner_follows_route(actor, state);
    actor.shot_through = true;
    runner_leaves_view(actor, state);
    runner_blows_up(actor);
}

}  // namespace zv
