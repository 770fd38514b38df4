// Area 7's panes and breathers in the running game, through the built zentrovar_headless: the scene
// of tests/behaviours/scripts/area7_glass_breathers.txt in the title's world. Of three panes side
// by side only the one at x 6994 falls, once hidden_life_opened is set, and shatters on y 1532 into
// five shards; the breathers let out a spore each for the player on a breath, which puffs out of the
// mouth and then closes in on him. One run serves those tests: a full state after every update.
// A second run of the same scene, drawn, prints the same states but for the breathers' timer,
// which their drawing writes and nothing reads.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <map>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "headless/script_files.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv::headless {
namespace test_area7_glass_breather_scene {

using test::JsonValue;
using test::read_text;
using test::states_by_update;

constexpr long long k_glass = 84, k_breather = 89, k_spore = 90, k_shard = 452;
constexpr int k_placed = 72;
constexpr int k_uncovered = 120;  // the update hidden_life_opened is set
constexpr int k_last = 240;
constexpr double k_aim_x = 7172.0, k_aim_y = 1457.0;  // player 1 at (7160, 1440), aimed at + (12, 17)

struct SceneRun {
    int status = -1;
    std::string errors;
    std::string output;
    std::map<int, JsonValue> at;
};

SceneRun play(bool drawn) {
    SceneRun r;
    test::PackWorkdir workdir;
    if (!workdir.has_pack()) return r;
    const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "'" + (drawn ? "" : " --no-render") +
                                " --detail --updates " + std::to_string(k_last) + " --state-every 1 --input '" +
                                ZV_BEHAVIOUR_SCRIPTS_DIR + "/area7_glass_breathers.txt' > out.txt 2> err.txt";
    r.status = zv::test::run_tool(command.c_str());
    r.errors = read_text("err.txt");
    r.output = read_text("out.txt");
    r.at = states_by_update(r.output);
    return r;
}

const SceneRun& run() {
    static const SceneRun played = play(false);
    return played;
}

class Area7GlassBreatherScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WIFEXITED(run().status) && WEXITSTATUS(run().status) == 0) << run().errors;
        ASSERT_EQ(run().at.size(), static_cast<size_t>(k_last));
    }
    static std::vector<JsonValue> listed(int update, const char* list, long long kind) {
        std::vector<JsonValue> found;
        for (const JsonValue& a : run().at.at(update).at("detail").at(list).items)
            if (a.at("kind").as_int() == kind) found.push_back(a);
        return found;
    }
    static std::vector<JsonValue> actors(int update, long long kind) { return listed(update, "actors", kind); }
    static std::vector<JsonValue> shots(int update, long long type) { return listed(update, "enemy_shots", type); }
    static const JsonValue* pane_at_x(int update, double x) {
        static std::vector<JsonValue> keep;
        keep = actors(update, k_glass);
        for (const JsonValue& p : keep)
            if (p.at("x").as_number() == x) return &p;
        return nullptr;
    }
};

TEST_F(Area7GlassBreatherScene, OnlyThePaneAt6994FallsOnceTheLifeIsUncoveredAndShatters) {
    // Hanging, glinting, until the flag is set.
    for (int u = k_placed; u < k_uncovered; ++u) {
        ASSERT_EQ(actors(u, k_glass).size(), 3u) << u;
        const JsonValue* pane = pane_at_x(u, 6994.0);
        ASSERT_NE(pane, nullptr);
        ASSERT_EQ(pane->at("y").as_number(), 1400.0) << u;
        ASSERT_EQ(pane->at("i7").as_int(), 0) << u;
    }
    // Falling faster every update from the update the flag is set.
    int shattered = 0;
    double last_y = 1400.0, last_step = 0.0;
    for (int u = k_uncovered; u <= k_last && shattered == 0; ++u) {
        SCOPED_TRACE(u);
        const JsonValue* pane = pane_at_x(u, 6994.0);
        if (pane == nullptr) {
            shattered = u;
            break;
        }
        EXPECT_EQ(pane->at("i7").as_int(), 1);
        const double y = pane->at("y").as_number();
        EXPECT_GT(y - last_y, last_step);
        last_step = y - last_y;
        last_y = y;
        EXPECT_TRUE(shots(u, k_shard).empty());
    }
    // 1400 + 0.4 + 0.6 + ... : past 1532 in its 35th update of falling.
    ASSERT_EQ(shattered, k_uncovered + 34);
    EXPECT_GT(last_y, 1520.0) << "it went just before reaching 1532";
    // Five shards, numbered 0 to 4, from around (6994, 1532).
    const std::vector<JsonValue> shards = shots(shattered, k_shard);
    ASSERT_EQ(shards.size(), 5u);
    for (size_t i = 0; i < shards.size(); ++i) {
        EXPECT_EQ(shards[i].at("ib").as_int(), static_cast<long long>(i));
        EXPECT_NEAR(shards[i].at("x").as_number(), 6994.0, 15.0);
        EXPECT_NEAR(shards[i].at("y").as_number(), 1532.0, 15.0);
    }
    // The two beside it never move.
    for (int u = k_placed; u <= k_last; ++u) {
        SCOPED_TRACE(u);
        const JsonValue* left = pane_at_x(u, 6993.0);
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->at("y").as_number(), 1360.0);
        EXPECT_EQ(left->at("i7").as_int(), 0);
        const JsonValue* right = pane_at_x(u, 6995.0);
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(right->at("y").as_number(), 1440.0);
        EXPECT_EQ(right->at("i7").as_int(), 0);
    }
    EXPECT_EQ(run().at.at(k_last).at("hidden_life_opened").as_int(), 1);
}

