// Sound: numbered channels over OpenAL, sounds decoded from Ogg Vorbis.
#pragma once

namespace zv {

// Host-facing. With no audio device the game runs silent after one line on stderr.
void fw_audio_init();
void fw_audio_shutdown();
void fw_audio_suspend();  // pauses every channel that is playing, remembering which
void fw_audio_resume();   // resumes the channels fw_audio_suspend paused

}  // namespace zv
