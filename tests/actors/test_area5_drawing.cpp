// What draw_actor puts on screen for area 5's eggs, worms, worm bubbles, the miniboss with its chain
// and beam, the boss and its growths: each piece by state and field, the glows only with the
// effects on, the boss's parts faded by their own alphas, and the growths' bodies gone once the
// fight's twentieth growth is destroyed while a growth being hit still flashes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "actor_draw_test_support.h"
#include "actors/drawing/actor_drawing.h"
#include "data/progress.h"
#include "data/world.h"
#include "platform/graphics.h"

namespace zv {
namespace test_area5_drawing {

using test::ActorDrawWorld;
using test::Lines;

class Area5Drawing : public ActorDrawWorld {};

TEST_F(Area5Drawing, EggByStateAndVariant) {
    run_cases({
        {"whole", 45, [](c_med& a) { a.state = 0, a.frame = 2; }, {"img_enemy_atlas2_20 2 (100,60)"}},
        {"stirring", 45, [](c_med& a) { a.state = 1, a.frame = 3; }, {"img_enemy_atlas2_21 3 (100,60)"}},
        {"struck (state 2) shows nothing", 45, [](c_med& a) { a.state = 2, a.frame = 3; }, {}},
        {"cracking, variant 0", 45, [](c_med& a) { a.state = 3, a.i1 = 7, a.frame = 3; },
         {"img_enemy_atlas2_20 6 (100,60)"}},
        {"cracking, variant 1", 45, [](c_med& a) { a.state = 3, a.i1 = 0, a.i3 = 1, a.frame = 3; },
         {"img_enemy_atlas2_21 6 (100,60)"}},
        {"cracked open, variant 0", 45, [](c_med& a) { a.state = 3, a.i1 = 8, a.frame = 3; },
         {"img_en_eggs2 3 (100,60)"}},
        {"cracked open, variant 1", 45, [](c_med& a) { a.state = 3, a.i1 = 8, a.i3 = 1, a.frame = 3; },
         {"img_en_eggs4 3 (100,60)"}},
        {"hatching, variant 0", 45, [](c_med& a) { a.state = 4, a.frame = 2; }, {"img_enemy_atlas2_23 2 (100,60)"}},
        {"hatching, variant 1", 45, [](c_med& a) { a.state = 4, a.i3 = 1, a.frame = 2; },
         {"img_enemy_atlas2_22 2 (100,60)"}},
        {"hatching, a variant it never takes", 45, [](c_med& a) { a.state = 4, a.i3 = 2, a.frame = 2; }, {}},
    });
}

// The glow table: by state (and, once hatching, by variant) and frame 0..4; none with the effects
// off, none on the hatching egg's first and last frames, none past frame 4.
TEST_F(Area5Drawing, EggGlowsByItsTable) {
    struct GlowCase {
        int state, variant, frame;
        const char* glow;  // the glow's line, or null for none
    };
    const GlowCase cases[] = {
        {0, 0, 0, "img_en_eggs7 0 (102,57) add"}, {0, 1, 2, "img_en_eggs7 2 (102,57) add"},
        {0, 0, 3, "img_en_eggs7 2 (102,57) add"}, {0, 0, 4, "img_en_eggs7 1 (102,57) add"},
        {1, 0, 0, "img_en_eggs7 5 (102,63) add"}, {1, 1, 2, "img_en_eggs7 7 (102,63) add"},
        {1, 0, 4, "img_en_eggs7 6 (102,63) add"}, {4, 0, 0, nullptr},
        {4, 0, 1, "img_en_eggs7 4 (102,57) add"}, {4, 0, 3, "img_en_eggs7 1 (102,57) add"},
        {4, 0, 4, nullptr},                        {4, 1, 0, nullptr},
        {4, 1, 1, "img_en_eggs7 9 (102,63) add"}, {4, 1, 2, "img_en_eggs7 8 (102,63) add"},
        {4, 1, 3, "img_en_eggs7 6 (102,63) add"}, {4, 1, 4, nullptr},
        {0, 0, 5, nullptr},                        {3, 0, 1, nullptr},
    };
    for (const GlowCase& c : cases) {
        for (int effects = 0; effects <= 1; ++effects) {
            SCOPED_TRACE("state " + std::to_string(c.state) + " variant " + std::to_string(c.variant) + " frame " +
                         std::to_string(c.frame) + " effects " + std::to_string(effects));
            fresh_world();
            additive_effects = effects;
            current_actor = place_actor(45);
            current_actor->state = c.state, current_actor->i3 = c.variant, current_actor->frame = c.frame;
            draw_actor();
            const Lines lines = drawn();
            ASSERT_FALSE(lines.empty());
            const bool glows = effects == 1 && c.glow != nullptr;
            EXPECT_EQ(lines.size(), glows ? 2u : 1u);
            if (glows) {
                EXPECT_EQ(lines.back(), c.glow);
            }
            expect_plain_state();
        }
    }
}

TEST_F(Area5Drawing, WormLyingAndRearedWithItsGlow) {
    run_cases({
        {"lying, effects off", 50, [](c_med& a) { a.state = 0, a.frame = 3, a.i7 = 2; },
         {"img_en_wormey 3 (100,60)", "img_enemy_atlas2_29 2 (101,62)"}},
        {"lying, effects on", 50,
         [](c_med& a) {
             additive_effects = 1;
             a.state = 0, a.frame = 3, a.i7 = 2;
         },
         {"img_en_wormey 3 (100,60)", "img_enemy_atlas2_29 2 (101,62)", "img_en_wormey5 0 (95,53) add"}},
        {"rearing, effects off", 50, [](c_med& a) { a.state = 1, a.frame = 4; }, {"img_enemy_atlas2_28 4 (96,60)"}},
        {"blowing, effects on", 50,
         [](c_med& a) {
             additive_effects = 1;
             a.state = 2, a.frame = 5;
         },
         {"img_enemy_atlas2_28 5 (96,60)", "img_en_wormey5 5 (95,53) add"}},
        {"dead (state 3), effects on", 50,
         [](c_med& a) {
             additive_effects = 1;
             a.state = 3, a.frame = 5;
         },
         {}},
    });
}

TEST_F(Area5Drawing, BubbleShowsItsCreatureThenItself) {
    run_cases({
        {"floating", 113, [](c_med& a) { a.timer = 4, a.frame = 2, a.f2 = 97.5f, a.f3 = 58.25f; },
         {"img_player_effects_1 4 (97.5,58.25)", "img_enemy_atlas2_30 2 (100,60)"}},
    });
}

// The miniboss with its chain end at (150, 90): tail at the height of its timer, body by pose,
// eight chain links and the end piece; its mouth while i4 runs.
TEST_F(Area5Drawing, MinibossByPoseWithItsChain) {
    const auto miniboss = [](int pose, int i4) {
        return [pose, i4](c_med& a) {
            a.i2 = pose, a.i4 = i4, a.i13 = 3, a.frame = 1, a.timer = 140;
            a.f2 = 150.0f, a.f3 = 90.0f;  // f14 and f15 0: every link at the mouth
        };
    };
    const Lines chain = {
        "img_parasite_atlas_2 1 (130,92)", "img_parasite_atlas_2 1 (130,92)", "img_parasite_atlas_2 1 (130,92)",
        "img_parasite_atlas_2 1 (130,92)", "img_parasite_atlas_2 1 (130,92)", "img_parasite_atlas_2 1 (130,92)",
        "img_parasite_atlas_2 1 (130,92)", "img_parasite_atlas_2 1 (130,92)", "img_parasite_atlas_2 0 (150,90)",
    };
    const auto with = [&chain](Lines head) {
        head.insert(head.end(), chain.begin(), chain.end());
        return head;
    };
    run_cases({
        {"pose 0", 51, miniboss(0, 0),
         with({"img_parasite_atlas_1 5 (54,140)", "img_parasite_atlas_1 1 (100,60)"})},
        {"pose 1, mouth open", 51, miniboss(1, 4),
         with({"img_parasite_atlas_1 5 (54,140)", "img_parasite_atlas_3 0 (96,48)",
               "img_enemy_atlas2_31 3 (158,90)"})},
        {"pose 2", 51, miniboss(2, 0),
         with({"img_parasite_atlas_1 5 (54,140)", "img_parasite_atlas_3 1 (96,52)"})},
        {"a pose it never takes", 51, miniboss(3, 0), with({"img_parasite_atlas_1 5 (54,140)"})},
    });
}

// With the effects on: the tail's glow after the tail, and after the chain the body's glow by pose,
// the eye's while open (frame 4), and the chain again glowing (links frame 3, end piece frame 2).
TEST_F(Area5Drawing, MinibossGlowsWithTheEffectsOn) {
    const auto setup = [](int pose, int frame) {
        return [pose, frame](c_med& a) {
            additive_effects = 1;
            a.i2 = pose, a.frame = frame, a.timer = 140;
            a.f2 = 150.0f, a.f3 = 90.0f;
        };
    };
    const auto picture = [](const std::string& body, const std::vector<std::string>& glows) {
        Lines lines = {"img_parasite_atlas_1 5 (54,140)", "img_parasite_atlas_7 0 (67,140) add", body};
        for (int i = 0; i < 8; ++i) lines.push_back("img_parasite_atlas_2 1 (130,92)");
        lines.push_back("img_parasite_atlas_2 0 (150,90)");
        lines.insert(lines.end(), glows.begin(), glows.end());
        for (int i = 0; i < 8; ++i) lines.push_back("img_parasite_atlas_2 3 (130,92) add");
        lines.push_back("img_parasite_atlas_2 2 (150,90) add");
        return lines;
    };
    run_cases({
        {"pose 0", 51, setup(0, 1), picture("img_parasite_atlas_1 1 (100,60)", {"img_parasite_atlas_6 0 (94,60) add"})},
        {"pose 1, open", 51, setup(1, 4),
         picture("img_parasite_atlas_3 0 (96,48)",
                 {"img_parasite_atlas_8 0 (96,57) add", "img_parasite_atlas_10 0 (166,86) add"})},
        {"pose 2", 51, setup(2, 1), picture("img_parasite_atlas_3 1 (96,52)", {"img_parasite_atlas_9 0 (93,60) add"})},
    });
}

// The chain's links lie at 1/10.6, 1/5.6, 1/3.6, 1/2.6, 1/2, 1/1.6, 1/1.35 and 1/1.15 of the span
// (f14, f15) out from the mouth (x + 30, y + 32), in that order; the end piece at (f2, f3).
TEST_F(Area5Drawing, MinibossChainLinksAlongTheSpan) {
    struct Span {
        float f14, f15;
        double x[8], y[8];
    };
    const Span spans[] = {
        {106.0f, 53.0f,
         {140.0, 148.928571, 159.444444, 170.769231, 183.0, 196.25, 208.518519, 222.173913},
         {97.0, 101.464286, 106.722222, 112.384615, 118.5, 125.125, 131.259259, 138.086957}},
        {-23.0f, -11.5f,
         {127.830189, 125.892857, 123.611111, 121.153846, 118.5, 115.625, 112.962963, 110.0},
         {90.915094, 89.946429, 88.805556, 87.576923, 86.25, 84.8125, 83.481481, 82.0}},
    };
    for (const Span& s : spans) {
        SCOPED_TRACE("span " + std::to_string(s.f14));
        fresh_world();
        current_actor = place_actor(51);
        current_actor->f14 = s.f14, current_actor->f15 = s.f15;
        current_actor->f2 = 211.0f, current_actor->f3 = 19.0f;
        draw_actor();
        std::vector<const c_DrawRecord*> links;
        for (const c_DrawRecord& r : fw_draw_record())
            if (r.kind != c_DrawRecord::Kind::clear && slot_name(r.image) == "img_parasite_atlas_2") links.push_back(&r);
        ASSERT_EQ(links.size(), 9u);
        for (size_t i = 0; i < 8; ++i) {
            SCOPED_TRACE("link " + std::to_string(i));
            EXPECT_EQ(links[i]->frame, 1);
            EXPECT_NEAR(links[i]->x, s.x[i], 1e-3);
            EXPECT_NEAR(links[i]->y, s.y[i], 1e-3);
        }
        EXPECT_EQ(links[8]->frame, 0);
        EXPECT_FLOAT_EQ(links[8]->x, 211.0f);
        EXPECT_FLOAT_EQ(links[8]->y, 19.0f);
    }
}

// The beam: in state 5 while 70 < i1 < 120, on the updates when anim_clock_2 is 0, twelve pieces
// 26 pixels apart from (x + 76, y + 34), on a miniboss standing on a half pixel.
TEST_F(Area5Drawing, MinibossBeamInItsWindow) {
    struct BeamCase {
        int state, i1, clock;
        bool shown;
    };
    const BeamCase cases[] = {
        {5, 71, 0, true}, {5, 119, 0, true}, {5, 70, 0, false}, {5, 120, 0, false}, {5, 90, 1, false}, {4, 90, 0, false},
    };
    for (const BeamCase& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " i1 " + std::to_string(c.i1) + " clock " +
                     std::to_string(c.clock));
        fresh_world();
        anim_clock_2 = c.clock;
        current_actor = place_actor(51, 100.5f, 60.0f);
        current_actor->state = c.state, current_actor->i1 = c.i1;
        draw_actor();
        Lines beam;
        for (const std::string& line : drawn())
            if (line.rfind("img_parasite_atlas_4 ", 0) == 0) beam.push_back(line);
        Lines expected;
        if (c.shown)
            for (int k = 0; k < 12; ++k) expected.push_back("img_parasite_atlas_4 0 (" + number(176.5f + 26.0f * k) + ",94)");
        EXPECT_EQ(beam, expected);
    }
}

// The boss: its upper part and jaw faded by f10, its lower part by f9, its glow by its alpha, all
// only with the effects on; the jaw once part a has reached frame 2; its wreck in state 5.
TEST_F(Area5Drawing, BossPiecesFadedByTheirOwnAlphas) {
    const auto boss = [](int state, int effects, int anim_a) {
        return [state, effects, anim_a](c_med& a) {
            additive_effects = effects;
            area5_boss_anim_a = anim_a;
            area5_boss_anim_b = 1;
            a.state = state, a.i7 = 3, a.f10 = 0.25f, a.f9 = 0.5f, a.alpha = 0.75f;
        };
    };
    run_cases({
        {"waking (state 1), effects on", 53, boss(1, 1, 3),
         {"img_en_boss7b 1 (100,57) a0.5", "img_en_boss7glow 0 (99,107) add a0.75"}},
        {"fighting, effects on", 53, boss(3, 1, 3),
         {"img_en_boss7a 3 (108,62) a0.25", "img_en_boss7a2 3 (186,155) a0.25", "img_en_boss7b 3 (100,57) a0.5",
          "img_en_boss7glow 0 (99,107) add a0.75"}},
        {"fighting, part a below 2", 53, boss(2, 1, 1),
         {"img_en_boss7a 1 (108,62) a0.25", "img_en_boss7b 3 (100,57) a0.5", "img_en_boss7glow 0 (99,107) add a0.75"}},
        {"fighting, effects off", 53, boss(4, 0, 2),
         {"img_en_boss7a 2 (108,62)", "img_en_boss7a2 3 (186,155)", "img_en_boss7b 3 (100,57)"}},
        {"wrecked, effects on", 53, boss(5, 1, 3), {"img_en_boss7a 6 (108,62)"}},
        {"waiting (state 0)", 53, boss(0, 1, 3), {}},
    });
}

// A growth by its mounting point: its body while fewer than 20 growths are gone, its flash (frame
// timer) while hit, even at 20.
TEST_F(Area5Drawing, GrowthBodyGoneAtTwentyFlashKept) {
    struct GrowthCase {
        int state, stage, i3;
        Lines expected;
    };
    const GrowthCase cases[] = {
        {0, 19, 0, {"img_en_boss7_atlas_1 2 (100,60)"}},
        {0, 19, 1, {"img_en_boss7_atlas_1 2 (100,60)", "img_en_boss7_atlas_7 5 (100,60)"}},
        {1, 0, 3, {"img_en_boss7_atlas_2 2 (100,60)", "img_en_boss7_atlas_8 5 (100,60)"}},
        {2, 5, 0, {"img_en_boss7_atlas_3 2 (100,60)"}},
        {3, 5, 1, {"img_en_boss7_atlas_4 2 (100,60)", "img_en_boss7_atlas_10 5 (100,60)"}},
        {4, 19, 1, {"img_en_boss7_atlas_5 2 (100,60)", "img_en_boss7_atlas_11 5 (100,60)"}},
        {2, 20, 1, {"img_en_boss7_atlas_9 5 (100,60)"}},
        {4, 20, 0, {}},
        {0, 21, 1, {"img_en_boss7_atlas_7 5 (100,60)"}},
        {5, 0, 1, {}},
    };
    for (const GrowthCase& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " stage " + std::to_string(c.stage) + " i3 " +
                     std::to_string(c.i3));
        fresh_world();
        area5_boss_stage = c.stage;
        current_actor = place_actor(550);
        current_actor->state = c.state, current_actor->i3 = c.i3, current_actor->frame = 2, current_actor->timer = 5;
        draw_actor();
        EXPECT_EQ(drawn(), c.expected);
    }
}

}  // namespace test_area5_drawing
}  // namespace zv
