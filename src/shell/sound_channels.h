// The sound entry point and the effect channels. play_sfx starts every sound of the game, effects
// and music alike; on the online host it also notes the sound for the client. The group
// operations pause, resume or stop every effect channel and set their volume from the effects
// option; the music channel is not one of them.
#pragma once

#include <cstdint>
#include <memory>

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
