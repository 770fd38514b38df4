// Achievements and the leaderboard kept in the local store: they survive a restart of the back end,
// the board keeps each player's best, and a damaged file reads as empty with one line on stderr.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/steam/online_backend.h"
#include "platform/steam/online_store.h"
#include "steam_test_support.h"

namespace zv {
namespace test_steam_store {

using test::Answer;
using test::loopback_settings;

// Each test gets its own store file, deleted afterwards. Back ends started within one test
// therefore share achievements and boards through that file, while tests stay apart.
class OnlineStoreFile : public ::testing::Test {
protected:
    void SetUp() override { path = test::unique_store_path("store"); }
    void TearDown() override { fw_delete_file(path); }

    // A back end of `persona` on this test's store, its stats already requested.
    std::unique_ptr<OnlineBackend> start(const std::string& persona) {
        OnlineSettings s = loopback_settings(persona);
        s.store_path = path;
        auto b = std::make_unique<OnlineBackend>(s);
        // RequestCurrentStats only starts the request. The stats become usable after a later
        // run_callbacks, which callers run themselves.
        EXPECT_TRUE(b->user_stats()->RequestCurrentStats());
        return b;
    }

    // Answers arrive only during run_callbacks, so each call is paired with one pass. A missing
    // answer yields handle 0, which callers test against.
    SteamLeaderboard_t find(OnlineBackend& b, const char* name) {
        Answer<LeaderboardFindResult_t> found;
        found.expect(b.user_stats()->FindLeaderboard(name));
        b.run_callbacks();
        EXPECT_TRUE(found.value && found.value->m_bLeaderboardFound);
        return found.value ? found.value->m_hSteamLeaderboard : 0;
    }

    // KeepBest is the default method. When no answer arrives, a zeroed result is returned, so
    // m_bSuccess reads false.
    LeaderboardScoreUploaded_t upload(OnlineBackend& b, SteamLeaderboard_t board, int score,
                                      ELeaderboardUploadScoreMethod method = k_ELeaderboardUploadScoreMethodKeepBest) {
        Answer<LeaderboardScoreUploaded_t> uploaded;
        uploaded.expect(b.user_stats()->UploadLeaderboardScore(board, method, score, nullptr, 0));
        b.run_callbacks();
        EXPECT_TRUE(uploaded.value.has_value());
        return uploaded.value.value_or(LeaderboardScoreUploaded_t{});
    }

    struct Row {
        int rank;
        std::string name;
        int score;
        friend bool operator==(const Row&, const Row&) = default;
    };
    // Rows are fetched one index at a time, with each name looked up through friends() by the
    // row's user id. The index equal to the entry count must be refused.
    std::vector<Row> download(OnlineBackend& b, SteamLeaderboard_t board, ELeaderboardDataRequest request, int start,
                              int end) {
        Answer<LeaderboardScoresDownloaded_t> got;
        got.expect(b.user_stats()->DownloadLeaderboardEntries(board, request, start, end));
        b.run_callbacks();
        std::vector<Row> rows;
        if (!got.value) return rows;
        for (int i = 0; i < got.value->m_cEntryCount; ++i) {
            LeaderboardEntry_t e;
            EXPECT_TRUE(b.user_stats()->GetDownloadedLeaderboardEntry(got.value->m_hSteamLeaderboardEntries, i, &e,
                                                                      nullptr, 0));
            rows.push_back({e.m_nGlobalRank, b.friends()->GetFriendPersonaName(e.m_steamIDUser), e.m_nScore});
        }
        LeaderboardEntry_t past;
        EXPECT_FALSE(b.user_stats()->GetDownloadedLeaderboardEntry(got.value->m_hSteamLeaderboardEntries,
                                                                   got.value->m_cEntryCount, &past, nullptr, 0));
        return rows;
    }

    // Overwrites the store file with the given bytes, so a test can lay damaged content where the
    // next back end will read it.
    void write_raw(const std::vector<uint8_t>& bytes) {
        auto stream = fw_open_file_stream(path, u"w");
        ASSERT_TRUE(stream);
        c_DataBuffer buffer(static_cast<int>(bytes.size()));
        std::copy(bytes.begin(), bytes.end(), buffer.bytes.begin());
        fw_stream_write(stream, buffer, 0, buffer.length());
        fw_stream_close(stream);
    }

    // Only the first 1 MiB is read. A missing file gives an empty vector.
    std::vector<uint8_t> read_raw() {
        auto stream = fw_open_file_stream(path, u"r");
        if (!stream) return {};
        c_DataBuffer buffer(1 << 20);
        const int got = fw_stream_read(stream, buffer, 0, buffer.length());
        fw_stream_close(stream);
        return std::vector<uint8_t>(buffer.bytes.begin(), buffer.bytes.begin() + got);
    }