TEST_F(Area7GlassBreatherScene, BreathersExhaleSporesThatPuffOutAndHomeOnThePlayer) {
    ASSERT_EQ(actors(k_placed, k_breather).size(), 2u);
    // The first breath, on the update they were placed: one spore out of each mouth, the floor
    // breather's (state 0) drifting left from (7055, 1483), the ceiling one's (state 3) right from
    // (6991, 1336).
    const std::vector<JsonValue> first = actors(k_placed, k_spore);
    ASSERT_EQ(first.size(), 2u);
    struct Mouth {
        double x, y, dx;
        long long drift;
    };
    const Mouth mouths[] = {{7055.0, 1483.0, -1.0, 1}, {6991.0, 1336.0, 1.0, 2}};
    for (const Mouth& m : mouths) {
        SCOPED_TRACE(m.drift);
        const JsonValue* spore = nullptr;
        for (const JsonValue& s : first)
            if (s.at("i1").as_int() == m.drift) spore = &s;
        ASSERT_NE(spore, nullptr);
        // Its behaviour ran once already, in the update it was let out.
        EXPECT_EQ(spore->at("x").as_number(), m.x + m.dx);
        EXPECT_EQ(spore->at("y").as_number(), m.y);
        EXPECT_EQ(spore->at("i6").as_int(), 0);
    }
    // Puffing for 29 updates, then homing: a pixel an update closer to the player's aim point.
    for (int u = k_placed + 1; u <= k_placed + 28; ++u) {
        for (const JsonValue& s : actors(u, k_spore)) {
            EXPECT_NE(s.at("i1").as_int(), 0) << u;
            EXPECT_EQ(s.at("frame").as_int(), 2) << u;
        }
    }
    auto distances = [](int u) {
        std::vector<double> d;
        for (const JsonValue& s : actors(u, k_spore))
            d.push_back(std::hypot(s.at("x").as_number() - k_aim_x, s.at("y").as_number() - k_aim_y));
        return d;
    };
    for (int u = k_placed + 31; u <= k_placed + 80; ++u) {
        SCOPED_TRACE(u);
        const std::vector<double> before = distances(u - 1), now = distances(u);
        ASSERT_EQ(now.size(), 2u);
        ASSERT_EQ(before.size(), 2u);
        for (size_t i = 0; i < now.size(); ++i) EXPECT_NEAR(before[i] - now[i], 1.0, 0.02);
    }
    // The next breath, 90 updates on (normal, one player): two more.
    EXPECT_EQ(actors(k_placed + 89, k_spore).size(), 2u);
    EXPECT_EQ(actors(k_placed + 90, k_spore).size(), 4u);
}

// The breathers' timers of one state line, in list order, and the line with each of them blanked.
struct Masked {
    std::string line;
    std::vector<std::pair<int, int>> timers;  // (state, timer) of each breather
};
Masked mask_breather_timers(const std::string& line) {
    static const std::string k_breather_key = "\"kind\":89,";
    Masked m;
    size_t from = 0;
    for (size_t at = line.find(k_breather_key); at != std::string::npos; at = line.find(k_breather_key, at + 1)) {
        const size_t state_at = line.find("\"state\":", at) + 8;
        const size_t timer_at = line.find("\"timer\":", at) + 8;
        const size_t timer_end = line.find(',', timer_at);
        m.timers.emplace_back(std::stoi(line.substr(state_at)), std::stoi(line.substr(timer_at, timer_end - timer_at)));
        m.line += line.substr(from, timer_at - from) + "_";
        from = timer_end;
    }
    m.line += line.substr(from);
    return m;
}

// The line with the music's two fields blanked: before the scene the title's music starts when the
// boot's decoding threads have its file ready, which a loaded machine can put an update later in
// one run than in the other.
std::string without_music(std::string line) {
    for (const std::string key : {"\"music\":", "\"music_state\":"}) {
        const size_t at = line.find(key);
        if (at == std::string::npos) continue;
        const size_t value_at = at + key.size();
        line.replace(value_at, line.find(',', value_at) - value_at, "_");
    }
    return line;
}

// Drawn, the same scene plays the same game: every state line agrees with the undrawn run's once
// the breathers' timers (and the title music's start) are blanked, and those timers are where their
// drawing puts them (4 + 5 x placement) drawn and 0 undrawn.
TEST_F(Area7GlassBreatherScene, PlaysTheSameDrawnButForTheBreathersTimer) {
    const SceneRun drawn = play(true);
    ASSERT_TRUE(WIFEXITED(drawn.status) && WEXITSTATUS(drawn.status) == 0) << drawn.errors;
    std::istringstream plain_lines(run().output), drawn_lines(drawn.output);
    std::string plain_line, drawn_line;
    int lines = 0, timers_seen = 0;
    while (std::getline(plain_lines, plain_line)) {
        ASSERT_TRUE(std::getline(drawn_lines, drawn_line)) << "the drawn run ended early";
        ++lines;
        SCOPED_TRACE(lines);
        const Masked plain = mask_breather_timers(plain_line), seen = mask_breather_timers(drawn_line);
        for (const auto& [state, timer] : plain.timers) EXPECT_EQ(timer, 0);
        if (lines > k_placed) {
            ASSERT_EQ(seen.timers.size(), 2u);
            for (const auto& [state, timer] : seen.timers) EXPECT_EQ(timer, 4 + 5 * state);
            timers_seen += static_cast<int>(seen.timers.size());
        }
        ASSERT_EQ(without_music(plain.line), without_music(seen.line));
    }
    EXPECT_EQ(lines, k_last);
    EXPECT_EQ(timers_seen, 2 * (k_last - k_placed));
}

}  // namespace test_area7_glass_breather_scene
}  // namespace zv::headless
