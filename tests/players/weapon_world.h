// The players' world for the weapon tests: a placed player whose weapon steps run in the order of
// the player's update (the fire and charge block, the surface timer that follows it, the shot step
// and the charge glow), with the fire and charge keys pressed through the platform's injection
// path and every weapon sound a slot of its own.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "player_world.h"
#include "players/player_shots.h"
#include "players/weapons.h"

namespace zv::test {

class WeaponWorld : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        give_sounds({&snd_shot, &snd_mgun, &snd_spread, &snd_fire, &snd_laser, &snd_def_alt1, &snd_def_alt2,
                     &snd_mgun_alt1, &snd_mgun_alt2, &snd_spread_alt1, &snd_spread_alt2, &snd_fire_alt1,
                     &snd_fire_alt2, &snd_laser_alt1, &snd_laser_alt2});
        // The full-charge events are the shell's and only the return to the title clears them,
        // not the clean world, so each case starts them at 0 itself.
        for (uint8_t* event : {&max_charge_event_1, &max_charge_event_2, &max_charge_event_3, &max_charge_event_4,
                               &max_charge_event_5})
            *event = 0;
    }

    // Player 1 standing right on area 1's start floor, dry, with the weapon and rapid value given.
    std::shared_ptr<c_player> gunner(int weapon, int rapid = 0, int index = 0) {
        add_box(k_area1_start_floor);
        auto p = place_player_on(index, 100, k_area1_start_floor.y, 3, weapon, rapid);
        p->surface_timer = 5;
        return p;
    }

    static int fire_key(int index) { return index == 0 ? p1_key_fire : p2_key_fire; }
    static int charge_key(int index) { return index == 0 ? p1_key_charge : p2_key_charge; }
    void hold_fire(const c_player& p, bool down) {
        down ? press_key(fire_key(p.player_index)) : release_key(fire_key(p.player_index));
    }
    void hold_charge(const c_player& p, bool down) {
        down ? press_key(charge_key(p.player_index)) : release_key(charge_key(p.player_index));
    }

    // One update of the player's weapon steps, in the update's order, with the input read and the
    // clocks advanced as the host does.
    void weapon_update(const std::shared_ptr<c_player>& p, int updates = 1) {
        for (int i = 0; i < updates; ++i) {
            fw_input_poll();
            update_input_hold_counters();
            tick_global_clocks();
            current_player = p;
            c_player::run_fire_block(p);
            // The surface timer: it counts to 5 while the player is not submerged.
            if (p->state < 11) p->dive_timer = 0;
            p->surface_timer = p->dive_timer == 0 ? std::min(p->surface_timer + 1, 5) : 0;
            c_player::run_shot_step(p);
            c_player::spawn_charge_effect(p);
            fw_input_clear_hits();
        }
    }

    // The shots of the list, optionally only those of one type.
    static std::vector<std::shared_ptr<c_pats>> shots(int type = -1) {
        std::vector<std::shared_ptr<c_pats>> out;
        for (const std::shared_ptr<c_pats>& s : *player_shot_list)
            if (type < 0 || s->kind == type) out.push_back(s);
        return out;
    }
    static std::vector<std::shared_ptr<c_pars>> carriers() {
        std::vector<std::shared_ptr<c_pars>> out;
        for (const std::shared_ptr<c_pars>& c : *particle_list)
            if (c->kind == 7) out.push_back(c);
        return out;
    }
    static std::vector<std::shared_ptr<c_pats>> glows() {
        std::vector<std::shared_ptr<c_pats>> out;
        for (const std::shared_ptr<c_pats>& s : *enemy_shot_list)
            if (s->kind == k_shot_charge_glow) out.push_back(s);
        return out;
    }
    static int shot_count() { return static_cast<int>(shots().size()); }
};

}  // namespace zv::test
