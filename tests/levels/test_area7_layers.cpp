// Area 7's scenery, read from the render device's draw record: when the background layer starts,
// the three prop painters by kind, the extra pieces some middle-group props carry at their bounds
// of x, the tower's background columns, the actors' pieces set into the scenery, the layer's order,
// and the two area-7 kinds drawn again over the players with their exceptions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/actor_draw_test_support.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/area7_layers.h"
#include "levels/backdrops.h"
#include "levels/prop.h"

namespace zv {
namespace test_area7_layers {

using test::Lines;

class Area7Layers : public test::ActorDrawWorld {
protected:
    void SetUp() override {
        ActorDrawWorld::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        area7_world();
    }
    // Area 7 on its approach: the tower's columns are left out (progress 0) unless a test asks.
    void area7_world() {
        fresh_world();
        current_area = 7;
        level_frame = 400;
        anim_step_5_4 = 3;
        anim_step_8_4 = 2;
        anim_step_4_10 = 7;
    }

    static Lines layer_lines() {
        fw_draw_record_clear();
        draw_area7_backdrop();
        return drawn();
    }
    static Lines foreground_lines() {
        fw_draw_record_clear();
        draw_foreground_props();
        return drawn();
    }
    static std::string at(const std::string& image, int frame, const std::string& x, const std::string& y) {
        return image + " " + std::to_string(frame) + " (" + x + "," + y + ")";
    }
};

// ---- When the layer draws ------------------------------------------------------------------------

TEST_F(Area7Layers, TheLayerShowsFromTheFirstFrameOfAreaSeven) {
    struct Case {
        int area, frame;
        bool drawn;
    };
    const Case cases[] = {{7, 0, false}, {7, 1, true}, {7, 2, true}, {7, 900, true}, {6, 400, false}, {1, 400, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << ", frame " << c.frame);
        area7_world();
        current_area = c.area;
        level_frame = c.frame;
        place_prop(42, 100, 50);
        place_prop(1, 200, 50);
        place_prop(38, 300, 50);
        place_actor(96, 400, 60);
        const Lines expected = c.drawn ? Lines{"img_level_7_atlas_32 0 (100,50)", "img_level_7_atlas_59 0 (204,41)",
                                               "img_level_7_atlas_1 0 (200,50)", "img_enemy_atlas2_78 0 (400,60)",
                                               "img_h_ob33 0 (300,50)"}
                                       : Lines{};
        EXPECT_EQ(layer_lines(), expected);
    }
}

// ---- The painters ------------------------------------------------------------------------------------

// What each painter draws for a lone prop of each kind at (100, 50): back (c), middle (b) and front
// (a), with the animation steps 5/4 at 3, 8/4 at 2 and 4/10 at 7.
TEST_F(Area7Layers, EachKindHasItsPaintersAndPictures) {
    struct Case {
        int kind;
        Lines back, middle, front;
    };
    const Case cases[] = {
        // The middle group, and the extra pieces that kinds 1 to 3 carry at x 100.
        {1, {"img_level_7_atlas_59 0 (104,41)"}, {"img_level_7_atlas_1 0 (100,50)"}, {}},
        {2, {"img_level_7_atlas_59 2 (102,49)"}, {"img_level_7_atlas_2 0 (100,50)"}, {}},
        {3, {"img_level_7_atlas_59 1 (103,43)"}, {"img_level_7_atlas_3 0 (100,50)"}, {}},
        {8, {}, {"img_level_7_atlas_8 0 (100,50)"}, {}},
        {9, {}, {"img_level_7_atlas_9 0 (100,50)"}, {}},
        {15, {}, {"img_level_7_atlas_15 0 (100,50)"}, {}},
        {17, {}, {"img_level_7_atlas_17 0 (100,50)"}, {}},
        {19, {}, {"img_level_7_atlas_19 0 (100,50)"}, {}},
        {20, {}, {"img_level_7_atlas_20 2 (100,50)"}, {}},
        {22, {}, {"img_level_7_atlas_21 0 (100,50)"}, {}},
        {23, {}, {"img_level_7_atlas_22 0 (100,50)"}, {}},
        {26, {}, {"img_level_7_atlas_22 3 (100,50)"}, {}},
        {27, {}, {"img_level_7_atlas_23 0 (100,50)"}, {}},
        {28, {}, {"img_h_ob25 0 (100,50)"}, {"img_h_ob25 2 (100,50)"}},
        {29, {}, {"img_h_ob25 3 (100,50)"}, {"img_h_ob25 1 (100,50)"}},
        {30, {}, {"img_level_7_atlas_24 0 (100,50)"}, {}},
        {31, {}, {"img_level_7_atlas_24 1 (100,50)"}, {}},
        {33, {}, {"img_level_7_atlas_25 0 (100,50)"}, {}},
        {34, {}, {"img_level_7_atlas_26 0 (100,50)"}, {}},
        {36, {}, {"img_level_7_atlas_27 2 (100,50)"}, {}},
        {37, {}, {"img_level_7_atlas_28 2 (100,50)"}, {}},
        {39, {}, {"img_level_7_atlas_29 0 (100,50)"}, {}},
        {40, {}, {"img_level_7_atlas_30 2 (100,50)"}, {}},
        {41, {}, {"img_level_7_atlas_31 0 (100,50)"}, {}},
        {60, {}, {"img_level_7_atlas_37 1 (100,50)"}, {}},
        {69, {}, {"img_level_7_atlas_41 0 (100,50)"}, {}},
        {71, {}, {"img_level_7_atlas_41 2 (100,50)"}, {}},
        // The front group.
        {4, {}, {}, {"img_level_7_atlas_4 3 (100,50)"}},
        {5, {}, {}, {"img_level_7_atlas_5 3 (100,50)"}},
        {6, {}, {}, {"img_level_7_atlas_6 3 (100,50)"}},
        {7, {}, {}, {"img_level_7_atlas_7 3 (100,50)"}},
        {38, {}, {}, {"img_h_ob33 0 (100,50)"}},
        {63, {}, {}, {"img_level_7_atlas_16 1 (100,50)"}},
        {100, {}, {}, {"img_h_ob33 2 (100,50)"}},
        // The back group.
        {42, {"img_level_7_atlas_32 0 (100,50)"}, {}, {}},
        {45, {"img_level_7_atlas_32 3 (100,50)"}, {}, {}},
        {46, {"img_level_7_atlas_33 0 (100,50)"}, {}, {}},
        {50, {"img_level_7_atlas_33 4 (100,50)"}, {}, {}},
        {51, {"img_level_7_atlas_34 0 (100,50)"}, {}, {}},
        {54, {"img_level_7_atlas_34 3 (100,50)"}, {}, {}},
        {55, {"img_level_7_atlas_32 4 (100,50)"}, {}, {}},
        {57, {"img_level_7_atlas_32 6 (100,50)"}, {}, {}},
        {58, {"img_level_7_atlas_35 0 (100,50)"}, {}, {}},
        {59, {"img_level_7_atlas_37 0 (100,50)"}, {}, {}},
        {61, {"img_level_7_atlas_38 0 (100,50)"}, {}, {}},
        {62, {"img_level_7_atlas_39 0 (100,50)"}, {}, {}},
        {64, {"img_level_7_atlas_16 1 (100,50)"}, {}, {}},
        {65, {"img_level_7_atlas_39 1 (100,50)"}, {}, {}},
        {66, {"img_level_7_atlas_40 0 (100,50)"}, {}, {}},
        {68, {"img_level_7_atlas_40 2 (100,50)"}, {}, {}},
        {72, {"img_level_7_atlas_42 7 (100,50)"}, {}, {}},
        {73, {"img_level_7_atlas_43 7 (100,50)"}, {}, {}},
        {74, {"img_level_7_atlas_44 7 (100,50)"}, {}, {}},
        {75, {"img_h_ob50 7 (100,50)"}, {}, {}},
        {76, {"img_h_ob51 7 (100,50)"}, {}, {}},
        {77, {"img_h_ob52 7 (100,50)"}, {}, {}},
        {78, {"img_level_7_atlas_45 2 (100,50)"}, {}, {}},
        {79, {"img_level_7_atlas_45 6 (100,50)"}, {}, {}},
        {80, {"img_level_7_atlas_46 2 (100,50)"}, {}, {}},
        {81, {"img_h_ob55 0 (100,50)"}, {}, {}},
        {82, {"img_h_ob55 1 (100,50)"}, {}, {}},
        {83, {"img_h_ob56 0 (100,50)"}, {}, {}},
        {94, {"img_h_ob56 11 (100,50)"}, {}, {}},
        {95, {"img_level_7_atlas_47 0 (100,50)"}, {}, {}},
        {96, {"img_level_7_atlas_48 0 (100,50)"}, {}, {}},
        {97, {"img_level_7_atlas_48 1 (100,50)"}, {}, {}},
        {98, {"img_level_7_atlas_51 0 (100,50)"}, {}, {}},
        {99, {"img_level_7_atlas_52 0 (100,50)"}, {}, {}},
        {102, {"img_level_7_atlas_58 0 (100,50)"}, {}, {}},
        {104, {"img_level_7_atlas_58 2 (100,50)"}, {}, {}},
        // One piece of the cluster's strip.
        {106, {"img_level_7_atlas_59 3 (100,50)"}, {}, {}},
        // Never built, drawn by the foreground actor layer only, or no kind at all.
        {16, {}, {}, {}},
        {21, {}, {}, {}},
        {32, {}, {}, {}},
        {35, {}, {}, {}},
        {101, {}, {}, {}},
        {105, {}, {}, {}},
        {0, {}, {}, {}},
        {107, {}, {}, {}},
        {-1, {}, {}, {}},
        {1000, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(painted(draw_area7_prop_c, c.kind), c.back);
        EXPECT_EQ(painted(draw_area7_prop_b, c.kind), c.middle);
        EXPECT_EQ(painted(draw_area7_prop_a, c.kind), c.front);
    }
}

// The kinds whose image or frame follows the kind: each kind of a run, not only its ends.
TEST_F(Area7Layers, TheNumberedRunsOfKinds) {
    struct Run {
        int first, last;
        void (*painter)();
        const char* image;  // with the kind's number, or a strip
        bool numbered_image;
        int frame_minus;    // frame = kind - this, for a strip
    };
    const Run runs[] = {
        {1, 3, draw_area7_prop_b, "img_level_7_atlas_", true, 0},
        {8, 15, draw_area7_prop_b, "img_level_7_atlas_", true, 0},
        {17, 19, draw_area7_prop_b, "img_level_7_atlas_", true, 0},
        {23, 26, draw_area7_prop_b, "img_level_7_atlas_22", false, 23},
        {69, 71, draw_area7_prop_b, "img_level_7_atlas_41", false, 69},
        {42, 45, draw_area7_prop_c, "img_level_7_atlas_32", false, 42},
        {46, 50, draw_area7_prop_c, "img_level_7_atlas_33", false, 46},
        {51, 54, draw_area7_prop_c, "img_level_7_atlas_34", false, 51},
        {55, 57, draw_area7_prop_c, "img_level_7_atlas_32", false, 51},
        {66, 68, draw_area7_prop_c, "img_level_7_atlas_40", false, 66},
        {83, 94, draw_area7_prop_c, "img_h_ob56", false, 83},
        {102, 104, draw_area7_prop_c, "img_level_7_atlas_58", false, 102},
    };
    for (const Run& run : runs) {
        for (int kind = run.first; kind <= run.last; ++kind) {
            SCOPED_TRACE(kind);
            const std::string piece = run.numbered_image
                                          ? std::string(run.image) + std::to_string(kind) + " 0 (100,50)"
                                          : std::string(run.image) + " " + std::to_string(kind - run.frame_minus) +
                                                " (100,50)";
            const Lines lines = painted(run.painter, kind);
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.back(), piece);
        }
    }
}

// Kind 101 is built but painted by none of the three painters, nor drawn over the players.
TEST_F(Area7Layers, KindOneHundredAndOneIsNotPainted) {
    place_prop(101, 8328, -4305);
    place_prop(101, 100, 50);
    EXPECT_EQ(layer_lines(), Lines{});
    EXPECT_EQ(foreground_lines(), Lines{});
}

// ---- The extra pieces behind the middle group --------------------------------------------------------

// Each at its offset, only while the prop's x lies strictly inside its stretch; the back walk draws
// it and the middle walk paints the prop itself over it.
TEST_F(Area7Layers, ExtraPiecesAtTheirBoundsOfX) {
    struct Case {
        int kind;
        float x;
        Lines extra;  // the piece under the prop's own picture, or none
    };
    const Case cases[] = {
        {1, -20, {"img_level_7_atlas_59 0 (-16,41)"}},
        {1, 5499, {"img_level_7_atlas_59 0 (5503,41)"}},
        {1, 5499.5f, {"img_level_7_atlas_59 0 (5503.5,41)"}},
        {1, 5500, {}},
        {1, 7600, {}},
        {2, 5499, {"img_level_7_atlas_59 2 (5501,49)"}},
        {2, 5500, {}},
        {3, 5499, {"img_level_7_atlas_59 1 (5502,43)"}},
        {3, 5500, {}},
        {9, 3040, {}},
        {9, 3040.5f, {"img_level_7_atlas_59 4 (3041.5,38)"}},
        {9, 3509, {"img_level_7_atlas_59 4 (3510,38)"}},
        {9, 3510, {}},
        {9, 3549, {}},
        {10, 3040, {}},
        {10, 3041, {"img_level_7_atlas_59 5 (3041,52)"}},
        {10, 3549, {"img_level_7_atlas_59 5 (3549,52)"}},
        {10, 3550, {}},
        {12, 3040, {}},
        {12, 3041, {"img_level_7_atlas_59 6 (3045,44)"}},
        {12, 3549, {"img_level_7_atlas_59 6 (3553,44)"}},
        {12, 3550, {}},
        // The rest of the middle group carries none.
        {8, 3300, {}},
        {11, 3300, {}},
        {17, 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at x " << c.x);
        area7_world();
        place_prop(c.kind, c.x, 50);
        Lines expected = c.extra;
        expected.push_back(at("img_level_7_atlas_" + std::to_string(c.kind), 0, number(c.x), "50"));
        EXPECT_EQ(layer_lines(), expected);
    }
}

// ---- The tower's columns -------------------------------------------------------------------------------

// Eight columns of seven pieces each, from x 3270 every 224 pixels, moved with the view less 1 / 1.7
// of its x; drawn only while the script is at steps 1 to 6 and the view left of x 8325.
TEST_F(Area7Layers, TheTowersColumnsEightTimesSevenPieces) {
    area_progress = 3;
    camera_x = 1700;  // 1700 / 1.7 = 1000: the columns stand 700 pixels on
    camera_y = 1400;
    anim_step_8_4 = 3;
    Lines expected;
    for (int c = 0; c < 8; ++c) {
        const std::string x = std::to_string(3270 + 700 + 224 * c);
        expected.push_back(at("img_level_7_atlas_35", 0, x, "1480"));
        expected.push_back(at("img_level_7_atlas_36", 7, x, "1493"));
        for (const char* y : {"1525", "1557", "1589", "1621", "1653"})
            expected.push_back(at("img_level_7_atlas_36", 3, x, y));
    }
    EXPECT_EQ(layer_lines(), expected);
    EXPECT_EQ(expected.size(), 56u);
}

TEST_F(Area7Layers, TheColumnsShowOnlyAtStepsOneToSixLeftOfTheArena) {
    struct Case {
        int progress;
        float camera_x;
        bool drawn;
    };
    const Case cases[] = {{0, 6000, false}, {1, 6000, true},    {6, 6000, true}, {7, 6000, false},
                          {20, 6000, false}, {-1, 6000, false}, {3, 0, true},    {3, 8324, true},
                          {3, 8324.5f, true}, {3, 8325, false},  {3, 8400, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "progress " << c.progress << ", camera x " << c.camera_x);
        area7_world();
        area_progress = c.progress;
        camera_x = c.camera_x;
        const Lines lines = layer_lines();
        EXPECT_EQ(lines.size(), c.drawn ? 56u : 0u);
        if (c.drawn && !lines.empty()) {
            const float x = 3270.0f + c.camera_x - c.camera_x / 1.7f;
            EXPECT_EQ(lines.front(), at("img_level_7_atlas_35", 0, number(x), "1480"));
        }
    }
}

// ---- The actors' pieces ------------------------------------------------------------------------------------

TEST_F(Area7Layers, TheActorsPiecesSetIntoTheScenery) {
    struct Case {
        const char* name;
        int kind, state, frame, timer;
        int progress;
        int shown_as_scenery;
        Lines expected;
    };
    const Case cases[] = {
        {"wall eye: two frames with the pupil between", 88, 0, 0, 0, 0, 0,
         {"img_enemy_atlas2_69 1 (100,60)", "img_enemy_atlas2_70 0 (130,140)", "img_enemy_atlas2_69 0 (100,60)"}},
        {"grower on the left, before step 9", 93, 1, 0, 0, 8, 0,
         {"img_level_7_atlas_61 2 (78,109)", "img_en_grower2 4 (100,60)"}},
        {"grower on the right, before step 9", 93, 2, 0, 0, 8, 0,
         {"img_level_7_atlas_62 2 (123,109)", "img_en_grower2 12 (100,60)"}},
        {"grower from step 9: in its hole only", 93, 1, 0, 0, 9, 0, {"img_en_grower2 4 (100,60)"}},
        {"grower in state 0", 93, 0, 0, 0, 0, 0, {}},
        {"small mutant, the script not showing it", 72, 5, 0, 0, 0, 0, {}},
        {"small mutant shown as scenery", 72, 5, 0, 0, 0, 1, {"img_en_smutant 16 (100,60)"}},
        {"drop machine, not shown as scenery", 77, 1, 1, 0, 0, 0, {}},
        {"drop machine state 2 as scenery", 77, 2, 1, 0, 0, 1, {"img_enemy_atlas2_53 3 (100,60)"}},
        {"drop machine state 4 as scenery", 77, 4, 0, 0, 0, 1, {"img_enemy_atlas2_57 2 (124,60)"}},
        {"drop machine state 0 as scenery", 77, 0, 0, 0, 0, 1, {}},
        {"eye wall by its own routine", 80, 3, 0, 0, 0, 0, {"img_enemy_atlas2_61 1 (104,76)"}},
        {"bomb thrower at frame 3", 91, 0, 3, 0, 0, 0, {"img_enemy_atlas2_72 3 (100,60)"}},
        {"bomb thrower at frame 2", 91, 0, 2, 0, 0, 0, {}},
        {"patrol shooter", 96, 0, 4, 0, 0, 0, {"img_enemy_atlas2_78 4 (100,60)"}},
        {"kind 89: none here", 89, 0, 0, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        area7_world();
        area_progress = c.progress;
        area7_mutants_in_scenery = c.shown_as_scenery;
        auto a = place_actor(c.kind, 100, 60);
        a->state = c.state;
        a->frame = c.frame;
        a->timer = c.timer;
        a->i1 = 4;
        a->i20 = 2;
        a->f5 = 130;
        a->f4 = 140;
        EXPECT_EQ(layer_lines(), c.expected);
        expect_plain_state();
    }
}

// The gate's pieces, 14 pixels apart, piece k while the timer is above the k-th of 0, 2, 4, 8, 10,
// 12, 14: no piece comes between 4 and 8.
TEST_F(Area7Layers, TheGateShowsAPieceForEachThresholdPassed) {
    struct Case {
        int timer;
        size_t pieces;
    };
    const Case cases[] = {{-5, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 2},   {4, 2},  {5, 3},  {8, 3},
                          {9, 4}, {10, 4}, {11, 5}, {12, 5}, {13, 6}, {14, 6}, {15, 7}, {900, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        area7_world();
        place_actor(97, 8400, 1500)->timer = c.timer;
        Lines expected;
        for (size_t k = 0; k < c.pieces; ++k)
            expected.push_back(at("img_enemy_atlas2_79", 0, "8400", std::to_string(1500 + 14 * k)));
        EXPECT_EQ(layer_lines(), expected);
    }
}

// The drifting puff glows while the additive effects are on, and the blend is normal after it.
TEST_F(Area7Layers, TheDriftingPuffGlowsWithTheEffectsOn) {
    for (int effects : {0, 1}) {
        SCOPED_TRACE(effects);
        area7_world();
        additive_effects = effects;
        place_actor(116, 100, 60)->frame = 3;
        EXPECT_EQ(layer_lines(), Lines{std::string("img_player_effects_6 3 (100,60)") + (effects == 1 ? " add" : "")});
        expect_plain_state();
    }
}

// ---- The layer's order ---------------------------------------------------------------------------------------

// Columns, the pieces behind the props, back props, middle props, the mutants shown as scenery,
// the actors set into the scenery, front props; each list in its order, and the walks leave each
// current object on its list's last element.
TEST_F(Area7Layers, TheLayersOrder) {
    area_progress = 1;
    camera_x = 0;
    area7_mutants_in_scenery = 1;
    place_prop(4, 10, 10);    // front
    place_prop(30, 20, 20);   // middle
    place_prop(42, 30, 30);   // back
    place_prop(100, 40, 40);  // front
    place_prop(31, 50, 50);   // middle
    place_prop(106, 60, 60);  // back
    place_actor(96, 300, 310);
    place_actor(72, 320, 330)->state = 5;
    auto eye = place_actor(88, 340, 350);
    eye->f5 = 345;
    eye->f4 = 355;
    place_actor(93, 360, 370)->state = 2;
    const Lines expected = {
        "img_enemy_atlas2_69 1 (340,350)",  "img_enemy_atlas2_70 0 (345,355)", "img_enemy_atlas2_69 0 (340,350)",
        "img_level_7_atlas_62 2 (383,419)", "img_level_7_atlas_32 0 (30,30)",  "img_level_7_atlas_59 3 (60,60)",
        "img_level_7_atlas_24 0 (20,20)",   "img_level_7_atlas_24 1 (50,50)",  "img_en_smutant 16 (320,330)",
        "img_enemy_atlas2_78 0 (300,310)",  "img_en_grower2 8 (360,370)",      "img_level_7_atlas_4 3 (10,10)",
        "img_h_ob33 2 (40,40)",
    };
    const Lines lines = layer_lines();
    ASSERT_EQ(lines.size(), 56u + expected.size());
    EXPECT_EQ(lines.front(), "img_level_7_atlas_35 0 (3270,1480)");
    EXPECT_EQ(Lines(lines.begin() + 56, lines.end()), expected);
    EXPECT_EQ(current_prop, prop_list->last_borrowed());
    EXPECT_EQ(current_actor, actor_list->last_borrowed());
}

// ---- Over the players ------------------------------------------------------------------------------

// Kind 20 has a near side except at five x of the lower part and from x 8007 on; kind 38 until the
// last scene (step 20). Only in area 7.
TEST_F(Area7Layers, ForegroundRowsAndTheirExceptions) {
    struct Case {
        int area, kind;
        float x;
        int progress;
        Lines expected;
    };
    const std::string near20 = "img_level_7_atlas_20 7 ";
    const Case cases[] = {
        {7, 20, 100, 0, {near20 + "(100,50)"}},
        {7, 20, 7000, 0, {near20 + "(7000,50)"}},
        {7, 20, 7053, 0, {}},
        {7, 20, 7053.5f, 0, {near20 + "(7053.5,50)"}},
        {7, 20, 7106, 0, {}},
        {7, 20, 7159, 0, {}},
        {7, 20, 7212, 0, {}},
        {7, 20, 7265, 0, {}},
        {7, 20, 7318, 0, {near20 + "(7318,50)"}},
        {7, 20, 8006, 0, {near20 + "(8006,50)"}},
        {7, 20, 8006.5f, 0, {near20 + "(8006.5,50)"}},
        {7, 20, 8007, 0, {}},
        {7, 20, 8200, 0, {}},
        {7, 20, 100, 20, {near20 + "(100,50)"}},
        {7, 38, 100, 0, {"img_h_ob33 5 (100,50)"}},
        {7, 38, 100, 19, {"img_h_ob33 5 (100,50)"}},
        {7, 38, 100, 20, {}},
        {7, 38, 100, 21, {}},
        // No other area-7 kind, and these kinds in no other area.
        {7, 28, 100, 0, {}},
        {7, 100, 100, 0, {}},
        {7, 3, 100, 0, {}},
        {6, 20, 100, 0, {}},
        {1, 38, 100, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << ", kind " << c.kind << " at x " << c.x << ", step "
                                        << c.progress);
        area7_world();
        current_area = c.area;
        area_progress = c.progress;
        anim_step_8_4 = 2;
        place_prop(c.kind, c.x, 50);
        EXPECT_EQ(foreground_lines(), c.expected);
    }
}

}  // namespace test_area7_layers
}  // namespace zv
