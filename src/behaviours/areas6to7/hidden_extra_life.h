// Kind 128, area 7's hidden extra life: shot at, its hiding place reveals it (the pane in front of it
// falls); shot again, it opens, drops an extra life and sets the fifth hidden-weapon flag. The hit
// pass counts the hits and moves it from hidden to revealed to opened.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 128.
void behave_hidden_extra_life(c_med& actor);

}  // namespace zv
