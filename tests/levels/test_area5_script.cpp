// The area-5 script: its frame-1 reset and its one random draw, the players' entry on frame 2, the
// frame-3 build (boxes, props with the five script pieces, level actors with the two moved runners,
// markers, the hard extras), the music, the geometry sections (each once, only in its band, with
// what they clear), the box window's expiry behind them, the props dropped behind, the holds and
// zone flags, the left margins, the one- and two-player camera machines, the miniboss's call and
// push, the boss's entry and the walk out.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "data/level_tables.h"
#include "data/slots.h"
#include "levels/colbox.h"
#include "levels/level_builders.h"
#include "levels/prop.h"
#include "levels/script_world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area5_script {

constexpr int k_marker_shot = 400;
constexpr int k_miniboss = 51;
constexpr int k_boss = 53;

// Boxes a table of box records, or of slope records, makes.
int box_records(std::span<const int> table) { return static_cast<int>(table.size()) / k_box_record_size; }
// Sums the first value of each slope record, counting a negative one as zero; for example, records
// whose first values are 3, -1 and 2 give 5 boxes.
int slope_steps(std::span<const int> table) {
    int n = 0;
    for (std::size_t at = 0; at < table.size(); at += k_slope_record_size) n += std::max(table[at], 0);
    return n;
}

// A frame of the camera machine: from a progress step and a camera, with the runners given, to the
// step and camera after the frame.
struct StepCase {
    // Label shown by SCOPED_TRACE, so a failing case can be told apart inside the loop.
    const char* what;
    // area_progress before the frame; the cases use negative steps as well as positive ones, and
    // the machine treats each value as its own step.
    int progress;
    // Placed with put_runner before the frame; the first value of each is the player index.
    std::vector<Runner> runners;
    float camera_x, camera_y;
    // Expected area_progress after exactly one call of the script.
    int progress_after;
    float camera_x_after, camera_y_after;
};

// Every test runs the area-5 script against the shared ScriptWorld globals; each case in a loop
// calls fresh_area5 first, so no case sees what an earlier one left.
class Area5Script : public ScriptWorld {
protected:
    // current_area must be 5 or the script does nothing (see StaysStillOutsideAreaFive), and both
    // music sounds are given so that music_starts can count their starts.
    void SetUp() override {
        ScriptWorld::SetUp();
        current_area = 5;
        give_sounds({&music_area_5, &music_miniboss});
    }

    static void fresh_area5() { fresh_area(5); }
    // One script call is one game frame; level_frame is advanced by the script, not here.
    static void run5(int frames = 1) {
        for (int i = 0; i < frames; ++i) run_area5_script();
    }
    // Zeroing level_frame makes the next call frame 1, the reset frame, so play5_to_frame(3) runs
    // the reset, the players' entry and the build in that order.
    static void play5_to_frame(int last) {
        level_frame = 0;
        run5(last);
    }
    // Props start with y and base_y both at 300; the default kind 2 keeps them apart from the
    // script's kind-99 pieces.
    static std::shared_ptr<c_dun> add_prop(float x, int kind = 2) {
        auto prop = std::make_shared<c_dun>();
        prop->kind = kind;
        prop->x = x;
        prop->y = 300.0f;
        prop->base_y = 300.0f;
        prop_list->add_last(prop);
        return prop;
    }
    static std::vector<std::shared_ptr<c_colbox>> all_boxes() {
        std::vector<std::shared_ptr<c_colbox>> out;
        for (const auto& b : *colbox_list) out.push_back(b);
        return out;
    }
    // Each case in a fresh area with every section built (nothing more to build), `players` in the
    // game and `in_play` of them taking part.
    static void run_step_cases(const std::vector<StepCase>& cases, int players, int in_play) {
        for (const StepCase& c : cases) {
            SCOPED_TRACE(c.what);
            fresh_area5();
            set_players(players, in_play);
            for (const Runner& r : c.runners) put_runner(r);
            mid_area(c.camera_x, c.camera_y, c.progress);
            area_section_step = 4;
            run5();
            EXPECT_EQ(area_progress, c.progress_after);
            EXPECT_FLOAT_EQ(camera_x, c.camera_x_after);
            EXPECT_FLOAT_EQ(camera_y, c.camera_y_after);
        }
    }
    // Matches by exact float equality, so an actor moved by even a fraction of a pixel no longer
    // counts.
    static int actors_at(float x, float y) {
        int n = 0;
        for (const auto& a : *actor_list)
            if (a->x == x && a->y == y) ++n;
        return n;
    }
};

// ---- Frames 1 to 10 ------------------------------------------------------------------------------------

TEST_F(Area5Script, FrameOneResetsTheAreaWithOneDraw) {
    // Every value the reset must clear is first set to a nonzero value, so each zero checked
    // afterwards shows the reset clearing it.
    camera_x = 800.0f;
    camera_y = 20.0f;
    area_progress = 9;
    for (int* v : {&area5_boss_anim_a, &area5_boss_anim_b, &area5_boss_opening_frame, &area5_boss_stage,
                   &miniboss_music_count, &area_section_step, &area5_route, &area5_boss_wounds, &area5_growths_alive,
                   &net_miniboss_5_killed, &pickups_area5, &boss_defeat_step,
                   &area_transition_frames, &players_exited})
        *v = 3;
    area5_growth_point = 9;
    host_event_sound_code = 3;

    // One draw with the same seed records what the seed becomes after exactly one call of
    // math_rnd(5.0f); the seed is then put back so the script's own draw starts from 1234 too.
    random_seed = 1234;
    const float draw = math_rnd(5.0f);
    const int seed_after_one_draw = random_seed;
    random_seed = 1234;

    play5_to_frame(1);
    EXPECT_EQ(level_frame, 1);
    EXPECT_EQ(camera_x, 0.0f);
    EXPECT_EQ(camera_y, 240.0f);
    EXPECT_EQ(area_progress, 1);
    // The growth point is the same draw truncated to int, so it lies from 0 to 4.
    EXPECT_EQ(area5_growth_point, static_cast<int>(draw));
    EXPECT_EQ(random_seed, seed_after_one_draw) << "exactly one draw";
    for (int* v : {&area5_boss_anim_a, &area5_boss_anim_b, &area5_boss_opening_frame, &area5_boss_stage,
                   &miniboss_music_count, &area_section_step, &area5_route, &area5_boss_wounds, &area5_growths_alive,
                   &net_miniboss_5_killed, &pickups_area5, &boss_defeat_step,
                   &area_transition_frames, &players_exited})
        EXPECT_EQ(*v, 0);
    EXPECT_EQ(host_event_sound_code, 0);

    // Frame 2 must neither reset area_progress nor draw again; the seed still equal to the
    // one-draw value proves both.
    area_progress = 9;
    run5();
    EXPECT_EQ(area_progress, 9) << "frame 2 resets nothing";
    EXPECT_EQ(random_seed, seed_after_one_draw) << "and draws nothing";
}

