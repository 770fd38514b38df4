// The application object: its constructor's values and the suspend, resume and close operations.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/globals.h"
#include "platform/audio.h"
#include "platform/error.h"
#include "platform/host.h"
#include "shell/base.h"
#include "shell/render_target.h"
#include "shell/shell_state.h"
#include "shell/shell_test_support.h"
#include "steam/netplay.h"
#include "support/test_host.h"

namespace zv {
namespace test_base {

using Passes = std::vector<std::string>;

// The constructor fills ten leaderboard rows. Each row's value is its rank counted from 1, so row
// 0 holds 1 and row 9 holds 10. Every label is the same name, and the numbers are expected to
// match the scores table row by row.
TEST(BaseConstructor, LeaderboardStartsAsThePlaceholderBoard) {
    init_globals();
    const c_base app;
    const int scores[10] = {0, 8, 47, 931, 2788, 12484, 934676, 5673222, 94257845, 348249112};
    for (int row = 0; row < 10; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(app.menu_row_value[row], row + 1);
        EXPECT_EQ(app.menu_row_label[row], u"no name");
        EXPECT_EQ(app.menu_row_number[row], scores[row]);
    }
}

// glyph_width starts at the space, code 32, so a character's index is its code minus 32. For
// example '~' (126) sits at 94, and codes 127 and 128 fill the last two of the 97 entries, at 95
// and 96, with width 0.
TEST(BaseConstructor, GlyphWidthsOfTelltaleCharacters) {
    init_globals();
    const c_base app;
    ASSERT_EQ(app.glyph_width.size(), 97u);
    ASSERT_EQ(app.glyph_width2.size(), 64u);
    struct Case {
        char16_t c;
        int width;
    };
    // The narrow and wide letters of each group, and the two codes past the tilde.
    const Case latin[] = {{u' ', 6}, {u'%', 11}, {u'\'', 2}, {u'0', 6}, {u'1', 4}, {u'@', 10}, {u'I', 5},
                          {u'M', 9}, {u'W', 9}, {u'X', 8}, {u'Z', 8}, {u'[', 5}, {u'i', 3}, {u'j', 4},
                          {u'm', 11}, {u'w', 10}, {u'|', 3}, {u'~', 9}, {127, 0}, {128, 0}};
    for (const Case& c : latin) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.c)));
        EXPECT_EQ(app.glyph_width[static_cast<size_t>(c.c - 32)], c.width);
    }
    // glyph_width2 starts at U+0410 (1040), so U+044F (1103) lands on index 63, the last of its 64
    // entries.
    const Case cyrillic[] = {{u'\u0410', 7}, {u'\u0413', 6}, {u'\u0416', 10}, {u'\u042E', 10},
                             {u'\u0430', 6}, {u'\u0436', 10}, {u'\u044E', 9}, {u'\u044F', 7}};
    for (const Case& c : cyrillic) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.c)));
        EXPECT_EQ(app.glyph_width2[static_cast<size_t>(c.c - 1040)], c.width);
    }
}

// The two images and slot_is_netplay are set before construction so that the constructor's reset
// is observable. The work buffer must hold 76800 entries, which is 320 times 240.
TEST(BaseConstructor, WorkBufferAndClassLevelImages) {
    init_globals();
    img_fullscreen_tint = std::make_shared<c_Image>();
    img_fullscreen_white = std::make_shared<c_Image>();
    slot_is_netplay = 1;
    const c_base app;
    EXPECT_EQ(app.screen_pixels.size(), 76800u);
    EXPECT_EQ(app.pause_weapon, 0);
    EXPECT_EQ(img_fullscreen_tint, nullptr);
    EXPECT_EQ(img_fullscreen_white, nullptr);
    EXPECT_EQ(slot_is_netplay, 0);
}

// game_main registers a c_base as fw_app. A second call with an application already registered
// must raise a fatal error, which FatalErrorsThrow turns into c_FatalError. fw_app is reset at the
// end so later tests start without an application.
TEST(GameMain, RegistersTheOneApplicationObject) {
    test::FatalErrorsThrow fatal;
    init_globals();
    // Without this reset the first call would find an application left by another test and throw
    // like the second call does.
    fw_app.reset();
    EXPECT_EQ(game_main(), 0);
    EXPECT_NE(std::dynamic_pointer_cast<c_base>(fw_app), nullptr);
    EXPECT_THROW(game_main(), c_FatalError);  // "App has already been created"
    fw_app.reset();
}

// ---- Focus and close ------------------------------------------------------------------------------

enum class Event { suspend, resume, close };

// Each row sets the globals an event reads (level frame, online flag, pause flag, Steam flag). It
// then gives the expected pause flag, pause-menu counter, music channel state and the exact
// sequence of named passes.
struct FocusCase {
    const char* what;
    Event event;
    int level_frame;
    int online;
    int paused_before;
    int steam;
    int paused_after;
    int pause_menu_frames_after;  // the test starts it at 7
    int music_state_after;        // 0 stopped, 1 playing, 2 paused
    Passes passes;
};

