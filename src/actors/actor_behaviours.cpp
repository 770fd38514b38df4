#include "actors/actor_behaviours.h"

#include <array>

#include "actors/short_lived_kinds.h"
#include "actors/whole_pixels.h"
#include "behaviours/areas1to5/area1_boss.h"
#include "behaviours/areas1to5/area1_emplacements.h"
#include "behaviours/areas1to5/area1_soldiers.h"
#include "behaviours/areas1to5/area2_boss.h"
#include "behaviours/areas1to5/area2_crawlers.h"
#include "behaviours/areas1to5/area2_turrets.h"
#include "behaviours/areas1to5/area3_boss.h"
#include "behaviours/areas1to5/area3_enemies.h"
#include "behaviours/areas1to5/area3_miniboss.h"
#include "behaviours/areas1to5/area4_boss.h"
#include "behaviours/areas1to5/area4_flyers.h"
#include "behaviours/areas1to5/area4_miniboss.h"
#include "behaviours/areas1to5/area4_nests.h"
#include "behaviours/areas1to5/area5_boss.h"
#include "behaviours/areas1to5/area5_hazards.h"
#include "behaviours/areas1to5/area5_miniboss.h"
#include "behaviours/areas1to5/area5_runner.h"
#include "behaviours/areas1to5/area5_sources.h"
#include "behaviours/areas1to5/area5_worms.h"
#include "behaviours/areas1to5/power_capsule.h"
#include "behaviours/areas6to7/area6_biogun.h"
#include "behaviours/areas6to7/area6_blocker_gun.h"
#include "behaviours/areas6to7/area6_boss.h"
#include "behaviours/areas6to7/area6_boss_wreck.h"
#include "behaviours/areas6to7/area6_crate.h"
#include "behaviours/areas6to7/area6_horm.h"
#include "behaviours/areas6to7/area6_mine.h"
#include "behaviours/areas6to7/area6_shooters.h"
#include "behaviours/areas6to7/area6_triggers.h"
#include "behaviours/areas6to7/area7_bomb_thrower.h"
#include "behaviours/areas6to7/area7_breather.h"
#include "behaviours/areas6to7/area7_crawler.h"
#include "behaviours/areas6to7/area7_drop_machine.h"
#include "behaviours/areas6to7/area7_emitters.h"
#include "behaviours/areas6to7/area7_eye_wall.h"
#include "behaviours/areas6to7/area7_gate.h"
#include "behaviours/areas6to7/area7_glass.h"
#include "behaviours/areas6to7/area7_grower.h"
#include "behaviours/areas6to7/area7_mutants.h"
#include "behaviours/areas6to7/area7_spitter.h"
#include "behaviours/areas6to7/area7_worbs.h"
#include "behaviours/areas6to7/arena_column_builder.h"
#include "behaviours/areas6to7/final_arena_hazards.h"
#include "behaviours/areas6to7/hidden_extra_life.h"
#include "behaviours/areas6to7/last_boss.h"
#include "behaviours/areas6to7/last_boss_eyes.h"
#include "behaviours/areas6to7/last_boss_final_form.h"
#include "behaviours/areas6to7/last_boss_parts.h"
#include "data/world.h"
#include "frontend/menu_widgets.h"

