// What draw_actor puts on screen for each kind, read from the render device's draw record: the
// pieces by state and field, the windows of the muzzle flashes, the options, the turned sprites
// with their markers, frames outside an image, and the drawing state every kind leaves behind.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "actor_draw_test_support.h"
#include "actors/drawing/actor_drawing.h"
#include "data/progress.h"
#include "data/world.h"

namespace zv {
namespace test_actor_drawing {

using test::ActorDrawWorld;
using test::Lines;

// Adds nothing to ActorDrawWorld, so every test below draws with strips of 64 one-pixel frames,
// where frame 64 and above lie outside an image.
class ActorDrawing : public ActorDrawWorld {};

// Each case gets a fresh world and one actor at (100,60); an expected line names the image slot,
// the frame and the point, and an empty list means that state or field hides the kind entirely.
TEST_F(ActorDrawing, AreasOneToThreeByStateAndField) {
    run_cases({
        {"kind 5 risen", 5, [](c_med& a) { a.state = 1, a.i4 = 1; }, {"img_enemy_atlas1_5 1 (100,60)"}},
        {"kind 5 hidden", 5, [](c_med& a) { a.state = 2, a.i4 = 1; }, {}},
        {"kind 6 running", 6, [](c_med& a) { a.state = 1, a.frame = 3; }, {"img_enemy_atlas1_6 3 (100,60)"}},
        {"kind 6 state 3, i21 0", 6, [](c_med& a) { a.state = 3; }, {"img_enemy_atlas1_6 6 (100,60)"}},
        {"kind 6 state 3, i21 1", 6, [](c_med& a) { a.state = 3, a.i21 = 1; }, {"img_enemy_atlas1_6 6 (100,60)"}},
        {"kind 6 state 3, i21 2", 6, [](c_med& a) { a.state = 3, a.i21 = 2; }, {}},
        {"kind 6 state 8", 6, [](c_med& a) { a.state = 8; }, {"img_enemy_atlas1_6 11 (100,60)"}},
        {"kind 6 state 9", 6, [](c_med& a) { a.state = 9; }, {}},
        {"kind 9 state 8", 9, [](c_med& a) { a.state = 8, a.frame = 3; }, {"img_enemy_atlas1_13 7 (100,60)"}},
        {"kind 9 state 12", 9, [](c_med& a) { a.state = 12; }, {"img_enemy_atlas1_12 10 (100,60)"}},
        {"kind 9 state 13", 9, [](c_med& a) { a.state = 13; }, {}},
        {"kind 9 state 0", 9, [](c_med& a) { a.state = 0; }, {}},
        {"kind 12 outside phase 3: only its pieces", 12,
         [](c_med& a) {
             // Set inside the setup, which run_cases calls after rebuilding the world, so the
             // phase is in place for this one draw.
             boss_phase = 2;
             // Outside phase 3 the body itself is not drawn, only two pieces, both 6 right of and
             // 44 below the actor, at (106,104).
             a.state = 2, a.i4 = 3, a.i3 = 1, a.i12 = 5, a.i14 = 7;
         },
         {"img_en_boss1b 3 (106,104)", "img_en_boss1c 5 (106,104)"}},
        {"kind 12 in phase 3", 12,
         [](c_med& a) {
             boss_phase = 3;
             // In phase 3 the body appears at the actor's own point with its frame 1, followed by
             // one piece at the same (106,104).
             a.state = 1, a.frame = 1, a.i14 = 2;
         },
         {"img_en_boss1 1 (100,60)", "img_en_boss1b 2 (106,104)"}},
        {"kind 12 resting outside phase 3", 12, [](c_med& a) { boss_phase = 4; }, {}},
        {"kind 18 with its trailing pieces", 18,
         [](c_med& a) { a.i5 = 90, a.f1 = 95.5f, a.f2 = 97.0f; },
         {"img_enemy_atlas2_5 0 (90,84)", "img_enemy_atlas2_5 0 (95.5,77)", "img_enemy_atlas2_5 0 (97,70)",
          "img_enemy_atlas2_4 0 (100,60)"}},
        {"kind 19 hit in phase 4", 19,
         [](c_med& a) {
             // In phase 4 with i3 set, the body comes from img_en_boss2_atlas_2 and a damage
             // frame, 17 here with i6 2, is drawn over it at the same point; frame 5 gets no
             // damage frame, and phase 5 hides the kind.
             boss_phase = 4;
             a.i3 = 1, a.i6 = 2, a.frame = 3;
         },
         {"img_en_boss2_atlas_2 3 (100,60)", "img_en_boss2_dam 17 (100,60)"}},
        {"kind 19 frame 5 has no flash row", 19,
         [](c_med& a) { a.i3 = 1, a.frame = 5; },
         {"img_en_boss2_atlas_1 5 (100,60)"}},
        {"kind 19 past phase 4 has no body", 19, [](c_med& a) { boss_phase = 5; }, {}},
        {"kind 20 at i1 60", 20, [](c_med& a) { a.state = 1, a.i1 = 60, a.i3 = 1; }, {}},
        {"kind 20 part 2 hit, frame 1", 20,
         [](c_med& a) { a.state = 6, a.i1 = 59, a.i3 = 1, a.i6 = 2, a.frame = 1; },
         {"img_en_boss2_atlas_4 1 (100,60)", "img_en_boss2c_dam 7 (100,60)"}},
        {"kind 20 part 1 hit, frame 0", 20,
         [](c_med& a) { a.state = 5, a.i3 = 1, a.i6 = 3; },
         {"img_en_boss2_atlas_3 0 (100,60)", "img_en_boss2b_dam 3 (100,60)"}},
        {"kind 20 hit at frame 2 shows no damage", 20,
         [](c_med& a) { a.state = 4, a.i3 = 1, a.frame = 2; },
         {"img_en_boss2_atlas_6 2 (100,60)"}},
        {"kind 20 state 9", 20, [](c_med& a) { a.state = 9; }, {}},
        {"kind 121 flying", 121, [](c_med& a) { a.state = 1, a.frame = 2; }, {"img_enemy_atlas1_37 2 (100,60)"}},
        {"kind 121 waiting", 121, [](c_med& a) { a.state = 0; }, {}},
        {"kind 123", 123, [](c_med& a) { a.frame = 4; }, {"img_en_boss34_atlas_15 4 (100,60)"}},
        {"kind 127 shut", 127, [](c_med& a) { a.state = 0; }, {"img_level_1_atlas_11 0 (100,60)"}},
        {"kind 127 open", 127, [](c_med& a) { a.state = 2; },
         {"img_level_1_atlas_12 0 (100,76)", "img_level_1_atlas_11 1 (100,60)"}},
        {"kind 127 negative state", 127, [](c_med& a) { a.state = -1; }, {}},
    });
}

// The post's body and its flash are separate draws; the flash sits 23 left of the actor (77 = 100
// − 23), and the cases probe its window of timers 49 through 55.
TEST_F(ActorDrawing, GunPostFlashesToItsLeftInsideItsWindowOnEvenUpdates) {
    const std::string body = "img_enemy_atlas1_17 0 (100,60)";
    const std::string flash = "img_gun_spark 11 (77,60)";  // base 9 + anim_step_3_3 2
    // One case: the actor's state and timer, anim_clock_2, additive_effects, and the draws
    // expected.
    struct Case {
        int state, timer, clock2, effects;
        Lines expected;
    };
    // Timers 48 and 56 are the first outside the window; clock 1 takes the flash away at timer 49;
    // state 0 hides the body but keeps the flash.
    const Case cases[] = {
        {1, 48, 0, 0, {body}},
        {1, 49, 0, 0, {body, flash}},
        {1, 55, 0, 0, {body, flash}},
        {1, 56, 0, 0, {body}},
        {1, 49, 1, 0, {body}},
        {1, 49, 0, 1, {body, flash}},  // normal blending even with the effects on
        {0, 49, 0, 0, {flash}},
    };
    // The world is not rebuilt between these cases, so every global the draw reads is set again on
    // each pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " timer " << c.timer << " clock " << c.clock2
                                        << " effects " << c.effects);
        current_actor = std::make_shared<c_med>();
        current_actor->kind = 11, current_actor->x = 100, current_actor->y = 60;
        current_actor->state = c.state, current_actor->timer = c.timer;
        anim_clock_2 = c.clock2;
        anim_step_3_3 = 2;
        additive_effects = c.effects;
        // The record is emptied before each draw so that drawn() shows this case's draws alone.
        fw_draw_record_clear();
        draw_actor();
        EXPECT_EQ(drawn(), c.expected);
    }
}

