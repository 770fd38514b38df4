// Area 2's crawler tanks: the glass pod (14) and the crawler it frees (13).
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_crawler(c_med& actor);
void behave_crawler_pod(c_med& actor);

}  // namespace zv
