// The area-7 script from its real tables: the reset of frame 1, the players of frame 2, the build
// of frame 3 and the music of frame 10 at both restart stages, alone, as the host and as the online
// client; each geometry section once, at its bound, with its clearing bounds; the props behind the
// view; the progress steps and clamps of the one- and two-player camera; the margin, hold, release
// and pull-back windows at their open bounds; the zones and the pan into the arena; the checkpoint
// taken once with the slot it writes; the enemy hooks; and the tail that runs in every area and on
// every screen, with the host's arena offset in the frame packet.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/save_slots.h"
#include "content/slot_fixture.h"
#include "data/buffers.h"
#include "data/level_tables.h"
#include "data/slots.h"
#include "frontend/status_panel.h"
#include "levels/colbox.h"
#include "levels/prop.h"
#include "levels/script_world.h"
#include "shell/world_clocks.h"
#include "support/test_host.h"

namespace zv::test {
namespace test_area7_script {

// The prop table's make-up: buildable records left of the tower, from the tower on (the piece of
// wall over the hidden extra life among them), and right of x 7500.
constexpr int k_upper_props = 613, k_tower_props = 1338, k_checkpoint_props = 966;
// Frame 3 leaves k_spawn_records + 1 actors, and k_hard_extras more on hard. Every case of the
// frame-3 test finds exactly one kind-128 actor, at (6996, 1412). On hard it is the last of the
// eleven actors the hard-extras test reads from the end of the list.
constexpr int k_spawn_records = 249, k_hard_extras = 10;
// Shot types. The markers are the 54 shots frame 3 lays, looked up with shots_of_type. The letters
// are the banner shots that the tail places in every area.
constexpr int k_marker = 400, k_letter = 455;

// Sums the first word of each slope record as its box count, counting a negative word as zero. For
// example, records with counts 3, -1 and 2 give 5.
int slope_boxes(std::span<const int> table) {
    int n = 0;
    for (size_t at = 0; at < table.size(); at += k_slope_record_size) n += std::max(table[at], 0);
    return n;
}
// Whole box records only: integer division drops a trailing partial record.
int box_records(std::span<const int> table) { return static_cast<int>(table.size()) / k_box_record_size; }

// Kinds that no builder pass takes.
bool buildable(int kind) { return kind >= 1 && kind <= 106 && kind != 16 && kind != 21 && kind != 32 && kind != 35 && kind != 105; }

// The props standing after frame 3: the start builder's part at `stage`, the tower's (without the wall
// piece over the hidden life) when `tower`, less what lies more than 110 px behind the view.
int props_after_build(int stage, bool tower, float view_x) {
    // Mirrors the builders from the table, so the expected prop counts follow the table rather
    // than being fixed numbers.
    int n = 0;
    // Each record starts with x, y and kind; the stride is k_prop_record_size.
    for (size_t at = 0; at < area7_prop_table.size(); at += k_prop_record_size) {
        const int x = area7_prop_table[at], y = area7_prop_table[at + 1], kind = area7_prop_table[at + 2];
        // Strictly more than 110 px behind the view is dropped. With view_x 8070, a prop at x 7960
        // stays and one at 7959 goes.
        if (!buildable(kind) || static_cast<float>(x) < view_x - 110.0f) continue;
        // The client from the checkpoint builds the tower part alone, which holds the part in play.
        const bool starting_builder = !(tower && stage == 1);
        // The start builder takes x < 5400 at stage 0 and x > 7500 at stage 1. Any other stage
        // takes nothing. A prop at exactly x 7500 therefore comes only from the tower builder.
        if (starting_builder && ((stage == 0 && x < 5400) || (stage == 1 && x > 7500))) ++n;
        // The tower part is x >= 5400, which includes everything east of 7500. This is why stage 1
        // with the tower counts each eastern prop once, not twice.
        if (tower && x >= 5400 && !(x == 6996 && y == 1412)) ++n;
    }
    return n;
}

// Exact float comparison: only a prop placed at this very point counts.
bool prop_at(float x, float y) {
    for (const auto& p : *prop_list)
        if (p->x == x && p->y == y) return true;
    return false;
}

// Runs the real area-7 script over the test world, which is freshly reset before each test and
// again inside each loop.
class Area7Script : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        // The base setup comes first, so that fresh7 resets area 7 on top of a ready world.
        fresh7();
    }
    // Static so that table-driven loops can restart the area between cases inside one test.
    static void fresh7() {
        fresh_area(7);
        // The area-7 music is handed to the world so that music_starts can count its starts.
        give_sounds({&music_area_7});
        // Stage 0 is the default. Tests that set 1 mean "the checkpoint is taken", which also
        // stops a slot from being written.
        area7_checkpoint = 0;
        // With level_frame at 0, the next run7 is frame 1.
        level_frame = 0;
    }
    // Each call is one script update through the fixture's app.
    void run7(int frames = 1) {
        for (int i = 0; i < frames; ++i) run_area7_script(app());
    }
    // Past every timed event of the area, at a progress step and a view, with no section pending.
    static void mid7(float cx, float cy, int progress) {
        // Frame 1000 is past frames 1, 2, 3, 6 and 10, so only the per-frame passes run.
        level_frame = 1000;
        // Step 9 is where the online client's section step rests after frame 3, so no section
        // opens.
        area_section_step = 9;
        camera_x = cx;
        camera_y = cy;
        area_progress = progress;
    }
};

// ---- Frame 1 ----------------------------------------------------------------------------------------------

TEST_F(Area7Script, FrameOneStartsTheAreaAfreshAtEitherStage) {
    // Both real stages: frame 1 must clear the same state either way, apart from one pickup
    // counter chosen by the stage.
    for (int stage : {0, 1}) {
        SCOPED_TRACE(stage);
        fresh7();
        area7_checkpoint = stage;
        camera_x = 900.0f;
        camera_y = 40.0f;
        area_progress = 12;
        area7_scroll_speed = 3.0f;
        // Every counter, flag and distance below is dirtied so that a field frame 1 forgets to
        // clear would show as nonzero.
        arena_rise_frames = shriek_timer = arena_column_state = last_boss_music_step = arena_column_rise = 5;
        escape_phase = ending_request = 2;
        arena_lift_distance = arena_backdrop_scroll = arena_backdrop_y1 = arena_backdrop_y2 = arena_backdrop_y3 = 9.0f;
        arena_roof_distance = 7.0f;
        last_boss_defeated = true;
        last_boss_part_counter = last_boss_step = boss_phase = boss_stage_frames = 4;
        left_eye_destroyed = right_eye_destroyed = 1;
        area7_mutants_in_scenery = hidden_life_opened = 1;
        eye_wall_7092_destroyed = 1;
        pickups_area7a = pickups_area7b = 4;
        host_event_sound_code = 3;
        boss_defeat_step = 2;
        area_transition_frames = 150;
        players_exited = 1;
        // This update is frame 1.
        run7();
        EXPECT_EQ(level_frame, 1);
        EXPECT_EQ(camera_x, 0.0f);
        EXPECT_EQ(camera_y, 0.0f);
        EXPECT_EQ(area_progress, 0);
        EXPECT_FLOAT_EQ(area7_scroll_speed, 0.2f);
        // The cleared fields are summed, so a single EXPECT catches any one of them left set.
        EXPECT_EQ(arena_rise_frames + shriek_timer + arena_column_state + last_boss_music_step + arena_column_rise, 0);
        EXPECT_EQ(escape_phase + ending_request, 0);
        EXPECT_EQ(arena_lift_distance + arena_backdrop_scroll + arena_backdrop_y1 + arena_backdrop_y2 + arena_backdrop_y3,
                  0.0f);
        EXPECT_EQ(arena_roof_distance, 0.0f);
        EXPECT_FALSE(last_boss_defeated);
        EXPECT_EQ(last_boss_part_counter + last_boss_step + boss_phase + boss_stage_frames, 0);
        EXPECT_EQ(left_eye_destroyed + right_eye_destroyed, 0);
        EXPECT_EQ(area7_mutants_in_scenery + hidden_life_opened + eye_wall_7092_destroyed, 0);
        // Stage 0 clears pickups_area7a and keeps pickups_area7b; stage 1 does the reverse.
        EXPECT_EQ(pickups_area7a, stage == 0 ? 0 : 4);
        EXPECT_EQ(pickups_area7b, stage == 1 ? 0 : 4);
        EXPECT_EQ(host_event_sound_code + boss_defeat_step + area_transition_frames + players_exited, 0);
        EXPECT_EQ(area7_checkpoint, stage) << "the stage stays";
        // Frame 1 leaves every list empty; players arrive on frame 2 and props on frame 3.
        EXPECT_EQ(player_list->count() + colbox_list->count() + prop_list->count() + actor_list->count(), 0);
    }
}

