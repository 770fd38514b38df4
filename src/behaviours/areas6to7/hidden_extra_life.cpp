#include "behaviours/areas6to7/hidden_extra_life.h"

#include "actors/powerups/powerup.h"
#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"

namespace zv {

namespace {

constexpr int k_hidden = 0;
constexpr int k_revealed = 1;
constexpr int k_opened = 2;
constexpr int k_spent = 3;

// While revealed it glints: a counter of 30 updates and the frame it shows at some of them.
constexpr int k_glint_period = 30;
struct GlintRow {
    int timer;
    int frame;
};
constexpr GlintRow k_glint[] = {{0, 1}, {7, 2}, {14, 3}, {21, 2}, {28, 1}};

// The payout: an explosion at (x, y + 14) and the extra life (power-up 8, state 1, still) at (x, y + 13).
constexpr int k_explosion_shot = 7;
constexpr int k_explosion_state = 2;
constexpr float k_explosion_dy = 14.0f;
constexpr float k_life_dy = 13.0f;
constexpr int k_extra_life = 8;
constexpr int k_life_state = 1;
constexpr float k_life_fall = 0.0f;

void glints(c_med& item) {
    item.timer = add_wrapped(item.timer, 1) % k_glint_period;
    for (const GlintRow& row : k_glint)
        if (row.timer == item.timer) item.frame = row.frame;
}

void pays_out(c_med& item) {
    hidden_weapon_found_5 = 1;
    play_sfx(snd_powblow, sfx_channel_9, 0);
    spawn_enemy_shot(k_explosion_shot, trunc_to_int(item.x), trunc_to_int(item.y + k_explosion_dy), k_explosion_state,
                     0.0f, 0, 0, 0.0f, 0, 0, 0);
    spawn_powerup(trunc_to_int(item.x), trunc_to_int(item.y + k_life_dy), k_extra_life, k_life_state, k_life_fall);
    item.state = k_spent;
}

}  // namespace

// The hit pass reveals it (and raises hidden_life_opened) and opens it. While it is hidden the
// behaviour holds the flag at 0 each update; once the hit pass has revealed it, the behaviour no
// longer clears it, and the flag stays raised.
void behave_hidden_extra_life(c_med& item) {
    if (item.state == k_revealed) glints(item);
    if (item.state == k_hidden) hidden_life_opened = 0;
    if (item.state == k_opened) pays_out(item);
}

}  // namespace zv
