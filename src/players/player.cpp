#include "players/player.h"

#include <array>
#include <cstdint>

#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/game_flow.h"
#include "shell/sound_channels.h"

namespace zv {

namespace {

constexpr int k_points_per_extra_life = 25000;

// A player's score and its extra-life counter (multiples of 25,000 already paid, plus one).
struct ExtraLifeCounters {
    const int* score;
    int* next_life_step;
};

const std::array<ExtraLifeCounters, 2> k_extra_life_counters = {{
    {&p1_score, &p1_next_life_step},
    {&p2_score, &p2_next_life_step},
}};

const ExtraLifeCounters* extra_life_counters_of(int player_index) {
    if (player_index < 0 || player_index >= static_cast<int>(k_extra_life_counters.size())) return nullptr;
    return &k_extra_life_counters[static_cast<size_t>(player_index)];
}

// One life for every 25,000 points passed, at most one an update: a score that leaps past several
// multiples at once (the last boss pays 25,000 at a time) is paid one life an update until the
// counter has caught up. True when a life was given.
bool pay_extra_life(int player_index, int& lives) {
    const ExtraLifeCounters* c = extra_life_counters_of(player_index);
    if (c == nullptr) return false;
    const int64_t next_multiple = static_cast<int64_t>(*c->next_life_step) * k_points_per_extra_life;
    if (static_cast<int64_t>(*c->score) <= next_multiple) return false;
    ++lives;
    ++*c->next_life_step;
    play_sfx(snd_1up, sfx_channel_11, 0);
    if (ach_extra_life == 0) ach_extra_life = 1;
    return true;
}

}  // namespace

void c_player::award_extra_life(const std::shared_ptr<c_player>& player) {
    if (player == nullptr) return;
    if (pay_extra_life(player->player_index, player->lives)) extra_life_event = 1;
}

// The top-down form tells the online partner nothing of its extra lives.
void c_player2::award_extra_life(const std::shared_ptr<c_player2>& player) {
    if (player == nullptr) return;
    pay_extra_life(player->player_index, player->lives);
}

}  // namespace zv
