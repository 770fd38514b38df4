// The last boss's columns: its eleven body parts 6 to 16, the attack that lowers one part's
// column of pieces after another, the opening shower and the rain of loose pieces while the arena
// stands at progress 12, and the bleeding and spraying wounds of the parts whose columns were
// knocked off. Each function is one step of the boss's update; behave_last_boss walks them in its
// own table, in the order they are declared here.
#pragma once

#include "actors/actor.h"

namespace zv {

// One of the eleven parts: the boss's attack state that lowers it, where its pieces leave (x offset
// from the boss), its state global, the boss's field that times its wound, and the value of
// anim_clock_28 at which a piece leaves its position.
struct LastBossPart {
    int part;
    int attack_state;
    float x_offset;
    int* state;
    int c_med::*wound_timer;
    int drop_clock;
};

// The part attacking in `attack_state` (2 to 12); null for any other state.
const LastBossPart* last_boss_part_attacking_in(int attack_state);

// The candidate for the next attack moves on by one and past the destroyed parts.
void last_boss_next_candidate(c_med& boss);
// Both pods gone: the boss starts resting before its first attack.
void last_boss_start_columns(c_med& boss);
// After 500 updates of rest the candidate part attacks; its core is its second or fifth piece.
void last_boss_start_attack(c_med& boss);
// A core destroyed: the boss rests again, 31 to 100 updates before the next attack.
void last_boss_answer_core(c_med& boss);
// The opening shower of loose pieces from every position, once, at progress 12.
void last_boss_opening_shower(c_med& boss);
// After the shower, loose pieces rain from the intact parts that are not attacking.
void last_boss_rain(c_med& boss);
// The number the next piece of the column carries: the part, or 99 for the core.
void last_boss_piece_number(c_med& boss);
// The attacking part lowers one piece every 28 updates until its column stands on the floor.
void last_boss_lower_column(c_med& boss);
// Destroyed parts bleed juice from updates 31 to 89 of their wound; a new wound shrieks.
void last_boss_bleed_wounds(c_med& boss);
// Old wounds spray juice and blobs in their windows of the difficulty's clock.
void last_boss_spray_wounds(c_med& boss);
// The eleventh core: the body bursts open.
void last_boss_burst_open(c_med& boss);

}  // namespace zv
