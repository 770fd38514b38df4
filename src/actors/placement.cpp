/*
 * Creates one record per call with only the given fields set, links it into its world list when
 * that list exists, and returns it either way. A scripted scene can therefore still hold and
 * inspect a record even when no list is set up.
 */
#include "actors/placement.h"

#include "data/entities.h"

namespace zv {

std::shared_ptr<c_pats> place_player_shot(int type, float x, float y, int state, int ia, int owner) {
    auto shot = std::make_shared<c_pats>();
    shot->kind = type;
    shot->x = x;
    shot->y = y;
    // The current point (fb, fa) starts at the firing point; fb takes x and fa takes y, which is
    // the reverse of their order in the struct.
    shot->fb = x;
    shot->fa = y;
    shot->state = state;
    shot->ia = ia;
    shot->owner = owner;
    if (player_shot_list != nullptr) player_shot_list->add_last(shot);
    return shot;
}

std::shared_ptr<c_pars> place_particle(int kind, float x, float y, int sub, float fa, int frame) {
    auto particle = std::make_shared<c_pars>();
    particle->kind = kind;
    particle->x = x;
    particle->y = y;
    particle->sub = sub;
    particle->fa = fa;
    particle->frame = frame;
    if (particle_list != nullptr) particle_list->add_last(particle);
    return particle;
}

std::shared_ptr<c_player> place_player(int index, float x, float y, int state, int lives, int box_dx, int box_dy,
                                       int box_w, int box_h) {
    auto player = std::make_shared<c_player>();
    player->player_index = index;
    player->x = x;
    player->y = y;
    player->state = state;
    player->lives = lives;
    player->box_dx = box_dx;
    player->box_dy = box_dy;
    player->box_w = box_w;
    player->box_h = box_h;
    if (player_list != nullptr) {
        // Only index 1 is linked at the front; every other index, including any out-of-range one,
        // is appended. So placing player 1 and then player 2 puts player 2 ahead of player 1 in
        // the list.
        if (index == 1) {
            player_list->add_first(player);
        } else {
            player_list->add_last(player);
        }
    }
    return player;
}

std::shared_ptr<c_colbox> place_box(int x, int y, int w, int h, int kind, int active) {
    auto box = std::make_shared<c_colbox>();
    box->x = x;
    box->y = y;
    box->w = w;
    box->h = h;
    box->box_kind = kind;
    box->active = active;
    if (colbox_list != nullptr) colbox_list->add_last(box);
    return box;
}

}  // namespace zv
