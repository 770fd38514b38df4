// The area-6 boss (kind 71) drawn through the draw record: its floor layer (0) and its body layer
// (1) in whole poses, the pieces that come and go with its fields, the charge glow, and the beams
// under the claws by phase, strength, clock and the additive-effects option. The body stands at
// (100, 60); the claw points are the module floats the behaviour moves.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "actor_draw_test_support.h"
#include "actors/actor.h"
#include "actors/drawing/actor_drawing.h"
#include "actors/drawing/multi_part_drawing.h"
#include "data/progress.h"
#include "data/world.h"
#include "levels/backdrops.h"

namespace zv {
namespace test_area6_boss_drawing {

using test::ActorDrawWorld;
using test::Lines;

constexpr int k_boss_kind = 71;

// Claw B (the right one) at (250.5, 180) and claw A (the left one) at (110.5, 180) unless a case
// moves them.
void place_claws(float b_x = 250.5f, float b_y = 180.0f, float a_x = 110.5f, float a_y = 180.0f) {
    boss_part_b_x = b_x;
    boss_part_b_y = b_y;
    boss_part_a_x = a_x;
    boss_part_a_y = a_y;
}

Lines repeated(const std::string& line, int times) { return Lines(static_cast<size_t>(times), line); }

Lines joined(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The lines of the given images only, in drawing order.
Lines of_images(const Lines& lines, std::initializer_list<std::string> images) {
    Lines picked;
    for (const std::string& line : lines)
        for (const std::string& image : images)
            if (line.rfind(image + " ", 0) == 0) picked.push_back(line);
    return picked;
}
Lines of_image(const Lines& lines, const std::string& image) { return of_images(lines, {image}); }

class Area6BossDrawing : public ActorDrawWorld {
protected:
    struct PoseCase {
        const char* name;
        void (*setup)(c_med&);
        int layer;
        Lines expected;
    };
    // Each case in a fresh world: the boss at (100, 60), seen (i30 10), claws placed, set up by the
    // case, drawn in the case's layer, leaving the drawing state plain.
    void run_poses(const std::vector<PoseCase>& cases) {
        for (const PoseCase& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(draw_pose(c.setup, c.layer), c.expected);
        }
    }
    Lines draw_pose(void (*setup)(c_med&), int layer) {
        fresh_world();
        place_claws();
        current_actor = place_actor(k_boss_kind);
        current_actor->i30 = 10;
        if (setup != nullptr) setup(*current_actor);
        draw_area6_boss(layer);
        const Lines lines = drawn();
        expect_plain_state();
        return lines;
    }
};

// A fighting pose with the claws shut: the face code 1, the body's frame 2, the legs at 1 and 2,
// reaches of odd lengths (the middle link rounds its half toward zero).
void shut_pose(c_med& a) {
    a.state = 4, a.frame = 2, a.timer = 1, a.p1_hits = 1, a.i41 = 1, a.i42 = 2;
    a.i6 = 3, a.i18 = 4;
    a.i37 = 31, a.i38 = -17, a.i39 = -31, a.i40 = 23;
}

// The claws open (i14 1) all the way (i7 4), charging in state 14 with the glow's clock on its
// beat, the weak spot flashing (i5), the effects on.
void open_pose(c_med& a) {
    additive_effects = 1;
    anim_clock_3 = 1;
    a.state = 14, a.i1 = 40, a.frame = 1, a.timer = 8, a.p1_hits = 2, a.i41 = 3, a.i42 = 0;
    a.i14 = 1, a.i7 = 4, a.i5 = 3, a.i6 = 2, a.i18 = 5;
}

TEST_F(Area6BossDrawing, WholeLayersInTwoPoses) {
    const Lines shut_body = {
        "img_en_boss8 0 (100,60)",
        "img_en_boss9_atlas_1 2 (245,148)",
        "img_en_boss9_atlas_2 2 (112,148)",
        "img_en_boss9_atlas_3 2 (233,178)",
        "img_en_boss9_atlas_3 2 (146,178)",
        "img_en_boss9_atlas_3 2 (159,197)",
        "img_en_boss9_atlas_3 2 (220,197)",
        "img_en_boss9_atlas_4 2 (210,17)",
        "img_en_boss9_atlas_5 2 (98,17)",
        "img_en_boss8g 2 (269,57)",
        "img_en_boss8h 2 (59,57)",
        "img_en_boss8y 0 (262,102)",
        "img_en_boss8y 6 (86,102)",
        "img_en_boss8i 1 (262,102)",
        "img_en_boss8j 1 (56,102)",
        "img_en_boss8z 1 (274,19)",
        "img_en_boss8z 4 (69,19)",
    };
    // Links at the reach over 10.6, 5.6, 3.6, 2.6, 2 (whole), 1.6, 1.35, 1.15 from (264, 160) and
    // (124, 160), in single precision.
    const Lines right_chain = {
        "img_en_boss9_atlas_6 2 (266.925,158.396)", "img_en_boss9_atlas_6 2 (269.536,156.964)",
        "img_en_boss9_atlas_6 2 (272.611,155.278)", "img_en_boss9_atlas_6 2 (275.923,153.462)",
        "img_en_boss9_atlas_6 2 (279,152)",         "img_en_boss9_atlas_6 2 (283.375,149.375)",
        "img_en_boss9_atlas_6 2 (286.963,147.407)", "img_en_boss9_atlas_6 2 (290.957,145.217)",
    };
    const Lines left_chain = {
        "img_en_boss9_atlas_6 2 (121.075,162.17)", "img_en_boss9_atlas_6 2 (118.464,164.107)",
        "img_en_boss9_atlas_6 2 (115.389,166.389)", "img_en_boss9_atlas_6 2 (112.077,168.846)",
        "img_en_boss9_atlas_6 2 (109,171)",         "img_en_boss9_atlas_6 2 (104.625,174.375)",
        "img_en_boss9_atlas_6 2 (101.037,177.037)", "img_en_boss9_atlas_6 2 (97.0435,180)",
    };
    const Lines open_body = {
        "img_en_boss8 0 (100,60)",
        "img_en_boss9_atlas_1 1 (245,148)",
        "img_en_boss9_atlas_2 1 (112,148)",
        "img_en_boss8o 2 (116,123)",
        "img_en_boss9_atlas_3 1 (233,178)",
        "img_en_boss9_atlas_3 1 (146,178)",
        "img_en_boss9_atlas_3 1 (159,197)",
        "img_en_boss9_atlas_3 1 (220,197)",
        "img_en_boss9_atlas_4 1 (210,17)",
        "img_en_boss9_atlas_5 1 (98,17)",
        "img_en_boss8g 0 (269,57)",
        "img_en_boss8h 0 (59,57)",
        "img_en_boss8y 0 (262,102)",
        "img_en_boss8y 6 (86,102)",
        "img_en_boss8y 3 (262,102)",
        "img_en_boss8y 9 (86,102)",
        "img_en_boss8i 3 (262,102)",
        "img_en_boss8j 3 (56,102)",
        "img_en_boss8w 12 (233,33)",
        "img_en_boss8w 17 (107,33)",
        "img_en_boss8x 2 (269,71)",
        "img_en_boss8x 7 (77,71)",
        "img_en_boss8z 2 (274,19)",
        "img_en_boss8z 5 (69,19)",
    };
    run_poses({
        {"shut, floor",
         shut_pose,
         0,
         {
             "img_en_boss8 1 (100,66)",
             "img_en_boss8g 6 (271,61)",
             "img_en_boss8h 6 (57,61)",
             "img_en_boss8i 5 (265,106)",
             "img_en_boss8j 5 (53,106)",
             "img_en_boss8l 9 (263.5,206)",
             "img_en_boss8m 9 (97.5,206)",
         }},
        {"shut, body",
         shut_pose,
         1,
         joined({shut_body,
                 right_chain,
                 {"img_en_boss8l 2 (261.5,200)", "img_en_boss8l 5 (261.5,200)"},
                 left_chain,
                 {"img_en_boss8m 2 (99.5,200)", "img_en_boss8m 5 (99.5,200)"}})},
        {"open, floor",
         open_pose,
         0,
         {
             "img_en_boss8 1 (100,66)",
             "img_en_boss8g 4 (271,61)",
             "img_en_boss8h 4 (57,61)",
             "img_en_boss8i 7 (265,106)",
             "img_en_boss8j 7 (53,106)",
             "img_en_boss8q 26 (199.5,164)",
             "img_en_boss8q 37 (78.5,164)",
         }},
        {"open, body",
         open_pose,
         1,
         joined({open_body,
                 repeated("img_en_boss9_atlas_6 1 (264,160)", 8),
                 {"img_en_boss8r 1 (240.5,166)", "img_en_boss8q 5 (197.5,158)", "img_en_boss8q 8 (197.5,158)"},
                 repeated("img_en_boss9_atlas_6 1 (124,160)", 8),
                 {"img_en_boss8r 5 (100.5,166)", "img_en_boss8q 16 (80.5,158)", "img_en_boss8q 19 (80.5,158)"},
                 {"img_en_boss9_atlas_7 5 (220.5,178) add", "img_en_boss9_atlas_7 5 (140.5,178) add"}})},
        {"another layer", shut_pose, 2, {}},
    });
}

// The boss shows from its fourth frame on (i30 above 3), in both layers.
TEST_F(Area6BossDrawing, NothingUntilItsFourthFrame) {
    struct SeenCase {
        int i30;
        bool seen;
    };
    const SeenCase cases[] = {{-1, false}, {0, false}, {3, false}, {4, true}, {5, true}, {1000, true}};
    for (const SeenCase& c : cases) {
        for (int layer : {0, 1}) {
            SCOPED_TRACE("i30 " + std::to_string(c.i30) + " layer " + std::to_string(layer));
            static int i30;
            i30 = c.i30;
            const Lines lines = draw_pose(
                [](c_med& a) {
                    shut_pose(a);
                    a.state = 20, a.i1 = 10, additive_effects = 1;  // beams on too
                    a.i30 = i30;
                },
                layer);
            if (c.seen) {
                EXPECT_FALSE(lines.empty());
            } else {
                EXPECT_EQ(lines, Lines{});
            }
        }
    }
}

// The claws' pieces by i14 and i7: shut (0), opening (i7 below 4: the jaws by i7), open (i7 4: the
// jaws by the body's frame and the face code); any other i14 draws no claw at all.
TEST_F(Area6BossDrawing, ClawsByOpening) {
    struct ClawCase {
        const char* name;
        int i14, i7, layer;
        Lines expected;
    };
    const ClawCase cases[] = {
        {"shut, floor", 0, 3, 0, {"img_en_boss8l 17 (263.5,206)", "img_en_boss8m 17 (97.5,206)"}},
        {"opening 0, floor", 1, 0, 0, {"img_en_boss8q 22 (199.5,164)", "img_en_boss8q 33 (78.5,164)"}},
        {"opening 3, floor", 1, 3, 0, {"img_en_boss8q 25 (199.5,164)", "img_en_boss8q 36 (78.5,164)"}},
        {"open, floor", 1, 4, 0, {"img_en_boss8q 27 (199.5,164)", "img_en_boss8q 38 (78.5,164)"}},
        {"i14 2, floor", 2, 4, 0, {}},
        {"shut, body", 0, 3, 1,
         {"img_en_boss8l 3 (261.5,200)", "img_en_boss8l 13 (261.5,200)", "img_en_boss8m 3 (99.5,200)",
          "img_en_boss8m 13 (99.5,200)"}},
        {"opening 1, body", 1, 1, 1,
         {"img_en_boss8r 3 (240.5,166)", "img_en_boss8q 1 (197.5,158)", "img_en_boss8r 7 (100.5,166)",
          "img_en_boss8q 12 (80.5,158)"}},
        {"open, body", 1, 4, 1,
         {"img_en_boss8r 3 (240.5,166)", "img_en_boss8q 7 (197.5,158)", "img_en_boss8q 9 (197.5,158)",
          "img_en_boss8r 7 (100.5,166)", "img_en_boss8q 18 (80.5,158)", "img_en_boss8q 20 (80.5,158)"}},
        {"i14 -1, body", -1, 4, 1, {}},
    };
    for (const ClawCase& c : cases) {
        SCOPED_TRACE(c.name);
        static ClawCase now;
        now = c;
        const Lines lines = draw_pose(
            [](c_med& a) { a.frame = 3, a.timer = 9, a.i14 = now.i14, a.i7 = now.i7; }, c.layer);
        EXPECT_EQ(of_images(lines, {"img_en_boss8l", "img_en_boss8m", "img_en_boss8q", "img_en_boss8r"}), c.expected);
    }
}

// The flash rows over the back (img_en_boss8w) belong to body frames 0 to 3 only; the hip flashes
// (img_en_boss8x) show whenever i5 is above 0; without i5 neither.
TEST_F(Area6BossDrawing, BackFlashOnlyForFramesZeroToThree) {
    struct FlashCase {
        int frame, i5;
        Lines back;
        Lines hips;
    };
    const Lines hips = {"img_en_boss8x 4 (269,71)", "img_en_boss8x 9 (77,71)"};
    const FlashCase cases[] = {
        {0, 1, {"img_en_boss8w 4 (233,33)", "img_en_boss8w 9 (107,33)"}, hips},
        {2, 7, {"img_en_boss8w 24 (233,33)", "img_en_boss8w 29 (107,33)"}, hips},
        {3, 1, {"img_en_boss8w 34 (233,33)", "img_en_boss8w 39 (107,33)"}, hips},
        {4, 1, {}, hips},
        {9, 1, {}, hips},
        {1, 0, {}, {}},
    };
    for (const FlashCase& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + " i5 " + std::to_string(c.i5));
        static FlashCase now;
        now = c;
        const Lines lines = draw_pose([](c_med& a) { a.frame = now.frame, a.i5 = now.i5, a.i6 = 4; }, 1);
        EXPECT_EQ(of_image(lines, "img_en_boss8w"), c.back);
        EXPECT_EQ(of_image(lines, "img_en_boss8x"), c.hips);
        EXPECT_EQ(of_image(lines, "img_en_boss8o").size(), c.i5 > 0 ? 1u : 0u);
    }
}

// The shoulder lamps stay lit through the fight and into the first frame of the death (state 22
// with i1 0), and are out from then on.
TEST_F(Area6BossDrawing, LampsOutOnceTheDeathRuns) {
    struct LampCase {
        int state, i1;
        bool lit;
    };
    const LampCase cases[] = {{0, 5, true},  {17, 90, true}, {21, 1, true},  {22, 0, true},
                              {22, 1, false}, {22, 86, false}, {23, 0, false}, {-1, 0, true}};
    for (const LampCase& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " i1 " + std::to_string(c.i1));
        static LampCase now;
        now = c;
        const Lines lines = draw_pose([](c_med& a) { a.state = now.state, a.i1 = now.i1, a.p1_hits = 2; }, 1);
        const Lines lit = {"img_en_boss8z 2 (274,19)", "img_en_boss8z 5 (69,19)"};
        EXPECT_EQ(of_image(lines, "img_en_boss8z"), c.lit ? lit : Lines{});
    }
}

// The charge glow: state 14 only, while anim_clock_3 is past 0 and i1 past 30; additive with the
// effects on, plain with them off.
TEST_F(Area6BossDrawing, ChargeGlow) {
    struct GlowCase {
        const char* name;
        int state, i1, clock_3, effects;
        Lines expected;
    };
    const Lines glow = {"img_en_boss9_atlas_7 3 (220.5,178) add", "img_en_boss9_atlas_7 3 (140.5,178) add"};
    const GlowCase cases[] = {
        {"charging", 14, 31, 1, 1, glow},
        {"clock 2", 14, 149, 2, 1, glow},
        {"effects off", 14, 31, 2, 0, {"img_en_boss9_atlas_7 3 (220.5,178)", "img_en_boss9_atlas_7 3 (140.5,178)"}},
        {"clock 0", 14, 31, 0, 1, {}},
        {"i1 30", 14, 30, 1, 1, {}},
        {"state 15", 15, 31, 1, 1, {}},
        {"state 13", 13, 31, 1, 1, {}},
    };
    for (const GlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        static GlowCase now;
        now = c;
        const Lines lines = draw_pose(
            [](c_med& a) {
                a.state = now.state, a.i1 = now.i1, a.i18 = 3;
                anim_clock_3 = now.clock_3;
                additive_effects = now.effects;
            },
            1);
        EXPECT_EQ(of_image(lines, "img_en_boss9_atlas_7"), c.expected);
    }
}

// A beam is eight segments from the claw's y + 40, truncated, to the last one within the claw's
// y + 230, under claw B at its x + 4 and then under claw A at its x - 3.
TEST_F(Area6BossDrawing, BeamColumnsUnderTheClaws) {
    struct ColumnCase {
        const char* name;
        float claw_y;
        Lines expected;
    };
    const ColumnCase cases[] = {
        {"claw at y 100.5",
         100.5f,
         {"img_en_boss8n 3 (204.5,140)", "img_en_boss8n 3 (204.5,166)", "img_en_boss8n 3 (204.5,192)",
          "img_en_boss8n 3 (204.5,218)", "img_en_boss8n 3 (204.5,244)", "img_en_boss8n 3 (204.5,270)",
          "img_en_boss8n 3 (204.5,296)", "img_en_boss8n 3 (204.5,322)", "img_en_boss8n 3 (57.25,140)",
          "img_en_boss8n 3 (57.25,166)", "img_en_boss8n 3 (57.25,192)", "img_en_boss8n 3 (57.25,218)",
          "img_en_boss8n 3 (57.25,244)", "img_en_boss8n 3 (57.25,270)", "img_en_boss8n 3 (57.25,296)",
          "img_en_boss8n 3 (57.25,322)"}},
        {"claw at y 99.75",
         99.75f,
         {"img_en_boss8n 3 (204.5,139)", "img_en_boss8n 3 (204.5,165)", "img_en_boss8n 3 (204.5,191)",
          "img_en_boss8n 3 (204.5,217)", "img_en_boss8n 3 (204.5,243)", "img_en_boss8n 3 (204.5,269)",
          "img_en_boss8n 3 (204.5,295)", "img_en_boss8n 3 (204.5,321)", "img_en_boss8n 3 (57.25,139)",
          "img_en_boss8n 3 (57.25,165)", "img_en_boss8n 3 (57.25,191)", "img_en_boss8n 3 (57.25,217)",
          "img_en_boss8n 3 (57.25,243)", "img_en_boss8n 3 (57.25,269)", "img_en_boss8n 3 (57.25,295)",
          "img_en_boss8n 3 (57.25,321)"}},
        // Above the world's top the first segment's y is truncated toward zero.
        {"claw at y -60.5",
         -60.5f,
         {"img_en_boss8n 3 (204.5,-20)", "img_en_boss8n 3 (204.5,6)", "img_en_boss8n 3 (204.5,32)",
          "img_en_boss8n 3 (204.5,58)", "img_en_boss8n 3 (204.5,84)", "img_en_boss8n 3 (204.5,110)",
          "img_en_boss8n 3 (204.5,136)", "img_en_boss8n 3 (204.5,162)", "img_en_boss8n 3 (57.25,-20)",
          "img_en_boss8n 3 (57.25,6)", "img_en_boss8n 3 (57.25,32)", "img_en_boss8n 3 (57.25,58)",
          "img_en_boss8n 3 (57.25,84)", "img_en_boss8n 3 (57.25,110)", "img_en_boss8n 3 (57.25,136)",
          "img_en_boss8n 3 (57.25,162)"}},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.name);
        static float claw_y;
        claw_y = c.claw_y;
        const Lines lines = draw_pose(
            [](c_med& a) {
                place_claws(200.5f, claw_y, 60.25f, claw_y);
                a.state = 21;
                anim_clock_4 = 0;
            },
            1);
        EXPECT_EQ(of_image(lines, "img_en_boss8n"), c.expected);
    }
}

