// A clean world for the players' tests: every list made and empty, one machine, area 1 with the
// camera at the origin, input at rest, a few hand-made terrain boxes per case, players placed the
// way the area scripts place them, keys and pads pressed through the platform's own injection
// path, and a step that runs one update of the world passes in the shell's order.
//
// The step leaves out only the area scripts: they place players, move the camera and build the
// area's boxes, which is exactly what each case sets up by hand here, so a case keeps its meaning
// once the scripts are filled.
#pragma once

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/placement.h"
#include "actors/actor.h"
#include "actors/bomb_blast.h"
#include "actors/particle.h"
#include "actors/powerups/powerup.h"
#include "actors/projectile.h"
#include "actors/unit_grid.h"
#include "data/entities.h"
#include "data/globals.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/colbox.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "players/player.h"
#include "players/player_passes.h"
#include "players/player_spawn.h"
#include "shell/base.h"
#include "shell/flow_test_support.h"
#include "shell/game_flow.h"
#include "shell/hold_counters.h"
#include "shell/input_layer.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"
#include "steam/netplay.h"
#include "support/test_host.h"

namespace zv::test {

// One sound started through the sound entry point.
struct StartedSound {
    std::shared_ptr<c_Sound> sound;
    int channel = 0;
};

// The box of area 1's start floor, in the levels' record shape.
struct BoxRow {
    int x, y, w, h, kind;
};
inline constexpr BoxRow k_area1_start_floor = {0, 194, 817, 50, 0};

class PlayerWorld : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        app_ = std::make_shared<c_base>();
        sounds_.clear();
        sound_start_watcher = &PlayerWorld::note_sound;
    }

    // The globals, lists and input of a clean area-1 world on this machine, offline.
    static void reset_world() {
        init_globals();
        create_entity_lists();
        reset_input();
        steam_running = 0;
        netplay_active = 0;
        netplay_role = 0;
        current_area = 1;
        camera_x = 0.0f;
        camera_y = 0.0f;
    }

    void TearDown() override {
        sound_start_watcher = nullptr;
        sounds_.clear();
        reset_keys_and_pads();
        init_globals();
    }

    // ---- Terrain ---------------------------------------------------------------------------------
    // Appends one box to `colbox_list`, in play.
    static std::shared_ptr<c_colbox> add_box(const BoxRow& row) {
        return place_box(row.x, row.y, row.w, row.h, row.kind, 1);
    }
    static void add_boxes(std::initializer_list<BoxRow> rows) {
        for (const BoxRow& r : rows) add_box(r);
    }

    // ---- Players ---------------------------------------------------------------------------------
    // Places a player as an area script does: no vertical speed, not shielded.
    static std::shared_ptr<c_player> place_player(int index, int x, int y, int lives = 3, int weapon = 1,
                                                  int rapid = 0) {
        return spawn_player(x, y, 0.0f, lives, weapon, rapid, index, 0);
    }
    // A player standing on a box whose top is at box_top.
    static std::shared_ptr<c_player> place_player_on(int index, int x, int box_top, int lives = 3, int weapon = 1,
                                                     int rapid = 0) {
        return place_player(index, x, box_top - 33, lives, weapon, rapid);
    }
    // The players in list order.
    static std::vector<std::shared_ptr<c_player>> players() {
        std::vector<std::shared_ptr<c_player>> out;
        for (const std::shared_ptr<c_player>& p : *player_list) out.push_back(p);
        return out;
    }

    // ---- Shots -----------------------------------------------------------------------------------------
    // Marks a player shot as the actor pass marks one that struck an actor: spent (state 1); the
    // normal shots and the weapon-2 sparks as hits, a spent weapon-1 bolt with hit -1 and its
    // impact 8.0, and the weapon-4 flame spent without a hit.
    static void mark_actor_hit(c_pats& shot) {
        shot.state = 1;
        if ((shot.kind >= 1 && shot.kind <= 5) || shot.kind == 431) {
            shot.hit = 1;
        } else if (shot.kind == 432) {
            shot.hit = -1;
            shot.fc = 8.0f;
        }
    }

    // ---- Keys and pads ----------------------------------------------------------------------------
    // The GLFW key that the game reads as this key code (Windows virtual-key numbering).
    static int glfw_key_of(int code) {
        for (const c_KeyTranslation& t : fw_key_translations())
            if (t.code == code) return t.glfw_key;
        ADD_FAILURE() << "no key reads as code " << code;
        return GLFW_KEY_UNKNOWN;
    }
    // Holds the key down from now on (one press).
    static void press_key(int code) { fw_input_inject_key(glfw_key_of(code), true); }
    static void release_key(int code) { fw_input_inject_key(glfw_key_of(code), false); }

    // The two pad slots; plugging a pad in makes the scripted pads the framework's pad source.
    ScriptedPads& pads() {
        if (!pads_) pads_ = std::make_unique<ScriptedPads>();
        return *pads_;
    }
    void set_pad(int pad, const PadReport& report) { pads().pads[static_cast<size_t>(pad)] = report; }
    void unplug_pad(int pad) { pads().pads[static_cast<size_t>(pad)].reset(); }
    // Every key up, every pad unplugged, the pad tables as at program start.
    void reset_keys_and_pads() {
        pads_.reset();
        reset_input();
    }

    // ---- Updates ------------------------------------------------------------------------------------
    // One update as the host runs it, minus the area scripts: read the pads with the window
    // events, count the held inputs, run the world passes, then clear the key presses.
    void step(int updates = 1) {
        for (int i = 0; i < updates; ++i) {
            fw_input_poll();
            update_input_hold_counters();
            run_world_passes();
            fw_input_clear_hits();
        }
    }

    // The world passes in the shell's update order, without the area scripts.
    void run_world_passes() {
        tick_global_clocks();
        wind_down_after_boss();
        update_bomb_blast();
        move_player_shots();
        update_actor_list();
        update_unit_list();
        resolve_player_shots();
        update_particle_list();
        update_players(*app_);
        update_powerup_list();
        update_enemy_shot_list();
        update_collision_boxes();
        update_kill_score_factor();
        update_area_transition(*app_);
    }

    // ---- Sounds -------------------------------------------------------------------------------------
    // Gives the slots sounds of their own (without samples, so nothing is heard), so that a test can
    // tell which sound started.
    static void give_sounds(std::initializer_list<std::shared_ptr<c_Sound>*> slots) {
        for (std::shared_ptr<c_Sound>* slot : slots) *slot = std::make_shared<c_Sound>();
    }
    // The sounds started since the last clear, in order.
    static const std::vector<StartedSound>& sounds() { return sounds_; }
    static void clear_sounds() { sounds_.clear(); }

    c_base& app() { return *app_; }

private:
    static void note_sound(const std::shared_ptr<c_Sound>& sound, int channel) { sounds_.push_back({sound, channel}); }

    static inline std::vector<StartedSound> sounds_;
    std::shared_ptr<c_base> app_;
    std::unique_ptr<ScriptedPads> pads_;
};

}  // namespace zv::test
