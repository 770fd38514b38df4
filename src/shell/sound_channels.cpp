#include "shell/sound_channels.h"

namespace zv {

int control_sound_channels(const String& command) {
    // Filled by the sound-channels pass.
    return 0;
}

int apply_sfx_volume() {
    // Filled by the sound-channels pass.
    return 0;
}

}  // namespace zv
