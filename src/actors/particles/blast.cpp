// The blast: a box that grows over its first three frames and kills every side-view player it
// touches while it grows (its first 14 updates); it goes on showing for 25 updates in all.
#include <memory>

#include "actors/current_objects.h"
#include "actors/kill_player.h"
#include "actors/particles/particle_types.h"
#include "data/entities.h"

namespace zv {

namespace {

constexpr int k_ticks_per_frame = 5;
constexpr int k_last_frame = 4;

// The killing box of each growing frame: offset of its top-left corner from the blast's point,
// and its side.
struct BlastBox {
    int offset;
    int size;
};
constexpr BlastBox k_blast_boxes[] = {
    {-7, 14},
    {-10, 20},
    {-13, 26},
};
constexpr int k_killing_frames = static_cast<int>(sizeof(k_blast_boxes) / sizeof(k_blast_boxes[0]));

}  // namespace

void spawn_blast(int x, int y) {
    auto blast = std::make_shared<c_pars>();
    blast->kind = k_particle_blast;
    blast->x = static_cast<float>(x);
    blast->y = static_cast<float>(y);
    blast->frame = 0;
    blast->age = 1;
    if (particle_list != nullptr) particle_list->add_last(blast);
}

void update_blast(c_pars& blast) {
    blast.tick = add_wrapped(blast.tick, 1) % k_ticks_per_frame;
    if (blast.tick == 0) blast.frame = add_wrapped(blast.frame, 1);
    // The fading frames keep the last box.
    if (blast.frame >= 0 && blast.frame < k_killing_frames) {
        blast.ib = k_blast_boxes[blast.frame].offset;
        blast.ic = k_blast_boxes[blast.frame].size;
    }
    if (blast.frame > k_last_frame) blast.remove = 1;
}

void blast_hits_players(c_pars& blast) {
    if (blast.frame >= k_killing_frames || player_list == nullptr) return;
    const PixelRect box{trunc_to_int(blast.x + static_cast<float>(blast.ib)),
                        trunc_to_int(blast.y + static_cast<float>(blast.ib)), blast.ic, blast.ic};
    // Only the side-view players: the top-down form of area 6 never meets a blast.
    player_list->walk_borrowed([&](const std::shared_ptr<c_player>& held) {
        c_player& player = *held;
        if (!is_player_killable(player) || !rects_touch(player_hit_rect(player), box)) return;
        kill_player(player, death_state_by_side(player, blast.x));
    });
    leave_current_on_last(*player_list, current_player);
}

}  // namespace zv
