// The foreground layer and the area-3 miniboss layer, compared draw by draw.
#include <gtest/gtest.h>

#include <memory>

#include "actor_draw_test_support.h"
#include "actors/actor.h"
#include "actors/particle.h"
#include "data/progress.h"
#include "data/world.h"
#include "levels/prop.h"

namespace zv::test {
namespace test_foreground_layer {

using ForegroundLayer = ActorDrawWorld;

// Each case draws one kind-28 actor at frame 1. The body is the first line; a second line with the
// same image is the hit flash, drawn only when i5 is set and i22 is a row from 0 to 4. States 3,
// 4, 5 and 9 draw at x 95, the others at 100. In these cases states 1 and 6, and state 0 with i6
// 0, draw their atlas image alone. States 10 and -1 draw nothing.
TEST_F(ForegroundLayer, MinibossBodyAndHitFlashByStateVariantAndDamageRow) {
    const struct Case {
        int state, i6, i5, i22;
        Lines expected;
    } cases[] = {
        {2, 0, 1, 4, {"img_en_boss3d 1 (100,60)", "img_en_boss3d 51 (100,60)"}},
        {2, 1, 1, 4, {"img_en_boss3d 1 (100,60)", "img_en_boss3d 51 (100,60)"}},
        {5, 0, 1, 0, {"img_en_boss3i 1 (95,60)", "img_en_boss3i 11 (95,60)"}},
        {0, 0, 1, 0, {"img_en_boss34_atlas_3 1 (100,60)"}},
        {0, 1, 1, 0, {"img_en_boss3 1 (100,60)", "img_en_boss3 8 (100,60)"}},
        {3, 1, 1, 1, {"img_en_boss3f 1 (95,60)", "img_en_boss3f 15 (95,60)"}},
        {4, 1, 1, 2, {"img_en_boss3h 1 (95,60)", "img_en_boss3h 13 (95,60)"}},
        {1, 0, 1, 2, {"img_en_boss34_atlas_1 1 (100,60)"}},
        {2, 0, 0, 4, {"img_en_boss3d 1 (100,60)"}},  // no flash without a hit
        {2, 0, 1, 5, {"img_en_boss3d 1 (100,60)"}},  // a damage row past the table: no flash
        {2, 0, 1, -1, {"img_en_boss3d 1 (100,60)"}},
        {6, 1, 1, 0, {"img_en_boss34_atlas_5 1 (100,60)"}},
        {9, 0, 1, 0, {"img_en_boss3h 1 (95,60)"}},
        {10, 0, 1, 0, {}},
        {-1, 0, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " i6 " << c.i6 << " i5 " << c.i5 << " row " << c.i22);
        // The world is rebuilt for every case so the previous case's actor is not drawn again.
        fresh_world();
        auto boss = place_actor(28);
        boss->frame = 1;
        boss->state = c.state;
        boss->i6 = c.i6;
        boss->i5 = c.i5;
        boss->i22 = c.i22;
        draw_area3_miniboss();
        EXPECT_EQ(drawn(), c.expected);
    }
}

// Only the kind-93 shot with dir 1 is drawn, at the point place_shot gives it, before any walker.
// Walkers of kind 33 draw frame 2 as 2 in state 1, as 8 in state 7 and as 9 in state 8. State 2
// uses the second image with its own frame, and state 5 draws nothing.
TEST_F(ForegroundLayer, MinibossLayerDrawsItsShotsThenWalkers) {
    auto flying = place_shot(93);
    flying->dir = 1;
    flying->frame = 4;
    place_shot(93);  // dir 0: not yet out
    const struct {
        int state, frame;
    } walkers[] = {{1, 2}, {2, 3}, {7, 2}, {8, 2}, {5, 2}};
    for (const auto& w : walkers) {
        auto a = place_actor(33, 10.0f, 20.0f);
        a->state = w.state;
        a->frame = w.frame;
    }
    draw_area3_miniboss();
    EXPECT_EQ(drawn(), (Lines{"img_en_boss34_atlas_7 4 (40,30)", "img_enemy_atlas1_23 2 (10,20)",
                              "img_enemy_atlas1_24 3 (10,20)", "img_enemy_atlas1_23 8 (10,20)",
                              "img_enemy_atlas1_23 9 (10,20)"}));
    // The layer's walks leave the current pointers on the last record of each list.
    EXPECT_EQ(current_actor, actor_list->last());
    EXPECT_EQ(current_enemy_shot, enemy_shot_list->last());
}

// The capsule's top is drawn only when both i6 and state are 0. With i5 at 3 it shows frame 5.
TEST_F(ForegroundLayer, CapsuleTopOnlyWhileItRestsUnchanged) {
    const struct Case {
        int i6, state;
        Lines expected;
    } cases[] = {{0, 0, {"img_player_effects_23 5 (100,60)"}}, {0, 1, {}}, {1, 0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "i6 " << c.i6 << " state " << c.state);
        fresh_world();
        auto capsule = place_actor(2);
        capsule->i5 = 3;
        capsule->i6 = c.i6;
        capsule->state = c.state;
        draw_foreground_actors();
        EXPECT_EQ(drawn(), c.expected);
    }
}

// The wall needs all three at once: area 1, boss phase 3 and a nonzero frame count. It always sits
// at the fixed point (4460,-7).
TEST_F(ForegroundLayer, ArenaWallOnlyInArea1PhaseThreeOnceCounted) {
    const struct Case {
        int area, phase, frames;
        bool shown;
    } cases[] = {{1, 3, 1, true}, {1, 3, 0, false}, {1, 2, 5, false}, {2, 3, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " phase " << c.phase << " frames " << c.frames);
        fresh_world();
        current_area = c.area;
        boss_phase = c.phase;
        boss_stage_frames = c.frames;
        draw_foreground_actors();
        EXPECT_EQ(drawn(), c.shown ? Lines{"img_level_1_atlas_17 0 (4460,-7)"} : Lines{});
    }
}

// The expected order is prop, debris, shots. Prop 41 takes the area-7 atlas and prop 4 draws
// nothing. Only the kind-402 shot in state 2 shows. Both effect lines are additive because
// additive_effects is 1. The letter is drawn at (fh, fi) cut to whole pixels, with ib as its
// frame.
TEST_F(ForegroundLayer, ShotsPropsAndDebrisInOrder) {
    current_area = 7;
    auto prop = std::make_shared<c_dun>();
    prop->kind = 41;
    prop->x = 5.0f;
    prop->y = 6.0f;
    prop_list->add_last(prop);
    auto other = std::make_shared<c_dun>();
    other->kind = 4;
    prop_list->add_last(other);
    auto debris = place_actor(201, 7.0f, 8.0f);
    debris->frame = 2;
    auto gib = place_shot(402);
    gib->state = 2;
    gib->frame = 3;
    place_shot(402);  // still flying: the shot layer draws it
    auto spark = place_shot(413);
    spark->frame = 1;
    auto letter = place_shot(455);
    letter->fh = 12.9f;
    letter->fi = 33.0f;
    letter->ib = 7;
    additive_effects = 1;
    draw_foreground_actors();
    EXPECT_EQ(drawn(), (Lines{"img_level_7_atlas_31 1 (5,6)", "img_enemy_atlas1_35 2 (7,8)",
                              "img_player_effects_6 3 (40,30) add", "img_player_effects_6 1 (40,30) add",
                              "img_level_comp 7 (12,33)"}));
    // After the additive lines the draw state must be back to plain.
    expect_plain_state();
}

// Sub 3 draws at any age. Subs 4 and 5 draw nothing before age 3, then use the spark image: sub 4
// shows the smoke's own frame 2, sub 5 shows frame 7. Additive mode adds the particle's alpha,
// 0.5. Sub 6 draws nothing even at age 9.
TEST_F(ForegroundLayer, SmokeWaitsThreeFramesForItsSparkLooks) {
    const struct Case {
        int sub, age, additive;
        Lines expected;
    } cases[] = {
        {3, 0, 0, {"img_player_effects_4 2 (50,70)"}},
        {4, 2, 0, {}},
        {4, 3, 0, {"img_s_spark5 2 (50,70)"}},
        {5, 3, 0, {"img_s_spark5 7 (50,70)"}},
        {5, 3, 1, {"img_s_spark5 7 (50,70) add a0.5"}},
        {6, 9, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub " << c.sub << " age " << c.age << " additive " << c.additive);
        fresh_world();
        additive_effects = c.additive;
        auto smoke = std::make_shared<c_pars>();
        smoke->kind = 4;
        smoke->sub = c.sub;
        smoke->age = c.age;
        smoke->frame = 2;
        smoke->x = 50.0f;
        smoke->y = 70.0f;
        smoke->alpha = 0.5f;
        particle_list->add_last(smoke);
        draw_foreground_actors();
        EXPECT_EQ(drawn(), c.expected);
        expect_plain_state();
    }
}

// The tint covers the view from the camera point, and only while a bomb is active and anim_clock_4
// reads 0 or 1.
TEST_F(ForegroundLayer, BombFlashTwoFramesOfFour) {
    const struct Case {
        int bomb, clock;
        bool shown;
    } cases[] = {{1, 0, true}, {1, 1, true}, {1, 2, false}, {1, 3, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bomb " << c.bomb << " clock " << c.clock);
        fresh_world();
        camera_x = 300.0f;
        camera_y = 20.0f;
        bomb_active = c.bomb;
        anim_clock_4 = c.clock;
        draw_foreground_actors();
        EXPECT_EQ(drawn(), c.shown ? Lines{"img_fullscreen_tint 0 (300,20)"} : Lines{});
    }
}

}  // namespace test_foreground_layer
}  // namespace zv::test
