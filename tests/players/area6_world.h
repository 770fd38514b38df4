// The players' world in area 6: the update tests' world set to area 6, area-6 players placed the
// way the area-6 script places them, and a frame that runs the players' driver as the shell does
// (the input read, the clocks advanced, every player's update and terrain pass, the rejoin, the key
// presses cleared). Keys are held by letter as in the update tests' world (set_held).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actors/kill_player.h"
#include "update_world.h"
#include "players/area6_player.h"
#include "players/area6_weapons.h"

namespace zv::test {

class Area6World : public UpdateWorld {
protected:
    void SetUp() override {
        UpdateWorld::SetUp();
        fresh_area6();
    }

    void fresh_area6() {
        current_area = 6;
        camera_x = 0.0f;
        camera_y = 2700.0f;
        give_sounds({&snd_dead, &snd_1up, &music_stageclear, &snd_shot, &snd_mgun, &snd_spread, &snd_fire, &snd_laser,
                     &snd_def_alt1, &snd_def_alt2, &snd_mgun_alt1, &snd_mgun_alt2, &snd_spread_alt1,
                     &snd_spread_alt2, &snd_fire_alt1, &snd_fire_alt2, &snd_laser_alt1, &snd_laser_alt2});
        for (uint8_t* event : {&max_charge_event_1, &max_charge_event_2, &max_charge_event_3, &max_charge_event_4,
                               &max_charge_event_5})
            *event = 0;
    }

    // A clean area-6 world again inside one case.
    void fresh_world() {
        release_all(0);
        release_all(1);
        UpdateWorld::fresh_world();
        fresh_area6();
    }

    // Player `index` at (x, y) as the area-6 script places it: facing up, no shield.
    static std::shared_ptr<c_player2> place(int index = 0, int x = 300, int y = 2800, int lives = 3, int weapon = 1,
                                            int rapid = 0) {
        return spawn_player2(x, y, lives, weapon, rapid, index, 0);
    }

    static std::vector<std::shared_ptr<c_player2>> players2() {
        std::vector<std::shared_ptr<c_player2>> out;
        for (const std::shared_ptr<c_player2>& p : *area6_player_list) out.push_back(p);
        return out;
    }

    // One update of the players' driver with the input read and the clocks advanced as the host does.
    void frame(int updates = 1) {
        for (int i = 0; i < updates; ++i) {
            fw_input_poll();
            update_input_hold_counters();
            tick_global_clocks();
            update_players(app());
            fw_input_clear_hits();
        }
    }

    // The death an area-6 hazard starts.
    static void kill(const std::shared_ptr<c_player2>& p) { kill_topdown_player(*p); }
    using UpdateWorld::kill;

    static std::vector<std::shared_ptr<c_pats>> shots_of(int type) {
        std::vector<std::shared_ptr<c_pats>> out;
        for (const std::shared_ptr<c_pats>& s : *player_shot_list)
            if (s->kind == type) out.push_back(s);
        return out;
    }
    static int glows() {
        int n = 0;
        for (const std::shared_ptr<c_pats>& s : *enemy_shot_list)
            if (s->kind == 428) ++n;
        return n;
    }
};

}  // namespace zv::test
