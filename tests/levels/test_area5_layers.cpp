// The area-5 scenery layer: the background smoke it draws in every area, the boss chamber's two
// pieces, the back and front painters' kind rows, the rising shooters' heads and stalks from their
// five phase counters, and the layer's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/actor_draw_test_support.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/world.h"
#include "levels/area5_layers.h"
#include "levels/backdrops.h"
#include "levels/prop.h"

namespace zv {
namespace test_area5_layers {

using test::Lines;

const Lines k_chamber = {"img_level_5_atlas_42 0 (6229,0)", "img_level_5_atlas_43 0 (6606,816)"};

class Area5Layers : public test::ActorDrawWorld {
protected:
    void SetUp() override {
        ActorDrawWorld::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        current_area = 5;
        level_frame = 400;
    }

    static Lines layer_lines() {
        fw_draw_record_clear();
        draw_area5_backdrop();
        return drawn();
    }
    // What the layer draws after the chamber's two pieces.
    static Lines after_chamber() {
        const Lines all = layer_lines();
        if (all.size() < k_chamber.size() || !std::equal(k_chamber.begin(), k_chamber.end(), all.begin()))
            return {"no chamber first"};
        return Lines(all.begin() + static_cast<long>(k_chamber.size()), all.end());
    }
    static std::shared_ptr<c_med> place_shooter(float x, float y, int state, float foot) {
        auto shooter = place_actor(43, x, y);
        shooter->state = state;
        shooter->f3 = foot;
        return shooter;
    }
};

// ---- The smoke, in every area --------------------------------------------------------------------------

TEST_F(Area5Layers, BackgroundPuffsAreDrawnInEveryArea) {
    struct Case {
        int area, frame;
    };
    const Case cases[] = {{1, 0}, {2, 50}, {3, 400}, {4, 2}, {6, 10}, {7, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << ", frame " << c.frame);
        fresh_world();
        current_area = c.area;
        level_frame = c.frame;
        place_shot(401, 40, 30)->ib = 1;
        place_shot(401, 50, 35)->ib = 0;  // the shot layer's puffs
        place_shot(401, 60, 40)->ib = 2;  // the actor layer's
        place_shot(400, 70, 45)->ib = 1;  // a marker
        auto late = place_shot(401, 80, 50);
        late->ib = 1;
        late->frame = 4;
        place_prop(2, 500, 300);         // area-5 scenery is not drawn outside area 5
        place_shooter(100, 60, 0, 200);
        EXPECT_EQ(layer_lines(), (Lines{"img_player_effects_6 0 (40,30)", "img_player_effects_6 4 (80,50)"}));
        expect_plain_state();
    }
}

TEST_F(Area5Layers, PuffsAreAdditiveOneByOneWithTheEffectsOption) {
    additive_effects = 1;
    place_shot(401, 40, 30)->ib = 1;
    place_shot(401, 80, 50)->ib = 1;
    current_area = 2;
    EXPECT_EQ(layer_lines(), (Lines{"img_player_effects_6 0 (40,30) add", "img_player_effects_6 0 (80,50) add"}));
    expect_plain_state();
    additive_effects = 0;
    EXPECT_EQ(layer_lines(), (Lines{"img_player_effects_6 0 (40,30)", "img_player_effects_6 0 (80,50)"}));
}

// ---- The scenery ---------------------------------------------------------------------------------

TEST_F(Area5Layers, TheSceneryShowsFromTheFirstFrameOfAreaFive) {
    place_prop(2, 500, 300);
    struct Case {
        int area, frame;
        bool drawn;
    };
    const Case cases[] = {{5, 0, false}, {5, 1, true}, {5, 2, true}, {4, 400, false}, {6, 400, false}};
    for (const Case& c : cases) {
        current_area = c.area;
        level_frame = c.frame;
        const Lines expected = c.drawn ? Lines{k_chamber[0], k_chamber[1], "img_level_5_atlas_1 0 (500,300)"} : Lines{};
        EXPECT_EQ(layer_lines(), expected) << "area " << c.area << ", frame " << c.frame;
    }
}

TEST_F(Area5Layers, EachKindHasItsPainterAndPicture) {
    expect_prop_painters(draw_area5_back_prop, draw_area5_prop, {
        {1, {}, {"img_e_ob1 0 (100,50)"}},
        {2, {}, {"img_level_5_atlas_1 0 (100,50)"}},
        {3, {}, {"img_level_5_atlas_2 0 (100,50)"}},
        {20, {}, {"img_level_5_atlas_19 0 (100,50)"}},
        {35, {}, {"img_level_5_atlas_34 0 (100,50)"}},
        {36, {}, {"img_level_5_atlas_35 0 (100,50)"}},
        {37, {"img_level_5_atlas_36 0 (100,50)"}, {}},
        {38, {"img_level_5_atlas_36 1 (100,50)"}, {}},
        {39, {}, {"img_level_5_atlas_38 0 (100,50)"}},
        {40, {}, {"img_level_5_atlas_39 0 (100,50)"}},
        {41, {"img_level_5_atlas_37 0 (100,50)"}, {}},
        {42, {"img_level_5_atlas_36 2 (100,50)"}, {}},
        {43, {"img_level_5_atlas_36 3 (100,50)"}, {}},
        {44, {"img_level_5_atlas_40 0 (100,50)"}, {}},
        {45, {"img_level_5_atlas_41 0 (100,50)"}, {}},
        {99, {"img_e_ob1 2 (100,50)"}, {}},
        // No picture in either painter.
        {0, {}, {}},
        {46, {}, {}},
        {98, {}, {}},
        {100, {}, {}},
    });
}

// Every front kind 2 to 36 shows the atlas piece numbered one below it.
TEST_F(Area5Layers, FrontKindsTwoToThirtySixShowTheAtlasPieceOneBelow) {
    for (int kind = 2; kind <= 36; ++kind) {
        const Lines expected = {"img_level_5_atlas_" + std::to_string(kind - 1) + " 0 (100,50)"};
        EXPECT_EQ(painted(draw_area5_prop, kind), expected) << "kind " << kind;
        EXPECT_EQ(painted(draw_area5_back_prop, kind), Lines{}) << "kind " << kind;
    }
}

// ---- The rising shooters -------------------------------------------------------------------------

struct StalkCase {
    const char* name;
    int state;
    float foot;  // f3: where the shooter appeared
    Lines expected;
};

// A shooter at (100, 60) with frame 2 and its phase counters i7 4, i22 0, i23 1, i24 2, i8 3:
// segment k shows frame 3 + the counter k mod 5.
TEST_F(Area5Layers, ARisingShootersHeadAndStalk) {
    const std::string s = "img_enemy_atlas2_17 ";
    const Lines all_segments = {s + "7 (100,60)",  s + "3 (100,71)",  s + "4 (100,82)",  s + "5 (100,93)",
                                s + "6 (100,104)", s + "7 (100,115)", s + "3 (100,126)", s + "4 (100,137)",
                                s + "5 (100,148)", s + "6 (100,159)", s + "7 (100,170)", s + "3 (100,181)"};
    auto with_head = [&](Lines segments) {
        segments.insert(segments.begin(), s + "2 (100,60)");
        return segments;
    };
    auto first = [&](std::size_t n) { return Lines(all_segments.begin(), all_segments.begin() + static_cast<long>(n)); };
    const std::vector<StalkCase> cases = {
        {"rising, the foot far below: head and twelve segments", 0, 300, with_head(all_segments)},
        {"rising, the foot just below the last", 0, 181.5f, with_head(all_segments)},
        {"rising, the foot at the last segment", 0, 181, with_head(first(11))},
        {"rising, the foot at the sixth segment", 0, 115, with_head(first(5))},
        {"rising, the foot above: the first two segments still", 0, 40, with_head(first(2))},
        {"standing: no head", 1, 300, all_segments},
        {"dying: no head", 2, 93.5f, first(4)},
    };
    for (const StalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        current_area = 5;
        level_frame = 400;
        auto shooter = place_shooter(100, 60, c.state, c.foot);
        shooter->frame = 2;
        shooter->i7 = 4;
        shooter->i22 = 0;
        shooter->i23 = 1;
        shooter->i24 = 2;
        shooter->i8 = 3;
        EXPECT_EQ(after_chamber(), c.expected);
        expect_plain_state();
    }
}

// Back props (the table's and the script's kind 99) behind the stalks, front props in front; other
// actors are drawn by the actor layer.
TEST_F(Area5Layers, BackPropsThenStalksThenFrontProps) {
    place_prop(2, 40, 300);    // front
    place_prop(37, 60, 310);   // back
    place_prop(39, 80, 320);   // front
    place_prop(99, 90, 330);   // back
    place_actor(46, 150, 300);  // a runner
    auto shooter = place_shooter(200, 100, 1, 0);
    shooter->i7 = 1;
    shooter->i22 = 2;
    const Lines expected = {"img_level_5_atlas_36 0 (60,310)",   "img_e_ob1 2 (90,330)",
                            "img_enemy_atlas2_17 4 (200,100)",   "img_enemy_atlas2_17 5 (200,111)",
                            "img_level_5_atlas_1 0 (40,300)",    "img_level_5_atlas_38 0 (80,320)"};
    EXPECT_EQ(after_chamber(), expected);
}

}  // namespace test_area5_layers
}  // namespace zv
