// The stage-exit walks of the side-view players (states 17 to 36). Once an area's boss has been
// wound down every player stands while the stage-clear music starts, then walks off to the right
// (in area 4 to a waiting point, in area 7 to its place in the final scene) and counts the shell's
// area-transition countdown on. Each exit state is one row of `k_exit_states`, stepped by one
// loop; the few rules of a state's own live in small functions the row names.
#include <climits>
#include <memory>

#include "actors/projectile.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "players/player.h"
#include "shell/sound_channels.h"

namespace zv {

namespace {

using PlayerRef = const std::shared_ptr<c_player>&;

// ---- Timings and speeds ------------------------------------------------------------------------------
constexpr int k_music_at = 301;          // exit timer value that starts the stage-clear music
constexpr int k_walk_after = 450;        // the walk off starts once the exit timer is past this
constexpr int k_area4_decision_at = 450; // the area-4 player picks its way to the waiting point
constexpr int k_delay_at_60_hz = 60;     // at 60 updates a second the timer waits this many frames
constexpr float k_walk_speed = 1.2f;
constexpr float k_exit_jump_speed = 4.1f;
constexpr float k_exit_gravity = 0.14f;
constexpr float k_exit_fall_limit = -3.0f;  // gravity acts only while vy is above this
constexpr float k_exit_jump_floor = 161.0f; // the area-1 leap never sinks below this y
constexpr int k_exit_spin_step = 14;
constexpr int k_run_cycle = 6;
constexpr int k_spin_cycle = 8;

// ---- The area-4 waiting point and its closing effect -----------------------------------------------------
constexpr int k_wait_alone_x = 150;
constexpr int k_wait_p1_x = 155;
constexpr int k_wait_p2_x = 145;
constexpr int k_area4_closing_progress = 3;
constexpr int k_area4_closing_shot = 34;
constexpr int k_area4_closing_x = 62;
constexpr int k_area4_closing_y = -280;
constexpr float k_area4_closing_speed = 8.0f;

// ---- The final scene's places (area 7) -------------------------------------------------------------------
constexpr int k_final_place_p1 = 8555;
constexpr int k_final_place_p2 = 8516;

// ---- Entry: the states a player may start its walk from, and the walk each area starts -------------------
constexpr int k_entry_states[] = {1, 2, 3, 4, 5, 6, 9, 10};

struct ExitEntry {
    int area;
    int defeat_step;  // boss_defeat_step that starts the walk
    int state;
    int timer;        // the exit timer's start
};
constexpr ExitEntry k_exit_entries[] = {
    {1, 2, 17, 0}, {2, 2, 19, 0}, {3, 2, 21, 0}, {4, 2, 23, 0}, {5, 2, 28, -90}, {7, 19, 30, -40},
};

// ---- Moving ----------------------------------------------------------------------------------------------
constexpr int k_walk_none = 0;
constexpr int k_walk_right = 1;
constexpr int k_walk_left = 2;
constexpr int k_walk_right_clocked = 3;  // 1 pixel a frame and 1 more where anim_clock_5 is 0

// A state is left when x passes `bound` on the `side`: right means x > bound, left x < bound.
constexpr int k_side_none = 0;
constexpr int k_side_right = 1;
constexpr int k_side_left = 2;
constexpr int k_bound_waiting_point = INT_MIN;  // the bound is the player's exit_target_x
constexpr int k_any_timer = INT_MIN;

struct ExitLeave {
    int side;
    int bound;
    int timer_past;  // the timer must also be past this
    int next;
    void (*arrive)(PlayerRef player);
};

struct ExitStateRow {
    int state;
    bool exit_timer;      // the exit timer advances (with the 60 Hz delay)
    bool music;           // the stage-clear music at timer 301
    bool fade_with_music; // the fade is set only when the music starts (area 1)
    bool step_animation;  // the run cycle steps where anim_clock_6 is 0
    void (*rule)(PlayerRef player);  // the state's own rule, or null
    int walk;
    int walk_after;       // walks only while the timer is past this
    bool respawn_follows; // the respawn point walks along
    ExitLeave leave;
};

// ---- Steps shared by the rows -----------------------------------------------------------------------------

void advance_exit_timer(PlayerRef p) {
    if (update_rate == 60) {
        ++p->exit_delay;
        if (p->exit_delay <= k_delay_at_60_hz) return;
    }
    ++p->state_timer;
}

void start_stage_clear_music(PlayerRef p, bool fade_with_music) {
    if (p->state_timer != k_music_at) return;
    if (!fade_with_music) music_fade = music_fade_full;
    if (stage_clear_music_started != 0) return;
    music_fade = music_fade_full;
    stage_clear_music_started = 1;
    play_sfx(music_stageclear, music_channel, 1);
    banner_request = true;
}

void step_run_cycle(PlayerRef p) {
    if (anim_clock_6 == 0) p->anim_step = (p->anim_step + 1) % k_run_cycle;
}

float walk_step(int walk) {
    switch (walk) {
        case k_walk_right: return k_walk_speed;
        case k_walk_left: return -k_walk_speed;
        case k_walk_right_clocked: return anim_clock_5 == 0 ? 2.0f : 1.0f;
        default: return 0.0f;
    }
}

// The shell's countdown to the next area. With two players in play it waits until both have
// arrived; then both add one every second frame, one a frame together.
void count_transition(PlayerRef) {
    if (player_count == 1 || (player_count == 2 && players_in_play == 1) ||
        (players_in_play == 2 && players_exited == 2 && anim_clock_2 == 0)) {
        ++area_transition_frames;
    }
}

// Area 4 has no walk off: the closing effect ends the area, counting for both players on every
// second frame.
void count_transition_area4(PlayerRef) {
    if (players_in_play == 2 && anim_clock_2 != 0) return;
    ++area_transition_frames;
}

// ---- Rules of single states ---------------------------------------------------------------------------------

// Area 1: the leap off the end of the pier.
void leap_off_pier(PlayerRef p) {
    count_transition(p);
    p->spin_angle -= k_exit_spin_step;
    if (anim_clock_3 == 0) p->anim_step = (p->anim_step + 1) % k_spin_cycle;
    p->y -= p->vy;
    if (p->vy > k_exit_fall_limit) p->vy -= k_exit_gravity;
    p->x += k_walk_speed;
    if (p->y > k_exit_jump_floor) p->y = k_exit_jump_floor;
}

// Area 4, at the decision frame: toward the waiting point from either side, and the area closes.
void choose_waiting_side(PlayerRef p) {
    if (p->state_timer != k_area4_decision_at) return;
    p->state = p->x > static_cast<float>(p->exit_target_x) ? 24 : 25;
    if (area_progress == k_area4_closing_progress) {
        area_progress = k_area4_closing_progress + 1;
        spawn_enemy_shot(k_area4_closing_shot, k_area4_closing_x, k_area4_closing_y, 0, 0.0f, 0, 0,
                         k_area4_closing_speed, 0, 0, 0);
    }
}

void stand_still(PlayerRef p) { p->anim_frame = 0; }

// Area 7: each player walks to its own place in the final scene.
void choose_final_place(PlayerRef p) {
    const float place = static_cast<float>(p->player_index == 0 ? k_final_place_p1 : k_final_place_p2);
    const int toward_right = p->player_index == 0 ? 31 : 34;
    if (p->x < place) {
        p->state = toward_right;
    } else if (p->x > place) {
        p->state = toward_right + 1;
    }
}

void count_on(PlayerRef p) { ++p->state_timer; }

// ---- Arrivals ------------------------------------------------------------------------------------------------

// The end of a walk off: with two players in play each arrival is counted (players_exited is the
// walks' count of arrivals, exit_walk_arrivals; the area scripts call it players_at_exit).
void arrive_at_exit(PlayerRef) {
    if (players_in_play == 2) ++players_exited;
}

void arrive_at_pier_end(PlayerRef p) {
    arrive_at_exit(p);
    p->vy = k_exit_jump_speed;
    p->anim_step = 0;
    p->spin_dir = 1;
}

void arrive_at_waiting_point(PlayerRef p) { p->anim_step = 0; }

void arrive_at_final_place(PlayerRef p) { p->state_timer = 0; }

constexpr ExitLeave k_stays = {k_side_none, 0, k_any_timer, 0, nullptr};

// clang-format off
constexpr ExitStateRow k_exit_states[] = {
    // state timer  music  fade/m step   rule                    walk                   after         respawn leave
    {17,     true,  true,  true,  true,  nullptr,                k_walk_right,          k_walk_after, false, {k_side_right, 4460, k_walk_after, 18, arrive_at_pier_end}},
    {18,     false, false, false, false, leap_off_pier,          k_walk_none,           k_any_timer,  false, k_stays},
    {19,     true,  true,  false, true,  nullptr,                k_walk_right,          k_walk_after, true,  {k_side_right, 4030, k_any_timer, 20, arrive_at_exit}},
    {20,     false, false, false, false, count_transition,       k_walk_none,           k_any_timer,  false, k_stays},
    {21,     true,  true,  false, true,  nullptr,                k_walk_right,          k_walk_after, true,  {k_side_right, 6100, k_any_timer, 22, arrive_at_exit}},
    {22,     false, false, false, false, count_transition,       k_walk_none,           k_any_timer,  false, k_stays},
    {23,     true,  true,  false, false, choose_waiting_side,    k_walk_none,           k_any_timer,  false, k_stays},
    {24,     false, false, false, true,  nullptr,                k_walk_left,           k_any_timer,  false, {k_side_left, k_bound_waiting_point, k_any_timer, 26, arrive_at_waiting_point}},
    {25,     false, false, false, true,  nullptr,                k_walk_right,          k_any_timer,  false, {k_side_right, k_bound_waiting_point, k_any_timer, 26, arrive_at_waiting_point}},
    {26,     false, false, false, false, stand_still,            k_walk_none,           k_any_timer,  false, k_stays},
    {27,     false, false, false, false, count_transition_area4, k_walk_none,           k_any_timer,  false, k_stays},
    {28,     true,  true,  false, true,  nullptr,                k_walk_right_clocked,  k_walk_after, true,  {k_side_right, 7000, k_any_timer, 29, arrive_at_exit}},
    {29,     false, false, false, false, count_transition,       k_walk_none,           k_any_timer,  false, k_stays},
    {30,     true,  false, false, false, choose_final_place,     k_walk_none,           k_any_timer,  false, k_stays},
    {31,     false, false, false, true,  nullptr,                k_walk_right,          k_any_timer,  false, {k_side_right, k_final_place_p1, k_any_timer, 33, arrive_at_final_place}},
    {32,     false, false, false, true,  nullptr,                k_walk_left,           k_any_timer,  false, {k_side_left, k_final_place_p1, k_any_timer, 33, arrive_at_final_place}},
    {33,     false, false, false, false, count_on,               k_walk_none,           k_any_timer,  false, k_stays},
    {34,     false, false, false, true,  nullptr,                k_walk_right,          k_any_timer,  false, {k_side_right, k_final_place_p2, k_any_timer, 36, arrive_at_final_place}},
    {35,     false, false, false, true,  nullptr,                k_walk_left,           k_any_timer,  false, {k_side_left, k_final_place_p2, k_any_timer, 36, arrive_at_final_place}},
    {36,     false, false, false, false, count_on,               k_walk_none,           k_any_timer,  false, k_stays},
};
// clang-format on

const ExitStateRow* exit_state_row(int state) {
    for (const ExitStateRow& row : k_exit_states)
        if (row.state == state) return &row;
    return nullptr;
}

// ---- The parts of one frame -------------------------------------------------------------------------------

void set_waiting_point(PlayerRef p) {
    if (players_in_play <= 1) {
        p->exit_target_x = k_wait_alone_x;
    } else if (players_in_play == 2) {
        p->exit_target_x = p->player_index == 0 ? k_wait_p1_x : k_wait_p2_x;
    }
}

bool may_start_exit(int state) {
    for (int s : k_entry_states)
        if (s == state) return true;
    return false;
}

constexpr int k_first_exit_state = 17;
constexpr int k_last_exit_state = 36;

// Whether the partner has already started walking out of this area.
bool partner_walking_out(PlayerRef p) {
    if (!player_list) return false;
    for (const std::shared_ptr<c_player>& other : *player_list)
        if (other != p && other->state >= k_first_exit_state && other->state <= k_last_exit_state) return true;
    return false;
}

// A player on its feet starts its area's walk once the boss is wound down; one in the air, in the
// water or dying starts it when it next stands. The first walker of the area makes the stage-clear
// music ready to start; a partner who starts later (it was still in the air) leaves it alone, so the
// music is not started a second time.
void start_exit_walk(PlayerRef p) {
    if (!may_start_exit(p->state)) return;
    for (const ExitEntry& entry : k_exit_entries) {
        if (entry.area != current_area || entry.defeat_step != boss_defeat_step) continue;
        p->state = entry.state;
        p->state_timer = entry.timer;
        if (!partner_walking_out(p)) stage_clear_music_started = 0;
        return;
    }
}

bool passed(const ExitLeave& leave, PlayerRef p) {
    const int bound = leave.bound == k_bound_waiting_point ? p->exit_target_x : leave.bound;
    if (leave.timer_past != k_any_timer && p->state_timer <= leave.timer_past) return false;
    if (leave.side == k_side_right) return p->x > static_cast<float>(bound);
    if (leave.side == k_side_left) return p->x < static_cast<float>(bound);
    return false;
}

void step_exit_state(const ExitStateRow& row, PlayerRef p) {
    if (row.exit_timer) advance_exit_timer(p);
    if (row.music) start_stage_clear_music(p, row.fade_with_music);
    if (row.rule) row.rule(p);
    if (row.step_animation) step_run_cycle(p);
    if (row.walk != k_walk_none && (row.walk_after == k_any_timer || p->state_timer > row.walk_after)) {
        const float step = walk_step(row.walk);
        p->x += step;
        if (row.respawn_follows) p->respawn_x += step;
    }
    if (passed(row.leave, p)) {
        p->state = row.leave.next;
        if (row.leave.arrive) row.leave.arrive(p);
    }
}

}  // namespace

void c_player::run_exit_walk(const std::shared_ptr<c_player>& player) {
    set_waiting_point(player);
    start_exit_walk(player);
    if (const ExitStateRow* row = exit_state_row(player->state)) step_exit_state(*row, player);
}

}  // namespace zv
