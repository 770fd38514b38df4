#include "actors/drawing/multi_part_drawing.h"

#include "actors/drawing/actor_drawing.h"
#include "actors/drawing/actor_row_writing.h"
#include "data/entities.h"
#include "data/slots.h"

namespace zv {

namespace {

using namespace actor_rows;

// Kind 46, area-5 runner: running right or left, in the air (from the frame strips, or turned by
// its spin after their markers with the alternate sprites), and its two tumbles. Waiting runners
// (states 0 and -1) are not drawn.
constexpr Row k_runner_pose_a =
    sprite(46, &img_enemy_atlas1_30, fr(0)).at(21, 18).turned(k_marker_runner_pose_a, &A::f13, -1.0f);
constexpr Row k_runner_pose_b =
    sprite(46, &img_enemy_atlas1_31, fr(0)).at(14, 18).turned(k_marker_runner_pose_b, &A::f13);
constexpr Row k_area5_runner_rows[] = {
    plain(46, &img_enemy_atlas1_26).when(state(1)),
    plain(46, &img_enemy_atlas1_27).at(-8, 0).when(state(2)),
    plain(46, &img_enemy_atlas1_28).when(alt_off, state(3)),
    plain(46, &img_enemy_atlas1_28).when(alt_off, state(-2)),
    plain(46, &img_enemy_atlas1_29).at(-8, 0).when(alt_off, state(4)),
    plain(46, &img_enemy_atlas1_29).at(-8, 0).when(alt_off, state(-3)),
    k_runner_pose_a.when(alt_on, state(3)),
    k_runner_pose_a.when(alt_on, state(-2)),
    k_runner_pose_b.when(alt_on, state(4)),
    k_runner_pose_b.when(alt_on, state(-3)),
    sprite(46, &img_enemy_atlas1_29, fr(4)).at(-8, 0).when(state(7)),
    sprite(46, &img_enemy_atlas1_28, fr(4)).when(state(8)),
};
constexpr int k_area5_runner_kind = 46;
const DrawRowIndex<c_med, k_area5_runner_kind> k_area5_runner_index{k_area5_runner_rows};

}  // namespace

// Each of these is filled when its enemy or boss is drawn piece by piece: the area-4 and area-5
// enemies, the many-piece actors of areas 6 and 7, the area-6 boss and the final-arena boss.

void draw_mine() {}
void draw_breather(int layer) {}
void draw_breather_shot(int layer) {}
void draw_grower(int layer) {}
void draw_small_mutant() {}
void draw_area6_boss(int layer) {}
void draw_last_boss(int layer) {}
void draw_last_boss_side_pod() {}
void draw_last_boss_fragment(int layer) {}
void draw_last_boss_swarmer() {}

void draw_area5_runner() {
    if (current_actor != nullptr) k_area5_runner_index.draw(*current_actor);
}
void draw_parasite_spawn() {}
void draw_kind_78() {}
void draw_falling_glass() {}
void draw_last_boss_final_form(int layer) {}
void draw_last_boss_dripper() {}
void draw_last_boss_eye() {}
void draw_last_boss_eye_front() {}

// Filled with the area-4 and area-5 enemies drawn piece by piece.
void draw_biogun() {}
void draw_worb() {}

}  // namespace zv
