// The last boss's heart: the burst that opens its body (state 14), the heart under its hanging
// jaw with the vents, the open wounds and the mouths (state 15), the side pods' one return, the
// heart's hit limits and its destruction with the falling crown (state 16) up to the eye phase
// (state 17). Each function is one step of the boss's update; behave_last_boss walks them in its
// own table, in the order they are declared here (the web drops run between the jaw limits and the
// mouths).
#pragma once

#include "actors/actor.h"

namespace zv {

// The heart's hit limit and the limit above which the arena's columns give way.
struct LastBossHeartLimits {
    int column;
    int heart;
};
// The limits of the running game (difficulty and player_count); null for an unknown difficulty or
// a player count with no column.
const LastBossHeartLimits* last_boss_heart_limits();

// State 15: the six vents puff on the random timers.
void last_boss_vents(c_med& boss);
// State 14: explosions, then the body's ring of debris at 120; the heart is out at 130.
void last_boss_burst(c_med& boss);
// State 15: gibs from the open wounds for 90 updates, and a ring of them at 5.
void last_boss_open_wounds(c_med& boss);
// The jaw moves by its speed late in state 15 and all through state 16.
void last_boss_move_jaw(c_med& boss);
// State 15: the pod sockets reopen, the pods are called back at 100, the heart sinks, and hits
// count only from 250 on.
void last_boss_heart_timing(c_med& boss);
// Every update: the jaw's top, its latch at progress 15 and 19, and its speed's limits.
void last_boss_hold_jaw(c_med& boss);
// State 15: the mouths' cycle of juice and blobs, restarted by the difficulty in any state.
void last_boss_mouths(c_med& boss);
// Below state 16: the stretch at progress 17, and the pods' second drop at progress 18.
void last_boss_pods_return(c_med& boss);
// Every update: the arena's columns give way past the column limit; state 15 ends past the heart's.
void last_boss_check_heart_limits(c_med& boss);
// State 16: the jaw rises and the heart explodes, then rings of debris.
void last_boss_heart_destroyed(c_med& boss);
// State 16 at 145, 146 and 150: the head breaks apart.
void last_boss_head_breaks(c_med& boss);
// State 16: globs from the mouth from 135 on, and the crown falls from 134.
void last_boss_crown_falls(c_med& boss);
// State 16 at 160: on to the eye phase.
void last_boss_start_eye_phase(c_med& boss);

}  // namespace zv