TEST_F(Area5Script, StaysStillOutsideAreaFive) {
    // In area 4, twelve calls leave everything as it was: level_frame stays 0, so the frame
    // counter does not even advance, and no list gains an entry.
    current_area = 4;
    camera_y = 33.0f;
    const int seed = random_seed;
    play5_to_frame(12);
    EXPECT_EQ(level_frame, 0);
    EXPECT_EQ(camera_y, 33.0f);
    EXPECT_EQ(random_seed, seed);
    EXPECT_EQ(player_list->count(), 0);
    EXPECT_EQ(actor_list->count(), 0);
    EXPECT_EQ(prop_list->count(), 0);
}

TEST_F(Area5Script, PlayersEnterOnFrameTwoWhileTheyHaveLives) {
    // The shared helper is given this area's reset and frame functions together with the two
    // points it checks the entering players against.
    expect_players_enter_on_frame_two(fresh_area5, run5, {40, 390}, {10, 390});
}

TEST_F(Area5Script, FrameThreeBuildsTheAreaOnce) {
    struct Hard {
        float x, y;
        int kind;
    };
    // The ten hard-mode extras, in the order they must follow the table's actors: x, y and kind
    // each.
    const std::vector<Hard> hard = {{890, 285, 50},  {2157, 430, 45}, {2193, 430, 45}, {2229, 430, 45}, {3237, 390, 45},
                                    {3273, 390, 45}, {3310, 390, 45}, {5259, 583, 41}, {5918, 610, 41}, {6110, 612, 42}};
    struct Case {
        Role role;
        const char16_t* difficulty_text;
        bool extras;
    };
    // Extras appear only with the difficulty text "hard", whether offline or running as host; a
    // client builds no boxes, but it still gets the props and markers.
    const Case cases[] = {
        {k_offline, u"normal", false}, {k_offline, u"easy", false}, {k_offline, u"hard", true},
        {k_running_host, u"hard", true}, {k_client, u"normal", false},
    };
    // Number of actors the spawn table makes: its size divided by the spawn record size.
    const std::size_t level_actors = area5_spawn_table.size() / k_spawn_record_size;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.role.name << (c.extras ? ", hard" : ""));
        fresh_area5();
        set_role(c.role);
        difficulty = c.difficulty_text;
        // Two frames in, nothing has been built yet; the build belongs to frame 3 alone.
        play5_to_frame(2);
        EXPECT_EQ(actor_list->count(), 0);
        EXPECT_EQ(prop_list->count(), 0);
        EXPECT_EQ(colbox_list->count(), 0);
        EXPECT_EQ(enemy_shot_list->count(), 0);
        run5();
        EXPECT_EQ(colbox_list->count(), c.role.role == k_client.role ? 0 : 16);
        EXPECT_EQ(prop_list->count(), 805) << "800 from the table, five from the script";
        EXPECT_EQ(static_cast<int>(shots_of_type(k_marker_shot).size()), 23);
        const auto made = actors();
        // ASSERT rather than EXPECT, because the loop below indexes past level_actors and would
        // read outside the vector on a short list.
        ASSERT_EQ(made.size(), level_actors + (c.extras ? hard.size() : 0));
        if (c.extras) {
            for (std::size_t i = 0; i < hard.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "extra " << i);
                const c_med& a = *made[level_actors + i];
                EXPECT_EQ(a.x, hard[i].x);
                EXPECT_EQ(a.y, hard[i].y);
                EXPECT_EQ(a.kind, hard[i].kind);
                EXPECT_EQ(a.state, 0);
                EXPECT_EQ(a.timer, 0);
            }
        }
        // A fourth frame must add no actors, props or markers; the build runs once.
        run5();
        EXPECT_EQ(actors().size(), made.size()) << "built once";
        EXPECT_EQ(prop_list->count(), 805);
        EXPECT_EQ(static_cast<int>(shots_of_type(k_marker_shot).size()), 23);
    }
}

// The five kind-99 pieces come last in the list, at their places, y and base_y alike.
TEST_F(Area5Script, FrameThreeAppendsTheFiveScriptPieces) {
    // The first 800 props come from the table and the five script pieces follow them, so indexes
    // 800 to 804 hold the pieces in the order listed.
    play5_to_frame(3);
    std::vector<std::shared_ptr<c_dun>> props;
    for (const auto& prop : *prop_list) props.push_back(prop);
    ASSERT_EQ(props.size(), 805u);
    struct Piece {
        float x, y;
    };
    const Piece pieces[] = {{3040, 461}, {3060, 265}, {3463, 458}, {4701, 659}, {6450, 68}};
    for (std::size_t i = 0; i < 5; ++i) {
        const c_dun& prop = *props[800 + i];
        EXPECT_EQ(prop.kind, 99);
        EXPECT_EQ(prop.x, pieces[i].x);
        EXPECT_EQ(prop.y, pieces[i].y);
        EXPECT_EQ(prop.base_y, pieces[i].y);
    }
    for (std::size_t i = 0; i < 800; ++i) EXPECT_NE(props[i]->kind, 99) << "the table holds none";
}

TEST_F(Area5Script, FrameThreeLaysTheMarkers) {
    struct Marker {
        float x, y;
        int code;
    };
    // Markers are compared by index, so the order in which they are laid matters as much as their
    // places; codes repeat, as with 11 at four places.
    const std::vector<Marker> expected = {
        {580, 420, 0},   {675, 420, 1},   {790, 385, 3},   {1700, 420, 0},  {1892, 385, 4},  {1889, 420, 5},
        {2316, 420, 6},  {2501, 420, 1},  {2560, 390, 3},  {2745, 420, 7},  {4930, 620, 1},  {5035, 585, 8},
        {5096, 550, 4},  {5400, 630, 6},  {5468, 580, 10}, {5768, 645, 5},  {5503, 615, 9},  {6580, 540, 11},
        {6533, 610, 10}, {6073, 590, 4},  {580, 380, 11},  {1225, 390, 11}, {2323, 378, 11}};
    play5_to_frame(3);
    const auto markers = shots_of_type(k_marker_shot);
    ASSERT_EQ(markers.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(markers[i]->x, expected[i].x) << i;
        EXPECT_EQ(markers[i]->y, expected[i].y) << i;
        EXPECT_EQ(markers[i]->ib, expected[i].code) << i;
    }
}

