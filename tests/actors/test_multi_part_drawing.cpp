// The draw routines of the many-piece actors, each called on a current actor as its caller calls
// it: worbs, the biogun's spark, mines, breathers and their shots, machine drops, parasite spawn,
// falling glass, growers by layer, the eye wall, small mutants, acid emitters and drifting puffs.
// Every routine leaves the blend at 0 and the alpha at 1.0.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actor_draw_test_support.h"
#include "actors/drawing/actor_drawing.h"
#include "actors/actor.h"
#include "actors/drawing/multi_part_drawing.h"
#include "data/progress.h"
#include "data/world.h"
#include "platform/graphics.h"

namespace zv {
namespace test_multi_part_drawing {

using test::ActorDrawWorld;
using test::Lines;

class MultiPartDrawing : public ActorDrawWorld {
protected:
    // One call of a routine on a current actor of the kind at (100, 60), set up by the case.
    struct RoutineCase {
        const char* name;
        std::function<void(c_med&)> setup;
        Lines expected;
    };
    void run_routine(int kind, const std::function<void()>& routine, const std::vector<RoutineCase>& cases) {
        for (const RoutineCase& c : cases) {
            SCOPED_TRACE(c.name);
            fresh_world();
            current_actor = place_actor(kind);
            if (c.setup) c.setup(*current_actor);
            routine();
            EXPECT_EQ(drawn(), c.expected);
            expect_plain_state();
        }
    }
};

TEST_F(MultiPartDrawing, WorbShellAndBodyRow) {
    const auto worb = [](int timer) {
        return [timer](c_med& a) { a.i1 = 2, a.frame = 3, a.timer = timer; };
    };
    run_routine(83, draw_worb,
                {
                    {"row 0", worb(0), {"img_enemy_atlas2_64 2 (100,60)", "img_en_worb3 3 (100,60)"}},
                    {"row 2", worb(2), {"img_enemy_atlas2_64 2 (100,60)", "img_en_worb3 13 (100,60)"}},
                    {"no row 3", worb(3), {"img_enemy_atlas2_64 2 (100,60)"}},
                    {"no row -1", worb(-1), {"img_enemy_atlas2_64 2 (100,60)"}},
                });
}

// The spark shows only at timer 1, while i14 < 6, the state below 3 and i6 0, at the muzzle of the
// turret's direction; additive with the effects on, normal blending with them off.
TEST_F(MultiPartDrawing, BiogunSparkOnlyAtTimerOne) {
    const auto gun = [](int effects, int dir, int timer, int i14, int state, int i6) {
        return [=](c_med& a) {
            additive_effects = effects;
            a.frame = dir, a.timer = timer, a.i14 = i14, a.state = state, a.i6 = i6;
        };
    };
    run_routine(57, draw_biogun,
                {
                    {"direction 0", gun(1, 0, 1, 0, 0, 0), {"img_laser_spark 7 (141,78) add"}},
                    {"direction 3", gun(1, 3, 1, 2, 0, 0), {"img_laser_spark 9 (114,92) add"}},
                    {"direction 8", gun(1, 8, 1, 5, 2, 0), {"img_laser_spark 12 (141,119) add"}},
                    {"direction 13", gun(1, 13, 1, 1, 0, 0), {"img_laser_spark 8 (165,91) add"}},
                    {"direction 15", gun(1, 15, 1, 0, 0, 0), {"img_laser_spark 7 (152,80) add"}},
                    {"effects off", gun(0, 0, 1, 0, 0, 0), {"img_laser_spark 7 (141,78)"}},
                    {"timer 0", gun(1, 0, 0, 0, 0, 0), {}},
                    {"timer 2", gun(1, 5, 2, 0, 0, 0), {}},
                    {"i14 6", gun(1, 0, 1, 6, 0, 0), {}},
                    {"state 3", gun(1, 0, 1, 0, 3, 0), {}},
                    {"i6 1", gun(1, 0, 1, 0, 0, 1), {}},
                    {"direction 16", gun(1, 16, 1, 0, 0, 0), {}},
                    {"direction -1", gun(1, -1, 1, 0, 0, 0), {}},
                });
}

// The mine flashes (frame + 5) while arming, until i2 reaches its state's limit: 10, 8, 7, 6, 5.
TEST_F(MultiPartDrawing, MineFlashesUntilItsStatesLimit) {
    struct MineCase {
        int state, i2;
        bool flash;
    };
    const MineCase cases[] = {
        {1, 9, true},  {1, 10, false}, {2, 7, true},  {2, 8, false}, {3, 6, true}, {3, 7, false},
        {4, 5, true},  {4, 6, false},  {5, 4, true},  {5, 5, false}, {0, 0, false}, {6, 0, false},
    };
    for (const MineCase& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " i2 " + std::to_string(c.i2));
        fresh_world();
        current_actor = place_actor(67);
        current_actor->state = c.state, current_actor->i2 = c.i2, current_actor->frame = 2;
        draw_mine();
        Lines expected = {"img_en_mine 2 (100,60)"};
        if (c.flash) expected.push_back("img_en_mine 7 (100,60)");
        EXPECT_EQ(drawn(), expected);
    }
}

// Layer 0 is the back piece (two frames on), layer 1 the body, after which the timer takes
// 4 + 5 x state, and in states 0 and 1 the front piece.
TEST_F(MultiPartDrawing, BreatherByLayerSetsItsTimer) {
    struct BreatherCase {
        int state, layer;
        Lines expected;
        int timer_after;
    };
    const BreatherCase cases[] = {
        {0, 0, {"img_en_breather 3 (100,60)"}, 99},
        {3, 0, {"img_en_breather 18 (100,60)"}, 99},
        {0, 1, {"img_en_breather 1 (100,60)", "img_enemy_atlas2_71 1 (115,83)"}, 4},
        {1, 1, {"img_en_breather 6 (100,60)", "img_enemy_atlas2_71 3 (85,83)"}, 9},
        {2, 1, {"img_en_breather 11 (100,60)"}, 14},
        {3, 1, {"img_en_breather 16 (100,60)"}, 19},
        {4, 0, {}, 99},
        {4, 1, {}, 99},
        {-1, 1, {}, 99},
        {2, 2, {}, 99},
    };
    for (const BreatherCase& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " layer " + std::to_string(c.layer));
        fresh_world();
        current_actor = place_actor(89);
        current_actor->state = c.state, current_actor->frame = 1, current_actor->timer = 99;
        draw_breather(c.layer);
        EXPECT_EQ(drawn(), c.expected);
        EXPECT_EQ(current_actor->timer, c.timer_after);
    }
}

