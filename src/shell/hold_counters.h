// The input hold counters: for every direction and button binding of both players, the updates in
// a row it has been held (1 is a fresh press, the only count the menus act on), and each player's
// pad direction from the d-pad or stick. Once per update, before the menus and the world.
#pragma once

namespace zv {

// Counts every binding, polls the XInput pads and switches a pad to XInput for good once it
// answers there, and rebuilds the players' sticks and pad directions. Online, the client's player 2
// counters of directions, pause and pad jump follow player 1's input, and the host leaves player
// 2's counters to the partner's packet. Returns 0.
int update_input_hold_counters();

}  // namespace zv
