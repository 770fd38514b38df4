// Kind 115, the wreck the area-6 boss leaves: thrown up, it falls back and bounces to rest, smokes
// while it rises, raises dust at its first landing, lets off an electric ring once settled and,
// 19 updates after the ring, goes and sets the area-6 boss achievement.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 115.
void behave_area6_boss_wreck(c_med& actor);

}  // namespace zv
