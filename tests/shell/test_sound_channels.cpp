// The sound entry point and the effect channels: the group commands, the host's sound list for
// the client with its event and music codes, and the effect volumes.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/globals.h"
#include "platform/audio.h"
#include "shell/shell_state.h"
#include "shell/shell_test_support.h"
#include "shell/sound_channels.h"
#include "steam/netplay.h"
#include "support/test_host.h"

namespace zv {
namespace test_sound_channels {

// Waits in real time (the null output plays at the normal pace) until the channel reads the state.
int wait_for_state(int channel, int state) {
    // The wait is capped at three seconds; the state read at the end is returned whether or not it
    // matches, so a failed assertion shows the actual state.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (fw_channel_state(channel) != state && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return fw_channel_state(channel);
}

// Channels 0..22 and their states, as one row.
std::vector<int> channel_states() {
    std::vector<int> states;
    // In these tests a state of 0 is stopped, 1 is playing and 2 is paused.
    for (int channel = 0; channel <= 22; ++channel) states.push_back(fw_channel_state(channel));
    return states;
}

// The states of channels 0..22 with the effects in one state and the music in another.
std::vector<int> effects_and_music(int effects, int music) {
    std::vector<int> states(23, effects);
    // Channel 21 carries the music, which the group commands never change.
    states[21] = music;
    return states;
}

// One effect of the placeholder pack, loaded with its sample.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_TEST_HOST();
        ASSERT_TRUE(fw_audio_available()) << "OpenAL Soft's null output did not open";
        init_globals();
        // With no online host, play_sfx only plays the sound and records nothing in the netplay
        // packet.
        steam_running = 0;
        netplay_role = 0;
        netplay_sound_count = 0;
        netplay_out_packet = NetplayFramePacket{};
        host_event_sound_code = 0;
        host_music_code = 0;
        const std::string pack = test::content_pack_file();
        workdir_ = std::make_unique<test::TempWorkdir>();
        // One sound of the content pack is copied into the temporary working directory, where the
        // relative name given to fw_load_sound finds it.
        ASSERT_TRUE(test::copy_pack_entry(pack, "snd_dead.ogg", "effect.ogg"));
        effect_ = fw_load_sound(u"effect.ogg");
        ASSERT_NE(effect_, nullptr);
        ASSERT_NE(effect_->sample, nullptr);
        // Stopping every channel makes each test start with all states at 0.
        for (int channel = 0; channel < kAudioChannels; ++channel) fw_stop_channel(channel);
    }
    void TearDown() override {
        for (int channel = 0; channel < kAudioChannels; ++channel) fw_stop_channel(channel);
        steam_running = 0;
        netplay_role = 0;
        netplay_sound_count = 0;
        // The working directory is released last, after every channel has stopped playing.
        workdir_.reset();
    }

    // Every channel 0..22 playing the effect in a loop, the music on 21 among them.
    void play_everywhere() {
        // The last argument 1 loops the effect, so every channel is still playing when its state
        // is read; 0 plays it once.
        for (int channel = 0; channel <= 22; ++channel) play_sfx(effect_, channel, 1);
    }

    std::unique_ptr<test::TempWorkdir> workdir_;
    std::shared_ptr<c_Sound> effect_;
};

