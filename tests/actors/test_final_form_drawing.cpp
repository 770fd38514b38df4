// The last boss's final form (kind 108) by its two layers, read from the draw record: the body, foot,
// core, armour and legs over the states and the explosion stage, and the six parts with their hit
// flashes, each part shown through its 29 updates of explosions and its flash only in the form's
// frames 0 and 1, the flashes after all six parts. The form stands at (100, 60) with every field it
// reads set to a number of its own, so a piece drawn from the wrong field or offset shows in the line.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "actor_draw_test_support.h"
#include "actors/actor.h"
#include "actors/drawing/actor_drawing.h"
#include "actors/drawing/multi_part_drawing.h"
#include "data/progress.h"
#include "data/world.h"

namespace zv {
namespace test_final_form_drawing {

using test::ActorDrawWorld;
using test::Lines;

// A number as the draw record's lines write it.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

std::string at(const char* image, int frame, float x, float y) {
    return std::string(image) + " " + std::to_string(frame) + " (" + number(x) + "," + number(y) + ")";
}

// The foot hangs below and left of the body; every counter differs.
void form_fields(c_med& a) {
    a.state = 2;
    a.frame = 0;
    a.i1 = 1, a.i4 = 0, a.i7 = 1, a.i8 = 4, a.i9 = 2, a.i10 = 3, a.i22 = 3, a.i23 = 4, a.i24 = 5;
    a.i32 = 2, a.i33 = 0, a.i44 = 5, a.i47 = 3;
    a.f6 = 90.0f, a.f8 = 170.0f;
    a.f9 = 10.0f, a.f10 = -40.0f;
    a.f11 = 103.25f, a.f12 = 70.5f;
}

Lines foot_and_links(const c_med& a) {
    return {at("img_en_boss10", 2, 90.0f, 170.0f),
            at("img_en_boss10", a.i1, a.f6 + a.f9 / 3.7f, a.f8 + a.f10 / 3.7f),
            at("img_en_boss10", 0, a.f6 + a.f9 / 1.7f, a.f8 + a.f10 / 1.7f),
            at("img_en_boss10", 0, a.f6 + a.f9 / 1.15f, a.f8 + a.f10 / 1.15f)};
}

class FinalFormDrawing : public ActorDrawWorld {
protected:
    Lines form_layer(int layer, const std::function<void(c_med&)>& setup) {
        fresh_world();
        current_actor = place_actor(108);
        form_fields(*current_actor);
        setup(*current_actor);
        fw_draw_record_clear();
        draw_last_boss_final_form(layer);
        const Lines lines = drawn();
        expect_plain_state();
        return lines;
    }
};

TEST_F(FinalFormDrawing, LayerZeroByStateAndExplosionStage) {
    c_med fields;
    form_fields(fields);
    const Lines links = foot_and_links(fields);
    const Lines armour_sides = {"img_en_boss9_atlas_32 2 (136,95)", "img_en_boss9_atlas_32 6 (63,95)",
                                "img_en_boss10o 2 (168,49)", "img_en_boss10o 6 (31,49)"};
    const Lines crest = {"img_en_boss10m 2 (100,-3)"};
    const Lines legs = {"img_en_boss10i 5 (128,134)", "img_en_boss10h 4 (123,133)", "img_en_boss10g 3 (115,131)",
                        "img_en_boss10f 1 (105,129)", "img_en_boss10i 8 (71,134)",  "img_en_boss10h 6 (77,133)",
                        "img_en_boss10g 11 (85,131)", "img_en_boss10f 10 (94,129)"};
    auto whole = [&](int i4, bool armour) {
        Lines l = {links[0]};
        if (armour) l.insert(l.end(), armour_sides.begin(), armour_sides.end());
        l.push_back("img_en_boss9_atlas_34 3 (100,64)");
        l.push_back("img_en_boss10q 3 (103.25,70.5)");
        l.insert(l.end(), links.begin() + 1, links.end());
        l.push_back("img_en_boss9_atlas_28 " + std::to_string(i4) + " (100,60)");
        if (armour) l.insert(l.end(), crest.begin(), crest.end());
        l.insert(l.end(), legs.begin(), legs.end());
        return l;
    };
    Lines armour_only = armour_sides;
    armour_only.insert(armour_only.end(), crest.begin(), crest.end());
    struct Case {
        int state;
        int i4;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {0, 0, whole(0, true)}, {1, 0, whole(0, true)}, {2, 0, whole(0, true)}, {3, 0, whole(0, true)},
        {3, 1, whole(1, false)}, {3, 4, whole(4, false)},
        // Finished: only what hangs on the explosion stage, which by then is 4.
        {4, 4, {}}, {4, 0, armour_only}, {7, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " i4 " << c.i4);
        EXPECT_EQ(form_layer(0, [&](c_med& a) { a.state = c.state, a.i4 = c.i4; }), c.expected);
    }
}

TEST_F(FinalFormDrawing, NoOtherLayers) {
    for (int layer : {-1, 2, 3}) {
        SCOPED_TRACE(layer);
        EXPECT_EQ(form_layer(layer, [](c_med&) {}), Lines{});
    }
}

// Parts by point: lower right, lower left, middle right, middle left, upper right, upper left.
const Lines k_parts_frame_0 = {"img_en_boss9_atlas_29 0 (114,92)", "img_en_boss9_atlas_29 2 (86,92)",
                               "img_en_boss9_atlas_30 0 (138,74)", "img_en_boss9_atlas_30 2 (61,74)",
                               "img_en_boss9_atlas_31 0 (132,32)", "img_en_boss9_atlas_31 2 (67,32)"};

TEST_F(FinalFormDrawing, PartsShowThroughTheirExplosionsAndFlashAfterAllSix) {
    struct Case {
        const char* name;
        std::function<void(c_med&)> setup;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"all six, no flash", [](c_med&) {}, k_parts_frame_0},
        {"frame 1 moves each part one frame on", [](c_med& a) { a.frame = 1; },
         {"img_en_boss9_atlas_29 1 (114,92)", "img_en_boss9_atlas_29 3 (86,92)", "img_en_boss9_atlas_30 1 (138,74)",
          "img_en_boss9_atlas_30 3 (61,74)", "img_en_boss9_atlas_31 1 (132,32)", "img_en_boss9_atlas_31 3 (67,32)"}},
        // Each destroyed counter hides its own part from 30 on.
        {"lower right at 29", [](c_med& a) { a.p1_hits = 29; }, k_parts_frame_0},
        {"lower right at 30", [](c_med& a) { a.p1_hits = 30; },
         {k_parts_frame_0.begin() + 1, k_parts_frame_0.end()}},
        {"lower left gone", [](c_med& a) { a.p2_hits = 31; },
         {k_parts_frame_0[0], k_parts_frame_0[2], k_parts_frame_0[3], k_parts_frame_0[4], k_parts_frame_0[5]}},
        {"middle right gone", [](c_med& a) { a.i35 = 30; },
         {k_parts_frame_0[0], k_parts_frame_0[1], k_parts_frame_0[3], k_parts_frame_0[4], k_parts_frame_0[5]}},
        {"middle left gone", [](c_med& a) { a.i21 = 400; },
         {k_parts_frame_0[0], k_parts_frame_0[1], k_parts_frame_0[2], k_parts_frame_0[4], k_parts_frame_0[5]}},
        {"upper right gone", [](c_med& a) { a.target_player = 30; },
         {k_parts_frame_0[0], k_parts_frame_0[1], k_parts_frame_0[2], k_parts_frame_0[3], k_parts_frame_0[5]}},
        {"upper left gone", [](c_med& a) { a.i46 = 30; },
         {k_parts_frame_0[0], k_parts_frame_0[1], k_parts_frame_0[2], k_parts_frame_0[3], k_parts_frame_0[4]}},
        // The flashes: lower pair, upper pair, middle pair, from i10 (3) and ten on for the left.
        {"every flash, frame 0",
         [](c_med& a) { a.i12 = a.i13 = a.i16 = a.i17 = a.i26 = a.i27 = 7; },
         {k_parts_frame_0[0], k_parts_frame_0[1], k_parts_frame_0[2], k_parts_frame_0[3], k_parts_frame_0[4],
          k_parts_frame_0[5], "img_en_boss10j 3 (114,92)", "img_en_boss10j 13 (86,92)", "img_en_boss10k 3 (132,32)",
          "img_en_boss10k 13 (67,32)", "img_en_boss10l 3 (138,74)", "img_en_boss10l 13 (61,74)"}},
        {"one flash in frame 1 takes the strip's second half",
         [](c_med& a) { a.frame = 1, a.i27 = 1, a.i21 = 30; },
         {"img_en_boss9_atlas_29 1 (114,92)", "img_en_boss9_atlas_29 3 (86,92)", "img_en_boss9_atlas_30 1 (138,74)",
          "img_en_boss9_atlas_31 1 (132,32)", "img_en_boss9_atlas_31 3 (67,32)", "img_en_boss10l 18 (61,74)"}},
        // A part gone from the picture still flashes while its timer runs.
        {"a hidden part's flash", [](c_med& a) { a.p1_hits = 60, a.i12 = 2; },
         {k_parts_frame_0[1], k_parts_frame_0[2], k_parts_frame_0[3], k_parts_frame_0[4], k_parts_frame_0[5],
          "img_en_boss10j 3 (114,92)"}},
        {"timer 0 shows no flash", [](c_med& a) { a.i12 = 0, a.i16 = -1; }, k_parts_frame_0},
        {"no flash in a frame past 1", [](c_med& a) { a.frame = 2, a.i12 = 5; },
         {"img_en_boss9_atlas_29 2 (114,92)", "img_en_boss9_atlas_29 4 (86,92)", "img_en_boss9_atlas_30 2 (138,74)",
          "img_en_boss9_atlas_30 4 (61,74)", "img_en_boss9_atlas_31 2 (132,32)", "img_en_boss9_atlas_31 4 (67,32)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(form_layer(1, c.setup), c.expected);
    }
}

TEST_F(FinalFormDrawing, TheActorLayerPutsTheBodyBehindAndThePartsInFront) {
    const Lines back = form_layer(0, [](c_med&) {});
    const Lines front = form_layer(1, [](c_med& a) { a.i12 = 3; });
    fresh_world();
    current_area = 7;
    auto form = place_actor(108);
    form_fields(*form);
    form->i12 = 3;
    fw_draw_record_clear();
    draw_actor_layer();
    Lines both = back;
    both.insert(both.end(), front.begin(), front.end());
    EXPECT_EQ(drawn(), both);
    expect_plain_state();
}

}  // namespace test_final_form_drawing
}  // namespace zv
