// The "Highscores" leaderboard: `CSteamLeaderboards` wraps the Steam calls and
// `update_leaderboard`, the last step of every update, drives them from the upload and download
// requests.
#pragma once

#include <array>
#include <cstdint>

#include "platform/runtime.h"
#include "platform/steam/steam_api.h"

namespace zv {

class c_base;

// The requests' progress (the requests themselves, leaderboard_upload_request and
// leaderboard_download_request, live with the world state): 1 once that call is out.
extern uint8_t leaderboard_find_started;       // the upload's board find
extern uint8_t leaderboard_list_find_started;  // the download's board find; its board is kept
extern uint8_t around_download_started;        // the rows around the player
extern uint8_t top_download_started;           // the top ten

struct CSteamLeaderboards {
    CSteamLeaderboards();
    CSteamLeaderboards(const CSteamLeaderboards&) = delete;
    CSteamLeaderboards& operator=(const CSteamLeaderboards&) = delete;

    // Waits for the answer to a board find, forgetting a find still out.
    void AwaitFindResult(SteamAPICall_t call);
    // Uploads with keep-best; false while the board is not known.
    bool UploadScore(int score);
    // The four entries before the player and the five after; false while the board is not known.
    bool DownloadScoresAroundUser();
    // Ranks 0 to 10; false while the board is not known.
    bool DownloadTopScores();

    void OnFindLeaderboard(LeaderboardFindResult_t* result, bool io_failure);
    void OnScoreUploaded(LeaderboardScoreUploaded_t* result, bool io_failure);
    void OnAroundUserScoresDownloaded(LeaderboardScoresDownloaded_t* result, bool io_failure);
    void OnTopScoresDownloaded(LeaderboardScoresDownloaded_t* result, bool io_failure);

    // Entry `index` of the list leaderboard_view shows (0 around the player, 1 the top), whether
    // or not a download filled it.
    int GetEntryRank(int index) const;
    int GetEntryScore(int index) const;
    String GetEntryName(int index) const;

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

    CCallResult<CSteamLeaderboards, LeaderboardFindResult_t> find_result;
    CCallResult<CSteamLeaderboards, LeaderboardScoreUploaded_t> upload_result;
    CCallResult<CSteamLeaderboards, LeaderboardScoresDownloaded_t> around_result;
    CCallResult<CSteamLeaderboards, LeaderboardScoresDownloaded_t> top_result;

private:
    const LeaderboardEntry_t& entry(int index) const;
};

// Uploads the local score while an upload is requested; while a download is requested, downloads
// the rows around the user and the top rows and copies ten rows into the application object.
void update_leaderboard(c_base& app);

}  // namespace zv
