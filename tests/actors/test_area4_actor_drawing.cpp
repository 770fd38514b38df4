// What draw_actor puts on screen for area 4's kinds: the single pictures, the bats' wings and
// trails by option, the miniboss's arm by state with its flash rows (from the frame strips, or
// turned after their markers with the alternate sprites), and the boss's body, head, flashes and
// glow.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actor_draw_test_support.h"
#include "actors/drawing/actor_drawing.h"
#include "data/progress.h"
#include "data/world.h"

namespace zv {
namespace test_area4_actor_drawing {

using test::ActorDrawWorld;

// The fixture adds nothing to ActorDrawWorld. Each test passes run_cases a list of cases: a label,
// an actor kind, a setup lambda that edits the actor (and may set globals), and the expected draw
// records in order. Each record reads as image, frame and position, sometimes followed by add, an
// alpha or a turn.
class Area4ActorDrawing : public ActorDrawWorld {};

// In kind 34 the body frame picks the wing. Frame 0 gives wing 5, frames 1 and 4 give wing 6, and
// frame 2 gives no wing. With additive_effects on, the wing is drawn at alpha 0.6.
TEST_F(Area4ActorDrawing, SinglePicturesAndBats) {
    run_cases({
        {"kind 31", 31, [](c_med& a) { a.frame = 3; }, {"img_enemy_atlas2_10 3 (100,60)"}},
        {"kind 36", 36, [](c_med& a) { a.frame = 2; }, {"img_enemy_atlas1_25 2 (100,60)"}},
        {"kind 34 frame 0, effects on: wing 5 faded", 34, [](c_med& a) { additive_effects = 1, a.frame = 0; },
         {"img_en_bat 0 (100,60)", "img_en_bat 5 (100,60) a0.6"}},
        {"kind 34 frame 4, effects off: wing 6 opaque", 34, [](c_med& a) { a.frame = 4; },
         {"img_en_bat 4 (100,60)", "img_en_bat 6 (100,60)"}},
        {"kind 34 frame 1", 34, [](c_med& a) { a.frame = 1; }, {"img_en_bat 1 (100,60)", "img_en_bat 6 (100,60)"}},
        {"kind 34 frame 2 has no wing", 34, [](c_med& a) { a.frame = 2; }, {"img_en_bat 2 (100,60)"}},
        {"kind 35 flying, effects off, even update", 35,
         [](c_med& a) { a.state = 1, a.frame = 1, a.i18 = 3, a.i14 = 2; },
         {"img_enemy_atlas2_13 3 (100,59)", "img_en_bat2 1 (100,60)", "img_enemy_atlas2_12 2 (100,58)"}},
        {"kind 35 flying, effects off, odd update", 35,
         [](c_med& a) {
             // An odd anim_clock_2 drops kind 35's first image (atlas2_13 at frame i18), leaving
             // only the body and the atlas2_12 image at frame i14.
             anim_clock_2 = 1;
             a.state = 1, a.i18 = 3, a.i14 = 2;
         },
         {"img_en_bat2 0 (100,60)", "img_enemy_atlas2_12 2 (100,58)"}},
        {"kind 35 flying, effects on", 35,
         [](c_med& a) {
             // With additive_effects on, kind 35 draws atlas2_14 at frame 0, additive at the
             // actor's alpha, in place of atlas2_13. The body frame stays at 0 because frame is
             // never set.
             additive_effects = 1;
             a.state = 1, a.alpha = 0.25f, a.i18 = 3, a.i14 = 2;
         },
         {"img_enemy_atlas2_14 0 (100,58) add a0.25", "img_en_bat2 0 (100,60)", "img_enemy_atlas2_12 2 (100,58)"}},
        {"kind 35 not flying", 35, [](c_med& a) { additive_effects = 1, a.state = 0, a.frame = 2; },
         {"img_en_bat2 2 (100,60)"}},
        {"kind 124 effects on", 124, [](c_med& a) { additive_effects = 1, a.alpha = 0.5f; },
         {"img_enemy_atlas2_81 0 (100,62) add a0.5"}},
        {"kind 124 effects off", 124, [](c_med& a) { a.alpha = 0.5f; }, {}},
    });
}

// Kind 39 always draws atlas_24 frame 0 first, then the arm strip at (99,118): boss5c in state 1,
// boss5b otherwise. A hit (i3 1) adds a boss5d flash. For example, row i14 2 with i4 3 gives frame
// 17, and row 0 with i4 1 gives frame 1. A row of 5 draws no flash. In state 4, an i5 of 19 still
// draws the arm at frame 0, but 20 drops the arm.
TEST_F(Area4ActorDrawing, MinibossFromItsStrips) {
    run_cases({
        {"state 0", 39, [](c_med& a) { a.frame = 3; },
         {"img_en_boss34_atlas_24 0 (100,60)", "img_en_boss5b 3 (99,118)"}},
        {"state 1 takes boss5c", 39, [](c_med& a) { a.state = 1, a.frame = 2; },
         {"img_en_boss34_atlas_24 0 (100,60)", "img_en_boss5c 2 (99,118)"}},
        {"state 2 hit, flash row 2", 39, [](c_med& a) { a.state = 2, a.frame = 1, a.i3 = 1, a.i4 = 3, a.i14 = 2; },
         {"img_en_boss34_atlas_24 0 (100,60)", "img_en_boss5b 1 (99,118)", "img_en_boss5d 17 (99,118)"}},
        {"hit with a flash row out of 0..4", 39, [](c_med& a) { a.state = 3, a.i3 = 1, a.i14 = 5; },
         {"img_en_boss34_atlas_24 0 (100,60)", "img_en_boss5b 0 (99,118)"}},
        {"state 4 early, hit: arm at frame 0 and its flash", 39,
         [](c_med& a) { a.state = 4, a.frame = 3, a.i5 = 19, a.i3 = 1, a.i4 = 1, a.i14 = 0; },
         {"img_en_boss34_atlas_24 0 (100,60)", "img_en_boss5b 0 (99,118)", "img_en_boss5d 1 (99,118)"}},
        {"state 4 late", 39, [](c_med& a) { a.state = 4, a.i5 = 20; }, {"img_en_boss34_atlas_24 0 (100,60)"}},
        {"state 5", 39, [](c_med& a) { a.state = 5; }, {"img_en_boss34_atlas_24 0 (100,60)"}},
    });
}

// The alt helper wraps a setup so that every case also sets alt_sprites and an f13 of 30. The 30
// shows up as "turned 30" on the alternate images.
TEST_F(Area4ActorDrawing, MinibossTurnedWithTheAlternateSprites) {
    const auto alt = [](std::function<void(c_med&)> more) {
        return [more](c_med& a) {
            alt_sprites = 1;
            a.f13 = 30.0f;
            more(a);
        };
    };
    // Each alternate image is preceded by a player_effects marker at (99,111), one for the body
    // and one for the flash.
    const std::string marker_body = "img_player_effects_24 " + std::to_string(k_marker_miniboss4_body) + " (99,111)";
    const std::string marker_flash =
        "img_player_effects_24 " + std::to_string(k_marker_miniboss4_flash) + " (99,111)";
    // In these cases only states 0 and 2 take the turned path. State 1 keeps the boss5c strip, and
    // state 4 falls back to the plain boss5b arm with no flash even when hit.
    run_cases({
        {"state 2", 39, alt([](c_med& a) { a.state = 2, a.frame = 3; }),
         {"img_en_boss34_atlas_24 0 (100,60)", marker_body, "img_en_boss5b_alt 0 (99,111) turned 30"}},
        {"state 1: from the strip, no marker", 39, alt([](c_med& a) { a.state = 1, a.frame = 2; }),
         {"img_en_boss34_atlas_24 0 (100,60)", "img_en_boss5c 2 (99,118)"}},
        {"state 0 hit, flash row 3", 39, alt([](c_med& a) { a.i3 = 1, a.i4 = 2, a.i14 = 3; }),
         {"img_en_boss34_atlas_24 0 (100,60)", marker_body, "img_en_boss5b_alt 0 (99,111) turned 30", marker_flash,
          "img_en_boss5d_alt 21 (99,111) turned 30"}},
        {"state 4 hit: no flash", 39, alt([](c_med& a) { a.state = 4, a.i5 = 5, a.i3 = 1, a.i14 = 1; }),
         {"img_en_boss34_atlas_24 0 (100,60)", "img_en_boss5b 0 (99,118)"}},
    });
}

// Kind 40 draws body atlas_25 and head boss6b at (98,30). In states 5 and 6 the body shows frame 0
// and the head takes the actor's frame. A hit adds atlas_28 at frame i4, then a head flash. In
// state 2 that flash is boss6g at i4. In states 5 and 6 it is boss6h at the head frame, and state
// 6 at frame 4 also adds boss6i at i4.
TEST_F(Area4ActorDrawing, BossBodyHeadFlashesAndGlow) {
    run_cases({
        {"state 1", 40, [](c_med& a) { a.state = 1, a.frame = 2; },
         {"img_en_boss34_atlas_25 2 (100,60)", "img_en_boss6b 0 (98,30)"}},
        {"state 5: the head takes the frame", 40, [](c_med& a) { a.state = 5, a.frame = 2; },
         {"img_en_boss34_atlas_25 0 (100,60)", "img_en_boss6b 2 (98,30)"}},
        {"state 2 hit", 40, [](c_med& a) { a.state = 2, a.frame = 1, a.i3 = 1, a.i4 = 3; },
         {"img_en_boss34_atlas_25 1 (100,60)", "img_en_boss6b 0 (98,30)", "img_en_boss34_atlas_28 3 (99,64)",
          "img_en_boss6g 3 (98,30)"}},
        {"state 6 hit at frame 4", 40, [](c_med& a) { a.state = 6, a.frame = 4, a.i3 = 1, a.i4 = 2; },
         {"img_en_boss34_atlas_25 0 (100,60)", "img_en_boss6b 4 (98,30)", "img_en_boss34_atlas_28 2 (99,64)",
          "img_en_boss6h 4 (98,30)", "img_en_boss6i 2 (98,30)"}},
        {"state 5 hit at frame 3", 40, [](c_med& a) { a.state = 5, a.frame = 3, a.i3 = 1, a.i4 = 2; },
         {"img_en_boss34_atlas_25 0 (100,60)", "img_en_boss6b 3 (98,30)", "img_en_boss34_atlas_28 2 (99,64)",
          "img_en_boss6h 3 (98,30)"}},
        {"state 8 glow, effects on", 40,
         [](c_med& a) {
             // In state 8, an i1 of 41 or 99 adds the atlas_26 glow at frame i2, drawn additive
             // only with effects on. An i1 of 100 draws no glow.
             additive_effects = 1;
             a.state = 8, a.i1 = 41, a.i2 = 3;
         },
         {"img_en_boss34_atlas_25 0 (100,60)", "img_en_boss6b 0 (98,30)", "img_en_boss34_atlas_26 3 (98,55) add"}},
        {"state 8 glow, effects off: drawn plain", 40, [](c_med& a) { a.state = 8, a.i1 = 99, a.i2 = 1; },
         {"img_en_boss34_atlas_25 0 (100,60)", "img_en_boss6b 0 (98,30)", "img_en_boss34_atlas_26 1 (98,55)"}},
        {"state 8 at i1 100: no glow", 40, [](c_med& a) { a.state = 8, a.i1 = 100; },
         {"img_en_boss34_atlas_25 0 (100,60)", "img_en_boss6b 0 (98,30)"}},
        {"state 8 on an odd update: no glow", 40,
         [](c_med& a) {
             // An odd anim_clock_2 draws no glow, even with i1 at 50.
             anim_clock_2 = 1;
             a.state = 8, a.i1 = 50;
         },
         {"img_en_boss34_atlas_25 0 (100,60)", "img_en_boss6b 0 (98,30)"}},
    });
}

}  // namespace test_area4_actor_drawing
}  // namespace zv