// A breather shot lies behind the actors (layer 0) while i14 is 30 or less and in front (layer 1)
// after; only in state 0 and for its three rows.
TEST_F(MultiPartDrawing, BreatherShotByLayerAndAge) {
    struct ShotCase {
        int i14, layer, state, timer;
        Lines expected;
    };
    const ShotCase cases[] = {
        {30, 0, 0, 1, {"img_en_breathershot 10 (100,60)"}},
        {30, 1, 0, 1, {}},
        {31, 1, 0, 2, {"img_en_breathershot 18 (100,60)"}},
        {31, 0, 0, 2, {}},
        {31, 1, 1, 0, {}},
        {31, 1, 0, 3, {}},
    };
    for (const ShotCase& c : cases) {
        SCOPED_TRACE("i14 " + std::to_string(c.i14) + " layer " + std::to_string(c.layer));
        fresh_world();
        current_actor = place_actor(90);
        current_actor->i14 = c.i14, current_actor->state = c.state, current_actor->timer = c.timer;
        current_actor->frame = 2;
        draw_breather_shot(c.layer);
        EXPECT_EQ(drawn(), c.expected);
    }
}

TEST_F(MultiPartDrawing, MachineDropFallingAndLanded) {
    const auto drop = [](int state, int timer, int i2) {
        return [=](c_med& a) { a.state = state, a.timer = timer, a.i2 = i2, a.frame = 2; };
    };
    run_routine(78, draw_kind_78,
                {
                    {"falling, bright", drop(1, 19, 0), {"img_enemy_atlas1_33 8 (100,60)"}},
                    {"falling", drop(1, 20, 0), {"img_enemy_atlas1_33 2 (100,60)"}},
                    {"landed, heap 0", drop(2, 0, 0), {"img_enemy_atlas1_33 10 (97,75)"}},
                    {"landed, heap 1", drop(2, 0, 1), {"img_enemy_atlas1_33 11 (97,75)"}},
                    {"landed, heap 2", drop(2, 0, 2), {"img_enemy_atlas1_33 5 (97,79)"}},
                    {"landed, no heap 3", drop(2, 0, 3), {}},
                    {"state 0", drop(0, 0, 0), {}},
                    {"state 3", drop(3, 0, 0), {}},
                });
}

