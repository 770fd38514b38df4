#include "shell/hud.h"

#include <array>

#include "actors/particle.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "players/player.h"
#include "players/player_passes.h"
#include "shell/sprite_draw.h"
#include "shell/trace.h"

namespace zv {

namespace {

// The spare-life icons: icon k shows while the player's count (lives, plus the life being lost while
// it dies) is above k; the four animate one clock step apart. Screen x for player 1 and player 2.
struct LifeIconRow {
    int shown_above;
    int* frame;
    int x_p1;
    int x_p2;
};
const std::array<LifeIconRow, 4> life_icon_rows = {{
    {1, &anim_step_4_8b, 10, 311},
    {2, &anim_step_4_8c, 24, 297},
    {3, &anim_step_4_8d, 38, 283},
    {4, &anim_step_4_8e, 52, 269},
}};
constexpr int life_icon_y = 25;
constexpr int hold_mode_shift = 8;  // icons move up to make room for the hold-mode lock marker

// The lock marker and the difficulty badge beside it, by the player's lock mode: toggle mode (2)
// shows the toggle state with the small badge, hold mode (1) frame 2 partly above the screen with
// the large badge. A frame of -1 is the player's lock state (lock_latch: toggled on or off).
struct LockRow {
    int lock_mode;
    int frame;
    int marker_y;
    int badge_style;
    int badge_x_p1;
    int badge_x_p2;
};
const std::array<LockRow, 2> lock_rows = {{
    {2, -1, 2, 0, 11, 269},
    {1, 2, -6, 1, 7, 265},
}};
constexpr int lock_marker_x_p1 = 0;
constexpr int lock_marker_x_p2 = 258;

// The markers of players waiting to rejoin.
constexpr int waiting_x_p1 = 22;
constexpr int waiting_x_p2 = 298;
constexpr int waiting_y = 16;

int screen_to_level(float view, int screen) { return static_cast<int>(view + static_cast<float>(screen)); }

// One player's HUD rows and, after them, the waiting markers. whole_x: the side-view pass truncates
// the level x of its sprites; the area-6 pass passes camera_x + x as it is (the badge excepted).
template <class Player>
void draw_hud_of(const Player& player, bool whole_x) {
    const auto level_x = [whole_x](int screen_x) {
        return whole_x ? static_cast<float>(screen_to_level(camera_x, screen_x)) : camera_x + static_cast<float>(screen_x);
    };
    const auto level_y = [](int screen_y) { return static_cast<float>(screen_to_level(camera_y, screen_y)); };

    if (player.player_index == 0 || player.player_index == 1) {
        const bool first = player.player_index == 0;
        const int lock_mode = first ? p1_lock_mode : p2_lock_mode;
        const int shift = lock_mode == 1 ? hold_mode_shift : 0;
        const std::shared_ptr<c_Image>& icon = first ? img_life_p1_1 : img_life_p2_1;
        const int count = player.lives + player.dying;
        for (const LifeIconRow& row : life_icon_rows) {
            if (count > row.shown_above) {
                draw_image_frame(icon, level_x(first ? row.x_p1 : row.x_p2), level_y(life_icon_y - shift), *row.frame);
            }
        }
        for (const LockRow& row : lock_rows) {
            if (player.lives <= 0 || lock_mode != row.lock_mode) continue;
            const int frame = row.frame < 0 ? player.lock_latch : row.frame;
            draw_image_frame(img_lock, level_x(first ? lock_marker_x_p1 : lock_marker_x_p2), level_y(row.marker_y), frame);
            draw_difficulty_badge(row.badge_style, first ? row.badge_x_p1 : row.badge_x_p2);
        }
    }
    // Drawn once for every listed player, whatever its index.
    if (p1_waiting_rejoin == 1) draw_image_frame(img_life_p1_2, level_x(waiting_x_p1), level_y(waiting_y), 0);
    if (p2_waiting_rejoin == 1) draw_image_frame(img_life_p2_2, level_x(waiting_x_p2), level_y(waiting_y), 0);
}

// An invincible player blinks: drawn only on every third frame.
bool passes_blink(const c_player& player) { return player.no_hit == 0 || (player.no_hit == 1 && anim_clock_3 == 0); }

}  // namespace

void draw_particles_and_player_shots() {
    for (const std::shared_ptr<c_player>& player : *player_list) {
        current_player = player;
        if (!passes_blink(*player)) continue;
        if (player->state == 5) {
            shell_trace("c_player::draw_body lock down right");
            c_player::draw_body(player, u"lock down right", player->x, player->y);
        } else if (player->state == 6) {
            shell_trace("c_player::draw_body lock down left");
            c_player::draw_body(player, u"lock down left", player->x, player->y);
        }
    }
    for (const std::shared_ptr<c_pars>& particle : *particle_list) {
        current_particle = particle;
        shell_trace("draw_shot_impact");
        draw_shot_impact();
    }
    for (const std::shared_ptr<c_pats>& shot : *player_shot_list) {
        current_player_shot = shot;
        shell_trace("draw_player_shot");
        draw_player_shot();
    }
}

void draw_player_hud() {
    for (const std::shared_ptr<c_player>& player : *player_list) {
        current_player = player;
        draw_hud_of(*player, true);
    }
    if (current_area == 6) {
        for (const std::shared_ptr<c_player2>& player : *area6_player_list) {
            current_area6_player = player;
            draw_hud_of(*player, false);
        }
    }
}

void draw_difficulty_badge(int style, int x) {
    int frame = 0;
    if (difficulty == u"easy") {
        frame = 0;
    } else if (difficulty == u"normal") {
        frame = 1;
    } else if (difficulty == u"hard") {
        frame = 2;
    } else {
        return;
    }
    const float level_x = static_cast<float>(screen_to_level(camera_x, x));
    if (style == 0) {
        draw_image_frame(img_slot_atlas2_8, level_x, static_cast<float>(screen_to_level(camera_y, 2)), frame);
    } else if (style == 1) {
        draw_image_frame(img_slot_atlas2_9, level_x, static_cast<float>(screen_to_level(camera_y, 1)), frame);
    }
}

}  // namespace zv
