// The online lobby panel of the title menu (the dialog widget of item 16): creating, finding and
// joining a lobby, the members' names and the ready handshake, and the hand-over to the player
// set-up or to the start of a resumed online game.
#pragma once

#include <cstdint>

#include "platform/steam/steam_api.h"

namespace zv {

class c_base;
struct c_med;

// 1 once a packet from the partner has arrived; the panel's ready handshake waits for it.
extern uint8_t packet_arrived;
// List index of the lobby to join.
extern uint8_t chosen_lobby_index;
// Where the lobby requests stand: 0 idle, 1 creating, 2 waiting for a lobby list, 3 lobby created
// and waiting for player 2, 4 list received, 5 joining, 6 joined (client), 7 player 2 present (host).
extern int lobby_state;
// The second member of the own lobby (the creator's partner) and the first member of the joined
// lobby (the joiner's host).
extern CSteamID lobby_partner_id;
extern CSteamID lobby_host_id;
// Lobbies in the last list answer (at most the 50 a list keeps).
extern uint8_t lobbies_listed;
// Frames since the own lobby was created; "Waiting for player 2..." shows at 200.
extern int lobby_wait_frames;

// The panel's own frame, before the dialogs' common slides: its animation, its slides by net
// state, the lobby requests, the handshake and the hand-over. Its opening slides (in to x 53,
// pushed aside for a request) are its own too.
void update_lobby_panel(c_base& app, c_med& panel);
// When the panel has slid out in net state 2: back to the player-count dialog.
void finish_lobby_panel_close(c_med& panel);
// The lobby dialog's keys on pages 41 and 42: `press` is one of the menu's `k_press_*` directions
// or `k_press_confirm` (menu_input.h).
void handle_lobby_keys(c_base& app, int press);

}  // namespace zv
