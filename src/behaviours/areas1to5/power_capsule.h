// The power capsule (kind 2): waits ahead of the view, crosses it on a wave and opens at the first hit.
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_power_capsule(c_med& actor);

}  // namespace zv
