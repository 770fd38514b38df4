// A clean title for the menu input: every list made and empty, one title object as the current
// one, offline play, the menu sound made observable, and dialogs placed by hand where a case needs
// them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "actors/actor.h"
#include "data/entities.h"
#include "data/globals.h"
#include "data/slots.h"
#include "data/world.h"
#include "frontend/menu_widgets.h"
#include "frontend/title.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "shell/base.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "steam/netplay.h"
#include "support/test_host.h"

namespace zv::test {

inline std::vector<std::shared_ptr<c_Sound>> menu_sounds_heard;

inline void hear_menu_sound(const std::shared_ptr<c_Sound>& sound, int channel) {
    if (sound == snd_menu && channel == sfx_channel_11) menu_sounds_heard.push_back(sound);
}

class MenuWorld : public ::testing::Test {
protected:
    void SetUp() override {
        init_globals();
        create_entity_lists();
        std::filesystem::create_directories("data");
        netplay_active = 0;
        netplay_role = 0;
        netplay_selected = 0;
        netplay_in_packet = NetplayFramePacket{};
        menu_back_request = 0;
        partner_back_frames = 0;
        steam_running = 0;
        snd_menu = std::make_shared<c_Sound>();
        menu_sounds_heard.clear();
        sound_start_watcher = hear_menu_sound;
        fw_input_clear_hits();
        intro = std::make_shared<c_Intro>();
        intro->page = 0;
        intro->main_choice = 1;
        intro->control_owner = 1;
        intro_list->add_last(intro);
        current_intro = intro;
    }
    void TearDown() override {
        sound_start_watcher = nullptr;
        netplay_active = 0;
        netplay_role = 0;
        fw_input_clear_hits();
        init_globals();
    }

    // A dialog of that item as the title spawns it, open (its open flag set and open for `count`
    // updates) or closed.
    static std::shared_ptr<c_med> dialog(int item, int count, bool open = true) {
        auto d = spawn_actor(-170, 185, k_widget_dialog, 0, item, open ? 1 : 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        d->i7 = count;
        return d;
    }
    static std::vector<std::shared_ptr<c_med>> slot_cards() {
        std::vector<std::shared_ptr<c_med>> cards;
        for (int x : {63, 230, -110, 330}) {
            cards.push_back(spawn_actor(x, -133, k_widget_slot_card, 0, 0, 0, 0, 0, 0, 0, x == 63 ? 1 : 0, 0.0f,
                                        0.0f, 0.0f));
        }
        return cards;
    }

    // One update of the menu input with the hold counter at 1 (a fresh press), then released.
    void press(int& hold_counter) {
        hold_counter = 1;
        handle_menu_input(app);
        hold_counter = 0;
    }
    void update_without_press() { handle_menu_input(app); }

    TempWorkdir workdir;
    c_base app;
    std::shared_ptr<c_Intro> intro;
};

}  // namespace zv::test
