// The players' world for the shot tests: shots fired as the weapons fire them, one shot update
// (move, then resolution, with nothing between unless a case marks a hit as the actor pass
// does), and the particles the impacts leave.
#pragma once

#include <memory>
#include <vector>

#include "actors/particle.h"
#include "actors/projectile.h"
#include "player_world.h"
#include "players/player_shots.h"

namespace zv::test {

class PlayerShotWorld : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        give_sounds({&snd_fire2});
    }

    // Back to an empty world between the cases of a table: no shots, particles, boxes or actors,
    // area 1 with the camera at the origin, no sounds heard.
    static void init_world_lists() {
        player_shot_list->clear();
        particle_list->clear();
        colbox_list->clear();
        actor_list->clear();
        current_player_shot = nullptr;
        current_particle = nullptr;
        current_colbox = nullptr;
        current_area = 1;
        camera_x = 0.0f;
        camera_y = 0.0f;
        clear_sounds();
    }

    // A shot fired from (x, y) as the weapons fire it: current point at the firing point, distance
    // 0, the placeholder heading for the straight shots.
    static std::shared_ptr<c_pats> fire(int type, int x, int y, int dir, int rapid = 0, int ia = 0, int owner = 0,
                                        int variant = k_shot_heading_placeholder) {
        spawn_player_shot(type, x, y, static_cast<float>(y), 0, variant, static_cast<float>(x), ia, dir, rapid, owner);
        return current_player_shot;
    }

    // One shot update without the actor pass: move and stop every shot, then resolve them.
    static void shot_update(int updates = 1) {
        for (int i = 0; i < updates; ++i) {
            move_player_shots();
            resolve_player_shots();
        }
    }

    static bool listed(const std::shared_ptr<c_pats>& shot) {
        for (const std::shared_ptr<c_pats>& s : *player_shot_list)
            if (s == shot) return true;
        return false;
    }
    static std::vector<std::shared_ptr<c_pars>> particles() {
        std::vector<std::shared_ptr<c_pars>> out;
        for (const std::shared_ptr<c_pars>& p : *particle_list) out.push_back(p);
        return out;
    }
    static std::vector<std::shared_ptr<c_pars>> particles_of(int kind) {
        std::vector<std::shared_ptr<c_pars>> out;
        for (const std::shared_ptr<c_pars>& p : *particle_list)
            if (p->kind == kind) out.push_back(p);
        return out;
    }
    static int fire2_plays() {
        int n = 0;
        for (const StartedSound& s : sounds())
            if (s.sound == snd_fire2) {
                EXPECT_EQ(s.channel, sfx_channel_14);
                ++n;
            }
        return n;
    }
};

}  // namespace zv::test
