// What draw_actor puts on screen for area 5's spikes, snake, rising shooter, pulsing blob and leech, and
// that the emitter and the acid vent show nothing: the snake only once triggered, the shooter's
// head only while it stands, the blob's glow only with the effects on, the leech by state and
// direction, tumbling after its marker with the alternate sprites.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actor_draw_test_support.h"
#include "actors/drawing/actor_drawing.h"
#include "data/progress.h"
#include "data/world.h"

namespace zv {
namespace test_area5_hazard_drawing {

using test::ActorDrawWorld;

class Area5HazardDrawing : public ActorDrawWorld {};

TEST_F(Area5HazardDrawing, SpikesSnakeShooterEmitterAndVent) {
    run_cases({
        {"spikes on the floor", 41, [](c_med& a) { a.state = 0, a.frame = 2; }, {"img_enemy_atlas2_15 2 (100,60)"}},
        {"spikes from the ceiling", 41, [](c_med& a) { a.state = 1, a.frame = 3; }, {"img_enemy_atlas2_16 3 (100,60)"}},
        {"snake triggered", 42, [](c_med& a) { a.i6 = 2, a.frame = 3; }, {"img_en_snake 3 (100,60)"}},
        {"snake hidden", 42, [](c_med& a) { a.i6 = 0, a.frame = 3; }, {}},
        {"snake held", 42, [](c_med& a) { a.i6 = 1, a.frame = 3; }, {}},
        {"shooter standing", 43, [](c_med& a) { a.state = 1, a.frame = 2; }, {"img_enemy_atlas2_17 2 (100,60)"}},
        {"shooter rising", 43, [](c_med& a) { a.state = 0, a.frame = 2; }, {}},
        {"shooter dying", 43, [](c_med& a) { a.state = 2, a.frame = 2; }, {}},
        {"emitter", 47, [](c_med& a) { a.state = 1, a.frame = 1; }, {}},
        {"vent", 44, [](c_med& a) { a.timer = 200, a.frame = 1; }, {}},
    });
}

TEST_F(Area5HazardDrawing, BlobGlowsOnlyWithTheEffectsOn) {
    run_cases({
        {"effects on", 49,
         [](c_med& a) {
             additive_effects = 1;
             a.frame = 4, a.alpha = 0.5f;
         },
         {"img_enemy_atlas2_26 4 (100,60)", "img_enemy_atlas2_27 0 (98,61) add a0.5"}},
        {"effects off", 49, [](c_med& a) { a.frame = 4, a.alpha = 0.5f; }, {"img_enemy_atlas2_26 4 (100,60)"}},
        {"dying, effects on", 49,
         [](c_med& a) {
             additive_effects = 1;
             a.state = 1, a.frame = 0, a.alpha = 1.0f;
         },
         {"img_enemy_atlas2_26 0 (100,60)", "img_enemy_atlas2_27 0 (98,61) add"}},
    });
}

TEST_F(Area5HazardDrawing, LeechByStateAndDirection) {
    run_cases({
        {"falling", 54, [](c_med& a) { a.state = 0, a.frame = 3, a.f13 = -36.0f; }, {"img_enemy_atlas2_34 3 (100,60)"}},
        {"falling, alternate sprites", 54,
         [](c_med& a) {
             alt_sprites = 1;
             a.state = 0, a.frame = 3, a.f13 = -36.0f;
         },
         {"img_player_effects_24 14 (114,73)", "img_enemy_atlas2_35 0 (114,73) turned -36"}},
        {"crawling left", 54, [](c_med& a) { a.state = 1, a.frame = 2, a.i6 = 0; }, {"img_en_leech2 2 (94,64)"}},
        {"crawling right", 54, [](c_med& a) { a.state = 1, a.frame = 2, a.i6 = 1; }, {"img_en_leech2 8 (94,64)"}},
        {"crawling right, alternate sprites", 54,
         [](c_med& a) {
             alt_sprites = 1;
             a.state = 1, a.frame = 4, a.i6 = 1;
         },
         {"img_en_leech2 10 (94,64)"}},
        {"standing still (direction 2)", 54, [](c_med& a) { a.state = 1, a.frame = 2, a.i6 = 2; }, {}},
        {"hit", 54, [](c_med& a) { a.state = 2, a.frame = 2; }, {}},
        {"gone", 54, [](c_med& a) { a.state = 3, a.frame = 2; }, {}},
    });
}

}  // namespace test_area5_hazard_drawing
}  // namespace zv
