// The last boss's eyes (kind 103) as drawn: the stalk from the side's anchor out to the eye, its
// segments vanishing from the eye's end as i11 grows, and the eye's front (white, hit flash and
// pupil) only while none of the stalk is gone. Read from the draw record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actor_draw_test_support.h"
#include "actors/actor.h"
#include "actors/drawing/actor_drawing.h"
#include "actors/drawing/multi_part_drawing.h"
#include "data/world.h"

namespace zv {
namespace test_last_boss_eye_drawing {

using test::ActorDrawWorld;
using test::Lines;

constexpr int k_eye = 103;

class LastBossEyeDrawing : public ActorDrawWorld {
protected:
    // The eye of `side` at (140, 160), its stalk vector (40, 120), its pupil at (151.5, 172.25),
    // its flash counter at 3; the anchors b (left eye) at (100, 40) and a (right eye) at (200, 50).
    Lines draw_eye(void (*routine)(), int side, int i11, int i4) {
        fresh_world();
        boss_part_b_x = 100.0f, boss_part_b_y = 40.0f;
        boss_part_a_x = 200.0f, boss_part_a_y = 50.0f;
        current_actor = place_actor(k_eye, 140.0f, 160.0f);
        c_med& e = *current_actor;
        e.i6 = side;
        e.i11 = i11;
        e.i4 = i4;
        e.i7 = 3;
        e.f9 = 40.0f;
        e.f10 = 120.0f;
        e.f6 = 151.5f;
        e.f8 = 172.25f;
        fw_draw_record_clear();
        routine();
        const Lines lines = drawn();
        expect_plain_state();
        return lines;
    }

    // Stalk segment k of the side's anchor (two pixels right of the boss's point).
    static std::string segment(int side, int k) {
        static const float divisors[] = {0.0f, 10.6f, 5.6f, 3.6f, 2.6f, 2.0f, 1.6f, 1.35f, 1.15f};
        const float ax = (side == 0 ? 100.0f : 200.0f) + 2.0f;
        const float ay = side == 0 ? 40.0f : 50.0f;
        const float d = divisors[k];
        const float x = k == 0 ? ax : ax + 40.0f / d;
        const float y = k == 0 ? ay : ay + 120.0f / d;
        return "img_en_boss9_atlas_25 0 (" + number(x) + "," + number(y) + ")";
    }
};

// Nine segments while i11 is 0 or 1, from the anchor out; each further i11 takes one from the
// eye's end; none at 10 or more.
TEST_F(LastBossEyeDrawing, StalkSegmentsVanishFromTheEyesEnd) {
    for (int side : {0, 1}) {
        for (int i11 : {0, 1, 2, 5, 9, 10, 12}) {
            SCOPED_TRACE(testing::Message() << "side " << side << " i11 " << i11);
            Lines want;
            for (int k = 0; k <= 8; ++k)
                if (i11 < 10 - k) want.push_back(segment(side, k));
            EXPECT_EQ(draw_eye(draw_last_boss_eye, side, i11, 0), want);
        }
    }
    EXPECT_EQ(draw_eye(draw_last_boss_eye, 0, 2, 0).size(), 8u);
    EXPECT_EQ(draw_eye(draw_last_boss_eye, 0, 9, 0).size(), 1u);
}

// The anchor segment of each side, written out.
TEST_F(LastBossEyeDrawing, TheStalkHangsFromItsSidesAnchor) {
    EXPECT_EQ(draw_eye(draw_last_boss_eye, 0, 0, 0).front(), "img_en_boss9_atlas_25 0 (102,40)");
    EXPECT_EQ(draw_eye(draw_last_boss_eye, 1, 0, 0).front(), "img_en_boss9_atlas_25 0 (202,50)");
    EXPECT_EQ(draw_eye(draw_last_boss_eye, 0, 0, 0)[5], "img_en_boss9_atlas_25 0 (122,100)");  // half way
    EXPECT_TRUE(draw_eye(draw_last_boss_eye, 2, 0, 0).empty());
}

// The front: white, flash (i7 in the side's strip) while i4 runs, pupil; nothing once i11 is not 0.
TEST_F(LastBossEyeDrawing, TheFrontBySideFlashAndStalk) {
    struct Case {
        int side, i11, i4;
        Lines want;
    };
    const Case cases[] = {
        {0, 0, 0, {"img_en_boss9_atlas_24 0 (140,160)", "img_en_boss9_atlas_10 1 (151.5,172.25)"}},
        {1, 0, 0, {"img_en_boss9_atlas_24 2 (140,160)", "img_en_boss9_atlas_10 0 (151.5,172.25)"}},
        {0, 0, 3,
         {"img_en_boss9_atlas_24 0 (140,160)", "img_en_boss9i1 3 (140,160)", "img_en_boss9_atlas_10 1 (151.5,172.25)"}},
        {1, 0, 1,
         {"img_en_boss9_atlas_24 2 (140,160)", "img_en_boss9i1 8 (140,160)", "img_en_boss9_atlas_10 0 (151.5,172.25)"}},
        {0, 1, 3, {}},
        {1, 10, 0, {}},
        {1, -1, 0, {}},
        {2, 0, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " i11 " << c.i11 << " i4 " << c.i4);
        EXPECT_EQ(draw_eye(draw_last_boss_eye_front, c.side, c.i11, c.i4), c.want);
    }
}

}  // namespace test_last_boss_eye_drawing
}  // namespace zv
