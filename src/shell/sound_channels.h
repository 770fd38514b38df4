// The sound entry point and the effect channels. play_sfx starts every sound of the game, effects
// and music alike; on the online host it also notes the sound for the client. The group
// operations pause, resume or stop every effect channel and set their volume from the effects
// option; the music channel is not one of them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/audio.h"
#include "platform/runtime.h"

namespace zv {

// Code 1..9 of the last of the nine loud event sounds the host played; the frame exchange sends it
// for 110 packets, and each area script clears it when its area starts.
extern uint8_t host_event_sound_code;
// Code 1..7 of the last boss, miniboss or stage-clear track the host started; sent until the game
// over or the return to the title clears it.
extern uint8_t host_music_code;
// The client's flags of the coded tracks it has started, one per music code; cleared with the
// music code.
extern uint8_t echo_music_started_1, echo_music_started_2, echo_music_started_3, echo_music_started_4,
    echo_music_started_5, echo_music_started_6, echo_music_started_7;

// ---- The sound catalogue --------------------------------------------------------------------------
// One table per kind of coded sound, shared by the host, which codes what it plays, and the client,
// which plays what the codes stand for.

// A sound effect with its event id 1..91 and the channel the client plays it on. The long sounds
// are sent as held codes instead and are never played by id (their channel is -1).
struct SoundEventRow {
    std::shared_ptr<c_Sound>* slot;
    int id;
    int channel;
    bool long_sound;
};
// One of the nine long sounds with its code 1..9, the client's channel, and the one area it is
// played in on the client (0 for every area).
struct EventSoundCodeRow {
    std::shared_ptr<c_Sound>* slot;
    int code;
    int channel;
    int only_area;
};
// A coded track 1..7: whether the client loops it, and the track that follows it once it has
// played for its frame count (at 50 and at 60 updates a second); null when none follows.
struct MusicCodeRow {
    std::shared_ptr<c_Sound>* slot;
    int code;
    bool loops;
    std::shared_ptr<c_Sound>* follow_up;
    int follow_up_frames_50;
    int follow_up_frames_60;
};

std::span<const SoundEventRow> sound_event_rows();
std::span<const EventSoundCodeRow> event_sound_code_rows();
std::span<const MusicCodeRow> music_code_rows();
// The row of an event id, a long-sound code or a music code; null for any value outside its table.
const SoundEventRow* sound_event_row(int id);
const EventSoundCodeRow* event_sound_code_row(int code);
const MusicCodeRow* music_code_row(int code);

// A watcher of the game from outside (the headless runner, to tell which track plays) hears of
// every sound play_sfx starts; the game leaves it null.
using SoundStartWatcher = void (*)(const std::shared_ptr<c_Sound>& sound, int channel);
extern SoundStartWatcher sound_start_watcher;

// Plays the sound on the channel (non-zero flags loop it; the channel's previous sound stops). A
// null sound, or one whose file did not decode, plays nothing. On the online host it first queues
// the sound's event id for the client (at most 10 a frame) and sets the event or music code it
// carries. Returns 0.
int play_sfx(const std::shared_ptr<c_Sound>& sound, int channel, int flags);

// "paused", "resume" or "stop" on the effect channels 0..20 and 22; any other text does nothing.
// Returns 0.
int control_sound_channels(const String& command);
// Sets the volume of every effect channel: sfx_volume / 100 * 0.8, channel 22 also times
// channel22_fade. Returns 0.
int apply_sfx_volume();

}  // namespace zv
