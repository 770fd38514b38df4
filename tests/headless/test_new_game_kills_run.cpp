// The kills a game reports to its online partner (the three minibosses and the last boss) belong to
// that game: a game started in the same process after one that reached them starts all four at 0,
// whether it is a new game or one taken up from a slot. Through the built zentrovar_headless: the
// four are set on the title as a finished game leaves them, then a game is started by keys alone.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "content/boot_test_support.h"
#include "headless/script_files.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv::headless {
namespace test_new_game_kills_run {

using test::JsonValue;
using test::read_text;
using test::states_by_update;

const char* const k_kills[] = {"net_miniboss_3_killed", "net_miniboss_4_killed", "net_miniboss_5_killed",
                               "last_boss_defeated"};

// On the title, before any key: the kills of a game that went to the end.
constexpr int k_set_on_title = 600;
const std::string k_title_kills = "600 set net_miniboss_3_killed 1\n"
                                  "600 set net_miniboss_4_killed 1\n"
                                  "600 set net_miniboss_5_killed 1\n"
                                  "600 set last_boss_defeated 1\n";

// Loading the kept area-5 slot: Enter on the title (load is preselected), Enter on slot 1.
const std::string k_load_slot_1 = "700 key 13 down\n701 key 13 up\n880 key 13 down\n881 key 13 up\n";

class NewGameKillsRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }

    static std::map<int, JsonValue> run(int updates, const std::string& script) {
        std::ofstream("kills.txt") << script;
        const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --updates " +
                                    std::to_string(updates) + " --state-every 1 --input kills.txt > out.txt 2> err.txt";
        const int status = zv::test::run_tool(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
        return states_by_update(read_text("out.txt"));
    }

    test::PackWorkdir workdir;
};

TEST_F(NewGameKillsRun, AGameStartedByKeysStartsTheFourReportedKillsAtZero) {
    struct Case {
        const char* what;
        const char* slot;     // copied to data/save_1.dat, or none
        std::string keys;
        int updates;
        int area;             // the area the game plays
    };
    const Case cases[] = {
        {"a new game", nullptr, read_text(ZV_FRONTEND_SCRIPTS_DIR "/new_game_to_area_1.txt"), 2100, 1},
        {"a game taken up from a slot", ZV_SCRIPTS_DIR "/../levels/data/area5_easy_1p_save_1.dat", k_load_slot_1, 1560,
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("data/save_1.dat");
        if (c.slot) std::filesystem::copy_file(c.slot, "data/save_1.dat");
        const std::map<int, JsonValue> at = run(c.updates, k_title_kills + c.keys);
        ASSERT_EQ(at.size(), static_cast<size_t>(c.updates));

        // Set on the title, and held there until the game starts.
        for (const char* kill : k_kills) EXPECT_EQ(at.at(k_set_on_title).at(kill).as_int(), 1) << kill;
        int started = 0;  // the first update of the game: the status panel, the title gone
        for (const auto& [u, s] : at) {
            if (s.at("title_page").is_null() && u > k_set_on_title) {
                started = u;
                break;
            }
        }
        ASSERT_GT(started, k_set_on_title) << "no game started";
        for (const char* kill : k_kills) {
            EXPECT_EQ(at.at(started - 1).at(kill).as_int(), 1) << kill << " on the title's last update";
            EXPECT_EQ(at.at(started).at(kill).as_int(), 0) << kill << " as the game starts";
        }

        // In the area, every update reports none of them.
        int in_area = 0;
        for (const auto& [u, s] : at) {
            if (u < started || s.at("area").as_int() != c.area || s.at("level_frame").as_int() == 0) continue;
            ++in_area;
            for (const char* kill : k_kills) ASSERT_EQ(s.at(kill).as_int(), 0) << kill << " at update " << u;
        }
        EXPECT_GT(in_area, 20) << "the area never played";
    }
}

}  // namespace test_new_game_kills_run
}  // namespace zv::headless
