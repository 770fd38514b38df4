// A clean title for the dialogs and the controls list: the lists made and empty, one title object
// as the current one, the sounds the dialogs play made observable, input at rest, and widgets
// placed by hand where a case needs them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "actors/actor.h"
#include "data/entities.h"
#include "data/globals.h"
#include "data/slots.h"
#include "frontend/menu_dialogs.h"
#include "frontend/menu_widgets.h"
#include "frontend/title.h"
#include "platform/audio.h"
#include "shell/base.h"
#include "shell/flow_test_support.h"
#include "shell/sound_channels.h"
#include "steam/netplay.h"
#include "support/test_host.h"

namespace zv::test {

inline std::vector<std::pair<std::shared_ptr<c_Sound>, int>> dialog_sounds_heard;

inline void hear_dialog_sound(const std::shared_ptr<c_Sound>& sound, int channel) {
    dialog_sounds_heard.emplace_back(sound, channel);
}

class DialogWorld : public ::testing::Test {
protected:
    void SetUp() override {
        init_globals();
        create_entity_lists();
        reset_input();
        std::filesystem::create_directories("data");
        steam_running = 0;
        netplay_active = 0;
        netplay_role = 0;
        snd_menu2 = std::make_shared<c_Sound>();
        music_title = std::make_shared<c_Sound>();
        dialog_sounds_heard.clear();
        sound_start_watcher = hear_dialog_sound;
        intro = std::make_shared<c_Intro>();
        intro->page = 0;
        intro->control_owner = 1;
        intro_list->add_last(intro);
        current_intro = intro;
    }
    void TearDown() override {
        sound_start_watcher = nullptr;
        reset_input();
        netplay_active = 0;
        netplay_role = 0;
        init_globals();
    }

    // A dialog as the title spawns it (closed, out of sight), then opened when `open`.
    static std::shared_ptr<c_med> dialog(int item, bool open, float y = 185.0f) {
        auto d = spawn_actor(-170, static_cast<int>(y), k_widget_dialog, 0, item, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        if (open) d->timer = 1;
        return d;
    }

    // n frames of the dialogs' pass, with the shared clocks moving as the world passes move them.
    void run_dialog_frames(c_med& d, int n) {
        for (int i = 0; i < n; ++i) {
            advance_clocks();
            move_menu_dialog(app, d);
        }
    }
    static void advance_clocks() {
        anim_clock_2 = (anim_clock_2 + 1) % 2;
        anim_clock_3 = (anim_clock_3 + 1) % 3;
        anim_clock_4 = (anim_clock_4 + 1) % 4;
        anim_clock_6 = (anim_clock_6 + 1) % 6;
    }

    static int times_heard(const std::shared_ptr<c_Sound>& sound, int channel) {
        int n = 0;
        for (const auto& [s, c] : dialog_sounds_heard) n += s == sound && c == channel ? 1 : 0;
        return n;
    }

    TempWorkdir workdir;
    c_base app;
    std::shared_ptr<c_Intro> intro;
};

}  // namespace zv::test
