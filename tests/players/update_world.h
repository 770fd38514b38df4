// The players' world for the update and terrain tests: the shared players' world, plus a frame
// that steps the side-view players the way the player driver does (each player's update, then its
// terrain pass, then its frame movement; finished players leave the list), the death a hazard
// starts, and the sounds and effects a case looks for.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/kill_player.h"
#include "actors/projectile.h"
#include "player_world.h"
#include "players/player_terrain.h"
#include "players/player_update.h"

namespace zv::test {

class UpdateWorld : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        give_sounds({&snd_splash, &snd_dead, &snd_foot});
    }

    // A clean world again inside one case, for tables of cases that each start afresh.
    void fresh_world() {
        reset_keys_and_pads();
        reset_world();
        clear_sounds();
        give_sounds({&snd_splash, &snd_dead, &snd_foot});
    }

    // The area-1 start in miniature: its floor, and player 1 placed at (120, 70) with 4 lives and
    // weapon 1, as the area-1 script places it.
    std::shared_ptr<c_player> area1_start() {
        add_box(k_area1_start_floor);
        return place_player(0, 120, 70, 4, 1);
    }

    // One update of the side-view players as the driver steps them, with the input read, the
    // clocks advanced and the key presses cleared as the host does.
    void frame(int updates = 1) {
        for (int i = 0; i < updates; ++i) {
            fw_input_poll();
            update_input_hold_counters();
            tick_global_clocks();
            for (const std::shared_ptr<c_player>& p : *player_list) {
                current_player = p;
                c_player::update(p);
                collide_player_with_terrain(p);
                p->frame_dx = p->x - p->frame_start_x;
                p->frame_dy = p->y - p->frame_start_y;
                if (p->finished == 1) player_list->remove_each(p);
            }
            fw_input_clear_hits();
        }
    }

    // Keys held by name for player 1 (or 2).
    static int key_of(int index, int control) {
        const bool one = index == 0;
        switch (control) {
            case k_direction_right: return one ? p1_key_right : p2_key_right;
            case k_direction_left: return one ? p1_key_left : p2_key_left;
            case k_direction_up: return one ? p1_key_up : p2_key_up;
            case k_direction_down: return one ? p1_key_down : p2_key_down;
            default: return 0;
        }
    }
    static int button_of(int index, int control) {
        const bool one = index == 0;
        switch (control) {
            case k_control_jump: return one ? p1_key_jump : p2_key_jump;
            case k_control_fire: return one ? p1_key_fire : p2_key_fire;
            case k_control_charge: return one ? p1_key_charge : p2_key_charge;
            case k_control_lock: return one ? p1_key_lock : p2_key_lock;
            default: return 0;
        }
    }
    // Holds (or lets go of) the keys of a set of controls: directions as 'R', 'L', 'U', 'D',
    // buttons as 'J' jump, 'F' fire, 'C' charge, 'K' lock.
    void hold(const char* keys, bool down = true, int index = 0) {
        for (const char* k = keys; *k != '\0'; ++k) {
            const int code = code_of(*k, index);
            if (code != 0) down ? press_key(code) : release_key(code);
        }
    }
    void release_all(int index = 0) {
        hold("RLUDJFCK", false, index);
        held_ = "";
    }
    // Makes exactly these keys held for the next frame: keys already held stay down (no new press),
    // keys not named are let go, newly named keys are pressed.
    void set_held(const std::string& keys, int index = 0) {
        for (char k : held_)
            if (keys.find(k) == std::string::npos) hold(std::string(1, k).c_str(), false, index);
        for (char k : keys)
            if (held_.find(k) == std::string::npos) hold(std::string(1, k).c_str(), true, index);
        held_ = keys;
    }

    // The death a hazard starts (13 knocked left, 14 knocked right).
    static void kill(const std::shared_ptr<c_player>& p, int state) { kill_player(*p, state); }

    // The splash effects in the enemy-shot list.
    static std::vector<std::shared_ptr<c_pats>> splashes() {
        std::vector<std::shared_ptr<c_pats>> out;
        for (const std::shared_ptr<c_pats>& s : *enemy_shot_list)
            if (s->kind == 427) out.push_back(s);
        return out;
    }
    // Sounds of one slot started since the last clear.
    static int started(const std::shared_ptr<c_Sound>& sound, int channel) {
        int n = 0;
        for (const StartedSound& s : sounds())
            if (s.sound == sound && s.channel == channel) ++n;
        return n;
    }
    // Screen shutters (kind 125, state 1) in the actor list.
    static int shutters() {
        int n = 0;
        for (const std::shared_ptr<c_med>& a : *actor_list)
            if (a->kind == 125 && a->state == 1) ++n;
        return n;
    }

private:
    std::string held_;

    static int code_of(char k, int index) {
        switch (k) {
            case 'R': return key_of(index, k_direction_right);
            case 'L': return key_of(index, k_direction_left);
            case 'U': return key_of(index, k_direction_up);
            case 'D': return key_of(index, k_direction_down);
            case 'J': return button_of(index, k_control_jump);
            case 'F': return button_of(index, k_control_fire);
            case 'C': return button_of(index, k_control_charge);
            case 'K': return button_of(index, k_control_lock);
            default: return 0;
        }
    }
};

}  // namespace zv::test