// The runner recorded at (3940, 481) stands at y 495, the one at (4111, 495) at x 4100; an actor
// placed a pixel off either point stays where it is.
TEST_F(Area5Script, FrameThreeMovesTheTwoRunners) {
    // Each neighbour differs by one pixel in y from a recorded point, which shows that the move
    // needs an exact match of both x and y.
    auto beside_first = add_actor(3940, 482, 46);
    auto beside_second = add_actor(4111, 494, 46);
    auto first = add_actor(3940, 481, 46);
    auto second = add_actor(4111, 495, 46);
    play5_to_frame(3);
    EXPECT_EQ(first->x, 3940.0f);
    EXPECT_EQ(first->y, 495.0f);
    EXPECT_EQ(second->x, 4100.0f);
    EXPECT_EQ(second->y, 495.0f);
    EXPECT_EQ(beside_first->y, 482.0f);
    EXPECT_EQ(beside_second->x, 4111.0f);
    // The table's own two runners moved the same way.
    EXPECT_EQ(actors_at(3940, 481), 0);
    EXPECT_EQ(actors_at(4111, 495), 0);
    EXPECT_EQ(actors_at(3940, 495), 2);
    EXPECT_EQ(actors_at(4100, 495), 2);
}

TEST_F(Area5Script, TheMusicStartsOnFrameTen) {
    // Nine frames give no music; the tenth starts it at full fade, and the next five do not start
    // it again.
    play5_to_frame(9);
    EXPECT_EQ(music_starts(music_area_5), 0);
    run5();
    EXPECT_EQ(music_starts(music_area_5), 1);
    EXPECT_EQ(music_fade, music_fade_full);
    run5(5);
    EXPECT_EQ(music_starts(music_area_5), 1);
}

// ---- The geometry sections -----------------------------------------------------------------------

struct SectionCase {
    const char* what;
    int step, route;
    float camera_x, camera_y;
    // Boxes in colbox_list after one frame in a fresh area; frame 3 is never run here, so every
    // box comes from the section.
    int boxes_built;
    int step_after, route_after;
    // Checked only when not empty; it is taken from the first four values of the section's box
    // table.
    std::vector<int> first_box;  // x, y, w, h of the first box built
};

TEST_F(Area5Script, EachSectionIsBuiltOnceOnlyInItsBand) {
    // A section's box count is its box records plus the steps of each of its slope tables; the
    // upper route's second section and the lower route's section past 5000 have no box table.
    const int first = box_records(area5_box_table_2) + slope_steps(area5_slope_up_table) + slope_steps(area5_slope_down_table);
    const int upper = box_records(area5_box_table_3) + slope_steps(area5_slope_up_table_2) + slope_steps(area5_slope_down_table_2);
    const int upper_on = slope_steps(area5_slope_up_table_3) + slope_steps(area5_slope_down_table_3);
    const int chamber = box_records(area5_box_table_4) + slope_steps(area5_slope_up_table_4);
    const int lower = box_records(area5_box_table_5) + slope_steps(area5_slope_up_table_5) + slope_steps(area5_slope_down_table_4);
    auto first_box_of = [](std::span<const int> table) {
        return std::vector<int>(table.begin(), table.begin() + 4);
    };
    // The bands are strict: 2500 builds nothing and 2500.5 builds. At the fork the upper route
    // needs camera_x above 4040 with camera_y below 130, the lower one camera_x above 3730 with
    // camera_y above 340; from 130 to 340 neither is taken.
    const std::vector<SectionCase> cases = {
        {"the first section at 2500: not yet", 0, 0, 2500, 240, 0, 0, 0, {}},
        {"the first section past 2500", 0, 0, 2500.5f, 240, first, 1, 0, first_box_of(area5_box_table_2)},
        {"high past 4040: the upper route", 1, 0, 4040.5f, 129, upper, 2, 1, first_box_of(area5_box_table_3)},
        {"past 4040 at 130: neither route", 1, 0, 4041, 130, 0, 1, 0, {}},
        {"past 4040 at 200: neither route", 1, 0, 4500, 200, 0, 1, 0, {}},
        {"past 4040 at 340: neither route", 1, 0, 4500, 340, 0, 1, 0, {}},
        {"high at 4040: not yet", 1, 0, 4040, 100, 0, 1, 0, {}},
        {"low past 3730: the lower route", 1, 0, 3730.5f, 341, lower, 2, 2, first_box_of(area5_box_table_5)},
        {"low at 3730: not yet", 1, 0, 3730, 400, 0, 1, 0, {}},
        {"upper route past 4680", 2, 1, 4681, 100, upper_on, 3, 1, {}},
        {"lower route past 4680: not its section", 2, 2, 4681, 400, 0, 2, 2, {}},
        {"upper route past 5740, high", 3, 1, 5741, 19, chamber, 4, 1, first_box_of(area5_box_table_4)},
        {"upper route past 5740 at 20", 3, 1, 5741, 20, 0, 3, 1, {}},
        {"lower route past 5000, low: nothing to build", 2, 2, 5001, 341, 0, 3, 2, {}},
        {"lower route past 5000 at 340", 2, 2, 5001, 340, 0, 2, 2, {}},
        {"every section built", 4, 1, 9000, 0, 0, 4, 1, {}},
        {"a camera far along opens two in one frame", 0, 0, 4100, 100, first + upper, 2, 1,
         first_box_of(area5_box_table_2)},
    };
    for (const SectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area5();
        mid_area(c.camera_x, c.camera_y, 0);  // progress 0: no camera rule acts
        area_section_step = c.step;
        area5_route = c.route;
        run5();
        EXPECT_EQ(colbox_list->count(), c.boxes_built);
        EXPECT_EQ(area_section_step, c.step_after);
        EXPECT_EQ(area5_route, c.route_after);
        if (!c.first_box.empty() && colbox_list->count() > 0) {
            const c_colbox& b = *colbox_list->first();
            EXPECT_EQ((std::vector<int>{b.x, b.y, b.w, b.h}), c.first_box);
        }
        // The count is unchanged after a second frame, so a section once opened is not built
        // again.
        run5();
        EXPECT_EQ(colbox_list->count(), c.boxes_built) << "once";
    }
}

