// Area 6's level start read from its real tables: what frame 3 builds at a fresh start and at the
// checkpoint, with one or two players, on "easy" and "hard", alone and as the online client; the two
// later geometry sections opening once each past their camera x; and the clearing behind the view by
// progress at its bounds, horms and mission panels kept.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <span>

#include "actors/unit_grid.h"
#include "data/buffers.h"
#include "data/level_tables.h"
#include "levels/colbox.h"
#include "levels/prop.h"
#include "levels/script_world.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area6_level_start {

// Actor kinds treated apart: the clearing rows never flag horms or mission panels, and a
// checkpoint start keeps panels that lie behind x 580.
constexpr int k_horm = 61, k_panel = 125;

// Boxes a table of slope records makes: n boxes a record.
int slope_boxes(std::span<const int> table) {
    // Each slope record's first int is the number of boxes it makes, so the walk jumps a whole
    // record at a time and adds that word; records whose first words are 3 and 5 give 8.
    int n = 0;
    for (size_t at = 0; at < table.size(); at += k_slope_record_size) n += table[at];
    return n;
}
// One box per record; integer division drops any leftover ints that do not fill a whole record.
int box_records(std::span<const int> table) { return static_cast<int>(table.size()) / k_box_record_size; }

// The first section is opened once the camera x passes 20 and the second once it passes 430 (see
// SectionsOpenOnceEachOnlyPastTheirX), so their boxes come from these tables rather than from the
// base tables built on frame 3.
int first_section_boxes() { return box_records(area6_box_table_2) + slope_boxes(area6_slope_up_table); }
int second_section_boxes() {
    return box_records(area6_box_table_3) + slope_boxes(area6_slope_up_table_2) + slope_boxes(area6_slope_down_table);
}

// Actors of the spawn table by kind, all of them or only those kept at the checkpoint.
std::map<int, int> table_actors(bool at_checkpoint) {
    // Counted by kind only, because positions are checked in the hard-extras test.
    std::map<int, int> kinds;
    for (size_t at = 0; at < area6_spawn_table.size(); at += k_spawn_record_size) {
        // A spawn record holds x at offset 0 and kind at offset 2; a record at x 579 of kind 57 is
        // skipped at the checkpoint, while one at x 579 of kind 125 still counts.
        const int x = area6_spawn_table[at], kind = area6_spawn_table[at + 2];
        if (at_checkpoint && x < 580 && kind != k_panel) continue;
        ++kinds[kind];
    }
    return kinds;
}

// Actors flagged with remove stay in actor_list until the next pass, so only unflagged ones are
// counted here.
std::map<int, int> actors_not_leaving() {
    std::map<int, int> kinds;
    for (const auto& a : *actor_list)
        if (a->remove == 0) ++kinds[a->kind];
    return kinds;
}

class Area6LevelStart : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        give_sounds({&music_area_6_intro, &music_area_6});
    }
    // level_frame starts at 0 and each script pass is one frame, so the first run6 is frame 1 and
    // the third is frame 3, where the build happens.
    void start(int checkpoint, int players, const char16_t* level, const Role& role) {
        fresh_area(6);
        area6_checkpoint = checkpoint;
        set_players(players, players);
        difficulty = level;
        set_role(role);
        level_frame = 0;
    }
    void run6(int frames = 1) {
        for (int i = 0; i < frames; ++i) run_area6_script(app());
    }
};

// ---- Frame 3 ----------------------------------------------------------------------------------------