// The turret's flash windows as these cases probe them: hard flashes at 49–55, 64–70 and 79–85;
// normal at 49 and 69–75 but not at 66, 76 or 80; easy at 70 and 73 but not at 66 or 80; an empty
// difficulty string not at 49.
TEST_F(ActorDrawing, AimingTurretFlashesInTheFiringWindowsOfItsDifficulty) {
    struct Case {
        const char16_t* difficulty;
        int timer;
        bool flash;
    };
    const Case cases[] = {
        {u"hard", 48, false},   {u"hard", 49, true},    {u"hard", 55, true},    {u"hard", 56, false},
        {u"hard", 64, true},    {u"hard", 66, true},    {u"hard", 70, true},    {u"hard", 71, false},
        {u"hard", 73, false},   {u"hard", 79, true},    {u"hard", 80, true},    {u"hard", 85, true},
        {u"hard", 86, false},   {u"normal", 49, true},  {u"normal", 66, false}, {u"normal", 69, true},
        {u"normal", 70, true},  {u"normal", 73, true},  {u"normal", 75, true},  {u"normal", 76, false},
        {u"normal", 80, false}, {u"easy", 66, false},   {u"easy", 70, true},    {u"easy", 73, true},
        {u"easy", 80, false},   {u"", 49, false},
    };
    for (const Case& c : cases) {
        // The standard library has no stream output for a char16_t string, so the trace shows its
        // length, with 0 marking the empty difficulty.
        SCOPED_TRACE(testing::Message() << "timer " << c.timer << " difficulty length "
                                        << std::u16string(c.difficulty).size());
        difficulty = c.difficulty;
        current_actor = std::make_shared<c_med>();
        current_actor->kind = 15, current_actor->x = 100, current_actor->y = 60;
        current_actor->frame = 4;  // facing left: base 9, 27 pixels out
        current_actor->timer = c.timer;
        anim_step_3_3 = 1;
        fw_draw_record_clear();
        draw_actor();
        Lines expected = {"img_enemy_atlas2_1 4 (100,60)"};
        // With anim_step_3_3 at 1 the flash frame is 10 (base 9 plus 1), and it sits at x 73, 27
        // left of the body's 100.
        if (c.flash) expected.push_back("img_gun_spark 10 (73,60)");
        EXPECT_EQ(drawn(), expected);
    }
}

