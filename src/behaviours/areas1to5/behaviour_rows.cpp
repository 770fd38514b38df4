// The rows that bind the kinds of areas 1 to 5 to their behaviours, {kind, behaviour}; the actor
// dispatcher joins them with the other folders' rows into its one table. Adding a kind of these
// areas is adding a row here.
#include "actors/actor_behaviours.h"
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

namespace zv {

namespace {

// Rows are grouped by area, not sorted by kind: 38 sits before 34 and 550 follows 53, so a reader
// of the span should not assume ascending kinds. Each kind appears once in this table, and the ids
// leave gaps such as 26, 29 and 41. Kind 2, the capsule, is listed with area 1 but serves every
// area. The 55 rows bind each kind to one behaviour function taking the actor by reference.
const ActorBehaviourRow k_areas1to5_rows[] = {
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
};

}  // namespace

// The span views the file's static array, so it stays valid for the whole program and the
// dispatcher can keep it while building its table.
std::span<const ActorBehaviourRow> areas1to5_behaviour_rows() { return k_areas1to5_rows; }

}  // namespace zv
