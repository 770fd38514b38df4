/*
 * Keeps the "Highscores" board in step with the upload and download requests. `update_leaderboard`
 * starts a board find, and `OnFindLeaderboard` stores the handle when the answer arrives. The
 * upload and the two downloads wait until that handle is known, and their answers arrive through
 * the other `On*` callbacks. The started flags below and `CSteamLeaderboards::pending` let each
 * call go out once per request. A find that comes back empty is forgotten and asked again. While
 * both downloads are out, the downloaded rows are copied into the application's ten menu rows on
 * every update.
 */
#include "steam/leaderboards.h"

#include <algorithm>

#include "data/progress.h"
#include "data/world.h"
#include "shell/base.h"
#include "shell/shell_state.h"
#include "steam/netplay.h"

namespace zv {

uint8_t leaderboard_find_started = 0;
uint8_t leaderboard_list_find_started = 0;
uint8_t around_download_started = 0;
uint8_t top_download_started = 0;

namespace {

constexpr const char* k_board_name = "Highscores";
constexpr int k_list_rows = 10;

// Characters of a name: a pair of surrogates is one.
int characters(const String& text) {
    // Low surrogates 0xDC00..0xDFFF are not counted, so a pair counts once through its high half:
    // "A" followed by one pair gives 2.
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char16_t c) { return c < 0xDC00 || c > 0xDFFF; }));
}

void fill_list(const LeaderboardScoresDownloaded_t& result, int& count,
               std::array<LeaderboardEntry_t, k_list_rows>& entries) {
    // A negative count gives 0. Rows past the count keep what an earlier download left in them.
    count = std::clamp(result.m_cEntryCount, 0, k_list_rows);
    for (int i = 0; i < count; ++i)
        SteamUserStats()->GetDownloadedLeaderboardEntry(result.m_hSteamLeaderboardEntries, i,
                                                        &entries[static_cast<size_t>(i)], nullptr, 0);
}

// A find answered without a board (not found, or lost on the way) is made again: its flag goes
// back to 0 so that the request that needs the board asks once more.
void forget_failed_find(const CSteamLeaderboards& lb, uint8_t& started) {
    // A find is out (1), no longer pending and still without a board: it was answered but found
    // nothing, so the flag returns to 0.
    if (started == 1 && !lb.pending.find && lb.board == 0) started = 0;
}

// Starts a find of the board; true when it is out.
bool start_find(CSteamLeaderboards& lb) {
    // Clearing the handle makes the upload and downloads return false until this find's answer
    // sets it.
    lb.board = 0;
    const SteamAPICall_t call = SteamUserStats()->FindLeaderboard(k_board_name);
    if (call != k_uAPICallInvalid) lb.AwaitFindResult(call);
    // When the call handle is invalid, no wait is set up, so this is false unless an earlier find
    // is still pending.
    return lb.pending.find;
}

// The online client posts player 2's score, everyone else player 1's.
int local_score() { return netplay_active == 1 && netplay_role == 2 ? p2_score : p1_score; }

}  // namespace

CSteamLeaderboards::CSteamLeaderboards() = default;

void CSteamLeaderboards::AwaitFindResult(SteamAPICall_t call) {
    // Drops the wait on an earlier find, so only this call's answer is taken.
    find_result.Cancel();
    find_result.Set(call, this, &CSteamLeaderboards::OnFindLeaderboard);
    pending.find = true;
}

bool CSteamLeaderboards::UploadScore(int score) {
    if (board == 0) return false;
    const SteamAPICall_t call = SteamUserStats()->UploadLeaderboardScore(
        board, k_ELeaderboardUploadScoreMethodKeepBest, score, nullptr, 0);
    if (call != k_uAPICallInvalid) {
        upload_result.Set(call, this, &CSteamLeaderboards::OnScoreUploaded);
        pending.upload = true;
    }
    // True even when the call handle is invalid; `pending.upload` then stays false, and the caller
    // keeps its request.
    return true;
}

bool CSteamLeaderboards::DownloadScoresAroundUser() {
    if (board == 0) return false;
    const SteamAPICall_t call =
        SteamUserStats()->DownloadLeaderboardEntries(board, k_ELeaderboardDataRequestGlobalAroundUser, -4, 5);
    if (call != k_uAPICallInvalid) {
        around_result.Set(call, this, &CSteamLeaderboards::OnAroundUserScoresDownloaded);
        pending.around = true;
    }
    return true;
}

bool CSteamLeaderboards::DownloadTopScores() {
    if (board == 0) return false;
    const SteamAPICall_t call = SteamUserStats()->DownloadLeaderboardEntries(board, k_ELeaderboardDataRequestGlobal, 0, 10);
    if (call != k_uAPICallInvalid) {
        top_result.Set(call, this, &CSteamLeaderboards::OnTopScoresDownloaded);
        pending.top = true;
    }
    return true;
}

