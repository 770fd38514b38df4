// Area 4's flyers and wall pieces: the bat (34), the small bat (35), the bobbing flyer (36), the
// mouth (37) and the hidden item (124).
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_bat(c_med& actor);
void behave_small_bat(c_med& actor);
void behave_bobbing_flyer(c_med& actor);
void behave_mouth(c_med& actor);
void behave_hidden_weapon_area4(c_med& actor);

}  // namespace zv
