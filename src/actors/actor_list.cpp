#include "actors/actor_list.h"

#include "actors/actor_behaviours.h"
#include "actors/actor_passes.h"
#include "actors/hit_rectangles.h"
#include "actors/player_shot_hits.h"
#include "data/entities.h"
#include "data/world.h"
#include "steam/netplay.h"

namespace zv {

std::function<void(const char* step, c_med& actor)> actor_step_hook;

namespace {

constexpr int k_role_host = 1;
constexpr int k_role_client = 2;

// An actor's turn, in order.
const ActorPassStep k_actor_pass_steps[] = {
    {"dispatch_actor_behaviour", dispatch_actor_behaviour},
    {"collide_actor_with_terrain", collide_actor_with_terrain},
    {"collide_actor_with_enemy_shots", collide_actor_with_enemy_shots},
    {"collide_actor_with_players", collide_actor_with_players},
    {"collide_actor_with_topdown_players", collide_actor_with_topdown_players},
    {"check_player_shots_on_actor", check_player_shots_on_actor},
};

bool is_online_client() { return netplay_active != 0 && netplay_role == k_role_client; }

// The scenery kinds that the online client keeps and runs itself: two ambient decors, the glow of
// area 4, the area-1 fly-by, the area-4 hidden weapon (see below) and the screen shutter.
constexpr int k_client_kept_kinds[] = {3, 4, 110, 121, 124, 125};
constexpr int k_hidden_weapon_area4 = 124;
constexpr int k_first_menu_widget = 500;
constexpr int k_hidden_weapon_grace_frames = 60;

// The client draws the host's world; its own world actors go, all but the kept scenery and the
// menu widgets. Its area-4 hidden weapon stays while the host still shows its own at the resting
// place, and through the level's first 60 frames, so each side's player can break it.
void flag_actor_the_client_drops(c_med& actor) {
    if (actor.kind >= k_first_menu_widget) return;
    if (actor.kind == k_hidden_weapon_area4) {
        if (kind124_marker_seen == 0 && level_frame > k_hidden_weapon_grace_frames) actor.remove = 1;
        return;
    }
    for (int kept : k_client_kept_kinds)
        if (actor.kind == kept) return;
    actor.remove = 1;
}

}  // namespace

std::span<const ActorPassStep> actor_pass_steps() { return k_actor_pass_steps; }

std::shared_ptr<c_med> spawn_actor(int x, int y, int kind, int frame, int state, int timer, int i1, int i2, int i3,
                                   int i5, int i6, float f1, float f2, float f3) {
    auto actor = std::make_shared<c_med>();
    actor->x = static_cast<float>(x);
    actor->y = static_cast<float>(y);
    actor->kind = kind;
    actor->frame = frame;
    actor->state = state;
    actor->timer = timer;
    actor->i1 = i1;
    actor->i2 = i2;
    actor->i3 = i3;
    actor->i4 = 0;
    actor->i5 = i5;
    actor->i6 = i6;
    actor->f1 = f1;
    actor->f2 = f2;
    actor->f3 = f3;
    if (actor_list != nullptr) actor_list->add_last(actor);
    return actor;
}

void dispatch_actor_behaviour(c_med& actor) {
    // A flagged actor still runs its behaviour this once; the pass takes it off at the end of its turn.
    if (is_online_client()) flag_actor_the_client_drops(actor);
    if (ActorBehaviour behaviour = actor_behaviour_for(actor.kind)) behaviour(actor);
}

namespace {
// The newborn a behaviour handed the rest of its turn to, taken up by the pass after the step.
std::shared_ptr<c_med> turn_handed_to;
bool walking_steps = false;
}  // namespace

void hand_rest_of_turn_to(const std::shared_ptr<c_med>& newborn) {
    if (walking_steps) turn_handed_to = newborn;
}

void update_actor_list() {
    // The vomiters of this update say again whether one is in view; on the client the host's
    // packet says so instead.
    if (netplay_active == 0 || netplay_role == k_role_host) area7_layer_flag = 0;

    if (actor_list != nullptr) {
        const PlayerShotsStandStill shots_stand_still;
        for (auto it = actor_list->begin(); it != actor_list->end(); ++it) {
            const std::shared_ptr<c_med>& actor = *it;
            std::shared_ptr<c_med> walked = actor;
            current_actor = walked;
            walking_steps = true;
            for (const ActorPassStep& step : k_actor_pass_steps) {
                if (actor_step_hook) actor_step_hook(step.name, *walked);
                step.run(*walked);
                if (turn_handed_to) {
                    walked = std::move(turn_handed_to);
                    turn_handed_to.reset();
                    current_actor = walked;
                }
            }
            walking_steps = false;
            // A newborn that took over the turn is tested for removal in its own turn, later in this pass.
            if (walked == actor && actor->remove == 1) actor_list->unlink(it.node());
        }
    }

    // Soldiers that leave the water more often than they fell in cannot make the count negative.
    if (runners_in_water < 0) runners_in_water = 0;
}

}  // namespace zv