void CSteamLeaderboards::OnFindLeaderboard(LeaderboardFindResult_t* result, bool io_failure) {
    pending.find = false;
    // The handle is kept only for a found board without an I/O failure; otherwise it stays 0,
    // which `forget_failed_find` reads as a failure.
    if (result != nullptr && result->m_bLeaderboardFound != 0 && !io_failure) board = result->m_hSteamLeaderboard;
}

void CSteamLeaderboards::OnScoreUploaded(LeaderboardScoreUploaded_t*, bool) { pending.upload = false; }

void CSteamLeaderboards::OnAroundUserScoresDownloaded(LeaderboardScoresDownloaded_t* result, bool io_failure) {
    pending.around = false;
    // On failure, the list and its count keep their earlier contents.
    if (io_failure || result == nullptr) return;
    fill_list(*result, around_count, around_entries);
}

void CSteamLeaderboards::OnTopScoresDownloaded(LeaderboardScoresDownloaded_t* result, bool io_failure) {
    pending.top = false;
    if (io_failure || result == nullptr) return;
    fill_list(*result, top_count, top_entries);
}

const LeaderboardEntry_t& CSteamLeaderboards::entry(int index) const {
    const auto& list = leaderboard_view == 1 ? top_entries : around_entries;
    // An index outside 0..9 reads the nearest end row: 12 reads row 9 and -1 reads row 0.
    return list[static_cast<size_t>(std::clamp(index, 0, k_list_rows - 1))];
}

int CSteamLeaderboards::GetEntryRank(int index) const { return entry(index).m_nGlobalRank; }

int CSteamLeaderboards::GetEntryScore(int index) const { return entry(index).m_nScore; }

String CSteamLeaderboards::GetEntryName(int index) const {
    const char* name = SteamFriends()->GetFriendPersonaName(entry(index).m_steamIDUser);
    return utf8_to_string(name != nullptr ? name : "");
}

void update_leaderboard(c_base& app) {
    CSteamLeaderboards* lb = steam_leaderboards.get();

    // The upload: the board is found afresh for each request, then the score goes up.
    if (leaderboard_upload_request) {
        // An upload request ends any download request.
        leaderboard_download_request = 0;
        // This return skips the reset at the end, so the download flags are cleared here.
        if (steam_running != 1 || lb == nullptr) {
            around_download_started = 0;
            top_download_started = 0;
            return;
        }
        forget_failed_find(*lb, leaderboard_find_started);
        if (leaderboard_find_started == 0) {
            if (start_find(*lb)) leaderboard_find_started = 1;
            // The find could not be started; the request stands and the find is tried on the next
            // update.
            if (leaderboard_find_started == 0) return;
        }
        // Until the board is known nothing goes up and the request stands.
        if (lb->UploadScore(local_score()) && lb->pending.upload) leaderboard_upload_request = false;
    } else {
        // Outside an upload, the upload's find is forgotten, so each upload finds the board
        // afresh.
        leaderboard_find_started = 0;
        if (leaderboard_download_request == 1) {
            if (steam_running != 1 || lb == nullptr) return;
            forget_failed_find(*lb, leaderboard_list_find_started);
            if (leaderboard_list_find_started == 0 && start_find(*lb)) leaderboard_list_find_started = 1;
            if (leaderboard_list_find_started == 1) {
                // Each download returns false while the board is unknown, so it is tried on every
                // update until the find's answer sets the handle.
                if (around_download_started == 0 && lb->DownloadScoresAroundUser() && lb->pending.around)
                    around_download_started = 1;
                if (top_download_started == 0 && lb->DownloadTopScores() && lb->pending.top)
                    top_download_started = 1;
            }
            // The rows follow the lists as answers arrive and as the page switches between them.
            if (around_download_started == 1 && top_download_started == 1) {
                // The rows are rewritten on every update from the stored entries, even before the
                // download answers arrive.
                for (int i = 0; i < k_list_rows; ++i) {
                    const auto row = static_cast<size_t>(i);
                    app.menu_row_label[row].clear();
                    app.menu_row_value[row] = 0;
                    app.menu_row_number[row] = 0;
                    const String name = lb->GetEntryName(i);
                    // A row whose name has one character or fewer is left blank, with rank and
                    // score 0.
                    if (characters(name) > 1) {
                        app.menu_row_value[row] = lb->GetEntryRank(i);
                        app.menu_row_number[row] = lb->GetEntryScore(i);
                        app.menu_row_label[row] = name;
                    }
                }
            }
        }
    }

    // A request that has ended lets the next one download afresh.
    if (leaderboard_download_request == 0) {
        around_download_started = 0;
        top_download_started = 0;
    }
}

}  // namespace zv
