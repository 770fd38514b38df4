// Area 6's actors against player 1 in the running game, by the built zentrovar_headless from
// tests/levels/area6_contacts.input: a game loaded from the area-6 slot, a mine and a supply crate
// placed on his way north. He sets the mine off and walks on; the crate kills him and is smashed.
// One run (a state line after every update, the actor list after each update of the walk) serves
// every test. The picture tests/levels/screenshots/area6_crate_kill.png is update 1738 of it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "levels/playthrough_run.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv {
namespace test_area6_contacts_run {

using test::JsonValue;

const std::string k_levels_dir = ZV_SCRIPTS_DIR "/../levels";
const std::string k_slot = k_levels_dir + "/data/area6_easy_1p_save_1.dat";
const std::string k_input = k_levels_dir + "/area6_contacts.input";

constexpr int k_placed = 1500;       // the input's placement lines
constexpr int k_walk = 1600;         // up is held from here
constexpr int k_last = 1800;         // the run's end; the actors are listed from k_walk on
constexpr int k_mine = 67, k_crate = 66;
constexpr int k_mine_gone_off = 6, k_crate_smashed = 3, k_dying = 9;

struct Rect {
    int x, y, w, h;
};
bool touch(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

struct Placed {
    int x = 0, y = 0, state = -1;
};
struct Seen {
    int state = -1, lives = -1, no_hit = -1;
    double x = 0, y = 0;
    Rect body{};  // the body the next update's actors meet: 11 by 21 at (x + 13, y + 11)
    Placed mine, crate;
};

struct Run {
    int status = -1;
    int entry_lives = -1;
    std::map<int, Seen> by_update;  // player 1 in area 6 from the placement on; the actors from k_walk
};

// The one actor of `kind` placed by the input (the area's own mines and crates stand elsewhere).
Placed placed_of(const JsonValue& actors, int kind, int x, int y) {
    Placed found;
    for (const JsonValue& a : actors.items)
        if (a.at("kind").as_int() == kind && a.at("x").as_number() == x && a.at("y").as_number() == y) {
            found.x = x;
            found.y = y;
            found.state = static_cast<int>(a.at("state").as_int());
        }
    return found;
}

const Run& run() {
    static const Run played = [] {
        Run r;
        test::PackWorkdir workdir;
        EXPECT_TRUE(workdir.has_pack()) << "build the content pack first";
        if (!workdir.has_pack()) return r;
        std::filesystem::copy_file(k_slot, "data/save_1.dat");
        std::string options = "--updates " + std::to_string(k_last) + " --state-every 1";
        for (int u = k_walk; u <= k_last; ++u) options += " --actors " + std::to_string(u);
        r.status = test::run_tool(test::playthrough_command(k_input, options + " > out.txt 2> err.txt"));
        EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << test::read_text("err.txt");
        std::istringstream out(test::read_whole_file("out.txt"));
        for (std::string line; std::getline(out, line);) {
            const JsonValue json = test::JsonReader::parse(line);
            if (!json.keys().empty() && json.keys().front() == "actors_after_update") {
                const int update = static_cast<int>(json.at("actors_after_update").as_int());
                const auto seen = r.by_update.find(update);
                if (seen == r.by_update.end()) continue;
                seen->second.mine = placed_of(json.at("actors"), k_mine, 174, 2862);
                seen->second.crate = placed_of(json.at("actors"), k_crate, 180, 2800);
                continue;
            }
            const int update = static_cast<int>(json.at("update").as_int());
            if (update < k_placed || json.at("area").as_int() != 6 || json.at("players").items.empty()) continue;
            const JsonValue& p = json.at("players").items[0];
            Seen s;
            s.state = static_cast<int>(p.at("state").as_int());
            s.lives = static_cast<int>(p.at("lives").as_int());
            s.no_hit = static_cast<int>(p.at("no_hit").as_int());
            s.x = p.at("x").as_number();
            s.y = p.at("y").as_number();
            s.body = {static_cast<int>(s.x + 13.0), static_cast<int>(s.y + 11.0), 11, 21};
            if (r.entry_lives < 0) r.entry_lives = s.lives;
            r.by_update[update] = s;
        }
        return r;
    }();
    return played;
}

const Seen& at(int update) {
    const auto it = run().by_update.find(update);
    if (it == run().by_update.end()) {
        ADD_FAILURE() << "no area-6 line after update " << update;
        static const Seen none;
        return none;
    }
    return it->second;
}

// The first update of the walk at which `changed` holds.
template <class Test>
int first_update(Test changed) {
    for (int u = k_walk; u <= k_last; ++u)
        if (changed(at(u))) return u;
    return -1;
}

TEST(Area6ContactsRun, RunsAndPlacesBothActors) {
    ASSERT_TRUE(WIFEXITED(run().status) && WEXITSTATUS(run().status) == 0);
    EXPECT_EQ(at(k_walk).mine.state, 0);
    EXPECT_EQ(at(k_walk).crate.state, 0);
    EXPECT_EQ(at(k_walk).state, 2);
    EXPECT_EQ(at(k_walk).no_hit, 0);
    EXPECT_GT(at(k_walk).lives, 0);
}

// The mine goes off on the update after the one that brought his body onto its square (x - 8,
// y - 8, 16, 16), and he walks on unhurt.
TEST(Area6ContactsRun, TheMineGoesOffUnderHimAndLeavesHimStanding) {
    const Rect mine{174 - 8, 2862 - 8, 16, 16};
    const int off = first_update([](const Seen& s) { return s.mine.state == k_mine_gone_off; });
    ASSERT_GT(off, k_walk);
    EXPECT_TRUE(touch(mine, at(off - 1).body));
    EXPECT_FALSE(touch(mine, at(off - 2).body));
    EXPECT_EQ(at(off - 1).mine.state, 0);
    for (int u = off; u < off + 20; ++u) {
        EXPECT_EQ(at(u).mine.state, k_mine_gone_off) << u;
        EXPECT_EQ(at(u).state, 2) << u;
        EXPECT_EQ(at(u).lives, run().entry_lives) << u;
    }
    EXPECT_LT(at(off + 20).y, at(off).y);  // still walking north
}

// The crate kills him on the update after the one that brought his body onto its rectangle
// (x - 12, y - 19, 19, 16): one life, the dying state, and the crate smashed in the same update.
TEST(Area6ContactsRun, TheCrateKillsHimAndIsSmashed) {
    const Rect crate{180 - 12, 2800 - 19, 19, 16};
    const int kill = first_update([](const Seen& s) { return s.state == k_dying; });
    ASSERT_GT(kill, k_walk);
    EXPECT_TRUE(touch(crate, at(kill - 1).body));
    EXPECT_FALSE(touch(crate, at(kill - 2).body));
    EXPECT_EQ(at(kill - 1).crate.state, 0);
    EXPECT_EQ(at(kill).crate.state, k_crate_smashed);
    EXPECT_EQ(at(kill - 1).lives, run().entry_lives);
    EXPECT_EQ(at(kill).lives, run().entry_lives - 1);
    // He dies once: the crate under him does not take a second life while he lies there.
    for (int u = kill; u <= k_last; ++u) {
        EXPECT_EQ(at(u).state, k_dying) << u;
        EXPECT_EQ(at(u).lives, run().entry_lives - 1) << u;
    }
    // The mine went off first, well before.
    EXPECT_EQ(at(kill).mine.state, k_mine_gone_off);
}

}  // namespace test_area6_contacts_run
}  // namespace zv