TEST_F(SoundTest, GroupCommandsActOnTheEffectChannelsOnly) {
    struct Case {
        const char* what;
        std::vector<String> commands;
        std::vector<int> states;
    };
    // Only the exact lowercase words paused, resume and stop act; resume restarts only paused
    // channels, so it starts nothing after a stop.
    const Case cases[] = {
        {"paused", {u"paused"}, effects_and_music(2, 1)},
        {"paused, then resume", {u"paused", u"resume"}, effects_and_music(1, 1)},
        {"stop leaves the music playing", {u"stop"}, effects_and_music(0, 1)},
        {"resume after stop starts nothing", {u"stop", u"resume"}, effects_and_music(0, 1)},
        {"pause without the final d does nothing", {u"pause"}, effects_and_music(1, 1)},
        {"a capital letter does nothing", {u"Stop"}, effects_and_music(1, 1)},
        {"a trailing space does nothing", {u"paused "}, effects_and_music(1, 1)},
        {"the empty text does nothing", {u""}, effects_and_music(1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case restarts all 23 channels first, so no case depends on the one before it.
        play_everywhere();
        // The command returns 0 whether or not it changed anything.
        for (const String& command : c.commands) EXPECT_EQ(control_sound_channels(command), 0);
        EXPECT_EQ(channel_states(), c.states);
    }
}

TEST_F(SoundTest, PausingAChannelWhoseEffectHasEndedLeavesItStopped) {
    play_sfx(effect_, 5, 0);  // once
    play_sfx(effect_, 6, 1);  // looping
    // The effect played once has to end in real time before the pause is tried.
    ASSERT_EQ(wait_for_state(5, 0), 0) << "the effect did not end";
    control_sound_channels(u"paused");
    EXPECT_EQ(fw_channel_state(5), 0);
    EXPECT_EQ(fw_channel_state(6), 2);
    control_sound_channels(u"resume");
    EXPECT_EQ(fw_channel_state(5), 0) << "an ended effect is not replayed";
    EXPECT_EQ(fw_channel_state(6), 1);
}

TEST_F(SoundTest, AMissingSoundOrOneThatDidNotDecodePlaysNothingAndCutsNothing) {
    play_sfx(effect_, 3, 1);
    // A null sound on a playing channel leaves that channel playing instead of cutting it.
    play_sfx(nullptr, 3, 0);
    EXPECT_EQ(fw_channel_state(3), 1);
    play_sfx(std::make_shared<c_Sound>(), 3, 0);  // no sample
    EXPECT_EQ(fw_channel_state(3), 1);
    play_sfx(nullptr, 4, 0);
    EXPECT_EQ(fw_channel_state(4), 0);
}

TEST_F(SoundTest, EffectVolumesFollowTheOptionAndChannel22ItsFade) {
    struct Case {
        float option;
        float fade;
        float effects;
        float channel_22;
    };
    // Effects play at option / 100 * 0.8 and channel 22 at that value times its fade; for example,
    // 50 gives 0.4, and with a fade of 0.5 channel 22 gets 0.2.
    for (const Case& c : {Case{100.0f, 1.0f, 0.8f, 0.8f}, Case{50.0f, 1.0f, 0.4f, 0.4f}, Case{50.0f, 0.0f, 0.4f, 0.0f},
                          Case{50.0f, 0.5f, 0.4f, 0.2f}, Case{0.0f, 1.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(std::to_string(c.option) + " with fade " + std::to_string(c.fade));
        sfx_volume = c.option;
        channel22_fade = c.fade;
        // The music volume is set to 0.33 first, so any change to it by apply_sfx_volume would
        // show.
        fw_set_channel_volume(music_channel, 0.33f);
        EXPECT_EQ(apply_sfx_volume(), 0);
        for (int channel = 0; channel <= 20; ++channel)
            EXPECT_NEAR(fw_channel_volume(channel), c.effects, 1e-6f) << channel;
        EXPECT_NEAR(fw_channel_volume(22), c.channel_22, 1e-6f);
        EXPECT_NEAR(fw_channel_volume(music_channel), 0.33f, 1e-6f) << "the music keeps its own volume";
    }
}

// ---- The host's sound list --------------------------------------------------------------------------

// Every sound slot holds a sound of its own (without a sample: the list does not depend on
// playing), so the ids follow the slots by identity.
class HostSoundListTest : public ::testing::Test {
protected:
    void SetUp() override {
        init_globals();
        // Every slot gets a distinct object, so the list can match a sound to its slot by pointer.
        for (const SoundSlot& slot : sound_slots) *slot.slot = std::make_shared<c_Sound>();
        steam_running = 1;
        // Steam running with role 1 is the online host, the only case that records, as
        // OnlyTheOnlineHostWithSteamRecords checks.
        netplay_role = 1;
        netplay_sound_count = 0;
        netplay_out_packet = NetplayFramePacket{};
        host_event_sound_code = 0;
        host_music_code = 0;
    }
    void TearDown() override {
        init_globals();
        steam_running = 0;
        netplay_role = 0;
        netplay_sound_count = 0;
    }

    // The first byte is the count and the ids follow it, one byte each.
    static std::vector<int> queued_ids() {
        std::vector<int> ids;
        for (int i = 0; i < netplay_out_packet.peek_u8(k_packet_sound_count); ++i)
            ids.push_back(netplay_out_packet.peek_u8(k_packet_sound_ids + i));
        return ids;
    }
};

TEST_F(HostSoundListTest, IdsAndCodesOfASampleOfSounds) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<c_Sound>*> sounds;
        std::vector<int> ids;
        int event_code;
        int music_code;
    };
    // Sounds queue the ids listed; the last event sound played sets the event code, so of eyes and
    // worm it is worm's 6; music tracks set only the music code; the menu sound and the other ship
    // sounds do neither.
    const Case cases[] = {
        {"the first and last ids", {&snd_dead, &snd_ship3}, {1, 91}, 9, 0},
        {"an event sound queues its id and sets its code", {&snd_explo4}, {12}, 1, 0},
        {"the last event sound sets the code", {&snd_eyes, &snd_worm}, {35, 73}, 6, 0},
        {"ids between the event sounds", {&snd_explo_b, &snd_def_alt2, &snd_blow, &snd_1up}, {7, 61, 89, 74}, 0, 0},
        {"a coded track sets the music code and queues nothing", {&music_boss_2}, {}, 0, 2},
        {"the stage-clear jingle", {&music_stageclear}, {}, 0, 6},
        {"a track without a code", {&music_area_3}, {}, 0, 0},
        {"the menu sound queues nothing and sets no code", {&snd_menu}, {}, 0, 0},
        {"the other ship sounds have no id", {&snd_ship, &snd_ship5, &snd_ship5b}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        netplay_sound_count = 0;
        netplay_out_packet = NetplayFramePacket{};
        host_event_sound_code = 0;
        host_music_code = 0;
        // The sounds have no sample, so nothing plays, yet play_sfx returns 0 and the list is
        // still filled.
        for (std::shared_ptr<c_Sound>* sound : c.sounds) EXPECT_EQ(play_sfx(*sound, 0, 0), 0);
        EXPECT_EQ(queued_ids(), c.ids);
        EXPECT_EQ(netplay_sound_count, c.ids.size());
        EXPECT_EQ(host_event_sound_code, c.event_code);
        EXPECT_EQ(host_music_code, c.music_code);
    }
}

TEST_F(HostSoundListTest, TheListHoldsTenAFrameAndTheCodesAreSetBeyondIt) {
    const std::vector<std::shared_ptr<c_Sound>*> ten = {&snd_foot, &snd_powblow, &snd_powerup, &snd_damage, &snd_explo,
                                                        &snd_explo2, &snd_explo3, &snd_explo5, &snd_splash, &snd_short};
    for (std::shared_ptr<c_Sound>* sound : ten) play_sfx(*sound, 1, 0);
    // These are the ids of the ten sounds in the order they were played.
    const std::vector<int> first_ten = {2, 3, 4, 5, 6, 10, 11, 14, 15, 16};
    ASSERT_EQ(queued_ids(), first_ten);

    play_sfx(snd_glass, 1, 0);     // an eleventh id
    play_sfx(snd_explo8, 1, 0);    // an event sound
    play_sfx(music_miniboss, 1, 0);
    // The list is full at ten: the eleventh id is dropped, while the event code and the music code
    // are still set.
    EXPECT_EQ(netplay_sound_count, 10);
    EXPECT_EQ(queued_ids(), first_ten);
    EXPECT_EQ(netplay_out_packet.peek_u8(k_packet_sound_ids + 10), 0) << "nothing written past the ten slots";
    EXPECT_EQ(host_event_sound_code, 4);
    EXPECT_EQ(host_music_code, 3);
}

TEST_F(HostSoundListTest, OnlyTheOnlineHostWithSteamRecords) {
    struct Case {
        const char* what;
        int steam;
        int role;
    };
    // The client, a host without Steam, and an offline game each leave the packet and both codes
    // at zero.
    for (const Case& c : {Case{"the client", 1, 2}, Case{"Steam down", 0, 1}, Case{"off line", 1, 0}}) {
        SCOPED_TRACE(c.what);
        steam_running = c.steam;
        netplay_role = c.role;
        play_sfx(snd_explo4, 0, 0);
        play_sfx(music_boss_1, 0, 0);
        EXPECT_EQ(netplay_sound_count, 0);
        EXPECT_EQ(netplay_out_packet.peek_u8(k_packet_sound_count), 0);
        EXPECT_EQ(host_event_sound_code, 0);
        EXPECT_EQ(host_music_code, 0);
    }
}

// Before the boot every slot is empty: an empty slot passed in is no sound, not the first slot
// that happens to be empty too.
TEST_F(HostSoundListTest, AnEmptySlotIsNoSound) {
    // This empties every slot, so the sounds passed in are null, and none of them may match a slot
    // that happens to be empty too.
    init_globals();
    steam_running = 1;
    netplay_role = 1;
    play_sfx(snd_dead, 0, 0);
    play_sfx(music_boss_1, 0, 0);
    EXPECT_EQ(netplay_sound_count, 0);
    EXPECT_EQ(host_music_code, 0);
}

TEST_F(SoundTest, TheHostPlaysTheEleventhSoundItCannotList) {
    for (const SoundSlot& slot : sound_slots) *slot.slot = std::make_shared<c_Sound>();
    // Only snd_glass has a real sample, so it is the one sound that can actually play.
    snd_glass = effect_;
    steam_running = 1;
    netplay_role = 1;
    // Ten sounds fill the host's list for this frame.
    for (int i = 0; i < 10; ++i) play_sfx(snd_foot, 1, 0);
    play_sfx(snd_glass, 7, 1);
    EXPECT_EQ(netplay_sound_count, 10);
    // The eleventh sound is not listed, yet it still plays on its channel.
    EXPECT_EQ(fw_channel_state(7), 1);
    // Empties the slots again so that none of them keeps the fixture's loaded effect.
    init_globals();
}

}  // namespace test_sound_channels
}  // namespace zv
