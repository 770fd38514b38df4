// Kinds 89 and 90: the breather, a growth on area 7's floors and ceilings that breathes in a fixed
// rhythm, and the spore it breathes out. The spore itself is let out by the player-contact pass,
// which watches the breath counter; the spore puffs sideways out of the mouth, then homes on its
// player (the contact pass renews its heading) until it leaves the view and bursts.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 89.
void behave_breather(c_med& actor);
// Kind 90.
void behave_breather_shot(c_med& actor);

}  // namespace zv
