// A clean world for the enemy-shot behaviours: the actor world with the burst sound made
// observable, the camera at a known place, and helpers that spawn one shot and run the pass.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "actor_test_support.h"
#include "actors/projectile.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/world_clocks.h"

namespace zv::test {

// The sound-event id of snd_explo3.
inline constexpr int k_sound_explo3 = 11;

class ShotWorld : public ActorWorld {
protected:
    void SetUp() override {
        ActorWorld::SetUp();
        snd_explo3 = std::make_shared<c_Sound>();
        current_area = 2;  // no water
        camera_x = 100.0f;
        camera_y = 50.0f;
    }

    // A shot of `type` at the middle of the view, every other field 0.
    std::shared_ptr<c_pats> shot(int type, int state = 0) {
        return spawn_enemy_shot(type, 260, 170, state, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    }
    // One visit of the enemy-shot pass, clocks as they stand.
    static void pass() { update_enemy_shot_list(); }
    // One world update of the clocks and the shots.
    static void update() {
        tick_global_clocks();
        update_enemy_shot_list();
    }
    static bool in_list(const std::shared_ptr<c_pats>& s) {
        bool found = false;
        for (const auto& each : *enemy_shot_list)
            if (each == s) found = true;
        return found;
    }
    // Puts every animation clock the shots read on one value.
    static void set_clocks(int value) {
        anim_clock_2 = anim_clock_3 = anim_clock_4 = anim_clock_5 = anim_clock_6 = anim_clock_7 = value;
    }
};

}  // namespace zv::test