// The parasite spawn's glow and the falling glass's glint show only with the effects on.
TEST_F(MultiPartDrawing, SpawnGlowAndGlassGlintOnlyWithTheEffectsOn) {
    const auto spawn = [](int effects) {
        return [effects](c_med& a) {
            additive_effects = effects;
            a.timer = 3, a.frame = 1;
        };
    };
    run_routine(52, draw_parasite_spawn,
                {
                    {"spawn, effects on", spawn(1),
                     {"img_enemy_atlas2_33 3 (103,69)", "img_en_parasite15 3 (96,62) add", "img_enemy_atlas2_32 1 (100,60)"}},
                    {"spawn, effects off", spawn(0), {"img_enemy_atlas2_33 3 (103,69)", "img_enemy_atlas2_32 1 (100,60)"}},
                });
    const auto glass = [](int effects, int state) {
        return [effects, state](c_med& a) {
            additive_effects = effects;
            a.state = state, a.frame = 2, a.alpha = 0.5f;
        };
    };
    run_routine(84, draw_falling_glass,
                {
                    {"hanging, effects on", glass(1, 0),
                     {"img_enemy_atlas2_65 2 (100,60)", "img_enemy_atlas2_68 0 (102,62) add a0.5"}},
                    {"falling, effects on", glass(1, 1),
                     {"img_enemy_atlas2_66 2 (100,60)", "img_enemy_atlas2_68 0 (102,62) add a0.5"}},
                    {"hanging, effects off", glass(0, 0), {"img_enemy_atlas2_65 2 (100,60)"}},
                    {"falling, effects off", glass(0, 1), {"img_enemy_atlas2_66 2 (100,60)"}},
                });
}

// The grower swells in its hole (i1 0..5) and at i1 6 puts out its stalk (frame i12, gone from 22):
// layer 0 in draw_actor, layer 1 for the area-7 scenery, layer 2 in the post pass.
TEST_F(MultiPartDrawing, GrowerByLayer) {
    struct GrowerCase {
        int state, i1, i12, layer;
        Lines expected;
    };
    const GrowerCase cases[] = {
        {1, 3, 0, 0, {"img_en_grower2 3 (100,60)"}},
        {1, 6, 5, 0, {"img_en_grower6 27 (94,60)"}},
        {1, 6, 22, 0, {}},
        {2, 5, 0, 0, {"img_en_grower2 13 (100,60)"}},
        {2, 6, 21, 0, {"img_en_grower6 21 (107,60)"}},
        {1, 6, 5, 1, {"img_en_grower2 6 (100,60)"}},
        {2, 6, 30, 1, {"img_en_grower2 14 (100,60)"}},
        {1, 3, 0, 2, {"img_enemy_atlas2_74 2 (78,60)"}},
        {1, 6, 5, 2, {"img_enemy_atlas2_74 2 (78,60)", "img_en_grower7 27 (90,65)"}},
        {2, 6, 5, 2, {"img_enemy_atlas2_75 2 (123,60)", "img_en_grower7 5 (111,65)"}},
        {2, 6, 22, 2, {"img_enemy_atlas2_75 2 (123,60)"}},
        {0, 6, 5, 0, {}},
        {3, 6, 5, 2, {}},
        {1, 6, 5, 3, {}},
    };
    for (const GrowerCase& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " i1 " + std::to_string(c.i1) + " i12 " +
                     std::to_string(c.i12) + " layer " + std::to_string(c.layer));
        fresh_world();
        anim_step_8_4 = 2;
        current_actor = place_actor(93);
        current_actor->state = c.state, current_actor->i1 = c.i1, current_actor->i12 = c.i12;
        draw_grower(c.layer);
        EXPECT_EQ(drawn(), c.expected);
    }
}