TEST_F(Area6LevelStart, FrameThreeBuildsThePartOfTheStage) {
    // The tables agree with the counts the level is known by.
    ASSERT_EQ(box_records(area6_box_table) + slope_boxes(area6_slope_record_1) + slope_boxes(area6_slope_record_2), 99);
    // The two sections together add 169 boxes, on top of the 99 base boxes.
    ASSERT_EQ(first_section_boxes() + second_section_boxes(), 169);
    struct Case {
        const char* what;
        int checkpoint, players;
        const char16_t* level;
        Role role;
        int boxes_frame_1, boxes_frame_3;  // before and after the build
        int props, units;
        bool table_actors, at_checkpoint;  // the spawn table's actors built; only those past x 580
        std::map<int, int> extras;         // hard actors by kind, on top of the table's
    };
    // At a checkpoint start both sections are already open on frame 1, so frame 3 adds no base
    // geometry and the count stays at this sum.
    const int sections = first_section_boxes() + second_section_boxes();
    const Case cases[] = {
        {"fresh, one player, easy", 0, 1, u"easy", k_offline, 0, 99, 4197, 47, true, false, {}},
        {"fresh, two players", 0, 2, u"normal", k_offline, 0, 99, 4197, 47 + 21, true, false, {}},
        {"fresh, hard", 0, 1, u"hard", k_offline, 0, 99, 4197, 47 + 11, true, false, {{58, 1}, {64, 3}, {67, 6}}},
        {"fresh, two players, hard, running host", 0, 2, u"hard", k_running_host, 0, 99, 4197, 47 + 21 + 11, true,
         false, {{58, 1}, {64, 3}, {67, 6}}},
        {"fresh, online client: no base geometry, no table actors", 0, 2, u"normal", k_client, 0, 0, 4197, 68, false,
         false, {}},
        {"checkpoint, one player: both sections on frame 1", 1, 1, u"easy", k_offline, sections, sections, 1721, 8,
         true, true, {}},
        {"checkpoint, two players, hard", 1, 2, u"hard", k_offline, sections, sections, 1721, 8 + 4 + 2, true, true,
         {{67, 3}}},
        {"checkpoint, online client", 1, 1, u"easy", k_client, sections, sections, 1721, 8, false, true, {}},
        {"a checkpoint word naming no stage: the fresh start's geometry and actors, the builders' no props or units",
         2, 1, u"easy", k_offline, 0, 99, 0, 0, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.checkpoint, c.players, c.level, c.role);
        // Frame 1 shows only what the start itself opens: nothing for a fresh start, both sections
        // for a checkpoint.
        run6();
        EXPECT_EQ(colbox_list->count(), c.boxes_frame_1);
        run6();
        EXPECT_EQ(prop_list->count(), 0) << "nothing before frame 3";
        EXPECT_EQ(unit_list->count(), 0);
        EXPECT_EQ(actor_list->count(), 0);
        run6();
        EXPECT_EQ(colbox_list->count(), c.boxes_frame_3);
        EXPECT_EQ(prop_list->count(), c.props);
        EXPECT_EQ(unit_list->count(), c.units);
        // The expected map is the table's kinds plus the hard extras; the client builds no table
        // actors but still gets the same prop count.
        std::map<int, int> expected = c.table_actors ? table_actors(c.at_checkpoint) : std::map<int, int>{};
        for (const auto& [kind, n] : c.extras) expected[kind] += n;
        EXPECT_EQ(actors_not_leaving(), expected);
        if (c.table_actors) {
            // The whole list counts flagged actors too, so it is 62 plus the extras whatever the
            // checkpoint. For example, fresh hard gives 62 + 1 + 3 + 6 = 72.
            EXPECT_EQ(actor_list->count(), 62 + [&] {
                int n = 0;
                for (const auto& [kind, count] : c.extras) n += count;
                return n;
            }()) << "the actors behind the checkpoint are flagged, still listed until their pass";
        }
        // These counts are taken after frame 3 so that frame 4 can be compared with them exactly.
        const int boxes = colbox_list->count(), props = prop_list->count(), units = unit_list->count();
        run6();
        EXPECT_EQ(colbox_list->count(), boxes) << "frame 4 builds nothing";
        EXPECT_EQ(prop_list->count(), props);
        EXPECT_EQ(unit_list->count(), units);
    }
}

TEST_F(Area6LevelStart, HardExtrasStandWhereTheirStageSaysAndAPanelSurvivesTheCheckpoint) {
    start(0, 1, u"hard", k_offline);
    run6(3);
    // Positions are compared exactly because the stage places these actors at whole-number points.
    const auto find = [](int kind, float x, float y) -> std::shared_ptr<c_med> {
        for (const auto& a : *actor_list)
            if (a->kind == kind && a->x == x && a->y == y) return a;
        return nullptr;
    };
    struct Spot {
        int kind;
        float x, y;
        int state;
    };
    // Three of the six hard extras are kind 64, and each is built in its own starting state (1, 0
    // and 3).
    for (const Spot& s : {Spot{58, 153, 963, 0}, Spot{67, 192, 377, 0}, Spot{64, 269, 726, 1}, Spot{64, 61, 753, 0},
                          Spot{64, 667, 1215, 3}, Spot{67, 940, 2115, 0}}) {
        SCOPED_TRACE(testing::Message() << s.kind << " at " << s.x << ", " << s.y);
        const auto a = find(s.kind, s.x, s.y);
        if (a == nullptr) {
            ADD_FAILURE() << "not built";
        } else {
            EXPECT_EQ(a->state, s.state);
        }
    }

    // At a checkpoint start everything behind x 580 is flagged except panels, and everything from
    // 580 on stays unflagged.
    start(1, 1, u"easy", k_offline);
    run6(3);
    bool panel_kept = false;
    for (const auto& a : *actor_list) {
        if (a->kind == k_panel && a->x < 580) panel_kept = panel_kept || a->remove == 0;
        if (a->x < 580 && a->kind != k_panel) {
            EXPECT_EQ(a->remove, 1) << "kind " << a->kind << " at x " << a->x;
        }
        if (a->x >= 580) {
            EXPECT_EQ(a->remove, 0) << "kind " << a->kind << " at x " << a->x;
        }
    }
    // The panel check follows the table: if no panel lies behind x 580, panel_kept must stay
    // false. The test therefore holds either way.
    bool any_panel_behind = false;
    for (size_t at = 0; at < area6_spawn_table.size(); at += k_spawn_record_size)
        any_panel_behind = any_panel_behind || (area6_spawn_table[at + 2] == k_panel && area6_spawn_table[at] < 580);
    EXPECT_EQ(panel_kept, any_panel_behind);
}