// What a section clears behind it as it opens.
TEST_F(Area5Script, SectionsClearWhatLiesBehind) {
    struct Thing {
        float x, y;
        bool gone;
    };
    struct Case {
        const char* what;
        int step, route;
        float camera_x, camera_y;
        bool boxes;  // the things are boxes, else actors
        std::vector<Thing> things;
    };
    // Bounds are strict on x: the first section removes actors with x below 1600 at any y, the
    // upper route those with x below 6000 and y above 350, and the lower route boxes with x below
    // 5000 and y below 340.
    const std::vector<Case> cases = {
        {"the first section: actors left of 1600", 0, 0, 2501, 240, false,
         {{1599, 300, true}, {1600, 300, false}, {1599, 900, true}}},
        {"the upper route: actors left of 6000 below 350", 1, 0, 4041, 100, false,
         {{5999, 351, true}, {5999, 350, false}, {6000, 351, false}, {100, 100, false}}},
        {"the lower route: boxes left of 5000 above 340", 1, 0, 3731, 341, true,
         {{4999, 339, true}, {4999, 340, false}, {5000, 339, false}, {0, 253, true}}},
        {"the lower route past 5000: actors left of 3720", 2, 2, 5001, 341, false,
         {{3719, 900, true}, {3720, 900, false}}},
        {"the upper route's second section clears nothing", 2, 1, 4681, 100, false, {{100, 900, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area5();
        mid_area(c.camera_x, c.camera_y, 0);
        area_section_step = c.step;
        area5_route = c.route;
        std::vector<int*> removes;
        // Keeps a pointer to each thing's remove flag; clearing marks the flag and is read after
        // the frame.
        for (const Thing& t : c.things) {
            if (c.boxes)
                removes.push_back(&add_box({static_cast<int>(t.x), static_cast<int>(t.y), 10, 10, 0})->remove);
            else
                removes.push_back(&add_actor(static_cast<int>(t.x), static_cast<int>(t.y), 46)->remove);
        }
        run5();
        for (std::size_t i = 0; i < c.things.size(); ++i)
            EXPECT_EQ(*removes[i], c.things[i].gone ? 1 : 0) << "at " << c.things[i].x << ", " << c.things[i].y;
        // Boxes the new section builds outside the cleared band must keep remove at 0; only boxes
        // in the band may be marked.
        if (c.boxes)
            for (const auto& b : *colbox_list) {
                if (b->y < 340 && b->x < 5000) continue;
                EXPECT_EQ(b->remove, 0) << b->x << ", " << b->y;
            }
    }
}

// Once the first section stands, the box pass drops the corridor's boxes ending left of 2400; on
// the lower route everything ending left of 3500, on the upper route what ends 30 px behind the
// view's left edge.
TEST_F(Area5Script, TheBoxWindowDropsWhatTheRouteLeftBehind) {
    struct Case {
        const char* what;
        int step, route;
        float camera_x, camera_y;
        int right_bound;  // no box ends left of this after the pass
    };
    const Case cases[] = {
        {"first section", 0, 0, 2501, 240, 2400},
        {"lower route", 1, 0, 3731, 341, 3500},
        {"upper route", 1, 0, 4041, 100, 4011},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area5();
        // Playing to frame 3 lays the 16 boxes the build makes, so there is something old for the
        // window to drop once the section stands.
        play5_to_frame(3);
        ASSERT_EQ(colbox_list->count(), 16);
        mid_area(c.camera_x, c.camera_y, 0);
        area_section_step = c.step;
        area5_route = c.route;
        run5();
        // Boxes ending left of the bound are counted after the frame and before the pass, so the
        // pass must remove exactly that many.
        const int before = colbox_list->count();
        int behind = 0;
        for (const auto& b : *colbox_list)
            if (b->x + b->w < c.right_bound) ++behind;
        // Makes sure each case drops something, so the equality below cannot pass without any
        // drop.
        EXPECT_GT(behind, 0) << "the case drops something";
        update_collision_boxes();
        EXPECT_EQ(colbox_list->count(), before - behind);
        for (const auto& b : *colbox_list) EXPECT_GE(b->x + b->w, c.right_bound);
    }
}

// ---- Every frame: props behind, holds, zones and margins ---------------------------------------

TEST_F(Area5Script, PropsMoreThan110BehindTheViewAreDropped) {
    // With camera_x at 1000 the bound is 890: 889.5 is dropped and 890 kept, as a prop exactly 110
    // behind stays; the list order of the rest is kept.
    mid_area(1000, 240, 0);
    add_prop(889.5f);
    add_prop(890);
    add_prop(2000);
    run5();
    std::vector<float> left;
    for (const auto& p : *prop_list) left.push_back(p->x);
    EXPECT_EQ(left, (std::vector<float>{890, 2000}));
}

struct ZoneCase {
    const char* what;
    int progress;
    std::vector<Runner> runners;
    int p1_waiting, p2_waiting;
    // Expected values after the frame for camera_hold, camera_hold_y and the four zone flags.
    int hold, hold_y, p1_zone, p2_zone, p1_zone_b, p2_zone_b;
};

// camera (1000, 240): a take-off point left of 1002 holds the camera, one below 440 the climbs.
TEST_F(Area5Script, HoldsAndZoneFlags) {
    // The eighth runner value is the take-off y; corridor zones need a take-off y below 335, the
    // junction a y above 170, the pit a y above 616 for a living player, and the ledge's b flag a
    // y above 340.
    const std::vector<ZoneCase> cases = {
        {"nothing", 5, {{0, 1100, 300}, {1, 1100, 300}}, 0, 0, 0, 0, 0, 0, 0, 0},
        {"take-off point scrolled out", 5, {{0, 1100, 300, 1, 0, 0, 1001.5f}}, 0, 0, 1, 0, 0, 0, 0, 0},
        {"take-off point at the edge", 5, {{0, 1100, 300, 1, 0, 0, 1002}}, 0, 0, 0, 0, 0, 0, 0, 0},
        {"take-off point low in the view", 5, {{1, 1100, 300, 1, 0, 0, -1, 440.5f}}, 0, 0, 0, 1, 0, 0, 0, 0},
        {"corridor: player 1 high", 1, {{0, 1100, 400, 7, 0, 0, -1, 334}, {1, 1100, 400, 1, 0, 0, -1, 335}}, 0, 0,
         0, 0, 1, 0, 0, 0},
        {"corridor: player 2 high", 1, {{0, 1100, 300, 1, 0, 0, -1, 400}, {1, 1100, 300}}, 0, 0, 0, 0, 0, 1, 0, 0},
        {"a high take-off point counts only in the corridor", 5, {{0, 1100, 300}}, 0, 0, 0, 0, 0, 0, 0, 0},
        {"junction: down the drop", 12, {{0, 1100, 171}, {1, 1100, 170}}, 0, 0, 0, 0, 1, 0, 0, 0},
        {"pit: down and alive", 8, {{0, 1100, 617}, {1, 1100, 617, 13}}, 0, 0, 0, 1, 1, 0, 0, 0},
        {"pit: at 616", 8, {{0, 1100, 616}}, 0, 0, 0, 1, 0, 0, 0, 0},
        {"drop ledge: the b flag", 13, {{0, 1100, 341}, {1, 1100, 340}}, 0, 0, 0, 0, 0, 0, 1, 0},
        {"the b flag only on the ledge", 12, {{1, 1100, 341}}, 0, 0, 0, 0, 0, 1, 0, 0},
        {"waiting to rejoin: in both zones", 5, {{0, 1100, 300}}, 0, 1, 0, 0, 0, 1, 0, 1},
        {"player 1 waiting", 5, {}, 1, 0, 0, 0, 1, 0, 1, 0},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area5();
        set_players(2, 2);
        for (const Runner& r : c.runners) put_runner(r);
        mid_area(1000, 240, c.progress);
        p1_waiting_rejoin = c.p1_waiting;
        p2_waiting_rejoin = c.p2_waiting;
        // Everything is preset to 1 so that each expected 0 shows the frame clearing it rather
        // than leaving it alone.
        camera_hold = camera_hold_y = 1;
        p1_in_zone = p2_in_zone = p1_in_zone_b = p2_in_zone_b = 1;
        area_section_step = 4;  // nothing to build
        run5();
        EXPECT_EQ(camera_hold, c.hold);
        EXPECT_EQ(camera_hold_y, c.hold_y);
        EXPECT_EQ(p1_in_zone, c.p1_zone);
        EXPECT_EQ(p2_in_zone, c.p2_zone);
        EXPECT_EQ(p1_in_zone_b, c.p1_zone_b);
        EXPECT_EQ(p2_in_zone_b, c.p2_zone_b);
    }
}


// The players may stand 2 px beyond the view's left edge, 8 px inside it while the camera's left
// edge lies in one of the stretches; with two players on the upper route also at 3520 to 3528.
TEST_F(Area5Script, LeftMarginsFollowTheCamerasWindows) {
    struct Case {
        float camera_x;
        int players;
        int progress;
        int margin;
    };
    // Each window is open at its right end and closed at its left: 570 gives -2, 570.5 and 578
    // give 8, and 578.5 gives -2 again; the stretch from 3520 to 3528 counts only with two players
    // at progress 2.
    const Case cases[] = {
        {570, 1, 0, -2},   {570.5f, 1, 0, 8},  {578, 1, 0, 8},    {578.5f, 1, 0, -2}, {663.5f, 2, 0, 8},
        {671, 1, 0, 8},    {1690, 1, 0, -2},   {1698, 2, 0, 8},   {2306.25f, 1, 0, 8}, {2314, 1, 0, 8},
        {2507.5f, 1, 0, 8}, {2515.5f, 1, 0, -2}, {4927, 1, 0, -2}, {4935, 1, 0, 8},   {5025.5f, 2, 0, 8},
        {5033, 1, 0, 8},   {5033.5f, 1, 0, -2}, {3525, 1, 0, -2},  {3525, 2, 0, -2},  {3525, 1, 2, -2},
        {3525, 2, 2, 8},   {3520, 2, 2, -2},   {3528, 2, 2, 8},   {3528.5f, 2, 2, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera_x " << c.camera_x << ", " << c.players << " player(s), progress "
                                        << c.progress);
        fresh_area5();
        set_players(c.players, c.players);
        // Both players stand well inside the view, so only the margin value itself is checked, not
        // any move it causes.
        auto p1 = put_runner({0, c.camera_x + 100, 300});
        auto p2 = c.players == 2 ? put_runner({1, c.camera_x + 120, 300}) : nullptr;
        mid_area(c.camera_x, 240, c.progress);
        area_section_step = 4;
        run5();
        EXPECT_EQ(p1->left_margin, c.margin);
        if (p2) {
            EXPECT_EQ(p2->left_margin, c.margin);
        }
    }
}

TEST_F(Area5Script, PlayersAreHeldInsideTheViewUntilTheBossIsBeaten) {
    struct Case {
        int progress;
        float x, x_after;
    };
    // At progress 5 and 9, with camera_x 1000, an x above 1300 is pulled back to 1300; at 20 and
    // 21 the player may go further.
    const Case cases[] = {{5, 1301, 1300}, {5, 1300, 1300}, {9, 1400, 1300}, {20, 1400, 1400}, {21, 1400, 1400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        fresh_area5();
        auto p = put_runner({0, c.x, 300, 28});
        mid_area(1000, 360, c.progress);
        area_section_step = 4;
        run5();
        EXPECT_EQ(p->x, c.x_after);
    }
}


// ---- One player: the steps follow the player ---------------------------------------------------------

// Each rule sees the step the rules above it left, so a step passed lets the next step's rules act
// in the same frame.
TEST_F(Area5Script, OnePlayerStepsFollowThePlayer) {
    // Fork example: progress 1 with the player at x 3661 and y 309 becomes 2, and in the same
    // frame the upper route's rule lifts camera_y from 240 to 238.5; the same rule stops at 120.
    const std::vector<StepCase> cases = {
        {"fork, high: the upper route, whose view rises at once", 1, {{0, 3661, 309}}, 3500, 240, 2, 3500, 238.5f},
        {"fork at 3660: not yet", 1, {{0, 3660, 309}}, 3500, 240, 1, 3500, 240},
        {"fork, low: the lower route, whose view sinks at once", 1, {{0, 3661, 437}}, 3500, 240, 5, 3500, 241.5f},
        {"fork, in between", 1, {{0, 3661, 400}}, 3500, 240, 1, 3500, 240},
        {"upper route: the view rises", 2, {{0, 3800, 200}}, 3700, 121, 2, 3700, 119.5f},
        {"upper route: the view at 120", 2, {{0, 3800, 200}}, 3700, 120, 2, 3700, 120},
        {"miniboss fight: past it high", -2, {{0, 4601, 169}}, 4500, 100, 3, 4500, 98.5f},
        {"miniboss fight: at 170", -2, {{0, 4601, 170}}, 4500, 100, -2, 4500, 100},
        {"behind the miniboss: down the slope, and the next step sinks the view", 3, {{0, 5241, 161}}, 5100, 50, 4, 5100,
         50},
        {"behind the miniboss: the view rises to 10", 3, {{0, 5000, 100}}, 4900, 11, 3, 4900, 9.5f},
        {"on down to the top", 4, {{0, 5621, 169}}, 5500, 100, 10, 5500, 98.5f},
        {"the top: the view at 0", 10, {{0, 5700, 100}}, 5600, 0, 10, 5600, 0},
        {"miniboss beaten: the camera catches up", -4, {{0, 5200, 100}}, 4900, 0, -4, 4903, 0},
        {"miniboss beaten: caught up", -4, {{0, 5052, 100}}, 4900, 0, -5, 4903, 0},
        {"to the junction", -5, {{0, 6366, 100}}, 6200, 0, 11, 6200, 0},
        {"junction: down the drop", 11, {{0, 6431, 171}}, 6300, 100, 12, 6300, 105},
        {"junction: not yet down", 11, {{0, 6431, 170}}, 6300, 100, 11, 6300, 100},
        {"drop: the view sinks to 180", 12, {{0, 6400, 300}}, 6300, 178, 12, 6300, 183},
        {"drop: onto its ledge", 12, {{0, 6289, 341}}, 6200, 180, 13, 6200, 185},
        {"ledge: on to the pit", 13, {{0, 6371, 400}}, 6300, 440, 7, 6290, 440},
        {"lower route: down", 5, {{0, 4181, 521}}, 4100, 360, 6, 4100, 361.5f},
        {"lower route: the view sinks to 360", 5, {{0, 4000, 400}}, 3900, 359, 5, 3900, 360.5f},
        {"lower descent: on to the pit", 6, {{0, 4631, 561}}, 4500, 400, 7, 4500, 401.5f},
        {"to the pit: the camera stops at 6290", 7, {{0, 6420, 500}}, 6300, 440, 7, 6290, 440},
        {"to the pit: the edge", 7, {{0, 6441, 500}}, 6290, 440, 8, 6290, 440},
        {"the pit's edge: jumping in", 8, {{0, 6400, 617}}, 6290, 440, 9, 6290, 445},
        {"the pit's edge: dying on the way in", 8, {{0, 6400, 617, 13}}, 6290, 440, 8, 6290, 440},
        {"the boss: the view goes down to 805", 9, {{0, 6400, 900}}, 6290, 803, 9, 6290, 805},
        {"the boss: the view at 805", 9, {{0, 6400, 900}}, 6290, 805, 9, 6290, 805},
        {"beaten: the walk out takes the camera", 20, {{0, 6441, 900, 28, 0, 0, -1, -1, 451}}, 6500, 805, 21, 6501.5f,
         805},
        {"beaten: not far enough into the walk", 20, {{0, 6441, 900, 28, 0, 0, -1, -1, 450}}, 6500, 805, 20, 6500, 805},
        {"beaten: not walking out", 20, {{0, 6441, 900, 1, 0, 0, -1, -1, 451}}, 6500, 805, 20, 6500, 805},
        {"walking out: the camera to 6645", 21, {{0, 6700, 900, 28}}, 6644, 805, 21, 6645.5f, 805},
        {"walking out: the camera at 6645", 21, {{0, 6700, 900, 28}}, 6645, 805, 21, 6645, 805},
    };
    run_step_cases(cases, 1, 1);
}

// The camera jumps to keep an advancing player 150 px from its left edge, at the steps where it
// follows.
TEST_F(Area5Script, OnePlayerCameraFollowsAnAdvancingPlayer) {
    // Follow example: a player at x 500 sets camera_x to 500 minus 150, that is 350, but only if
    // that is further right than where the camera already is.
    const std::vector<StepCase> cases = {
        {"running", 1, {{0, 500, 400, 3}}, 300, 240, 1, 350, 240},
        {"running, not advancing this frame", 1, {{0, 500, 400, 3, 0, 1}}, 300, 240, 1, 300, 240},
        {"in the air to the right", 1, {{0, 500, 400, 7, 1}}, 300, 240, 1, 350, 240},
        {"in the air to the left", 1, {{0, 500, 400, 7, 2}}, 300, 240, 1, 300, 240},
        {"standing", 1, {{0, 500, 400, 1}}, 300, 240, 1, 300, 240},
        {"already in the lead", 1, {{0, 500, 400, 3}}, 350, 240, 1, 350, 240},
        {"upper route", 2, {{0, 3900, 200, 3}}, 3700, 120, 2, 3750, 120},
        {"lower descent", 6, {{0, 4500, 500, 3}}, 4300, 400, 6, 4350, 400},
        {"drop ledge", 13, {{0, 6350, 500, 3}}, 6150, 440, 13, 6200, 440},
        {"to the junction", -5, {{0, 6300, 100, 3}}, 6100, 0, -5, 6150, 0},
        {"to the pit", 7, {{0, 6400, 500, 3}}, 6200, 440, 7, 6250, 440},
        {"not behind the miniboss", 3, {{0, 5100, 100, 3}}, 4900, 10, 3, 4900, 10},
        {"not at the pit's edge", 8, {{0, 6400, 500, 3}}, 6200, 440, 8, 6200, 440},
        {"not on the walk out", 21, {{0, 6700, 900, 28}}, 6400, 805, 21, 6401.5f, 805},
    };
    run_step_cases(cases, 1, 1);
}

// A dying player's take-off point up on the ledges is moved down to 520 on the way to the pit.
TEST_F(Area5Script, TakeOffPointsAreLoweredOnTheWayToThePit) {
    struct Case {
        const char* what;
        int players;
        int progress;
        int state;
        float camera_y;
        float respawn_y, respawn_y_after;
    };
    // A dying state (13 or 14) at progress 7 or 13 raises a take-off y below 520 to 520; with two
    // players, camera_y above 410 does it for a living player too.
    const Case cases[] = {
        {"one player dying on the way to the pit", 1, 7, 13, 440, 500, 520},
        {"one player dying to the left on the ledge", 1, 13, 14, 440, 300, 520},
        {"one player alive", 1, 7, 1, 440, 500, 500},
        {"one player dying on the lower route", 1, 5, 13, 360, 500, 500},
        {"already low", 1, 7, 13, 440, 530, 530},
        {"two players, the view low", 2, 7, 1, 411, 500, 520},
        {"two players, the view at 410", 2, 13, 1, 410, 500, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area5();
        set_players(c.players, 1);
        // x 4000 with camera_x 3900 keeps the player short of every step's gate, so no step
        // changes and only the take-off point is tested.
        auto p = put_runner({0, 4000, 500, c.state, 0, 0, -1, c.respawn_y});  // short of every step's gate
        mid_area(3900, c.camera_y, c.progress);
        area_section_step = 4;
        run5();
        EXPECT_EQ(p->respawn_y, c.respawn_y_after);
    }
}

// ---- Two players: the shared camera ----------------------------------------------------------------

// One player in the list, taking part alone (the other out): each rule acts once a frame, steps
// shared by 1.
TEST_F(Area5Script, TwoPlayerStepsWithOneInPlay) {
    // With one in play the shared step moves the view 2 px (240 to 242), and the fork needs
    // camera_x above 3510; the miniboss catch-up still moves 3 px.
    const std::vector<StepCase> cases = {
        {"fork, low: the lower route", 1, {{0, 3600, 437}}, 3511, 240, 5, 3511, 242},
        {"fork at 436", 1, {{0, 3600, 436}}, 3511, 240, 1, 3511, 240},
        {"fork, the camera at 3510", 1, {{0, 3600, 437}}, 3510, 240, 1, 3510, 240},
        {"upper route: the view rises 2", 2, {{0, 3800, 200}}, 3700, 131, 2, 3700, 129},
        {"upper route: the view at 129", 2, {{0, 3800, 200}}, 3700, 129, 2, 3700, 129},
        {"miniboss fight: the camera past 4280", -2, {{0, 4400, 100}}, 4281, 100, 3, 4281, 98},
        {"behind the miniboss: past 5000, up 2 and down 2 again", 3, {{0, 5100, 100}}, 5001, 50, 4, 5001, 50},
        {"on down: past 5400", 4, {{0, 5500, 100}}, 5401, 100, 10, 5401, 98},
        {"miniboss beaten: 3 px a frame", -4, {{0, 5200, 100}}, 4900, 0, -4, 4903, 0},
        {"to the junction: past 6215", -5, {{0, 6300, 100}}, 6216, 0, 11, 6216, 0},
        {"to the junction, already down the drop", -5, {{0, 6431, 171}}, 6200, 100, 12, 6200, 105},
        {"lower route: past 3970", 5, {{0, 4100, 500}}, 3971, 360, 6, 3971, 362},
        {"lower descent: past 4400", 6, {{0, 4500, 500}}, 4401, 400, 7, 4401, 402},
        {"to the pit: past 6290, held there", 7, {{0, 6400, 500}}, 6291, 440, 8, 6290, 440},
        {"the boss: the view down 6", 9, {{0, 6400, 900}}, 6290, 800, 9, 6290, 806},
        {"walking out", 20, {{0, 6441, 900, 28, 0, 0, -1, -1, 451}}, 6400, 805, 21, 6400, 805},
    };
    run_step_cases(cases, 2, 1);
}

// Both players in the list and in play: each player's rules act in turn, so a shared step of 2
// moves the view 1 px for each.
TEST_F(Area5Script, TwoPlayerStepsWithBothInPlay) {
    // A shared step of 2 px is split into 1 px for each player; with one player high and one low
    // at the fork, camera_x is held back to 3465.
    const std::vector<StepCase> cases = {
        {"fork: one up high, the camera waits at 3465", 1,
         {{0, 3700, 300, 1, 0, 0, -1, 300}, {1, 3700, 400, 1, 0, 0, -1, 400}}, 3500, 240, 1, 3465, 240},
        {"fork: both up high, the upper route", 1,
         {{0, 3700, 300, 1, 0, 0, -1, 300}, {1, 3700, 300, 1, 0, 0, -1, 300}}, 3511, 240, 2, 3511, 238},
        {"fork: both low, the lower route", 1,
         {{0, 3700, 400, 1, 0, 0, -1, 400}, {1, 3700, 400, 1, 0, 0, -1, 400}}, 3511, 240, 5, 3511, 242},
        {"fork: a player low in the view pulls its top down", 1,
         {{0, 3600, 450, 1, 0, 0, -1, 400}, {1, 3600, 420, 1, 0, 0, -1, 400}}, 3400, 240, 1, 3400, 246},
        {"fork: not before 3380", 1, {{0, 3600, 450, 1, 0, 0, -1, 400}, {1, 3600, 420, 1, 0, 0, -1, 400}}, 3380, 240,
         1, 3380, 240},
        {"upper route: 1 px each", 2, {{0, 3800, 200}, {1, 3810, 200}}, 3700, 135, 2, 3700, 133},
        {"miniboss beaten: 1 px a frame for each", -4, {{0, 5200, 100}, {1, 5210, 100}}, 4900, 0, -4, 4902, 0},
        {"drop: one down, the view to 125", 12, {{0, 6400, 171}, {1, 6400, 100}}, 122, 122, 12, 122, 126},
        {"drop: both down, the view to 180", 12, {{0, 6400, 171}, {1, 6400, 171}}, 6300, 176, 12, 6300, 180},
        {"drop: both down and onto the ledge", 12, {{0, 6200, 341}, {1, 6200, 341}}, 6100, 180, 13, 6100, 180},
        {"drop: one onto the ledge, the other up", 12, {{0, 6200, 341}, {1, 6400, 100}}, 6100, 180, 12, 6100, 180},
        {"ledge: one on it, the view to 240", 13, {{0, 6300, 341}, {1, 6300, 300}}, 6200, 200, 13, 6200, 206},
        {"ledge: both on it, the view to 440", 13, {{0, 6300, 341}, {1, 6300, 341}}, 6200, 300, 13, 6200, 306},
        // Player 2 walks first: 3 for him, 3 for player 1, who walks on, and 1 more at the next step.
        {"ledge: both on it and one walks on", 13, {{0, 6371, 400}, {1, 6300, 341}}, 6200, 300, 7, 6200, 307},
        {"pit's edge: one down, the view follows", 8, {{0, 6400, 617}, {1, 6400, 500}}, 6290, 440, 8, 6290, 446},
        {"pit's edge: the view at 540", 8, {{0, 6400, 617}, {1, 6400, 500}}, 6290, 540, 8, 6290, 540},
        {"pit's edge: nobody down", 8, {{0, 6400, 500}, {1, 6400, 500}}, 6290, 440, 8, 6290, 440},
        {"pit's edge: both down, the boss", 8, {{0, 6400, 617}, {1, 6400, 620}}, 6290, 440, 9, 6290, 440},
        {"the boss: 3 px each", 9, {{0, 6400, 900}, {1, 6400, 900}}, 6290, 800, 9, 6290, 806},
    };
    run_step_cases(cases, 2, 2);
}

// A take-off point that has scrolled out holds the two-player camera, except while its player
// stands in one of the jump windows before the camera has passed its bound. (A window's right end
// lies at or beyond the right clamp while the camera is below its bound.)
TEST_F(Area5Script, TwoPlayerReleaseWindowsLetTheCameraGoOn) {
    struct Window {
        float x_over, x_under, camera_under;
    };
    // x_over is a window's left edge and x_under its right; camera_under is the camera bound below
    // which the window still lets the camera go on.
    const Window windows[] = {{602, 615, 314},    {772, 782, 483},    {1872, 1883, 1583}, {2338, 2347, 2047},
                              {2541, 2552, 2249}, {5078, 5090, 4790}, {5113, 5123, 4823}};
    for (const Window& w : windows) {
        struct Case {
            float x, camera_x;
            bool moves;
        };
        const float mid = (w.x_over + w.x_under) / 2.0f;
        // Three cases per window: mid-window below the bound moves 1 px, the same x at the bound
        // holds, and a player on the left edge holds.
        const Case cases[] = {
            {mid, w.camera_under - 1.0f, true}, {mid, w.camera_under, false}, {w.x_over, w.camera_under - 1.0f, false}};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "window " << w.x_over << " to " << w.x_under << ": x " << c.x
                                            << ", camera_x " << c.camera_x);
            fresh_area5();
            set_players(2, 2);
            // The take-off point at x 0 lies far behind any camera, so without a window it always
            // holds the camera.
            put_runner({0, c.x, 400, 3, 0, 0, 0.0f, 400});  // its take-off point far behind, low
            mid_area(c.camera_x, 240, 1);
            area_section_step = 4;
            // anim_clock_5 at 1 gives a 1 px move; a clock of 0 gives 2 px (see the case after
            // this test).
            anim_clock_5 = 1;
            run5();
            EXPECT_EQ(camera_x, c.camera_x + (c.moves ? 1.0f : 0.0f));
        }
    }
}

TEST_F(Area5Script, TwoPlayerCameraFollowsAndCatchesUp) {
    struct Case {
        const char* what;
        int in_play;
        int catch_up;
        int progress;
        Runner runner;
        int clock5;
        float camera_x;
        float camera_x_after;
        int catch_up_after;
    };
    // With both in play the camera goes 1 px a frame, or 2 px when anim_clock_5 is 0; catch-up
    // moves 2 px and ends once the player is close enough, as at 650 against 500.
    const std::vector<Case> cases = {
        {"running", 2, 0, 1, {0, 500, 400, 3}, 1, 300, 301, 0},
        {"running, the fifth frame", 2, 0, 1, {0, 500, 400, 3}, 0, 300, 302, 0},
        {"in the air to the right", 2, 0, 5, {0, 4500, 500, 7, 1}, 1, 4300, 4301, 0},
        {"standing", 2, 0, 1, {0, 500, 400, 1}, 1, 300, 300, 0},
        {"walking out", 2, 0, 21, {0, 6700, 900, 28}, 1, 6400, 6401, 0},
        {"walking out: the camera at its end", 2, 0, 21, {0, 6900, 900, 28}, 1, 6645, 6645, 0},
        {"not at the pit's edge", 2, 0, 8, {0, 6500, 500, 3}, 1, 6290, 6290, 0},
        {"catching up alone", 1, 1, 1, {0, 1000, 400, 1}, 1, 500, 502, 1},
        {"caught up", 1, 1, 1, {0, 650, 400, 1}, 1, 500, 500, 0},
        {"no catching up with both in play", 2, 1, 1, {0, 1000, 400, 1}, 1, 500, 500, 1},
        {"no catching up down the drop", 1, 1, 12, {0, 7000, 100, 1}, 1, 6300, 6300, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area5();
        set_players(2, c.in_play);
        camera_catch_up = c.catch_up;
        put_runner(c.runner);
        // Progress 1 keeps the view at y 240, and every other step puts it at 805.
        mid_area(c.camera_x, c.progress == 1 ? 240.0f : 805.0f, c.progress);
        area_section_step = 4;
        anim_clock_5 = c.clock5;
        run5();
        EXPECT_EQ(camera_x, c.camera_x_after);
        EXPECT_EQ(camera_catch_up, c.catch_up_after);
    }
}

// ---- The miniboss and the boss -----------------------------------------------------------------------

TEST_F(Area5Script, TheMinibossIsCalledOnceTheCameraPasses4030OnTheUpperRoute) {
    struct Case {
        const char* what;
        int progress;
        float camera_x;
        bool called;
    };
    // The call needs progress 2 and camera_x strictly above 4030: 4030.5 calls it and 4030 does
    // not; the lower route never calls it.
    const Case cases[] = {
        {"upper route past 4030", 2, 4030.5f, true},
        {"upper route at 4030", 2, 4030, false},
        {"lower route past 4030", 5, 4100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area5();
        mid_area(c.camera_x, 120, c.progress);
        area_section_step = 4;
        run5();
        EXPECT_EQ(area_progress, c.called ? -1 : c.progress);
        EXPECT_EQ(actors_of_kind(k_miniboss), c.called ? 1 : 0);
        EXPECT_EQ(music_starts(music_miniboss), c.called ? 1 : 0);
        EXPECT_EQ(miniboss_music_count, c.called ? 1 : 0);
        if (!c.called) continue;
        const c_med& miniboss = *actors().back();
        EXPECT_EQ(miniboss.x, 3850.0f);
        EXPECT_EQ(miniboss.y, 180.0f);
        EXPECT_EQ(miniboss.state, 0);
        EXPECT_EQ(music_fade, music_fade_full);
        // It waits there until it takes over: the count goes on, the music starts once.
        run5(4);
        EXPECT_EQ(area_progress, -1);
        EXPECT_EQ(actors_of_kind(k_miniboss), 1);
        EXPECT_EQ(miniboss_music_count, 5);
        EXPECT_EQ(music_starts(music_miniboss), 1);
        area_progress = -2;
        run5();
        EXPECT_EQ(miniboss_music_count, 5) << "counted only while called";
    }
}

TEST_F(Area5Script, AnAdvancingMinibossPushesTheCamera) {
    struct Case {
        const char* what;
        int progress;
        int clock9;
        float camera_x_after;
    };
    // At -2, 3, 4 and 10 the camera is pushed 2 px when anim_clock_9 is not 0; at -1 it is never
    // pushed, and at -4 the 3 px catch-up acts and no push is added.
    const Case cases[] = {
        {"fighting", -2, 1, 4002},      {"the ninth-frame clock at 0", -2, 0, 4000}, {"behind it, up", 3, 8, 4002},
        {"behind it, down", 4, 1, 4002}, {"at the top", 10, 1, 4002},                {"called, not yet fighting", -1, 1, 4000},
        {"beaten", -4, 1, 4003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area5();
        mid_area(4000, 10, c.progress);
        area_section_step = 4;
        // Two of the three minibosses are in state 1; the push is the same 2 px as with one, so it
        // is not added up per miniboss.
        add_actor(4200, 100, k_miniboss)->state = 1;
        add_actor(4300, 100, k_miniboss)->state = 1;
        add_actor(4400, 100, k_miniboss)->state = 0;
        anim_clock_9 = c.clock9;
        if (c.progress == -4) put_runner({0, 4300, 100});  // the one-player catch-up: 3 px, no push
        run5();
        EXPECT_EQ(camera_x, c.camera_x_after);
    }
}

TEST_F(Area5Script, TheBossEntersAtThePitsBottom) {
    struct Case {
        const char* what;
        int players, in_play;
        std::vector<Runner> runners;
        int p2_waiting;
        bool enters;
    };
    // The boss needs every player in play at y 617 or more and not dying (state 14); a second
    // player waiting to rejoin does not hold it back.
    const std::vector<Case> cases = {
        {"one player down", 1, 1, {{0, 6400, 617}}, 0, true},
        {"one player dying down there", 1, 1, {{0, 6400, 617, 14}}, 0, false},
        {"one player at 616", 1, 1, {{0, 6400, 616}}, 0, false},
        {"two players, both down", 2, 2, {{0, 6400, 617}, {1, 6420, 700}}, 0, true},
        {"two players, one down", 2, 2, {{0, 6400, 617}, {1, 6420, 500}}, 0, false},
        {"two players, the other waiting to rejoin", 2, 1, {{0, 6400, 617}}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area5();
        set_players(c.players, c.in_play);
        for (const Runner& r : c.runners) put_runner(r);
        p2_waiting_rejoin = c.p2_waiting;
        mid_area(6290, 440, 8);
        area_section_step = 4;
        run5();
        EXPECT_EQ(area_progress, c.enters ? 9 : 8);
        ASSERT_EQ(actors_of_kind(k_boss), c.enters ? 1 : 0);
        if (!c.enters) continue;
        const c_med& boss = *actors().back();
        EXPECT_EQ(boss.x, 6294.0f);
        EXPECT_EQ(boss.y, 811.0f);
        EXPECT_EQ(boss.state, 0);
        // Three more frames at progress 9 add no second boss.
        run5(3);
        EXPECT_EQ(actors_of_kind(k_boss), 1) << "once";
    }
}

}  // namespace test_area5_script
}  // namespace zv::test
