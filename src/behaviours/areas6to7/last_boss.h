// The last boss (kind 98): the huge creature hanging from the final arena's ceiling. The area-7
// script moves it with the camera; the boss never moves itself. Every update it walks one table of
// steps in a fixed order: its body's own work (set-up, puffs, animation, pupils, blinks, the
// opening), the columns of its eleven parts, the open heart, the web balls, the eyes, and last its
// flash, pulse and shot-stopping band.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 98.
void behave_last_boss(c_med& actor);

}  // namespace zv
