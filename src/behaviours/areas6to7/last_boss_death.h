// The last boss's end: with its upper body gone it drools and sends juice geysers up from the
// floor, lets its two eyes drop out (state 17) and waits while the players fight them; once both
// eyes are gone the area-7 script moves last_boss_step to 15 and it collapses (state 18: the
// camera shakes, rings of sparks spin out, the music fades and stops), then lies dead and bleeding
// (state 19) while a summoner shot brings on the final form. Each function is one step of the
// boss's update; behave_last_boss walks them in its own table, in the order they are declared here.
#pragma once

#include "actors/actor.h"

namespace zv {

// State 17: the falling crown, the drool from the mouth's sides and the mouth's globs.
void last_boss_drool(c_med& boss);
// State 17: the juice geysers, by last_boss_step (6, 7 and 8).
void last_boss_geysers(c_med& boss);
// State 17: the mouth's stages; the drool grows, the mouth opens in four steps.
void last_boss_mouth_stage(c_med& boss);
// State 17: the eyes drop out at last_boss_event_timer 80 and 280 while last_boss_step is 9.
void last_boss_release_eyes(c_med& boss);
// State 17: on to the collapse once last_boss_step is 15.
void last_boss_start_collapse(c_med& boss);
// State 18: the shake, the spinning rings and the fading music, the last ring burst.
void last_boss_collapse(c_med& boss);
// State 18: the body's last blasts keyed by i1 (430, 440, 447), the camera settling from 440 to
// 447, and at 447 the boss lies dead (state 19), the summoner sent and the music stopped.
void last_boss_collapse_timeline(c_med& boss);
// State 19: the achievement, the bleeding, and last_boss_defeated in every update.
void last_boss_lies_dead(c_med& boss);

}  // namespace zv
