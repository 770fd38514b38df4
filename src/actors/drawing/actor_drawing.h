// Drawing an actor by its kind. Each kind's picture is a list of draw rows (draw_rows.h) in draw
// order; the few kinds whose picture is a ladder of cases (the area-1 boss, the aiming turret, the
// area-3 miniboss and boss) have a function of their own, and the many-piece actors hand over to
// their routines (multi_part_drawing.h). Every piece leaves the blend at 0 and the alpha at 1.0.
#pragma once

#include <array>
#include <memory>
#include <span>

#include "actors/actor.h"
#include "actors/drawing/draw_rows.h"
#include "platform/image.h"

namespace zv {

using ActorDrawRow = DrawRow<c_med>;

// Draws `current_actor` by its kind; a kind without rows draws nothing.
void draw_actor();

// Draws the given actor as draw_actor draws the current one. It makes the actor current only for
// the pieces drawn by routines that draw the current actor, so a pass over the list pays nothing
// for the actors drawn from rows alone.
void draw_actor_held(const std::shared_ptr<c_med>& actor);

// The rows of draw_actor, in draw order within each kind.
std::span<const ActorDrawRow> actor_draw_rows();

// ---- Muzzle flashes -----------------------------------------------------------------------------------
// `img_gun_spark` holds 16 directions of 3 steps. A direction's flash starts at its base frame and
// steps with anim_step_3_3; where it lies depends on the gun.
struct FlashPoint {
    int dx;
    int dy;
};
struct MuzzleFlash {
    int base;
    FlashPoint turret;  // kind 15, the aiming turret
    FlashPoint cannon;  // kind 22, the aiming cannon
};
extern const std::array<MuzzleFlash, 16> muzzle_flashes;

// The flash of direction d at its point from the actor, on the updates when anim_clock_2 is 0. A
// direction outside 0..15 shows no flash.
void draw_muzzle_flash(const c_med& actor, int d, FlashPoint MuzzleFlash::*point);

// ---- Turned sprites -----------------------------------------------------------------------------------
// With the alternate sprites on, a few tumbling actors and shots draw a sprite turned by their
// spin. The online client cannot see turned draws, so each one is preceded by a marker, a frame of
// `img_player_effects_24`, at the same point; the marker's frame tells the client which sprite to
// turn there.
// The marker frames of the turned sprites.
inline constexpr int k_marker_falling_bomb = 9;        // kind 122, and the shots that tumble like it
inline constexpr int k_marker_miniboss4_body = 10;     // kind 39
inline constexpr int k_marker_miniboss4_flash = 11;    // kind 39 while hit
inline constexpr int k_marker_runner_pose_a = 12;      // kind 46
inline constexpr int k_marker_runner_pose_b = 13;      // kind 46
inline constexpr int k_marker_leech = 14;              // kind 54
inline constexpr int k_marker_thrown_bomb = 16;        // kind 92
inline constexpr int k_marker_slope_crawler = 17;      // kind 79

struct TurnedSpriteMarker {
    int marker;
    const std::shared_ptr<c_Image>* sprite;
};
extern const std::array<TurnedSpriteMarker, 8> turned_sprite_markers;

// The sprite a marker frame stands for; null for a frame that stands for none.
const std::shared_ptr<c_Image>* turned_sprite_of_marker(int marker);

}  // namespace zv
