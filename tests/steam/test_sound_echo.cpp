// The online client's echo of the host's sounds: which channel each listed id plays on, the repeat
// rule of batches that come close together (every position, the tenth too), the held long-sound
// codes, the host's music level and coded tracks with the last boss's follow-up tracks, and the boss
// achievements the jingles earn.
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "data/globals.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "platform/audio.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "steam/netplay.h"
#include "steam/sound_echo.h"
#include "support/test_host.h"

namespace zv {
namespace test_sound_echo {

constexpr int k_in_play = 8;  // the online client's game state once the host's level runs

using Heard = std::vector<std::pair<std::string, int>>;  // slot name, channel
Heard heard;

std::string slot_name(const std::shared_ptr<c_Sound>& sound) {
    for (const SoundSlot& slot : sound_slots)
        if (sound != nullptr && *slot.slot == sound) return slot.name;
    return "?";
}

void hear(const std::shared_ptr<c_Sound>& sound, int channel) { heard.emplace_back(slot_name(sound), channel); }

// What a game over or the return to the title does to the client's started flags.
void clear_started_flags() {
    for (uint8_t* flag : {&echo_music_started_1, &echo_music_started_2, &echo_music_started_3, &echo_music_started_4,
                          &echo_music_started_5, &echo_music_started_6, &echo_music_started_7})
        *flag = 0;
}

// The online client in the host's level: every sound slot holds a sound of its own (no sample,
// so nothing needs to play for the slots to be told apart), and every sound the echo starts is
// heard.
class SoundEchoTest : public ::testing::Test {
protected:
    void SetUp() override {
        init_globals();
        for (const SoundSlot& slot : sound_slots) *slot.slot = std::make_shared<c_Sound>();
        netplay_in_packet = NetplayFramePacket{};
        netplay_out_packet = NetplayFramePacket{};
        steam_running = 1;
        netplay_active = 1;
        netplay_role = 2;
        partner_over_frames = 0;
        game_state = k_in_play;
        current_area = 1;
        level_frame = 100;
        clear_started_flags();
        heard.clear();
        sound_start_watcher = hear;
    }
    void TearDown() override {
        sound_start_watcher = nullptr;
        netplay_in_packet = NetplayFramePacket{};
        steam_running = 0;
        netplay_active = 0;
        netplay_role = 0;
        partner_over_frames = 0;
        clear_started_flags();
        init_globals();
    }