// ---- Frame 2 ----------------------------------------------------------------------------------------------

TEST_F(Area7Script, PlayersEnterOnFrameTwoAtAFreshStart) {
    // A shared check of the frame-2 entry at a fresh start: player 1 at (30, 80) and player 2 at
    // (0, 80).
    expect_players_enter_on_frame_two(
        [] {
            fresh7();
            p1_lives = 3;
        },
        [](int frames) {
            // Runs on its own c_base rather than the fixture's app.
            c_base app;
            for (int i = 0; i < frames; ++i) run_area7_script(app);
        },
        {30, 80}, {0, 80});
}

// Frame 2 places the players and sets the view, the progress and the section step from the stage
// and the machine's role.
TEST_F(Area7Script, FrameTwoSetsTheRunByTheStage) {
    struct Case {
        const char* what;
        int stage;
        Role role;
        int players;
        std::vector<std::array<float, 3>> present;  // index, x, y in list order
        int progress, section_step;
        float cx, cy;
        // Both are set to 2 before frame 2. Expecting 2 afterwards shows that frame 2 leaves them
        // alone at every stage.
        int machines, crawler;  // drop_machines_destroyed and slope_crawler_active after
    };
    // At the checkpoint, player 1 stands at x 8220 and player 2 at 8190, the view sits at (8070,
    // 1401), progress is 4 and the section step is 5. The client at the checkpoint and a stage
    // word of 2 place nobody and keep progress 0 and step 7.
    const Case cases[] = {
        {"fresh, one player", 0, k_offline, 1, {{0, 30, 80}}, 0, 0, 0, 0, 0, 0},
        {"fresh, two players, the host", 0, k_running_host, 2, {{1, 0, 80}, {0, 30, 80}}, 0, 0, 0, 0, 0, 0},
        {"checkpoint, one player", 1, k_offline, 1, {{0, 8220, 1515}}, 4, 5, 8070, 1401, 2, 2},
        {"checkpoint, two players", 1, k_offline, 2, {{1, 8190, 1515}, {0, 8220, 1515}}, 4, 5, 8070, 1401, 2, 2},
        {"checkpoint, the client: nobody, the run as it stood", 1, k_client, 2, {}, 0, 7, 0, 0, 2, 2},
        {"a stage word naming no stage: nobody", 2, k_offline, 2, {}, 0, 7, 0, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh7();
        area7_checkpoint = c.stage;
        set_role(c.role);
        set_players(c.players, c.players);
        p1_lives = p2_lives = 3;
        // Frame 1. The fields set next must come after it, because frame 1 would reset them.
        run7();
        // Step 7 is a value frame 2 never writes itself, so it survives wherever frame 2 leaves
        // the step alone.
        area_section_step = 7;
        drop_machines_destroyed = 2;  // a count the hooks leave alone
        slope_crawler_active = 2;
        // Frame 2.
        run7();
        const auto in = players();
        // Players are compared in list order; player 2 comes first where both play.
        ASSERT_EQ(in.size(), c.present.size());
        for (size_t i = 0; i < in.size(); ++i) {
            EXPECT_EQ(in[i]->player_index, static_cast<int>(c.present[i][0]));
            EXPECT_EQ(in[i]->x, c.present[i][1]);
            EXPECT_EQ(in[i]->y, c.present[i][2]);
            // Lives come from p1_lives and p2_lives, both set to 3 above.
            EXPECT_EQ(in[i]->lives, 3);
        }
        EXPECT_EQ(area_progress, c.progress);
        EXPECT_EQ(area_section_step, c.section_step);
        EXPECT_EQ(camera_x, c.cx);
        EXPECT_EQ(camera_y, c.cy);
        EXPECT_EQ(drop_machines_destroyed, c.machines);
        EXPECT_EQ(slope_crawler_active, c.crawler);
    }
}

// ---- Frame 3 and frame 10 -----------------------------------------------------------------------------------

TEST_F(Area7Script, ThePropTableSplitsAsTheBuildersExpect) {
    // Stage 0 without the tower is the upper level; stage 1 without it is the part east of 7500.
    EXPECT_EQ(props_after_build(0, false, 0.0f), k_upper_props);
    EXPECT_EQ(props_after_build(1, false, 0.0f), k_checkpoint_props);
    // Stage 2 takes nothing from the start builder, so this counts the tower part alone, less the
    // wall piece over the hidden life.
    EXPECT_EQ(props_after_build(2, true, 0.0f), k_tower_props - 1);
}

// Frame 3 builds boxes, props, actors and markers. What it builds depends on the stage, the role
// and the difficulty.
TEST_F(Area7Script, FrameThreeBuildsThePartInPlayOnEachMachine) {
    struct Case {
        const char* what;
        int stage;
        Role role;
        const char16_t* level;
        int boxes;
        bool tower;
        // The checkpoint puts the view at 8070, so props west of 7960 are already behind it. The
        // client's view stays at 0.
        float view_x;  // where frame 2 left the view
        bool hard;
        int section_step;  // after frame 3
    };
    // Only a fresh start builds boxes here (32), whether alone or as the host. The checkpoint
    // waits for frame 6. The client builds none and parks its section step at 9.
    const Case cases[] = {
        {"fresh, alone, easy", 0, k_offline, u"easy", 32, false, 0.0f, false, 0},
        {"fresh, the host, hard", 0, k_running_host, u"hard", 32, false, 0.0f, true, 0},
        {"fresh, the client: the whole area's props, no boxes, no sections", 0, k_client, u"normal", 0, true, 0.0f,
         false, 9},
        {"checkpoint, alone: no boxes until frame 6", 1, k_offline, u"normal", 0, false, 8070.0f, false, 5},
        {"checkpoint, the host, hard", 1, k_host_without_steam, u"hard", 0, false, 8070.0f, true, 5},
        {"checkpoint, the client: the tower builder alone, each prop once", 1, k_client, u"easy", 0, true, 0.0f, false,
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh7();
        area7_checkpoint = c.stage;
        set_role(c.role);
        // The difficulty string picks whether the hard extras are added.
        difficulty = c.level;
        p1_lives = 3;
        // Set so that the expectation after frame 3 shows frame 3 clears it.
        spitter_emerged = 1;
        // Frames 1 and 2 must build no prop, actor or shot.
        run7(2);
        EXPECT_EQ(prop_list->count() + actor_list->count() + enemy_shot_list->count(), 0) << "nothing before frame 3";
        run7();
        EXPECT_EQ(spitter_emerged, 0);
        EXPECT_EQ(colbox_list->count(), c.boxes);
        EXPECT_EQ(prop_list->count(), props_after_build(c.stage, c.tower, c.view_x));
        EXPECT_FALSE(prop_at(6996.0f, 1412.0f)) << "the wall piece over the hidden life never stands";
        // Counts props east of x 7500, against the buildable records there that the view has not
        // left behind.
        int east = 0, east_records = 0;
        for (const auto& p : *prop_list) east += p->x > 7500.0f;
        for (size_t at = 0; at < area7_prop_table.size(); at += k_prop_record_size)
            east_records += area7_prop_table[at] > 7500 && static_cast<float>(area7_prop_table[at]) >= c.view_x - 110.0f &&
                            buildable(area7_prop_table[at + 2]);
        // Only builds that include the eastern part are checked: the checkpoint and the client's
        // tower build.
        if (c.stage == 1 || c.tower) {
            EXPECT_EQ(east, east_records) << "every prop east of the checkpoint once";
        }
        EXPECT_EQ(area_section_step, c.section_step);
        // The actor count is the same at both stages and on every role; only the difficulty adds
        // to it.
        EXPECT_EQ(actor_list->count(), k_spawn_records + 1 + (c.hard ? k_hard_extras : 0));
        int panes = 0, flashers = 0, lives = 0;
        for (const auto& a : *actor_list) {
            // Exactly one pane at (4244, 118), and it is flagged for removal on the frame it is
            // built.
            if (a->kind == 84 && a->x == 4244.0f && a->y == 118.0f) {
                ++panes;
                EXPECT_EQ(a->remove, 1) << "the pane at (4244, 118) is taken out";
            }
            if (a->kind == 87) {
                ++flashers;
                // Each kind-87 actor starts with a timer from 0 to 6.
                EXPECT_GE(a->timer, 0);
                EXPECT_LE(a->timer, 6);
            }
            // The hidden life is one kind-128 actor at (6996, 1412), where the wall piece is never
            // built.
            if (a->kind == 128) {
                ++lives;
                EXPECT_EQ(a->x, 6996.0f);
                EXPECT_EQ(a->y, 1412.0f);
            }
        }
        EXPECT_EQ(panes, 1);
        EXPECT_GT(flashers, 0);
        EXPECT_EQ(lives, 1);
        const auto markers = shots_of_type(k_marker);
        // Markers keep table order: the first at x 289 with ib 0, the last at (7885, 1600) with ib
        // 17.
        ASSERT_EQ(markers.size(), 54u);
        EXPECT_EQ(markers.front()->x, 289.0f);
        EXPECT_EQ(markers.front()->ib, 0);
        EXPECT_EQ(markers.back()->x, 7885.0f);
        EXPECT_EQ(markers.back()->y, 1600.0f);
        EXPECT_EQ(markers.back()->ib, 17);
    }
}

// On hard, the last eleven actors after frame 3 are the extras in this order. The kind-128 hidden
// life is the final one.
TEST_F(Area7Script, TheHardExtrasStandWhereTheyShould) {
    difficulty = u"hard";
    p1_lives = 3;
    run7(3);
    struct Extra {
        int x, y, kind, state;
    };
    const Extra extras[] = {{893, -10, 76, 0},    {1841, -1, 76, 0},    {2150, 191, 84, 0},  {3363, 190, 84, 0},
                            {5576, 462, 89, 1},   {5646, 430, 89, 1},   {5603, 734, 89, 3},  {6356, 1418, 81, 0},
                            {8428, 861, 96, 0},   {8551, 861, 96, 1},   {6996, 1412, 128, 0}};
    // Indexes from the end, so the check does not depend on k_spawn_records.
    const auto all = actors();
    ASSERT_GE(all.size(), std::size(extras));
    const size_t first = all.size() - std::size(extras);
    for (size_t i = 0; i < std::size(extras); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[first + i]->x, static_cast<float>(extras[i].x));
        EXPECT_EQ(all[first + i]->y, static_cast<float>(extras[i].y));
        EXPECT_EQ(all[first + i]->kind, extras[i].kind);
        EXPECT_EQ(all[first + i]->state, extras[i].state);
    }
}

TEST_F(Area7Script, TheMusicStartsOnFrameTenOnEveryMachine) {
    // Offline and host at one stage each, and the client at both, since the client's build differs
    // by stage.
    for (const auto& [role, stage] : {std::pair{k_offline, 0}, std::pair{k_running_host, 1}, std::pair{k_client, 0},
                                      std::pair{k_client, 1}}) {
        SCOPED_TRACE(testing::Message() << role.name << ", stage " << stage);
        fresh7();
        set_role(role);
        area7_checkpoint = stage;
        p1_lives = 3;
        // Any value other than music_fade_full shows that frame 10 set the fade.
        music_fade = 10.0f;
        // Frames 1 to 9: no start yet.
        run7(9);
        EXPECT_EQ(music_starts(music_area_7), 0);
        run7();
        EXPECT_EQ(music_starts(music_area_7), 1);
        EXPECT_EQ(music_fade, music_fade_full);
        // Twenty more frames must not restart the music.
        run7(20);
        EXPECT_EQ(music_starts(music_area_7), 1) << "once";
    }
}

// ---- The sections ------------------------------------------------------------------------------------------

struct SectionCase {
    const char* what;
    // The section step the case starts at; the section opens only while the step holds this value.
    int step;
    float cx_shut, cy_shut;  // the view just short of the section's bound
    float cx_open, cy_open;  // just past it
    // Derived from the real tables: whole box records, plus each slope record's box count.
    int boxes;               // the boxes it builds
    // The step the section moves to in the update in which it opens.
    int next;
};

TEST_F(Area7Script, EachSectionOpensOnceAsTheViewPassesItsBound) {
    // The bounds are open. Step 0 opens past camera_x 2000 and step 1 past 5050. Step 2 opens past
    // camera_y 490 and step 3 past camera_y 1300; both of these sit at x 5469.
    const SectionCase cases[] = {
        {"the upper level's second half", 0, 2000.0f, 0.0f, 2000.5f, 0.0f,
         box_records(area7_box_table_2) + slope_boxes(area7_slope_up_table), 1},
        {"the tower's head", 1, 5050.0f, 0.0f, 5050.25f, 0.0f,
         box_records(area7_box_table_3) + slope_boxes(area7_slope_record) + slope_boxes(area7_slope_down_table), 2},
        {"down the tower", 2, 5469.0f, 490.0f, 5469.0f, 491.0f,
         box_records(area7_box_table_4) + slope_boxes(area7_slope_up_table_2) + slope_boxes(area7_slope_down_table_2), 3},
        {"the bottom", 3, 5469.0f, 1300.0f, 5469.0f, 1300.5f,
         box_records(area7_box_table_5) + slope_boxes(area7_slope_down_table_3), 4},
    };
    for (const SectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        fresh7();
        // Progress 2 puts the camera passes where they do not move the view across these bounds.
        mid7(c.cx_shut, c.cy_shut, 2);
        area_section_step = c.step;
        // At the bound itself, nothing is built and the step stays.
        run7();
        EXPECT_EQ(area_section_step, c.step);
        EXPECT_EQ(colbox_list->count(), 0);
        camera_x = c.cx_open;
        camera_y = c.cy_open;
        run7();
        EXPECT_EQ(area_section_step, c.next) << "in the update the view passes the bound";
        EXPECT_EQ(colbox_list->count(), c.boxes);
        // Three more updates must not build the boxes again.
        run7(3);
        EXPECT_EQ(colbox_list->count(), c.boxes) << "once";
    }
}

// Step 1 also builds the tower's props. Step 3 builds five creatures, which are the only actors in
// the world.
TEST_F(Area7Script, TheTowersHeadBuildsTheTowerAndTheBottomItsCreatures) {
    // View at 5051, just past the step-1 bound.
    mid7(5051.0f, 0.0f, 0);
    area_section_step = 1;
    run7();
    // The whole tower part, less the wall piece over the hidden life.
    EXPECT_EQ(prop_list->count(), k_tower_props - 1);
    EXPECT_FALSE(prop_at(6996.0f, 1412.0f));

    fresh7();
    // View y at 1301, just past the step-3 bound.
    mid7(5469.0f, 1301.0f, 2);
    area_section_step = 3;
    run7();
    struct Placed {
        float x, y;
        int kind, state;
    };
    const Placed placed[] = {
        {7894, 1440, 74, 0}, {6859, 1389, 76, 0}, {6936, 1389, 76, 0}, {7011, 1389, 76, 0}, {7092, 1466, 80, 1}};
    const auto all = actors();
    // The list held no actor before, so exactly the five placed ones must be there, in order.
    ASSERT_EQ(all.size(), std::size(placed));
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->x, placed[i].x);
        EXPECT_EQ(all[i]->y, placed[i].y);
        EXPECT_EQ(all[i]->kind, placed[i].kind);
        EXPECT_EQ(all[i]->state, placed[i].state);
    }
}

