// The look and colour screens of a new game: both players' confirmations, the colour cursors, the
// two colour editors and player 2's keys on the look and colour pages (player 1's are the menu
// input's). The sheets are recoloured at once so that the menu shows every change.
#pragma once

#include "platform/runtime.h"

namespace zv {

// The players' confirmations on the look and colour pages; while a player's flag is set, that
// player's keys no longer change the choice.
extern int setup_look_done, setup_look_done_p2, setup_colours_done, setup_colours_done_p2;
// The colour slot (0..3 for slots 1..4) that up and down edit.
extern int p1_colour_cursor, p2_colour_cursor;

// "up" raises the slot under the player's colour cursor by 1, past its top to 0; "down" lowers it,
// below 0 to its top (9 for slots 1 and 2, 6 for slots 3 and 4). Any other text, or a cursor
// outside 0..3, changes nothing. Either way the player's sheets are recoloured.
void edit_p1_colour_slot(const String& direction);
void edit_p2_colour_slot(const String& direction);

// Player 2's keys on the look and colour pages, and the partner's choices in an online set-up.
// Does nothing unless two players are chosen. Once per title update.
void handle_character_screen();

// The "Select_human" rule: the third look earns it. The "Devil_colors" rule: the suit and legs in
// set 6 with the body or the gun in set 6 too.
void raise_select_human(int sheet_variant);
void raise_devil_colours(int colour_1, int colour_2, int colour_3, int colour_4);

}  // namespace zv
