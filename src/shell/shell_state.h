// The shell's own module variables: the top-level game state, the Steam pump and its service
// objects, and the camera positions around the area scripts. They are not part of init_globals:
// they are zero when the program starts and the shell's operations alone change them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zv {

struct CSteamAchievements;
struct CSteamLeaderboards;
struct CNetworkTransport;
struct CLobby;

// 0 starting, 1 title, 7 and 8 online play after the status panel (host, client), 11 status panel
// and the play that follows it on one machine, 13 and 14 online stage-clear countdown (host,
// client), 16 ending, 17 game over.
extern int game_state;

// The Steam pump: every 30th update starts Steam and runs its callbacks.
extern int steam_pump_frame;  // update counter modulo 30
extern int steam_running;     // 1 while the last SteamAPI_Init succeeded; every Steam use tests it
// The Steam start-up the pump calls: SteamAPI_Init. Tests stand in a Steam client that answers.
extern bool (*steam_start_up)();

// The four Steam service objects, made on the first update on which Steam runs, in this order,
// and kept until the program ends.
extern std::shared_ptr<CSteamAchievements> steam_achievements;
extern std::shared_ptr<CSteamLeaderboards> steam_leaderboards;
extern std::shared_ptr<CNetworkTransport> network_transport;
extern std::shared_ptr<CLobby> steam_lobby;
extern int steam_achievements_made;
extern int steam_leaderboards_made;
extern int network_transport_made;
extern int steam_lobby_made;

extern std::string steam_persona_name;  // the player's own persona name, 8-bit text as Steam gives it
extern int overlay_active_frames;       // updates in a row with the Steam overlay open
extern int16_t partner_hard_notice_frames;  // updates the partner-difficulty notice has shown

// camera_x and camera_y truncated toward zero just before and just after the area scripts; the
// difference is the update's camera step.
extern int camera_x_before_scripts;
extern int camera_y_before_scripts;
extern int camera_x_after_scripts;
extern int camera_y_after_scripts;

}  // namespace zv