    String path;
};

// The inner block ends the first back end before a second opens the same file, so what the second
// reads can only come from the store.
TEST_F(OnlineStoreFile, AchievementsAnswerOnlyAfterTheStatsAreRequestedAndSurviveARestart) {
    {
        OnlineSettings s = loopback_settings("Alice");
        s.store_path = path;
        OnlineBackend b(s);
        bool achieved = true;
        // Before RequestCurrentStats, every achievement call fails, whatever the name.
        EXPECT_FALSE(b.user_stats()->GetAchievement("Boss_1_killed", &achieved)) << "no stats asked for yet";
        EXPECT_FALSE(b.user_stats()->SetAchievement("Boss_1_killed"));
        EXPECT_FALSE(b.user_stats()->StoreStats());

        test::Heard<UserStatsReceived_t> received(b);
        test::Heard<UserStatsStored_t> stored(b);
        test::Heard<UserAchievementStored_t> one_stored(b);
        ASSERT_TRUE(b.user_stats()->RequestCurrentStats());
        EXPECT_TRUE(received.got.empty()) << "answers come only inside the callback pass";
        b.run_callbacks();
        ASSERT_EQ(received.got.size(), 1u);
        EXPECT_EQ(received.got[0].m_nGameID, b.utils()->GetAppID());
        EXPECT_EQ(received.got[0].m_eResult, k_EResultOK);

        ASSERT_TRUE(b.user_stats()->GetAchievement("Boss_1_killed", &achieved));
        EXPECT_FALSE(achieved);
        EXPECT_TRUE(b.user_stats()->SetAchievement("Boss_1_killed"));
        EXPECT_TRUE(b.user_stats()->SetAchievement("Music_lover"));
        // The name containing a newline is refused while the other two are set. Only the two set
        // names produce UserAchievementStored_t on StoreStats.
        EXPECT_FALSE(b.user_stats()->SetAchievement("bad\nname"));
        EXPECT_TRUE(b.user_stats()->StoreStats());
        b.run_callbacks();
        ASSERT_EQ(stored.got.size(), 1u);
        EXPECT_EQ(stored.got[0].m_eResult, k_EResultOK);
        ASSERT_EQ(one_stored.got.size(), 2u);
        EXPECT_STREQ(one_stored.got[0].m_rgchAchievementName, "Boss_1_killed");
        // With no display data, the name attribute gives back the API name and the description is
        // empty.
        EXPECT_STREQ(b.user_stats()->GetAchievementDisplayAttribute("Boss_1_killed", "name"), "Boss_1_killed");
        EXPECT_STREQ(b.user_stats()->GetAchievementDisplayAttribute("Boss_1_killed", "desc"), "");
    }
    auto again = start("Alice");
    again->run_callbacks();
    struct Case {
        const char* name;
        bool achieved;
    };
    // Boss_2_killed was never set, yet GetAchievement still answers true with achieved false.
    // achieved starts opposite to each expectation, so a call that left it untouched would fail.
    for (const Case c : {Case{"Boss_1_killed", true}, Case{"Music_lover", true}, Case{"Boss_2_killed", false}}) {
        bool achieved = !c.achieved;
        ASSERT_TRUE(again->user_stats()->GetAchievement(c.name, &achieved)) << c.name;
        EXPECT_EQ(achieved, c.achieved) << c.name;
    }
}

TEST_F(OnlineStoreFile, TheBoardKeepsEachPlayersBestAndSurvivesARestart) {
    auto alice = start("Alice");
    const SteamLeaderboard_t board = find(*alice, "Highscores");
    ASSERT_NE(board, 0u);
    EXPECT_EQ(find(*alice, "Highscores"), board) << "found again under the same handle";

    struct Step {
        int score;
        ELeaderboardUploadScoreMethod method;
        bool changed;
        int kept;
    };
    // Trace: 100 enters; 50 is below it; 150 beats it; an equal 150 changes nothing; ForceUpdate
    // writes 120 though it is lower; KeepBest 130 then beats the forced 120, not the earlier 150.
    const Step steps[] = {
        {100, k_ELeaderboardUploadScoreMethodKeepBest, true, 100},
        {50, k_ELeaderboardUploadScoreMethodKeepBest, false, 100},
        {150, k_ELeaderboardUploadScoreMethodKeepBest, true, 150},
        {150, k_ELeaderboardUploadScoreMethodKeepBest, false, 150},
        {120, k_ELeaderboardUploadScoreMethodForceUpdate, true, 120},
        {130, k_ELeaderboardUploadScoreMethodKeepBest, true, 130},
    };
    for (const Step& step : steps) {
        const LeaderboardScoreUploaded_t up = upload(*alice, board, step.score, step.method);
        EXPECT_TRUE(up.m_bSuccess) << step.score;
        EXPECT_EQ(up.m_bScoreChanged != 0, step.changed) << step.score;
        EXPECT_EQ(up.m_nGlobalRankNew, 1);
        EXPECT_EQ(download(*alice, board, k_ELeaderboardDataRequestGlobal, 0, 10),
                  (std::vector<Row>{{1, "Alice", step.kept}}))
            << step.score;
    }
    // Destroying the back end before starting another lets the restart read only what reached the
    // file.
    alice.reset();

    auto restarted = start("Alice");
    const SteamLeaderboard_t again = find(*restarted, "Highscores");
    EXPECT_EQ(download(*restarted, again, k_ELeaderboardDataRequestGlobal, 0, 10),
              (std::vector<Row>{{1, "Alice", 130}}));
    // 10 is below the 130 kept before the restart, so KeepBest leaves the row alone.
    EXPECT_EQ(upload(*restarted, again, 10).m_bScoreChanged, 0) << "the best before the restart still counts";
}

TEST_F(OnlineStoreFile, DownloadsGiveTheTopRowsAndTheRowsAroundThePlayer) {
    // Twelve players have played on this machine; Player 6 is in the middle.
    for (int i = 1; i <= 12; ++i) {
        // Player i scores 1000 - 10i. Player 1 leads with 990, Player 12 trails with 880, and
        // Player 6 sits at rank 6 with 940.
        auto b = start("Player " + std::to_string(i));
        upload(*b, find(*b, "Highscores"), 1000 - 10 * i);
    }
    auto me = start("Player 6");
    const SteamLeaderboard_t board = find(*me, "Highscores");

    // Global 0..10 gives the top ten, ranks 1 to 10.
    const auto top = download(*me, board, k_ELeaderboardDataRequestGlobal, 0, 10);
    ASSERT_EQ(top.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(top[i].rank, i + 1);
        EXPECT_EQ(top[i].name, "Player " + std::to_string(i + 1)) << "names of others come from the board";
        EXPECT_EQ(top[i].score, 1000 - 10 * (i + 1));
    }
    struct Case {
        const char* what;
        ELeaderboardDataRequest request;
        int start, end;
        int first_rank, count;
    };
    // For Player 6 at rank 6: -4..5 gives ranks 2 to 11; -10..0 is cut to 1..6; 0..20 is cut to
    // 6..12, seven rows; global 11..20 holds only 11 and 12; 50..60 is empty; 1..2000000000 gives
    // all twelve.
    const Case cases[] = {
        {"four before and five after", k_ELeaderboardDataRequestGlobalAroundUser, -4, 5, 2, 10},
        {"cut at the top", k_ELeaderboardDataRequestGlobalAroundUser, -10, 0, 1, 6},
        {"cut at the bottom", k_ELeaderboardDataRequestGlobalAroundUser, 0, 20, 6, 7},
        {"ranks 11 to 20 of 12", k_ELeaderboardDataRequestGlobal, 11, 20, 11, 2},
        {"a range past the end", k_ELeaderboardDataRequestGlobal, 50, 60, 0, 0},
        {"a huge range is capped", k_ELeaderboardDataRequestGlobal, 1, 2000000000, 1, 12},
    };
    for (const Case& c : cases) {
        const auto rows = download(*me, board, c.request, c.start, c.end);
        ASSERT_EQ(static_cast<int>(rows.size()), c.count) << c.what;
        if (!rows.empty()) {
            EXPECT_EQ(rows.front().rank, c.first_rank) << c.what;
        }
        // Whatever the window, ranks come back in order with no gaps.
        for (size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i].rank, rows[i - 1].rank + 1) << c.what;
    }

