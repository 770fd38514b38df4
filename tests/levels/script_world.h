// A clean area-1 world for the script tests: the players' test world (every list made and empty,
// one machine, input at rest, sounds noted) with the script's own entry conditions, a way to put
// the script on any frame, players set in the states the camera rules read, and the online roles.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/actor.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/world.h"
#include "levels/area_scripts.h"
#include "players/player.h"
#include "players/player_world.h"
#include "shell/shell_state.h"
#include "steam/netplay.h"

namespace zv::test {

// This machine's part in an online game.
struct Role {
    const char* name;
    uint8_t active;
    int role;
    int steam;
};
inline constexpr Role k_offline = {"offline", 0, 0, 0};
inline constexpr Role k_running_host = {"host with Steam running", 1, 1, 1};
inline constexpr Role k_host_without_steam = {"host with Steam stopped", 1, 1, 0};
inline constexpr Role k_client = {"client", 1, 2, 1};

// A player as the camera rules see it.
struct PlayerSetup {
    int index;
    float x;
    int state;          // 1 standing, 3 running right, 7 airborne, 11 wading right, 17.. exit walks
    int drift_dir = 0;  // 1 right, 2 left while airborne
    int aim_lock = 0;   // 1: a running player does not advance this frame
    float respawn_x = -1.0f;  // the last take-off point; -1: where the player stands
};

class ScriptWorld : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        current_area = 1;
        level_frame = 0;
        player_count = 1;
        players_in_play = 1;
        difficulty = u"normal";
        update_rate = 60;
    }

    static void set_role(const Role& r) {
        netplay_active = r.active;
        netplay_role = r.role;
        steam_running = r.steam;
    }

    // One frame of the area-1 script.
    void run_script(int frames = 1) {
        for (int i = 0; i < frames; ++i) run_area1_script(app());
    }
    // From the area's start (level_frame 0) through frame `last`.
    void play_to_frame(int last) {
        level_frame = 0;
        run_script(last);
    }
    // Past every timed event of the area, so that only the every-frame rules act.
    static void mid_area(float camera) {
        level_frame = 1000;
        camera_x = camera;
    }

    static std::shared_ptr<c_player> put_player(const PlayerSetup& s) {
        auto p = place_player(s.index, static_cast<int>(s.x), 150);
        p->x = s.x;
        p->state = s.state;
        p->drift_dir = s.drift_dir;
        p->aim_lock = s.aim_lock;
        p->respawn_x = s.respawn_x < 0.0f ? s.x : s.respawn_x;
        return p;
    }

    // The enemy shots of one type, in list order.
    static std::vector<std::shared_ptr<c_pats>> shots_of_type(int type) {
        std::vector<std::shared_ptr<c_pats>> out;
        for (const auto& s : *enemy_shot_list)
            if (s->kind == type) out.push_back(s);
        return out;
    }
    static int actors_of_kind(int kind) {
        int n = 0;
        for (const auto& a : *actor_list)
            if (a->kind == kind) ++n;
        return n;
    }
    static std::shared_ptr<c_med> add_actor(int x, int y, int kind) {
        return spawn_actor(x, y, kind, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    }
};

}  // namespace zv::test
