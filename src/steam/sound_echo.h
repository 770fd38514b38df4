// The online client's echo of the host's sounds: the effects the host listed in its block, the
// long sounds and the coded music it holds, played on the client's own channels, and the boss
// achievements the coded jingles earn there.
#pragma once

#include <array>
#include <cstdint>

#include "steam/netplay.h"

namespace zv {

// 1 once the held long-sound code has been played; the host's code falling back to 0 re-arms it.
extern uint8_t long_sound_played;
// Updates since the client last looked at a batch of sound ids (grows on every call).
extern int sound_batch_frames;
// The ids of the batch last looked at, by position, after the repeats were dropped: an id at the
// same position of the next batch within four updates is a repeat.
extern std::array<uint8_t, k_packet_max_sounds> previous_sound_batch;
// Updates the client has played a last-boss introduction; the fight track follows on its count.
extern int lastboss_intro_frames;

}  // namespace zv
