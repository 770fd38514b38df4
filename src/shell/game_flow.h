// The top-level game flow: the world reset, the status panels that open every stage and their
// online hand-over, the stage-clear countdown into the next area, the game over and the return to
// the title (c_base::return_to_title, in base.h), and the area-clear banner.
#pragma once

#include <cstdint>

namespace zv {

class c_base;
struct c_pats;

// ---- Online hand-over (travels in the frame packet) -----------------------------------------------
// 0 none; 1 the host's status panel has finished and it waits for the client; 2 the client's has
// finished and it waits for the host; 3 this side chose to continue on the game-over screen; 4 this
// side chose to quit there; 5 after a return to the title.
extern int handover_status;
// 1 while the partner's hand-over status is 4 (it quit); kept by the online exchange.
extern uint8_t partner_left;
// 1 once the game-over screen refused a continue because the partner has left.
extern uint8_t cannot_continue;
// 1 from a game over until the game-over screen's choice: the partner follows into its own.
extern uint8_t gameover_started;

// ---- Online flags the return to the title clears ---------------------------------------------------
// The host's confirmations of the set-up: the difficulty and the two status-panel rows.
extern uint8_t difficulty_confirmed;
extern uint8_t panel_row1_confirmed;
extern uint8_t panel_row2_confirmed;
// Achievements earned on the host, sent so that the client earns them too.
extern uint8_t life_stealer_event, extra_life_event, quadropods_event, lifting_event,
    hit_the_roof_event, kill_10_enemies_event;
extern uint8_t max_charge_event_1, max_charge_event_2, max_charge_event_3, max_charge_event_4,
    max_charge_event_5;

// ---- Operations ------------------------------------------------------------------------------------

// Empties every entity list, players first and the front-end screens last; grid units leave the
// area-6 grid and give up their path first. The bomb and the area-2 zone flag end with it.
void clear_world();

// A status panel opens: a new game (show_toggles 1: the two option questions), a loaded slot, a
// stage clear or a continue (0). The world is emptied and the music stops.
void open_status_panel(int show_toggles);

// Every update: runs every status panel and lets go of the finished ones (on one machine at once,
// online once the partner has finished its own).
void update_status_panels();

// mode 0: after the flow request "over" and when the online partner has left during a status
// panel; mode 1: the game-end screen after the ending, which leaves the game state alone.
void start_game_over(int mode);

// Every update that is not paused: the stage-clear countdown, its closing shutter at 183 and the
// next area's status panel, with the slot saved, at 201.
void update_area_transition(c_base& app);

// Spells out the area-clear banner, "LEVEL COMPLETED": 14 letters that spiral in to their places
// across the middle of the view.
void spawn_banner_glyphs();

// Keeps a banner letter on its place in the moving view: its x from its index (1..14; a letter
// with any other index keeps its x) and the banner's line for y.
void place_banner_glyph(c_pats& letter);

// Every update, in every area and on every screen: each banner letter is placed, then swirled.
void move_banner_letters();

}  // namespace zv