// Kind 15 again with its other bodies, and kind 22, whose barrel and flash follow its timer while
// i22 is set.
TEST_F(ActorDrawing, AimingTurretAndCannonPicturesAndFlashPoints) {
    // The kind 15 setups set difficulty again, after run_cases has rebuilt the world for their
    // case.
    difficulty = u"normal";
    // Kind 22 in state 2 draws its barrel with the timer as frame (10, then 16) and a flash for
    // timer 10 only; with i22 at 0 only the base is drawn.
    run_cases({
        {"kind 15 about to fire, facing down-right, glow on", 15,
         [](c_med& a) {
             difficulty = u"normal";
             // State 3 facing down-right (frame 9) shows img_enemy_atlas2_2 frame 4, and with the
             // effects on its flash, frame 33 at (112,87), is drawn additive.
             additive_effects = 1;
             a.state = 3, a.frame = 9, a.timer = 50;
             anim_step_5_6 = 4;
         },
         {"img_enemy_atlas2_2 4 (100,60)", "img_gun_spark 33 (112,87) add"}},
        {"kind 15 flash off the clock", 15,
         [](c_med& a) {
             difficulty = u"normal";
             // With clock 1 in state 4, the body is missing along with the flash.
             anim_clock_2 = 1;
             a.state = 4, a.timer = 50;
         },
         {}},
        {"kind 15 facing a direction it does not have", 15,
         [](c_med& a) {
             difficulty = u"normal";
             // Frame 16 is drawn as given and gets no flash, though timer 50 under normal flashes
             // in the first case.
             a.frame = 16, a.timer = 50;
         },
         {"img_enemy_atlas2_1 16 (100,60)"}},
        {"kind 22 firing along direction 10", 22,
         [](c_med& a) { a.state = 2, a.timer = 10, a.i22 = 1; },
         {"img_enemy_atlas2_8 0 (100,60)", "img_enemy_atlas2_7 10 (100,60)", "img_gun_spark 0 (112,70)"}},
        {"kind 22 along direction 5 with the glow on", 22,
         [](c_med& a) {
             additive_effects = 1;
             // In state 1 with timer 5 no barrel is drawn, and the flash, frame 42 at (82,67), is
             // additive.
             a.state = 1, a.timer = 5, a.i22 = 1;
         },
         {"img_enemy_atlas2_8 0 (100,60)", "img_gun_spark 42 (82,67) add"}},
        {"kind 22 past its last direction", 22,
         [](c_med& a) { a.state = 2, a.timer = 16, a.i22 = 1; },
         {"img_enemy_atlas2_8 0 (100,60)", "img_enemy_atlas2_7 16 (100,60)"}},
        {"kind 22 not firing", 22, [](c_med& a) { a.timer = 3, a.i22 = 0; }, {"img_enemy_atlas2_8 0 (100,60)"}},
    });
}

