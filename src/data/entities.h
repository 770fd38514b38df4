// The 14 entity lists and their current-object variables.
//
// Every list is null until the create operation makes it (new, empty, in the order below). A pass
// that walks a list sets its current-object variable to the element it works on and leaves it on
// the last one. The spawners of actors, shots, particles, power-ups and units append at the tail
// and never move a current-object variable, so a pass keeps working on the element it walks, and
// an element spawned during the pass runs later in it (unless its spawner was the last element).
// (Spawning a player is the exception: it leaves `current_player` on the new player.) The records
// themselves belong to their subsystems (players, actors, levels, front end); only their names are
// needed here.
#pragma once

#include <memory>

#include "platform/runtime.h"

namespace zv {

struct c_player;
struct c_player2;
struct c_colbox;
struct c_pats;
struct c_dun;
struct c_med;
struct c_pars;
struct c_powe;
struct c_sov;
struct c_gamo;
struct c_Intro;
struct c_Ending;
struct c_unit;

// The list classes, one per element class; player shots and enemy shots share c_List4.
using c_List = List<c_player>;
using c_List2 = List<c_player2>;
using c_List3 = List<c_colbox>;
using c_List4 = List<c_pats>;
using c_List5 = List<c_dun>;
using c_List6 = List<c_med>;
using c_List7 = List<c_pars>;
using c_List8 = List<c_powe>;
using c_List9 = List<c_sov>;
using c_List10 = List<c_gamo>;
using c_List11 = List<c_Intro>;
using c_List12 = List<c_Ending>;
using c_List13 = List<c_unit>;

// ---- The lists, in the order the create operation makes them -----------------------------------
extern std::shared_ptr<c_List> player_list;
extern std::shared_ptr<c_List2> area6_player_list;
extern std::shared_ptr<c_List3> colbox_list;
extern std::shared_ptr<c_List4> player_shot_list;
extern std::shared_ptr<c_List4> enemy_shot_list;  // enemy shots and effects
extern std::shared_ptr<c_List5> prop_list;
extern std::shared_ptr<c_List6> actor_list;
extern std::shared_ptr<c_List7> particle_list;
extern std::shared_ptr<c_List8> powerup_list;
extern std::shared_ptr<c_List9> status_panel_list;
extern std::shared_ptr<c_List10> gameover_list;
extern std::shared_ptr<c_List11> intro_list;
extern std::shared_ptr<c_List12> ending_list;
extern std::shared_ptr<c_List13> unit_list;

// ---- Current-object variables, one per list --------------------------------------------------------
extern std::shared_ptr<c_player> current_player;
extern std::shared_ptr<c_player2> current_area6_player;
extern std::shared_ptr<c_colbox> current_colbox;
extern std::shared_ptr<c_pats> current_player_shot;
extern std::shared_ptr<c_pats> current_enemy_shot;
extern std::shared_ptr<c_dun> current_prop;
extern std::shared_ptr<c_med> current_actor;
extern std::shared_ptr<c_pars> current_particle;
extern std::shared_ptr<c_powe> current_powerup;
extern std::shared_ptr<c_sov> current_status_panel;
extern std::shared_ptr<c_gamo> current_gameover;
extern std::shared_ptr<c_Intro> current_intro;
extern std::shared_ptr<c_Ending> current_ending;
extern std::shared_ptr<c_unit> current_unit;

// Makes every entity list new and empty, in the create operation's order.
void create_entity_lists();

}  // namespace zv
