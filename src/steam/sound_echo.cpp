#include "steam/sound_echo.h"

#include <algorithm>

#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"

namespace zv {

uint8_t long_sound_played = 0;
int sound_batch_frames = 0;
std::array<uint8_t, k_packet_max_sounds> previous_sound_batch{};
int lastboss_intro_frames = 0;

namespace {

constexpr int k_client = 2;
constexpr int k_state_title = 1;
constexpr int k_state_status_panel = 11;
constexpr int k_state_ending = 16;
constexpr int k_state_game_over = 17;

// A batch repeats the one before it when it comes within this many updates.
constexpr int k_repeat_window = 4;
// The highest id the client plays; the ids above it are long sounds, sent by code.
constexpr int k_last_played_id = 89;
// A host fade at or below this means its music is fading out: nothing new starts, and once the
// client's level is well under way its music stops.
constexpr int k_fade_silent = 7;
constexpr int k_fade_follow_level_frame = 20;
constexpr int k_fade_stop_level_frame = 400;

// The boss achievements the coded jingles earn on the client, by area: the stage-clear jingle
// earns the area's boss, the last boss's clear earns the final form.
struct MusicEarning {
    int code;
    int area;
    int* flag;
};
const MusicEarning k_music_earnings[] = {
    {6, 1, &ach_boss_1_killed}, {6, 2, &ach_boss_2_killed}, {6, 3, &ach_boss_3_killed},
    {6, 4, &ach_boss_4_killed}, {6, 5, &ach_boss_5_killed}, {6, 6, &ach_boss_6_killed},
    {7, 7, &ach_boss_8_killed},
};

uint8_t* music_started_flag(int code) {
    static uint8_t* const flags[] = {&echo_music_started_1, &echo_music_started_2, &echo_music_started_3,
                                     &echo_music_started_4, &echo_music_started_5, &echo_music_started_6,
                                     &echo_music_started_7};
    return code >= 1 && code <= 7 ? flags[code - 1] : nullptr;
}

// The effects of the host's last block. Repeats of the batch before are cleared where they lie,
// so a second look at the same block (no new one arrived) finds them gone. Only the ids below the
// count are the batch: the bytes past it are left from older blocks.
void play_sound_batch() {
    const int count = std::min(netplay_in_packet.peek_u8(k_packet_sound_count), k_packet_max_sounds);
    if (count == 0) return;
    if (sound_batch_frames < k_repeat_window) {
        for (int i = 0; i < count; ++i) {
            if (netplay_in_packet.peek_u8(k_packet_sound_ids + i) == previous_sound_batch[static_cast<size_t>(i)])
                netplay_in_packet.poke_u8(k_packet_sound_ids + i, 0);
        }
    }
    for (int i = 0; i < count; ++i) {
        const int id = netplay_in_packet.peek_u8(k_packet_sound_ids + i);
        if (id < 1 || id > k_last_played_id) continue;
        const SoundEventRow* row = sound_event_row(id);
        if (row == nullptr || row->long_sound) continue;
        // The host's stomps after its game over belong to the screen the client does not show.
        if (row->slot == &snd_stomp && partner_over_frames != 0) continue;
        play_sfx(*row->slot, row->channel, 0);
    }
    sound_batch_frames = 0;
    for (int i = 0; i < k_packet_max_sounds; ++i) {
        const int id = i < count ? netplay_in_packet.peek_u8(k_packet_sound_ids + i) : 0;
        previous_sound_batch[static_cast<size_t>(i)] = static_cast<uint8_t>(id);
    }
}

// The held long-sound code: one start per code the host holds, none on the title, the status
// panel or the game over.
void play_long_sound() {
    if (game_state == k_state_title || game_state == k_state_game_over || game_state == k_state_status_panel) return;
    const int code = netplay_in_packet.peek_u8(k_packet_event_sound_code);
    if (code == 0) {
        long_sound_played = 0;
        return;
    }
    const EventSoundCodeRow* row = event_sound_code_row(code);
    if (row == nullptr || long_sound_played != 0) return;
    if (row->only_area == 0 || row->only_area == current_area) play_sfx(*row->slot, row->channel, 0);
    long_sound_played = 1;
}

void earn_by_music(int code) {
    for (const MusicEarning& earning : k_music_earnings) {
        if (earning.code == code && earning.area == current_area && *earning.flag == 0) *earning.flag = 1;
    }
}

// The host's music level and coded track, and the client's own hand-over from a last-boss
// introduction to its fight track.
void follow_music() {
    const int host_fade = netplay_in_packet.peek_u8(k_packet_music_fade);
    if (netplay_in_packet.peek_u8(k_packet_level_frame) > k_fade_follow_level_frame)
        music_fade = static_cast<float>(host_fade);
    if (host_fade <= k_fade_silent && level_frame > k_fade_stop_level_frame) fw_stop_channel(music_channel);

    const int code = netplay_in_packet.peek_u8(k_packet_music_code);
    const MusicCodeRow* row = music_code_row(code);
    if (row != nullptr && *music_started_flag(code) == 0 && host_fade > k_fade_silent) {
        play_sfx(*row->slot, music_channel, row->loops ? 1 : 0);
        for (int other = 1; other <= 7; ++other) *music_started_flag(other) = other == code ? 1 : 0;
        if (row->follow_up != nullptr) lastboss_intro_frames = 0;
        earn_by_music(code);
    }

    if (paused != 0) return;
    for (const MusicCodeRow& intro : music_code_rows()) {
        if (intro.follow_up == nullptr || *music_started_flag(intro.code) == 0) continue;
        ++lastboss_intro_frames;
        const int due = update_rate == 50 ? intro.follow_up_frames_50 : intro.follow_up_frames_60;
        if (lastboss_intro_frames == due) play_sfx(*intro.follow_up, music_channel, 1);
    }
}

}  // namespace

void echo_host_sounds() {
    ++sound_batch_frames;
    if (netplay_active != 1 || netplay_role != k_client || game_state == k_state_ending) return;
    play_sound_batch();
    play_long_sound();
    follow_music();
}

}  // namespace zv
