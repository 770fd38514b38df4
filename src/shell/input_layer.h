// The input layer: every read of keys and pads goes through these, so that online play can
// answer for the partner's keys; and the hold counters that tell a fresh press from a held one.
#pragma once

namespace zv {

// The number of presses of the key since the previous update (0 when none).
int key_hit(int code);
// Counts, for every binding of both players, the updates in a row it has been held; polls the
// pads. Returns 0.
int update_input_hold_counters();

}  // namespace zv
