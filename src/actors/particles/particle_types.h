// The particle types' own steps, for the particle pass: each type's update of `current_particle`
// and, for the two types that reach beyond themselves, the step the pass runs right after it.
#pragma once


#include "actors/particle.h"
#include "shell/geometry.h"

namespace zv {

// Particle type codes.
inline constexpr int k_particle_spark = 1;
inline constexpr int k_particle_blast = 2;
inline constexpr int k_particle_puff = 4;
inline constexpr int k_particle_splash = 5;
inline constexpr int k_particle_impact = 6;
inline constexpr int k_particle_charged_burst = 7;

// Player-shot type of the sparks a charged burst rings itself with.
inline constexpr int k_charge_spark_shot = 431;

// One update of a particle of each type.
void update_spark(c_pars& spark);
void update_blast(c_pars& blast);
void update_debris_puff(c_pars& puff);
void update_splash_marker(c_pars& marker);
void update_impact_flash(c_pars& flash);
void update_charged_burst(c_pars& carrier);

// After the blast's update: while young it kills the side-view players its box touches.
void blast_hits_players(c_pars& blast);
// After the carrier's update: its sparks circle its new place, and a solid box makes it burst.
void charged_burst_meets_world(c_pars& carrier);

}  // namespace zv
