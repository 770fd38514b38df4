// Kinds 79 and 86: the slope crawler of area 7's tower and its invisible spawner. The crawler drops
// onto the top ramp, rolls down the zig-zag of six ramps and bursts at the bottom (or when it is
// left far below the view); shots only push it back up. A spawner waits above the view and
// releases one crawler at a time, watching `slope_crawler_active`.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 79.
void behave_slope_crawler(c_med& actor);
// Kind 86.
void behave_slope_crawler_spawner(c_med& actor);

}  // namespace zv
