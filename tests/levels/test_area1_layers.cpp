// What the area-1 scenery puts on screen, read from the render device's draw record: when the
// background layer starts, its sky and strips against the scroll offsets, the props by kind, the
// arena wall by boss phase, the landed stones by depth, the layer's order, and the props drawn
// again over the players.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_draw_test_support.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/level_tables.h"
#include "data/progress.h"
#include "data/world.h"
#include "levels/area1_layers.h"
#include "levels/backdrops.h"
#include "levels/level_builders.h"
#include "levels/prop.h"
#include "shell/base.h"

namespace zv {
namespace test_area1_layers {

using test::Lines;

class Area1Layers : public test::ActorDrawWorld {
protected:
    void SetUp() override {
        ActorDrawWorld::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        current_area = 1;
        level_frame = 400;
    }

    static std::shared_ptr<c_med> place_stone(float x, int depth, int state = 1, int frame = 0) {
        auto stone = place_actor(200, x, static_cast<float>(depth + 175));
        stone->i6 = depth;
        stone->state = state;
        stone->frame = frame;
        return stone;
    }

    // The background layer's draws whose line contains `part` (an image name or a position).
    Lines backdrop_lines_with(const std::string& part) {
        fw_draw_record_clear();
        draw_area1_backdrop(app_);
        Lines picked;
        for (const std::string& line : drawn())
            if (line.find(part) != std::string::npos) picked.push_back(line);
        return picked;
    }
    static Lines foreground_lines() {
        fw_draw_record_clear();
        draw_foreground_props();
        return drawn();
    }

