// The rows that bind the kinds of areas 6 and 7 and the final arena to their behaviours,
// {kind, behaviour}; the actor dispatcher joins them with the other folders' rows into its one
// table. Adding a kind of these areas is adding a row here.
#include "actors/actor_behaviours.h"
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

namespace zv {

namespace {

const ActorBehaviourRow k_areas6to7_rows[] = {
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
};

}  // namespace

std::span<const ActorBehaviourRow> areas6to7_behaviour_rows() { return k_areas6to7_rows; }

}  // namespace zv
