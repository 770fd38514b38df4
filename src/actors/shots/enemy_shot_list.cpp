/*
 * Builds enemy shots, appends them to `enemy_shot_list`, and runs the per-update pass over that
 * list. Each shot in turn becomes `current_enemy_shot`, goes through the steps of
 * `k_enemy_shot_pass_steps` in table order, and is unlinked only after its last step if its
 * `remove` is 1.
 */
#include "actors/shots/enemy_shot_list.h"

#include "actors/shots/shot_hits_players.h"
#include "actors/shots/shot_passes.h"
#include "data/entities.h"
#include "data/progress.h"

namespace zv {

std::function<void(const char* step, c_pats& shot)> enemy_shot_step_hook;

namespace {

constexpr int k_topdown_area = 6;

// Gates the top-down hit step, so it runs only in area 6.
bool in_topdown_area() { return current_area == k_topdown_area; }

const ShotPassStep k_enemy_shot_pass_steps[] = {
    {"hit_players_with_enemy_shot", nullptr, hit_players_with_enemy_shot},
    {"hit_topdown_players_with_enemy_shot", in_topdown_area, hit_topdown_players_with_enemy_shot},
    {"update_enemy_shot", nullptr, update_enemy_shot},
    {"collide_enemy_shot", nullptr, collide_enemy_shot},
};

}  // namespace

std::span<const ShotPassStep> enemy_shot_pass_steps() { return k_enemy_shot_pass_steps; }

// Only fills the fields; the shot is not listed, so no pass reaches it unless the caller adds it.
std::shared_ptr<c_pats> make_shot(int type, int x, int y, int state, float fa, int frame, int variant, float fb, int ia,
                                  int dir, int ib) {
    auto shot = std::make_shared<c_pats>();
    shot->kind = type;
    shot->x = static_cast<float>(x);
    shot->y = static_cast<float>(y);
    shot->state = state;
    shot->fa = fa;
    shot->frame = frame;
    shot->variant = variant;
    shot->fb = fb;
    shot->ia = ia;
    shot->dir = dir;
    shot->ib = ib;
    return shot;
}

std::shared_ptr<c_pats> spawn_enemy_shot(int type, int x, int y, int state, float fa, int frame, int variant, float fb,
                                         int ia, int dir, int ib) {
    auto shot = make_shot(type, x, y, state, fa, frame, variant, fb, ia, dir, ib);
    // With no list, the shot is still returned, but no pass ever walks it.
    if (enemy_shot_list != nullptr) enemy_shot_list->add_last(shot);
    return shot;
}

void update_enemy_shot_list() {
    if (enemy_shot_list == nullptr) return;
    for (auto it = enemy_shot_list->begin(); it != enemy_shot_list->end(); ++it) {
        const std::shared_ptr<c_pats>& shot = *it;
        current_enemy_shot = shot;
        for (const ShotPassStep& step : k_enemy_shot_pass_steps) {
            // The gate is checked before the hook, so the hook sees only the steps that run.
            if (step.runs != nullptr && !step.runs()) continue;
            if (enemy_shot_step_hook) enemy_shot_step_hook(step.name, *shot);
            step.run(*shot);
        }
        // A shot marked for removal by an early step still runs every later step of this visit.
        if (shot->remove == 1) enemy_shot_list->unlink(it.node());
    }
}

}  // namespace zv