    c_base app_;
};

// ---- When the layer draws ------------------------------------------------------------------------

struct StartCase {
    int area;
    int frame;
    bool drawn;
};

TEST_F(Area1Layers, DrawsOnlyInArea1FromLevelFrame6) {
    const StartCase cases[] = {
        {1, 0, false}, {1, 1, false}, {1, 3, false}, {1, 5, false}, {1, 6, true},
        {1, 7, true},  {1, 400, true}, {2, 400, false}, {4, 400, false}, {7, 400, false},
    };
    for (const StartCase& c : cases) {
        fresh_world();
        place_prop(1, 300.0f, 198.0f);
        place_shot(424, 310.0f, 60.0f);
        place_stone(320.0f, 4);
        current_area = c.area;
        level_frame = c.frame;
        draw_area1_backdrop(app_);
        const Lines lines = drawn();
        SCOPED_TRACE("area " + std::to_string(c.area) + " frame " + std::to_string(c.frame));
        if (!c.drawn) {
            EXPECT_TRUE(lines.empty()) << lines.front();
            continue;
        }
        for (const char* piece : {"img_level_1_atlas_1 0 (300,198)", "img_enemy_atlas1_38 0 (310,60)",
                                  "img_en_stones 0 (320,179)", "img_level_1_atlas_19 0 (4460,-7)"})
            EXPECT_NE(std::find(lines.begin(), lines.end(), piece), lines.end()) << piece;
    }
}

// ---- The sky and the five strips -----------------------------------------------------------------

// One row of copies: the image, its y, where its x comes from (-1 the camera, else the scroll
// offset of that layer), the first offset added, how many copies and how far apart, and which
// animation step shows (0 none, 4 anim_step_4_4, 8 anim_step_4_8).
struct StripRow {
    const char* image;
    float y;
    int layer;
    int first;
    int copies;
    int step;
    int animation;
};

const StripRow k_strip_rows[] = {
    {"img_a_ob26", 0.0f, -1, 0, 3, 134, 4},             // 0, 134, 268: the end counts
    {"img_level_1_atlas_15", 18.0f, 0, 0, 10, 123, 0},  // up to 1107 of 1200
    {"img_a_ob23", 50.0f, 1, 0, 30, 57, 8},             // up to 1653 of 1700
    {"img_a_ob22", 57.0f, 2, 0, 18, 129, 8},            // up to 2193 of 2200
    {"img_level_1_atlas_23", 97.0f, 3, 500, 69, 58, 0}, // 500 up to 4444 of 4500
    {"img_level_1_atlas_22", 147.0f, 4, 600, 17, 240, 0},  // 600 up to 4440 of 4500
};

struct ScrollCase {
    float camera;
    std::array<float, 5> layers;
    int step_4_4;
    int step_4_8;
};

TEST_F(Area1Layers, SkyFollowsTheCameraAndStripsTheirScrollOffsets) {
    const ScrollCase cases[] = {
        {0.0f, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 0, 0},
        {1234.5f, {1028.75f, 881.7857f, 685.8333f, 457.2222f, 280.5682f}, 3, 7},
        {4280.0f, {3566.6667f, 3057.1428f, 2377.7778f, 1585.1852f, 972.7273f}, 1, 2},
    };
    for (const ScrollCase& c : cases) {
        camera_x = c.camera;
        app_.area1_layer_x = c.layers;
        anim_step_4_4 = c.step_4_4;
        anim_step_4_8 = c.step_4_8;
        fw_draw_record_clear();
        draw_area1_backdrop(app_);
        const std::vector<c_DrawRecord> records(fw_draw_record().begin(), fw_draw_record().end());
        for (const StripRow& row : k_strip_rows) {
            SCOPED_TRACE(std::string(row.image) + " at camera " + std::to_string(c.camera));
            std::vector<const c_DrawRecord*> copies;
            for (const c_DrawRecord& r : records)
                if (slot_name(r.image) == row.image) copies.push_back(&r);
            ASSERT_EQ(copies.size(), static_cast<size_t>(row.copies));
            const float offset = row.layer < 0 ? c.camera : c.layers[static_cast<size_t>(row.layer)];
            const int frame = row.animation == 4 ? c.step_4_4 : row.animation == 8 ? c.step_4_8 : 0;
            for (size_t i = 0; i < copies.size(); ++i) {
                EXPECT_FLOAT_EQ(copies[i]->x, offset + static_cast<float>(row.first + static_cast<int>(i) * row.step));
                EXPECT_FLOAT_EQ(copies[i]->y, row.y);
                EXPECT_EQ(copies[i]->frame, frame);
            }
        }
    }
}

// ---- The props by kind ---------------------------------------------------------------------------

struct PropCase {
    int kind;
    const char* drawn;  // "" when the kind has no picture
};

TEST_F(Area1Layers, PaintsEachPropKindAsItsImageAndFrame) {
    anim_step_4_4 = 2;
    const PropCase cases[] = {
        {1, "img_level_1_atlas_1 0"},   {22, "img_level_1_atlas_1 2"},  {2, "img_level_1_atlas_2 0"},
        {7, "img_level_1_atlas_7 0"},   {13, "img_level_1_atlas_13 0"}, {14, "img_level_1_atlas_14 0"},
        {16, "img_level_1_atlas_18 0"}, {17, "img_level_1_atlas_18 1"}, {18, "img_level_1_atlas_18 2"},
        {20, "img_a_ob21 2"},           {21, "img_level_1_atlas_21 0"}, {23, "img_level_1_atlas_24 0"},
        {24, "img_level_1_atlas_24 1"}, {15, ""},                       {19, ""},
        {0, ""},                        {25, ""},                       {-3, ""},
    };
    for (const PropCase& c : cases) {
        fresh_world();
        current_area = 1;
        level_frame = 400;
        anim_step_4_4 = 2;
        place_prop(c.kind, 1000.5f, 150.25f);
        const Lines lines = backdrop_lines_with("(1000.5,150.25)");
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        if (c.drawn[0] == '\0') EXPECT_TRUE(lines.empty()) << lines.front();
        else EXPECT_EQ(lines, Lines{std::string(c.drawn) + " (1000.5,150.25)"});
    }
}

TEST_F(Area1Layers, PropsAreDrawnWhereverTheViewIs) {
    camera_x = 0.0f;
    place_prop(11, 2790.0f, 524.0f);  // far right of and below the view
    place_prop(2, -400.0f, 198.0f);   // left of it
    EXPECT_EQ(backdrop_lines_with("(2790,524)"), Lines{"img_level_1_atlas_11 0 (2790,524)"});
    EXPECT_EQ(backdrop_lines_with("(-400,198)"), Lines{"img_level_1_atlas_2 0 (-400,198)"});
}

TEST_F(Area1Layers, PainterDrawsTheCurrentProp) {
    place_prop(9, 40.0f, 90.0f);
    const auto last = place_prop(17, 50.0f, 130.0f);
    current_prop = last;
    draw_area1_prop();
    EXPECT_EQ(drawn(), Lines{"img_level_1_atlas_18 1 (50,130)"});
}

// ---- The arena wall by boss phase ----------------------------------------------------------------

struct WallCase {
    int phase;
    Lines wall;
};

TEST_F(Area1Layers, ArenaWallShowsItsPieceForTheBossPhase) {
    const WallCase cases[] = {
        {0, {"img_level_1_atlas_19 0 (4460,-7)"}},
        {1, {"img_level_1_atlas_19 0 (4460,-7)", "img_level_1_atlas_20 0 (4460,-7)"}},
        {2, {"img_level_1_atlas_19 0 (4460,-7)", "img_level_1_atlas_20 1 (4460,-7)"}},
        {3, {"img_level_1_atlas_19 0 (4460,-7)", "img_level_1_atlas_16 0 (4460,-7)"}},
        {4, {"img_level_1_atlas_19 0 (4460,-7)"}},
        {-1, {"img_level_1_atlas_19 0 (4460,-7)"}},
    };
    for (const WallCase& c : cases) {
        boss_phase = c.phase;
        SCOPED_TRACE("boss_phase " + std::to_string(c.phase));
        EXPECT_EQ(backdrop_lines_with("(4460,-7)"), c.wall);
    }
}

// ---- The landed stones by depth ------------------------------------------------------------------

TEST_F(Area1Layers, LandedStonesAreDrawnDeepestFirst) {
    // List order: depth 12, 3, 31, 0, 3 again; then a falling stone, depths outside 0..31 and
    // an actor of another kind, none of which this layer draws.
    place_stone(101.0f, 12, 1, 5);
    place_stone(102.0f, 3, 1, 6);
    place_stone(103.0f, 31, 1, 7);
    place_stone(104.0f, 0, 1, 0);
    place_stone(105.0f, 3, 1, 2);
    place_stone(106.0f, 8, 0, 1);
    place_stone(107.0f, 32, 1, 1);
    place_stone(108.0f, -1, 1, 1);
    place_actor(201, 109.0f, 180.0f)->state = 1;
    const Lines expected = {
        "img_en_stones 0 (104,175)", "img_en_stones 6 (102,178)", "img_en_stones 2 (105,178)",
        "img_en_stones 5 (101,187)", "img_en_stones 7 (103,206)",
    };
    EXPECT_EQ(backdrop_lines_with("img_en_stones"), expected);
    for (const std::string& line : drawn()) EXPECT_EQ(line.find("(109,"), std::string::npos) << line;
}

// ---- The layer's order ---------------------------------------------------------------------------

TEST_F(Area1Layers, DrawsSkyStripsPuffsPropsWallThenStones) {
    place_stone(200.0f, 2);
    place_prop(6, 210.0f, 180.0f);
    place_shot(424, 220.0f, 40.0f);
    place_shot(423, 230.0f, 41.0f);  // not a trail puff
    place_prop(12, 240.0f, 100.0f);
    boss_phase = 3;
    draw_area1_backdrop(app_);
    const std::vector<std::pair<std::string, std::string>> groups = {
        {"img_a_ob26", "sky"},          {"img_level_1_atlas_15", "strips"}, {"img_a_ob23", "strips"},
        {"img_a_ob22", "strips"},       {"img_level_1_atlas_23", "strips"}, {"img_level_1_atlas_22", "strips"},
        {"img_enemy_atlas1_38", "puffs"}, {"img_level_1_atlas_6", "props"}, {"img_level_1_atlas_12", "props"},
        {"img_level_1_atlas_19", "wall"}, {"img_level_1_atlas_16", "wall"}, {"img_en_stones", "stones"},
    };
    Lines order;
    for (const std::string& line : drawn()) {
        std::string group = "other: " + line;
        for (const auto& [image, name] : groups)
            if (line.rfind(image + " ", 0) == 0) group = name;
        if (order.empty() || order.back() != group) order.push_back(group);
    }
    EXPECT_EQ(order, (Lines{"sky", "strips", "puffs", "props", "wall", "stones"}));
    // Within the groups: only the trail puff among the shots, the props in list order.
    Lines near;
    for (const std::string& line : drawn())
        for (const char* image : {"img_enemy_atlas1_38 ", "img_level_1_atlas_6 ", "img_level_1_atlas_12 ", "img_en_stones "})
            if (line.rfind(image, 0) == 0) near.push_back(line);
    EXPECT_EQ(near, (Lines{"img_enemy_atlas1_38 0 (220,40)", "img_level_1_atlas_6 0 (210,180)",
                           "img_level_1_atlas_12 0 (240,100)", "img_en_stones 0 (200,177)"}));
    expect_plain_state();
}

// ---- The props over the players ------------------------------------------------------------------

struct ForegroundCase {
    int area;
    int kind;
    float y;
    int step_4_4;
    const char* drawn;  // "" when nothing is drawn
};

TEST_F(Area1Layers, ForegroundDrawsTheNearSideOfItsKinds) {
    // At level frame 0: the foreground has no frame test of its own.
    const ForegroundCase cases[] = {
        {1, 3, 198.0f, 0, "img_level_1_atlas_3 2"},   {1, 4, 198.0f, 0, "img_level_1_atlas_4 2"},
        {1, 5, 217.0f, 0, "img_level_1_atlas_5 1"},   {1, 20, 218.0f, 0, "img_a_ob21 4"},
        {1, 20, 218.0f, 3, "img_a_ob21 7"},           {1, 8, 210.0f, 0, "img_level_1_atlas_8 2"},
        {1, 9, 210.75f, 0, "img_level_1_atlas_9 2"},  {1, 10, 210.0f, 0, "img_level_1_atlas_10 2"},
        {1, 8, 209.75f, 0, ""},                       {1, 9, 211.0f, 0, ""},
        {1, 10, 86.0f, 0, ""},                        {1, 1, 198.0f, 0, ""},
        {1, 22, 190.0f, 0, ""},                       {1, 19, 210.0f, 0, ""},
        {2, 3, 198.0f, 0, ""},                        {2, 8, 210.0f, 0, ""},
        // Area 7's kind 20 has a near side of its own, not area 1's.
        {7, 20, 218.0f, 0, "img_level_7_atlas_20 5"},
    };
    for (const ForegroundCase& c : cases) {
        fresh_world();
        current_area = c.area;
        level_frame = 0;
        anim_step_4_4 = c.step_4_4;
        place_prop(c.kind, 77.5f, c.y);
        const Lines lines = foreground_lines();
        SCOPED_TRACE("area " + std::to_string(c.area) + " kind " + std::to_string(c.kind) + " y " + std::to_string(c.y));
        if (c.drawn[0] == '\0') EXPECT_TRUE(lines.empty()) << lines.front();
        else EXPECT_EQ(lines, Lines{std::string(c.drawn) + " (77.5," + number(c.y) + ")"});
    }
}

TEST_F(Area1Layers, ForegroundKeepsPropListOrder) {
    place_prop(20, 30.0f, 219.0f);
    place_prop(1, 35.0f, 198.0f);
    place_prop(10, 40.0f, 210.0f);
    place_prop(3, 50.0f, 198.0f);
    anim_step_4_4 = 1;
    EXPECT_EQ(foreground_lines(), (Lines{"img_a_ob21 5 (30,219)", "img_level_1_atlas_10 2 (40,210)",
                                         "img_level_1_atlas_3 2 (50,198)"}));
    expect_plain_state();
}

// ---- The whole area ------------------------------------------------------------------------------

// The area's own prop table as the script builds it: every built prop is painted once behind the
// players, over the sky and strips (3 + 10 + 30 + 18 + 69 + 17 copies) and before the wall; in
// front of them only kinds 3, 4, 5 and 20 and the one prop each of kinds 8, 9 and 10 at y 210.
TEST_F(Area1Layers, TheAreaTableIsPaintedWholeAndItsNearSidesOnce) {
    build_level_props(area1_prop_table, last_record_start(area1_prop_table, k_prop_record_size));
    const int built = prop_list->count();
    ASSERT_GT(built, 0);
    draw_area1_backdrop(app_);
    EXPECT_EQ(static_cast<int>(drawn().size()), 147 + built + 1);

    std::array<int, 25> props_of_kind{};
    std::array<int, 25> at_210_of_kind{};
    for (const std::shared_ptr<c_dun>& p : *prop_list) {
        ASSERT_GE(p->kind, 0);
        ASSERT_LT(p->kind, 25);
        ++props_of_kind[static_cast<size_t>(p->kind)];
        if (static_cast<int>(p->y) == 210) ++at_210_of_kind[static_cast<size_t>(p->kind)];
    }
    const Lines front = foreground_lines();
    const int expected_front = props_of_kind[3] + props_of_kind[4] + props_of_kind[5] + props_of_kind[20] +
                               at_210_of_kind[8] + at_210_of_kind[9] + at_210_of_kind[10];
    EXPECT_EQ(static_cast<int>(front.size()), expected_front);
    for (const char* near_side : {"img_level_1_atlas_8 2 ", "img_level_1_atlas_9 2 ", "img_level_1_atlas_10 2 "}) {
        const auto count = std::count_if(front.begin(), front.end(), [&](const std::string& line) {
            return line.rfind(near_side, 0) == 0;
        });
        EXPECT_EQ(count, 1) << near_side;
    }
}

}  // namespace test_area1_layers
}  // namespace zv
