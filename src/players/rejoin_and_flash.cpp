// A waiting player's rejoin, the invincibility flash and the colour slots both of them work on.
//
// In a two-player game a player who ran out of lives waits; pressing fire while its partner is on
// its feet with a life to spare brings it back on the partner's spot, with one life taken from the
// partner. The invincibility power-up makes its player flash through three fixed colour presets
// and gives the player its own colours back at the end.
#include <array>
#include <memory>

#include "data/entities.h"
#include "data/progress.h"
#include "data/world.h"
#include "players/flash_presets.h"
#include "players/palettes.h"
#include "players/player.h"
#include "players/player_colours.h"
#include "players/player_controls.h"
#include "players/player_passes.h"
#include "players/player_spawn.h"
#include "shell/base.h"
#include "shell/game_flow.h"

namespace zv {

// ---- Each player's colour slots and side-view recolouring ---------------------------------------------

namespace {

struct PlayerColourSlots {
    std::array<int*, 4> slots;
    void (*recolour_side_view)();
};

const std::array<PlayerColourSlots, 2> k_colour_slots = {{
    {{&p1_colour_1, &p1_colour_2, &p1_colour_3, &p1_colour_4}, recolour_p1_sheet},
    {{&p2_colour_1, &p2_colour_2, &p2_colour_3, &p2_colour_4}, recolour_p2_sheet},
}};

const PlayerColourSlots* colour_slots_of(int player_index) {
    if (player_index < 0 || player_index >= static_cast<int>(k_colour_slots.size())) return nullptr;
    return &k_colour_slots[static_cast<size_t>(player_index)];
}

}  // namespace

void apply_flash_preset(int player_index, int phase) {
    const PlayerColourSlots* colours = colour_slots_of(player_index);
    const FlashPreset* preset = flash_preset(phase);
    if (colours == nullptr || preset == nullptr) return;
    for (size_t slot = 0; slot < preset->size(); ++slot) *colours->slots[slot] = (*preset)[slot];
}

void recolour_side_view_of(int player_index) {
    if (const PlayerColourSlots* colours = colour_slots_of(player_index)) colours->recolour_side_view();
}

// ---- Rejoin --------------------------------------------------------------------------------------------------

namespace {

constexpr int k_rejoin_lives = 1;
constexpr int k_rejoin_weapon = 1;
constexpr int k_rejoin_no_hit = 1;
constexpr int k_side_view_alive_below = 13;  // states 13 and up: dying, dead, walking out
constexpr int k_top_down_alive_below = 9;
constexpr int k_top_down_area = 6;

// One way round: the partner who gives the life, and what the waiting player's return touches.
struct RejoinRole {
    int giver_index;
    int waiting_index;
    int* waiting;
    int* score;
    int* request;
    int c_base::*rejoin_x;
    int c_base::*rejoin_y;
};

const std::array<RejoinRole, 2> k_rejoin_roles = {{
    {0, 1, &p2_waiting_rejoin, &p2_score, &p2_rejoin_request, &c_base::p2_rejoin_x, &c_base::p2_rejoin_y},
    {1, 0, &p1_waiting_rejoin, &p1_score, &p1_rejoin_request, &c_base::p1_rejoin_x, &c_base::p1_rejoin_y},
}};

// The waiting player's fire, read by the players' own control reader: a trigger binding (50, 51)
// holds while the trigger is pressed, on any pad.
bool waiting_player_fires(int waiting_index) { return control_held(waiting_index, k_control_fire); }

// The partner `giver` (either form) lends a life when it is on its feet with more than one.
template <class Player>
void offer_life(c_base& app, Player& giver, int alive_below) {
    for (const RejoinRole& role : k_rejoin_roles) {
        if (giver.player_index != role.giver_index) continue;
        if (giver.lives <= 1 || giver.state >= alive_below || *role.waiting != 1) continue;
        if (!waiting_player_fires(role.waiting_index)) continue;
        --giver.lives;
        *role.waiting = 0;
        *role.score = 0;
        players_in_play = 2;
        *role.request = 1;
        app.*role.rejoin_x = static_cast<int>(giver.x);
        app.*role.rejoin_y = static_cast<int>(giver.y);
    }
}

void answer_request(c_base& app, const RejoinRole& role) {
    if (*role.request != 1) return;
    life_stealer_event = 1;
    if (ach_life_stealer == 0) ach_life_stealer = 1;
    const int x = app.*role.rejoin_x;
    const int y = app.*role.rejoin_y;
    if (current_area == k_top_down_area) {
        spawn_player2(x, y, k_rejoin_lives, k_rejoin_weapon, 0, role.waiting_index, k_rejoin_no_hit);
    } else {
        spawn_player(x, y, 0.0f, k_rejoin_lives, k_rejoin_weapon, 0, role.waiting_index, k_rejoin_no_hit);
    }
    *role.request = 0;
}

}  // namespace

void rejoin_waiting_player(c_base& app) {
    if (player_count != 2) return;
    if (player_list) {
        for (const std::shared_ptr<c_player>& p : *player_list) {
            current_player = p;
            offer_life(app, *p, k_side_view_alive_below);
        }
    }
    if (current_area == k_top_down_area && area6_player_list) {
        for (const std::shared_ptr<c_player2>& p : *area6_player_list) {
            current_area6_player = p;
            offer_life(app, *p, k_top_down_alive_below);
        }
    }
    // Player 2's return is answered first.
    answer_request(app, k_rejoin_roles[0]);
    answer_request(app, k_rejoin_roles[1]);
}

// ---- Invincibility flash ------------------------------------------------------------------------------------

namespace {

constexpr int k_flash_until = 668;        // the flash shows while the timer is below this
constexpr int k_own_colours_shown_at = 669;  // the update put the colours back one frame earlier
constexpr int k_flash_below_state = 15;
constexpr int k_dead_colours_back_at = 3;

// Areas where a player who dies while flashing gets its own colours back once it lies dead.
constexpr int k_dead_colour_areas[] = {3, 4, 7};

bool dead_colours_area() {
    for (int area : k_dead_colour_areas)
        if (area == current_area) return true;
    return false;
}

}  // namespace

void flash_invincible_player() {
    const std::shared_ptr<c_player>& p = current_player;
    if (!p) return;
    if (p->invincible == 1 && p->invincible_timer < k_flash_until && p->state < k_flash_below_state) {
        flash_player_code = p->player_index + 1;
        if (anim_clock_2 == 0) {
            apply_flash_preset(p->player_index, p->flash_phase);
            recolour_side_view_of(p->player_index);
        }
    }
    if (p->invincible == 1 && p->invincible_timer == k_own_colours_shown_at) recolour_side_view_of(p->player_index);
    if ((p->state == 15 || p->state == 16) && dead_colours_area() && p->state_timer == k_dead_colours_back_at) {
        restore_player_colours(p);
        recolour_side_view_of(p->player_index);
    }
}

}  // namespace zv