TEST_F(MultiPartDrawing, EyeWallFaceEyesAndLamp) {
    const Lines face_and_eyes = {
        "img_enemy_atlas2_59 1 (100,60)", "img_en_eyewall2 8 (94,101)",  "img_en_eyewall2 1 (94,24)",
        "img_en_eyewall2 22 (94,134)",    "img_en_eyewall2 15 (94,-9)",  "img_en_eyewall2 22 (94,167)",
        "img_en_eyewall2 22 (94,200)",    "img_en_eyewall2 22 (94,233)", "img_en_eyewall2 15 (94,-42)",
        "img_en_eyewall2 15 (94,-75)",    "img_en_eyewall2 15 (94,-108)",
    };
    Lines with_lamp = face_and_eyes;
    with_lamp.push_back("img_enemy_atlas2_61 2 (104,76)");
    const auto wall = [](int state, int i20) {
        return [state, i20](c_med& a) { a.state = state, a.i20 = i20, a.frame = 1; };
    };
    run_routine(80, draw_eye_wall,
                {
                    {"state 1", wall(1, 0), face_and_eyes},
                    {"state 2 with its lamp", wall(2, 3), with_lamp},
                    {"state 0: the lamp alone", wall(0, 1), {"img_enemy_atlas2_61 0 (104,76)"}},
                    {"state 3, no lamp", wall(3, 0), {}},
                });
}

TEST_F(MultiPartDrawing, SmallMutantFrameByState) {
    struct MutantCase {
        int state;
        int frame;  // -1: nothing
    };
    const MutantCase cases[] = {
        {1, 3},   {2, 9},   {3, -1},  {4, -1},  {5, 16},  {6, 17},  {7, 27},
        {8, 31},  {9, 39},  {10, 45}, {11, 22}, {12, 23}, {13, -1}, {0, -1},
    };
    for (const MutantCase& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state));
        fresh_world();
        current_actor = place_actor(72);
        current_actor->state = c.state, current_actor->frame = 3;
        draw_small_mutant();
        const Lines expected =
            c.frame < 0 ? Lines{} : Lines{"img_en_smutant " + std::to_string(c.frame) + " (100,60)"};
        EXPECT_EQ(drawn(), expected);
    }
}

// Through the actor layer the small mutant is drawn once a frame while the area-7 scenery does not
// show it, and not at all by the actor layer while it does.
TEST_F(MultiPartDrawing, SmallMutantOnceThroughTheActorLayer) {
    for (int in_scenery = 0; in_scenery <= 1; ++in_scenery) {
        SCOPED_TRACE(in_scenery);
        fresh_world();
        area7_mutants_in_scenery = in_scenery;
        place_actor(72)->state = 1;
        draw_actor_layer();
        int mutants = 0;
        for (const std::string& line : drawn()) mutants += line.rfind("img_en_smutant ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(mutants, in_scenery == 0 ? 1 : 0);
    }
}

// The emitter on the acid pool's floor (y 2891) belongs to layer 0 only, with frame 7; any other to
// layer 1 only, by state.
TEST_F(MultiPartDrawing, AcidEmitterByWhereItStands) {
    struct EmitterCase {
        float y;
        int state, layer;
        Lines expected;
    };
    const EmitterCase cases[] = {
        {2891.0f, 2, 0, {"img_enemy_atlas2_47 7 (100,2891)"}},
        {2891.0f, 2, 1, {}},
        {2890.0f, 2, 0, {}},
        {2890.0f, 0, 1, {"img_enemy_atlas2_47 5 (100,2890)"}},
        {2891.5f, 3, 1, {"img_enemy_atlas2_47 8 (100,2891.5)"}},
        {2890.0f, 4, 1, {}},
        {2890.0f, -1, 1, {}},
    };
    for (const EmitterCase& c : cases) {
        SCOPED_TRACE("y " + number(c.y) + " state " + std::to_string(c.state) + " layer " + std::to_string(c.layer));
        fresh_world();
        current_actor = place_actor(63, 100.0f, c.y);
        current_actor->state = c.state, current_actor->frame = 1;
        draw_acid_emitter(c.layer);
        EXPECT_EQ(drawn(), c.expected);
    }
}

TEST_F(MultiPartDrawing, DriftingPuffGlowsWithTheEffectsOn) {
    const auto puff = [](int effects) {
        return [effects](c_med& a) {
            additive_effects = effects;
            a.frame = 4;
        };
    };
    run_routine(116, draw_drifting_puff,
                {
                    {"effects on", puff(1), {"img_player_effects_6 4 (100,60) add"}},
                    {"effects off", puff(0), {"img_player_effects_6 4 (100,60)"}},
                });
}

}  // namespace test_multi_part_drawing
}  // namespace zv
