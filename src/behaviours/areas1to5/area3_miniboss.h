// Area 3's miniboss (28): the armoured walker that holds the camera until its head is shot down.
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_area3_miniboss(c_med& actor);

}  // namespace zv