namespace zv {

namespace {

const ActorBehaviourRow k_actor_behaviour_rows[] = {
    {41, behave_kind_41},
    {112, behave_kind_112},
    // Short-lived effects, debris and scenery.
    {3, behave_ambient_decor_a},
    {4, behave_ambient_decor_b},
    {26, behave_falling_spark},
    {29, behave_drifting_spark},
    {65, behave_growing_blast},
    {87, behave_body_decor},
    {88, behave_wall_eye},
    {102, behave_arena_blast},
    {105, behave_column_piece},
    {106, behave_tossed_fragment},
    {110, behave_pulsing_glow},
    {114, behave_short_burst},
    {116, behave_drifting_puff},
    {117, behave_rising_puff},
    {120, behave_short_spark},
    {122, behave_falling_bomb},
    {125, behave_screen_shutter},
    {200, behave_falling_stone},
    {201, behave_falling_debris},
    // Area 1 and the capsule of every area.
    {2, behave_power_capsule},
    {5, behave_rising_turret},
    {6, behave_running_soldier},
    {7, behave_soldier_spawner},
    {8, behave_soldier_door},
    {9, behave_running_gunner},
    {10, behave_fruit_turret},
    {11, behave_gun_post},
    {12, behave_area1_boss},
    {121, behave_area1_flyby},
    {127, behave_hidden_weapon_area1},
    // Area 2.
    {13, behave_crawler},
    {14, behave_crawler_pod},
    {15, behave_aiming_turret},
    {16, behave_drifter_nest},
    {17, behave_drifter},
    {18, behave_aimed_shooter},
    {19, behave_area2_boss_core},
    {20, behave_area2_boss_body},
    // Area 3.
    {21, behave_power_pod},
    {22, behave_aiming_cannon},
    {23, behave_jumper},
    {24, behave_arc_thrower},
    {25, behave_lobber},
    {27, behave_fading_shooter},
    {28, behave_area3_miniboss},
    {30, behave_area3_boss},
    {123, behave_area3_boss_spawnling},
    // Area 4.
    {31, behave_hopper_nest},
    {32, behave_hopper},
    {33, behave_walker},
    {38, behave_ceiling_dropper},
    {34, behave_bat},
    {35, behave_small_bat},
    {36, behave_bobbing_flyer},
    {37, behave_mouth},
    {124, behave_hidden_weapon_area4},
    {39, behave_area4_miniboss},
    {40, behave_area4_boss},
    {111, behave_area4_boss_acid_blob},
    // Area 5.
    {46, behave_area5_runner},
    {47, behave_runner_emitter},
    {48, behave_runner_dropper},
    {43, behave_rising_shooter},
    {49, behave_pulsing_blob},
    {42, behave_snake},
    {44, behave_acid_vent},
    {54, behave_leech},
    {50, behave_wormey},
    {113, behave_wormey_bubble},
    {45, behave_egg},
    {51, behave_area5_miniboss},
    {52, behave_parasite_spawn},
    {53, behave_area5_boss},
    {550, behave_area5_boss_growth},
    // Area 6.
    {57, behave_biogun},
    {58, behave_grid_blocker_gun},
    {59, behave_kind_59},
    {60, behave_column_trigger},
    {61, behave_horm},
    {62, behave_burst_trigger},
    {63, behave_acid_emitter},
    {64, behave_orb_shooter},
    {66, behave_supply_crate},
    {67, behave_mine},
    {68, behave_circle_shooter},
    {70, behave_burst_gun},
    {71, behave_area6_boss},
    {115, behave_area6_boss_wreck},
    // Area 7.
    {72, behave_small_mutant},
    {73, behave_timed_emitter_a},
    {74, behave_fat_mutant},
    {75, behave_vomiter},
    {76, behave_acid_spitter},
    {77, behave_drop_machine},
    {78, behave_machine_drop},
    {79, behave_slope_crawler},
    {80, behave_eye_wall},
    {81, behave_worb_nest},
    {82, behave_wall_gun},
    {83, behave_worb},
    {84, behave_falling_glass},
    {85, behave_timed_emitter_b},
    {86, behave_slope_crawler_spawner},
    {89, behave_breather},
    {90, behave_breather_shot},
    {91, behave_bomb_thrower},
    {92, behave_thrown_bomb},
    {93, behave_grower},
    {94, behave_grower_spore},
    {95, behave_emerging_spitter},
    {96, behave_patrol_shooter},
    {97, behave_arena_gate},
    // The last boss, its glands, side pods, fragments and eyes, and the final arena's column builder,
    // tremor vents, swarmers and the burst where the escape ship lands.
    {98, behave_last_boss},
    {99, behave_last_boss_dripper},
    {100, behave_last_boss_side_pod},
    {101, behave_last_boss_fragment},
    {103, behave_last_boss_eye},
    {107, behave_arena_column_builder},
    {108, behave_last_boss_final_form},
    {109, behave_arena_tremor},
    // The victory director the final form leaves.
    {118, behave_last_boss_defeat_sequence},
    {119, behave_last_boss_swarmer},
    {126, behave_debris_burst},
    {128, behave_hidden_extra_life},
    // The title menu's save-slot cards.
    {506, behave_save_slot_widget},
};

// kind -> behaviour, 0 .. k_highest_actor_kind.
const std::array<ActorBehaviour, k_highest_actor_kind + 1> k_behaviour_index = [] {
    std::array<ActorBehaviour, k_highest_actor_kind + 1> index{};
    for (const ActorBehaviourRow& row : k_actor_behaviour_rows)
        if (row.kind >= 0 && row.kind <= k_highest_actor_kind) index[static_cast<size_t>(row.kind)] = row.behaviour;
    return index;
}();

constexpr float k_scenery_left_behind = 60.0f;

}  // namespace

std::span<const ActorBehaviourRow> actor_behaviour_rows() { return k_actor_behaviour_rows; }

ActorBehaviour actor_behaviour_for(int kind) {
    if (kind < 0 || kind > k_highest_actor_kind) return nullptr;
    return k_behaviour_index[static_cast<size_t>(kind)];
}

void behave_kind_41(c_med& actor) {
    if (anim_clock_6 == 0) actor.frame = add_wrapped(actor.frame, 1) % 4;
    if (actor.x < camera_x - k_scenery_left_behind) actor.remove = 1;
}

void behave_kind_112(c_med& actor) {
    actor.timer = add_wrapped(actor.timer, 1) % 5;
    if (actor.timer == 0) actor.frame = add_wrapped(actor.frame, 1);
    if (actor.frame > 4) actor.remove = 1;
}

}  // namespace zv
