// A clean area-1 world for the script tests: the players' test world (every list made and empty,
// one machine, input at rest, sounds noted) with the script's own entry conditions, a way to put
// the script on any frame, players set in the states the camera rules read, and the online roles.
// Any area's tests start a clean world in their area with `fresh_area` and place their players as
// `Runner`s.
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

// A player as the running areas' camera rules see him, placed by `put_runner`.
struct Runner {
    int index;
    float x, y;
    int state = 1;            // 1 standing, 3 running right, 7 airborne, 13 and 14 dying, 28 the exit walk
    int drift_dir = 0;        // 1 right while airborne
    int aim_lock = 0;
    float respawn_x = -1.0f;  // -1: where the player stands
    float respawn_y = -1.0f;
    int state_timer = 0;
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
    static void mid_area(float cx, float cy, int progress) {
        mid_area(cx);
        camera_y = cy;
        area_progress = progress;
    }
    static void set_players(int count, int in_play) {
        player_count = count;
        players_in_play = in_play;
    }

    // Where a player enters an area.
    struct EntrySpot {
        float x, y;
    };
    // The frame-2 entry of the areas whose players walk straight in: with one player, two, either of
    // them out of lives, and in each online role, who enters where, in list order (player 2 first),
    // and that nobody enters again. `fresh` leaves a clean world in the area, `run` runs frames of
    // its script.
    static void expect_players_enter_on_frame_two(void (*fresh)(), void (*run)(int), EntrySpot p1, EntrySpot p2) {
        struct Entry {
            int index;
            EntrySpot at;
        };
        struct Case {
            const char* what;
            int players;
            int p1_lives, p2_lives;
            Role role;
            std::vector<Entry> present;  // in list order
        };
        const Case cases[] = {
            {"one player", 1, 3, 0, k_offline, {{0, p1}}},
            {"one player with no lives left", 1, 0, 0, k_offline, {}},
            {"one player: player 2's lives bring nobody", 1, 3, 2, k_offline, {{0, p1}}},
            {"two players: player 2 first, then player 1", 2, 3, 3, k_offline, {{1, p2}, {0, p1}}},
            {"two players, player 2 out of lives", 2, 3, 0, k_offline, {{0, p1}}},
            {"two players, player 1 out of lives", 2, 0, 1, k_offline, {{1, p2}}},
            {"the host without Steam brings them in", 2, 3, 3, k_host_without_steam, {{1, p2}, {0, p1}}},
            {"the online client brings nobody in", 2, 3, 3, k_client, {}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            fresh();
            set_role(c.role);
            set_players(c.players, c.players);
            p1_lives = c.p1_lives;
            p2_lives = c.p2_lives;
            level_frame = 0;
            run(1);
            EXPECT_EQ(player_list->count(), 0) << "nobody on frame 1";
            run(1);
            const auto in = players();
            ASSERT_EQ(in.size(), c.present.size());
            for (std::size_t i = 0; i < in.size(); ++i) {
                EXPECT_EQ(in[i]->player_index, c.present[i].index);
                EXPECT_EQ(in[i]->x, c.present[i].at.x);
                EXPECT_EQ(in[i]->y, c.present[i].at.y);
            }
            run(8);
            EXPECT_EQ(players().size(), c.present.size()) << "nobody enters again";
        }
    }

    // A clean world in area `area`, with no sound heard yet.
    static void fresh_area(int area) {
        reset_world();
        current_area = area;
        clear_sounds();
    }

    static std::shared_ptr<c_player> put_runner(const Runner& r) {
        auto p = place_player(r.index, static_cast<int>(r.x), static_cast<int>(r.y));
        p->x = r.x;
        p->y = r.y;
        p->state = r.state;
        p->drift_dir = r.drift_dir;
        p->aim_lock = r.aim_lock;
        p->respawn_x = r.respawn_x < 0.0f ? r.x : r.respawn_x;
        p->respawn_y = r.respawn_y < 0.0f ? r.y : r.respawn_y;
        p->state_timer = r.state_timer;
        return p;
    }

    // How often `track` was started on the music channel.
    static int music_starts(const std::shared_ptr<c_Sound>& track) {
        int n = 0;
        for (const StartedSound& s : sounds())
            if (s.sound == track && s.channel == music_channel) ++n;
        return n;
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
    // The actors in list order.
    static std::vector<std::shared_ptr<c_med>> actors() {
        std::vector<std::shared_ptr<c_med>> out;
        for (const auto& a : *actor_list) out.push_back(a);
        return out;
    }
    static std::shared_ptr<c_med> add_actor(int x, int y, int kind) {
        return spawn_actor(x, y, kind, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    }
};

}  // namespace zv::test
