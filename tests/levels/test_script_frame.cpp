// The frame every area script shares: the entry test and the frame count, the role tests, the
// timeline walk, the players' entry with their carry-over values, the music start and the markers.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "data/slots.h"
#include "frontend/ending.h"
#include "frontend/game_over.h"
#include "frontend/status_panel.h"
#include "frontend/title.h"
#include "levels/script_frame.h"
#include "levels/script_world.h"
#include "shell/sound_channels.h"

namespace zv::test {
namespace test_script_frame {

// The fixture adds nothing of its own; reset_world, set_role, give_sounds and sounds come from
// ScriptWorld.
class ScriptFrame : public ScriptWorld {};

// Which screen object is up while the script is asked to run.
enum class Screen { none, status_panel, game_over, title, ending };

// Adds one object to the list of the chosen screen; Screen::none adds nothing.
void open_screen(Screen s) {
    switch (s) {
        case Screen::none: break;
        case Screen::status_panel: status_panel_list->add_last(std::make_shared<c_sov>()); break;
        case Screen::game_over: gameover_list->add_last(std::make_shared<c_gamo>()); break;
        case Screen::title: intro_list->add_last(std::make_shared<c_Intro>()); break;
        case Screen::ending: ending_list->add_last(std::make_shared<c_Ending>()); break;
    }
}

TEST_F(ScriptFrame, ActsOnlyInItsOwnAreaWithNoScreenUp) {
    struct Case {
        const char* what;
        int current;
        int script_area;
        Screen screen;
        bool acts;
    };
    const Case cases[] = {
        {"its own area", 1, 1, Screen::none, true},
        {"area 4's script in area 4", 4, 4, Screen::none, true},
        {"another area", 2, 1, Screen::none, false},
        {"under the status panel", 1, 1, Screen::status_panel, false},
        {"under the game-over screen", 1, 1, Screen::game_over, false},
        {"under the title", 1, 1, Screen::title, false},
        {"under the ending", 1, 1, Screen::ending, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears any screen the previous case opened.
        reset_world();
        current_area = c.current;
        // Starting from 41, the count reaches 42 only when the script is let in; a refused entry
        // must leave it alone.
        level_frame = 41;
        open_screen(c.screen);
        EXPECT_EQ(enter_area_script_frame(c.script_area), c.acts);
        EXPECT_EQ(level_frame, c.acts ? 42 : 41);
    }
}

TEST_F(ScriptFrame, RoleTests) {
    struct Case {
        Role role;
        bool host;          // local or host
        bool running_host;  // local or running host
    };
    // A host without Steam passes local_or_host but not local_or_running_host. Both clients fail
    // both tests, and every role passes every_machine.
    const Case cases[] = {
        {k_offline, true, true},
        {{"offline with Steam running", 0, 0, 1}, true, true},
        {k_running_host, true, true},
        {k_host_without_steam, true, false},
        {k_client, false, false},
        {{"client with Steam stopped", 1, 2, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role.name);
        set_role(c.role);
        EXPECT_EQ(local_or_host(), c.host);
        EXPECT_EQ(local_or_running_host(), c.running_host);
        EXPECT_TRUE(every_machine());
    }
}

// Records, in order, which note_ actions the timeline ran; each case clears it.
std::vector<char> g_ran;
void note_a() { g_ran.push_back('a'); }
void note_b() { g_ran.push_back('b'); }
void note_c() { g_ran.push_back('c'); }
void note_d() { g_ran.push_back('d'); }
// A role test that always fails, so its row never runs.
bool nobody() { return false; }

TEST_F(ScriptFrame, TimelineRunsTheRowsOfTheFrameWhoseRoleTestPasses) {
    // Rows are frame, role test and action. Frame 5 has three rows: 'b' never runs, 'd' needs a
    // host, and rows that pass run in array order, so offline gives 'a' then 'd'. Frames 4 and 51
    // match no row.
    const std::array<ScriptEvent, 5> timeline = {{
        {5, every_machine, note_a},
        {5, nobody, note_b},
        {6, every_machine, note_c},
        {5, local_or_host, note_d},
        {50, every_machine, note_c},
    }};
    struct Case {
        int frame;
        Role role;
        std::vector<char> ran;
    };
    const Case cases[] = {
        {4, k_offline, {}},
        {5, k_offline, {'a', 'd'}},
        {5, k_client, {'a'}},
        {6, k_client, {'c'}},
        {50, k_offline, {'c'}},
        {51, k_offline, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << ", " << c.role.name);
        g_ran.clear();
        set_role(c.role);
        level_frame = c.frame;
        run_script_timeline(timeline);
        EXPECT_EQ(g_ran, c.ran);
    }
}

TEST_F(ScriptFrame, PlayersEnterWithTheirCarryOverValues) {
    // Index 0 must take the p1 values and index 1 the p2 values. The *_weapon_upgraded value
    // becomes the player's rapid field.
    p1_lives = 5;
    p1_weapon = 3;
    p1_weapon_upgraded = 1;
    p2_lives = 2;
    p2_weapon = 4;
    p2_weapon_upgraded = 0;
    struct Case {
        int index, x, y, lives, weapon, rapid;
    };
    const Case cases[] = {{0, 140, 70, 5, 3, 1}, {1, 115, 70, 2, 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player index " << c.index);
        // Cleared per case so that the count of 1 checks that enter_player adds exactly one
        // player.
        player_list->clear();
        enter_player(c.index, c.x, c.y);
        ASSERT_EQ(player_list->count(), 1);
        const auto p = player_list->first();
        EXPECT_EQ(p->player_index, c.index);
        // A player enters in state 1, with no vertical speed and no_hit at 0.
        EXPECT_EQ(p->state, 1);
        EXPECT_EQ(p->x, static_cast<float>(c.x));
        EXPECT_EQ(p->y, static_cast<float>(c.y));
        EXPECT_EQ(p->vy, 0.0f);
        EXPECT_EQ(p->lives, c.lives);
        EXPECT_EQ(p->weapon, c.weapon);
        EXPECT_EQ(p->rapid, c.rapid);
        EXPECT_EQ(p->no_hit, 0);
    }
}

TEST_F(ScriptFrame, AreaMusicStartsAtFullLevelOnTheMusicChannel) {
    // The sound is registered first so that starting it is recorded in sounds().
    give_sounds({&music_area_3});
    // music_fade starts below music_fade_full, so the test can see the start raise it to the full
    // level of 100.
    music_fade = 12.0f;
    music_fade_full = 100.0f;
    start_area_music(music_area_3);
    EXPECT_EQ(music_fade, 100.0f);
    ASSERT_EQ(sounds().size(), 1u);
    EXPECT_EQ(sounds()[0].sound, music_area_3);
    EXPECT_EQ(sounds()[0].channel, music_channel);
}

TEST_F(ScriptFrame, MarkersAreType400ShotsCarryingTheirCode) {
    // Each row is x, y, code. Each becomes an enemy shot of kind 400 with its code in ib and state
    // 0, added in row order.
    const std::array<MarkerRow, 3> rows = {{{2010, 175, 0}, {1249, 124, 14}, {3320, 88, 16}}};
    lay_markers(rows);
    ASSERT_EQ(enemy_shot_list->count(), 3);
    std::size_t i = 0;
    // i follows the rows because the shots must appear in the list in the order the rows were
    // laid.
    for (const auto& shot : *enemy_shot_list) {
        SCOPED_TRACE(testing::Message() << "marker " << i);
        EXPECT_EQ(shot->kind, 400);
        EXPECT_EQ(shot->x, static_cast<float>(rows[i].x));
        EXPECT_EQ(shot->y, static_cast<float>(rows[i].y));
        EXPECT_EQ(shot->ib, rows[i].code);
        EXPECT_EQ(shot->state, 0);
        ++i;
    }
}

}  // namespace test_script_frame
}  // namespace zv::test
