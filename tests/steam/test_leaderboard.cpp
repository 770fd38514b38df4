// The "Highscores" board on the local store: the score each side uploads (player 2's on the
// online client) with keep-best, an upload cancelling a download, the rows around the player and
// the top ten copied into the application's rows and switched without a new download, short
// lists and one-character names left empty, and a find answered "not found" made again.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "data/globals.h"
#include "data/progress.h"
#include "data/world.h"
#include "platform/steam/online_backend.h"
#include "platform/steam/online_store.h"
#include "platform/steam_test_support.h"
#include "shell/base.h"
#include "shell/shell_state.h"
#include "steam/leaderboards.h"
#include "steam/netplay.h"

namespace zv {
namespace test_leaderboard {

struct Row {
    std::string persona;
    int score;
};

// Drops the shared leaderboard object and zeroes every global that the leaderboard step reads or
// that the tests check, then calls init_globals. Each test, and each case of a loop that calls
// TearDown then SetUp, therefore starts from the same state.
void reset_leaderboard_state() {
    steam_leaderboards.reset();
    steam_running = 0;
    netplay_active = 0;
    netplay_role = 0;
    // The started flags are what the tests read to see whether an update sent out a find or a
    // download, so they must start at zero.
    leaderboard_find_started = leaderboard_list_find_started = 0;
    around_download_started = top_download_started = 0;
    init_globals();
}

class Leaderboard : public ::testing::Test {
protected:
    void SetUp() override {
        reset_leaderboard_state();
        // The persona "Ann" is the name that stored_score and the row checks look for on the
        // board.
        settings = test::loopback_settings("Ann");
    }
    void TearDown() override {
        // The leaderboard object is released before the scoped back end and the back end it was
        // made against.
        steam_leaderboards.reset();
        use.reset();
        backend.reset();
        // Removes the store file so that the next back end reads no boards left behind by this
        // test.
        std::remove(string_to_utf8(settings.store_path).substr(9).c_str());
        reset_leaderboard_state();
    }

    // The store holds these boards before the back end first reads it.
    void store_boards(const std::vector<StoredBoard>& boards) {
        // Saved before start_steam, so the back end sees these boards the first time it reads the
        // store. An ASSERT failure here returns only from this helper.
        OnlineStore store;
        store.boards = boards;
        ASSERT_TRUE(save_store(settings.store_path, store));
    }
    static StoredBoard board(const std::string& name, const std::vector<Row>& rows) {
        // Each row takes the board's next_order and then advances it, so the rows keep the order
        // they were given.
        StoredBoard b;
        b.name = name;
        for (const Row& r : rows) b.rows.push_back({r.persona, r.score, b.next_order++});
        return b;
    }
    void start_steam() {
        // The back end is made first and then made current, and the leaderboard object is made
        // while it is current. Setting steam_running lets update_leaderboard act.
        backend = std::make_unique<OnlineBackend>(settings);
        use = std::make_unique<ScopedOnlineBackend>(*backend);
        steam_running = 1;
        steam_leaderboards = std::make_shared<CSteamLeaderboards>();
    }
    // One update's leaderboard step, then Steam's answers (the game pumps every 30 updates).
    void update_and_pump(int times = 1) {
        // A request that needs a find and then an upload or download takes two passes: the find's
        // answer comes in the first pass's pump, and the next step acts on it.
        for (int i = 0; i < times; ++i) {
            update_leaderboard(app);
            backend->run_callbacks();
        }
    }
    std::vector<Row> stored_rows() const {
        std::vector<Row> rows;
        // The store file is read again on each call, so the result shows what the back end has
        // written so far. Only the "Highscores" board counts.
        for (const StoredBoard& b : load_store(settings.store_path).boards)
            if (b.name == "Highscores")
                for (const StoredRow& r : b.rows) rows.push_back({r.persona, r.score});
        return rows;
    }
    int stored_score(const std::string& persona) const {
        for (const Row& r : stored_rows())
            if (r.persona == persona) return r.score;
        // No row for the persona gives -1. Every score these tests upload is positive, so -1
        // cannot be mistaken for a real score.
        return -1;
    }
    // Row labels are held in the application's string type and are converted to UTF-8 so they can
    // be compared with literals.
    std::string label(int row) const { return string_to_utf8(app.menu_row_label[static_cast<size_t>(row)]); }