// The pass lists are compared as whole vectors, so order matters. Pausing and resuming name the
// sound channels before the music, while stopping names the music first.
const Passes pause_all = {"control_sound_channels paused", "fw_pause_channel music"};
const Passes resume_all = {"control_sound_channels resume", "fw_resume_channel music"};
const Passes stop_all = {"fw_stop_channel music", "control_sound_channels stop"};

// The music plays (suspend, close) or was paused by the focus loss (resume) before the event.
const FocusCase focus_cases[] = {
    {"losing focus on the title pauses the sound", Event::suspend, 0, 0, 0, 0, 0, 7, 2, pause_all},
    {"losing focus in a level after frame 30 opens the pause menu", Event::suspend, 31, 0, 0, 0, 1, 0, 2, pause_all},
    {"losing focus in a level on frame 30 does not pause", Event::suspend, 30, 0, 0, 0, 0, 7, 2, pause_all},
    {"losing focus in frame 1 does not pause", Event::suspend, 1, 0, 0, 0, 0, 7, 2, pause_all},
    {"losing focus online after frame 30 does not pause the game", Event::suspend, 31, 1, 0, 0, 0, 7, 2, pause_all},
    {"losing focus while paused changes no pause state", Event::suspend, 200, 0, 1, 0, 1, 7, 2, pause_all},
    {"regaining focus on the title resumes the sound", Event::resume, 0, 0, 0, 0, 0, 7, 1, resume_all},
    {"regaining focus in a paused level leaves the sound to the menu", Event::resume, 31, 0, 1, 0, 1, 7, 2, {}},
    {"regaining focus online after frame 30 resumes the sound", Event::resume, 31, 1, 0, 0, 0, 7, 1, resume_all},
    {"regaining focus in frames 1 to 30 leaves the sound paused", Event::resume, 30, 0, 0, 0, 0, 7, 2, {}},
    {"regaining focus online in frames 1 to 30 leaves the sound paused", Event::resume, 12, 1, 0, 0, 0, 7, 2, {}},
    {"closing while Steam never started skips its shutdown", Event::close, 0, 0, 0, 0, 0, 7, 0, stop_all},
    {"closing while Steam runs shuts it down", Event::close, 45, 1, 0, 1, 0, 7, 0,
     {"fw_stop_channel music", "control_sound_channels stop", "SteamAPI_Shutdown"}},
};

TEST(FocusAndClose, EachCaseSetsPauseStateSoundAndSteamAsTheRulesSay) {
    ZV_REQUIRE_TEST_HOST();
    const std::string pack = test::content_pack_file();
    // The temporary working folder receives music.ogg, so the sound is loaded by relative name and
    // nothing is left in the build folder.
    test::TempWorkdir workdir;
    // The pack entry is written out as a real file so that the music channel plays an actual
    // sample and its state can be read back.
    ASSERT_TRUE(test::copy_pack_entry(pack, "snd_dead.ogg", "music.ogg"));
    const std::shared_ptr<c_Sound> music = fw_load_sound(u"music.ogg");
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(fw_audio_available()) << "OpenAL Soft's null output did not open";
    ASSERT_NE(music->sample, nullptr);

    for (const FocusCase& c : focus_cases) {
        SCOPED_TRACE(c.what);
        // Each case rebuilds the globals and a fresh application, so no pause, focus or Steam
        // state carries from one row to the next.
        init_globals();
        c_base app;
        app.fbo = std::make_shared<c_FBO>();  // a target that was never created: closing it does no GL work
        level_frame = c.level_frame;
        netplay_active = static_cast<uint8_t>(c.online);
        paused = c.paused_before;
        // Starting the counter at 7 lets a case that opens the pause menu show it by leaving 0.
        // Rows that expect 7 prove the event did not touch it.
        pause_menu_frames = 7;
        steam_running = c.steam;
        // Focus starts opposite to what the event should leave, so the focus checks below see an
        // actual change.
        window_focused = c.event == Event::resume ? 0 : 1;
        // The music is playing before every event. For resume it is then paused, as a focus loss
        // would have left it, so cases where resume does nothing still expect state 2.
        fw_play_sound(music->sample, music_channel, 1);
        if (c.event == Event::resume) fw_pause_channel(music_channel);

        // The recorder is created after the setup calls, so only passes named by the event itself
        // are compared.
        test::PassRecorder recorder;
        switch (c.event) {
            case Event::suspend: app.on_suspend(); break;
            case Event::resume: app.on_resume(); break;
            case Event::close: app.on_close(); break;
        }

        EXPECT_EQ(recorder.passes, c.passes);
        EXPECT_EQ(paused, c.paused_after);
        EXPECT_EQ(pause_menu_frames, c.pause_menu_frames_after);
        if (c.event == Event::suspend) {
            EXPECT_EQ(window_focused, 0);
        }
        if (c.event == Event::resume) {
            EXPECT_EQ(window_focused, 1);
        }
        // Channel state reads 0 for stopped, 1 for playing and 2 for paused.
        EXPECT_EQ(fw_channel_state(music_channel), c.music_state_after);
        // Stopping the channel here lets the next case start its own playback from silence.
        fw_stop_channel(music_channel);
    }
}

}  // namespace test_base
}  // namespace zv
