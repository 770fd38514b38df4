// The players' shots on screen, by type, as draw rows (the same rows the enemy shots are drawn
// from). Shots are drawn where they are now (fb, fa), and only while they fly, but for the laser
// segment's impact and the wave beam, which shows in every state. The weapon shots glow under the
// additive-effects option; the machine gun's and the spread gun's pellets never do. The burst
// sparks (type 431) are the particle layer's to draw.
#include <memory>

#include "actors/drawing/draw_random.h"
#include "actors/drawing/draw_rows.h"
#include "actors/drawing/shot_row_writing.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/slots.h"
#include "data/world.h"
#include "players/player_passes.h"
#include "players/player_shots.h"
#include "shell/sprite_draw.h"

namespace zv {

namespace {

using namespace shot_rows;
using draw_rows::one_of;

inline constexpr DrawValue<c_pats> clock_5 = G(&anim_clock_5);
inline constexpr DrawValue<c_pats> anim_a = F(&S::id);
inline constexpr DrawValue<c_pats> anim_b = F(&S::ie);

inline constexpr DrawCond<c_pats> flying = is(V::state, k_shot_flying);
inline constexpr DrawCond<c_pats> narrow = is(V::ib, 1);
inline constexpr DrawCond<c_pats> wide = draw_rows::except(V::ib, 1);

// A sprite at the shot's current point, moved by (dx, dy).
constexpr ShotRow shot_sprite(int type, Slot image, DrawFrame<c_pats> frame, int dx = 0, int dy = 0) {
    return sprite(type, image, frame).at(at_field(&S::fb, dx), at_field(&S::fa, dy));
}

// The charged fireball's flames dance around it once it is clear of the muzzle.
constexpr int k_flames_from = 17;
constexpr float k_flame_dance = 6.0f;

void paint_charged_fireball(const c_pats& shot) {
    set_effect_blend(1);
    draw_image_frame(img_player_effects_9, shot.fb, shot.fa, shot.id);
    if (shot.frame >= k_flames_from) {
        // The dance is the picture's own: drawn from the drawing's generator, so the world plays
        // the same however many frames get drawn.
        const float rx = draw_rnd_range(k_flame_dance, -k_flame_dance);
        const float ry = draw_rnd_range(k_flame_dance, -k_flame_dance);
        draw_image_frame(img_e_shot, shot.fb + rx, shot.fa + ry, add_wrapped(shot.ie, 9));
    }
    set_effect_blend(0);
}

// The orbiting shot's sprite by the heading of its centre: one strip per pair of opposite
// headings, the narrow shot's frames after the wide one's.
constexpr ShotRow orbiter_wide(int heading, Slot image, int first) {
    return shot_sprite(k_shot_orbiter, image, fr(V::sprite, first)).when(flying, is(V::frame, heading), wide).glow();
}
constexpr ShotRow orbiter_narrow(int heading, Slot image, int first) {
    return shot_sprite(k_shot_orbiter, image, fr(V::sprite, first)).when(flying, is(V::frame, heading), narrow).glow();
}

constexpr ShotRow k_player_shot_rows[] = {
    shot_sprite(k_shot_default, &img_def_shot, fr(V::dir, -1)).when(flying).glow(),
    shot_sprite(k_shot_machine_gun, &img_player_effects_1, fr(4)).when(flying),
    shot_sprite(k_shot_spread, &img_player_effects_1, fr(9)).when(flying),

    // The fireball's core shows once it is clear of the muzzle, its flame always.
    shot_sprite(k_shot_fire, &img_e_shot, fr(anim_a, 5)).when(flying, above(V::frame, 15)).glow(),
    shot_sprite(k_shot_fire, &img_e_shot, fr(anim_b)).when(flying).glow(),

    // The laser segment in flight, doubled along its flight when it flies straight; once spent,
    // its impact in place.
    shot_sprite(k_shot_laser, &img_player_effects_2, fr(0)).when(flying, is(V::dir, 1)).glow(),
    shot_sprite(k_shot_laser, &img_player_effects_2, fr(0), 4, 0).when(flying, is(V::dir, 1)).glow(),
    shot_sprite(k_shot_laser, &img_player_effects_2, fr(0)).when(flying, is(V::dir, 5)).glow(),
    shot_sprite(k_shot_laser, &img_player_effects_2, fr(0), -4, 0).when(flying, is(V::dir, 5)).glow(),
    shot_sprite(k_shot_laser, &img_player_effects_2, fr(3)).when(flying, is(V::dir, 3)).glow(),
    shot_sprite(k_shot_laser, &img_player_effects_2, fr(3), 0, -4).when(flying, is(V::dir, 3)).glow(),
    shot_sprite(k_shot_laser, &img_player_effects_2, fr(3)).when(flying, is(V::dir, 7)).glow(),
    shot_sprite(k_shot_laser, &img_player_effects_2, fr(3), 0, 4).when(flying, is(V::dir, 7)).glow(),
    shot_sprite(k_shot_laser, &img_player_effects_2, fr(2), 0, -2).when(flying, one_of(V::dir, {2, 6})).glow(),
    shot_sprite(k_shot_laser, &img_player_effects_2, fr(1), 0, -2).when(flying, one_of(V::dir, {4, 8})).glow(),
    shot_sprite(k_shot_laser, &img_player_effects_3, fr(V::ia, 12), 0, -2).when(is(V::state, k_shot_spent)).glow(),

    painted(k_shot_charged_fire, paint_charged_fireball).when(flying),

    shot_sprite(k_shot_wave_beam, &img_laser_spark, fr(clock_5)).glow(),

    shot_sprite(k_shot_bolt, &img_a_shot, fr(V::sprite, 8)).when(flying, is(V::ia, 1)).glow(),
    shot_sprite(k_shot_bolt, &img_a_shot, fr(V::sprite)).when(flying, draw_rows::except(V::ia, 1)).glow(),

    orbiter_wide(90, &img_s_shot, 0),
    orbiter_narrow(90, &img_s_shot, 3),
    orbiter_wide(270, &img_s_shot, 0),
    orbiter_narrow(270, &img_s_shot, 3),
    orbiter_wide(135, &img_s_shot2, 0),
    orbiter_narrow(135, &img_s_shot2, 6),
    orbiter_wide(315, &img_s_shot2, 0),
    orbiter_narrow(315, &img_s_shot2, 6),
    orbiter_wide(45, &img_s_shot2, 3),
    orbiter_narrow(45, &img_s_shot2, 9),
    orbiter_wide(225, &img_s_shot2, 3),
    orbiter_narrow(225, &img_s_shot2, 9),
    orbiter_wide(0, &img_player_effects_15, 0),
    orbiter_narrow(0, &img_player_effects_15, 3),
    orbiter_wide(180, &img_player_effects_15, 0),
    orbiter_narrow(180, &img_player_effects_15, 3),
};

using PlayerShotRows = DrawRowIndex<c_pats, k_shot_orbiter>;
const PlayerShotRows k_player_shot_drawing{k_player_shot_rows};

}  // namespace

void draw_player_shot() {
    if (current_player_shot != nullptr) k_player_shot_drawing.draw(*current_player_shot);
}

}  // namespace zv
