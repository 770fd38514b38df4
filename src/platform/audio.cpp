#include "platform/audio.h"

namespace zv {

void fw_audio_init() {}
void fw_audio_shutdown() {}
void fw_audio_suspend() {}
void fw_audio_resume() {}

}  // namespace zv
