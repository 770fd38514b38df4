#include "players/player_spawn.h"

#include <array>

#include "data/entities.h"
#include "data/progress.h"
#include "players/player.h"

namespace zv {

namespace {

constexpr int k_player_one = 0;
constexpr int k_player_two = 1;

// A player's live colour slots and its carry-over values, by player index.
struct PlayerGlobals {
    std::array<int*, 4> colours;
    int* weapon;
    int* weapon_upgraded;
    int* lives;
    int* waiting_rejoin;
};

const std::array<PlayerGlobals, 2> k_player_globals = {{
    {{&p1_colour_1, &p1_colour_2, &p1_colour_3, &p1_colour_4}, &p1_weapon, &p1_weapon_upgraded, &p1_lives,
     &p1_waiting_rejoin},
    {{&p2_colour_1, &p2_colour_2, &p2_colour_3, &p2_colour_4}, &p2_weapon, &p2_weapon_upgraded, &p2_lives,
     &p2_waiting_rejoin},
}};

// The globals of a player index; none for an index that names no player.
const PlayerGlobals* globals_of(int player_index) {
    if (player_index < k_player_one || player_index > k_player_two) return nullptr;
    return &k_player_globals[static_cast<size_t>(player_index)];
}

std::array<int*, 4> saved_colours_of(c_player& p) {
    return {&p.saved_colour_1, &p.saved_colour_2, &p.saved_colour_3, &p.saved_colour_4};
}

}  // namespace

std::shared_ptr<c_player> spawn_player(int x, int y, float vy, int lives, int weapon, int rapid, int player_index,
                                       int no_hit) {
    auto p = std::make_shared<c_player>();
    current_player = p;
    p->x = static_cast<float>(x);
    p->y = static_cast<float>(y);
    p->vy = vy;
    p->state = 1;
    p->no_hit = no_hit;
    p->lives = lives;
    p->weapon = weapon;
    p->rapid = rapid;
    p->player_index = player_index;
    // Player 2 always walks first.
    if (player_list != nullptr) {
        if (player_index == k_player_two) {
            player_list->add_first(p);
        } else {
            player_list->add_last(p);
        }
    }
    save_player_colours();
    return p;
}

namespace {

// The copy of one player's carry-over values; `waiting` is its waiting flag as the caller read it.
template <class Player>
void copy_carry_over(const Player& p, int waiting) {
    const PlayerGlobals* g = globals_of(p.player_index);
    if (g == nullptr || waiting == 1) return;
    *g->weapon = p.weapon;
    *g->weapon_upgraded = p.rapid;
    *g->lives = p.lives;
}

// A player waiting to rejoin comes back only through the rejoin: it carries no lives.
void clear_waiting_lives() {
    if (p1_waiting_rejoin == 1) p1_lives = 0;
    if (p2_waiting_rejoin == 1) p2_lives = 0;
}

}  // namespace

void store_player_carry_over() {
    // Whether player 1 waits is taken once, as the walk begins; player 2's flag is read as its
    // turn comes.
    const int p1_was_waiting = p1_waiting_rejoin;
    for (const std::shared_ptr<c_player>& p : *player_list) {
        current_player = p;
        const PlayerGlobals* g = globals_of(p->player_index);
        if (g == nullptr) continue;
        copy_carry_over(*p, p->player_index == k_player_one ? p1_was_waiting : *g->waiting_rejoin);
    }
    clear_waiting_lives();
}

void copy_player2_carry_over(const c_player2& player) {
    const PlayerGlobals* g = globals_of(player.player_index);
    if (g == nullptr) return;
    copy_carry_over(player, *g->waiting_rejoin);
}

void store_player2_carry_over() {
    if (!area6_player_list) return;
    for (const std::shared_ptr<c_player2>& p : *area6_player_list) copy_player2_carry_over(*p);
    clear_waiting_lives();
}

void save_player_colours() {
    if (current_player == nullptr) return;
    const PlayerGlobals* g = globals_of(current_player->player_index);
    if (g == nullptr) return;
    const std::array<int*, 4> saved = saved_colours_of(*current_player);
    for (size_t i = 0; i < saved.size(); ++i) *saved[i] = *g->colours[i];
}

void restore_player_colours(const std::shared_ptr<c_player>& player) {
    if (player == nullptr) return;
    const PlayerGlobals* g = globals_of(player->player_index);
    if (g == nullptr) return;
    const std::array<int*, 4> saved = saved_colours_of(*player);
    for (size_t i = 0; i < saved.size(); ++i) *g->colours[i] = *saved[i];
}

}  // namespace zv
