// The last boss's final form (kind 108) and the victory director it leaves behind (kind 118).
//
// The final form comes down into the arena from above, lands, and fights as six parts, each of
// which launches swarmers until the players destroy it; once all six are gone and the floor has
// risen through the roof it explodes in stages and leaves the shot that later makes the victory
// director. The director plays the clear music, spells the banner, marks the achievement and sends
// the ending's flyer and the escape ship, which ends the level.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 108.
void behave_last_boss_final_form(c_med& actor);
// Kind 118.
void behave_last_boss_defeat_sequence(c_med& actor);

// One of the final form's six parts: the fields the hit pass and the behaviour keep for it, where
// its launcher fires from (and the look `ib` its swarmers take), the part whose loss turns its
// launcher's heading, and the point it explodes about with the reach of those explosions.
struct FinalFormPart {
    int part;
    int c_med::*hits;       // raised by the hit pass
    int c_med::*flash;      // set to 7 by a hit, counted down here
    int c_med::*destroyed;  // 0 while the part lives, then counts up every update
    int launcher_dx;
    int launcher_dy;
    int launcher_ib;
    int neighbour;
    int point_dx;
    int point_dy;
    float reach_x;
    float reach_y;
};

// The part numbered 1 to 6; null for any other number.
const FinalFormPart* final_form_part(int part);

// The swarmer cap, the launch period and the part hit limit of the running game.
struct FinalFormLimits {
    int hit_limit;
    int launch_period;
    int swarmer_cap;
};
// The limits of the running difficulty and player count; null for an unknown difficulty.
const FinalFormLimits* final_form_limits();

}  // namespace zv