// ---- Sections ------------------------------------------------------------------------------------------

TEST_F(Area6LevelStart, SectionsOpenOnceEachOnlyPastTheirX) {
    struct Step {
        float camera_x;
        int section_step;
        int boxes_added;
    };
    const int first = first_section_boxes(), second = second_section_boxes();
    // Reaching 20 opens nothing, while 20.5 does, so the first section needs the camera strictly
    // past 20. A step from 430 to 431 opens the second. Afterwards area_section_step only grows.
    const Step steps[] = {
        {20.0f, 0, 0}, {20.5f, 1, first}, {300.0f, 1, 0}, {430.0f, 1, 0}, {431.0f, 2, second}, {900.0f, 2, 0},
        {0.0f, 2, 0},  // a view going back builds nothing again
    };
    start(0, 1, u"easy", k_offline);
    run6(3);
    area_progress = 2;  // no clearing row acts
    for (const Step& s : steps) {
        SCOPED_TRACE(s.camera_x);
        const int before = colbox_list->count();
        camera_x = s.camera_x;
        run6();
        EXPECT_EQ(area_section_step, s.section_step);
        EXPECT_EQ(colbox_list->count() - before, s.boxes_added);
    }
}

TEST_F(Area6LevelStart, TheOnlineClientOpensTheSectionsToo) {
    start(0, 1, u"easy", k_client);
    run6(3);
    // A single pass with the camera beyond both thresholds opens both sections at once, and this
    // holds for the client too.
    camera_x = 500.0f;
    run6();
    EXPECT_EQ(area_section_step, 2);
    EXPECT_EQ(colbox_list->count(), first_section_boxes() + second_section_boxes());
}

// ---- Clearing behind the view -----------------------------------------------------------------------------

TEST_F(Area6LevelStart, ClearingRowsAtTheirBounds) {
    struct Case {
        const char* what;
        int progress;
        float camera_y;
        float x, y;
        bool cleared;
    };
    // Bounds traced with camera_y 1000. At progress 1, a piece is cleared when x < 340 and y >
    // 1340. At progress 7, it is cleared when x < 700 and y < 800. At progress 11 (camera_y 1600),
    // it is cleared when y > 1940, whatever x is. Every edge value itself stays.
    const Case cases[] = {
        {"climb: left and low", 1, 1000.0f, 339.0f, 1341.0f, true},
        {"climb: x at 340 stays", 1, 1000.0f, 340.0f, 1341.0f, false},
        {"climb: y at the view's top + 340 stays", 1, 1000.0f, 100.0f, 1340.0f, false},
        {"descent: left and high", 7, 1000.0f, 699.0f, 799.0f, true},
        {"descent: x at 700 stays", 7, 1000.0f, 700.0f, 799.0f, false},
        {"descent: y at the view's top - 200 stays", 7, 1000.0f, 100.0f, 800.0f, false},
        {"last column: low, any x", 11, 1600.0f, 1000.0f, 1941.0f, true},
        {"last column: y at the view's top + 340 stays", 11, 1600.0f, 1000.0f, 1940.0f, false},
        {"other steps clear nothing", 9, 1000.0f, 0.0f, 5000.0f, false},
        {"nor does the arena", 12, 1000.0f, 0.0f, 5000.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area(6);
        level_frame = 1000;
        area_section_step = 2;  // no section opens
        area_progress = c.progress;
        camera_x = 600.0f;
        camera_y = c.camera_y;
        // A kind-1 prop, a kind-57 actor, a horm and a panel all sit on the same point, so a
        // single row decides every one of them.
        auto prop = std::make_shared<c_dun>();
        prop->kind = 1;
        prop->x = c.x;
        prop->y = c.y;
        prop_list->add_last(prop);
        const auto actor = spawn_actor(static_cast<int>(c.x), static_cast<int>(c.y), 57, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f,
                                       0.0f, 0.0f);
        const auto horm = spawn_actor(static_cast<int>(c.x), static_cast<int>(c.y), k_horm, 0, 0, 0, 0, 0, 0, 0, 0,
                                      0.0f, 0.0f, 0.0f);
        const auto panel = spawn_actor(static_cast<int>(c.x), static_cast<int>(c.y), k_panel, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0.0f, 0.0f, 0.0f);
        // The actor's point is set from the case's float values after spawning, so the bound is
        // checked against exactly these values.
        actor->x = c.x;
        actor->y = c.y;
        run_area6_script(app());
        // A cleared prop leaves prop_list at once, whereas a cleared actor is only flagged for
        // removal.
        EXPECT_EQ(prop_list->count(), c.cleared ? 0 : 1);
        EXPECT_EQ(actor->remove, c.cleared ? 1 : 0);
        EXPECT_EQ(horm->remove, 0) << "horms are never cleared";
        EXPECT_EQ(panel->remove, 0) << "nor mission panels";
    }
}

}  // namespace test_area6_level_start
}  // namespace zv::test
