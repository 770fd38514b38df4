// The shots that exist to be seen and end by themselves: the title's sprites, the water splash,
// the charge glow and the spark trail. Each is one behaviour over its own counters.
#pragma once

#include <span>

#include "actors/shots/shot_behaviours.h"

namespace zv {

// These types' rows for the dispatcher.
std::span<const ShotBehaviourRow> effect_shot_behaviour_rows();

// Type 68, a sprite of the title screen: ten frames, one every third update, then gone.
void behave_title_flash(c_pats& shot);
// Type 84, a piece the title screen throws: it flies up and falls under its own gravity until it
// drops below the view or has flown 50 updates.
void behave_title_piece(c_pats& shot);
// Type 427, the water splash: seven frames of three updates, shrinking from the fourth.
void behave_water_splash(c_pats& shot);
// Type 428, the charge glow: it closes in on the gun along its heading while following the gun.
void behave_charge_glow(c_pats& shot);
// Type 450, the spark trail: six updates.
void behave_spark_trail(c_pats& shot);

}  // namespace zv
