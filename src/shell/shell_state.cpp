/*
 * Defines the shell's module variables with their starting values: zeros, null service objects and
 * an empty persona name, except the Steam start-up pointer, which begins at SteamAPI_Init.
 */
#include "shell/shell_state.h"

#include "platform/steam/steam_api.h"
#include "shell/trace.h"
#include "steam/achievements.h"
#include "steam/leaderboards.h"
#include "steam/lobby.h"
#include "steam/network_transport.h"

namespace zv {

int game_state = 0;
int steam_pump_frame = 0;
int steam_running = 0;
bool (*steam_start_up)() = SteamAPI_Init;
std::shared_ptr<CSteamAchievements> steam_achievements;
std::shared_ptr<CSteamLeaderboards> steam_leaderboards;
std::shared_ptr<CNetworkTransport> network_transport;
std::shared_ptr<CLobby> steam_lobby;
// One flag per service object above, each starting at 0, beside its shared pointer.
int steam_achievements_made = 0;
int steam_leaderboards_made = 0;
int network_transport_made = 0;
int steam_lobby_made = 0;
std::string steam_persona_name;
int overlay_active_frames = 0;
int16_t partner_hard_notice_frames = 0;
int camera_x_before_scripts = 0;
int camera_y_before_scripts = 0;
int camera_x_after_scripts = 0;
int camera_y_after_scripts = 0;

ShellTraceSink shell_trace_sink = nullptr;

}  // namespace zv
