// What draw_area5_runner puts on screen for area 5's runner: its run by direction, its jumps and
// falls from the frame strips or turned after their markers with the alternate sprites, its two
// tumbles, and nothing while it waits or in a state it never takes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actor_draw_test_support.h"
#include "actors/drawing/actor_drawing.h"
#include "actors/drawing/multi_part_drawing.h"
#include "data/entities.h"
#include "data/progress.h"

namespace zv {
namespace test_area5_runner_drawing {

using test::ActorDrawWorld;
using test::Lines;

class Area5RunnerDrawing : public ActorDrawWorld {
protected:
    struct RunnerCase {
        const char* name;
        int state;
        int alt;
        Lines expected;
    };
    // Each case in a fresh world: a runner at (100, 60) with frame 3 and spin 30 in the case's state
    // and option, drawn by its routine.
    void run_runner_cases(const std::vector<RunnerCase>& cases) {
        for (const RunnerCase& c : cases) {
            SCOPED_TRACE(c.name);
            fresh_world();
            alt_sprites = c.alt;
            current_actor = std::make_shared<c_med>();
            current_actor->kind = 46;
            current_actor->x = 100.0f;
            current_actor->y = 60.0f;
            current_actor->state = c.state;
            current_actor->frame = 3;
            current_actor->f13 = 30.0f;
            draw_area5_runner();
            EXPECT_EQ(drawn(), c.expected);
            expect_plain_state();
        }
    }
};

TEST_F(Area5RunnerDrawing, FromTheFrameStrips) {
    run_runner_cases({
        {"running right", 1, 0, {"img_enemy_atlas1_26 3 (100,60)"}},
        {"running left", 2, 0, {"img_enemy_atlas1_27 3 (92,60)"}},
        {"jumping right", 3, 0, {"img_enemy_atlas1_28 3 (100,60)"}},
        {"falling, then right", -2, 0, {"img_enemy_atlas1_28 3 (100,60)"}},
        {"jumping left", 4, 0, {"img_enemy_atlas1_29 3 (92,60)"}},
        {"falling, then left", -3, 0, {"img_enemy_atlas1_29 3 (92,60)"}},
        {"tumbling right", 7, 0, {"img_enemy_atlas1_29 4 (92,60)"}},
        {"tumbling left", 8, 0, {"img_enemy_atlas1_28 4 (100,60)"}},
    });
}

// The airborne poses turn by the spin (the rightward one against it) after their markers; the run
// and the tumbles stay as they are.
TEST_F(Area5RunnerDrawing, TurnedWithTheAlternateSprites) {
    run_runner_cases({
        {"running right", 1, 1, {"img_enemy_atlas1_26 3 (100,60)"}},
        {"running left", 2, 1, {"img_enemy_atlas1_27 3 (92,60)"}},
        {"jumping right", 3, 1, {"img_player_effects_24 12 (121,78)", "img_enemy_atlas1_30 0 (121,78) turned -30"}},
        {"falling, then right", -2, 1,
         {"img_player_effects_24 12 (121,78)", "img_enemy_atlas1_30 0 (121,78) turned -30"}},
        {"jumping left", 4, 1, {"img_player_effects_24 13 (114,78)", "img_enemy_atlas1_31 0 (114,78) turned 30"}},
        {"falling, then left", -3, 1,
         {"img_player_effects_24 13 (114,78)", "img_enemy_atlas1_31 0 (114,78) turned 30"}},
        {"tumbling right", 7, 1, {"img_enemy_atlas1_29 4 (92,60)"}},
        {"tumbling left", 8, 1, {"img_enemy_atlas1_28 4 (100,60)"}},
    });
}

TEST_F(Area5RunnerDrawing, NothingWhileWaitingOrInAStateItNeverTakes) {
    for (int alt : {0, 1}) {
        std::vector<RunnerCase> cases;
        for (int state : {-1, 0, 5, 6, -4, 9, -100, 100}) cases.push_back({"not drawn", state, alt, {}});
        SCOPED_TRACE(alt);
        run_runner_cases(cases);
    }
}

// Only kind 46 is the runner's: draw_actor leaves it to the layer's post pass, and the routine
// draws no other kind.
TEST_F(Area5RunnerDrawing, OnlyTheRunnersRoutineDrawsIt) {
    current_actor = std::make_shared<c_med>();
    current_actor->kind = 46;
    current_actor->state = 1;
    draw_actor();
    EXPECT_EQ(drawn(), Lines{});
    current_actor->kind = 6;
    draw_area5_runner();
    EXPECT_EQ(drawn(), Lines{});
    current_actor = nullptr;
    draw_area5_runner();
    EXPECT_EQ(drawn(), Lines{});
}

}  // namespace test_area5_runner_drawing
}  // namespace zv
