// The particle pass: every particle runs its type's update, the blast and the charged burst then
// reach out to the players, the charge sparks and the walls, and spent particles leave the list.
// After the walk the charge sparks turn around their carriers.
#include "actors/current_objects.h"
#include "actors/particles/particle_types.h"
#include "actors/projectile.h"
#include "actors/shots/shot_motion.h"
#include "data/entities.h"

namespace zv {

namespace {

// What a particle type does in the pass: its update, and the step that follows it (or none).
struct ParticleRule {
    int kind;
    void (*update)(c_pars& particle);
    void (*after_update)(c_pars& particle);
};

const ParticleRule k_particle_rules[] = {
    {k_particle_spark, update_spark, nullptr},
    {k_particle_blast, update_blast, blast_hits_players},
    {k_particle_puff, update_debris_puff, nullptr},
    {k_particle_splash, update_splash_marker, nullptr},
    {k_particle_impact, update_impact_flash, nullptr},
    {k_particle_charged_burst, update_charged_burst, charged_burst_meets_world},
};

// The rule of a particle type; none for a type the game does not have (such a particle just sits
// in the list).
const ParticleRule* particle_rule(int kind) {
    for (const ParticleRule& rule : k_particle_rules)
        if (rule.kind == kind) return &rule;
    return nullptr;
}

}  // namespace

void update_particle() {
    if (current_particle == nullptr) return;
    if (const ParticleRule* rule = particle_rule(current_particle->kind)) rule->update(*current_particle);
}

void update_particle_list() {
    if (particle_list != nullptr) {
        for (auto it = particle_list->begin(); it != particle_list->end(); ++it) {
            const std::shared_ptr<c_pars>& particle = *it;
            current_particle = particle;
            const ParticleRule* rule = particle_rule(particle->kind);
            if (rule != nullptr) {
                rule->update(*particle);
                if (rule->after_update != nullptr) rule->after_update(*particle);
            }
            if (particle->remove == 1) particle_list->unlink(it.node());
        }
    }

    // The charge sparks circle the centre their carrier left them this update.
    if (player_shot_list != nullptr) {
        player_shot_list->walk_borrowed([](const std::shared_ptr<c_pats>& shot) {
            if (shot->kind != k_charge_spark_shot) return;
            current_player_shot = shot;
            update_charge_spark();
        });
        leave_current_on_last(*player_shot_list, current_player_shot);
    }
}

}  // namespace zv