TEST_F(ActorDrawing, FadingShooterByOption) {
    // With the effects off the shooter shows at timers 1 and 9 but not at 0 or 10; it draws from
    // img_enemy_atlas1_6 for i14 1 and from img_enemy_atlas1_7 for i14 2.
    run_cases({
        {"off, timer 0", 27, [](c_med& a) { a.timer = 0, a.i14 = 1; }, {}},
        {"off, timer 10", 27, [](c_med& a) { a.timer = 10, a.i14 = 1; }, {}},
        {"off, timer 1, facing 1", 27, [](c_med& a) { a.timer = 1, a.i14 = 1, a.i4 = 2; },
         {"img_enemy_atlas1_6 3 (100,60)"}},
        {"off, timer 9, facing 2", 27, [](c_med& a) { a.timer = 9, a.i14 = 2, a.i4 = 2; },
         {"img_enemy_atlas1_7 2 (100,60)"}},
        {"on, timer 0, faded", 27,
         [](c_med& a) {
             additive_effects = 1;
             // With the effects on it shows even at timer 0, as frame 6 in these cases, at the
             // actor's alpha and without additive blending; i14 3 gives no image at all.
             a.timer = 0, a.i14 = 1, a.alpha = 0.25f;
         },
         {"img_enemy_atlas1_6 6 (100,60) a0.25"}},
        {"on, facing 2", 27,
         [](c_med& a) {
             additive_effects = 1;
             a.timer = 40, a.i14 = 2, a.alpha = 0.5f;
         },
         {"img_enemy_atlas1_7 6 (100,60) a0.5"}},
        {"on, no facing", 27, [](c_med& a) { additive_effects = 1, a.i14 = 3; }, {}},
    });
}

TEST_F(ActorDrawing, AreaThreeMinibossFlashRows) {
    // Kind 28 draws its body, img_en_boss3g at (95,56), in states 3, 4 and 9, and its head,
    // img_en_boss3b at (100,56), in states 0, 6 and 8. The flash frames seen, 18, 6 and 32, fit 6
    // × (row + 1) + frame for the row in i22; row 5 and states 8 and 9 show none.
    run_cases({
        {"body pose hit in row 2", 28, [](c_med& a) { a.state = 4, a.i5 = 1, a.i22 = 2; },
         {"img_en_boss3g 0 (95,56)", "img_en_boss3g 18 (95,56)"}},
        {"head pose hit in row 0", 28, [](c_med& a) { a.state = 6, a.i5 = 3, a.i22 = 0; },
         {"img_en_boss3b 0 (100,56)", "img_en_boss3b 6 (100,56)"}},
        {"state 9 has no flash", 28, [](c_med& a) { a.state = 9, a.i5 = 1; }, {"img_en_boss3g 0 (95,56)"}},
        {"state 8 has no flash", 28, [](c_med& a) { a.state = 8, a.i5 = 1; }, {"img_en_boss3b 0 (100,56)"}},
        {"state 0 animates its head", 28, [](c_med& a) { a.state = 0, a.frame = 2, a.i5 = 1, a.i22 = 4; },
         {"img_en_boss3b 2 (100,56)", "img_en_boss3b 32 (100,56)"}},
        {"state 3 animates its body", 28, [](c_med& a) { a.state = 3, a.frame = 1; }, {"img_en_boss3g 1 (95,56)"}},
        {"a flash row past the fifth", 28, [](c_med& a) { a.state = 0, a.frame = 2, a.i5 = 1, a.i22 = 5; },
         {"img_en_boss3b 2 (100,56)"}},
    });
}

