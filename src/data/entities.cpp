// Definitions of the entity lists and current-object variables (null at start-up).
#include "data/entities.h"

namespace zv {

// Null until create_entity_lists runs, and again after each init_globals.
std::shared_ptr<c_List> player_list;
std::shared_ptr<c_List2> area6_player_list;
std::shared_ptr<c_List3> colbox_list;
std::shared_ptr<c_List4> player_shot_list;
std::shared_ptr<c_List4> enemy_shot_list;
std::shared_ptr<c_List5> prop_list;
std::shared_ptr<c_List6> actor_list;
std::shared_ptr<c_List7> particle_list;
std::shared_ptr<c_List8> powerup_list;
std::shared_ptr<c_List9> status_panel_list;
std::shared_ptr<c_List10> gameover_list;
std::shared_ptr<c_List11> intro_list;
std::shared_ptr<c_List12> ending_list;
std::shared_ptr<c_List13> unit_list;

// Each is null at start-up and after init_globals. A walk over its list leaves it on the last
// element walked, so it can still refer to an element after the pass.
std::shared_ptr<c_player> current_player;
std::shared_ptr<c_player2> current_area6_player;
std::shared_ptr<c_colbox> current_colbox;
std::shared_ptr<c_pats> current_player_shot;
std::shared_ptr<c_pats> current_enemy_shot;
std::shared_ptr<c_dun> current_prop;
std::shared_ptr<c_med> current_actor;
std::shared_ptr<c_pars> current_particle;
std::shared_ptr<c_powe> current_powerup;
std::shared_ptr<c_sov> current_status_panel;
std::shared_ptr<c_gamo> current_gameover;
std::shared_ptr<c_Intro> current_intro;
std::shared_ptr<c_Ending> current_ending;
std::shared_ptr<c_unit> current_unit;

// Calling it again makes fresh lists, so these pointers drop the old ones. The current-object
// variables are not touched here and may still point at elements of the old lists.
void create_entity_lists() {
    player_list = std::make_shared<c_List>();
    area6_player_list = std::make_shared<c_List2>();
    colbox_list = std::make_shared<c_List3>();
    // These are two separate c_List4 objects of the same type, so player shots and enemy shots are
    // walked apart.
    player_shot_list = std::make_shared<c_List4>();
    enemy_shot_list = std::make_shared<c_List4>();
    prop_list = std::make_shared<c_List5>();
    actor_list = std::make_shared<c_List6>();
    particle_list = std::make_shared<c_List7>();
    powerup_list = std::make_shared<c_List8>();
    status_panel_list = std::make_shared<c_List9>();
    gameover_list = std::make_shared<c_List10>();
    intro_list = std::make_shared<c_List11>();
    ending_list = std::make_shared<c_List12>();
    unit_list = std::make_shared<c_List13>();
}

}  // namespace zv
