#include "players/player_passes.h"

#include <array>
#include <memory>

#include "data/entities.h"
#include "data/progress.h"
#include "data/world.h"
#include "players/player.h"
#include "players/player_colours.h"
#include "players/weapons.h"
#include "shell/base.h"
#include "steam/netplay.h"

// The shot passes (move_player_shots, resolve_player_shots) are in player_shots.cpp, the shots'
// drawing (draw_player_shot) in player_shot_drawing.cpp, the area-6 depth-sorted layer
// (draw_area6_depth_sorted) in area6_player_drawing.cpp.

namespace zv {

namespace {

constexpr int k_top_down_area = 6;
constexpr int k_role_client = 2;
constexpr int k_flash_presets = 3;

// ---- The online client's copy of the host's flash -------------------------------------------------------
// The client has no players of its own: it draws the host's sprite list with its own player
// images, so it flashes those images in step with the host's flash code and puts the colours of the
// last steady stretch back three updates after the host stops.

constexpr int k_restore_after = 3;         // updates after the host's flash stopped
constexpr int k_steady_after = 4;          // colours this long without a flash are worth keeping
constexpr int k_restore_counter_top = 99;

struct ClientColourCopy {
    int* live;
    int* saved;
};
const std::array<ClientColourCopy, 8> k_client_colour_copies = {{
    {&p1_colour_1, &client_saved_p1_colour_1},
    {&p1_colour_2, &client_saved_p1_colour_2},
    {&p1_colour_3, &client_saved_p1_colour_3},
    {&p1_colour_4, &client_saved_p1_colour_4},
    {&p2_colour_1, &client_saved_p2_colour_1},
    {&p2_colour_2, &client_saved_p2_colour_2},
    {&p2_colour_3, &client_saved_p2_colour_3},
    {&p2_colour_4, &client_saved_p2_colour_4},
}};

bool online_client() { return netplay_active == 1 && netplay_role == k_role_client; }

// Whether the client has kept any colours yet in this online game. The copies start at 0, and the
// first run of the restore count (0, 1, 2, 3) would otherwise put those zeros over both players'
// own colours three updates into the game without any flash having been shown; so the client keeps
// the colours it starts with. Any update that is not the client's starts over.
bool client_colours_kept = false;

void keep_client_colours() {
    for (const ClientColourCopy& c : k_client_colour_copies) *c.saved = *c.live;
}

void mirror_host_flash() {
    if (!client_colours_kept) {
        keep_client_colours();
        client_colours_kept = true;
    }
    const int code = host_flash_player_code;
    if (code == 1 || code == 2) {
        if (anim_clock_2 == 0) {
            apply_flash_preset(code - 1, palette_cycle);
            recolour_side_view_of(code - 1);
        }
        flash_restore_counter = 0;
        return;
    }
    if (code != 0) return;  // a code no player has: nothing to show
    if (flash_restore_counter > k_steady_after) keep_client_colours();
    if (flash_restore_counter >= k_restore_counter_top) return;
    ++flash_restore_counter;
    if (flash_restore_counter != k_restore_after) return;
    for (const ClientColourCopy& c : k_client_colour_copies) *c.live = *c.saved;
    recolour_side_view_of(0);
    recolour_side_view_of(1);
}

// ---- The two player forms ------------------------------------------------------------------------------

void update_side_view_players() {
    if (!player_list) return;
    for (const std::shared_ptr<c_player>& p : *player_list) {
        current_player = p;
        c_player::update(p);
        collide_player_with_terrain(p);
        flash_invincible_player();
        p->frame_dx = p->x - p->frame_start_x;
        p->frame_dy = p->y - p->frame_start_y;
        if (p->finished == 1) player_list->remove_each(p);
    }
}

void update_top_down_players() {
    if (!area6_player_list) return;
    for (const std::shared_ptr<c_player2>& p : *area6_player_list) {
        current_area6_player = p;
        c_player2::update(p);
        collide_player2_with_terrain(p);
        p->frame_end_x = p->x;
        p->frame_end_y = p->y;
        p->frame_dx = p->x - p->frame_start_x;
        p->frame_dy = p->y - p->frame_start_y;
        if (p->finished == 1) area6_player_list->remove_each(p);
    }
}

// ---- The pause menu's weapon -----------------------------------------------------------------------------

constexpr int k_weapon_alive_up_to_state = 12;

template <class Player>
void hand_pause_weapon(Player& p, int weapon) {
    if (p.state > k_weapon_alive_up_to_state || p.lives < 1) return;
    take_weapon(p, weapon);
}

}  // namespace

void update_players(c_base& app) {
    flash_player_code = 0;
    if (anim_clock_2 == 0) palette_cycle = (palette_cycle + 1) % k_flash_presets;
    if (online_client()) {
        mirror_host_flash();
    } else {
        client_colours_kept = false;
    }
    update_side_view_players();
    update_top_down_players();
    rejoin_waiting_player(app);
}

void apply_pause_menu_weapon(c_base& app) {
    if (weapon_cheat_active != 1) return;
    if (current_area != k_top_down_area) {
        if (!player_list) return;
        for (const std::shared_ptr<c_player>& p : *player_list) {
            current_player = p;
            hand_pause_weapon(*p, app.pause_weapon);
        }
        return;
    }
    if (!area6_player_list) return;
    for (const std::shared_ptr<c_player2>& p : *area6_player_list) {
        current_area6_player = p;
        hand_pause_weapon(*p, app.pause_weapon);
    }
}

}  // namespace zv
