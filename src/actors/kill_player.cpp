/*
 * Starts a player's death once a hazard has already judged the touch and the killability, for both
 * the side-view and the top-down player. The hit boxes are truncated to whole pixels. Each kill
 * sets the dying state, resets the animation, throws the body upward, takes one life and plays the
 * death sound on channel 3.
 */
#include "actors/kill_player.h"

#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"

namespace zv {

namespace {

constexpr int k_first_dying_state = 13;  // 13 and 14: dying; everything above is dead, out or walking out
constexpr int k_topdown_dying_state = 9;

}  // namespace

PixelRect player_hit_rect(const c_player& player) {
    return {trunc_to_int(player.x + static_cast<float>(player.box_dx)),
            trunc_to_int(player.y + static_cast<float>(player.box_dy)), player.box_w, player.box_h};
}

PixelRect topdown_player_hit_rect(const c_player2& player) {
    return {trunc_to_int(player.x + 13.0f), trunc_to_int(player.y + 11.0f), 11, 21};
}

bool is_player_killable(const c_player& player) {
    return player.state < k_first_dying_state && player.lives > 0 && player.no_hit == 0 && player.invincible == 0;
}

bool is_topdown_player_killable(const c_player2& player) {
    return player.state < k_topdown_dying_state && player.no_hit == 0;
}

// The centre line is x + 12. With x 100, a ref_x of 112.5 gives 13, and a ref_x of exactly 112
// gives 14.
int death_state_by_side(const c_player& player, float ref_x) { return ref_x > player.x + 12.0f ? 13 : 14; }

void kill_player(c_player& player, int death_state) {
    player.state = death_state;
    player.anim_step = 0;
    player.vy = 2.0f;
    player.lives = sub_wrapped(player.lives, 1);
    player.spin_angle = 0;
    play_sfx(snd_dead, sfx_channel_3, 0);
}

void kill_topdown_player(c_player2& player) {
    player.state = k_topdown_dying_state;
    player.anim_frame = 0;  // the dying phase: the bounce
    player.vy = 3.0f;
    player.lives = sub_wrapped(player.lives, 1);
    play_sfx(snd_dead, sfx_channel_3, 0);
}

}  // namespace zv
