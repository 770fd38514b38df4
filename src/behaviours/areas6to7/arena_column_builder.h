// Kind 107: the final arena's column builder. It stacks six column pieces bottom-up, one every
// third update, and reports the column built after 350 updates.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 107.
void behave_arena_column_builder(c_med& actor);

}  // namespace zv