    OnlineSettings settings;
    std::unique_ptr<OnlineBackend> backend;
    std::unique_ptr<ScopedOnlineBackend> use;
    c_base app;
};

// ---- Uploads --------------------------------------------------------------------------------------

TEST_F(Leaderboard, EachSideUploadsItsOwnPlayersScore) {
    struct Case {
        const char* side;
        uint8_t active;
        int role;
        int expected;
    };
    // Only the online client, role 2, sends p2_score. Off line and the host send p1_score. The two
    // scores differ, so the stored value shows which one was taken.
    for (const Case c : {Case{"off line", 0, 0, 1111}, Case{"online host", 1, 1, 1111}, Case{"online client", 1, 2, 2222}}) {
        SCOPED_TRACE(c.side);
        // The fixture's own SetUp ran once for the whole test, so each case tears down and sets up
        // again to get a fresh store and fresh globals.
        TearDown();
        SetUp();
        start_steam();
        netplay_active = c.active;
        netplay_role = c.role;
        p1_score = 1111;
        p2_score = 2222;
        leaderboard_upload_request = true;
        update_and_pump();  // the board is found
        EXPECT_TRUE(leaderboard_upload_request) << "the score waits for the board";
        update_and_pump();  // the score goes up
        EXPECT_FALSE(leaderboard_upload_request);
        // The row is always stored under "Ann", the local persona, whichever player's score was
        // sent.
        EXPECT_EQ(stored_score("Ann"), c.expected);
    }
}

TEST_F(Leaderboard, UploadsKeepTheBestScore) {
    start_steam();
    // 3000 is lower than the 5000 already stored, so the board keeps 5000; 6000 then replaces it.
    // Three passes per upload leave room for the find and the upload.
    for (const int score : {5000, 3000, 6000}) {
        p1_score = score;
        leaderboard_upload_request = true;
        update_and_pump(3);
        ASSERT_FALSE(leaderboard_upload_request);
        EXPECT_EQ(stored_score("Ann"), score == 3000 ? 5000 : score) << "after " << score;
    }
}

TEST_F(Leaderboard, WithSteamOffTheRequestWaitsAndGoesUpOnceSteamRuns) {
    start_steam();
    // steam_running is turned off after the object is made, so the object exists but the step must
    // not use it.
    steam_running = 0;
    p1_score = 4321;
    leaderboard_upload_request = true;
    // Set beforehand to show that the step clears the download flags while Steam is off, even
    // though it keeps the upload request.
    around_download_started = top_download_started = 1;
    update_and_pump(5);
    EXPECT_TRUE(leaderboard_upload_request);
    EXPECT_EQ(around_download_started, 0);
    EXPECT_EQ(top_download_started, 0);
    EXPECT_EQ(leaderboard_find_started, 0);
    EXPECT_EQ(stored_score("Ann"), -1);
    steam_running = 1;
    // Two passes once Steam runs: one for the find and its answer, one for the upload.
    update_and_pump(2);
    EXPECT_FALSE(leaderboard_upload_request);
    EXPECT_EQ(stored_score("Ann"), 4321);
}

TEST_F(Leaderboard, AnUploadCancelsADownload) {
    start_steam();
    leaderboard_download_request = 1;
    leaderboard_upload_request = true;
    // One step with no pump. The download request is dropped at once, and the find that goes out
    // is the upload's, not the list's.
    update_leaderboard(app);
    EXPECT_EQ(leaderboard_download_request, 0);
    EXPECT_EQ(leaderboard_list_find_started, 0) << "no download was started";
    EXPECT_EQ(leaderboard_find_started, 1);
}

// ---- Downloads ------------------------------------------------------------------------------------

std::vector<Row> twelve_rows() {
    std::vector<Row> rows;
    // Ann sits at index 6, which is rank 7. Scores fall by 1000 from 12000, so Player1 has 12000,
    // Ann 6000 and Player12 1000.
    for (int i = 0; i < 12; ++i) rows.push_back({i == 6 ? "Ann" : "Player" + std::to_string(i + 1), 12000 - 1000 * i});
    return rows;
}

TEST_F(Leaderboard, TheRowsAroundThePlayerAndTheTopTenAndASwitchWithoutANewDownload) {
    store_boards({board("Highscores", twelve_rows())});
    start_steam();
    leaderboard_download_request = 1;
    // Three passes bring the board's find and both downloads. The extra step then copies the
    // answers into app's rows.
    update_and_pump(3);
    ASSERT_EQ(around_download_started, 1);
    ASSERT_EQ(top_download_started, 1);
    update_leaderboard(app);
    // Around Ann (rank 7): the four before and the five after.
    for (int i = 0; i < 10; ++i) {
        // Trace: row i holds rank i+3 and score 12000-1000*(i+2). Row 0 is Player3 with 10000, row
        // 4 is Ann with 6000, and row 9 is rank 12 with 1000.
        SCOPED_TRACE(i);
        EXPECT_EQ(app.menu_row_value[static_cast<size_t>(i)], i + 3);
        EXPECT_EQ(app.menu_row_number[static_cast<size_t>(i)], 12000 - 1000 * (i + 2));
    }
    EXPECT_EQ(label(4), "Ann");
    EXPECT_EQ(label(0), "Player3");

    leaderboard_view = 1;
    // View 1 switches to the top ten. The step refills the rows from the results already kept.
    update_leaderboard(app);
    EXPECT_FALSE(steam_leaderboards->pending.around || steam_leaderboards->pending.top) << "no new download";
    EXPECT_FALSE(steam_leaderboards->around_result.IsActive() || steam_leaderboards->top_result.IsActive());
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // In the top ten, row i is rank i+1 with score 12000-1000*i, so Ann lands on row 6.
        EXPECT_EQ(app.menu_row_value[static_cast<size_t>(i)], i + 1);
        EXPECT_EQ(app.menu_row_number[static_cast<size_t>(i)], 12000 - 1000 * i);
    }
    EXPECT_EQ(label(6), "Ann");