// What a section clears: boxes by their right edge, actors and shots by their x, each at its own
// bound; boxes leave the list at once, actors and shots are flagged.
TEST_F(Area7Script, SectionsClearBehindAtTheirBounds) {
    struct Case {
        const char* what;
        int step;
        float cx, cy;
        // The checkpoint case starts at frame 5 so that this update is frame 6, where step 5
        // builds the bottom and clears behind it.
        int frame;  // level_frame before the update
        int box_bound, actor_bound, shot_bound;
    };
    // The tower's head clears actors from 4800 but boxes and shots from 4950. The other two cases
    // use one bound for all three.
    const Case cases[] = {
        {"the upper level's second half", 0, 2001.0f, 0.0f, 1000, 1900, 1900, 1900},
        {"the tower's head", 1, 5051.0f, 0.0f, 1000, 4950, 4800, 4950},
        {"back at the checkpoint", 5, 8070.0f, 1401.0f, 5, 7900, 7900, 7900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh7();
        mid7(c.cx, c.cy, 4);
        level_frame = c.frame;
        area_section_step = c.step;
        // With width 100, the kept box's right edge sits exactly on box_bound and the other box's
        // sits 1 px short.
        auto kept_box = place_box(c.box_bound - 100, 50, 100, 10, 0, 1);
        auto gone_box = place_box(c.box_bound - 101, 60, 100, 10, 0, 1);
        // add_actor takes x, y and kind. The gone actor starts 1 short of the bound and is moved
        // to 0.5 short below.
        auto kept_actor = add_actor(c.actor_bound, 50, 3);
        auto gone_actor = add_actor(c.actor_bound - 1, 50, 3);
        // Enemy shots of type 12, placed the same way at the shot bound.
        auto kept_shot = spawn_enemy_shot(12, c.shot_bound, 50, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
        auto gone_shot = spawn_enemy_shot(12, c.shot_bound - 1, 50, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
        // Half a pixel short shows the clearing test is strict: for example, at the tower's head
        // an actor at 4799.5 is flagged and one at 4800 is not.
        gone_actor->x += 0.5f;  // 0.5 short of the bound
        gone_shot->x += 0.5f;
        run7();
        // The section must open in this update for its clearing to run.
        EXPECT_NE(area_section_step, c.step);
        bool kept_listed = false, gone_listed = false;
        // Boxes leave the list at once, so membership is the check; actors and shots only get
        // remove set.
        for (const auto& b : *colbox_list) {
            kept_listed = kept_listed || b == kept_box;
            gone_listed = gone_listed || b == gone_box;
        }
        EXPECT_TRUE(kept_listed) << "right edge at the bound";
        EXPECT_FALSE(gone_listed) << "right edge one short";
        EXPECT_EQ(kept_actor->remove, 0);
        EXPECT_EQ(gone_actor->remove, 1);
        EXPECT_EQ(kept_shot->remove, 0);
        EXPECT_EQ(gone_shot->remove, 1);
    }
}

// At the checkpoint, frame 6 builds the bottom section, then clears its boxes whose right edge
// lies west of x 7900.
TEST_F(Area7Script, BackAtTheCheckpointTheBottomIsBuiltOnFrameSix) {
    area7_checkpoint = 1;
    p1_lives = 3;
    // Built, then everything whose right edge is west of 7900 goes again.
    int bottom = 0;
    for (size_t at = 0; at < area7_box_table_5.size(); at += k_box_record_size)
        if (area7_box_table_5[at] + area7_box_table_5[at + 2] >= 7900) ++bottom;
    // Word 0 of a slope record is the box count, word 1 the start x and word 3 the step. Box i
    // ends at start + (i + 1) * step. For example, start 7800, step 40 and count 4 give edges
    // 7840, 7880, 7920 and 7960, so two survive.
    for (size_t at = 0; at < area7_slope_down_table_3.size(); at += k_slope_record_size)
        for (int i = 0; i < area7_slope_down_table_3[at]; ++i)
            if (area7_slope_down_table_3[at + 1] + (i + 1) * area7_slope_down_table_3[at + 3] >= 7900) ++bottom;
    // Frames 1 to 5 keep step 5 and build no box.
    run7(5);
    EXPECT_EQ(area_section_step, 5);
    EXPECT_EQ(colbox_list->count(), 0);
    run7();
    EXPECT_EQ(level_frame, 6);
    EXPECT_EQ(area_section_step, 6);
    EXPECT_EQ(colbox_list->count(), bottom);
    // Ten more frames must not rebuild.
    run7(10);
    EXPECT_EQ(colbox_list->count(), bottom) << "once";
}

// The client parks its step at 9 on frame 3. Views past the step-0, step-1 and step-3 bounds then
// build nothing.
TEST_F(Area7Script, TheOnlineClientNeverBuildsASection) {
    set_role(k_client);
    run7(3);
    ASSERT_EQ(area_section_step, 9);
    // Each view is past the x bound of step 0 or step 1, with y past the step-3 bound.
    for (float cx : {2001.0f, 5051.0f}) {
        camera_x = cx;
        camera_y = 1301.0f;
        run7();
    }
    EXPECT_EQ(colbox_list->count(), 0);
    EXPECT_EQ(area_section_step, 9);
}

// ---- Props behind the view ---------------------------------------------------------------------------------

TEST_F(Area7Script, PropsMoreThan110BehindTheViewGo) {
    // With the view at 1000 the limit is 890: props at 889 and 889.5 go, and 890 and 2000 stay, in
    // their list order.
    mid7(1000.0f, 0.0f, 0);
    for (float x : {889.0f, 889.5f, 890.0f, 2000.0f}) {
        auto prop = std::make_shared<c_dun>();
        prop->x = x;
        prop_list->add_last(prop);
    }
    run7();
    std::vector<float> left;
    for (const auto& p : *prop_list) left.push_back(p->x);
    EXPECT_EQ(left, (std::vector<float>{890.0f, 2000.0f}));
}

// ---- The camera ---------------------------------------------------------------------------------------------

constexpr float k_same = -1.0e9f;

// One camera update: the world before, the expected view and progress after, and optional checks
// on the first runner.
struct StepCase {
    const char* what;
    int players;
    int progress;
    // Placed in order through put_runner. The first runner is the one whose position and respawn
    // point are checked.
    std::vector<Runner> runners;
    float cx, cy;
    int progress_after;
    float cx_after, cy_after;
    // Copied into anim_clock_5. At 0, the "clock's zero", two-player running creeps 2 px instead
    // of 1.
    int clock5 = 1;
    // Passed to set_players as the count in play. 0 means everyone plays.
    int in_play = 0;  // 0: as many as play
    // The first runner after the frame (k_same: not checked).
    float x_after = k_same, y_after = k_same, respawn_x_after = k_same, respawn_y_after = k_same;
    // Copied into camera_catch_up before the update.
    int catch_up = 0;
    // Copied into the first runner's frame_dy; the two-player descent follows it.
    float frame_dy = 0.0f;  // the first runner's last step
};

class Area7Camera : public Area7Script {
protected:
    // Resets the area, places the runners and the view, runs one update, and compares.
    void play(const StepCase& c) {
        SCOPED_TRACE(c.what);
        fresh7();
        set_players(c.players, c.in_play == 0 ? c.players : c.in_play);
        mid7(c.cx, c.cy, c.progress);
        std::vector<std::shared_ptr<c_player>> placed;
        for (const Runner& r : c.runners) placed.push_back(put_runner(r));
        anim_clock_5 = c.clock5;
        camera_catch_up = c.catch_up;
        if (!placed.empty()) placed.front()->frame_dy = c.frame_dy;
        // Without this, a case past view x 8070 at progress 4 would write a save slot.
        area7_checkpoint = 1;  // taken: no slot is written
        run7();
        EXPECT_EQ(area_progress, c.progress_after);
        EXPECT_FLOAT_EQ(camera_x, c.cx_after);
        EXPECT_FLOAT_EQ(camera_y, c.cy_after);
        if (placed.empty()) return;
        const c_player& p = *placed.front();
        if (c.x_after != k_same) {
            EXPECT_FLOAT_EQ(p.x, c.x_after);
        }
        if (c.y_after != k_same) {
            EXPECT_FLOAT_EQ(p.y, c.y_after);
        }
        if (c.respawn_x_after != k_same) {
            EXPECT_FLOAT_EQ(p.respawn_x, c.respawn_x_after);
        }
        if (c.respawn_y_after != k_same) {
            EXPECT_FLOAT_EQ(p.respawn_y, c.respawn_y_after);
        }
    }
};

// Runner fields in these cases: index, x, y and state, then the further fields the case labels
// use, such as the lock and the respawn point.
TEST_F(Area7Camera, OnePlayerStepsAndClamps) {
    // Running right at x 400 moves the view from 100 to 250 (400 - 150). The drop moves the view 2
    // right and 2 down while its y is below the player's y + 120. The descent sets view y to
    // player y - 120, so 800 gives 680. The right clamp keeps the player at view + 300, so 5800
    // becomes 5769. Past 8263 the progress turns to 5.
    const StepCase cases[] = {
        // The run east: the view keeps a player running east 150 px from its left.
        {"running right", 1, 0, {{0, 400, 100, 3}}, 100, 0, 0, 250, 0},
        {"running, the lock held", 1, 0, {{0, 400, 100, 3, 0, 1}}, 100, 0, 0, 100, 0},
        {"airborne to the right", 1, 0, {{0, 400, 100, 7, 1}}, 100, 0, 0, 250, 0},
        {"airborne to the left", 1, 0, {{0, 400, 100, 7, 2}}, 100, 0, 0, 100, 0},
        {"wading right", 1, 0, {{0, 400, 100, 11}}, 100, 0, 0, 250, 0},
        {"standing", 1, 0, {{0, 400, 100, 1}}, 100, 0, 0, 100, 0},
        {"at x 150 the view waits", 1, 0, {{0, 150, 100, 3}}, -5, 0, 0, -5, 0},
        {"past x 150 it follows", 1, 0, {{0, 150.5f, 100, 3}}, -5, 0, 0, 0.5f, 0},
        // Into the tower.
        {"at 5340 the run goes on", 1, 0, {{0, 5400, 100, 1}}, 5340, 0, 0, 5340, 0},
        {"past 5340 the view drops in, at once", 1, 0, {{0, 5400, 100, 1}}, 5340.5f, 0, 1, 5342.5f, 2},
        {"the drop: right and down", 1, 1, {{0, 5500, 200, 1}}, 5400, 100, 1, 5402, 102},
        {"the drop: down while the view is above the player's y + 120", 1, 1, {{0, 5500, 200, 1}}, 5400, 319, 1, 5402,
         321},
        {"the drop: not at it", 1, 1, {{0, 5500, 200, 1}}, 5400, 320, 1, 5402, 320},
        {"the drop ends at 5469 and the descent begins at once", 1, 1, {{0, 5600, 300, 1}}, 5468, 500, 2, 5469, 500},
        // Down the tower.
        {"the descent: the view keeps the player 120 below its top", 1, 2, {{0, 5600, 800, 7}}, 5469, 600, 2, 5469, 680},
        {"the descent: a dying player does not pull", 1, 2, {{0, 5600, 800, 13}}, 5469, 600, 2, 5469, 600},
        {"the descent: no further right than 300 px into the view", 1, 2, {{0, 5800, 650, 1}}, 5469, 600, 2, 5469, 600,
         1, 0, 5769},
        {"the descent ends at 1401, the pan east too: the player is already at his place", 1, 2, {{0, 5600, 1525, 1}},
         5469, 1390, 4, 5471, 1401, 1, 0, k_same, k_same, 5600, 1550},
        // Along the bottom.
        {"the pan east", 1, 3, {{0, 5900, 1560, 1}}, 5500, 1401, 3, 5502, 1401},
        {"the pan ends once the player is at his place", 1, 3, {{0, 5651, 1560, 1}}, 5500, 1401, 4, 5502, 1401},
        {"the pan: above the ground the fall comes back on it", 1, 3, {{0, 5900, 1540, 1}}, 5500, 1401, 3, 5502, 1401,
         1, 0, k_same, k_same, 5900, 1550},
        {"the tower's foot: a fall comes back at 1550", 1, 2, {{0, 5700, 1500, 1, 0, 0, 5700, 1200}}, 5469, 1380, 2,
         5469, 1380, 1, 0, k_same, k_same, 5700, 1550},
        {"the tower's foot: not at y 1440", 1, 2, {{0, 5700, 1440, 1, 0, 0, 5700, 1200}}, 5469, 1380, 2, 5469, 1380, 1,
         0, k_same, k_same, 5700, 1200},
        {"the tower's foot: not with the view at 1355", 1, 2, {{0, 5700, 1470, 1, 0, 0, 5700, 1200}}, 5469, 1355, 2,
         5469, 1355, 1, 0, k_same, k_same, 5700, 1200},
        // Following east to the arena.
        {"following east", 1, 4, {{0, 8300, 1515, 3}}, 8000, 1401, 4, 8150, 1401},
        {"at 8263 the pan waits", 1, 4, {{0, 8413, 1515, 3}}, 8200, 1401, 4, 8263, 1401},
        {"past 8263 the pan into the arena", 1, 4, {{0, 8413.5f, 1515, 3}}, 8200, 1401, 5, 8263.5f, 1401},
        // The pit at the bottom's east end.
        {"the pit while the view is at 7925", 1, 4, {{0, 7960, 1610, 7}}, 7925, 1401, 4, 7925, 1401, 1, 0, k_same,
         k_same, 7927, 1541},
        {"the pit past it", 1, 4, {{0, 7960, 1610, 7}}, 7925.5f, 1401, 4, 7925.5f, 1401, 1, 0, k_same, k_same, 8004,
         1515},
        {"not at x 7955", 1, 4, {{0, 7955, 1610, 7, 0, 0, 7000, 1500}}, 7925, 1401, 4, 7925, 1401, 1, 0, k_same, k_same,
         7000, 1500},
    };
    // Each case runs from a freshly reset area.
    for (const StepCase& c : cases) play(c);
}

// The same pass with two players. Movement is gentler and depends on the clock, the partner's
// take-off point and the number in play.
TEST_F(Area7Camera, TwoPlayersStepsAndClamps) {
    const StepCase cases[] = {
        // The view creeps after a leader who runs east, 2 px on the clock's zero.
        {"running: 1 px", 2, 0, {{0, 400, 100, 3}, {1, 300, 100, 1}}, 100, 0, 0, 101, 0, 1},
        {"running: 2 px on the clock's zero", 2, 0, {{0, 400, 100, 3}, {1, 300, 100, 1}}, 100, 0, 0, 102, 0, 0},
        {"wading: 1 px off the clock's zero", 2, 0, {{0, 400, 100, 11}, {1, 300, 100, 1}}, 100, 0, 0, 101, 0, 1},
        {"wading: still on it", 2, 0, {{0, 400, 100, 11}, {1, 300, 100, 1}}, 100, 0, 0, 100, 0, 0},
        {"held: the partner's take-off point has scrolled out", 2, 0,
         {{0, 400, 100, 3}, {1, 300, 100, 1, 0, 0, 101}}, 100, 0, 0, 100, 0, 1},
        {"released inside (848, 861) below view 561", 2, 0, {{0, 849, 100, 3}, {1, 300, 100, 1, 0, 0, 101}}, 100, 0, 0,
         101, 0, 1},
        {"not at 848", 2, 0, {{0, 848, 100, 3}, {1, 300, 100, 1, 0, 0, 101}}, 100, 0, 0, 100, 0, 1},
        {"not with the view at 561", 2, 0, {{0, 849, 100, 3}, {1, 700, 100, 1, 0, 0, 562}}, 561, 0, 0, 561, 0, 1},
        {"no further right than 300 px into the view", 2, 0, {{0, 700, 100, 1}, {1, 300, 100, 1}}, 300, 0, 0, 300, 0,
         1, 0, 600},
        {"the upper level's east end: the view goes down with a player", 2, 0,
         {{0, 5300, 300, 1}, {1, 5300, 100, 1}}, 5231, 90, 0, 5231, 96},
        {"not below y 310", 2, 0, {{0, 5300, 310, 1}, {1, 5300, 100, 1}}, 5231, 90, 0, 5231, 90},
        {"catching up with the one left: 2 px", 2, 0, {{0, 600, 100, 1}}, 100, 0, 0, 102, 0, 1, 1, k_same, k_same,
         k_same, k_same, 1},
        {"caught up: the catch-up ends", 2, 0, {{0, 250, 100, 1}}, 100, 0, 0, 100, 0, 1, 1, k_same, k_same, k_same,
         k_same, 1},
        // Into the tower, 2 / players in play a frame from each player.
        {"past 5460 the view drops in", 2, 0, {{0, 5500, 100, 1}, {1, 5500, 100, 1}}, 5460.5f, 0, 1, 5462.5f, 0},
        {"at 5460 not", 2, 0, {{0, 5500, 100, 1}, {1, 5500, 100, 1}}, 5460, 0, 0, 5460, 0},
        {"the drop with one in play", 2, 1, {{0, 5500, 100, 1}}, 5400, 0, 1, 5402, 0, 1, 1},
        {"the drop ends past 5469", 2, 1, {{0, 5500, 200, 1}, {1, 5500, 200, 1}}, 5468, 0, 2, 5469, 0},
        // Down the tower.
        {"the descent follows a falling player by his step", 2, 2, {{0, 5600, 700, 7}, {1, 5600, 600, 1}}, 5469, 500,
         2, 5469, 503, 1, 0, k_same, k_same, k_same, k_same, 0, -3.0f},
        {"but not while someone is near the view's top", 2, 2, {{0, 5600, 700, 7}, {1, 5600, 505, 1}}, 5469, 500, 2,
         5469, 500, 1, 0, k_same, k_same, k_same, k_same, 0, -3.0f},
        {"a player above the view's top is held 10 px above it", 2, 2, {{0, 5600, 480, 1}, {1, 5600, 600, 1}}, 5469,
         500, 2, 5469, 500, 1, 0, k_same, 490},
        {"the descent ends at 1401 and the pan at once", 2, 2, {{0, 5600, 1525, 7}, {1, 5600, 1450, 1}}, 5469, 1400, 4,
         5470, 1401, 1, 0, k_same, k_same, 5600, 1550, 0, 4.0f},
        // Along the bottom and on.
        {"the pan east", 2, 3, {{0, 5900, 1560, 1}, {1, 5900, 1560, 1}}, 5500, 1401, 3, 5502, 1401},
        {"the follow stops at 8328; both down, the pan into the arena begins", 2, 4,
         {{0, 8400, 1560, 1}, {1, 8400, 1560, 1}}, 8329, 1401, 5, 8328, 1401},
    };
    for (const StepCase& c : cases) play(c);
}

// The descent keeps each player's tower respawn point while he is high in the view and standing.
TEST_F(Area7Camera, TheTowersRespawnPointFollowsAStandingPlayer) {
    set_players(2, 2);
    for (const auto& [y, state, kept] : {std::tuple{709.0f, 1, true}, std::tuple{710.0f, 1, false},
                                         std::tuple{600.0f, 7, false}}) {
        fresh7();
        set_players(2, 2);
        mid7(5469, 500, 2);
        // Only the first runner is checked; the second stands at y 600 as the partner.
        auto p = put_runner({0, 5600, y, state});
        put_runner({1, 5600, 600, 1});
        // A zero step, so the descent does not move the view under the players.
        p->frame_dy = 0.0f;
        run7();
        EXPECT_EQ(p->alt_respawn_x == 5600.0f && p->alt_respawn_y == y, kept) << "y " << y << " state " << state;
    }
}

// ---- The hold pass ------------------------------------------------------------------------------------------

TEST_F(Area7Script, TheMarginWindowsOfTheView) {
    struct Case {
        float cx;
        int margin;
    };
    const Case cases[] = {{875.0f, -2}, {875.5f, 8}, {885.0f, 8}, {885.5f, -2}, {7972.0f, -2}, {7979.0f, 8}, {7980.0f, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cx);
        fresh7();
        mid7(c.cx, 0.0f, 0);
        // A standing runner 100 px into the view, so the camera does not move during the update.
        auto p = put_runner({0, c.cx + 100.0f, 100.0f, 1});
        run7();
        EXPECT_EQ(p->left_margin, c.margin);
    }
}

// camera_hold and backward steps of the view, each window open at its lower end and closed at its
// upper.
TEST_F(Area7Script, HoldsAndPullBacksAtTheirOpenBounds) {
    struct Case {
        const char* what;
        float cx;
        Runner runner;
        int hold;
        float cx_after;
    };
    // A take-off point at 501.5 with the view at 500 holds, and one at 502 does not. A take-off
    // point of 9000 keeps that rule out of the window cases.
    const Case cases[] = {
        {"a take-off point scrolled out", 500, {0, 600, 100, 1, 0, 0, 501.5f}, 1, 500},
        {"a take-off point 2 px in", 500, {0, 600, 100, 1, 0, 0, 502}, 0, 500},
        {"(297, 2166]: at 2166 with the view past 2096", 2097, {0, 2166, 100, 1, 0, 0, 9000}, 1, 2097},
        {"not at 2166.5", 2097, {0, 2166.5f, 100, 1, 0, 0, 9000}, 0, 2097},
        {"not with the view at 2096", 2096, {0, 2166, 100, 1, 0, 0, 9000}, 0, 2096},
        {"(6442, 6519] at 6519", 6442, {0, 6519, 100, 1, 0, 0, 9000}, 1, 6442},
        {"the pull-back (2100, 2166] below y 106", 2101, {0, 2150, 107, 1, 0, 0, 9000}, 1, 2099},
        {"not at y 106", 2101, {0, 2150, 106, 1, 0, 0, 9000}, 1, 2101},
        {"the pull-back (3970, 4005], view past 3970", 3971, {0, 4005, 100, 1, 0, 0, 9000}, 1, 3969},
        {"not with the view at 3970", 3970, {0, 4005, 100, 1, 0, 0, 9000}, 1, 3970},
        {"(4974, 5005]: at 4974 only the hold of (4971, 5005]", 4975, {0, 4974, 100, 1, 0, 0, 9000}, 1, 4975},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh7();
        mid7(c.cx, 0.0f, 4);
        // Taken, so progress 4 views write no slot.
        area7_checkpoint = 1;
        put_runner(c.runner);
        run7();
        EXPECT_EQ(camera_hold, c.hold);
        EXPECT_FLOAT_EQ(camera_x, c.cx_after);
    }
    // A player with no lives left pulls nothing back.
    fresh7();
    mid7(2101.0f, 0.0f, 4);
    area7_checkpoint = 1;
    auto p = put_runner({0, 2150, 107, 1, 0, 0, 9000});
    p->lives = 0;
    run7();
    EXPECT_FLOAT_EQ(camera_x, 2101.0f);
}

// At progress 4, a player strictly below y 1516 sets his zone flag. Player 2 waiting to rejoin
// counts as down.
TEST_F(Area7Script, TheViewTopHoldAndTheZones) {
    struct Case {
        const char* what;
        int progress;
        float p1_y, p2_y;
        int p2_waiting;
        int hold_y, zone1, zone2;
    };
    // At 1410.5 the player is 9.5 px below the view's top of 1401, which is less than 10. That
    // sets camera_hold_y and leaves his zone flag at 0.
    const Case cases[] = {
        {"both down on the arena floor", 4, 1517, 1520, 0, 0, 1, 1},
        {"player 2 at 1516", 4, 1517, 1516, 0, 0, 1, 0},
        {"player 2 waiting to rejoin counts as there", 4, 1517, 1450, 1, 0, 1, 1},
        {"only at progress 4", 3, 1517, 1520, 0, 0, 0, 0},
        {"a player less than 10 px below the view's top", 4, 1410.5f, 1520, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh7();
        set_players(2, 2);
        // View top at 1401, the descent's end.
        mid7(6000.0f, 1401.0f, c.progress);
        put_runner({0, 6100, c.p1_y, 1});
        put_runner({1, 6100, c.p2_y, 1});
        // Set after the runners are placed, just before the update.
        p2_waiting_rejoin = c.p2_waiting;
        run7();
        EXPECT_EQ(camera_hold_y, c.hold_y);
        EXPECT_EQ(p1_in_zone, c.zone1);
        EXPECT_EQ(p2_in_zone, c.zone2);
    }
}

// ---- Into the arena -----------------------------------------------------------------------------------------

TEST_F(Area7Script, TwoPlayersPanIntoTheArenaOnlyWhenBothAreDown) {
    struct Case {
        float p1_y, p2_y;
        int progress_after;
    };
    for (const Case& c : {Case{1520, 1520, 5}, Case{1520, 1500, 4}, Case{1500, 1520, 4}}) {
        SCOPED_TRACE(testing::Message() << c.p1_y << ", " << c.p2_y);
        fresh7();
        set_players(2, 2);
        mid7(8264.0f, 1401.0f, 4);
        area7_checkpoint = 1;
        put_runner({0, 8400, c.p1_y, 1});
        put_runner({1, 8400, c.p2_y, 1});
        run7();
        EXPECT_EQ(area_progress, c.progress_after);
    }
}

// At progress 5 the view moves 2 right and 1 down, with y stopping at 1445. Reaching 8328 from
// 8327 starts progress 6 and clears behind 8200.
TEST_F(Area7Script, ThePanIntoTheArena) {
    struct Case {
        const char* what;
        float cx, cy;
        int hold;  // the last frame's hold
        int progress_after;
        float cx_after, cy_after;
    };
    // From 8326, the view also reaches 8328 but stays at progress 5. A hold from the last frame
    // freezes the view for one update.
    const Case cases[] = {
        {"right and down", 8300, 1420, 0, 5, 8302, 1421},
        {"down only while above 1445", 8300, 1445, 0, 5, 8302, 1445},
        {"the last frame's hold stops it for a frame", 8300, 1420, 1, 5, 8300, 1420},
        {"at 8328 the ride begins", 8327, 1444, 0, 6, 8328, 1445},
        {"at 8326 not yet", 8326, 1444, 0, 5, 8328, 1445},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh7();
        mid7(c.cx, c.cy, 5);
        camera_hold = c.hold;
        // The right edges are 8200 and 8199. On the progress-6 update only the second box leaves
        // the list.
        auto kept_box = place_box(8100, 1500, 100, 10, 0, 1);
        auto gone_box = place_box(8099, 1510, 100, 10, 0, 1);
        // The actors stand at 8200 and 8199; the one west of 8200 is flagged when the ride starts.
        auto kept_actor = add_actor(8200, 1500, 3);
        auto gone_actor = add_actor(8199, 1500, 3);
        run7();
        EXPECT_EQ(area_progress, c.progress_after);
        EXPECT_FLOAT_EQ(camera_x, c.cx_after);
        EXPECT_FLOAT_EQ(camera_y, c.cy_after);
        const bool cleared = c.progress_after == 6;
        EXPECT_EQ(colbox_list->count(), cleared ? 1 : 2);
        EXPECT_EQ(kept_actor->remove, 0);
        EXPECT_EQ(gone_actor->remove, cleared ? 1 : 0);
        // The hold pass runs after the pan, so a hold the pan obeyed is cleared again in the same
        // update.
        EXPECT_EQ(camera_hold, 0) << "the hold pass runs after the pan";
    }
}

// ---- The checkpoint ---------------------------------------------------------------------------------------

TEST_F(Area7Script, TheCheckpointIsSavedOnceWithTheSlotsWords) {
    struct Case {
        const char* what;
        Role role;
        int progress;
        float cx;
        // Poked into the inbound packet's camera-x field. The client compares it, not its own
        // view.
        int host_cx;  // in the last frame packet
        int checkpoint_before;
        bool saves;
        // 400 keeps the progress-3 player far enough in that the camera moves the view on to 8071.
        float runner_dx = 100.0f;  // where the player stands from the view's left
    };
    // The client case saves with its own view at 0 and progress 0, because the host's 8071 is past
    // 8070. With the host at 8070 it does not save, even with its own view at 8100.
    const Case cases[] = {
        {"alone past 8070", k_offline, 4, 8070.5f, 0, 0, true},
        {"alone at 8070", k_offline, 4, 8070.0f, 9000, 0, false},
        {"alone at progress 3", k_offline, 3, 8071.0f, 0, 0, false, 400.0f},
        {"alone, already taken", k_offline, 4, 8071.0f, 0, 1, false},
        {"the host", k_running_host, 4, 8071.0f, 0, 0, true},
        {"the host without Steam", k_host_without_steam, 4, 8071.0f, 0, 0, true},
        {"the client when the host's view is past 8070", k_client, 0, 0.0f, 8071, 0, true},
        {"the client when the host's view is at 8070", k_client, 4, 8100.0f, 8070, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A temporary working directory, so the relative data/save_2.dat lands there.
        TempWorkdir workdir;
        std::filesystem::create_directories("data");
        fresh7();
        set_role(c.role);
        // Slot 2 decides the file name: data/save_2.dat.
        current_slot = 2;
        area7_checkpoint = c.checkpoint_before;
        // p1_lives is 2 but the runner has 4. The saved 4 shows the lives come from the player.
        p1_lives = 2;
        put_runner({0, c.cx + c.runner_dx, 1515, 1})->lives = 4;
        netplay_in_packet.poke_s16(k_packet_camera_x, c.host_cx);
        mid7(c.cx, 1401.0f, c.progress);
        run7();
        const std::filesystem::path slot = "data/save_2.dat";
        ASSERT_EQ(std::filesystem::exists(slot), c.saves);
        EXPECT_EQ(area7_checkpoint, c.saves ? 1 : c.checkpoint_before);
        if (!c.saves) continue;
        const std::vector<int32_t> saved = slot_words(slot.string());
        ASSERT_EQ(saved.size(), 48u);
        // Words numbered from 1: the area is word 4, area 7's restart stage word 5, player 1's lives word 14.
        EXPECT_EQ(saved[3], 7) << "the area";
        EXPECT_EQ(saved[4], 1) << "area 7's restart stage";
        EXPECT_EQ(saved[13], 4) << "player 1's lives, carried over from the player";
        // The slot is removed so that a second write, which must not happen, would recreate the
        // file.
        std::filesystem::remove(slot);
        run7(3);
        EXPECT_FALSE(std::filesystem::exists(slot)) << "taken once";
    }
}

// ---- The enemies' hooks -------------------------------------------------------------------------------------

TEST_F(Area7Script, AWreckedDropMachineTakesItsPostAndTurnsTheSoldiers) {
    struct Case {
        int count, after;
        std::vector<float> posts_gone;  // of posts at 4540.9, 4541, 4541.9, 4542, 7259, 7259.5
    };
    const Case cases[] = {
        {1, 2, {4541.0f, 4541.9f}},
        {3, 0, {7259.0f, 7259.5f}},
        {2, 2, {}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        fresh7();
        mid7(4000.0f, 0.0f, 0);
        area_section_step = 9;
        drop_machines_destroyed = c.count;
        std::vector<std::shared_ptr<c_med>> posts;
        for (float x : {4540.9f, 4541.0f, 4541.9f, 4542.0f, 7259.0f, 7259.5f}) {
            // Kind-82 posts are made at the origin and then moved, so each sits at its exact
            // fractional x.
            posts.push_back(add_actor(0, 0, 82));
            posts.back()->x = x;
        }
        // Kind 6 has its timer set to 30 whenever a post goes. Kind 5 stands beside it as a
        // control.
        auto soldier = add_actor(4300, 100, 6);
        auto other = add_actor(4300, 100, 5);
        soldier->timer = other->timer = 4;
        run7();
        EXPECT_EQ(drop_machines_destroyed, c.after);
        for (const auto& post : posts) {
            const bool gone = std::find(c.posts_gone.begin(), c.posts_gone.end(), post->x) != c.posts_gone.end();
            EXPECT_EQ(post->remove, gone ? 1 : 0) << "post at " << post->x;
        }
        EXPECT_EQ(soldier->timer, c.posts_gone.empty() ? 4 : 30);
        EXPECT_EQ(other->timer, 4);
    }
}

// A burst re-arms every kind-81 nest, each with its own draw. Other kinds and frames without a
// burst are left alone.
TEST_F(Area7Script, AWorbsBurstReArmsEveryNest) {
    mid7(4000.0f, 0.0f, 0);
    area_section_step = 9;
    std::vector<std::shared_ptr<c_med>> nests;
    // 40 nests make it most unlikely that every draw is equal.
    for (int i = 0; i < 40; ++i) {
        nests.push_back(add_actor(4200, 100, 81));
        // i2 cycles through 0, 1 and 2. A burst sets 1 to 0 and keeps 0 and 2.
        nests.back()->i2 = i % 3;
        nests.back()->i1 = 55;
    }
    auto other = add_actor(4200, 100, 80);
    other->i1 = 55;
    worb_burst_flag = 1;
    run7();
    EXPECT_EQ(worb_burst_flag, 0);
    int lowest = 0, highest = -200;
    for (size_t i = 0; i < nests.size(); ++i) {
        lowest = std::min(lowest, nests[i]->i1);
        highest = std::max(highest, nests[i]->i1);
        // Each i1 is drawn from -129 to -100 inclusive.
        EXPECT_GE(nests[i]->i1, -129);
        EXPECT_LE(nests[i]->i1, -100);
        EXPECT_EQ(nests[i]->i2, i % 3 == 1 ? 0 : static_cast<int>(i % 3));
    }
    EXPECT_LT(lowest, highest) << "a draw for each nest";
    EXPECT_EQ(other->i1, 55);
    // Reset and rerun with the flag now clear: i1 must stay at 55.
    for (auto& n : nests) n->i1 = 55;
    run7();
    EXPECT_EQ(nests.front()->i1, 55) << "only when a worb has burst";
}

// The mutants show as scenery while the view's x is strictly between 6775 and 6950 and the eye
// wall at 7092 stands.
TEST_F(Area7Script, TheMutantsShowAsSceneryBeforeTheEyeWall) {
    struct Case {
        float cx;
        uint8_t destroyed;
        int scenery;
    };
    const Case cases[] = {{6775.0f, 0, 0}, {6775.5f, 0, 1}, {6949.5f, 0, 1}, {6950.0f, 0, 0}, {6800.0f, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cx);
        fresh7();
        mid7(c.cx, 1401.0f, 4);
        area_section_step = 9;
        eye_wall_7092_destroyed = c.destroyed;
        // Started at the opposite value, so each case shows the flag is set, or cleared, by the
        // update.
        area7_mutants_in_scenery = 1 - c.scenery;
        run7();
        EXPECT_EQ(area7_mutants_in_scenery, c.scenery);
    }
}

// Near, the channel-22 fade rises 0.03 per update up to 1.0. Otherwise it falls 0.03 down to 0.
// Out-of-range values are clamped in the same update, as with -0.5 becoming 0 and 1.4 becoming
// 1.0.
TEST_F(Area7Script, TheVomitersSoundFadesWithinItsBounds) {
    struct Case {
        uint8_t near;
        float before, after;
    };
    const Case cases[] = {{1, 0.0f, 0.03f}, {1, 0.99f, 1.0f}, {1, 1.0f, 1.0f}, {1, -0.5f, 0.0f},
                          {0, 0.5f, 0.47f}, {0, 0.02f, 0.0f}, {0, 0.0f, 0.0f}, {0, 1.4f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.near} << " from " << c.before);
        fresh7();
        mid7(1000.0f, 0.0f, 0);
        area7_layer_flag = c.near;
        channel22_fade = c.before;
        run7();
        // A tolerance, since 0.5 - 0.03 is not exact in float.
        EXPECT_NEAR(channel22_fade, c.after, 1e-6f);
    }
}

// ---- The tail ------------------------------------------------------------------------------------------------

// In every area and on every screen the banner's letters are placed in the view: by index 1..14 on
// their line, any other index on the line only.
TEST_F(Area7Script, TheBannerLettersArePlacedInEveryAreaAndOnTheScreens) {
    // The tail runs whatever the area, on the title and behind the status panel, so only the
    // level_frame count changes between cases.
    struct Case {
        const char* what;
        int area;
        bool status_panel;
    };
    const Case cases[] = {{"area 1", 1, false}, {"area 3", 3, false}, {"area 6", 6, false}, {"area 7", 7, false},
                          {"area 7 behind the status panel", 7, true}, {"on the title, no area", 0, false}};
    // Offsets from the view's x for letter indices 1 to 14. The line sits at view y + 120, which
    // is 420 here.
    const int offsets[] = {22, 42, 62, 82, 101, 138, 158, 178, 199, 218, 238, 256, 277, 297};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh7();
        // Overrides the area that fresh7 set, so that areas 1, 3, 6 and the title are covered.
        current_area = c.area;
        level_frame = 500;
        // An open status panel is one c_sov in its list.
        if (c.status_panel) status_panel_list->add_last(std::make_shared<c_sov>());
        camera_x = 1000.0f;
        camera_y = 300.0f;
        std::vector<std::shared_ptr<c_pats>> letters;
        // Indices 1 to 15 go in the ia argument. Each letter starts at (5, 6), so a moved
        // coordinate is visible.
        for (int ia = 1; ia <= 15; ++ia) letters.push_back(spawn_enemy_shot(k_letter, 5, 6, 0, 0.0f, 0, 0, 0.0f, ia, 0, 0));
        // A type-12 shot with index 1 shows the placement goes by shot type, not by index.
        auto other = spawn_enemy_shot(12, 5, 6, 0, 0.0f, 0, 0, 0.0f, 1, 0, 0);
        run7();
        for (int i = 0; i < 14; ++i) {
            EXPECT_FLOAT_EQ(letters[static_cast<size_t>(i)]->x, 1000.0f + static_cast<float>(offsets[i])) << i + 1;
            EXPECT_FLOAT_EQ(letters[static_cast<size_t>(i)]->y, 420.0f) << i + 1;
        }
        EXPECT_FLOAT_EQ(letters.back()->x, 5.0f) << "index 15 keeps its x";
        EXPECT_FLOAT_EQ(letters.back()->y, 420.0f);
        EXPECT_FLOAT_EQ(other->x, 5.0f);
        EXPECT_FLOAT_EQ(other->y, 6.0f);
        // Frame 500 becomes 501 only for area 7 with no panel open.
        EXPECT_EQ(level_frame, c.area == 7 && !c.status_panel ? 501 : 500) << "only area 7's own frame is counted";
    }
}

// The host writes the arena's shift, y + 4305 truncated toward zero, into the out-packet's area-7
// prop-y field, in any area. For example, -4000.7 gives 304, -4305.5 gives 0 and -3000 gives 1305.
TEST_F(Area7Script, TheHostSendsTheArenasShiftInByte56) {
    struct Case {
        Role role;
        int area;
        float prop_y;
        int sent;  // -1: the byte is left alone
    };
    const Case cases[] = {
        {k_running_host, 7, -4305.0f, 0},
        {k_running_host, 7, -4000.7f, 304},
        {k_host_without_steam, 7, -4305.5f, 0},
        {k_running_host, 3, -3000.0f, 1305},
        {k_client, 7, -4000.0f, -1},
        {k_offline, 7, -4000.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.role.name << ", area " << c.area << ", y " << c.prop_y);
        fresh7();
        set_role(c.role);
        current_area = c.area;
        level_frame = 500;
        auto marker = std::make_shared<c_dun>();
        // The shift is read from a kind-101 prop standing at x 8328.
        marker->kind = 101;
        marker->x = 8328.0f;
        marker->y = c.prop_y;
        prop_list->add_last(marker);
        // Pre-filled with -77 so a client or offline run that leaves the field alone can be told
        // apart from a written 0.
        netplay_out_packet.poke_s16(k_packet_area7_prop_y, -77);
        run7();
        EXPECT_EQ(netplay_out_packet.peek_s16(k_packet_area7_prop_y), c.sent == -1 ? -77 : c.sent);
    }
}

}  // namespace test_area7_script
}  // namespace zv::test