TEST_F(ActorDrawing, AreaThreeBossByState) {
    // hit(state) returns a setup with the same fields for every state, so these cases differ in
    // state alone; hit(13) and hit(12) differ only by the head flash, frame 3 of
    // img_en_boss34_atlas_18 at (134,61).
    auto hit = [](int state) {
        return [state](c_med& a) {
            a.state = state;
            a.i1 = 4, a.i23 = 1, a.frame = 2, a.i6 = 1, a.i22 = 3, a.i7 = 1, a.i14 = 2;
        };
    };
    // State 9 draws its arm at (f2, f1), here (40,50), ahead of the body. State 14 keeps just four
    // pieces. State 19 shows img_en_boss4q at (98,148) with the pose in i18 as its frame, plus a
    // flash frame 12 for pose 1 and none for pose 4.
    run_cases({
        {"state 13", 30, hit(13),
         {"img_en_boss34_atlas_19 0 (171,133)", "img_en_boss34_atlas_20 1 (135,61)", "img_en_boss34_atlas_9 0 (100,60)",
          "img_en_boss34_atlas_12 2 (179,94)", "img_en_boss34_atlas_10 1 (71,84)",
          "img_en_boss34_atlas_11 0 (225,102)", "img_en_boss34_atlas_14 0 (104,174)"}},
        {"state 12 shows the head's flash", 30, hit(12),
         {"img_en_boss34_atlas_19 0 (171,133)", "img_en_boss34_atlas_20 1 (135,61)", "img_en_boss34_atlas_9 0 (100,60)",
          "img_en_boss34_atlas_18 3 (134,61)", "img_en_boss34_atlas_12 2 (179,94)", "img_en_boss34_atlas_10 1 (71,84)",
          "img_en_boss34_atlas_11 0 (225,102)", "img_en_boss34_atlas_14 0 (104,174)"}},
        {"state 14", 30, hit(14),
         {"img_en_boss34_atlas_22 2 (100,103)", "img_en_boss34_atlas_23 2 (157,103)",
          "img_en_boss34_atlas_10 1 (71,84)",
          "img_en_boss34_atlas_14 0 (104,174)"}},
        {"state 19, remains hit in pose 1", 30,
         [](c_med& a) { a.state = 19, a.frame = 2, a.i6 = 1, a.i18 = 1, a.i14 = 2; },
         {"img_en_boss34_atlas_22 2 (100,103)", "img_en_boss4q 1 (98,148)", "img_en_boss4q 12 (98,148)",
          "img_en_boss34_atlas_14 0 (104,174)"}},
        {"state 19, remains hit in a pose without a flash", 30,
         [](c_med& a) { a.state = 19, a.i6 = 1, a.i18 = 4; },
         {"img_en_boss34_atlas_22 0 (100,103)", "img_en_boss4q 4 (98,148)", "img_en_boss34_atlas_14 0 (104,174)"}},
        {"state 9: the arm on its own", 30,
         [](c_med& a) { a.state = 9, a.f2 = 40.0f, a.f1 = 50.0f, a.i1 = 1, a.i6 = 1, a.i22 = 2; },
         {"img_en_boss34_atlas_16 1 (40,50)", "img_en_boss34_atlas_17 2 (40,50)", "img_en_boss34_atlas_19 0 (171,133)",
          "img_en_boss34_atlas_20 0 (135,61)", "img_en_boss34_atlas_9 0 (100,60)", "img_en_boss34_atlas_18 2 (134,61)",
          "img_en_boss34_atlas_12 0 (179,94)", "img_en_boss34_atlas_10 0 (71,84)",
          "img_en_boss34_atlas_11 0 (225,102)", "img_en_boss34_atlas_14 0 (104,174)"}},
        {"state 3, effects on, lamp lit", 30,
         [](c_med& a) {
             // With the effects on and these clocks, img_en_boss34_atlas_10 is drawn at alpha 0.7,
             // img_en_boss34_atlas_11 as additive frame 1, and img_en_boss34_atlas_14 as frame 1.
             additive_effects = 1;
             anim_clock_4 = 2;
             anim_clock_12 = 6;
             a.state = 3;
         },
         {"img_en_boss34_atlas_19 0 (171,133)", "img_en_boss34_atlas_20 0 (135,61)", "img_en_boss34_atlas_9 0 (100,60)",
          "img_en_boss34_atlas_12 0 (179,94)", "img_en_boss34_atlas_10 0 (71,84) a0.7",
          "img_en_boss34_atlas_11 1 (225,102) add", "img_en_boss34_atlas_14 1 (104,174)"}},
        {"state 2 charging, before its lamp blinks", 30,
         [](c_med& a) {
             // With these clocks img_en_boss34_atlas_11 is absent, and charging adds
             // img_en_boss34_atlas_13 frame 3 at (101,150), between the pieces.
             anim_clock_4 = 1;
             anim_clock_12 = 8;
             a.state = 2, a.i1 = 3, a.i2 = 60;
         },
         {"img_en_boss34_atlas_19 0 (171,133)", "img_en_boss34_atlas_20 0 (135,61)", "img_en_boss34_atlas_9 0 (100,60)",
          "img_en_boss34_atlas_12 0 (179,94)", "img_en_boss34_atlas_13 3 (101,150)", "img_en_boss34_atlas_10 0 (71,84)",
          "img_en_boss34_atlas_14 0 (104,174)"}},
    });
}