    // The page lets go: the next request downloads afresh, on the board already found.
    leaderboard_download_request = 0;
    // With the request withdrawn, the step clears both download-started flags while the list-find
    // flag stays at 1.
    update_leaderboard(app);
    EXPECT_EQ(around_download_started, 0);
    EXPECT_EQ(top_download_started, 0);
    EXPECT_EQ(leaderboard_list_find_started, 1);
    leaderboard_download_request = 1;
    // The board handle from the first find is kept, so the new request sends no find and puts out
    // both downloads at once.
    update_leaderboard(app);
    EXPECT_FALSE(steam_leaderboards->pending.find);
    EXPECT_TRUE(steam_leaderboards->pending.around && steam_leaderboards->pending.top);
}

TEST_F(Leaderboard, FewerThanTenEntriesAndNamesOfOneCharacterLeaveTheirRowsEmpty) {
    // Names counted in characters: two Cyrillic letters are a name, one (two bytes) is not.
    store_boards({board("Highscores", {{"Bo", 900}, {"X", 800}, {"\xD0\xAF\xD0\xBD", 700}, {"\xD0\xAF", 600}})});
    // "X" and the two-byte single letter are one character each, so their rows, ranks 2 and 4,
    // stay empty with value 0. The value follows the rank, so the third row shows 3.
    start_steam();
    leaderboard_view = 1;
    leaderboard_download_request = 1;
    update_and_pump(3);
    update_leaderboard(app);
    // top_count counts all four downloaded entries, including the two whose rows are left empty.
    EXPECT_EQ(steam_leaderboards->top_count, 4);
    struct Expected {
        int value;
        const char* label;
        int number;
    };
    // The row index is the rank minus one. Every row past the fourth entry is zero and empty.
    const Expected expected[10] = {{1, "Bo", 900}, {0, "", 0}, {3, "\xD0\xAF\xD0\xBD", 700}, {0, "", 0}, {0, "", 0},
                                   {0, "", 0},     {0, "", 0}, {0, "", 0},                  {0, "", 0}, {0, "", 0}};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(app.menu_row_value[static_cast<size_t>(i)], expected[i].value);
        EXPECT_EQ(label(i), expected[i].label);
        EXPECT_EQ(app.menu_row_number[static_cast<size_t>(i)], expected[i].number);
    }
    // The player has no row: the list around the player is empty, and so are the rows.
    leaderboard_view = 0;
    // Ann has no row on this board, so the download around the player comes back with nothing.
    update_leaderboard(app);
    EXPECT_EQ(steam_leaderboards->around_count, 0);
    for (int i = 0; i < 10; ++i) {
        // Only the label and the number are checked here. The row value is not.
        if (!label(i).empty() || app.menu_row_number[static_cast<size_t>(i)] != 0) {
            ADD_FAILURE() << "row " << i << " not empty";
        }
    }
}