    // A new block arrives with these sound ids (the count byte as given, the ids in order).
    static void batch(std::initializer_list<int> ids, int count = -1) {
        for (int i = 0; i < k_packet_max_sounds; ++i) netplay_in_packet.poke_u8(k_packet_sound_ids + i, 0);
        int i = 0;
        for (int id : ids) netplay_in_packet.poke_u8(k_packet_sound_ids + i++, id);
        netplay_in_packet.poke_u8(k_packet_sound_count, count >= 0 ? count : i);
    }
    // An update in which the host played nothing.
    static void quiet() { netplay_in_packet.poke_u8(k_packet_sound_count, 0); }
    // The host's music fields: its level frame, its music fade and its music code.
    static void host_music(int code, int fade = 100, int host_level_frame = 99) {
        netplay_in_packet.poke_u8(k_packet_music_code, code);
        netplay_in_packet.poke_u8(k_packet_music_fade, fade);
        netplay_in_packet.poke_u8(k_packet_level_frame, host_level_frame);
    }
    static Heard take_heard() {
        Heard out;
        out.swap(heard);
        return out;
    }
    static std::vector<int> started_flags() {
        return {echo_music_started_1, echo_music_started_2, echo_music_started_3, echo_music_started_4,
                echo_music_started_5, echo_music_started_6, echo_music_started_7};
    }
};

// ---- Sound ids ------------------------------------------------------------------------------------

TEST_F(SoundEchoTest, EachIdPlaysOnItsChannelAndTheLongSoundsAndStrangersPlayNothing) {
    // The channel of every id 1..91; -1 where the client plays nothing for the id (the long sounds,
    // which come by code).
    const int channel_of[92] = {
        -1,                                      // 0
        3,  5,  7,  4,  0,  10, 10, 10, 10, 1,   // 1..10
        2,  -1, -1, 2,  4,  9,  6,  7,  9,  8,   // 11..20
        6,  10, 8,  9,  -1, 6,  9,  0,  10, 10,  // 21..30
        10, 7,  6,  9,  -1, 9,  6,  2,  8,  10,  // 31..40
        10, 6,  7,  -1, 6,  12, 12, 13, 14, 14,  // 41..50
        15, 20, 20, 18, 18, 19, 19, 17, 17, 16,  // 51..60
        16, 2,  -1, 8,  6,  7,  6,  10, 7,  8,   // 61..70
        9,  6,  -1, 11, 7,  6,  6,  8,  6,  9,   // 71..80
        8,  7,  8,  10, 8,  22, 7,  6,  2,  -1,  // 81..90
        -1,                                      // 91
    };
    const char* const names[92] = {
        "",           "snd_dead",    "snd_foot",    "snd_powblow", "snd_powerup", "snd_damage",
        "snd_explo",  "snd_explo_b", "snd_explo_c", "snd_explo_d", "snd_explo2",  "snd_explo3",
        "",           "",            "snd_explo5",  "snd_splash",  "snd_short",   "snd_glass",
        "snd_scream", "snd_acidb",   "snd_acidb2",  "snd_flyjump", "snd_orbs5",   "snd_elect",
        "snd_elect2", "",            "snd_fatmut",  "snd_wall",    "snd_damage2", "snd_shriek",
        "snd_shriek2", "snd_shriek3", "snd_orbs2",  "snd_orbs3",   "snd_orbs4",   "",
        "snd_eyes2",  "snd_eyes3",   "snd_eyes4",   "snd_juice",   "snd_juice2",  "snd_juice3",
        "snd_juice4", "snd_supershot", "",          "snd_embryo",  "snd_shot",    "snd_mgun",
        "snd_spread", "snd_fire",    "snd_fire2",   "snd_laser",   "snd_laser_alt1", "snd_laser_alt2",
        "snd_spread_alt1", "snd_spread_alt2", "snd_fire_alt1", "snd_fire_alt2", "snd_mgun_alt1",
        "snd_mgun_alt2", "snd_def_alt1", "snd_def_alt2", "snd_explo6", "",         "snd_quake",
        "snd_attack", "snd_attack2", "snd_attack3", "snd_stomp",   "snd_ready",   "snd_shot2",
        "snd_web",    "snd_acid",    "",            "snd_1up",     "snd_acid2",   "snd_crawl",
        "snd_beam",   "snd_blip",    "snd_worp",    "snd_circle",  "snd_orbs",    "snd_head",
        "snd_throw",  "snd_crab",    "snd_bubble",  "snd_bubble2", "snd_vomit",   "snd_throw2",
        "snd_blow",   "",            "",
    };
    for (int id = 0; id <= 91; ++id) {
        SCOPED_TRACE("id " + std::to_string(id));
        sound_batch_frames = 10;  // long after the last batch: no repeat
        batch({id});
        echo_host_sounds();
        const Heard expected = channel_of[id] < 0 ? Heard{} : Heard{{names[id], channel_of[id]}};
        EXPECT_EQ(take_heard(), expected);
    }
    for (int id : {92, 100, 200, 255}) {
        SCOPED_TRACE("id " + std::to_string(id));
        sound_batch_frames = 10;
        batch({id});
        echo_host_sounds();
        EXPECT_TRUE(take_heard().empty()) << "an id the host never sends plays nothing";
    }
}

TEST_F(SoundEchoTest, AllTenIdsOfABatchPlayInOrderAndACountAboveTenReadsTen) {
    batch({1, 2, 3, 4, 5, 6, 10, 11, 14, 15}, 255);
    netplay_in_packet.poke_u8(k_packet_sound_ids + 10, 16);  // past the list: the next field's byte
    echo_host_sounds();
    const Heard expected = {{"snd_dead", 3},   {"snd_foot", 5},   {"snd_powblow", 7}, {"snd_powerup", 4},
                            {"snd_damage", 0}, {"snd_explo", 10}, {"snd_explo2", 1},  {"snd_explo3", 2},
                            {"snd_explo5", 2}, {"snd_splash", 4}};
    EXPECT_EQ(take_heard(), expected);

    sound_batch_frames = 10;
    batch({46, 47, 48}, 2);
    echo_host_sounds();
    EXPECT_EQ(take_heard(), (Heard{{"snd_shot", 12}, {"snd_mgun", 12}})) << "only the ids below the count";
}

// A batch that comes fewer than four updates after the one before drops every id it repeats at the
// same position; an id at another position, or a batch four or more updates later, plays.
TEST_F(SoundEchoTest, RepeatsByPositionWithinFourUpdatesAreDroppedTheTenthToo) {
    const std::initializer_list<int> ten = {1, 2, 3, 4, 5, 6, 10, 11, 14, 15};
    struct Case {
        const char* what;
        std::initializer_list<int> first;
        int quiet_updates;  // updates without sounds between the two batches
        std::initializer_list<int> second;
        int played_of_second;
    };
    const Case cases[] = {
        {"next update, same id at the same position", {46}, 0, {46}, 0},
        {"three updates later", {46}, 2, {46}, 0},
        {"four updates later", {46}, 3, {46}, 1},
        {"same id at another position", {46}, 0, {47, 46}, 2},
        {"another id at the same position", {46}, 0, {47}, 1},
        {"a full batch repeated", ten, 0, ten, 0},
        {"a full batch repeated four updates later", ten, 3, ten, 10},
        {"the tenth id alone changed", ten, 1, {1, 2, 3, 4, 5, 6, 10, 11, 14, 16}, 1},
        {"the tenth id alone repeated", {1, 2, 3, 4, 5, 6, 10, 11, 14, 15}, 0, {9, 9, 9, 9, 9, 9, 9, 9, 9, 15}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        previous_sound_batch.fill(0);
        sound_batch_frames = 10;
        batch(c.first);
        echo_host_sounds();
        EXPECT_EQ(take_heard().size(), c.first.size());
        for (int i = 0; i < c.quiet_updates; ++i) {
            quiet();
            echo_host_sounds();
        }
        batch(c.second);
        echo_host_sounds();
        EXPECT_EQ(static_cast<int>(take_heard().size()), c.played_of_second);
    }
}

// A shorter block leaves the ids of an older one past its count; they are not part of its batch
// and make no repeat of the next.
TEST_F(SoundEchoTest, IdsPastTheCountAreNoPartOfTheBatch) {
    batch({1, 2, 3});
    echo_host_sounds();
    netplay_in_packet.poke_u8(k_packet_sound_ids, 46);
    netplay_in_packet.poke_u8(k_packet_sound_count, 1);  // 2 and 3 stay behind it
    echo_host_sounds();
    EXPECT_EQ(take_heard().size(), 4u);
    EXPECT_EQ(previous_sound_batch[1], 0);
    batch({47, 2});
    echo_host_sounds();
    EXPECT_EQ(take_heard(), (Heard{{"snd_mgun", 12}, {"snd_foot", 5}}));
}

// The block stays in place until the next one arrives: a silent host's last batch is heard once,
// every id of it, whether the partner goes quiet for a few updates or for good.
TEST_F(SoundEchoTest, ABatchLookedAtAgainWithoutANewBlockPlaysOnce) {
    batch({1, 2, 3, 4, 5, 6, 10, 11, 14, 15});
    for (int update = 0; update < 600; ++update) echo_host_sounds();
    const Heard once = take_heard();
    ASSERT_EQ(once.size(), 10u);
    EXPECT_EQ(once.back(), (std::pair<std::string, int>{"snd_splash", 4})) << "the tenth id is heard once";
    EXPECT_EQ(sound_batch_frames, 0) << "the held batch keeps the repeat window shut";

    // The host speaks again: a new block with the same effects plays them.
    quiet();
    for (int update = 0; update < 4; ++update) echo_host_sounds();
    batch({1, 2, 3, 4, 5, 6, 10, 11, 14, 15});
    echo_host_sounds();
    EXPECT_EQ(take_heard().size(), 10u);
}

TEST_F(SoundEchoTest, TheStompIsMutedOnceTheHostsGameOverHasBeenSeen) {
    for (int over : {0, 1, 99}) {
        SCOPED_TRACE("partner_over_frames " + std::to_string(over));
        partner_over_frames = static_cast<uint8_t>(over);
        sound_batch_frames = 10;
        previous_sound_batch.fill(0);
        batch({68, 1});
        echo_host_sounds();
        const Heard expected = over == 0 ? Heard{{"snd_stomp", 10}, {"snd_dead", 3}} : Heard{{"snd_dead", 3}};
        EXPECT_EQ(take_heard(), expected);
    }
}

TEST_F(SoundEchoTest, OnlyTheOnlineClientOutsideTheEndingEchoesButTheBatchClockAlwaysRuns) {
    struct Case {
        const char* what;
        int active, role, state;
        bool echoes;
    };
    const Case cases[] = {
        {"the client in play", 1, 2, k_in_play, true},
        {"the client on the title", 1, 2, 1, true},
        {"the client in the ending", 1, 2, 16, false},
        {"the host", 1, 1, k_in_play, false},
        {"no online game", 0, 2, k_in_play, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        netplay_active = static_cast<uint8_t>(c.active);
        netplay_role = c.role;
        game_state = c.state;
        sound_batch_frames = 10;
        previous_sound_batch.fill(0);
        clear_started_flags();
        batch({1});
        host_music(1);
        echo_host_sounds();
        EXPECT_EQ(take_heard().size(), c.echoes ? 2u : 0u);
        EXPECT_EQ(sound_batch_frames, c.echoes ? 0 : 11);
        EXPECT_EQ(echo_music_started_1, c.echoes ? 1 : 0);
    }
}

// ---- Long sounds ----------------------------------------------------------------------------------

TEST_F(SoundEchoTest, EachLongSoundCodeOnItsChannelOnceWhileHeldAndAgainAfterAZero) {
    struct Row {
        int code;
        const char* sound;
        int channel;
    };
    const Row rows[] = {{1, "snd_explo4", 6}, {2, "snd_explo4b", 2}, {3, "snd_explo7", 9}, {4, "snd_explo8", 2},
                        {5, "snd_eyes", 10},  {6, "snd_worm", 10},   {7, "snd_elect3", 7}, {8, "snd_ship2", 6},
                        {9, "snd_ship3", 6}};
    current_area = 7;
    for (const Row& r : rows) {
        SCOPED_TRACE("code " + std::to_string(r.code));
        netplay_in_packet.poke_u8(k_packet_event_sound_code, 0);
        echo_host_sounds();
        EXPECT_EQ(long_sound_played, 0);
        netplay_in_packet.poke_u8(k_packet_event_sound_code, r.code);
        for (int update = 0; update < 110; ++update) echo_host_sounds();
        EXPECT_EQ(take_heard(), (Heard{{r.sound, r.channel}}));
        EXPECT_EQ(long_sound_played, 1);
    }
    // A new code while the latch is set waits for the zero between them.
    netplay_in_packet.poke_u8(k_packet_event_sound_code, 1);
    echo_host_sounds();
    EXPECT_TRUE(take_heard().empty());
    netplay_in_packet.poke_u8(k_packet_event_sound_code, 0);
    echo_host_sounds();
    netplay_in_packet.poke_u8(k_packet_event_sound_code, 1);
    echo_host_sounds();
    EXPECT_EQ(take_heard(), (Heard{{"snd_explo4", 6}}));
}

TEST_F(SoundEchoTest, LongSoundsByAreaAndGameState) {
    struct Case {
        const char* what;
        int code, area, state;
        bool plays;
        int latched;
    };
    const Case cases[] = {
        {"explosion in area 1", 1, 1, k_in_play, true, 1},
        {"ship 2 in area 7", 8, 7, k_in_play, true, 1},
        {"ship 3 in area 7", 9, 7, k_in_play, true, 1},
        {"ship 2 outside area 7", 8, 6, k_in_play, false, 1},
        {"ship 3 outside area 7", 9, 1, k_in_play, false, 1},
        {"on the title", 1, 1, 1, false, 0},
        {"on the game over", 1, 1, 17, false, 0},
        {"on the status panel", 1, 1, 11, false, 0},
        {"a code past the table", 10, 7, k_in_play, false, 0},
        {"the highest byte", 255, 7, k_in_play, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        long_sound_played = 0;
        current_area = c.area;
        game_state = c.state;
        netplay_in_packet.poke_u8(k_packet_event_sound_code, c.code);
        echo_host_sounds();
        EXPECT_EQ(take_heard().size(), c.plays ? 1u : 0u);
        EXPECT_EQ(long_sound_played, c.latched);
    }
    // The game states that skip the long sound leave the latch as it stands, so no zero re-arms it.
    long_sound_played = 1;
    game_state = 17;
    netplay_in_packet.poke_u8(k_packet_event_sound_code, 0);
    echo_host_sounds();
    EXPECT_EQ(long_sound_played, 1);
}

// ---- Music ----------------------------------------------------------------------------------------

TEST_F(SoundEchoTest, TheHostsFadeIsTakenOnlyOnceItsLevelIsPastTwentyUpdates) {
    struct Case {
        int host_level_frame, host_fade;
        float music_fade_after;
    };
    for (const Case& c : {Case{20, 40, 100.0f}, Case{21, 40, 40.0f}, Case{99, 0, 0.0f}, Case{0, 55, 100.0f}}) {
        SCOPED_TRACE("host level frame " + std::to_string(c.host_level_frame));
        music_fade = 100.0f;
        host_music(0, c.host_fade, c.host_level_frame);
        echo_host_sounds();
        EXPECT_FLOAT_EQ(music_fade, c.music_fade_after);
    }
}

TEST_F(SoundEchoTest, ACodedTrackStartsOnceAndOnlyWhileTheHostsMusicIsNotFadedOut) {
    struct Case {
        const char* what;
        int fade;
        bool starts;
    };
    for (const Case& c : {Case{"fade 7", 7, false}, Case{"fade 0", 0, false}, Case{"fade 8", 8, true}, Case{"full", 100, true}}) {
        SCOPED_TRACE(c.what);
        clear_started_flags();
        host_music(2, c.fade);
        echo_host_sounds();
        echo_host_sounds();
        const Heard expected = c.starts ? Heard{{"music_boss_2", music_channel}} : Heard{};
        EXPECT_EQ(take_heard(), expected);
        EXPECT_EQ(echo_music_started_2, c.starts ? 1 : 0);
    }
    // Faded out, a held code waits and starts as soon as the fade comes back.
    clear_started_flags();
    host_music(3, 5);
    echo_host_sounds();
    host_music(3, 60);
    echo_host_sounds();
    EXPECT_EQ(take_heard(), (Heard{{"music_miniboss", music_channel}}));
}

TEST_F(SoundEchoTest, AnotherCodeTakesOverTheStartedFlagsAndTheGameOverClearsThem) {
    for (int code = 1; code <= 7; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        host_music(code);
        echo_host_sounds();
        std::vector<int> expected(7, 0);
        expected[static_cast<size_t>(code - 1)] = 1;
        EXPECT_EQ(started_flags(), expected);
    }
    const Heard expected = {{"music_boss_1", 21},         {"music_boss_2", 21},          {"music_miniboss", 21},
                            {"music_lastboss_intro", 21}, {"music_lastboss_intro2", 21}, {"music_stageclear", 21},
                            {"music_lastboss_clear", 21}};
    EXPECT_EQ(take_heard(), expected);

    // Back to an earlier code: it starts again.
    host_music(1);
    echo_host_sounds();
    EXPECT_EQ(take_heard(), (Heard{{"music_boss_1", 21}}));
    // Codes the host never sends start nothing and leave the flags.
    for (int code : {0, 8, 200}) {
        host_music(code);
        echo_host_sounds();
    }
    EXPECT_TRUE(take_heard().empty());
    EXPECT_EQ(started_flags(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
    // The game over clears the flags; the code still held starts its track once more.
    clear_started_flags();
    EXPECT_EQ(started_flags(), (std::vector<int>(7, 0)));
    host_music(1);
    echo_host_sounds();
    EXPECT_EQ(take_heard(), (Heard{{"music_boss_1", 21}}));
}

// The last boss's introductions hand over to their fight tracks on the client's own count: the
// start update counts 1, the fight track starts on the update the count reaches its figure, once,
// and a paused update does not count.
TEST_F(SoundEchoTest, BothLastBossChainsAtBothRatesEachFollowUpOnce) {
    struct Case {
        int code;
        int rate;
        const char* intro;
        const char* follow_up;
        int due;
    };
    const Case cases[] = {
        {4, 50, "music_lastboss_intro", "music_lastboss", 2444},
        {4, 60, "music_lastboss_intro", "music_lastboss", 2932},
        {5, 50, "music_lastboss_intro2", "music_lastboss2", 141},
        {5, 60, "music_lastboss_intro2", "music_lastboss2", 168},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.intro) + " at " + std::to_string(c.rate));
        clear_started_flags();
        update_rate = c.rate;
        lastboss_intro_frames = 777;
        host_music(c.code);
        echo_host_sounds();
        EXPECT_EQ(take_heard(), (Heard{{c.intro, 21}}));
        EXPECT_EQ(lastboss_intro_frames, 1) << "the start update counts";

        // Ten paused updates on the way do not count.
        paused = 1;
        for (int i = 0; i < 10; ++i) echo_host_sounds();
        paused = 0;
        EXPECT_EQ(lastboss_intro_frames, 1);

        for (int update = 2; update < c.due; ++update) echo_host_sounds();
        EXPECT_TRUE(take_heard().empty()) << "nothing before the count is due";
        echo_host_sounds();
        EXPECT_EQ(take_heard(), (Heard{{c.follow_up, 21}}));
        EXPECT_EQ(lastboss_intro_frames, c.due);

        for (int update = 0; update < 3000; ++update) echo_host_sounds();
        EXPECT_TRUE(take_heard().empty()) << "the follow-up starts once";
        EXPECT_EQ(lastboss_intro_frames, c.due + 3000) << "the count goes on past its figure";
    }
    // Another track stops the count.
    clear_started_flags();
    host_music(5);
    echo_host_sounds();
    host_music(1);
    echo_host_sounds();
    const int stopped_at = lastboss_intro_frames;
    for (int update = 0; update < 200; ++update) echo_host_sounds();
    EXPECT_EQ(lastboss_intro_frames, stopped_at);
    take_heard();
}

TEST_F(SoundEchoTest, TheJinglesEarnTheBossAchievementsOfTheirArea) {
    int* const flags[] = {&ach_boss_1_killed, &ach_boss_2_killed, &ach_boss_3_killed, &ach_boss_4_killed,
                          &ach_boss_5_killed, &ach_boss_6_killed, &ach_boss_7_killed, &ach_boss_8_killed};
    struct Case {
        int code;
        int area;
        int earned;  // index into flags, -1 none
    };
    const Case cases[] = {
        {6, 1, 0}, {6, 2, 1}, {6, 3, 2}, {6, 4, 3}, {6, 5, 4}, {6, 6, 5}, {6, 7, -1},
        {7, 1, -1}, {7, 6, -1}, {7, 7, 7},
        {1, 1, -1}, {4, 7, -1}, {5, 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " in area " + std::to_string(c.area));
        for (int* flag : flags) *flag = 0;
        clear_started_flags();
        current_area = c.area;
        host_music(c.code);
        echo_host_sounds();
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(*flags[k], k == c.earned ? 1 : 0) << "flag " << k;
        }
    }
    // A flag already stored stays 2; one earned on this side stays 1.
    for (int stored : {1, 2}) {
        clear_started_flags();
        current_area = 3;
        ach_boss_3_killed = stored;
        host_music(6);
        echo_host_sounds();
        EXPECT_EQ(ach_boss_3_killed, stored);
    }
    // Faded out, the jingle does not start and earns nothing yet.
    clear_started_flags();
    ach_boss_1_killed = 0;
    current_area = 1;
    host_music(6, 7);
    echo_host_sounds();
    EXPECT_EQ(ach_boss_1_killed, 0);
    take_heard();
}

// ---- From the host's play_sfx to the client's channels ---------------------------------------------

// The host plays through its sound entry point, its block is filled from the game as the exchange
// fills it and taken on the client as a received block: the client hears the effects on the
// table's channels, the long sound by its code and the coded jingle once, and earns the boss.
TEST_F(SoundEchoTest, WhatTheHostPlaysReachesTheClientsChannelsThroughTheBlock) {
    const CSteamID partner{0x5eed0001};
    // The host.
    netplay_role = 1;
    netplay_sound_count = 0;
    play_sfx(snd_mgun, 3, 0);
    play_sfx(snd_explo4, 5, 0);  // a long sound: its code, not its id, reaches the client
    play_sfx(snd_stomp, 9, 0);
    play_sfx(music_stageclear, music_channel, 1);
    level_frame = 99;
    for (int i = 0; i < packet_field_count(); ++i) {
        const PacketField& f = packet_fields()[i];
        if (f.filled_by == PacketSide::host && f.source != nullptr) {
            if (f.width == 1) netplay_out_packet.poke_u8(f.offset, f.source());
            if (f.width == 2) netplay_out_packet.poke_s16(f.offset, f.source());
            if (f.width == 4) netplay_out_packet.poke_s32(f.offset, f.source());
        }
    }
    netplay_out_packet.poke_u8(k_packet_level_frame, level_frame);
    netplay_out_packet.poke_u8(k_packet_update_rate, 60);
    const NetplayFramePacket block = netplay_out_packet;
    take_heard();

    // The client, a few updates into its level, takes the block.
    netplay_role = 2;
    netplay_partner_id = partner;
    host_music_code = 0;
    host_event_sound_code = 0;
    current_area = 1;
    ach_boss_1_killed = 0;
    take_netplay_block(block.bytes.data(), k_packet_size, partner);
    for (int update = 0; update < 5; ++update) echo_host_sounds();
    const Heard expected = {{"snd_mgun", 12}, {"snd_stomp", 10}, {"snd_explo4", 6}, {"music_stageclear", music_channel}};
    EXPECT_EQ(take_heard(), expected);
    EXPECT_EQ(ach_boss_1_killed, 1);
    EXPECT_EQ(echo_music_started_6, 1);
    EXPECT_EQ(long_sound_played, 1);
    netplay_partner_id = CSteamID{};
}

// ---- The catalogue ---------------------------------------------------------------------------------

// The ids marked long are exactly the sounds of the nine long-sound codes, and no other id is
// played on a channel the client does not have.
TEST(SoundCatalogue, TheLongIdsAreTheCodedLongSoundsAndEveryOtherIdHasAChannel) {
    int long_ids = 0;
    for (const SoundEventRow& row : sound_event_rows()) {
        SCOPED_TRACE("id " + std::to_string(row.id));
        bool coded = false;
        for (const EventSoundCodeRow& code : event_sound_code_rows()) coded = coded || code.slot == row.slot;
        EXPECT_EQ(row.long_sound, coded);
        if (row.long_sound) {
            ++long_ids;
            EXPECT_EQ(row.channel, -1);
        } else {
            EXPECT_TRUE(row.channel >= 0 && row.channel <= 22 && row.channel != 21) << row.channel;
        }
        EXPECT_EQ(sound_event_row(row.id), &row);
    }
    EXPECT_EQ(long_ids, 9);
    EXPECT_EQ(static_cast<int>(sound_event_rows().size()), 91);
    EXPECT_EQ(sound_event_row(0), nullptr);
    EXPECT_EQ(sound_event_row(92), nullptr);
    EXPECT_EQ(event_sound_code_row(0), nullptr);
    EXPECT_EQ(event_sound_code_row(10), nullptr);
    EXPECT_EQ(music_code_row(0), nullptr);
    EXPECT_EQ(music_code_row(8), nullptr);
}

// ---- With the audio device: what loops and what stops ---------------------------------------------

// A sound of 10 ms, long enough to play and short enough to end within the test.
std::shared_ptr<c_Sound> short_sound() {
    c_DecodedSound decoded;
    decoded.channels = 1;
    decoded.rate = 44100;
    decoded.samples.assign(441, 1000);
    return fw_sound_from_decoded(&decoded);
}

int wait_for_state(int channel, int state) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (fw_channel_state(channel) != state && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return fw_channel_state(channel);
}

class SoundEchoAudioTest : public SoundEchoTest {
protected:
    void SetUp() override {
        ZV_REQUIRE_TEST_HOST();
        ASSERT_TRUE(fw_audio_available()) << "OpenAL Soft's null output did not open";
        SoundEchoTest::SetUp();
        for (int channel = 0; channel < kAudioChannels; ++channel) fw_stop_channel(channel);
    }
    void TearDown() override {
        for (int channel = 0; channel < kAudioChannels; ++channel) fw_stop_channel(channel);
        SoundEchoTest::TearDown();
    }
};

TEST_F(SoundEchoAudioTest, TheBossTracksLoopTheJinglesAndIntroductionsPlayOnce) {
    for (const MusicCodeRow& row : music_code_rows()) *row.slot = short_sound();
    ASSERT_NE(music_boss_1->sample, nullptr);
    const bool loops[] = {true, true, true, false, false, false, false};
    for (int code = 1; code <= 7; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        clear_started_flags();
        host_music(code);
        echo_host_sounds();
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        EXPECT_EQ(wait_for_state(music_channel, loops[code - 1] ? 1 : 0), loops[code - 1] ? 1 : 0);
        fw_stop_channel(music_channel);
    }
    // The fight tracks that follow the introductions loop.
    music_lastboss2 = short_sound();
    clear_started_flags();
    update_rate = 50;
    host_music(5);
    for (int update = 0; update < 141; ++update) echo_host_sounds();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(fw_channel_state(music_channel), 1);
}

TEST_F(SoundEchoAudioTest, AFadedOutHostStopsTheClientsMusicOnceItsLevelIsPast400) {
    const std::shared_ptr<c_Sound> track = short_sound();
    struct Case {
        int fade, client_level_frame;
        int state_after;
    };
    for (const Case& c : {Case{7, 401, 0}, Case{0, 5000, 0}, Case{7, 400, 1}, Case{8, 401, 1}}) {
        SCOPED_TRACE("fade " + std::to_string(c.fade) + ", level frame " + std::to_string(c.client_level_frame));
        fw_play_sound(track->sample, music_channel, 1);
        level_frame = c.client_level_frame;
        host_music(0, c.fade);
        echo_host_sounds();
        EXPECT_EQ(fw_channel_state(music_channel), c.state_after);
    }
}

}  // namespace test_sound_echo
}  // namespace zv