// The beams by phase, strength and clock. Without the effects a beam flickers on its clock's beats
// (a full one two frames of four, frames 3 and 4); with them it shows every frame at the boss's
// alpha, the alpha set back to 1.0 after both beams.
TEST_F(Area6BossDrawing, BeamsByPhaseAndOption) {
    struct BeamCase {
        const char* name;
        int effects, state, i1, i43, clock_2, clock_3, clock_4;
        int frame;  // -1: no beam
    };
    const BeamCase cases[] = {
        // Phase 4 warming up: frame 0 on anim_clock_3's beat, or always with the effects.
        {"warm, beat", 0, 20, 1, 0, 1, 0, 1, 0},
        {"warm, off beat", 0, 20, 59, 0, 0, 2, 0, -1},
        {"warm, effects", 1, 20, 59, 0, 1, 2, 1, 0},
        // Then dark from i1 60 to 80 whatever the clocks and the strength.
        {"dark at 60", 1, 20, 60, 3, 0, 0, 0, -1},
        {"dark at 80", 0, 20, 80, 3, 0, 0, 0, -1},
        // Growing: its strength on anim_clock_2's beat, or always with the effects.
        {"strength 0, beat", 0, 20, 81, 0, 0, 1, 1, 0},
        {"strength 2, beat", 0, 20, 200, 2, 0, 1, 1, 2},
        {"strength 1, off beat", 0, 20, 200, 1, 1, 0, 0, -1},
        {"strength 1, effects", 1, 20, 200, 1, 1, 1, 3, 1},
        // Full strength in phase 4 and all of phase 5: 3 and 4 alternate on anim_clock_4.
        {"full, clock 0", 0, 20, 200, 3, 1, 1, 0, 3},
        {"full, clock 1", 0, 20, 200, 3, 0, 0, 1, -1},
        {"full, clock 2", 0, 20, 200, 3, 0, 0, 2, 4},
        {"full, clock 3", 0, 20, 200, 3, 0, 0, 3, -1},
        {"full, effects, clock 1", 1, 20, 200, 3, 0, 0, 1, 3},
        {"full, effects, clock 2", 1, 20, 200, 3, 0, 0, 2, 4},
        {"full, effects, clock 3", 1, 20, 200, 3, 0, 0, 3, 4},
        {"phase 5, clock 0", 0, 21, 1, 0, 1, 1, 0, 3},
        {"phase 5, clock 1", 0, 21, 1, 0, 0, 0, 1, -1},
        {"phase 5, clock 2", 0, 21, 1, 0, 0, 0, 2, 4},
        {"phase 5, effects, clock 0", 1, 21, 1, 0, 1, 1, 0, 3},
        {"phase 5, effects, clock 3", 1, 21, 1, 0, 1, 1, 3, 4},
        // No beams outside the two phases.
        {"state 19", 1, 19, 200, 3, 0, 0, 0, -1},
        {"state 22", 1, 22, 0, 3, 0, 0, 0, -1},
        {"state 17", 0, 17, 10, 3, 0, 0, 0, -1},
    };
    for (const BeamCase& c : cases) {
        SCOPED_TRACE(c.name);
        static BeamCase now;
        now = c;
        const Lines lines = draw_pose(
            [](c_med& a) {
                additive_effects = now.effects;
                a.state = now.state, a.i1 = now.i1, a.i43 = now.i43;
                anim_clock_2 = now.clock_2, anim_clock_3 = now.clock_3, anim_clock_4 = now.clock_4;
                a.alpha = 0.5f;
            },
            1);
        const Lines beams = of_image(lines, "img_en_boss8n");
        if (c.frame < 0) {
            EXPECT_EQ(beams, Lines{});
            continue;
        }
        ASSERT_EQ(beams.size(), 16u);
        // Every segment at the case's frame; at the boss's alpha only with the effects on.
        const std::string alpha = c.effects == 1 ? " a0.5" : "";
        EXPECT_EQ(beams.front(), "img_en_boss8n " + std::to_string(c.frame) + " (254.5,220)" + alpha);
        EXPECT_EQ(beams.back(), "img_en_boss8n " + std::to_string(c.frame) + " (107.5,402)" + alpha);
        for (const std::string& line : beams) {
            if (line.rfind("img_en_boss8n " + std::to_string(c.frame) + " ", 0) != 0 ||
                line.size() < alpha.size() || line.compare(line.size() - alpha.size(), alpha.size(), alpha) != 0) {
                ADD_FAILURE() << line;
            }
        }
        // Only the beams are faded: the pieces drawn before them are at full alpha.
        for (const std::string& line : lines) {
            if (line.rfind("img_en_boss8n ", 0) != 0 && line.find(" a0.5") != std::string::npos) {
                ADD_FAILURE() << "faded: " << line;
            }
        }
    }
}

// Layer 1 is what the actor layer draws for the boss; the floor layer comes from the area-6
// scenery, not from draw_actor.
TEST_F(Area6BossDrawing, ActorLayerDrawsTheBodyLayer) {
    const Lines body = draw_pose(shut_pose, 1);
    fresh_world();
    place_claws();
    current_actor = place_actor(k_boss_kind);
    current_actor->i30 = 10;
    shut_pose(*current_actor);
    draw_actor();
    EXPECT_EQ(drawn(), body);
    expect_plain_state();
}

// Layer 0 is what area 6's floor layer draws for the boss, under the units and players.
TEST_F(Area6BossDrawing, AreaSixFloorDrawsTheFloorLayer) {
    const Lines floor = draw_pose(shut_pose, 0);
    ASSERT_FALSE(floor.empty());
    fresh_world();
    current_area = 6;
    level_frame = 400;
    place_claws();
    auto boss = place_actor(k_boss_kind);
    boss->i30 = 10;
    shut_pose(*boss);
    draw_area6_backdrop();
    EXPECT_EQ(drawn(), floor);
    expect_plain_state();
}

}  // namespace test_area6_boss_drawing
}  // namespace zv