TEST_F(Leaderboard, TheRowsStayAsTheyWereUntilBothDownloadsAreOut) {
    store_boards({board("Highscores", twelve_rows())});
    start_steam();
    leaderboard_download_request = 1;
    // Without a pump the find never gets its answer, so no download starts.
    update_leaderboard(app);  // the find is out, unanswered
    EXPECT_EQ(leaderboard_list_find_started, 1);
    EXPECT_EQ(around_download_started, 0);
    // The rows keep the values they held before the step, because nothing is copied until both
    // downloads are out.
    EXPECT_EQ(label(0), "no name");
    EXPECT_EQ(app.menu_row_number[9], 348249112);
}

// ---- A find answered "not found" ------------------------------------------------------------------

// Sixteen other boards fill the store: "Highscores" cannot be made, so every find answers "not found".
std::vector<StoredBoard> full_of_other_boards() {
    std::vector<StoredBoard> boards;
    // Each board has a distinct name and no rows, so each takes one slot of the store.
    for (int i = 0; i < k_store_max_boards; ++i) {
        StoredBoard b;
        b.name = "Other" + std::to_string(i);
        boards.push_back(b);
    }
    return boards;
}

TEST_F(Leaderboard, AFailedFindForAnUploadIsMadeAgain) {
    store_boards(full_of_other_boards());
    start_steam();
    leaderboard_upload_request = true;
    update_leaderboard(app);
    ASSERT_EQ(leaderboard_find_started, 1);
    ASSERT_TRUE(steam_leaderboards->pending.find);
    // The "not found" answer clears pending.find and leaves the board handle at 0.
    backend->run_callbacks();
    EXPECT_FALSE(steam_leaderboards->pending.find);
    EXPECT_EQ(steam_leaderboards->board, 0u);
    // The upload is still asked for, so the next step sends a new find. The started flag stays at
    // 1.
    update_leaderboard(app);
    EXPECT_TRUE(steam_leaderboards->pending.find) << "a new find is out";
    EXPECT_EQ(leaderboard_find_started, 1);
    EXPECT_TRUE(leaderboard_upload_request);
}

TEST_F(Leaderboard, AFailedFindForADownloadIsMadeAgain) {
    store_boards(full_of_other_boards());
    start_steam();
    leaderboard_download_request = 1;
    update_leaderboard(app);
    ASSERT_EQ(leaderboard_list_find_started, 1);
    backend->run_callbacks();
    EXPECT_FALSE(steam_leaderboards->pending.find);
    update_leaderboard(app);
    EXPECT_TRUE(steam_leaderboards->pending.find) << "a new find is out";
    // No download starts while no board has been found.
    EXPECT_EQ(around_download_started, 0);
}

TEST_F(Leaderboard, AFindLostOnTheWayIsMadeAgainAndThenFindsTheBoard) {
    start_steam();
    p1_score = 77;
    leaderboard_upload_request = true;
    update_leaderboard(app);
    ASSERT_TRUE(steam_leaderboards->pending.find);
    LeaderboardFindResult_t found;
    found.m_bLeaderboardFound = 1;
    found.m_hSteamLeaderboard = 99;
    // The real call is cancelled so that its answer is never delivered. A "found" answer carrying
    // the I/O-failure flag is then handed over, and its handle 99 must be ignored.
    steam_leaderboards->find_result.Cancel();
    steam_leaderboards->OnFindLeaderboard(&found, true);  // an I/O failure keeps no handle
    EXPECT_EQ(steam_leaderboards->board, 0u);
    // Three passes: a new find goes out, its real answer arrives, and the score is uploaded.
    update_and_pump(3);
    EXPECT_FALSE(leaderboard_upload_request);
    EXPECT_EQ(stored_score("Ann"), 77);
}

}  // namespace test_leaderboard
}  // namespace zv
