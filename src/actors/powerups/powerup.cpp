// The power-ups: falling and hopping, landing on the area floors and on box tops, lying there for
// 780 updates (blinking from the 700th) and giving their effect to the first player who touches
// them. A power-up that never lands stays listed until the world reset.
#include "actors/powerups/powerup.h"

#include <memory>

#include "actors/current_objects.h"
#include "actors/whole_pixels.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/colbox.h"
#include "players/player.h"
#include "players/player_spawn.h"
#include "players/weapons.h"
#include "shell/sound_channels.h"
#include "shell/sprite_draw.h"

namespace zv {

namespace {

#define ZV_FIELD(name) {#name, &c_powe::name}
const RecordField<c_powe> k_powerup_fields[] = {
    ZV_FIELD(x),      ZV_FIELD(y),       ZV_FIELD(kind),          ZV_FIELD(frame),  ZV_FIELD(state),
    ZV_FIELD(vy),     ZV_FIELD(floor_y), ZV_FIELD(picked),        ZV_FIELD(landed_frames), ZV_FIELD(remove),
};
#undef ZV_FIELD

constexpr int k_state_hopping = 0;
constexpr int k_state_falling = 1;
constexpr int k_state_thrown = -1;
constexpr int k_state_landed = 2;

constexpr int k_top_down_area = 6;
constexpr float k_fall_limit = -3.0f;  // the fall speeds up by 0.1 an update down to this
constexpr float k_gravity = 0.1f;
constexpr float k_thrown_drift = 1.0f;
constexpr float k_hop_drift = 1.5f;
constexpr int k_lifetime = 780;        // landed updates, the same at 50 and 60 updates a second
constexpr int k_blink_from = 700;      // landed updates after which it shows one render in four

// The ground of the areas that have one: below it a falling power-up lands on it. Area 1 also
// catches thrown ones (the hidden item throws its power-up there).
struct AreaFloor {
    int area;
    float y;
    bool catches_thrown;
};
constexpr AreaFloor k_area_floors[] = {
    {1, 213.0f, true},
    {7, 1623.0f, false},
};

// The power-up's own box against terrain and players: (x - 5, y - 5), 10 wide and 13 high.
constexpr int k_box_dx = -5;
constexpr int k_box_dy = -5;
constexpr int k_box_w = 10;
constexpr int k_box_h = 13;
constexpr int k_rest_above_box = 8;  // a power-up landed on a box has its y this far above the top

// The probe that bumps a rising power-up off a ceiling (areas 5 and 7, solid boxes only).
constexpr int k_ceiling_dx = -4;
constexpr int k_ceiling_dy = -10;
constexpr int k_ceiling_w = 8;
constexpr int k_ceiling_h = 6;
constexpr int k_solid_box = 0;
constexpr int k_ceiling_areas[] = {5, 7};

// A top-down player's body box: (x + 13, y + 11), 11 wide and 21 high.
constexpr int k_top_down_dx = 13;
constexpr int k_top_down_dy = 11;
constexpr int k_top_down_w = 11;
constexpr int k_top_down_h = 21;

constexpr int k_first_dying_state = 13;     // side-view players below it can take power-ups
constexpr int k_top_down_dying_state = 9;   // the same for the top-down players

// ---- The effects ------------------------------------------------------------------------------------

template <int Weapon, class Player>
void give_weapon(Player& p) {
    take_weapon(p, Weapon);
}

template <class Player>
void give_rapid(Player& p) {
    p.rapid = 1;
}

// The player pass runs the invincibility (and its flash) from here; the colours it flashes away
// come back from the copy made now. The player taking it is `current_player`.
void give_invincibility(c_player& p) {
    save_player_colours();
    p.invincible = 1;
    p.invincible_timer = 0;
}

void give_bomb(c_player&) { bomb_active = 1; }

void give_extra_life(c_player& p) {
    p.lives += 1;
    play_sfx(snd_1up, sfx_channel_11, 0);
}

// What each kind gives: to a side-view player, to a top-down player (none: taken for nothing), and
// the picture it shows.
struct PowerupKind {
    int kind;
    void (*side_view)(c_player& player);
    void (*top_down)(c_player2& player);
    std::shared_ptr<c_Image>* image;
};
const PowerupKind k_powerup_kinds[] = {
    {1, give_weapon<2, c_player>, give_weapon<2, c_player2>, &img_player_effects_16},
    {2, give_weapon<3, c_player>, give_weapon<3, c_player2>, &img_player_effects_17},
    {3, give_weapon<5, c_player>, give_weapon<5, c_player2>, &img_player_effects_18},
    {4, give_weapon<4, c_player>, give_weapon<4, c_player2>, &img_player_effects_19},
    {5, give_rapid<c_player>, give_rapid<c_player2>, &img_player_effects_20},
    {6, give_invincibility, nullptr, &img_player_effects_21},
    {7, give_bomb, nullptr, &img_player_effects_22},
    {8, give_extra_life, nullptr, &img_bonus_c},
};

// The row of a kind; none for a kind the game does not have.
const PowerupKind* powerup_kind(int kind) {
    for (const PowerupKind& row : k_powerup_kinds)
        if (row.kind == kind) return &row;
    return nullptr;
}

// ---- The pickup counters ----------------------------------------------------------------------------

// The counter of the area (or part of area 7) a side-view pickup is counted for; none in area 6,
// where the top-down pickup counts.
int* side_view_pickup_counter() {
    switch (current_area) {
        case 1: return &pickups_area1;
        case 2: return &pickups_area2;
        case 3: return &pickups_area3;
        case 4: return &pickups_area4;
        case 5: return &pickups_area5;
        case 7: return area7_checkpoint > 0 ? &pickups_area7b : &pickups_area7a;
        default: return nullptr;
    }
}

int* top_down_pickup_counter() { return area6_checkpoint > 0 ? &pickups_area6b : &pickups_area6a; }

// Taken: consumed, sounded and counted whatever the effect did.
void take_powerup(c_powe& p, int* counter) {
    p.picked = 1;
    play_sfx(snd_powerup, sfx_channel_4, 0);
    if (counter != nullptr) *counter += 1;
}

PixelRect powerup_box(const c_powe& p) {
    return {trunc_to_int(p.x + static_cast<float>(k_box_dx)), trunc_to_int(p.y + static_cast<float>(k_box_dy)), k_box_w,
            k_box_h};
}

// ---- The steps of the pass --------------------------------------------------------------------------

bool is_ceiling_area() {
    for (int area : k_ceiling_areas)
        if (area == current_area) return true;
    return false;
}

// Box tops catch a power-up on its way down; in areas 5 and 7 a solid box above turns a rising one
// back down.
void meet_boxes(c_powe& p) {
    if (colbox_list == nullptr || current_area == k_top_down_area) return;
    const bool ceilings = is_ceiling_area();
    colbox_list->walk_borrowed([&](const std::shared_ptr<c_colbox>& box) {
        current_colbox = box;
        if (box->active != 1) return;
        const PixelRect top{box->x, box->y, box->w, box->h};
        if (p.state == k_state_falling && p.vy < 0.0f && rects_touch(powerup_box(p), top)) {
            p.state = k_state_landed;
            p.y = static_cast<float>(box->y - k_rest_above_box);
        }
        if (ceilings && box->box_kind == k_solid_box && p.state == k_state_falling) {
            const PixelRect probe{trunc_to_int(p.x + static_cast<float>(k_ceiling_dx)),
                                  trunc_to_int(p.y + static_cast<float>(k_ceiling_dy)), k_ceiling_w, k_ceiling_h};
            if (rects_touch(probe, top)) {
                p.vy = -1.0f;
                p.y += 1.0f;
            }
        }
    });
    leave_current_on_last(*colbox_list, current_colbox);
}

// The first side-view player in list order who touches it takes it.
void offer_to_side_view_players(c_powe& p) {
    if (player_list == nullptr) return;
    const PowerupKind* row = powerup_kind(p.kind);
    player_list->walk_borrowed([&](const std::shared_ptr<c_player>& player) {
        current_player = player;
        c_player& pl = *player;
        if (pl.state >= k_first_dying_state || pl.lives < 1 || p.picked != 0) return;
        const PixelRect body{trunc_to_int(pl.x + static_cast<float>(pl.box_dx)),
                             trunc_to_int(pl.y + static_cast<float>(pl.box_dy)), pl.box_w, pl.box_h};
        if (!rects_touch(powerup_box(p), body)) return;
        if (row != nullptr) row->side_view(pl);
        take_powerup(p, side_view_pickup_counter());
    });
    leave_current_on_last(*player_list, current_player);
}

// Area 6: the top-down players take it the same way; only weapons and rapid fire do anything there.
void offer_to_top_down_players(c_powe& p) {
    if (area6_player_list == nullptr || current_area != k_top_down_area) return;
    const PowerupKind* row = powerup_kind(p.kind);
    area6_player_list->walk_borrowed([&](const std::shared_ptr<c_player2>& player) {
        current_area6_player = player;
        c_player2& pl = *player;
        if (pl.state >= k_top_down_dying_state || p.picked != 0) return;
        const PixelRect body{trunc_to_int(pl.x + static_cast<float>(k_top_down_dx)),
                             trunc_to_int(pl.y + static_cast<float>(k_top_down_dy)), k_top_down_w, k_top_down_h};
        if (!rects_touch(powerup_box(p), body)) return;
        if (row != nullptr && row->top_down != nullptr) row->top_down(pl);
        take_powerup(p, top_down_pickup_counter());
    });
    leave_current_on_last(*area6_player_list, current_area6_player);
}

// y -= vy, and the fall speeds up to its limit.
void fall(c_powe& p) {
    p.y -= p.vy;
    if (p.vy > k_fall_limit) p.vy -= k_gravity;
}

void move_outside_area6(c_powe& p) {
    if (p.state == k_state_falling) {
        fall(p);
    } else if (p.state == k_state_thrown) {
        p.x += k_thrown_drift;
        fall(p);
    }
}

// The supply crate's power-up hops out to the right and comes back down on the y it left from.
void move_in_area6(c_powe& p) {
    if (p.state != k_state_hopping && p.state != k_state_falling) return;
    if (p.state == k_state_hopping) p.x += k_hop_drift;
    fall(p);
    if (static_cast<float>(p.floor_y) < p.y) {
        p.y = static_cast<float>(p.floor_y);
        p.state = k_state_landed;
    }
}

void land_on_area_floor(c_powe& p) {
    for (const AreaFloor& floor : k_area_floors) {
        if (floor.area != current_area) continue;
        const bool moving = p.state == k_state_falling || (floor.catches_thrown && p.state == k_state_thrown);
        if (moving && p.y > floor.y && p.vy < 0.0f) {
            p.y = floor.y;
            p.state = k_state_landed;
        }
    }
}

}  // namespace

std::span<const RecordField<c_powe>> powerup_fields() { return k_powerup_fields; }

void spawn_powerup(int x, int y, int kind, int state, float vy) {
    auto p = std::make_shared<c_powe>();
    p->x = static_cast<float>(x);
    p->y = static_cast<float>(y);
    p->kind = kind;
    p->state = state;
    p->vy = vy;
    p->frame = 0;
    if (current_area == k_top_down_area) p->floor_y = y;
    if (powerup_list != nullptr) powerup_list->add_last(std::move(p));
}

void move_powerup() {
    if (current_powerup == nullptr) return;
    c_powe& p = *current_powerup;
    if (anim_clock_2 == 0) p.frame = (p.frame + 1) % 6;
    if (current_area == k_top_down_area) {
        move_in_area6(p);
    } else {
        move_outside_area6(p);
    }
    land_on_area_floor(p);
    if (p.state == k_state_landed) p.landed_frames += 1;
    if (p.landed_frames == k_lifetime || p.picked == 1) p.remove = 1;
}

void update_powerup_list() {
    if (powerup_list == nullptr) return;
    for (auto it = powerup_list->begin(); it != powerup_list->end(); ++it) {
        const std::shared_ptr<c_powe>& powerup = *it;
        current_powerup = powerup;
        move_powerup();
        meet_boxes(*powerup);
        offer_to_side_view_players(*powerup);
        offer_to_top_down_players(*powerup);
        if (powerup->remove == 1) powerup_list->unlink(it.node());
    }
}

void draw_powerup() {
    if (current_powerup == nullptr) return;
    const c_powe& p = *current_powerup;
    const PowerupKind* row = powerup_kind(p.kind);
    if (row == nullptr) return;
    if (p.landed_frames >= k_blink_from && anim_clock_4 != 0) return;
    draw_image_frame(*row->image, p.x, p.y, p.frame);
}

void draw_powerup_list() {
    if (powerup_list == nullptr) return;
    powerup_list->walk_borrowed([](const std::shared_ptr<c_powe>& powerup) {
        current_powerup = powerup;
        draw_powerup();
    });
    leave_current_on_last(*powerup_list, current_powerup);
}

}  // namespace zv
