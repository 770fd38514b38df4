// Area 7's lift ride and final arena, on worlds laid by hand: what the ride moves and what it
// leaves, the marks at 1490, 1540 and 2500, the braking and the view; the arena's sink frames, its
// turns, its rises and slow sink; the last boss's hooks row by row; the floor's climb to the roof
// with the push onto the floor and the crush outside the gap; the falling debris and the collapse's
// table; and the lift's clearing alone, on the host and on the online client.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "actors/actor.h"
#include "actors/placement.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/area7_arena.h"
#include "levels/colbox.h"
#include "levels/prop.h"
#include "levels/script_world.h"
#include "shell/game_flow.h"
#include "shell/world_clocks.h"
#include "steam/netplay.h"

namespace zv::test {
namespace test_area7_arena {

// Camera x that the fixture and both clearing tests start from. The marker prop in the scenery
// sits at the same x, and the debris tests set camera_x to the same 8328 on their own.
constexpr float k_view_x = 8328.0f;

// Makes a prop with base_y equal to y and appends it to prop_list. The roof test relies on the
// append order when it compares a newly laid floor against prop_list->last(). Tests keep the
// returned pointer to read the prop's position after the run.
std::shared_ptr<c_dun> add_prop(int kind, float x, float y) {
    auto prop = std::make_shared<c_dun>();
    prop->kind = kind;
    prop->x = x;
    prop->y = y;
    prop->base_y = y;
    prop_list->add_last(prop);
    return prop;
}
// Passes only x, y, kind, state and i6 to spawn_actor and zeroes every other argument. The i6
// value is how the tests tell the two side pods (kind 100) apart: 1 for the one at 8368 and 2 for
// the one at 8570.
std::shared_ptr<c_med> put_kind(int kind, int x, int y, int state = 0, int i6 = 0) {
    return spawn_actor(x, y, kind, 0, state, 0, 0, 0, 0, 0, i6, 0.0f, 0.0f, 0.0f);
}
// Passes type, position and frame to spawn_enemy_shot and zeroes the rest. The hook tests use
// frames 0, 1 and 2 to set up held and released shots.
std::shared_ptr<c_pats> add_shot(int type, int x, int y, int frame = 0) {
    return spawn_enemy_shot(type, x, y, 0, 0.0f, frame, 0, 0.0f, 0, 0, 0);
}
// A boss body with its four anchors at distinct heights.
std::shared_ptr<c_med> add_body(int kind, int y) {
    // All bodies sit at x 8400. The anchors get 10, 20, 30 and 40, so expect_moved can check that
    // every anchor moved by the same amount.
    auto body = put_kind(kind, 8400, y);
    body->f2 = 10.0f;
    body->f3 = 20.0f;
    body->f8 = 30.0f;
    body->f19 = 40.0f;
    return body;
}
// Counts only actors whose remove flag is 0, so an actor already flagged for removal does not
// count. This is how the roof test confirms the kind-109 actor is spawned only once.
int count_kind(int kind) {
    int n = 0;
    for (const auto& a : *actor_list)
        if (a->kind == kind && a->remove == 0) ++n;
    return n;
}
// Matches by pointer identity, not by kind or position, so a newly laid prop of the same kind at
// the same place is never mistaken for the one asked about.
bool prop_listed(const std::shared_ptr<c_dun>& prop) {
    for (const auto& p : *prop_list)
        if (p == prop) return true;
    return false;
}

// The scenery of every move test: a lift floor piece, two props, a shot that rides, one that rides
// only in the second rise, and a boss body and a dripper.
struct Scenery {
    // floor is kind 38, prop is kind 12 and marker is kind 101, placed far above at -4305 so it
    // shows the shift even off screen.
    std::shared_ptr<c_dun> floor, prop, marker;
    // The shot types are 91 (rider), 7 (type7) and 12 (other). expect_moved checks that the
    // type-12 shot never moves.
    std::shared_ptr<c_pats> rider, type7, other;
    // boss is kind 98 and dripper is kind 99, both built by add_body. pod is kind 100 with i6 1,
    // and expect_moved does not check it.
    std::shared_ptr<c_med> boss, dripper, pod;
};
// Every position is laid at a fixed number, so expect_moved can rebuild the expected values by
// adding a single shift per group.
Scenery lay_scenery() {
    Scenery s;
    s.floor = add_prop(38, 8400.0f, 1600.0f);
    s.prop = add_prop(12, 8350.0f, 1000.0f);
    s.marker = add_prop(101, 8328.0f, -4305.0f);
    s.rider = add_shot(91, 8400, 1200);
    s.type7 = add_shot(7, 8400, 1210);
    s.other = add_shot(12, 8400, 1220);
    s.boss = add_body(98, 249);
    s.dripper = add_body(99, 247);
    s.pod = put_kind(100, 8368, 1150, 0, 1);
    return s;
}
// What a move by d leaves, from the laid positions.
void expect_moved(const Scenery& s, float props, float riders, float type7, float bodies, float anchors) {
    EXPECT_FLOAT_EQ(s.floor->y, 1600.0f) << "the lift's floor never rides";
    EXPECT_FLOAT_EQ(s.prop->y, 1000.0f + props);
    EXPECT_FLOAT_EQ(s.marker->y, -4305.0f + props);
    EXPECT_FLOAT_EQ(s.rider->y, 1200.0f + riders);
    EXPECT_FLOAT_EQ(s.type7->y, 1210.0f + type7);
    EXPECT_FLOAT_EQ(s.other->y, 1220.0f) << "other shots stay";
    for (const auto& body : {s.boss, s.dripper}) {
        EXPECT_FLOAT_EQ(body->f2, 10.0f + anchors);
        EXPECT_FLOAT_EQ(body->f3, 20.0f + anchors);
        EXPECT_FLOAT_EQ(body->f8, 30.0f + anchors);
        EXPECT_FLOAT_EQ(body->f19, 40.0f + anchors);
    }
    EXPECT_FLOAT_EQ(s.boss->y, 249.0f + bodies);
    EXPECT_FLOAT_EQ(s.dripper->y, 247.0f + bodies);
}

// Each test drives run_area7_arena directly through arena(), except the two clearing tests, which
// go through the whole script with run7().
class Area7Arena : public ScriptWorld {
protected:
    // Starts area 7 at progress 6 with the view at 8328, 1445 and the lift speed at 0. Any test
    // that needs the lift moving sets the speed itself.
    void SetUp() override {
        ScriptWorld::SetUp();
        fresh_area(7);
        give_sounds({&snd_shriek, &snd_head, &snd_stomp, &snd_dead, &music_area_7});
        level_frame = 1000;
        area_section_step = 9;
        camera_x = k_view_x;
        camera_y = 1445.0f;
        area_progress = 6;
        area7_scroll_speed = 0.0f;
        last_boss_part_counter = 5;  // no sink frame unless a test asks for one
        // With every clock at 3, no rule keyed to a clock reading 0 fires by accident. The sink,
        // debris and slow-sink tests lower exactly the clocks they need.
        anim_clock_6 = anim_clock_7 = anim_clock_8 = anim_clock_10 = anim_clock_12 = 3;
    }
    static void arena(int updates = 1) {
        for (int i = 0; i < updates; ++i) run_area7_arena();
    }
    // Matches on both the sound and the channel, so the same sound started on another channel is
    // not counted.
    static int heard(const std::shared_ptr<c_Sound>& sound, int channel) {
        int n = 0;
        for (const StartedSound& s : sounds())
            if (s.sound == sound && s.channel == channel) ++n;
        return n;
    }
    // Runs the whole area 7 script rather than only the arena update. The lift's clearing can only
    // be seen at this level.
    void run7(int frames = 1) {
        for (int i = 0; i < frames; ++i) run_area7_script(app());
    }
};

// ---- The ride -------------------------------------------------------------------------------------------------

TEST_F(Area7Arena, TheRideCarriesTheWorldDownButNotTheLiftsFloor) {
    // 0.2 is the starting ride speed. The view starts at 1440, 5 below the 1445 it settles on, so
    // one update should climb it by exactly 1.
    area7_scroll_speed = 0.2f;
    camera_y = 1440.0f;
    const Scenery s = lay_scenery();
    // A waiting spitter (state 0) rides like any other actor, while an emerged one (state 2) is
    // expected to stay where it is.
    auto waiting = put_kind(95, 8450, 1700, 0);
    auto emerged = put_kind(95, 8500, 1650, 2);
    auto high_grower = put_kind(93, 8340, 1500);
    high_grower->i12 = 7;
    // Growers below the floor's line at 1587 get i12 set to their depth. For example, 1600.2 -
    // 1587 = 13.2, which truncates to 13.
    auto low_grower = put_kind(93, 8600, 1600);
    // After the ride at_line sits at 1587.2: it is just past the line, but its depth of 0.2
    // truncates to 0.
    auto at_line = put_kind(93, 8375, 1587);
    arena();
    EXPECT_FLOAT_EQ(camera_y, 1441.0f);
    EXPECT_FLOAT_EQ(arena_lift_distance, 0.2f);
    expect_moved(s, 0.2f, 0.0f, 0.0f, 0.2f, 0.0f);  // shots stay on the ride; bodies ride as actors
    EXPECT_FLOAT_EQ(s.pod->y, 1150.2f) << "every actor rides, the pods too";
    EXPECT_FLOAT_EQ(waiting->y, 1700.2f);
    EXPECT_FLOAT_EQ(emerged->y, 1650.0f) << "an emerged spitter holds on";
    EXPECT_FLOAT_EQ(high_grower->y, 1500.2f);
    EXPECT_EQ(low_grower->i12, 13) << "how far below the floor's line it lies, truncated";
    EXPECT_EQ(at_line->i12, 0) << "carried just past the line";
    EXPECT_EQ(high_grower->i12, 7) << "a grower above the line keeps its value";
    EXPECT_EQ(area_progress, 6);
    EXPECT_EQ(arena_backdrop_scroll, 0.0f) << "the backdrop waits for the climb";
}

TEST_F(Area7Arena, TheViewSettlesOnTheLiftsFloor) {
    const struct {
        float from, to;
    } cases[] = {{1401.0f, 1402.0f}, {1444.5f, 1445.5f}, {1445.0f, 1445.0f}, {1500.0f, 1500.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        area_progress = 6;
        camera_y = c.from;
        arena();
        EXPECT_FLOAT_EQ(camera_y, c.to);
    }
}

TEST_F(Area7Arena, AtThe1490MarkEverySpitterIsThrownOffOnce) {
    struct Case {
        int spitters;
        int shot_down;    // spitter_emerged
        int earned_before;
        int lifting, notice;
    };
    // notice follows spitter_emerged being 0, even when the achievement was already earned, as in
    // {2,0,1}. Once a spitter has emerged (shot_down 1), nothing is newly earned and no notice is
    // raised.
    const Case cases[] = {
        {0, 0, 0, 1, 1}, {1, 0, 0, 1, 1}, {3, 0, 0, 1, 1}, {3, 1, 0, 0, 0}, {2, 0, 1, 1, 1}, {2, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spitters << " spitters, shot down " << c.shot_down << ", earned "
                                        << c.earned_before);
        fresh_area(7);
        area_progress = 6;
        camera_y = 1445.0f;
        area7_scroll_speed = 0.2f;
        // 1489.9 plus the 0.2 speed gives 1490.1, which crosses the 1490 mark within this single
        // update.
        arena_lift_distance = 1489.9f;
        spitter_emerged = c.shot_down;
        ach_lifting = c.earned_before;
        music_fade = music_fade_full = 100.0f;
        std::vector<std::shared_ptr<c_med>> spitters;
        // i % 2 alternates the spitters between state 0 and state 2. Both kinds are expected to be
        // thrown off into state 3.
        for (int i = 0; i < c.spitters; ++i) spitters.push_back(put_kind(95, 8400 + 40 * i, 1600, i % 2));
        arena();
        float expected = 0.2f;
        // Each thrown spitter adds 0.05 to the lift speed, so 3 spitters give 0.2 + 0.15 = 0.35.
        for (int i = 0; i < c.spitters; ++i) expected += 0.05f;
        EXPECT_FLOAT_EQ(area7_scroll_speed, expected);
        for (const auto& sp : spitters) EXPECT_EQ(sp->state, 3);
        EXPECT_EQ(ach_lifting, c.lifting);
        EXPECT_EQ(lifting_event, c.notice);
        EXPECT_EQ(last_boss_music_step, 1);
        // A full fade of 100 over 200 updates is 0.5 per update, so 100 becomes 99.5.
        EXPECT_FLOAT_EQ(music_fade, 99.5f) << "the fade starts in the same update";
        // Once only: the spitters put back and the notice cleared stay so.
        for (const auto& sp : spitters) sp->state = 0;
        lifting_event = 0;
        arena();
        EXPECT_FLOAT_EQ(area7_scroll_speed, expected);
        for (const auto& sp : spitters) EXPECT_EQ(sp->state, 0);
        EXPECT_EQ(lifting_event, 0);
    }
}

TEST_F(Area7Arena, BeforeTheMarkNothingIsThrown) {
    area7_scroll_speed = 0.2f;
    // 1489.7 + 0.2 = 1489.9, which is still short of 1490.
    arena_lift_distance = 1489.7f;
    auto sp = put_kind(95, 8400, 1600);
    arena();
    EXPECT_EQ(sp->state, 0);
    EXPECT_EQ(last_boss_music_step, 0);
    EXPECT_EQ(lifting_event, 0);
}

TEST_F(Area7Arena, TheMusicFadesByAFullLevelOver200Updates) {
    struct Case {
        int step;
        float fade, after;
    };
    // At step 1 the fade falls by full/200 = 0.5 per update with no floor at zero, so 0.3 goes to
    // -0.2. A fade of exactly 0 stays at 0, and steps 0 and 2 leave the fade untouched.
    const Case cases[] = {{1, 80.0f, 79.5f}, {1, 0.3f, -0.2f}, {1, 0.0f, 0.0f}, {0, 80.0f, 80.0f}, {2, 80.0f, 80.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " at " << c.fade);
        // Progress 17 shows that the fade keeps running after the ride.
        area_progress = 17;
        music_fade_full = 100.0f;
        last_boss_music_step = c.step;
        music_fade = c.fade;
        arena();
        EXPECT_FLOAT_EQ(music_fade, c.after);
    }
}

// Past 1540 the arena's event is spawned once, and the climb's rule runs in the same update: the
// distance, the props and the actors take the speed twice.
TEST_F(Area7Arena, At1540TheLiftClimbsWithOneArenaEvent) {
    area7_scroll_speed = 0.2f;
    // 1539.9 + 0.2 crosses 1540. Step 7's climb then adds the speed a second time in the same
    // update, for a total of 0.4 on the distance, the prop and the actor. The speed itself stays
    // at 0.2 because 1570 is still far off.
    arena_lift_distance = 1539.9f;
    auto prop = add_prop(12, 8350.0f, 1000.0f);
    auto actor = put_kind(50, 8400, 1000);
    arena();
    EXPECT_EQ(area_progress, 7);
    ASSERT_EQ(shots_of_type(86).size(), 1u);
    const auto event = shots_of_type(86).front();
    EXPECT_EQ(event->x, 0.0f);
    EXPECT_EQ(event->y, 0.0f);
    // Every field of the event shot is expected to be zero, so only its type marks it.
    EXPECT_EQ(event->state + event->frame + event->variant + event->ia + event->dir + event->ib, 0);
    EXPECT_FLOAT_EQ(arena_lift_distance, 1539.9f + 0.2f + 0.2f);
    EXPECT_FLOAT_EQ(prop->y, 1000.4f);
    EXPECT_FLOAT_EQ(actor->y, 1000.4f);
    EXPECT_FLOAT_EQ(arena_backdrop_scroll, 0.2f);
    arena(5);
    EXPECT_EQ(shots_of_type(86).size(), 1u) << "once";
}

TEST_F(Area7Arena, TheClimbSpeedsUpFrom1570ToSix) {
    struct Case {
        float distance, speed, after;
    };
    // The speed rises by 0.1 only once the distance is past 1570, and only while the speed is
    // below 6. There is no clamp, so 5.95 goes to 6.05, while 6.0 stays at 6.0. The distance then
    // grows by the new speed, for example 1570.5 + 1.1.
    const Case cases[] = {
        {1500.0f, 1.0f, 1.0f}, {1570.0f, 1.0f, 1.0f}, {1570.5f, 1.0f, 1.1f}, {1800.0f, 5.95f, 6.05f}, {1800.0f, 6.0f, 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " at " << c.speed);
        fresh_area(7);
        area_progress = 7;
        arena_lift_distance = c.distance;
        area7_scroll_speed = c.speed;
        // Starting the backdrop scroll at 100 makes the three layer ratios visible. For example, a
        // scroll of 101.1 gives y1 = 63.1875, y2 = 40.44 and y3 = 25.275.
        arena_backdrop_scroll = 100.0f;
        const Scenery s = lay_scenery();
        arena();
        EXPECT_FLOAT_EQ(area7_scroll_speed, c.after);
        EXPECT_FLOAT_EQ(arena_lift_distance, c.distance + c.after);
        // Props by the speed; the actors' ride adds it to the bodies and the pods, the shots stay.
        expect_moved(s, c.after, 0.0f, 0.0f, c.after, 0.0f);
        EXPECT_FLOAT_EQ(s.pod->y, 1150.0f) << "the side pods never ride with the actors";
        const float scroll = 100.0f + c.after;
        EXPECT_FLOAT_EQ(arena_backdrop_scroll, scroll);
        EXPECT_FLOAT_EQ(arena_backdrop_y1, scroll / 1.6f);
        EXPECT_FLOAT_EQ(arena_backdrop_y2, scroll / 2.5f);
        EXPECT_FLOAT_EQ(arena_backdrop_y3, scroll * 0.25f);
    }
}

TEST_F(Area7Arena, At2500TheLiftBrakesInTheSameUpdate) {
    area_progress = 7;
    // 2499.5 + 6 = 2505.5 crosses 2500, so step 8 begins and brakes once in the same update. That
    // is why the prop and the backdrop take 6 + 5.9.
    arena_lift_distance = 2499.5f;
    area7_scroll_speed = 6.0f;
    camera_y = 1445.0f;
    auto prop = add_prop(12, 8350.0f, 1000.0f);
    arena();
    EXPECT_EQ(area_progress, 8);
    EXPECT_FLOAT_EQ(area7_scroll_speed, 5.9f);
    EXPECT_FLOAT_EQ(prop->y, 1000.0f + 6.0f + 5.9f);
    EXPECT_FLOAT_EQ(arena_backdrop_scroll, 6.0f + 5.9f);
    EXPECT_FLOAT_EQ(camera_y, 1444.0f);
}

TEST_F(Area7Arena, BrakingStopsAtZeroAndTheViewAt1395) {
    struct Case {
        float speed, speed_after, view, view_after;
    };
    // Braking subtracts 0.1 from the speed but never goes below 0, so 0.05 becomes 0. The view
    // falls by 1 while above 1395, with no clamp, so 1395.5 ends at 1394.5. At exactly 1395 the
    // view stays.
    const Case cases[] = {
        {3.0f, 2.9f, 1445.0f, 1444.0f}, {0.05f, 0.0f, 1395.5f, 1394.5f}, {0.0f, 0.0f, 1395.0f, 1395.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        area_progress = 8;
        area7_scroll_speed = c.speed;
        camera_y = c.view;
        arena();
        EXPECT_FLOAT_EQ(area7_scroll_speed, c.speed_after);
        EXPECT_FLOAT_EQ(camera_y, c.view_after);
        EXPECT_EQ(area_progress, 8) << "the boss's intro moves the arena on";
    }
}

// The whole ride from the lift's start: 1445 first, then at rest under the shaft at 1395.
// From 1400 up: the spitters' mark, the arena's event, the climb and the braking.
TEST_F(Area7Arena, TheWholeRideEndsAtRestAt1395) {
    // The run starts 1 below 1402 and 90 short of the spitters' mark. It should pass through every
    // rule of the ride in order before the loop's stop condition is met.
    camera_y = 1401.0f;
    area7_scroll_speed = 0.2f;
    arena_lift_distance = 1400.0f;
    auto prop = add_prop(12, 8350.0f, 1000.0f);
    auto floor = add_prop(38, 8400.0f, 1600.0f);
    float highest_view = 0.0f;
    int updates = 0;
    // The 5000-update cap keeps a ride that never settles from looping forever, and the final
    // checks then fail.
    while (updates < 5000 && !(area_progress == 8 && area7_scroll_speed == 0.0f && camera_y == 1395.0f)) {
        arena();
        highest_view = std::max(highest_view, camera_y);
        ++updates;
    }
    EXPECT_EQ(area_progress, 8);
    EXPECT_EQ(area7_scroll_speed, 0.0f);
    EXPECT_EQ(camera_y, 1395.0f);
    // The view should peak at exactly 1445, never above it, before braking brings it down.
    EXPECT_EQ(highest_view, 1445.0f);
    EXPECT_EQ(shots_of_type(86).size(), 1u);
    EXPECT_GT(arena_lift_distance, 2500.0f);
    EXPECT_GT(prop->y - 1000.0f, arena_lift_distance - 1400.0f) << "the props rode the distance, and on while braking";
    EXPECT_EQ(floor->y, 1600.0f);
    EXPECT_EQ(last_boss_music_step, 1);
    EXPECT_EQ(ach_lifting, 1);
    EXPECT_GT(updates, 600);
    EXPECT_LT(updates, 5000);
}

// ---- The fight ------------------------------------------------------------------------------------------------

TEST_F(Area7Arena, SinkFramesByThePartCounterAndTheClocks) {
    struct Case {
        int step;
        int counter, clock8, clock12, stage_frames;
        bool sinks;
    };
    // At step 9, counter 0 sinks when clock 8 reads 0 and counter 1 sinks when clock 12 reads 0.
    // Counters 3 and 24 never sink at step 9. At step 14, counter 24 follows clock 12 and counter
    // 25 follows clock 8. Step 18 uses the same pairs but also needs boss_stage_frames above 150.
    const Case cases[] = {
        {9, 0, 0, 3, 0, true},     {9, 0, 3, 0, 0, false},    {9, 1, 3, 0, 0, true},    {9, 1, 0, 3, 0, false},
        {9, 3, 0, 0, 0, false},    {9, 24, 0, 0, 0, false},   {14, 24, 0, 3, 0, true},  {14, 25, 3, 0, 0, true},
        {14, 24, 3, 0, 0, false},  {14, 0, 0, 0, 0, false},   {18, 24, 0, 3, 151, true}, {18, 25, 3, 0, 151, true},
        {18, 24, 0, 3, 150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << ", counter " << c.counter << ", clocks " << c.clock8
                                        << "/" << c.clock12 << ", stage " << c.stage_frames);
        fresh_area(7);
        area_progress = c.step;
        area7_scroll_speed = 0.0f;
        camera_y = 1400.0f;
        last_boss_part_counter = c.counter;
        anim_clock_8 = c.clock8;
        anim_clock_12 = c.clock12;
        anim_clock_7 = anim_clock_10 = 3;
        boss_stage_frames = c.stage_frames;
        // The three backdrop layers are seeded with distinct values, so each layer can be seen to
        // take the same 1 px sink.
        arena_backdrop_y1 = 1.0f;
        arena_backdrop_y2 = 2.0f;
        arena_backdrop_y3 = 3.0f;
        const Scenery s = lay_scenery();
        arena();
        const float d = c.sinks ? 1.0f : 0.0f;
        // The first sink takes the bodies' y alone; the later ones their anchors too.
        expect_moved(s, d, d, 0.0f, d, c.step == 9 ? 0.0f : d);
        EXPECT_FLOAT_EQ(camera_y, 1400.0f + d);
        EXPECT_FLOAT_EQ(arena_backdrop_y1, 1.0f + d);
        EXPECT_FLOAT_EQ(arena_backdrop_y2, 2.0f + d);
        EXPECT_FLOAT_EQ(arena_backdrop_y3, 3.0f + d);
        EXPECT_EQ(area_progress, c.step);
    }
}

TEST_F(Area7Arena, TheFirstSinkSendsTheSpittersAway) {
    area_progress = 9;
    // The thrown spitter (state 3) is flagged for removal on the first sink. The kind-50 actor
    // next to it is left alone.
    auto sp = put_kind(95, 8400, 1600, 3);
    auto other = put_kind(50, 8400, 1600);
    arena();
    EXPECT_EQ(sp->remove, 1);
    EXPECT_EQ(other->remove, 0);
}

TEST_F(Area7Arena, TheSunkViewAndTheCountersTurnTheSteps) {
    struct Case {
        int step;
        float view;
        int counter;
        int after;
    };
    // With counter 5, a view past 1467 turns step 9 into 10 and step 14 into 15, but 1467 itself
    // does not. Counter 2 turns step 9 or 10 into the rise 11, and counter 26 turns step 14, 15,
    // 18 or 19 into the rise 16. Steps 12, 13 and 17 ignore the counter.
    const Case cases[] = {
        {9, 1467.0f, 5, 9},   {9, 1467.5f, 5, 10},  {14, 1467.0f, 5, 14}, {14, 1468.0f, 5, 15}, {10, 1500.0f, 5, 10},
        {9, 1420.0f, 2, 11},  {10, 1480.0f, 2, 11}, {14, 1420.0f, 26, 16}, {15, 1480.0f, 26, 16}, {19, 1480.0f, 26, 16},
        {13, 1420.0f, 26, 13}, {17, 1420.0f, 26, 17}, {18, 1420.0f, 26, 16}, {12, 1420.0f, 2, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " at " << c.view << ", counter " << c.counter);
        fresh_area(7);
        area_progress = c.step;
        camera_y = c.view;
        last_boss_part_counter = c.counter;
        arena_rise_frames = 20;
        anim_clock_7 = anim_clock_8 = anim_clock_12 = 3;
        // A negative lift distance and zero stage frames keep the distance and stage rules quiet,
        // so the turn alone decides the step.
        arena_lift_distance = -50.0f;
        boss_stage_frames = 0;
        arena();
        // A turn into a rise (11, 16) also takes the rise's first 4 px in the same update.
        EXPECT_EQ(area_progress, c.after);
        // Only a turn into a rise moves the view, and then by 4 px. For example, 1420 at step 14
        // with counter 26 ends at 16 with the view at 1416.
        const bool rose = c.after != c.step && (c.after == 11 || c.after == 16);
        EXPECT_FLOAT_EQ(camera_y, c.view - (rose ? 4.0f : 0.0f));
    }
}

TEST_F(Area7Arena, TheRiseAfterTheFirstPartsAndItsFourteenMoreUpdates) {
    area_progress = 11;
    camera_y = 1402.0f;
    arena_lift_distance = 30.0f;
    // All three layers start at 50, so the 4 px rise shows as 46. Step 12 then overwrites the
    // layers from the scroll instead.
    arena_backdrop_y1 = arena_backdrop_y2 = arena_backdrop_y3 = 50.0f;
    anim_clock_28 = 9;
    const Scenery s = lay_scenery();
    arena();  // 1402 -> 1398: still rising
    EXPECT_EQ(area_progress, 11);
    EXPECT_FLOAT_EQ(camera_y, 1398.0f);
    EXPECT_EQ(arena_column_rise, 4);
    EXPECT_FLOAT_EQ(arena_backdrop_y1, 46.0f);
    expect_moved(s, -4.0f, -4.0f, 0.0f, -4.0f, 0.0f);
    // The view reaches 1394, below 1395, so step 12 begins in the same update. arena_column_rise
    // goes from 4 to 12 because both steps add 4 px.
    arena();  // 1394: below 1395, step 12 at once
    EXPECT_EQ(area_progress, 12);
    EXPECT_EQ(anim_clock_28, 0);
    EXPECT_EQ(arena_rise_frames, 1);
    EXPECT_FLOAT_EQ(arena_lift_distance, -4.0f) << "reset to 0, then step 12's first 4 px";
    EXPECT_EQ(arena_column_rise, 12);
    EXPECT_FLOAT_EQ(arena_backdrop_y1, -4.0f / 1.6f) << "step 12 recomputes from the scroll";
    // Only 13 of these 30 updates move, which together with the first gives 14 × 4 = 56. The
    // props' 64 is those 56 plus the two 4 px updates of step 11.
    arena(30);
    EXPECT_EQ(arena_rise_frames, 31);
    EXPECT_FLOAT_EQ(arena_lift_distance, -56.0f) << "14 updates of 4 px";
    EXPECT_EQ(arena_column_rise, 8 + 56);
    EXPECT_FLOAT_EQ(arena_backdrop_scroll, -56.0f);
    EXPECT_FLOAT_EQ(camera_y, 1394.0f) << "the view stands from step 12 on";
    expect_moved(s, -64.0f, -64.0f, 0.0f, -64.0f, 0.0f);
    EXPECT_EQ(area_progress, 12);
}

TEST_F(Area7Arena, TheSlowSinkTakesAPixelEverySevenUpdates) {
    area_progress = 13;
    arena_lift_distance = -3.0f;
    const Scenery s = lay_scenery();
    int moved = 0;
    // The distance gains 1 px only on updates where clock 7 reads 0. Over 21 updates the clock
    // cycles 0 to 6 three times, taking -3 up to 0.
    for (int u = 0; u < 21; ++u) {
        anim_clock_7 = u % 7;
        arena_backdrop_y2 = 999.0f;
        arena();
        EXPECT_FLOAT_EQ(arena_backdrop_y2, arena_backdrop_scroll / 2.5f) << "recomputed every update";
        if (u % 7 == 0) ++moved;
    }
    EXPECT_EQ(moved, 3);
    EXPECT_FLOAT_EQ(arena_lift_distance, 0.0f);
    EXPECT_EQ(area_progress, 13) << "0 is not above 0";
    expect_moved(s, 3.0f, 3.0f, 0.0f, 3.0f, 3.0f);
    // The fourth pixel takes it past 0, and step 14's sink runs at once.
    last_boss_part_counter = 24;
    anim_clock_7 = 0;
    anim_clock_8 = 0;
    camera_y = 1395.0f;
    arena();
    EXPECT_EQ(area_progress, 14);
    EXPECT_FLOAT_EQ(camera_y, 1396.0f);
    // The totals are 5 px: 3 from the earlier slow sink, plus the fourth pixel, plus one frame of
    // step 14's sink.
    expect_moved(s, 5.0f, 5.0f, 0.0f, 5.0f, 5.0f);
}

TEST_F(Area7Arena, TheSecondRiseTakesTheType7ShotsAndResetsTheCounterTo24) {
    // Counter 26 at step 14 turns into the rise 16 at once. This rise is the only one that also
    // carries the type-7 shot and the anchors, each by -4.
    area_progress = 14;
    last_boss_part_counter = 26;
    camera_y = 1402.0f;
    arena_backdrop_y3 = 10.0f;
    const Scenery s = lay_scenery();
    arena();
    EXPECT_EQ(area_progress, 16);
    EXPECT_FLOAT_EQ(camera_y, 1398.0f);
    EXPECT_FLOAT_EQ(arena_backdrop_y3, 6.0f);
    expect_moved(s, -4.0f, -4.0f, -4.0f, -4.0f, -4.0f);
    EXPECT_EQ(last_boss_part_counter, 26);
    // The view reaches 1394, so step 17 begins and the part counter is set back from 26 to 24.
    arena();
    EXPECT_EQ(area_progress, 17);
    EXPECT_EQ(last_boss_part_counter, 24);
    EXPECT_FLOAT_EQ(camera_y, 1394.0f);
    arena(3);
    EXPECT_EQ(area_progress, 17) << "17 waits for the boss";
    EXPECT_FLOAT_EQ(camera_y, 1394.0f);
}

TEST_F(Area7Arena, TheActorsRideInSevenToNineteenButThePods) {
    for (int step = 5; step <= 21; ++step) {
        SCOPED_TRACE(step);
        fresh_area(7);
        area_progress = step;
        area7_scroll_speed = 0.5f;
        arena_roof_distance = 0.0f;
        camera_y = 1400.0f;
        last_boss_part_counter = 5;
        boss_stage_frames = 0;
        anim_clock_7 = anim_clock_8 = anim_clock_12 = anim_clock_10 = 3;
        // Step 6 gets distance 0 so it stays far from the 1490 mark. Step 7 gets 1600, past 1570,
        // so the speed rises during the update, which is why the check compares against the speed
        // afterwards. All other steps get -50 so no distance rule can fire.
        arena_lift_distance = step == 6 ? 0.0f : (step == 7 ? 1600.0f : -50.0f);
        auto actor = put_kind(50, 8400, 1000);
        auto pod = put_kind(100, 8400, 1000);
        const float speed_before = area7_scroll_speed;
        arena();
        const bool rides = step >= 7 && step <= 19;
        if (rides) {
            // Between steps 7 and 19 the ride adds the updated speed to every actor except the
            // kind-100 pods.
            EXPECT_FLOAT_EQ(actor->y, 1000.0f + area7_scroll_speed);
            EXPECT_FLOAT_EQ(pod->y, 1000.0f);
        }
        if (step == 6) {
            // Step 6 carries the pods as well, and by the speed from before the update.
            EXPECT_FLOAT_EQ(actor->y, 1000.0f + speed_before);
            EXPECT_FLOAT_EQ(pod->y, 1000.0f + speed_before);
        }
        if (!rides && step != 6) {
            EXPECT_FLOAT_EQ(actor->y, 1000.0f);
        }
    }
}

TEST_F(Area7Arena, TheShriekComesAtThirtyOneAndRerollsAt200) {
    struct Case {
        int step, timer;
        int after;  // -1: the reroll's draw
        int sounds;
    };
    // At steps 9 and 10 a timer of 30 climbs to 31 and plays the shriek on channel 10, while 31
    // climbs on in silence. 199 climbs to 200 and is rerolled to the truncated draw of
    // math_rnd(30). Steps 11 and 20 reset the timer to 0, and step 8 does not touch it.
    const Case cases[] = {
        {9, 30, 31, 1}, {10, 30, 31, 1}, {9, 31, 32, 0}, {9, 199, -1, 0}, {11, 30, 0, 0}, {20, 150, 0, 0}, {8, 30, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << ", timer " << c.timer);
        fresh_area(7);
        clear_sounds();
        area_progress = c.step;
        camera_y = 1420.0f;
        last_boss_part_counter = 5;
        arena_rise_frames = 20;
        shriek_timer = c.timer;
        // Seeding before the run and again after the test's own draw makes the reroll inside
        // arena() take the same value the test computed.
        random_seed = 1234;
        int expected = c.after;
        if (expected == -1) {
            const float draw = math_rnd(30.0f);
            expected = static_cast<int>(draw);
            random_seed = 1234;
        }
        arena();
        EXPECT_EQ(shriek_timer, expected);
        EXPECT_EQ(heard(snd_shriek, sfx_channel_10), c.sounds);
    }
    // From a reroll the timer climbs back to 31 and shrieks again.
    fresh_area(7);
    clear_sounds();
    area_progress = 9;
    camera_y = 1420.0f;
    last_boss_part_counter = 5;
    // From 0, the timer reaches 31 and shrieks after 31 updates. At 200 it rerolls to below 30, so
    // it passes 31 again. Across 400 updates that gives 2 or 3 shrieks, depending on the draw.
    shriek_timer = 0;
    arena(400);
    EXPECT_GE(heard(snd_shriek, sfx_channel_10), 2);
    EXPECT_LE(heard(snd_shriek, sfx_channel_10), 3);
}

// ---- The last boss's hooks -------------------------------------------------------------------------------------

struct HookWorld {
    std::shared_ptr<c_med> pod1, pod2, dripper, left_eye, right_eye, shut_eye;
    std::shared_ptr<c_pats> held0, held1, gone2;
};
HookWorld lay_hook_world() {
    HookWorld w;
    // pod2 is spawned first, so the hook rows cannot rely on the pods' order in the actor list.
    w.pod2 = put_kind(100, 8570, 1150, 0, 2);
    w.pod1 = put_kind(100, 8368, 1150, 0, 1);
    w.dripper = put_kind(99, 8384, 247);
    // The left and right eyes are open (state 2) and sit at frames 5 and 13, while shut_eye is in
    // state 1. Every eye's timer starts at 9, so any reset shows.
    w.left_eye = put_kind(103, 8375, 1400, 2, 0);
    w.left_eye->frame = 5;
    w.left_eye->timer = 9;
    w.left_eye->f2 = 3.0f;
    w.right_eye = put_kind(103, 8569, 1400, 2, 1);
    w.right_eye->frame = 13;
    w.right_eye->timer = 9;
    w.shut_eye = put_kind(103, 8470, 1400, 1, 1);
    w.shut_eye->frame = 4;
    w.shut_eye->timer = 9;
    // Type-97 shots are held at frames 0 and 1. The one at frame 2 already counts as let go.
    w.held0 = add_shot(97, 8400, 1400, 0);
    w.held1 = add_shot(97, 8400, 1400, 1);
    w.gone2 = add_shot(97, 8400, 1400, 2);
    return w;
}

TEST_F(Area7Arena, EveryHookRowAnswersItsEventOnce) {
    struct Case {
        const char* what;
        int counter, event, phase, left, right;
        int event_after, phase_after;
        void (*check)(const HookWorld& w);
        int score;
    };
    // counter is the part counter, event is last_boss_step, and phase is boss_phase. left and
    // right are the eyes' destroyed flags. The _after fields and score are what one update should
    // leave, score being added to a starting p1_score of 1000.
    const Case cases[] = {
        {"event 1 arms both pods", 5, 1, 0, 0, 0, 3, 0,
         [](const HookWorld& w) {
             EXPECT_EQ(w.pod1->i3, 110);
             EXPECT_EQ(w.pod2->i3, 110);
         },
         0},
        {"event 2 arms both pods", 5, 2, 0, 0, 0, 3, 0, [](const HookWorld& w) { EXPECT_EQ(w.pod1->i3 + w.pod2->i3, 220); },
         0},
        {"event 4 sends the drippers away", 5, 4, 0, 0, 0, 5, 0,
         [](const HookWorld& w) {
             EXPECT_EQ(w.dripper->remove, 1);
             EXPECT_EQ(w.pod1->remove, 0);
         },
         0},
        {"event 10 with the boss whole opens the eyes", 100, 10, 0, 0, 0, 11, 0,
         [](const HookWorld& w) {
             for (const auto& eye : {w.left_eye, w.right_eye, w.shut_eye}) {
                 EXPECT_EQ(eye->state, 2);
                 EXPECT_EQ(eye->timer, 0);
                 EXPECT_EQ(eye->frame, 0);
                 EXPECT_EQ(eye->f2, 0.0f);
             }
         },
         0},
        {"event 10 with parts lost waits", 99, 10, 0, 0, 0, 10, 0,
         [](const HookWorld& w) { EXPECT_EQ(w.left_eye->frame, 5); }, 0},
        {"phase 5 lets go the shots held at frame 1", 100, 0, 5, 0, 0, 0, 6,
         [](const HookWorld& w) {
             EXPECT_EQ(w.held0->frame, 0);
             EXPECT_EQ(w.held1->frame, 2);
             EXPECT_EQ(w.gone2->frame, 2);
         },
         0},
        {"phase 7 sends the eyes out", 100, 0, 7, 0, 0, 0, 8,
         [](const HookWorld& w) {
             for (const auto& eye : {w.left_eye, w.right_eye}) {
                 EXPECT_EQ(eye->frame, 8);
                 EXPECT_EQ(eye->timer, 0);
                 EXPECT_EQ(eye->f4, 1420.0f);
             }
             EXPECT_EQ(w.left_eye->f5, 8375.0f);
             EXPECT_EQ(w.right_eye->f5, 8569.0f);
         },
         0},
        {"event 12 calls the open eyes home", 100, 12, 0, 1, 0, 13, 0,
         [](const HookWorld& w) {
             EXPECT_EQ(w.left_eye->frame, 13);
             EXPECT_EQ(w.left_eye->timer, 0);
             EXPECT_EQ(w.left_eye->f5, 8470.0f);
             EXPECT_EQ(w.left_eye->f4, 1460.0f);
             EXPECT_EQ(w.right_eye->timer, 9) << "already at 13";
             EXPECT_EQ(w.shut_eye->frame, 4) << "not open";
             // Event 12 also lets go both held shots, moving frames 0 and 1 to frame 2.
             EXPECT_EQ(w.held0->frame, 2);
             EXPECT_EQ(w.held1->frame, 2);
         },
         0},
        {"event 12 with both eyes destroyed pays 25000", 100, 12, 0, 1, 1, 15, 0, [](const HookWorld&) {}, 25000},
        {"event 14 lets go every held shot", 100, 14, 0, 0, 0, 15, 0,
         [](const HookWorld& w) { EXPECT_EQ(w.held0->frame + w.held1->frame, 4); }, 0},
        {"event 14 with parts lost waits", 50, 14, 0, 0, 0, 14, 0,
         [](const HookWorld& w) { EXPECT_EQ(w.held0->frame + w.held1->frame, 1); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area(7);
        area_progress = 17;
        camera_y = 1394.0f;
        last_boss_part_counter = c.counter;
        last_boss_step = c.event;
        boss_phase = c.phase;
        left_eye_destroyed = c.left;
        right_eye_destroyed = c.right;
        p1_score = 1000;
        const HookWorld w = lay_hook_world();
        arena();
        EXPECT_EQ(last_boss_step, c.event_after);
        EXPECT_EQ(boss_phase, c.phase_after);
        EXPECT_EQ(p1_score, 1000 + c.score);
        c.check(w);
    }
}

TEST_F(Area7Arena, TheSidePodsComeBackInPhaseFour) {
    struct Case {
        int phase, event;
        bool back;
    };
    // Phase 4 with an event below 10 (0 or 9 here) brings both pods back. Event 10, or phase 3 or
    // 5, brings neither.
    const Case cases[] = {{4, 0, true}, {4, 9, true}, {4, 10, false}, {3, 0, false}, {5, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << ", event " << c.event);
        fresh_area(7);
        clear_sounds();
        area_progress = 17;
        camera_y = 1394.0f;
        boss_phase = c.phase;
        last_boss_step = c.event;
        // The pods come back 10 above final_boss_y, so 1300 gives 1290. They are expected in spawn
        // order: i6 1 at 8368, then i6 2 at 8570.
        final_boss_y = 1300;
        arena();
        std::vector<std::shared_ptr<c_med>> pods;
        for (const auto& a : *actor_list)
            if (a->kind == 100) pods.push_back(a);
        ASSERT_EQ(pods.size(), c.back ? 2u : 0u);
        EXPECT_EQ(heard(snd_head, sfx_channel_7), c.back ? 1 : 0);
        if (!c.back) continue;
        EXPECT_EQ(boss_phase, 5);
        EXPECT_EQ(pods[0]->x, 8368.0f);
        EXPECT_EQ(pods[0]->y, 1290.0f);
        EXPECT_EQ(pods[0]->i6, 1);
        EXPECT_EQ(pods[1]->x, 8570.0f);
        EXPECT_EQ(pods[1]->y, 1290.0f);
        EXPECT_EQ(pods[1]->i6, 2);
    }
}

// ---- The floor rises to the roof -------------------------------------------------------------------------------

TEST_F(Area7Arena, TheFloorSpeedsUpToSevenAndCountsTheRoof) {
    area_progress = 20;
    // The view starts just under 1410. It is expected to gain 0.4 exactly once, landing at 1410.3,
    // which is no longer below 1410.
    camera_y = 1409.9f;
    int updates = 0;
    while (area7_scroll_speed < 7.0f && updates < 100) {
        arena();
        ++updates;
        if (area7_scroll_speed < 7.0f) {
            EXPECT_EQ(arena_roof_distance, 0.0f) << "the roof counts from 7 on";
        }
    }
    // 0.2 × 35 = 7, but the single-precision sum can fall just short of 7, which costs one more
    // update.
    EXPECT_GE(updates, 35);
    EXPECT_LE(updates, 36) << "0.2 an update in single precision";
    EXPECT_FLOAT_EQ(camera_y, 1410.3f) << "once, while below 1410";
    const float top = area7_scroll_speed;
    const float roof = arena_roof_distance;
    // The update that lifts the speed to 7 or above counts the roof once. Its 7 for a top in [7,
    // 8) is also what trunc gives.
    EXPECT_EQ(roof, std::trunc(top) == 7.0f ? 7.0f : 0.0f);
    arena(3);
    EXPECT_EQ(area7_scroll_speed, top) << "no faster than 7";
    // At full speed the roof grows by 7 per update, so 3 updates add 21.
    EXPECT_FLOAT_EQ(arena_roof_distance, roof + 21.0f);
}

TEST_F(Area7Arena, FloorBoxesRideInWholePixelsTowardZero) {
    struct Case {
        int y;
        float speed;
        int after;
    };
    // Floor boxes (kind 0) take the speed and are truncated toward zero. For example, -3 + 0.2 =
    // -2.8 becomes -2 and -1 + 0.4 = -0.6 becomes 0, while 100 + 0.2 stays at 100.
    const Case cases[] = {{100, 0.2f, 100}, {100, 1.2f, 101}, {-3, 0.2f, -2}, {-1, 0.4f, 0}, {1600, 7.0f, 1607}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << " by " << c.speed);
        fresh_area(7);
        area_progress = 20;
        camera_y = 1420.0f;
        // Step 20 adds 0.2 while below 7, so starting 0.2 short makes the update land on the
        // case's speed. A speed of 7 is set as it is, since it gets nothing added.
        area7_scroll_speed = c.speed - 0.2f;  // the step adds 0.2 below 7
        if (c.speed >= 7.0f) area7_scroll_speed = 7.0f;
        auto floor = add_box({8300, c.y, 300, 20, 0});
        auto platform = add_box({8300, c.y, 300, 20, 1});
        arena();
        EXPECT_EQ(floor->y, c.after);
        EXPECT_EQ(platform->y, c.y) << "only the floor's kind rides";
    }
}

TEST_F(Area7Arena, AnAirbornePlayerMeetingTheFloorIsSetOnIt) {
    struct Case {
        int state;
        float y;  // the box's top is 1500 after the move
        bool set_down;
    };
    // Only airborne states 7 and 8 are set down, and only within the window shown: 1490 and 1494
    // are set down, 1489 is not. A set-down runner gets vy -0.2 and y 1500 + 30 - 8 = 1522.
    const Case cases[] = {
        {7, 1490.0f, true},  {8, 1490.0f, true},  {7, 1494.0f, true},  {7, 1489.0f, false},
        {1, 1490.0f, false}, {3, 1490.0f, false}, {13, 1490.0f, false}, {14, 1490.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " at " << c.y);
        fresh_area(7);
        area_progress = 20;
        camera_y = 1420.0f;
        area7_scroll_speed = 7.0f;
        add_box({8400, 1493, 100, 30, 0});
        auto p = put_runner({0, 8420.0f, c.y, c.state});
        p->vy = 3.0f;
        arena();
        EXPECT_FLOAT_EQ(p->vy, c.set_down ? -0.2f : 3.0f);
        EXPECT_FLOAT_EQ(p->y, c.set_down ? 1500.0f + 30.0f - 8.0f : c.y);
    }
}

TEST_F(Area7Arena, TheRoofCrushesWhoeverStandsOutsideTheGap) {
    struct Case {
        float x;
        int state;
        bool crushed;
        int state_after;
        float respawn_x;
    };
    // The gap runs from 8372 to 8584 inclusive. Left of it a runner is crushed into state 13 and
    // respawns at 8385. Right of it the runner goes to state 14 and respawns at 8570. A runner
    // already in state 13 is left alone, even outside the gap.
    const Case cases[] = {
        {8371.0f, 1, true, 13, 8385.0f}, {8371.9f, 7, true, 13, 8385.0f}, {8372.0f, 1, false, 1, 0.0f},
        {8584.0f, 7, false, 7, 0.0f},    {8584.5f, 3, true, 14, 8570.0f}, {8700.0f, 8, true, 14, 8570.0f},
        {8300.0f, 13, false, 13, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << ", state " << c.state);
        for (int earned : {0, 1}) {
            fresh_area(7);
            clear_sounds();
            area_progress = 20;
            camera_y = 1420.0f;
            area7_scroll_speed = 7.0f;
            // 2954 + 7 = 2961 passes the 2960 mark in this update. 2946 + 7 = 2953, below, does
            // not.
            arena_roof_distance = 2954.0f;
            ach_hit_the_roof = earned;
            auto p = put_runner({0, c.x, 1300.0f, c.state, 0, 0, 10.0f, 20.0f});
            p->lives = 3;
            arena();  // the roof passes 2960 in this update
            EXPECT_EQ(p->state, c.state_after);
            EXPECT_EQ(p->lives, c.crushed ? 2 : 3);
            EXPECT_EQ(heard(snd_dead, sfx_channel_3), c.crushed ? 1 : 0);
            EXPECT_EQ(hit_the_roof_event, c.crushed ? 1 : 0);
            EXPECT_EQ(ach_hit_the_roof, c.crushed ? 1 : earned);
            if (c.crushed) {
                EXPECT_EQ(p->respawn_x, c.respawn_x);
                EXPECT_EQ(p->respawn_y, 1587.0f);
                EXPECT_EQ(p->y, 2000.0f);
                EXPECT_EQ(p->anim_step, 0);
            }
            // A second update must not take a second life from the same crush.
            arena();
            EXPECT_EQ(p->lives, c.crushed ? 2 : 3) << "one life only";
        }
    }
    // Short of the mark nobody is crushed.
    fresh_area(7);
    area_progress = 20;
    area7_scroll_speed = 7.0f;
    arena_roof_distance = 2946.0f;
    auto p = put_runner({0, 8300.0f, 1300.0f, 1});
    arena();
    EXPECT_EQ(p->state, 1);
}

TEST_F(Area7Arena, TheRoofReachedLaysTheArenaFloorInOneUpdate) {
    area_progress = 20;
    camera_y = 1420.0f;
    area7_scroll_speed = 7.0f;
    // 2989 + 7 = 2996 reaches the roof, so step 21 runs and step 22 follows at once. That is why
    // the roof distance takes 7 twice.
    arena_roof_distance = 2989.0f;
    auto lift_floor = add_prop(38, 8400.0f, 1600.0f);
    auto prop = add_prop(12, 8350.0f, 1000.0f);
    auto old_floor = add_prop(100, 8488.0f, 1500.0f);
    // Only a kind-1 box at exactly y 1620 is widened to x 8382, w 211. The kind-1 box at 1619 and
    // the kind-0 box at 1620 keep their places.
    auto roof_platform = add_box({8300, 1620, 40, 10, 1});
    auto other_platform = add_box({8300, 1619, 40, 10, 1});
    auto solid_at_1620 = add_box({8300, 1620, 40, 10, 0});
    arena();  // 2996: 21, and at once 22
    EXPECT_EQ(area_progress, 22);
    EXPECT_EQ(heard(snd_stomp, sfx_channel_10), 1);
    EXPECT_FALSE(prop_listed(lift_floor));
    std::shared_ptr<c_dun> laid;
    for (const auto& p : *prop_list)
        if (p->kind == 100 && p != old_floor) laid = p;
    ASSERT_NE(laid, nullptr);
    EXPECT_EQ(laid, prop_list->last()) << "appended";
    // The laid floor is a new kind-100 prop, set at 8488, 1629 with base_y equal to y.
    EXPECT_EQ(laid->x, 8488.0f);
    EXPECT_EQ(laid->y, 1629.0f) << "step 22 leaves the arena's floor where it is laid";
    EXPECT_EQ(laid->base_y, 1629.0f);
    EXPECT_FLOAT_EQ(old_floor->y, 1507.0f) << "moved by step 20, not by step 22";
    EXPECT_FLOAT_EQ(prop->y, 1014.0f) << "steps 20 and 22 both";
    EXPECT_EQ(roof_platform->x, 8382);
    EXPECT_EQ(roof_platform->w, 211);
    EXPECT_EQ(other_platform->x, 8300);
    EXPECT_EQ(solid_at_1620->x, 8300);
    EXPECT_EQ(count_kind(109), 1);
    for (const auto& a : *actor_list)
        if (a->kind == 109) {
            EXPECT_EQ(a->x, 8597.0f);
            EXPECT_EQ(a->y, 1629.0f);
            EXPECT_FLOAT_EQ(a->f3, 0.7f);
        }
    EXPECT_FLOAT_EQ(arena_roof_distance, 2989.0f + 7.0f + 7.0f);
    arena(3);
    EXPECT_EQ(heard(snd_stomp, sfx_channel_10), 1) << "one update only";
    EXPECT_EQ(count_kind(109), 1);
}

TEST_F(Area7Arena, PastTheRoofTheFloorRisesOnTo3210) {
    area_progress = 22;
    area7_scroll_speed = 7.0f;
    // 3183 + 7 = 3190, then 3197 and 3204, all still step 22. 3211 is past 3210 and turns to 23.
    arena_roof_distance = 3183.0f;
    camera_y = 1410.0f;
    const Scenery s = lay_scenery();
    auto arena_floor = add_prop(100, 8488.0f, 1629.0f);
    auto floor_box = add_box({8300, 1600, 300, 20, 0});
    arena();
    EXPECT_EQ(area_progress, 22);
    EXPECT_FLOAT_EQ(arena_roof_distance, 3190.0f);
    expect_moved(s, 7.0f, 0.0f, 0.0f, 7.0f, 0.0f);
    // The arena's floor prop, kind 100, holds at 1629, while the other props and the bodies take
    // the 7 px.
    EXPECT_EQ(arena_floor->y, 1629.0f);
    EXPECT_EQ(floor_box->y, 1607);
    arena(2);
    EXPECT_EQ(area_progress, 22) << "3204";
    arena();
    EXPECT_EQ(area_progress, 23) << "3211";
    const float roof = arena_roof_distance;
    arena(5);
    EXPECT_EQ(arena_roof_distance, roof) << "23 stands";
    // The floor box moves 7 px in each of the three updates that are still step 22. In step 23 it
    // stands with the roof.
    EXPECT_EQ(floor_box->y, 1607 + 21);
}

// ---- Debris ------------------------------------------------------------------------------------------------------

TEST_F(Area7Arena, DebrisFallsInItsLanesOnTheTenClock) {
    struct Case {
        int step;
        float roof;
        int clock10;
        std::vector<int> lanes;
    };
    // At steps 22 and 23, clock 10 at 0 drops pieces in lanes 0 and 212, clock 10 at 5 drops one
    // in lane 106, and clock 10 at 3 drops nothing. Step 20 drops debris only once the roof is
    // past 2830. Steps 19 and 24 drop none here.
    const Case cases[] = {
        {22, 3000.0f, 0, {0, 212}}, {23, 3300.0f, 0, {0, 212}}, {23, 3300.0f, 5, {106}}, {23, 3300.0f, 3, {}},
        {20, 2831.0f, 5, {106}},    {20, 2830.0f, 0, {}},       {19, 0.0f, 0, {}},       {24, 0.0f, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << ", roof " << c.roof << ", clock " << c.clock10);
        fresh_area(7);
        area_progress = c.step;
        camera_x = 8328.0f;
        camera_y = 1410.7f;
        area7_scroll_speed = c.step == 24 ? 0.0f : 0.2f;
        arena_roof_distance = c.roof;
        anim_clock_10 = c.clock10;
        anim_clock_6 = anim_clock_12 = 1;
        last_boss_part_counter = 5;
        boss_stage_frames = 0;
        random_seed = 77;
        arena();
        const auto debris = shots_of_type(107);
        ASSERT_EQ(debris.size(), c.lanes.size());
        // Each piece draws its speed, its look and its place in the lane, in that order.
        random_seed = 77;
        for (std::size_t i = 0; i < debris.size(); ++i) {
            const float fa = math_rnd_range(4.0f, 7.0f);
            const float look = math_rnd(3.0f);
            const float across = math_rnd(106.0f);
            // x is truncated after adding the draw to the view, then the lane is added. For
            // example, a draw of 50.7 in lane 212 gives int(8378.7) + 212 = 8590.
            EXPECT_EQ(debris[i]->x, static_cast<float>(static_cast<int>(8328.0f + across) + c.lanes[i]));
            EXPECT_EQ(debris[i]->y, 1360.0f);
            EXPECT_EQ(debris[i]->state, 0);
            EXPECT_FLOAT_EQ(debris[i]->fa, fa);
            EXPECT_EQ(debris[i]->ib, static_cast<int>(look));
            EXPECT_GE(debris[i]->ib, 0);
            EXPECT_LE(debris[i]->ib, 2);
        }
    }
}

TEST_F(Area7Arena, TheCollapsesDebrisByTheShipsPhaseAndTheCounter) {
    struct Case {
        int phase;
        float counter;  // after this update's count
        int clock10, clock12, clock6;
        int above, below, right;
        int right_offset;
    };
    // Columns are phase, counter after the update, clocks 10/12/6, then the counts above, below
    // and right, and the right column's offset. For example, phase 1 at 200 with clock 12 at 4
    // gives 2 above and 1 right between 1280 and 1350.
    const Case cases[] = {
        {0, 50.0f, 0, 1, 1, 2, 0, 0, 0},      {0, 100.0f, 0, 0, 0, 0, 0, 0, 0},    {0, 150.0f, 0, 1, 1, 0, 2, 0, 0},
        {1, 20.0f, 5, 1, 1, 0, 1, 0, 0},      {2, 30.0f, 0, 1, 1, 0, 0, 0, 0},     {1, 50.0f, 0, 0, 0, 0, 0, 0, 0},
        {2, 99.0f, 0, 0, 0, 0, 0, 0, 0},      {1, 200.0f, 0, 4, 1, 2, 0, 1, 80},   {2, 200.0f, 3, 8, 1, 0, 0, 1, 160},
        {1, 339.0f, 5, 0, 1, 1, 0, 1, 0},     {1, 340.0f, 0, 0, 0, 0, 0, 0, 0},    {1, 400.0f, 0, 0, 2, 0, 0, 1, 40},
        {0, 400.0f, 0, 1, 4, 0, 2, 1, 110},   {2, 500.0f, 3, 3, 0, 0, 0, 1, -30},  {2, 500.0f, 3, 3, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << ", counter " << c.counter << ", clocks " << c.clock10
                                        << "/" << c.clock12 << "/" << c.clock6);
        fresh_area(7);
        area_progress = 24;
        camera_x = 8328.0f;
        camera_y = 1200.0f;
        escape_phase = c.phase;
        // The update adds 1 to the speed, which acts as the collapse's counter, so the test starts
        // it 1 short of the counter in the table.
        area7_scroll_speed = c.counter - 1.0f;
        anim_clock_10 = c.clock10;
        anim_clock_12 = c.clock12;
        anim_clock_6 = c.clock6;
        // The kind-119 actor in state 4 is expected to be set to state 1 by every collapse update.
        auto swarmer = put_kind(119, 8400, 1300, 4);
        arena();
        EXPECT_FLOAT_EQ(area7_scroll_speed, c.counter);
        EXPECT_EQ(swarmer->state, 1);
        int above = 0, below = 0, right = 0;
        for (const auto& d : shots_of_type(107)) {
            // Right pieces appear at the view's x + 390. Above pieces appear at y 1150 (view - 50)
            // and fall with fa between 4 and 7. Below pieces appear at 1490 (view + 290) in state
            // 2 with fa between -7 and -4.
            if (d->x == 8328.0f + 390.0f) {
                ++right;
                EXPECT_GE(d->y, 1200.0f + c.right_offset);
                EXPECT_LT(d->y, 1200.0f + 70.0f + c.right_offset);
                EXPECT_EQ(d->state, 0);
                EXPECT_GE(d->fa, 4.0f);
                EXPECT_LE(d->fa, 7.0f);
            } else if (d->y == 1150.0f) {
                ++above;
                EXPECT_EQ(d->state, 0);
                EXPECT_GE(d->fa, 4.0f);
            } else if (d->y == 1490.0f) {
                ++below;
                EXPECT_EQ(d->state, 2);
                EXPECT_LE(d->fa, -4.0f);
                EXPECT_GE(d->fa, -7.0f);
            } else {
                // A piece in none of the three places fails the case, so a spawn in an unexpected
                // place cannot go unnoticed.
                ADD_FAILURE() << "a piece at " << d->x << ", " << d->y;
            }
        }
        EXPECT_EQ(above, c.above);
        EXPECT_EQ(below, c.below);
        EXPECT_EQ(right, c.right);
    }
}

// Once the ship has landed nothing falls between the counts of 30 and 100, whatever the clocks show.
TEST_F(Area7Arena, NothingFallsBetween30And100OnceTheShipLanded) {
    for (int phase : {1, 2}) {
        fresh_area(7);
        area_progress = 24;
        escape_phase = phase;
        area7_scroll_speed = 29.0f;
        // 71 updates take the counter from 29 to 100, and the mod cycles put every clock through
        // every value along the way.
        for (int u = 0; u < 71; ++u) {
            anim_clock_10 = u % 10;
            anim_clock_12 = u % 12;
            anim_clock_6 = u % 6;
            arena();
        }
        EXPECT_FLOAT_EQ(area7_scroll_speed, 100.0f);
        EXPECT_EQ(shots_of_type(107).size(), 0u) << phase;
    }
}

// ---- The clearing -------------------------------------------------------------------------------------------------

TEST_F(Area7Arena, TheLiftClearsWhatSankBelowTheView) {
    struct Case {
        Role role;
        int progress;
        bool clears;
    };
    // Offline and both host roles clear at progress 6. Progress 5 and 7 do not clear even offline.
    const Case cases[] = {
        {k_offline, 6, true}, {k_running_host, 6, true}, {k_host_without_steam, 6, true}, {k_offline, 5, false},
        {k_offline, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.role.name << " at " << c.progress);
        fresh_area(7);
        set_role(c.role);
        level_frame = 1000;
        area_section_step = 9;
        camera_x = k_view_x;
        camera_y = 1445.0f;
        area_progress = c.progress;
        area7_scroll_speed = 0.0f;
        camera_hold = 1;
        auto kept = add_prop(12, 8350.0f, 1765.0f);
        // The limit is the view's y plus 320, here 1765. A prop at 1765 is kept, while one at
        // 1765.5 is dropped, as is the actor at 1766. The kind-38 floor at 1600 is kept by all
        // roles.
        auto sunk = add_prop(12, 8350.0f, 1765.5f);
        auto floor = add_prop(38, 8350.0f, 1600.0f);
        auto kept_actor = put_kind(50, 8400, 1765);
        auto sunk_actor = put_kind(50, 8400, 1766);
        run7();
        EXPECT_TRUE(prop_listed(kept));
        EXPECT_TRUE(prop_listed(floor));
        EXPECT_EQ(prop_listed(sunk), !c.clears);
        EXPECT_EQ(kept_actor->remove, 0);
        EXPECT_EQ(sunk_actor->remove, c.clears ? 1 : 0);
    }
}

TEST_F(Area7Arena, TheClientsSceneryFollowsTheHostsShift) {
    struct Case {
        int host_view_x;
        int shift;
        bool follows;
    };
    // The shift is any 16-bit number the packet carries: it only moves props, never picks one.
    const Case cases[] = {
        {8100, 300, false}, {8101, 300, true}, {8328, 0, true}, {8328, -32768, true}, {8328, 32767, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "host at " << c.host_view_x << ", shift " << c.shift);
        fresh_area(7);
        set_role(k_client);
        area7_checkpoint = 1;  // taken already: the client writes no slot here
        level_frame = 1000;
        area_section_step = 9;
        camera_x = k_view_x;
        camera_y = 1395.0f;
        area_progress = 2;  // whatever the host's progress
        netplay_in_packet.poke_s16(k_packet_camera_x, c.host_view_x);
        netplay_in_packet.poke_s16(k_packet_area7_prop_y, c.shift);
        auto floor = add_prop(38, 8350.0f, 1600.0f);
        auto prop = add_prop(12, 8350.0f, 1000.0f);
        prop->y = 3.0f;  // the client's own y is overwritten
        auto marker = add_prop(101, 8328.0f, -4305.0f);
        run7();
        EXPECT_EQ(prop_listed(floor), !c.follows);
        if (!c.follows) {
            EXPECT_EQ(prop->y, 3.0f);
            continue;
        }
        const float y = 1000.0f + static_cast<float>(c.shift);
        // A shifted prop below the view's y + 320 (1715) is dropped. The shift 32767 gives 33767
        // and drops it, while 300 gives 1300 and keeps it.
        EXPECT_EQ(prop_listed(prop), !(y > 1395.0f + 320.0f));
        if (prop_listed(prop)) {
            EXPECT_EQ(prop->y, y);
        }
        EXPECT_EQ(marker->y, -4305.0f + static_cast<float>(c.shift));
    }
}

}  // namespace test_area7_arena
}  // namespace zv::test
