// The actor layer's passes in their order: the water ripples, the back pieces, the shot passes
// around the actors, the front and late pieces, the fixed pieces of areas 2 and 7; where each
// split kind lands; the current objects it leaves; and that a frame of it allocates nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actor_draw_test_support.h"
#include "allocation_counter.h"
#include "actors/actor.h"
#include "data/progress.h"
#include "data/world.h"
#include "levels/prop.h"
#include "players/player.h"

namespace zv {
namespace test_actor_layer {

using test::ActorDrawWorld;
using test::Lines;

// Fixture over the shared actor-draw world that adds two helpers: one to add players, and one to
// draw a single actor layer and return what it drew.
class ActorLayer : public ActorDrawWorld {
protected:
    // Appends a player with the given state, dive timer and position to the end of player_list.
    // The pointer is returned so a test can compare it with current_player after the layer runs.
    static std::shared_ptr<c_player> place_player(int state, int dive_timer, float x, float y) {
        auto p = std::make_shared<c_player>();
        p->state = state, p->dive_timer = dive_timer, p->x = x, p->y = y;
        player_list->add_last(p);
        return p;
    }
    // Clears the draw record first, so the returned lines hold only what this one draw_actor_layer
    // call drew, in draw order.
    static Lines layer() {
        fw_draw_record_clear();
        draw_actor_layer();
        return drawn();
    }
};

TEST_F(ActorLayer, RippleOverAPlayerDivingInWater) {
    struct Case {
        int state, dive;
        bool ripple;
    };
    // Only states 11 and 12 with a dive timer of 4 show the ripple. A dive timer of 3 in state 11
    // shows none, and neither do states 10 or 13.
    const Case cases[] = {{11, 3, false}, {11, 4, true}, {12, 4, true}, {10, 4, false}, {13, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " dive " << c.dive);
        fresh_world();
        // The ripple's frame follows anim_step_3_4, which is why frame 2 appears in the expected
        // line.
        anim_step_3_4 = 2;
        place_player(c.state, c.dive, 30.0f, 200.0f);
        // A player at (30,200) puts the splash at (39,215), 9 right and 15 down of the player.
        EXPECT_EQ(layer(), c.ripple ? Lines{"img_splash2 2 (39,215)"} : Lines{});
    }
}

TEST_F(ActorLayer, PassesRunInTheirOrder) {
    // Area 5 is set so that kind 48 gets its late pass as well as its pre-pass piece.
    current_area = 5;
    place_actor(16, 10, 10);
    place_actor(3, 20, 20);
    place_actor(13, 30, 30);
    // Kind 48 is drawn twice with different frames: frame 3 in the pre pass and frame 1 in the
    // late pass, both at its own position.
    place_actor(48, 40, 40)->frame = 1;
    // Kind 8 also gets a post-pass piece, drawn 26 to the right at (76,50) with its own frame 2.
    place_actor(8, 50, 50)->frame = 2;
    place_shot(114, 60, 60);
    place_shot(87, 70, 70);
    EXPECT_EQ(layer(), Lines({
                           "img_enemy_atlas1_2 0 (20,20)",    // pre pass, list order
                           "img_enemy_atlas2_25 3 (40,40)",   //
                           "img_en_boss9_atlas_11 0 (70,70)", // first shot pass
                           "img_enemy_atlas2_3 0 (10,10)",    // every actor by kind
                           "img_enemy_atlas1_10 2 (50,50)",   //
                           "img_en_boss9aa 0 (60,60)",        // second shot pass
                           "img_en_crawler 0 (30,30)",        // post pass
                           "img_enemy_atlas1_11 2 (76,50)",   //
                           "img_enemy_atlas2_25 1 (40,40)",   // late pass of area 5
                       }));
}

TEST_F(ActorLayer, Kind32MovesInFrontOnceItsTimerPassesThirty) {
    struct Case {
        int i5, i7;
        Lines expected;
    };
    const std::string piece = "img_enemy_atlas2_11 0 (20,20)";
    const std::string other = "img_enemy_atlas2_3 0 (10,10)";
    // Kind 32 is drawn before the other actor while i5 is 0, or while i5 is 1 and i7 is at most
    // 30. With i5 1 and i7 31 it is drawn after it, and with i5 2 it is not drawn at all.
    const Case cases[] = {
        {0, 40, {piece, other}},
        {1, 30, {piece, other}},
        {1, 31, {other, piece}},
        {2, 10, {other}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "i5 " << c.i5 << " i7 " << c.i7);
        fresh_world();
        // The kind-16 actor is placed first in list order, so a kind-32 piece drawn ahead of it
        // must come from an earlier pass.
        place_actor(16, 10, 10);
        auto a = place_actor(32, 20, 20);
        a->i5 = c.i5, a->i7 = c.i7;
        EXPECT_EQ(layer(), c.expected);
    }
}

TEST_F(ActorLayer, Kind77LosesOnlyItsBackPieceToTheScenery) {
    // These four front pieces stay whatever the scenery flag says. Each piece uses a different
    // field (frame, timer, i1, i2) as its frame number.
    const Lines front = {"img_enemy_atlas2_53 1 (100,60)", "img_enemy_atlas2_54 2 (153,116)",
                         "img_enemy_atlas2_55 3 (116,104)", "img_enemy_atlas2_56 4 (135,111)"};
    for (int scenery : {0, 1}) {
        SCOPED_TRACE(scenery);
        fresh_world();
        current_area = 7;
        area7_mutants_in_scenery = scenery;
        auto a = place_actor(77);
        // State 1 with these distinct field values lets each expected line show which field set
        // its frame.
        a->state = 1, a->frame = 1, a->timer = 2, a->i1 = 3, a->i2 = 4;
        Lines expected = front;
        // The back piece is frame 3 at the actor's own position, and it is drawn before all four
        // front pieces.
        if (scenery == 0) expected.insert(expected.begin(), "img_enemy_atlas2_53 3 (100,60)");
        EXPECT_EQ(layer(), expected);
    }
    fresh_world();
    // In state 3 the kind-77 actor draws two pieces 24 to the right of its position, frame 2 and
    // then frame 0.
    place_actor(77)->state = 3;
    EXPECT_EQ(layer(), Lines({"img_enemy_atlas2_57 2 (124,60)", "img_enemy_atlas2_57 0 (124,60)"}));
}

TEST_F(ActorLayer, SlopeCrawlerFrameFromItsTilt) {
    struct Case {
        int state, alt;
        float f2;
        Lines expected;
    };
    // In states 1 and 4 the frame comes from f2: 2.9 gives frame 2 and -0.5 gives frame 0. State 2
    // with -1.5, state 0, and state 5 with alt sprites draw nothing. With alt sprites in state 1,
    // an effect frame 17 comes first, then frame 0 turned by 16.
    const Case cases[] = {
        {1, 0, 2.9f, {"img_enemy_atlas2_58 2 (100,60)"}},
        {4, 0, -0.5f, {"img_enemy_atlas2_58 0 (100,60)"}},
        {2, 0, -1.5f, {}},
        {1, 1, 10.0f, {"img_player_effects_24 17 (100,60)", "img_enemy_atlas2_58 0 (100,60) turned 16"}},
        {0, 0, 1.0f, {}},
        {5, 1, 1.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " alt " << c.alt << " f2 " << c.f2);
        fresh_world();
        alt_sprites = c.alt;
        auto a = place_actor(79);
        a->state = c.state, a->f2 = c.f2;
        EXPECT_EQ(layer(), c.expected);
    }
}

TEST_F(ActorLayer, LayerPiecesByKindAndField) {
    struct Case {
        const char* name;
        int kind;
        // A plain function pointer is enough because every setup lambda captures nothing.
        void (*setup)(c_med&);
        Lines expected;
    };
    // Kind 87 shows the body only in state 2, with frame 19 for timer 3. In state 4 it shows
    // nothing.
    const Case cases[] = {
        {"kind 87 state 2", 87, [](c_med& a) { a.state = 2, a.timer = 3; }, {"img_en_body 19 (100,60)"}},
        {"kind 87 state 4", 87, [](c_med& a) { a.state = 4; }, {}},
        {"kind 90 still behind", 90, [](c_med& a) { a.i14 = 30, a.timer = 2, a.frame = 1; },
         {"img_en_breathershot 17 (100,60)"}},
        // Out in front it is drawn by draw_actor instead.
        {"kind 90 out in front", 90, [](c_med& a) { a.i14 = 31; }, {"img_en_breathershot 0 (100,60)"}},
        {"kind 90 row 3", 90, [](c_med& a) { a.timer = 3; }, {}},
        {"kind 95 hole", 95, [](c_med& a) { a.state = 1, a.frame = 2; }, {"img_enemy_atlas2_77 2 (100,60)"}},
        {"kind 111 resting", 111, [](c_med& a) { a.frame = 2; }, {"img_en_boss34_atlas_31 2 (100,60)"}},
        {"kind 111 bubbling, effects off", 111, [](c_med& a) { a.state = 1, a.frame = 2; },
         {"img_en_boss34_atlas_32 2 (100,61)"}},
        {"kind 111 bubbling, effects on", 111,
         [](c_med& a) {
             // The global is set inside the setup because fresh_world runs before it, so a value
             // set earlier would not survive.
             additive_effects = 1;
             a.state = 1, a.frame = 2, a.alpha = 0.5f;
         },
         {"img_en_boss34_atlas_32 2 (100,61)", "img_en_boss34_atlas_34 0 (100,60) add a0.5"}},
        {"kind 10", 10, [](c_med& a) { a.i2 = 5, a.frame = 1; }, {"img_en_fruit3 6 (101,61)"}},
        {"kind 23 jumping", 23, [](c_med& a) { a.state = 2, a.frame = 1; }, {"img_en_jumper 1 (100,60)"}},
        {"kind 23 tongue out", 23, [](c_med& a) { a.state = 3, a.frame = 1, a.i3 = 2, a.i5 = 4; },
         {"img_en_jumper 8 (100,60)", "img_en_jumper 12 (100,60)", "img_en_jumper4 4 (33,57)"}},
        {"kind 53 fully open and hit", 53,
         [](c_med& a) {
             // Opening frame 7 with i12 11 adds the open part and its hit overlay. anim_step_2_5
             // sets the overlay's frame 3.
             area5_boss_opening_frame = 7;
             anim_step_2_5 = 3;
             a.state = 1, a.timer = 151, a.i3 = 1, a.i12 = 11;
         },
         // Its lower part (draw_actor) lies under the opening part of the post pass.
         {"img_en_boss7b 0 (100,57)", "img_en_boss7_atlas_6 7 (305,118)", "img_en_boss7_atlas_12 3 (305,118)",
          "img_en_boss7o 11 (318,166)"}},
        {"kind 53 opening", 53,
         [](c_med& a) {
             area5_boss_opening_frame = 3;
             a.state = 1, a.timer = 151, a.i3 = 1;
         },
         {"img_en_boss7b 0 (100,57)", "img_en_boss7_atlas_6 3 (305,118)"}},
        {"kind 53 before it shows", 53,
         [](c_med& a) {
             area5_boss_opening_frame = 7;
             // A timer of 150 is one step short of the 151 used above, so only the lower part
             // shows.
             a.state = 1, a.timer = 150;
         },
         {"img_en_boss7b 0 (100,57)"}},
        {"kind 53 beaten", 53,
         [](c_med& a) {
             area5_boss_opening_frame = 7;
             // In state 5 a different sprite is drawn, offset to (108,62), and nothing from the
             // opening shows even at frame 7.
             a.state = 5, a.timer = 300;
         },
         {"img_en_boss7a 6 (108,62)"}},
        {"kind 102", 102, [](c_med& a) { a.frame = 1; }, {"img_en_boss9_atlas_19 1 (100,60)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        c.setup(*place_actor(c.kind));
        EXPECT_EQ(layer(), c.expected);
        // expect_plain_state is checked after every case, including the additive ones, so each
        // kind is held to it.
        expect_plain_state();
    }
}

TEST_F(ActorLayer, ShotsBetweenTheActors) {
    struct Case {
        const char* name;
        int type;
        void (*setup)(c_pats&);
        Lines expected;
    };
    // Shots placed without a position sit at (40,30), as every expected line shows.
    const Case cases[] = {
        {"type 10 closed", 10, [](c_pats& s) { s.ib = 2; }, {"img_en_fruit2 2 (40,30)"}},
        {"type 10 open", 10, [](c_pats& s) { s.ib = 2, s.frame = 1; }, {"img_en_fruit2 9 (40,30)"}},
        {"type 10 frame 2", 10, [](c_pats& s) { s.frame = 2; }, {}},
        {"type 67 shown", 67, [](c_pats& s) { s.ia = 1, s.frame = 3; }, {"img_enemy_atlas1_4 3 (40,30)"}},
        {"type 67 hidden", 67, [](c_pats& s) { s.ia = 0; }, {}},
        {"type 70 spray", 70, [](c_pats& s) { s.frame = 1; }, {"img_en_vomiter3 1 (40,30)"}},
        {"type 70 pool with the glow", 70,
         [](c_pats& s) {
             // Additive effects must be on for the pool's glow. The pool state 3 selects frame 3,
             // and the glow is drawn shifted to (32,29) and marked add.
             additive_effects = 1;
             s.variant = 1, s.frame = 2, s.state = 3, s.fb = 50.0f;
         },
         {"img_enemy_atlas2_51 3 (32,29) add"}},
        {"type 70 pool between frames", 70, [](c_pats& s) { s.variant = 1, s.frame = 1; }, {}},
        {"type 83 flying", 83, [](c_pats& s) { s.state = 2; }, {"img_player_effects_1 0 (40,30)"}},
        {"type 83 done", 83, [](c_pats& s) { s.state = 3; }, {}},
        {"type 95", 95, [](c_pats& s) { s.frame = 4; }, {"img_en_boss9_atlas_22 0 (40,30)"}},
        {"type 106", 106, [](c_pats& s) { s.frame = 4; }, {"img_en_boss9k1 4 (40,30)"}},
        {"type 401 marked 2", 401, [](c_pats& s) { s.ib = 2; }, {"img_player_effects_6 0 (40,30)"}},
        {"type 401 marked 0", 401, [](c_pats& s) { s.ib = 0; }, {}},
        {"type 402 lit", 402, [](c_pats& s) { s.state = 1; }, {"img_player_effects_6 0 (40,30)"}},
        {"type 402 out", 402, [](c_pats& s) { s.state = 2; }, {}},
        {"an unknown type", 9999, [](c_pats& s) { s.state = 1; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        c.setup(*place_shot(c.type));
        EXPECT_EQ(layer(), c.expected);
        expect_plain_state();
    }
}

// The acid drop's back layer lies under the actors only in the final arena; its layer 0 and the
// type-92 shot's lie over them everywhere.
TEST_F(ActorLayer, AcidDropsAndType92AroundTheActors) {
    const std::string actor = "img_enemy_atlas2_3 0 (10,10)";
    struct Case {
        int area, progress, type, layer;
        Lines expected;
    };
    const std::string drop = "img_en_bubble4 5 (40,30)";  // step 1 + 4 x row 1
    const std::string bomb = "img_enemy_atlas2_24 1 (40,30)";
    // Type 91 with layer 3 goes under the actor only in area 7 at progress 8; at progress 7 or in
    // area 1 it is not drawn. Layer 0 goes over the actor in any area, and layer 1 is never drawn.
    // Type 92 goes over with layer 0 and is hidden with layer 1.
    const Case cases[] = {
        {7, 8, 91, 3, {drop, actor}},
        {7, 7, 91, 3, {actor}},
        {1, 0, 91, 3, {actor}},
        {1, 0, 91, 0, {actor, drop}},
        {7, 8, 91, 0, {actor, drop}},
        {1, 0, 91, 1, {actor}},
        {1, 0, 92, 0, {actor, bomb}},
        {1, 0, 92, 1, {actor}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " progress " << c.progress << " type " << c.type
                                        << " layer " << c.layer);
        fresh_world();
        current_area = c.area;
        area_progress = c.progress;
        place_actor(16, 10, 10);
        auto shot = place_shot(c.type);
        // ia is zeroed first so a type-91 shot never keeps a stale ia. Type 91 takes the layer
        // through dir, while type 92 takes it through ia.
        shot->frame = 1, shot->state = 1, shot->ia = 0;
        if (c.type == 91) shot->dir = c.layer;
        else shot->ia = c.layer;
        EXPECT_EQ(layer(), c.expected);
        expect_plain_state();
    }
}

TEST_F(ActorLayer, FinalArenaPiecesOnlyPastStepSeven) {
    // At progress 7 none of the three area-7 kinds draws anything. At 8 the fragment, kind 105 and
    // kind 106 all draw, each using its frame field.
    for (int progress : {7, 8}) {
        SCOPED_TRACE(progress);
        fresh_world();
        current_area = 7;
        area_progress = progress;
        // anim_clock_6 is set to 4 here, and the cases below show that a value of 3 drops the
        // fragment's second piece.
        anim_clock_6 = 4;
        auto fragment = place_actor(101, 10, 10);
        fragment->state = 2, fragment->i6 = 10;
        place_actor(105, 20, 20)->frame = 1;
        place_actor(106, 30, 30)->frame = 2;
        Lines expected;
        if (progress == 8)
            expected = {"img_en_boss9_atlas_14 0 (10,10)", "img_en_boss9_atlas_14 12 (10,10)", "img_en_boss9k1 1 (20,20)",
                        "img_en_boss9k1 2 (30,30)"};
        EXPECT_EQ(layer(), expected);
    }
    // The fragments' pieces need the fragment in flight; before that (and for the debris and the
    // column's core) the fragment's own draw shows it, earlier in the layer.
    struct Case {
        int state, i6, clock6;
        Lines expected;
    };
    // The extra piece (frame 12) needs state 1, 2 or 3, a clock of 4, and i6 large enough. i6 5
    // switches to another atlas with frame 11, and i6 99 in state 2 shows a single frame 8.
    const Case cases[] = {
        {2, 6, 3, {"img_en_boss9_atlas_14 0 (10,10)"}},
        {1, 10, 4, {"img_en_boss9_atlas_14 0 (10,10)", "img_en_boss9_atlas_14 12 (10,10)"}},
        {2, 5, 4, {"img_en_boss9_atlas_13 11 (10,10)"}},
        {2, 99, 4, {"img_en_boss9_atlas_14 8 (10,10)"}},
        {3, 98, 4, {"img_en_boss9_atlas_14 0 (10,10)", "img_en_boss9_atlas_14 12 (10,10)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " i6 " << c.i6);
        fresh_world();
        current_area = 7;
        area_progress = 8;
        anim_clock_6 = c.clock6;
        auto fragment = place_actor(101, 10, 10);
        fragment->state = c.state, fragment->i6 = c.i6;
        EXPECT_EQ(layer(), c.expected);
    }
    // Elsewhere the late kinds are not drawn, whatever the progress.
    fresh_world();
    current_area = 5;
    area_progress = 8;
    place_actor(105, 20, 20);
    EXPECT_EQ(layer(), Lines{});
}

TEST_F(ActorLayer, FixedPiecesOfAreasTwoAndSeven) {
    current_area = 2;
    // Area 2 draws its fixed piece even with no actors or shots present. Area 1 draws none.
    EXPECT_EQ(layer(), Lines({"img_level_2_atlas_21 0 (3708,586)"}));
    current_area = 1;
    EXPECT_EQ(layer(), Lines{});

    for (int progress : {19, 20}) {
        SCOPED_TRACE(progress);
        fresh_world();
        current_area = 7;
        area_progress = progress;
        // Kind 38 is added before kind 37, so 37 is the last prop in the list.
        for (int kind : {38, 37}) {
            auto prop = std::make_shared<c_dun>();
            prop->kind = kind, prop->x = 500.0f, prop->y = 80.0f;
            prop_list->add_last(prop);
        }
        // Only at progress 20 is a piece drawn at the prop's position, frame 4. At 19 nothing is
        // drawn.
        EXPECT_EQ(layer(), progress == 20 ? Lines{"img_h_ob33 4 (500,80)"} : Lines{});
        ASSERT_NE(current_prop, nullptr);
        // Whatever is drawn, the layer walks the whole prop list, so current_prop ends on the last
        // prop.
        EXPECT_EQ(current_prop->kind, 37);
    }
}

TEST_F(ActorLayer, LeavesTheCurrentObjectsOnTheLastOfEachList) {
    // Area 7 with additive effects on brings in the area-specific and glow paths, so the current
    // pointers are checked after those paths run too.
    current_area = 7;
    place_player(1, 0, 0, 0);
    auto last_player = place_player(1, 0, 5, 5);
    place_actor(16);
    auto last_actor = place_actor(58);
    place_shot(71);
    auto last_shot = place_shot(70);
    additive_effects = 1;
    fw_draw_record_clear();
    draw_actor_layer();
    EXPECT_EQ(current_player, last_player);
    EXPECT_EQ(current_actor, last_actor);
    EXPECT_EQ(current_enemy_shot, last_shot);
    expect_plain_state();

    // Empty lists leave them where they were.
    fresh_world();
    // current_actor is set by hand after fresh_world, so any change here could only come from the
    // layer itself.
    current_actor = last_actor;
    draw_actor_layer();
    EXPECT_EQ(current_actor, last_actor);
}

TEST_F(ActorLayer, AFrameOfTheLayerAllocatesNothing) {
    current_area = 7;
    area_progress = 20;
    additive_effects = 1;
    alt_sprites = 1;
    area5_boss_opening_frame = 7;
    // These kinds and the shot types below cover the branches exercised above, all in one frame.
    const int kinds[] = {3, 4, 6, 8, 9, 10, 11, 13, 15, 16, 20, 22, 23, 27, 28, 30, 32, 48, 53, 58, 74, 77, 79, 87,
                         92, 98, 101, 105, 110, 111, 122};
    for (int round = 0; round < 10; ++round) {
        for (int kind : kinds) {
            auto a = place_actor(kind, static_cast<float>(10 * round), static_cast<float>(kind));
            // The state cycles through 1, 2 and 3 across rounds, and the x position moves 10 per
            // round, so the same kinds are drawn in varied states.
            a->state = 1 + round % 3, a->timer = 50, a->i5 = 1, a->i6 = 10, a->i3 = 1;
        }
        for (int type : {10, 67, 70, 71, 87, 91, 92, 114, 401}) place_shot(type)->ib = 2;
        place_player(11, 4, 10, 10);
    }
    auto prop = std::make_shared<c_dun>();
    prop->kind = 38;
    prop_list->add_last(prop);
    // Recording is turned off so the test's draw record does not add allocations of its own to the
    // count.
    fw_draw_record_enable(false);
    draw_actor_layer();  // the render queue takes the room it needs on the first frame
    fw_flush_graphics();  // and hands it to GL at the end of the frame, as every render does
    const long long before = test::allocations_so_far();
    // This second frame has the same lists as the first, so all room the first frame took should
    // be reused.
    draw_actor_layer();
    EXPECT_EQ(test::allocations_so_far() - before, 0);
    // The count is live: one actor more is one allocation more at least.
    place_actor(3);
    EXPECT_GT(test::allocations_so_far(), before);
}

}  // namespace test_actor_layer
}  // namespace zv
