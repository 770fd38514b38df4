// The lift and the final arena. The lift works by moving the world, not the players' floor: props,
// actors, some enemy shots and the backdrop's layers move down while the lift's own floor (props of
// kind 38 and the collision boxes) stays, so the players seem to rise. Later the arena sinks slowly
// and jumps back up as the last boss loses parts, the floor rises to the roof, and debris falls
// while the tower collapses.
//
// One update is one table of rows walked in order, each acting on the progress as the rows before
// left it: a step entered by one row lets the next step's row act in the same update.
#include "levels/area7_arena.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>

#include "actors/actor.h"
#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/colbox.h"
#include "levels/prop.h"
#include "levels/script_frame.h"
#include "players/player.h"
#include "shell/game_flow.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"
#include "steam/netplay.h"

namespace zv {

namespace {

// ---- What moves with the scenery ----------------------------------------------------------------------------

constexpr int k_lift_floor_kind = 38;     // the lift's floor pieces never move with the scenery
constexpr int k_arena_floor_kind = 100;   // the roof's floor piece, laid when the floor reaches the roof
constexpr int k_boss_kind = 98, k_dripper_kind = 99;
constexpr int k_spitter_kind = 95, k_grower_kind = 93, k_side_pod_kind = 100, k_eye_kind = 103;
constexpr int k_swarmer_kind = 119, k_vent_kind = 109;
constexpr int k_eye_shot_type = 97, k_debris_type = 107, k_arena_event_type = 86;

// The enemy shots that ride with the scenery; the rise after the boss's parts takes the type-7 shots
// too, and the floor's climb to the roof only the type-91 ones.
constexpr auto k_scenery_shots = std::to_array<int>({91, 92, 94, 72, 105, 114, 87});
constexpr auto k_rise_shots = std::to_array<int>({91, 92, 94, 72, 105, 114, 87, 7});
constexpr auto k_roof_shots = std::to_array<int>({91});

// How the boss's bodies (the boss and its drippers) go with a move.
constexpr int k_bodies_stay = 0;
constexpr int k_bodies_y = 1;             // their y alone
constexpr int k_bodies_with_anchors = 2;  // their y and the anchors they swing about

struct SceneryMove {
    int spared_prop_kind;  // besides the lift's floor, a prop kind left where it stands (0: none)
    std::span<const int> shots;
    int bodies;
};
constexpr SceneryMove k_props_only = {0, {}, k_bodies_stay};
constexpr SceneryMove k_sink_bodies = {0, k_scenery_shots, k_bodies_y};
constexpr SceneryMove k_sink_anchored = {0, k_scenery_shots, k_bodies_with_anchors};
constexpr SceneryMove k_rise_anchored = {0, k_rise_shots, k_bodies_with_anchors};
constexpr SceneryMove k_climb_to_roof = {0, k_roof_shots, k_bodies_y};
constexpr SceneryMove k_past_the_roof = {k_arena_floor_kind, {}, k_bodies_y};

// Moves "the scenery" down by d (up when d is negative), in place, one walk per list.
void move_scenery(float d, const SceneryMove& m) {
    for (const auto& prop : *prop_list)
        if (prop->kind != k_lift_floor_kind && (m.spared_prop_kind == 0 || prop->kind != m.spared_prop_kind))
            prop->y += d;
    if (!m.shots.empty())
        for (const auto& shot : *enemy_shot_list)
            if (std::find(m.shots.begin(), m.shots.end(), shot->kind) != m.shots.end()) shot->y += d;
    if (m.bodies == k_bodies_stay) return;
    for (const auto& actor : *actor_list) {
        if (actor->kind != k_boss_kind && actor->kind != k_dripper_kind) continue;
        actor->y += d;
        if (m.bodies != k_bodies_with_anchors) continue;
        actor->f2 += d;
        actor->f3 += d;
        actor->f8 += d;
        actor->f19 += d;
    }
}

// The three backdrop layers follow the backdrop's scroll at their own rates.
void recompute_backdrop() {
    arena_backdrop_y1 = arena_backdrop_scroll / 1.6f;
    arena_backdrop_y2 = arena_backdrop_scroll / 2.5f;
    arena_backdrop_y3 = arena_backdrop_scroll * 0.25f;
}
void scroll_backdrop(float d) {
    arena_backdrop_scroll += d;
    recompute_backdrop();
}
void shift_backdrop_layers(float d) {
    arena_backdrop_y1 += d;
    arena_backdrop_y2 += d;
    arena_backdrop_y3 += d;
}

// ---- Sink frames -----------------------------------------------------------------------------------------------

// The arena sinks a pixel on the frames of one of two clocks, chosen by the boss's part counter.
struct SinkClock {
    int part_counter;
    const int* clock;
};
constexpr auto k_first_sink = std::to_array<SinkClock>({{0, &anim_clock_8}, {1, &anim_clock_12}});
constexpr auto k_later_sink = std::to_array<SinkClock>({{24, &anim_clock_8}, {25, &anim_clock_12}});

bool sink_frame(std::span<const SinkClock> clocks) {
    for (const SinkClock& c : clocks)
        if (last_boss_part_counter == c.part_counter && *c.clock == 0) return true;
    return false;
}

// ---- The lift ---------------------------------------------------------------------------------------------------

constexpr float k_lift_view_floor = 1445.0f;
constexpr float k_spitters_thrown_at = 1490.0f;
constexpr float k_arena_event_at = 1540.0f;
constexpr float k_speeding_from = 1570.0f;
constexpr float k_top_speed = 6.0f;
constexpr float k_braking_at = 2500.0f;
constexpr float k_arena_view_top = 1395.0f;
constexpr float k_sunk_view_top = 1467.0f;
constexpr float k_grower_rest_y = 1587.0f;
constexpr int k_spitter_thrown = 3;

// Step 6: the view settles onto the lift's floor while the world streams down.
void lift_starts() {
    if (camera_y < k_lift_view_floor) camera_y += 1.0f;
    const float speed = area7_scroll_speed;
    for (const auto& actor : *actor_list) {
        const bool emerged_spitter = actor->kind == k_spitter_kind && actor->state != 0;
        if (!emerged_spitter) actor->y += speed;
        // A grower carried down past the floor's line shows its stalk by how far below it lies.
        if (actor->kind == k_grower_kind && actor->y > k_grower_rest_y)
            actor->i12 = trunc_to_int(actor->y - k_grower_rest_y);
    }
    move_scenery(speed, k_props_only);
    arena_lift_distance += speed;
    // Near the top every spitter is thrown off, each one's drag leaving the lift; the ride earns
    // "Lifting" when no spitter was shot down on the way.
    if (arena_lift_distance > k_spitters_thrown_at && last_boss_music_step == 0) {
        for (const auto& actor : *actor_list) {
            if (actor->kind != k_spitter_kind) continue;
            actor->state = k_spitter_thrown;
            area7_scroll_speed += 0.05f;
        }
        if (spitter_emerged == 0) {
            if (ach_lifting == 0) ach_lifting = 1;
            lifting_event = 1;
        }
        last_boss_music_step = 1;
    }
    if (arena_lift_distance > k_arena_event_at) {
        area_progress = 7;
        spawn_enemy_shot(k_arena_event_type, 0, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    }
}

// The area's music fades out over 200 updates once the spitters are thrown off.
void fade_music_for_arena() {
    if (last_boss_music_step == 1 && music_fade > 0.0f) music_fade -= music_fade_full / 200.0f;
}

// Step 7: the lift speeds up to its top speed.
void lift_accelerates() {
    if (arena_lift_distance > k_speeding_from && area7_scroll_speed < k_top_speed) area7_scroll_speed += 0.1f;
    const float speed = area7_scroll_speed;
    arena_lift_distance += speed;
    move_scenery(speed, k_props_only);
    scroll_backdrop(speed);
    if (arena_lift_distance > k_braking_at) area_progress = 8;
}

// Step 8: the lift brakes to a stop and the view rises to the arena's height.
void lift_slows_down() {
    area7_scroll_speed = std::max(area7_scroll_speed - 0.1f, 0.0f);
    const float speed = area7_scroll_speed;
    move_scenery(speed, k_props_only);
    scroll_backdrop(speed);
    if (camera_y > k_arena_view_top) camera_y -= 1.0f;
}

// ---- The fight: the arena sinks and jumps back up -----------------------------------------------------------------

void sink_one_pixel_with_the_view(const SceneryMove& m) {
    move_scenery(1.0f, m);
    shift_backdrop_layers(1.0f);
    camera_y += 1.0f;
}
void rise_four_with_the_view(const SceneryMove& m) {
    move_scenery(-4.0f, m);
    shift_backdrop_layers(-4.0f);
    camera_y -= 4.0f;
}

// Step 9: the spitters left go, and the arena sinks slowly under the boss's weight.
void arena_sinks() {
    for (const auto& actor : *actor_list)
        if (actor->kind == k_spitter_kind) actor->remove = 1;
    if (sink_frame(k_first_sink)) sink_one_pixel_with_the_view(k_sink_bodies);
}

// Steps 7 to 19: the actors ride with the lift's speed, the side pods excepted.
void actors_ride() {
    const float speed = area7_scroll_speed;
    for (const auto& actor : *actor_list)
        if (actor->kind != k_side_pod_kind) actor->y += speed;
}

void first_sink_turns() {
    if (area_progress == 9 && camera_y > k_sunk_view_top) area_progress = 10;
    if ((area_progress == 9 || area_progress == 10) && last_boss_part_counter == 2) area_progress = 11;
}

// The boss shrieks now and then while the arena first sinks; 170 to 200 updates apart.
constexpr int k_shriek_reroll_at = 200, k_shriek_at = 31;
void shriek() {
    if (area_progress >= 11) {
        shriek_timer = 0;
        return;
    }
    if (area_progress == 9 || area_progress == 10) {
        ++shriek_timer;
        if (shriek_timer == k_shriek_reroll_at) {
            const float restart = math_rnd(30.0f);
            shriek_timer = trunc_to_int(restart);
        }
    }
    if (shriek_timer == k_shriek_at) play_sfx(snd_shriek, sfx_channel_10, 0);
}

// Step 11: the arena jumps back up 4 px an update.
void arena_rises() {
    move_scenery(-4.0f, k_sink_bodies);
    arena_column_rise += 4;
    shift_backdrop_layers(-4.0f);
    camera_y -= 4.0f;
    if (camera_y < k_arena_view_top) {
        arena_lift_distance = 0.0f;
        area_progress = 12;
        anim_clock_28 = 0;
    }
}

// Step 12: 14 more updates of the rise, the view now standing.
constexpr int k_rise_frames = 15;
void arena_rises_on() {
    ++arena_rise_frames;
    if (arena_rise_frames >= k_rise_frames) return;
    arena_lift_distance -= 4.0f;
    move_scenery(-4.0f, k_sink_bodies);
    scroll_backdrop(-4.0f);
    arena_column_rise += 4;
}

// The side pods come back once the boss reaches its fifth phase.
void side_pods_again() {
    if (boss_phase != 4 || last_boss_step >= 10) return;
    spawn_actor(8368, final_boss_y - 10, k_side_pod_kind, 0, 0, 0, 0, 0, 0, 0, 1, 0.0f, 0.0f, 0.0f);
    spawn_actor(8570, final_boss_y - 10, k_side_pod_kind, 0, 0, 0, 0, 0, 0, 0, 2, 0.0f, 0.0f, 0.0f);
    boss_phase = 5;
    play_sfx(snd_head, sfx_channel_7, 0);
}

// Step 13: a pixel of slow sink every 7 updates until the rise is made up.
void arena_creeps_down() {
    if (anim_clock_7 == 0) {
        arena_lift_distance += 1.0f;
        move_scenery(1.0f, k_sink_anchored);
        arena_backdrop_scroll += 1.0f;
    }
    recompute_backdrop();
    if (arena_lift_distance > 0.0f) area_progress = 14;
}

// Steps 14 and 18: the arena sinks with the view; in 18 only once the boss's phase has run 150 updates.
constexpr int k_second_sink_after = 150;
void arena_sinks_with_view() {
    if (area_progress == 18 && boss_stage_frames <= k_second_sink_after) return;
    if (sink_frame(k_later_sink)) sink_one_pixel_with_the_view(k_sink_anchored);
    if (camera_y > k_sunk_view_top) area_progress += 1;
}

constexpr Steps k_rise_again_from = at({14, 15, 18, 19});
void rise_again_turn() {
    if (in(k_rise_again_from, area_progress) && last_boss_part_counter == 26) area_progress = 16;
}

// Step 16: up 4 px an update until the view is back at the arena's height.
void arena_rises_again() {
    rise_four_with_the_view(k_rise_anchored);
    if (camera_y < k_arena_view_top) {
        area_progress = 17;
        last_boss_part_counter = 24;
    }
}

// ---- The last boss's hooks ------------------------------------------------------------------------------------------

void each_eye(void (*act)(c_med& eye)) {
    for (const auto& actor : *actor_list)
        if (actor->kind == k_eye_kind) act(*actor);
}
// The eye's shots held at a frame from `lowest` to 1 are let go (frame 2).
void release_eye_shots(int lowest) {
    for (const auto& shot : *enemy_shot_list)
        if (shot->kind == k_eye_shot_type && shot->frame >= lowest && shot->frame <= 1) shot->frame = 2;
}
bool boss_whole() { return last_boss_part_counter == 100; }

bool pods_called() { return last_boss_step == 1 || last_boss_step == 2; }
void arm_side_pods() {
    for (int side : {1, 2})
        for (const auto& actor : *actor_list)
            if (actor->kind == k_side_pod_kind && actor->i6 == side) actor->i3 = 110;
    last_boss_step = 3;
}
bool drippers_called_off() { return last_boss_step == 4; }
void drop_drippers() {
    for (const auto& actor : *actor_list)
        if (actor->kind == k_dripper_kind) actor->remove = 1;
    last_boss_step = 5;
}
bool eyes_opened() { return boss_whole() && last_boss_step == 10; }
void open_eyes() {
    each_eye([](c_med& eye) {
        eye.state = 2;
        eye.timer = 0;
        eye.f2 = 0.0f;
        eye.frame = 0;
    });
    last_boss_step = 11;
}
bool eye_shots_loosened() { return boss_whole() && boss_phase == 5; }
void loosen_held_eye_shots() {
    release_eye_shots(1);
    boss_phase = 6;
}
bool eyes_sent_out() { return boss_whole() && boss_phase == 7; }
void send_eyes_out() {
    each_eye([](c_med& eye) {
        eye.frame = 8;
        eye.i14 = 0;
        eye.timer = 0;
        eye.f12 = 0.0f;
        eye.i5 = 0;
        eye.f4 = 1420.0f;
        if (eye.i6 == 0) eye.f5 = 8375.0f;
        if (eye.i6 == 1) eye.f5 = 8569.0f;
    });
    boss_phase = 8;
}
bool eyes_called_home() { return boss_whole() && last_boss_step == 12; }
void call_eyes_home() {
    each_eye([](c_med& eye) {
        if (eye.state != 2 || eye.frame >= 13) return;
        eye.frame = 13;
        eye.timer = 0;
        eye.i14 = 0;
        eye.f5 = 8470.0f;
        eye.f4 = 1460.0f;
    });
    release_eye_shots(0);
    last_boss_step = 13;
    if (left_eye_destroyed != 0 && right_eye_destroyed != 0) {
        p1_score = add_wrapped(p1_score, 25000);
        last_boss_step = 15;
    }
}
bool eye_shots_dropped() { return boss_whole() && last_boss_step == 14; }
void drop_eye_shots() {
    release_eye_shots(0);
    last_boss_step = 15;
}

// The script's answers to the last boss's events, in this order, each seeing what the rows before left.
struct HookRow {
    bool (*when)();
    void (*act)();
};
constexpr auto k_last_boss_hooks = std::to_array<HookRow>({
    {pods_called, arm_side_pods},
    {drippers_called_off, drop_drippers},
    {eyes_opened, open_eyes},
    {eye_shots_loosened, loosen_held_eye_shots},
    {eyes_sent_out, send_eyes_out},
    {eyes_called_home, call_eyes_home},
    {eye_shots_dropped, drop_eye_shots},
});

void serve_last_boss_hooks() {
    for (const HookRow& row : k_last_boss_hooks)
        if (row.when()) row.act();
}

// ---- The floor rises to the roof -------------------------------------------------------------------------------------

constexpr float k_roof_view_top = 1410.0f;
constexpr float k_roof_speed = 7.0f;
constexpr float k_crush_at = 2960.0f, k_roof_reached_at = 2995.0f, k_roof_passed_at = 3210.0f;
constexpr float k_roof_step = 7.0f;
constexpr int k_first_dying_state = 13;

// Boxes of the floor's kind ride with the scenery in whole pixels, truncated toward zero.
void carry_floor_boxes(float speed) {
    for (const auto& box : *colbox_list)
        if (box->box_kind == 0) box->y = trunc_to_int(static_cast<float>(box->y) + speed);
}

// An airborne (or dying) player whose feet meet a floor box is set down on it.
void set_down_on_floor(c_player& p) {
    if (p.state != 7 && p.state != 8 && p.state != 13 && p.state != 14) return;
    const int left = trunc_to_int(p.x + 3.0f), right = trunc_to_int(p.x + 16.0f);
    const int top = trunc_to_int(p.y + 6.0f), bottom = trunc_to_int(p.y + 10.0f);
    for (const auto& box : *colbox_list) {
        if (box->box_kind != 0) continue;
        if (!rects_overlap(left, top, right - left, bottom - top, box->x, box->y, box->w, box->h)) continue;
        p.vy = -0.2f;
        p.y = static_cast<float>(box->y + box->h - 8);
    }
}

// Where the roof's gap stands; a player outside it is crushed and comes back on the gap's near side.
struct CrushSide {
    bool (*outside)(float x);
    int state;
    float respawn_x;
};
constexpr auto k_crush_sides = std::to_array<CrushSide>({
    {[](float x) { return x > 8584.0f; }, 14, 8570.0f},
    {[](float x) { return x < 8372.0f; }, 13, 8385.0f},
});
constexpr float k_crush_respawn_y = 1587.0f;
constexpr float k_crushed_y = 2000.0f;

void crush_outside_the_gap(c_player& p) {
    for (const CrushSide& side : k_crush_sides) {
        if (p.state >= k_first_dying_state || !side.outside(p.x)) continue;
        p.state = side.state;
        p.lives = sub_wrapped(p.lives, 1);
        p.anim_step = 0;  // the death pose and its spin start afresh, as any death's do
        p.spin_angle = 0;
        p.respawn_x = side.respawn_x;
        p.respawn_y = k_crush_respawn_y;
        p.y = k_crushed_y;
        play_sfx(snd_dead, sfx_channel_3, 0);
        if (ach_hit_the_roof == 0) ach_hit_the_roof = 1;
        hit_the_roof_event = 1;
    }
}

// Step 20: the floor (with the players) climbs to the roof ever faster.
void floor_rises_to_roof() {
    if (camera_y < k_roof_view_top) camera_y += 0.4f;
    if (area7_scroll_speed < k_roof_speed) area7_scroll_speed += 0.2f;
    const float speed = area7_scroll_speed;
    move_scenery(speed, k_climb_to_roof);
    scroll_backdrop(speed);
    carry_floor_boxes(speed);
    if (trunc_to_int(speed) == 7) arena_roof_distance += k_roof_step;
    for (const auto& player : *player_list) {
        if (player->state >= k_first_dying_state) continue;
        set_down_on_floor(*player);
    }
    if (arena_roof_distance > k_crush_at)
        for (const auto& player : *player_list) crush_outside_the_gap(*player);
    if (arena_roof_distance > k_roof_reached_at) area_progress = 21;
}

// Step 21, one update: the floor meets the roof and becomes the arena's floor.
constexpr int k_platform_kind = 1;
constexpr int k_roof_platform_y = 1620;
void roof_reached() {
    play_sfx(snd_stomp, sfx_channel_10, 0);
    for (auto it = prop_list->begin(); it != prop_list->end(); ++it)
        if ((*it)->kind == k_lift_floor_kind) prop_list->unlink(it.node());
    auto floor = std::make_shared<c_dun>();
    floor->kind = k_arena_floor_kind;
    floor->x = 8488.0f;
    floor->y = 1629.0f;
    floor->base_y = 1629.0f;
    prop_list->add_last(floor);
    for (const auto& box : *colbox_list) {
        if (box->box_kind != k_platform_kind || box->y != k_roof_platform_y) continue;
        box->x = 8382;
        box->w = 211;
    }
    spawn_actor(8597, 1629, k_vent_kind, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.7f);
    area_progress = 22;
}

// Step 22: the floor keeps rising through the collapsing roof.
void floor_keeps_rising() {
    const float speed = area7_scroll_speed;
    move_scenery(speed, k_past_the_roof);
    scroll_backdrop(speed);
    carry_floor_boxes(speed);
    arena_roof_distance += k_roof_step;
    if (arena_roof_distance > k_roof_passed_at) area_progress = 23;
}

// ---- Debris ----------------------------------------------------------------------------------------------------------

// A lane of falling debris: the shots it spawns on the update one of the clocks shows `at`, each at
// `lane` px from the view's left within its 106 px.
struct DebrisLane {
    const int* clock;
    int at;
    int lane;
};
constexpr auto k_view_lanes = std::to_array<DebrisLane>({
    {&anim_clock_10, 0, 0},
    {&anim_clock_10, 0, 212},
    {&anim_clock_10, 5, 106},
});
constexpr float k_lane_width = 106.0f;

// Debris from above or below the view: the y from the view's top, the state it starts in and its speed.
struct DebrisEdge {
    float from_view_top;
    int state;
    float fa_from, fa_to;
};
constexpr DebrisEdge k_from_above = {-50.0f, 0, 4.0f, 7.0f};
constexpr DebrisEdge k_from_below = {290.0f, 2, -4.0f, -7.0f};

// A piece thrown in at (x, y): its speed, then its look.
void throw_debris(int x, int y, int state, float fa_from, float fa_to) {
    const float fa = math_rnd_range(fa_from, fa_to);
    const float kind = math_rnd(3.0f);
    spawn_enemy_shot(k_debris_type, x, y, state, fa, 0, 0, 0.0f, 0, 0, trunc_to_int(kind));
}

void debris_over_lanes(const DebrisEdge& edge) {
    for (const DebrisLane& lane : k_view_lanes) {
        if (*lane.clock != lane.at) continue;
        const int y = trunc_to_int(camera_y + edge.from_view_top);
        const float fa = math_rnd_range(edge.fa_from, edge.fa_to);
        const float kind = math_rnd(3.0f);
        const float across = math_rnd(k_lane_width);
        const int x = trunc_to_int(camera_x + across) + lane.lane;
        spawn_enemy_shot(k_debris_type, x, y, edge.state, fa, 0, 0, 0.0f, 0, 0, trunc_to_int(kind));
    }
}

// Debris thrown in from the right of the view at three heights.
struct SideThrow {
    const int* clock;
    int at;
    int offset;
};
constexpr auto k_early_side_throws = std::to_array<SideThrow>({
    {&anim_clock_12, 0, 0},
    {&anim_clock_12, 4, 80},
    {&anim_clock_12, 8, 160},
});
constexpr auto k_late_side_throws = std::to_array<SideThrow>({
    {&anim_clock_6, 0, -30},
    {&anim_clock_6, 2, 40},
    {&anim_clock_6, 4, 110},
});
constexpr float k_side_throw_x = 390.0f, k_side_throw_spread = 70.0f;

void debris_from_right(std::span<const SideThrow> throws) {
    for (const SideThrow& t : throws) {
        if (*t.clock != t.at) continue;
        const int x = trunc_to_int(camera_x + k_side_throw_x);
        const float height = math_rnd(k_side_throw_spread);
        const int y = trunc_to_int(camera_y + height) + t.offset;
        throw_debris(x, y, 0, 4.0f, 7.0f);
    }
}

// Steps 22 and 23, and step 20 close under the roof: debris falls into the view.
constexpr float k_debris_under_roof = 2830.0f;
void falling_debris() {
    const bool falling = area_progress == 22 || area_progress == 23 ||
                         (area_progress == 20 && arena_roof_distance > k_debris_under_roof);
    if (falling) debris_over_lanes(k_from_above);
}

// ---- Step 24: the collapse ---------------------------------------------------------------------------------------------

constexpr float k_never = 1.0e9f;
void from_above() { debris_over_lanes(k_from_above); }
void from_below() { debris_over_lanes(k_from_below); }
void from_right_early() { debris_from_right(k_early_side_throws); }
void from_right_late() { debris_from_right(k_late_side_throws); }

// Which debris falls by the escape ship's phase and the frames counted since the final form fell;
// the counter's bounds are open.
struct CollapseRow {
    Steps ship_phases;
    float above, below;
    void (*debris)();
};
constexpr Steps k_any_phase = ~Steps{0};
constexpr auto k_collapse = std::to_array<CollapseRow>({
    {at({0}), -k_never, 100.0f, from_above},
    {at({0}), 100.0f, k_never, from_below},
    {at({1, 2}), -k_never, 30.0f, from_below},
    {at({1, 2}), 100.0f, 340.0f, from_above},
    {at({1, 2}), 100.0f, 340.0f, from_right_early},
    {k_any_phase, 340.0f, k_never, from_right_late},
});

void tower_collapses() {
    area7_scroll_speed += 1.0f;  // counts the collapse's frames here
    const float counter = area7_scroll_speed;
    for (const CollapseRow& row : k_collapse) {
        const bool phase = row.ship_phases == k_any_phase || in(row.ship_phases, escape_phase);
        if (phase && counter > row.above && counter < row.below) row.debris();
    }
    for (const auto& actor : *actor_list)
        if (actor->kind == k_swarmer_kind) actor->state = 1;
}

// ---- One update ----------------------------------------------------------------------------------------------------------

constexpr Steps k_every_step = ~Steps{0};
constexpr Steps k_actors_ride_in = at({7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});

struct ArenaRow {
    const char* name;
    Steps steps;
    void (*run)();
};
constexpr auto k_arena_update = std::to_array<ArenaRow>({
    {"lift starts", at({6}), lift_starts},
    {"music fade", k_every_step, fade_music_for_arena},
    {"lift accelerates", at({7}), lift_accelerates},
    {"lift slows down", at({8}), lift_slows_down},
    {"arena sinks", at({9}), arena_sinks},
    {"actors ride", k_actors_ride_in, actors_ride},
    {"first sink's turns", at({9, 10}), first_sink_turns},
    {"shriek", k_every_step, shriek},
    {"arena rises", at({11}), arena_rises},
    {"arena rises on", at({12}), arena_rises_on},
    {"side pods again", k_every_step, side_pods_again},
    {"arena creeps down", at({13}), arena_creeps_down},
    {"arena sinks with the view", at({14, 18}), arena_sinks_with_view},
    {"rise again", k_every_step, rise_again_turn},
    {"arena rises again", at({16}), arena_rises_again},
    {"last boss's hooks", k_every_step, serve_last_boss_hooks},
    {"floor rises to the roof", at({20}), floor_rises_to_roof},
    {"roof reached", at({21}), roof_reached},
    {"floor keeps rising", at({22}), floor_keeps_rising},
    {"falling debris", k_every_step, falling_debris},
    {"collapse", at({24}), tower_collapses},
});

// ---- The clearing ----------------------------------------------------------------------------------------------------------

constexpr float k_kept_below_view = 320.0f;
constexpr float k_client_clears_from = 8100.0f;

void clear_below_view(bool drop_lift_floor) {
    for (auto it = prop_list->begin(); it != prop_list->end(); ++it) {
        const c_dun& prop = **it;
        if (prop.y > camera_y + k_kept_below_view || (drop_lift_floor && prop.kind == k_lift_floor_kind))
            prop_list->unlink(it.node());
    }
    for (const auto& actor : *actor_list)
        if (actor->y > camera_y + k_kept_below_view) actor->remove = 1;
}

}  // namespace

void clear_for_lift_ride() {
    if (local_or_host()) clear_below_view(false);
}

void follow_host_arena_shift() {
    if (local_or_host()) return;
    if (!(static_cast<float>(netplay_in_packet.peek_s16(k_packet_camera_x)) > k_client_clears_from)) return;
    const float shift = static_cast<float>(netplay_in_packet.peek_s16(k_packet_area7_prop_y));
    for (const auto& prop : *prop_list) prop->y = prop->base_y + shift;
    clear_below_view(true);
}

void run_area7_arena() {
    for (const ArenaRow& row : k_arena_update)
        if (in(row.steps, area_progress)) row.run();
}

}  // namespace zv