TEST_F(ActorDrawing, AreasSixAndSevenAndTheSharedEffects) {
    // A null setup is allowed, since run_cases calls the setup only when one is given. Kind 59
    // draws at (f2, f3) rather than at (x, y). Kinds 115 and 120 draw a frame other than the one
    // given: 0 for frame 3, and 5 for frame 1.
    run_cases({
        {"kind 26", 26, [](c_med& a) { a.frame = 3; }, {"img_player_effects_1 3 (100,60)"}},
        {"kind 29", 29, [](c_med& a) { a.frame = 1; }, {"img_player_effects_1 1 (100,60)"}},
        {"kind 61", 61, nullptr, {"img_en_horm 0 (100,60)"}},
        {"kind 70", 70, nullptr, {"img_enemy_atlas2_46 0 (100,60)"}},
        {"kind 128", 128, nullptr, {"img_level_7_atlas_26 0 (100,60)"}},
        {"kind 59 at its own point", 59, [](c_med& a) { a.f2 = 30.0f, a.f3 = 40.0f, a.frame = 1; },
         {"img_enemy_atlas2_38 1 (30,40)"}},
        {"kind 75", 75, [](c_med& a) { a.i2 = 3; }, {"img_enemy_atlas2_48 3 (100,60)"}},
        {"kind 91 frame 2", 91, [](c_med& a) { a.frame = 2; }, {"img_enemy_atlas2_72 2 (100,60)"}},
        {"kind 91 frame 3", 91, [](c_med& a) { a.frame = 3; }, {}},
        {"kind 115", 115, [](c_med& a) { a.frame = 3; }, {"img_en_boss8v 0 (100,60)"}},
        {"kind 120", 120, [](c_med& a) { a.frame = 1; }, {"img_player_effects_3 5 (100,60)"}},
        {"kind 76", 76, [](c_med& a) { a.frame = 1, a.timer = 2; },
         {"img_enemy_atlas2_49 1 (100,60)", "img_enemy_atlas2_50 2 (100,60)"}},
        {"kind 81", 81, [](c_med& a) { a.timer = 2; },
         {"img_enemy_atlas2_62 0 (100,60)", "img_enemy_atlas2_63 2 (128,85)"}},
        {"kind 58 glint 1", 58, [](c_med& a) { anim_clock_8 = 1; },
         {"img_enemy_atlas2_37 0 (100,60)", "img_enemy_atlas2_37 3 (100,83)"}},
        {"kind 58 glint 2 with the glow", 58,
         [](c_med& a) {
             // Kind 58's glint sits 23 below the body, at (100,83). anim_clock_8 at 1 shows frame
             // 3, at 5 shows frame 4 (additive with the glow on), and at 2 shows none.
             additive_effects = 1;
             anim_clock_8 = 5;
         },
         {"img_enemy_atlas2_37 0 (100,60)", "img_enemy_atlas2_37 4 (100,83) add"}},
        {"kind 58 between glints", 58, [](c_med& a) { anim_clock_8 = 2; }, {"img_enemy_atlas2_37 0 (100,60)"}},
        {"kind 64 out", 64, [](c_med& a) { a.i1 = 1, a.frame = 1; }, {"img_enemy_atlas2_39 1 (100,60)"}},
        {"kind 64 firing", 64, [](c_med& a) { a.i1 = 1, a.i7 = 1, a.i14 = 2; }, {"img_enemy_atlas2_39 4 (100,60)"}},
        {"kind 64 in", 64, [](c_med& a) { a.i1 = 0; }, {}},
        {"kind 64 odd i7", 64, [](c_med& a) { a.i1 = 1, a.i7 = 2; }, {}},
        {"kind 65 without the glow", 65, nullptr, {"img_enemy_atlas2_47 0 (100,60)"}},
        {"kind 65 with the glow", 65, [](c_med&) { additive_effects = 1; }, {"img_enemy_atlas2_47 0 (100,60) add"}},
        {"kind 114 without the glow", 114, nullptr, {"img_enemy_atlas2_82 0 (100,60)"}},
        {"kind 114 with the glow", 114, [](c_med&) { additive_effects = 1; }, {"img_enemy_atlas2_82 0 (100,60) add"}},
        {"kind 74 walking, eye open", 74,
         [](c_med& a) {
             // Kind 74 is built from several img_en_fat draws at one point. Walking with
             // anim_clock_40 at 21 gives frames 9, 2, 6 and 7; state 4 with anim_clock_14 at 7
             // gives 9, 6 and 6; state 5 draws nothing.
             anim_clock_40 = 21;
             a.state = 2, a.timer = 1, a.frame = 2;
         },
         {"img_en_fat 9 (100,60)", "img_en_fat 2 (100,60)", "img_en_fat 6 (100,60)", "img_en_fat 7 (100,60)"}},
        {"kind 74 state 4", 74,
         [](c_med& a) {
             anim_clock_14 = 7;
             a.state = 4, a.timer = 1, a.frame = 2;
         },
         {"img_en_fat 9 (100,60)", "img_en_fat 6 (100,60)", "img_en_fat 6 (100,60)"}},
        {"kind 74 state 1 blinking", 74,
         [](c_med& a) {
             // anim_clock_150 at 141 in state 1 gives the blink, frames 8, 0, 6 and 3.
             anim_clock_150 = 141;
             a.state = 1;
         },
         {"img_en_fat 8 (100,60)", "img_en_fat 0 (100,60)", "img_en_fat 6 (100,60)", "img_en_fat 3 (100,60)"}},
        {"kind 74 state 5", 74, [](c_med& a) { a.state = 5; }, {}},
        {"kind 94 state 3", 94, [](c_med& a) { a.state = 3, a.frame = 1; }, {"img_en_boss34_atlas_8 1 (100,60)"}},
        {"kind 94 state 4", 94, [](c_med& a) { a.state = 4, a.frame = 1; }, {"img_en_boss34_atlas_8 3 (100,60)"}},
        {"kind 94 state 5", 94, [](c_med& a) { a.state = 5; }, {}},
        {"kind 95 rising", 95, [](c_med& a) { a.state = 2, a.timer = 1, a.f3 = 50.0f; },
         {"img_enemy_atlas2_76 1 (103,50)"}},
        {"kind 95 hidden", 95, [](c_med& a) { a.state = 1; }, {}},
        {"kind 200 falling, step 31", 200, [](c_med& a) { a.i6 = 31; }, {"img_en_stones 0 (100,60)"}},
        {"kind 200 step 32", 200, [](c_med& a) { a.i6 = 32; }, {}},
        {"kind 200 step -1", 200, [](c_med& a) { a.i6 = -1; }, {}},
        {"kind 200 landed", 200, [](c_med& a) { a.state = 1; }, {}},
        {"kind 110 without the effects", 110, [](c_med& a) { a.alpha = 0.5f; }, {}},
        {"kind 110 with the effects", 110,
         [](c_med& a) {
             // Kinds 110 and 124 draw img_enemy_atlas2_81 two below the actor, at (100,62),
             // additive and at the actor's alpha, and draw nothing with the effects off. Above,
             // kind 200 shows at i6 31 but not at 32, at -1, or once landed in state 1.
             additive_effects = 1;
             a.alpha = 0.5f;
         },
         {"img_enemy_atlas2_81 0 (100,62) add a0.5"}},
        {"kind 124 without the effects", 124, nullptr, {}},
        {"kind 124 with the effects", 124,
         [](c_med& a) {
             additive_effects = 1;
             a.alpha = 0.75f;
         },
         {"img_enemy_atlas2_81 0 (100,62) add a0.75"}},
    });
}

