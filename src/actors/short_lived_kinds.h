// The actors that only animate, fly a simple path or stand in the scenery: sparks, puffs and
// bursts left by explosions, debris and stones, blasts whose contact rectangle grows with their
// animation, the wall eyes, the final arena's bomb, animated scenery and the shutter that slides
// across the view. They are actors because the common passes see them (a blast kills, the bomb
// can be shot, an eye follows a player). One behaviour per kind, each registered in the
// dispatcher's table; kinds 41 and 112 of the same family live with the dispatcher.
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_ambient_decor_a(c_med& actor);    // kind 3
void behave_ambient_decor_b(c_med& actor);    // kind 4
void behave_falling_spark(c_med& actor);      // kind 26
void behave_drifting_spark(c_med& actor);     // kind 29
void behave_growing_blast(c_med& actor);      // kind 65
void behave_body_decor(c_med& actor);         // kind 87
void behave_wall_eye(c_med& actor);           // kind 88
void behave_arena_blast(c_med& actor);        // kind 102
void behave_column_piece(c_med& actor);       // kind 105
void behave_tossed_fragment(c_med& actor);    // kind 106
void behave_pulsing_glow(c_med& actor);       // kind 110
void behave_short_burst(c_med& actor);        // kind 114
void behave_drifting_puff(c_med& actor);      // kind 116
void behave_rising_puff(c_med& actor);        // kind 117
void behave_short_spark(c_med& actor);        // kind 120
void behave_falling_bomb(c_med& actor);       // kind 122
void behave_screen_shutter(c_med& actor);     // kind 125
void behave_falling_stone(c_med& actor);      // kind 200
void behave_falling_debris(c_med& actor);     // kind 201

}  // namespace zv
