// The bomb power-up's screen-wide blast.
#pragma once

namespace zv {

// While a bomb blast runs (15 updates) it kills or triggers the on-screen actors and spends or
// bursts the on-screen enemy shots of the kinds it names; otherwise it does nothing.
void update_bomb_blast();

}  // namespace zv