// With alt_sprites at 1, a turned kind draws a marker from img_player_effects_24 first and then
// its sprite turned by f13 degrees. Kind 92 then draws frame 0 of its own image, while kind 122
// switches to img_enemy_atlas1_21 and keeps frame 2.
TEST_F(ActorDrawing, TurnedSpritesFollowTheirMarker) {
    run_cases({
        {"kind 92 from its strip", 92, [](c_med& a) { a.frame = 2, a.f13 = 30.0f; },
         {"img_enemy_atlas2_73 2 (100,60)"}},
        {"kind 92 turned", 92,
         [](c_med& a) {
             alt_sprites = 1;
             a.frame = 2, a.f13 = 30.0f;
         },
         {"img_player_effects_24 16 (100,60)", "img_enemy_atlas2_73 0 (100,60) turned 30"}},
        {"kind 122 from its strip", 122, [](c_med& a) { a.frame = 2; }, {"img_enemy_atlas1_20 2 (100,60)"}},
        {"kind 122 turned keeps its frame", 122,
         [](c_med& a) {
             alt_sprites = 1;
             a.frame = 2, a.f13 = -45.0f;
         },
         {"img_player_effects_24 9 (100,60)", "img_enemy_atlas1_21 2 (100,60) turned -45"}},
    });
}

TEST_F(ActorDrawing, EveryTurnedRowUsesTheMarkerOfItsSprite) {
    // Counts the rows that name a marker; five are expected.
    int turned = 0;
    for (const ActorDrawRow& row : actor_draw_rows()) {
        if (row.turn.marker == 0) continue;
        ++turned;
        SCOPED_TRACE(row.kind);
        // A row's marker must lead back to the very image that row draws.
        EXPECT_EQ(turned_sprite_of_marker(row.turn.marker), row.image);
    }
    EXPECT_EQ(turned, 5);
    // Marker 15 and marker 0 give no sprite at all.
    EXPECT_EQ(turned_sprite_of_marker(15), nullptr);
    EXPECT_EQ(turned_sprite_of_marker(0), nullptr);
}

