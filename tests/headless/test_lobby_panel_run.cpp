// The online choice of the player count in the running game, through the built zentrovar_headless,
// on a folder whose online.ini switches Steam off: the lobby page opens the lobby panel, which
// slides in to its first choice; its back row slides it out again and the player count answers
// once more. The picture tests/frontend/screenshots/lobby_panel_back.png (the panel in place, its
// back row lit) was taken on such a folder with
//   zentrovar_headless --updates 1116 --input tests/frontend/scripts/online_choice_and_back.txt
//     --shot 1115:lobby_panel_back.png
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "content/boot_test_support.h"
#include "headless/script_files.h"
#include "support/json_reader.h"

namespace zv::headless {
namespace test_lobby_panel_run {

using test::JsonValue;

class LobbyPanelRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        std::ofstream("online.ini") << "enabled = 0\n";
    }

    test::PackWorkdir workdir;
};

TEST_F(LobbyPanelRun, TheOnlineChoiceOpensThePanelAndItsBackRowReturnsToThePlayerCount) {
    const std::map<int, JsonValue> at =
        test::run_headless("--no-render --updates 1200 --state-every 1",
                           std::string(ZV_FRONTEND_SCRIPTS_DIR) + "/online_choice_and_back.txt")
            .states;
    ASSERT_EQ(at.size(), 1200u);
    const auto page = [&](int u) { return at.at(u).at("title_page").as_int(); };
    const auto panel = [&](int u) -> const JsonValue& { return at.at(u).at("lobby_panel"); };
    const auto net_state = [&](int u) { return panel(u).at("net_state").as_int(); };
    const auto x = [&](int u) { return panel(u).at("x").as_number(); };
    const auto dialog_open = [&](int u, int item) {
        for (const JsonValue& d : at.at(u).at("dialogs").items)
            if (d.at("item").as_int() == item) return true;
        return false;
    };

    // The player count, moved to the online choice.
    EXPECT_EQ(page(1059), 10);
    EXPECT_TRUE(dialog_open(1059, 10));
    EXPECT_EQ(net_state(1059), 0);
    EXPECT_EQ(panel(1059).at("box_x").as_number(), 330.0);

    // Enter: page 41, the panel opens and slides in 14 a frame to 53, then the first choice.
    EXPECT_EQ(page(1060), 41);
    EXPECT_TRUE(dialog_open(1060, 16));
    EXPECT_EQ(x(1060), -156.0);
    EXPECT_EQ(net_state(1074), 0);
    EXPECT_EQ(x(1075), 53.0);
    EXPECT_EQ(net_state(1075), 1);
    // Without Steam no request is made: nothing is asked, nobody is named, no lobby is counted.
    for (int u = 1075; u < 1120; ++u) {
        ASSERT_EQ(net_state(u), 1) << u;
        ASSERT_EQ(panel(u).at("lobby_state").as_int(), 0) << u;
    }
    EXPECT_EQ(panel(1119).at("net_message").as_string(), "");
    EXPECT_EQ(panel(1119).at("member1").as_string(), "");
    EXPECT_EQ(panel(1119).at("lobby_role").as_int(), 0);

    // Enter on the back row: the panel closes and slides out; the menu is on the player count again.
    EXPECT_EQ(net_state(1120), 2);
    EXPECT_FALSE(dialog_open(1120, 16));
    EXPECT_EQ(page(1134), 41);
    EXPECT_EQ(page(1135), 10);
    EXPECT_EQ(net_state(1135), 0);
    EXPECT_EQ(x(1135), -170.0);
    EXPECT_TRUE(dialog_open(1135, 10));

    // And it stays there, the panel shut.
    EXPECT_EQ(page(1199), 10);
    EXPECT_FALSE(dialog_open(1199, 16));
}

}  // namespace test_lobby_panel_run
}  // namespace zv::headless
