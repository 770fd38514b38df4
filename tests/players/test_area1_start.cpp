// The start of area 1 in miniature, in this process: the players' world with the quay's floor box
// and player 1 placed at (120, 70) with 4 lives and weapon 1, driven by the key lines of
// tests/players/area1_start.input (updates counted from the spawn: the line of update n is pressed
// or let go before the player's n-th update).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "player_world.h"

namespace zv {
namespace test_area1_start {

struct KeyLine {
    int update;
    int code;
    bool down;
};

// The script's key lines; any other line of the headless format fails the test.
std::vector<KeyLine> read_key_lines(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::vector<KeyLine> lines;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        int update = 0;
        if (!(words >> update)) continue;
        std::string verb, direction;
        int code = 0;
        words >> verb >> code >> direction;
        EXPECT_EQ(verb, "key") << line;
        EXPECT_TRUE(direction == "down" || direction == "up") << line;
        lines.push_back({update, code, direction == "down"});
    }
    return lines;
}

class Area1StartInProcess : public test::PlayerWorld {};

TEST_F(Area1StartInProcess, TheScriptLandsRunsJumpsFiresAndWades) {
    struct Expect {
        int update;  // since the spawn
        int state;
        float x, y;  // y < 0: not checked
        bool x_beyond;
    };
    const Expect cases[] = {
        {1, 7, 120.0f, 71.0f, false},   {40, 1, 158.0f, 161.0f, false}, {100, 3, 158.0f, 161.0f, true},
        {130, 1, 229.0f, 161.0f, false}, {141, 7, 229.0f, -1.0f, false}, {210, 1, 229.0f, 161.0f, false},
        {250, 1, 229.0f, 161.0f, false}, {300, 3, 229.0f, 161.0f, true}, {770, 7, 800.0f, -1.0f, true},
        {800, 11, 817.0f, 203.0f, true},
    };
    const std::string here = __FILE__;
    const std::vector<KeyLine> keys = read_key_lines(here.substr(0, here.rfind('/')) + "/area1_start.input");
    ASSERT_FALSE(keys.empty());

    add_box(test::k_area1_start_floor);
    auto p = place_player(0, 120, 70, 4, 1);
    std::map<int, const Expect*> checks;
    for (const Expect& e : cases) checks[e.update] = &e;
    int shots_seen = 0;
    for (int update = 1; update <= 800; ++update) {
        for (const KeyLine& k : keys)
            if (k.update == update) k.down ? press_key(k.code) : release_key(k.code);
        step();
        shots_seen += player_shot_list->count();
        const auto it = checks.find(update);
        if (it == checks.end()) continue;
        const Expect& e = *it->second;
        SCOPED_TRACE(testing::Message() << "update " << update << " since the spawn");
        ASSERT_EQ(player_list->count(), 1);
        EXPECT_EQ(p->state, e.state);
        // Whole-pixel steps of 1.2 a frame follow the shared clocks, whose phase at the spawn is
        // the driver's: x may differ by a pixel between drivers, the states may not.
        if (e.x_beyond) {
            EXPECT_GT(p->x, e.x);
        } else {
            EXPECT_NEAR(p->x, e.x, 1.0f);
        }
        if (e.y >= 0.0f) {
            EXPECT_EQ(p->y, e.y);
        }
        EXPECT_EQ(p->lives, 4);
        EXPECT_EQ(p->weapon, 1);
    }
    EXPECT_GT(shots_seen, 0) << "the fire key fired the default gun";
}

}  // namespace test_area1_start
}  // namespace zv
