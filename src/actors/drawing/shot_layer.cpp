// The shot layer: every enemy shot and effect by its type, then the glows that must cover every
// other shot, each in a walk of its own over the whole list. The walks borrow the lists (drawing
// neither adds nor removes) and leave the current objects on the last element, where walks through
// them would have left them.
#include <array>

#include "actors/actor.h"
#include "actors/current_objects.h"
#include "actors/drawing/draw_rows.h"
#include "actors/drawing/shot_drawing.h"
#include "actors/drawing/shot_row_writing.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/slots.h"
#include "shell/sprite_draw.h"

namespace zv {

namespace {

using namespace shot_rows;

// Walk 2: the flashes of type 109 and the type-100 sprites.
constexpr ShotRow k_flash_rows[] = {
    plain(109, &img_player_effects_5).when(is(V::state, 1)).glow(),
    plain(109, &img_player_effects_6).when(is(V::state, 2)).glow(),
    plain(100, &img_en_boss9_atlas_26),
};

// Walk 4: type 402 while it flies (state 0); once it lands the foreground actor layer draws it.
constexpr ShotRow k_type_402_rows[] = {
    plain(402, &img_player_effects_6).when(is(V::state, 0), is(V::variant, 0)).glow(),
    plain(402, &img_player_effects_5).when(is(V::state, 0), is(V::variant, 1)).glow(),
};

// Walk 5: type 403 shows from its eighth step on.
constexpr ShotRow k_type_403_rows[] = {
    plain(403, &img_player_effects_6).when(above(V::variant, 7)).glow(),
};

// Walk 6: type 406.
constexpr ShotRow k_type_406_rows[] = {
    plain(406, &img_player_effects_6).glow(),
};

// The walks' shot types run up to here.
constexpr int k_highest_walked_type = 460;
using WalkRows = DrawRowIndex<c_pats, k_highest_walked_type>;
const WalkRows k_flash_walk{k_flash_rows};
const WalkRows k_type_402_walk{k_type_402_rows};
const WalkRows k_type_403_walk{k_type_403_rows};
const WalkRows k_type_406_walk{k_type_406_rows};

// Walk 3: the glows of two actor kinds over the shots.
struct ActorGlow {
    int kind;
    int i6;  // -1: any
    std::shared_ptr<c_Image>* image;
};
constexpr ActorGlow k_actor_glows[] = {
    {112, 1, &img_player_effects_5},
    {112, 2, &img_player_effects_6},
    {117, -1, &img_enemy_atlas2_47},
};

void walk_every_shot() {
    enemy_shot_list->walk_borrowed([](const std::shared_ptr<c_pats>& shot) { draw_shot_by_type(*shot); });
    leave_current_on_last(*enemy_shot_list, current_enemy_shot);
}

void walk_flashes() { draw_rows_over_list(enemy_shot_list, k_flash_walk, current_enemy_shot); }

void walk_actor_glows() {
    if (actor_list == nullptr) return;
    actor_list->walk_borrowed([](const std::shared_ptr<c_med>& held) {
        const c_med& actor = *held;
        for (const ActorGlow& glow : k_actor_glows) {
            if (glow.kind != actor.kind || (glow.i6 >= 0 && glow.i6 != actor.i6)) continue;
            set_effect_blend(1);
            draw_image_frame(*glow.image, actor.x, actor.y, actor.frame);
            set_effect_blend(0);
        }
    });
    leave_current_on_last(*actor_list, current_actor);
}

void walk_type_402() { draw_rows_over_list(enemy_shot_list, k_type_402_walk, current_enemy_shot); }
void walk_type_403() { draw_rows_over_list(enemy_shot_list, k_type_403_walk, current_enemy_shot); }
void walk_type_406() { draw_rows_over_list(enemy_shot_list, k_type_406_walk, current_enemy_shot); }

struct LayerWalk {
    const char* name;
    void (*walk)();
};

// The order of the walks is the order the shots cover each other.
constexpr std::array<LayerWalk, 6> k_shot_layer_walks{{
    {"every enemy shot by type", walk_every_shot},
    {"flashes of type 109, sprites of type 100", walk_flashes},
    {"glows of actor kinds 112 and 117", walk_actor_glows},
    {"type 402 in flight", walk_type_402},
    {"type 403 from its eighth step", walk_type_403},
    {"type 406", walk_type_406},
}};

}  // namespace

void draw_shot_layer() {
    if (enemy_shot_list == nullptr) return;
    for (const LayerWalk& walk : k_shot_layer_walks) walk.walk();
}

}  // namespace zv
