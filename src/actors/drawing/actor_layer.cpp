// The actor layer: the passes that decide what lies over what among the actors. Players' water
// ripples, then the actors' back pieces, a first group of enemy shots, every actor by its kind,
// final-arena pieces, a second group of shots, the actors' front pieces, late pieces by area and
// two fixed pieces of scenery. Each pass is a table of rows by kind (or shot type); the passes
// walk their lists without taking a share of each element and leave each list's current-object
// variable on its last element.
#include <memory>

#include "actors/actor.h"
#include "actors/actor_behaviours.h"
#include "actors/current_objects.h"
#include "actors/drawing/actor_drawing.h"
#include "actors/drawing/actor_row_writing.h"
#include "actors/drawing/draw_rows.h"
#include "actors/drawing/multi_part_drawing.h"
#include "actors/drawing/shot_drawing.h"
#include "actors/drawing/shot_row_writing.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/prop.h"
#include "players/player.h"
#include "shell/sprite_draw.h"

namespace zv {

namespace {

// Shot types of the two shot passes run up to here.
constexpr int k_highest_layer_shot_type = 511;

// ---- The actors' rows --------------------------------------------------------------------------------
namespace actor_passes {

using namespace actor_rows;

// ---- 2. Pre pass: the pieces behind every actor -------------------------------------------------------
constexpr Row k_pre_rows[] = {
    plain(3, &img_enemy_atlas1_2),
    plain(4, &img_enemy_atlas1_3),
    // Kind 32 of variant 1 moves in front of the actors once i7 passes 30 (post pass).
    plain(32, &img_enemy_atlas2_11).when(is(F(&A::i5), 0)),
    plain(32, &img_enemy_atlas2_11).when(is(F(&A::i5), 1), below(F(&A::i7), 31)),
    plain(37, &img_en_mouth),
    sprite(48, &img_enemy_atlas2_25, fr(F(&A::frame), 2)),
    routine(52, whole_routine<draw_parasite_spawn>),
    // Kind 77's back piece; while the area-7 scenery shows the mutants it lies there instead.
    sprite(77, &img_enemy_atlas2_53, fr(F(&A::frame), 2)).when(is(G(&area7_mutants_in_scenery), 0), states(1, 2)),
    sprite(77, &img_enemy_atlas2_57, fr(F(&A::frame), 2))
        .at(24, 0)
        .when(is(G(&area7_mutants_in_scenery), 0), states(3, 4)),
    routine(78, whole_routine<draw_kind_78>),
    sprite(87, &img_en_body, fr(F(&A::timer), F(&A::state, 8))).when(states(0, 3)),
    routine(89, layered_routine<draw_breather>, 0),
    routine(90, layered_routine<draw_breather_shot>, 0),
    plain(95, &img_enemy_atlas2_77).when(states(1, 3)),
    routine(98, layered_routine<draw_last_boss>, 0),
    routine(98, layered_routine<draw_last_boss>, 3),
    routine(108, layered_routine<draw_last_boss_final_form>, 0),
    plain(111, &img_en_boss34_atlas_31).when(state(0)),
    sprite(111, &img_en_boss34_atlas_32, own_frame).at(0, 1).when(state(1)),
    sprite(111, &img_en_boss34_atlas_34, fr(0)).glow().faded(&A::alpha).when(effects_on, state(1)),
};

// ---- 6. Area 7 past step 7: the final boss's fragments in flight ---------------------------------------------
constexpr Row k_fragment_rows[] = {
    sprite(101, &img_en_boss9_atlas_14, fr(0)).when(between(F(&A::i6), 6, 98), above(F(&A::state), 1)),
    sprite(101, &img_en_boss9_atlas_14, fr(12))
        .when(between(F(&A::i6), 6, 98), above(F(&A::state), 1), above(G(&anim_clock_6), 3)),
};

// ---- 8. Post pass: the pieces in front of every actor -------------------------------------------------------
constexpr Row k_post_rows[] = {
    sprite(8, &img_enemy_atlas1_11, own_frame).at(26, 0),
    sprite(10, &img_en_fruit3, fr(F(&A::i2), F(&A::frame))).at(1, 1),
    plain(13, &img_en_crawler),
    plain(14, &img_en_crawler2),
    // Kind 23, jumper: in state 3 it opens up with its tongue out.
    plain(23, &img_en_jumper).when(draw_rows::except(F(&A::state), 3)),
    sprite(23, &img_en_jumper, fr(F(&A::frame), 7)).when(state(3)),
    sprite(23, &img_en_jumper, fr(F(&A::i3), 10)).when(state(3)),
    sprite(23, &img_en_jumper4, fr(F(&A::i5))).at(-67, -3).when(state(3)),
    plain(32, &img_enemy_atlas2_11).when(is(F(&A::i5), 1), above(F(&A::i7), 30)),
    routine(46, whole_routine<draw_area5_runner>),
    // Kind 53, the area-5 boss's opening part, once it has shown itself.
    sprite(53, &img_en_boss7_atlas_6, fr(G(&area5_boss_opening_frame)))
        .at(205, 58)
        .when(below(F(&A::state), 5), above(F(&A::timer), 150), above(G(&area5_boss_opening_frame), 0)),
    sprite(53, &img_en_boss7_atlas_12, fr(G(&anim_step_2_5)))
        .at(205, 58)
        .when(below(F(&A::state), 5), above(F(&A::timer), 150), is(G(&area5_boss_opening_frame), 7),
              above(F(&A::i3), 0)),
    sprite(53, &img_en_boss7o, fr(F(&A::i12)))
        .at(218, 106)
        .when(below(F(&A::state), 5), above(F(&A::timer), 150), is(G(&area5_boss_opening_frame), 7),
              below(F(&A::i12), 12)),
    // Kind 77's front pieces: body, wheel, arm and lid; or the mouth when open.
    plain(77, &img_enemy_atlas2_53).when(states(1, 2)),
    sprite(77, &img_enemy_atlas2_54, fr(F(&A::timer))).at(53, 56).when(states(1, 2)),
    sprite(77, &img_enemy_atlas2_55, fr(F(&A::i1))).at(16, 44).when(states(1, 2)),
    sprite(77, &img_enemy_atlas2_56, fr(F(&A::i2))).at(35, 51).when(states(1, 2)),
    sprite(77, &img_enemy_atlas2_57, own_frame).at(24, 0).when(states(3, 4)),
    // Kind 79, slope crawler: its frame is its tilt f2 (truncated), or the sprite turned by it.
    sprite(79, &img_enemy_atlas2_58, fr(truncated(&A::f2))).when(states(1, 4), alt_off),
    sprite(79, &img_enemy_atlas2_58, fr(0)).turned(k_marker_slope_crawler, &A::f2, 1.6f).when(states(1, 4), alt_on),
    routine(84, whole_routine<draw_falling_glass>),
    routine(93, layered_routine<draw_grower>, 2),
    routine(98, layered_routine<draw_last_boss>, 2),
    routine(99, whole_routine<draw_last_boss_dripper>),
    plain(102, &img_en_boss9_atlas_19),
    routine(103, whole_routine<draw_last_boss_eye>),
    routine(108, layered_routine<draw_last_boss_final_form>, 1),
};

// ---- 9. Late pass, areas 5 and 7 -------------------------------------------------------------------------
constexpr Row k_late_rows[] = {
    plain(48, &img_enemy_atlas2_25).when(is(G(&current_area), 5)),
    routine(103, whole_routine<draw_last_boss_eye_front>).when(is(G(&current_area), 7), above(G(&area_progress), 7)),
    plain(105, &img_en_boss9k1).when(is(G(&current_area), 7), above(G(&area_progress), 7)),
    plain(106, &img_en_boss9k1).when(is(G(&current_area), 7), above(G(&area_progress), 7)),
};

}  // namespace actor_passes

// ---- The shots' rows ---------------------------------------------------------------------------------
namespace shot_passes {

using namespace shot_rows;

// ---- 3. Area 7 past step 7: the acid drops' back layer ---------------------------------------------------
constexpr ShotRow k_acid_back_rows[] = {
    routine(91, draw_acid_drop, 3),
};

// ---- 4. First shot pass -------------------------------------------------------------------------------------
constexpr ShotRow k_first_shot_rows[] = {
    plain(67, &img_enemy_atlas1_4).when(is(V::ia, 1)),
    plain(70, &img_en_vomiter3).glow().when(is(V::variant, 0)),
    sprite(70, &img_enemy_atlas2_51, fr(V::state))
        .at(X(-8), at_field(&S::fb, -21))
        .glow()
        .when(is(V::variant, 1), is(V::frame, 2)),
    plain(71, &img_enemy_atlas2_52).glow(),
    plain(83, &img_player_effects_1).when(below(V::state, 3)),
    plain(87, &img_en_boss9_atlas_11),
    sprite(95, &img_en_boss9_atlas_22, fr(0)),
    plain(106, &img_en_boss9k1),
    plain(401, &img_player_effects_6).glow().when(is(V::ib, 2)),
    plain(402, &img_player_effects_6).glow().when(is(V::state, 1)),
};

// ---- 7. Second shot pass -----------------------------------------------------------------------------------
constexpr ShotRow k_second_shot_rows[] = {
    sprite(10, &img_en_fruit2, fr(V::ib)).when(is(V::frame, 0)),
    sprite(10, &img_en_fruit2, fr(V::ib, 7)).when(is(V::frame, 1)),
    routine(91, draw_acid_drop, 0),
    routine(92, draw_shot_type_92, 0),
    plain(114, &img_en_boss9aa),
};

}  // namespace shot_passes

const DrawRowIndex<c_med, k_highest_actor_kind> k_pre_pass{actor_passes::k_pre_rows};
const DrawRowIndex<c_med, k_highest_actor_kind> k_fragment_pass{actor_passes::k_fragment_rows};
const DrawRowIndex<c_med, k_highest_actor_kind> k_post_pass{actor_passes::k_post_rows};
const DrawRowIndex<c_med, k_highest_actor_kind> k_late_pass{actor_passes::k_late_rows};
const DrawRowIndex<c_pats, k_highest_layer_shot_type> k_acid_back_pass{shot_passes::k_acid_back_rows};
const DrawRowIndex<c_pats, k_highest_layer_shot_type> k_first_shot_pass{shot_passes::k_first_shot_rows};
const DrawRowIndex<c_pats, k_highest_layer_shot_type> k_second_shot_pass{shot_passes::k_second_shot_rows};

// 1. A player diving in water stirs a ripple over its head.
void draw_water_ripples() {
    if (player_list == nullptr) return;
    player_list->walk_borrowed([](const std::shared_ptr<c_player>& held) {
        const c_player& p = *held;
        if ((p.state == 11 || p.state == 12) && p.dive_timer == 4)
            draw_image_frame(img_splash2, p.x + 9.0f, p.y + 15.0f, anim_step_3_4);
    });
    leave_current_on_last(*player_list, current_player);
}

// 5. Every actor by its kind.
void draw_every_actor() {
    if (actor_list == nullptr) return;
    actor_list->walk_borrowed([](const std::shared_ptr<c_med>& held) { draw_actor_held(held); });
    leave_current_on_last(*actor_list, current_actor);
}

// 11. The area-7 props that stand in front of the actors in the last scene.
void draw_area7_front_props() {
    if (prop_list == nullptr) return;
    prop_list->walk_borrowed([](const std::shared_ptr<c_dun>& held) {
        const c_dun& prop = *held;
        if (prop.kind == 38 && area_progress == 20) draw_image_frame(img_h_ob33, prop.x, prop.y, 4);
    });
    leave_current_on_last(*prop_list, current_prop);
}

// The area-2 scenery piece that stands in front of the actors.
constexpr float k_area2_front_x = 3708.0f;
constexpr float k_area2_front_y = 586.0f;

}  // namespace

void draw_actor_layer() {
    const bool final_arena = current_area == 7 && area_progress > 7;
    draw_water_ripples();
    draw_rows_over_list(actor_list, k_pre_pass, current_actor);
    if (final_arena) draw_rows_over_list(enemy_shot_list, k_acid_back_pass, current_enemy_shot);
    draw_rows_over_list(enemy_shot_list, k_first_shot_pass, current_enemy_shot);
    draw_every_actor();
    if (final_arena) draw_rows_over_list(actor_list, k_fragment_pass, current_actor);
    draw_rows_over_list(enemy_shot_list, k_second_shot_pass, current_enemy_shot);
    draw_rows_over_list(actor_list, k_post_pass, current_actor);
    if (current_area == 5 || current_area == 7) draw_rows_over_list(actor_list, k_late_pass, current_actor);
    if (current_area == 2) draw_image_frame(img_level_2_atlas_21, k_area2_front_x, k_area2_front_y, 0);
    if (current_area == 7) draw_area7_front_props();
}

}  // namespace zv
