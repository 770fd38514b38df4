// The effect channels as a group: pause, resume or stop them all, and set their volume from the
// effects option. The music channel is not one of them.
#pragma once

#include "platform/runtime.h"

namespace zv {

// "paused", "resume" or "stop"; any other text does nothing. Returns 0.
int control_sound_channels(const String& command);
// Sets the volume of every effect channel. Returns 0.
int apply_sfx_volume();

}  // namespace zv
