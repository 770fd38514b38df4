// The last boss's first form (kind 98) by its six layers and four state groups, its drippers (99),
// its side pods on their cables (100), the pieces it drops (101) and the swarmers (119), read from
// the draw record. The boss stands at (100, 60) with every field it reads set to a number of its
// own, so a piece drawn from the wrong field or at the wrong offset shows in the line.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "actor_draw_test_support.h"
#include "actors/actor.h"
#include "actors/drawing/actor_drawing.h"
#include "actors/drawing/multi_part_drawing.h"
#include "data/progress.h"
#include "data/world.h"

namespace zv {
namespace test_last_boss_drawing {

using test::ActorDrawWorld;
using test::Lines;

constexpr int k_boss_layers = 6;

// The lines of one image only, in drawing order.
Lines of_image(const Lines& lines, const std::string& image) {
    Lines picked;
    for (const std::string& line : lines)
        if (line.rfind(image + " ", 0) == 0) picked.push_back(line);
    return picked;
}

Lines joined(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A boss whose fields all differ: the pod sockets are not open (4 and 10), both hit counters
// show, the mouth is the second one (i9 1), the heart does not flicker, the jaw hangs low.
void boss_fields(c_med& a) {
    a.frame = 3;
    a.i1 = 1, a.i7 = 2, a.i8 = 3, a.i9 = 1, a.i22 = 4, a.i23 = 5, a.i24 = 6;
    a.i32 = 7, a.i33 = 8, a.i34 = 0, a.i44 = 2, a.i47 = 2;
    a.p1_hits = 3, a.p2_hits = 8;
    a.f1 = 10.5f, a.f2 = 300.0f, a.f3 = 200.0f;
    a.f6 = 150.5f, a.f8 = 120.25f, a.f7 = 250.5f, a.f19 = 121.75f;
}

class LastBossDrawing : public ActorDrawWorld {
protected:
    // One call of a routine on a current actor of the kind at (x, y), set up by the case; the
    // drawing state must be plain after it.
    Lines draw_one(int kind, const std::function<void()>& routine, const std::function<void(c_med&)>& setup,
                   float x = 100.0f, float y = 60.0f) {
        fresh_world();
        current_actor = place_actor(kind, x, y);
        setup(*current_actor);
        fw_draw_record_clear();
        routine();
        const Lines lines = drawn();
        expect_plain_state();
        return lines;
    }
    // One layer of the boss, set up by the case on top of boss_fields.
    template <class Setup>
    Lines boss_layer(int layer, Setup setup) {
        fresh_world();
        current_actor = place_actor(98);
        boss_fields(*current_actor);
        setup(*current_actor);
        fw_draw_record_clear();
        draw_last_boss(layer);
        const Lines lines = drawn();
        expect_plain_state();
        return lines;
    }
};

// The pieces every state up to 16 shares.
const Lines k_layer_0 = {"img_en_boss9h 6 (196,98)", "img_en_boss9e 1 (190,97)"};
const Lines k_layer_1 = {"img_en_boss9f 1 (190,106)", "img_en_boss9p 8 (133,168)", "img_en_boss9p 7 (342,168)"};
const Lines k_face = {
    "img_en_boss9g 5 (182,106)",          "img_en_boss9_atlas_10 1 (150.5,120.25)",
    "img_en_boss9_atlas_10 0 (250.5,121.75)", "img_en_boss9c 2 (187,134)",
    "img_en_boss9c 10 (296,134)",
};
const Lines k_hooks_and_counters = {
    "img_en_boss9m 2 (100,59)",
    "img_en_boss9m 7 (344,59)",
    "img_en_boss9_atlas_17 3 (193,144)",
    "img_en_boss9_atlas_18 8 (304,144)",
};
// The heart at (x + 137, f3), the jaw at (x + 127, f2) and the six links above the jaw, all below
// y + 70 here.
const Lines k_heart_and_jaw = {
    "img_en_boss9w 0 (237,200)",          "img_en_boss9_atlas_16 0 (227,300)", "img_en_boss9_atlas_16 1 (227,270)",
    "img_en_boss9_atlas_16 2 (227,250)", "img_en_boss9_atlas_16 1 (227,230)", "img_en_boss9_atlas_16 2 (227,210)",
    "img_en_boss9_atlas_16 1 (227,190)", "img_en_boss9_atlas_16 2 (227,170)",
};

TEST_F(LastBossDrawing, EachStateGroupByLayer) {
    struct Case {
        int state;
        std::map<int, Lines> layers;  // a layer not named draws nothing
    };
    const Lines fighting_2 = joined({{"img_en_boss9_atlas_9 0 (100,60)"},
                                     k_face,
                                     {"img_en_boss9i 3 (240,141)"},
                                     k_hooks_and_counters,
                                     {"img_en_boss9b 3 (141,168)"}});
    const Lines open_2 = joined({k_heart_and_jaw, {"img_en_boss9_atlas_15 0 (100,60)"}, k_face, k_hooks_and_counters});
    const Lines mouth = {"img_en_boss9b1 6 (245,145)"};  // i47 2 + 4 x i9 1
    const std::vector<Case> cases = {
        {0, {{0, k_layer_0}, {1, k_layer_1}, {2, fighting_2}}},
        {14, {{0, k_layer_0}, {1, k_layer_1}, {2, fighting_2}}},
        {15, {{0, k_layer_0}, {1, k_layer_1}, {2, joined({open_2, mouth})}}},
        {16, {{0, k_layer_0}, {1, k_layer_1}, {2, open_2}}},
        {17,
         {{3, {"img_en_boss9_atlas_21 0 (170,66)"}},
          {4,
           {"img_en_boss9f1 5 (196,115.5)", "img_en_boss9h 6 (196,115.5)", "img_en_boss9_atlas_20 0 (100,60)",
            "img_en_boss9_atlas_10 1 (200,156)", "img_en_boss9_atlas_10 0 (317,158)"}}}},
        {18,
         {{5,
           {"img_en_boss9_atlas_21 0 (170,66)", "img_en_boss9_atlas_20 0 (100,60)", "img_en_boss9_atlas_23 0 (182,132)",
            "img_en_boss9_atlas_23 1 (296,134)"}}}},
        {19, {{5, {"img_en_boss9_atlas_27 0 (100,60)", "img_en_boss9_atlas_27 1 (363,60)"}}}},
        {20, {}},
        {99, {}},
    };
    for (const Case& c : cases) {
        for (int layer = -1; layer <= k_boss_layers; ++layer) {
            SCOPED_TRACE(testing::Message() << "state " << c.state << " layer " << layer);
            const auto named = c.layers.find(layer);
            const Lines expected = named == c.layers.end() ? Lines{} : named->second;
            EXPECT_EQ(boss_layer(layer, [&](c_med& a) { a.state = c.state; }), expected);
        }
    }
}

TEST_F(LastBossDrawing, JawLinksShowOnlyBelowTheBodysLine) {
    // The boss's y is 60: a link shows only while y + 70 = 130 lies above it. The jaw itself
    // always shows.
    struct Case {
        float y, f2;
        int links;
    };
    const Case cases[] = {
        {60.0f, 300.0f, 6}, {60.0f, 230.0f, 4}, {60.0f, 220.0f, 3}, {60.0f, 220.5f, 4},
        {60.0f, 160.5f, 1}, {60.0f, 160.0f, 0}, {60.0f, 100.0f, 0}, {-200.0f, 100.0f, 6},
    };
    const int link_dy[] = {-30, -50, -70, -90, -110, -130};
    const int link_frame[] = {1, 2, 1, 2, 1, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " f2 " << c.f2);
        Lines expected = {"img_en_boss9_atlas_16 0 (227," + ActorDrawWorld::number(c.f2) + ")"};
        for (int k = 0; k < c.links; ++k)
            expected.push_back("img_en_boss9_atlas_16 " + std::to_string(link_frame[k]) + " (227," +
                               ActorDrawWorld::number(c.f2 + static_cast<float>(link_dy[k])) + ")");
        const Lines lines = boss_layer(2, [&](c_med& a) {
            a.state = 16, a.y = c.y, a.f2 = c.f2;
        });
        EXPECT_EQ(of_image(lines, "img_en_boss9_atlas_16"), expected);
    }
}

TEST_F(LastBossDrawing, PiecesThatComeAndGoWithTheirFields) {
    struct Case {
        const char* name;
        int state;
        int layer;
        void (*setup)(c_med&);
        const char* image;
        Lines expected;
    };
    const std::vector<Case> cases = {
        // The heart flickers with the boss's pulse only while it is being hit.
        {"heart hit", 15, 2, [](c_med& a) { a.i34 = 1, last_boss_pulse_frame = 3; }, "img_en_boss9w",
         {"img_en_boss9w 0 (237,200)", "img_en_boss9w 4 (237,200)"}},
        {"heart pulse 0", 16, 2, [](c_med& a) { a.i34 = 5, last_boss_pulse_frame = 0; }, "img_en_boss9w",
         {"img_en_boss9w 0 (237,200)", "img_en_boss9w 1 (237,200)"}},
        {"heart not hit", 15, 2, [](c_med& a) { a.i34 = 0, last_boss_pulse_frame = 3; }, "img_en_boss9w",
         {"img_en_boss9w 0 (237,200)"}},
        {"no heart while fighting", 14, 2, [](c_med& a) { a.i34 = 1; }, "img_en_boss9w", {}},
        // The mouths: a strip of four frames each; no fourth mouth.
        {"mouth 0", 15, 2, [](c_med& a) { a.i9 = 0; }, "img_en_boss9b1", {"img_en_boss9b1 2 (245,145)"}},
        {"mouth 2", 15, 2, [](c_med& a) { a.i9 = 2, a.i47 = 3; }, "img_en_boss9b1", {"img_en_boss9b1 11 (245,145)"}},
        {"mouth 3", 15, 2, [](c_med& a) { a.i9 = 3; }, "img_en_boss9b1", {}},
        {"mouth -1", 15, 2, [](c_med& a) { a.i9 = -1, a.i47 = 8; }, "img_en_boss9b1", {}},
        // The hit counters show 0 to 8 only.
        {"counter 1 at 0", 14, 2, [](c_med& a) { a.p1_hits = 0; }, "img_en_boss9_atlas_17",
         {"img_en_boss9_atlas_17 0 (193,144)"}},
        {"counter 1 at 9", 14, 2, [](c_med& a) { a.p1_hits = 9; }, "img_en_boss9_atlas_17", {}},
        {"counter 1 at -1", 16, 2, [](c_med& a) { a.p1_hits = -1; }, "img_en_boss9_atlas_17", {}},
        {"counter 2 at 0", 16, 2, [](c_med& a) { a.p2_hits = 0; }, "img_en_boss9_atlas_18",
         {"img_en_boss9_atlas_18 0 (304,144)"}},
        {"counter 2 at 9", 14, 2, [](c_med& a) { a.p2_hits = 9; }, "img_en_boss9_atlas_18", {}},
        // An open pod socket shows its opening over the face.
        {"left socket open", 14, 2, [](c_med& a) { a.i33 = 4; }, "img_en_boss9p", {"img_en_boss9p 5 (133,168)"}},
        {"right socket open", 16, 2, [](c_med& a) { a.i32 = 10; }, "img_en_boss9p", {"img_en_boss9p 11 (342,168)"}},
        {"both open", 15, 2, [](c_med& a) { a.i33 = 4, a.i32 = 10; }, "img_en_boss9p",
         {"img_en_boss9p 5 (133,168)", "img_en_boss9p 11 (342,168)"}},
        {"closing sockets", 14, 2, [](c_med& a) { a.i33 = 5, a.i32 = 11; }, "img_en_boss9p", {}},
        {"no sockets in state 17", 17, 2, [](c_med& a) { a.i33 = 4, a.i32 = 10; }, "img_en_boss9p", {}},
        // The mouth in state 17 rides down on the drool's length f1 and shows its steps in stage 2.
        {"mouth stage 0", 17, 4, [](c_med& a) { a.i9 = 0, a.f1 = 0.25f; }, "img_en_boss9h",
         {"img_en_boss9h 6 (196,105.25)"}},
        {"mouth stage 2", 17, 4, [](c_med& a) { a.i9 = 2; }, "img_en_boss9f1",
         {"img_en_boss9f1 5 (196,115.5)", "img_en_boss9f1 5 (196,115.5)"}},
        {"mouth stage 2, step 1", 17, 4, [](c_med& a) { a.i9 = 2, a.i23 = 1; }, "img_en_boss9f1",
         {"img_en_boss9f1 5 (196,115.5)", "img_en_boss9f1 1 (196,115.5)"}},
        {"mouth stage 2 hides the other piece", 17, 4, [](c_med& a) { a.i9 = 2; }, "img_en_boss9h", {}},
        {"mouth stage 3", 17, 4, [](c_med& a) { a.i9 = 3; }, "img_en_boss9f1", {"img_en_boss9f1 5 (196,115.5)"}},
        // Two pieces show as the closing stretch counts past 80 and 280.
        {"at 80", 17, 4, [](c_med&) { last_boss_event_timer = 80; }, "img_en_boss9_atlas_23", {}},
        {"at 81", 17, 4, [](c_med&) { last_boss_event_timer = 81; }, "img_en_boss9_atlas_23",
         {"img_en_boss9_atlas_23 0 (182,132)"}},
        {"at 280", 17, 4, [](c_med&) { last_boss_event_timer = 280; }, "img_en_boss9_atlas_23",
         {"img_en_boss9_atlas_23 0 (182,132)"}},
        {"at 281", 17, 4, [](c_med&) { last_boss_event_timer = 281; }, "img_en_boss9_atlas_23",
         {"img_en_boss9_atlas_23 0 (182,132)", "img_en_boss9_atlas_23 1 (296,134)"}},
        {"both in state 18 whatever the timer", 18, 5, [](c_med&) { last_boss_event_timer = 0; },
         "img_en_boss9_atlas_23", {"img_en_boss9_atlas_23 0 (182,132)", "img_en_boss9_atlas_23 1 (296,134)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Lines lines = boss_layer(c.layer, [&](c_med& a) {
            a.state = c.state;
            c.setup(a);
        });
        EXPECT_EQ(of_image(lines, c.image), c.expected);
    }
}

TEST_F(LastBossDrawing, TheLayersInterleaveThroughTheActorLayersPasses) {
    // The boss's layers 0 and 3 lie behind every actor, 1, 4 and 5 are its own draw, 2 lies in front
    // of them: an actor drawn between them (a dripper's post-pass gland comes after the boss's).
    for (int state : {14, 15, 17, 18}) {
        SCOPED_TRACE(state);
        std::vector<Lines> layer(k_boss_layers);
        for (int n = 0; n < k_boss_layers; ++n) layer[static_cast<size_t>(n)] = boss_layer(n, [&](c_med& a) { a.state = state; });
        fresh_world();
        current_area = 7;
        area_progress = 8;
        auto boss = place_actor(98);
        boss_fields(*boss);
        boss->state = state;
        auto dripper = place_actor(99, 40.0f, 50.0f);
        dripper->i6 = 0, dripper->frame = 2, dripper->i1 = 5;
        fw_draw_record_clear();
        draw_actor_layer();
        const Lines gland = {"img_en_boss9n 5 (26,74)", "img_en_boss9k 2 (40,50)"};
        EXPECT_EQ(drawn(), joined({layer[0], layer[3], layer[1], layer[4], layer[5], layer[2], gland}));
        expect_plain_state();
    }
}

TEST_F(LastBossDrawing, DripperBySide) {
    struct Case {
        int side;
        Lines expected;
    };
    const Case cases[] = {
        {0, {"img_en_boss9n 7 (86,84)", "img_en_boss9k 3 (100,60)"}},
        {1, {"img_en_boss9o 7 (157,84)", "img_en_boss9l 3 (100,60)"}},
        {2, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        EXPECT_EQ(draw_one(99, draw_last_boss_dripper, [&](c_med& a) { a.i6 = c.side, a.i1 = 7, a.frame = 3; }),
                  c.expected);
    }
}

// A pod at (100, 600): its cable's links at y - 17k for k = 10 down to 1, then the pod, its wound
// and the cable's end link at its own y.
Lines cable(int frame, std::initializer_list<int> ks) {
    Lines lines;
    for (int k : ks)
        lines.push_back("img_en_boss9_atlas_12 " + std::to_string(frame) + " (100," + std::to_string(600 - 17 * k) + ")");
    return lines;
}

TEST_F(LastBossDrawing, SidePodCableByTheBossLine) {
    struct Case {
        const char* name;
        int side, line, state, i1;
        Lines expected;
    };
    const Lines pod = {"img_en_boss9_atlas_12 3 (99,611)"};
    const Lines wound = {"img_en_boss9r 9 (99,611)"};  // i2 4 + 5 x frame 1
    const Lines end_0 = cable(0, {0});
    const std::vector<Case> cases = {
        {"far below the boss: all ten links", 1, 0, 0, 0, joined({cable(0, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}), pod, end_0})},
        {"the right pod's cable", 2, -5000, 0, 0, joined({cable(1, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}), pod, cable(1, {0})})},
        {"half hidden", 1, 500, 0, 0, joined({cable(0, {5, 4, 3, 2, 1}), pod, end_0})},
        {"a link on the line is hidden", 1, 515, 0, 0, joined({cable(0, {4, 3, 2, 1}), pod, end_0})},
        {"the line at the pod: no cable", 1, 600, 0, 0, pod},
        {"the line below every link", 2, 700, 0, 0, pod},
        {"wounded", 1, 600, 9, 3, joined({pod, wound})},
        {"gone: only the cable", 1, 500, 10, 3, joined({cable(0, {5, 4, 3, 2, 1}), end_0})},
        {"no side 0", 0, 0, 0, 3, {}},
        {"no side 3", 3, 0, 0, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Lines lines = draw_one(
            100, draw_last_boss_side_pod,
            [&](c_med& a) {
                a.i6 = c.side, a.state = c.state, a.i1 = c.i1, a.i2 = 4, a.frame = 1;
                final_boss_y = c.line;
            },
            100.0f, 600.0f);
        EXPECT_EQ(lines, c.expected);
    }
}

TEST_F(LastBossDrawing, SidePodWoundRowsAndAFractionalLine) {
    // The wound's rows follow the pod's frame 0..2; no fourth row.
    struct Case {
        int frame;
        Lines expected;
    };
    const Case cases[] = {
        {0, {"img_en_boss9_atlas_12 2 (99,611)", "img_en_boss9r 4 (99,611)"}},
        {2, {"img_en_boss9_atlas_12 4 (99,611)", "img_en_boss9r 14 (99,611)"}},
        {3, {"img_en_boss9_atlas_12 5 (99,611)"}},
        {-1, {"img_en_boss9_atlas_12 1 (99,611)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        const Lines lines = draw_one(
            100, draw_last_boss_side_pod,
            [&](c_med& a) {
                a.i6 = 1, a.i1 = 1, a.i2 = 4, a.frame = c.frame;
                final_boss_y = 2000;
            },
            100.0f, 600.0f);
        EXPECT_EQ(lines, c.expected);
    }
    // The line is an int, the pod's y a float: a pod half a pixel below the line shows its end link.
    const Lines lines = draw_one(
        100, draw_last_boss_side_pod,
        [](c_med& a) {
            a.i6 = 2, a.state = 10;
            final_boss_y = 600;
        },
        100.0f, 600.5f);
    EXPECT_EQ(lines, Lines({"img_en_boss9_atlas_12 1 (100,600.5)"}));
}

TEST_F(LastBossDrawing, FragmentPieceFramesByPieceNumber) {
    struct Case {
        int piece;
        int frame;  // -1: nothing
    };
    const Case cases[] = {
        {1, 4},   {2, 1},   {3, 8},   {4, 9},   {5, 11},  {-1, 3}, {-2, 5},
        {-3, 7},  {-4, 10}, {-5, 12}, {0, -1},  {-6, -1}, {100, -1}, {-99, -1},
    };
    for (const Case& c : cases) {
        for (int state : {0, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "piece " << c.piece << " state " << state);
            const Lines expected =
                c.frame < 0 ? Lines{} : Lines{"img_en_boss9_atlas_13 " + std::to_string(c.frame) + " (100,60)"};
            EXPECT_EQ(draw_one(101, [] { draw_last_boss_fragment(0); }, [&](c_med& a) {
                          a.i6 = c.piece, a.state = state, a.i1 = 2, a.i2 = 3, a.i5 = 0, a.i14 = 1;
                      }),
                      expected);
        }
    }
}

TEST_F(LastBossDrawing, FragmentCores) {
    struct Case {
        const char* name;
        int piece, state, i5, step, i1;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"a part's piece", 10, 0, 3, 4, 0, {"img_en_boss9_atlas_14 0 (100,60)"}},
        {"lit by the step", 10, 1, 3, 3, 0, {"img_en_boss9_atlas_14 0 (100,60)", "img_en_boss9_atlas_14 12 (100,60)"}},
        {"first of the range", 6, 0, 0, 0, 0, {"img_en_boss9_atlas_14 0 (100,60)", "img_en_boss9_atlas_14 12 (100,60)"}},
        {"last of the range", 98, 1, 11, 11, 0, {"img_en_boss9_atlas_14 0 (100,60)", "img_en_boss9_atlas_14 12 (100,60)"}},
        {"knocked off: the fragment pass draws it", 10, 2, 3, 3, 0, {}},
        {"the column's core", 99, 0, 3, 3, 0, {"img_en_boss9_atlas_14 1 (100,60)"}},
        {"the core wounded", 99, 1, 3, 3, 2, {"img_en_boss9_atlas_14 1 (100,60)", "img_en_boss9_atlas_14 6 (100,60)"}},
        {"the core burst", 99, 2, 3, 3, 2, {"img_en_boss9_atlas_14 13 (100,60)"}},
        {"the core gone", 99, 3, 3, 3, 2, {}},
        {"no core past 99", 100, 0, 3, 3, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(draw_one(101, [] { draw_last_boss_fragment(0); }, [&](c_med& a) {
                      a.i6 = c.piece, a.state = c.state, a.i5 = c.i5, a.i1 = c.i1;
                      a.i2 = 4, a.i14 = 5;
                      anim_step_3_12 = c.step;
                  }),
                  c.expected);
    }
    // Only layer 0 is the routine's.
    EXPECT_EQ(draw_one(101, [] { draw_last_boss_fragment(1); }, [](c_med& a) { a.i6 = 99, a.state = 2; }), Lines{});
}

// A swarmer through the actor draw: its size class's two wing frames (2 x i6 + frame), at its own
// position; no other class draws, whatever its state or frame offset field.
TEST_F(LastBossDrawing, SwarmerBySizeClassAndWingFrame) {
    struct Case {
        const char* name;
        int i6, frame, state;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"large, wings up", 0, 0, 0, {"img_en_boss9_atlas_36 0 (100.5,60.25)"}},
        {"large, wings down", 0, 1, 0, {"img_en_boss9_atlas_36 1 (100.5,60.25)"}},
        {"middle", 1, 0, 0, {"img_en_boss9_atlas_36 2 (100.5,60.25)"}},
        {"middle, wings down", 1, 1, 0, {"img_en_boss9_atlas_36 3 (100.5,60.25)"}},
        {"small", 2, 0, 0, {"img_en_boss9_atlas_36 4 (100.5,60.25)"}},
        {"small, wings down", 2, 1, 0, {"img_en_boss9_atlas_36 5 (100.5,60.25)"}},
        {"hit, in its last update", 2, 1, 1, {"img_en_boss9_atlas_36 5 (100.5,60.25)"}},
        {"no class 3", 3, 0, 0, {}},
        {"no class -1", -1, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        current_actor = place_actor(119, 100.5f, 60.25f);
        current_actor->i6 = c.i6, current_actor->frame = c.frame, current_actor->state = c.state;
        current_actor->timer = 7;  // the frame offset the behaviour keeps is not what the picture reads
        fw_draw_record_clear();
        draw_actor();
        EXPECT_EQ(drawn(), c.expected);
        expect_plain_state();
        // The routine alone draws the same.
        fw_draw_record_clear();
        draw_last_boss_swarmer();
        EXPECT_EQ(drawn(), c.expected);
    }
    // Not a piece of the actor layer's passes.
    fresh_world();
    current_area = 7;
    area_progress = 20;
    auto swarmer = place_actor(119);
    swarmer->i6 = 1;
    fw_draw_record_clear();
    draw_actor_layer();
    EXPECT_EQ(drawn(), Lines{"img_en_boss9_atlas_36 2 (100,60)"}) << "drawn once, by draw_actor";
}

}  // namespace test_last_boss_drawing
}  // namespace zv