    auto newcomer = start("Nobody");
    EXPECT_TRUE(download(*newcomer, find(*newcomer, "Highscores"), k_ELeaderboardDataRequestGlobalAroundUser, -4, 5)
                    .empty())
        << "a player without a row has nothing around it";
}

TEST_F(OnlineStoreFile, ADamagedFileReadsAsEmptyWithOneLineOnStderr) {
    {
        // One achievement and one score are stored, so the file holds more than the 16 bytes that
        // the 'only the header' case keeps.
        auto b = start("Alice");
        b->run_callbacks();
        ASSERT_TRUE(b->user_stats()->SetAchievement("Boss_1_killed"));
        ASSERT_TRUE(b->user_stats()->StoreStats());
        upload(*b, find(*b, "Highscores"), 500);
    }
    const std::vector<uint8_t> good = read_raw();
    ASSERT_GT(good.size(), 16u);
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // Each damage starts from the good bytes: three bytes short, one bit flipped mid-file, a
    // different first byte, 0xFF at byte 8 (which the case calls a length), the first 16 bytes
    // alone, and five bytes of text.
    const Case cases[] = {
        {"cut short", [](auto& b) { b.resize(b.size() - 3); }},
        {"one byte flipped", [](auto& b) { b[b.size() / 2] ^= 0x10; }},
        {"other magic", [](auto& b) { b[0] = 'Q'; }},
        {"length beyond the file", [](auto& b) { b[8] = 0xFF; }},
        {"only the header", [](auto& b) { b.resize(16); }},
        {"text instead", [](auto& b) { b.assign({'h', 'e', 'l', 'l', 'o'}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        write_raw(bytes);
        ::testing::internal::CaptureStderr();
        // Stderr is captured only across start(), so the count covers just what opening the
        // damaged store prints.
        auto b = start("Alice");
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("damaged"), std::string::npos) << err;
        // Once the stats arrive, the damaged store behaves like a new one: the achievement reads
        // unset and the board has no rows.
        b->run_callbacks();
        bool achieved = true;
        ASSERT_TRUE(b->user_stats()->GetAchievement("Boss_1_killed", &achieved));
        EXPECT_FALSE(achieved);
        EXPECT_TRUE(download(*b, find(*b, "Highscores"), k_ELeaderboardDataRequestGlobal, 0, 10).empty());
    }
    // A missing file is not damage: empty, and nothing said.
    fw_delete_file(path);
    ::testing::internal::CaptureStderr();
    auto fresh = start("Alice");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// serialize_store and parse_store round-trip boards and achievements. parse_store refuses every
// proper prefix of a valid store, from zero bytes up to one byte short of the whole.
TEST(OnlineStoreFormat, EveryCutOfAValidStoreIsRefusedAndTheWholeReadsBackEqual) {
    OnlineStore store;
    store.achievements = {{"A", true, 1700000000}, {"B", false, 0}};
    StoredBoard board{"Highscores", 1, {}};
    // Bob and Carol tie at 20. Bob uploaded first and ranks above Carol, with Alice last at 10.
    store_upload_score(board, "Alice", 10, true);
    store_upload_score(board, "Bob", 20, true);
    store_upload_score(board, "Carol", 20, true);
    store.boards.push_back(board);
    const std::vector<uint8_t> bytes = serialize_store(store);
    auto back = parse_store(bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->boards.size(), 1u);
    ASSERT_EQ(back->boards[0].rows.size(), 3u);
    EXPECT_EQ(back->boards[0].rows[0].persona, "Bob") << "equal scores: the earlier upload ranks higher";
    EXPECT_EQ(back->boards[0].rows[1].persona, "Carol");
    EXPECT_EQ(back->achievements[0].unlock_time, 1700000000u);
    for (size_t cut = 0; cut < bytes.size(); ++cut) EXPECT_FALSE(parse_store(bytes.data(), cut)) << cut;
}

// p0 onward score 1000 upward, so p0 holds the lowest row at 1000. A newcomer scoring an equal
// 1000 stays out, with rank 0. At 5000 it takes rank 1, p0 is dropped, and the row count stays at
// the cap.
TEST(OnlineStoreFormat, AFullBoardLetsANewPlayerInOnlyInPlaceOfItsLowestRow) {
    StoredBoard board;
    for (int i = 0; i < k_store_max_rows; ++i) store_upload_score(board, "p" + std::to_string(i), 1000 + i, true);
    ASSERT_EQ(board.rows.size(), static_cast<size_t>(k_store_max_rows));
    const UploadOutcome low = store_upload_score(board, "late", 1000, true);
    EXPECT_FALSE(low.stored);
    EXPECT_EQ(store_rank_of(board, "late"), 0);
    const UploadOutcome high = store_upload_score(board, "late", 5000, true);
    EXPECT_TRUE(high.stored);
    EXPECT_EQ(high.rank_after, 1);
    EXPECT_EQ(board.rows.size(), static_cast<size_t>(k_store_max_rows));
    EXPECT_EQ(store_rank_of(board, "p0"), 0) << "the lowest row made room";
}

}  // namespace test_steam_store
}  // namespace zv
