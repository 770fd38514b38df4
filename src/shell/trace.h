// A window onto the order of the shell's passes. The life-cycle operations name each pass they
// are about to run ("update_actor_list", "SteamAPI_Init", "control_sound_channels paused") to the
// sink; the game leaves it null, tests install one to record the order they must keep.
#pragma once

namespace zv {

using ShellTraceSink = void (*)(const char* pass);
extern ShellTraceSink shell_trace_sink;

inline void shell_trace(const char* pass) {
    if (shell_trace_sink != nullptr) shell_trace_sink(pass);
}

}  // namespace zv
