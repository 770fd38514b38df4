// The bomb power-up's screen-wide blast.
#pragma once

namespace zv {

// While a bomb runs it counts its updates: on the first 14 it strikes the on-screen actors of the
// kinds it names (once per side-view player) and spends or defuses the enemy shots of four types;
// the 15th ends it. Otherwise it does nothing.
void update_bomb_blast();

}  // namespace zv
