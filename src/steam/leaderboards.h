// The "Highscores" leaderboard: `CSteamLeaderboards` wraps the Steam calls and
// `update_leaderboard`, the last step of every update, drives them from the upload and download
// requests.
#pragma once

#include <array>

#include "platform/steam/steam_api.h"

namespace zv {

class c_base;

struct CSteamLeaderboards {
    CSteamLeaderboards();

    SteamLeaderboard_t board = 0;                  // handle of "Highscores"; 0 until found
    int around_count = 0;                          // entries around the user, as downloaded
    std::array<LeaderboardEntry_t, 10> around_entries{};
    int top_count = 0;                             // the top entries, as downloaded
    std::array<LeaderboardEntry_t, 10> top_entries{};
    // A request of that kind is in flight.
    struct Pending {
        bool find = false;
        bool upload = false;
        bool around = false;
        bool top = false;
    } pending;
};

// Uploads the local score while an upload is requested; while a download is requested, downloads
// the rows around the user and the top rows and copies ten rows into the application object.
void update_leaderboard(c_base& app);

}  // namespace zv