TEST_F(ActorDrawing, KindsWithoutARuleAndFramesOutsideTheImageDrawNothing) {
    std::vector<KindCase> cases;
    // Kinds with no drawing rule, including 0, negatives and far-off values, each draw nothing,
    // even with state, frame and i1 set.
    for (int kind : {3, 4, 7, 10, 13, 14, 23, 46, 47, 0, -1, 551, 100000, -100000})
        cases.push_back({"kind without a rule", kind, [](c_med& a) { a.state = 1, a.frame = 1, a.i1 = 1; }, {}});
    // Frame 64 is one past the last frame of the test strips and -1 is before the first; both draw
    // nothing for kind 6.
    cases.push_back({"frame past the strip", 6, [](c_med& a) { a.state = 1, a.frame = test::k_strip_frames; }, {}});
    cases.push_back({"negative frame", 6, [](c_med& a) { a.state = 1, a.frame = -1; }, {}});
    // A flash frame past the strip drops only the flash, and the body of kind 19 is still drawn.
    cases.push_back({"a flash row past the strip", 19,
                     [](c_med& a) {
                         boss_phase = 4;
                         a.i3 = 1, a.i6 = test::k_strip_frames, a.frame = 0;
                     },
                     {"img_en_boss2_atlas_2 0 (100,60)"}});
    // A turned sprite at frame 200 still draws its marker; only the sprite itself is dropped.
    cases.push_back({"a turned frame past the strip", 122,
                     [](c_med& a) {
                         alt_sprites = 1;
                         a.frame = 200;
                     },
                     {"img_player_effects_24 9 (100,60)"}});
    run_cases(cases);

    // With no current actor at all, draw_actor draws nothing.
    current_actor = nullptr;
    fw_draw_record_clear();
    draw_actor();
    EXPECT_TRUE(drawn().empty());
}

TEST_F(ActorDrawing, AnEmptySlotDrawsNothing) {
    // Emptying one slot drops the sprite but not its marker. x and y stay as the new actor has
    // them, so the marker is expected at (0,0). The next test's SetUp refills the slot from the
    // strip.
    img_enemy_atlas1_21 = nullptr;
    current_actor = std::make_shared<c_med>();
    current_actor->kind = 122;
    alt_sprites = 1;
    draw_actor();
    EXPECT_EQ(drawn(), Lines({"img_player_effects_24 9 (0,0)"}));
}

// Every kind with rows, in many states and with every option, leaves normal blending, full alpha
// and white behind; with the effects off nothing is drawn additive or faded.
TEST_F(ActorDrawing, EveryKindLeavesThePlainDrawingState) {
    // The kinds come from the drawing rows themselves; requiring more than 50 keeps a near-empty
    // table from passing the sweep.
    std::set<int> kinds;
    for (const ActorDrawRow& row : actor_draw_rows()) kinds.insert(row.kind);
    ASSERT_GT(kinds.size(), 50u);
    int glows = 0;
    // Every combination of effects, alt_sprites, kind, states -1 through 20 and three timers. The
    // globals are set again on each pass because the world is never rebuilt.
    for (int effects : {0, 1}) {
        for (int alt : {0, 1}) {
            for (int kind : kinds) {
                for (int state = -1; state <= 20; ++state) {
                    for (int timer : {5, 50, 70}) {
                        additive_effects = effects;
                        alt_sprites = alt;
                        anim_clock_2 = 0;
                        anim_clock_4 = 0;
                        // anim_clock_8 at 1 is the value that gave kind 58 its glint, frame 3, in
                        // the earlier test.
                        anim_clock_8 = 1;
                        difficulty = u"normal";
                        current_actor = std::make_shared<c_med>();
                        c_med& a = *current_actor;
                        a.kind = kind, a.state = state, a.timer = timer, a.x = 50, a.y = 50, a.alpha = 0.5f;
                        // Fields set to 1, as several earlier cases set i3, i5, i6 and i14 to
                        // reach their flashes and pieces.
                        a.i1 = 1, a.i3 = 1, a.i5 = 1, a.i6 = 1, a.i14 = 1, a.i22 = 1;
                        fw_draw_record_clear();
                        draw_actor();
                        SCOPED_TRACE(testing::Message() << "kind " << kind << " state " << state << " timer "
                                                        << timer << " effects " << effects << " alt " << alt);
                        expect_plain_state();
                        // Stops at the first failing combination, since the thousands after it
                        // would repeat the same report.
                        if (HasFailure()) return;
                        for (const c_DrawRecord& r : fw_draw_record()) {
                            if (effects == 0) {
                                // With the effects off, every draw must be plain, with normal
                                // blending and full alpha.
                                EXPECT_EQ(r.blend, 0);
                                EXPECT_FLOAT_EQ(r.alpha, 1.0f);
                            }
                            // Additive draws are counted across every pass, and at least one must
                            // occur, so the sweep does reach a glowing draw.
                            if (r.blend == 1) ++glows;
                        }
                        if (HasFailure()) return;
                    }
                }
            }
        }
    }
    EXPECT_GT(glows, 0);
}

}  // namespace test_actor_drawing
}  // namespace zv
