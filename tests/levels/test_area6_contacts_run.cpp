// Area 6's actors against player 1 in the running game, by the built zentrovar_headless from
// tests/levels/area6_contacts.input: a game loaded from the area-6 slot, a mine and a supply crate
// placed on his way north. The mine arms as the view shows it, creeps down to him and goes off
// under him; its blast kills him. Back in play he walks north into the crate, which kills him and
// bursts, paying player 1 (no shot hit it). One run (a state line after every update, the actor
// list after each update from the placement on) serves every test. The picture
// tests/levels/screenshots/area6_crate_kill.png is update 1837 of it (--shot 1838).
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
constexpr int k_last = 1900;         // the run's end; the actors are listed from k_placed on
constexpr int k_mine = 67, k_crate = 66;
constexpr int k_mine_gone_off = 6, k_crate_smashed = 3, k_dying = 9, k_walking = 2;
constexpr int k_blast = 57, k_explosion = 7, k_fragment = 56;
constexpr int k_mine_x = 174, k_mine_y = 2862, k_crate_x = 180, k_crate_y = 2800;

struct Rect {
    int x, y, w, h;
};
bool touch(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

struct Placed {
    double x = 0, y = 0;
    int state = -1, timer = -1;  // -1: not in the list
};
struct Seen {
    int state = -1, lives = -1, no_hit = -1, score = -1;
    double x = 0, y = 0;
    Rect body{};  // the body the next update's actors meet: 11 by 21 at (x + 13, y + 11)
    Placed mine, crate;
    int blasts = 0, explosions = 0, fragments = 0;
};

struct Run {
    int status = -1;
    int entry_lives = -1;
    std::map<int, Seen> by_update;  // player 1 in area 6 and the actors, from the placement on
};

// The mine the input placed: the only one in the climb's foot (the area's own mines stand far
// above or east of it); it creeps, so it is known by where it can be, not by its point.
Placed placed_mine(const JsonValue& actors) {
    Placed found;
    for (const JsonValue& a : actors.items)
        if (a.at("kind").as_int() == k_mine && a.at("x").as_number() < 300.0 && a.at("y").as_number() > 2750.0) {
            found.x = a.at("x").as_number();
            found.y = a.at("y").as_number();
            found.state = static_cast<int>(a.at("state").as_int());
            found.timer = static_cast<int>(a.at("timer").as_int());
        }
    return found;
}

// The crate the input placed, at its point (the area's own crates stand elsewhere).
Placed placed_crate(const JsonValue& actors) {
    Placed found;
    for (const JsonValue& a : actors.items)
        if (a.at("kind").as_int() == k_crate && a.at("x").as_number() == k_crate_x &&
            a.at("y").as_number() == k_crate_y) {
            found.x = k_crate_x;
            found.y = k_crate_y;
            found.state = static_cast<int>(a.at("state").as_int());
            found.timer = static_cast<int>(a.at("timer").as_int());
        }
    return found;
}

int shots_of(const JsonValue& state, int type) {
    const JsonValue& by_type = state.at("shots_by_type");
    for (const std::string& key : by_type.keys())
        if (key == std::to_string(type)) return static_cast<int>(by_type.at(key).as_int());
    return 0;
}

const Run& run() {
    static const Run played = [] {
        Run r;
        test::PackWorkdir workdir;
        EXPECT_TRUE(workdir.has_pack()) << "build the content pack first";
        if (!workdir.has_pack()) return r;
        std::filesystem::copy_file(k_slot, "data/save_1.dat");
        std::string options = "--updates " + std::to_string(k_last) + " --state-every 1";
        for (int u = k_placed; u <= k_last; ++u) options += " --actors " + std::to_string(u);
        r.status = test::run_tool(test::playthrough_command(k_input, options + " > out.txt 2> err.txt"));
        EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << test::read_text("err.txt");
        std::istringstream out(test::read_whole_file("out.txt"));
        for (std::string line; std::getline(out, line);) {
            const JsonValue json = test::JsonReader::parse(line);
            if (!json.keys().empty() && json.keys().front() == "actors_after_update") {
                const int update = static_cast<int>(json.at("actors_after_update").as_int());
                const auto seen = r.by_update.find(update);
                if (seen == r.by_update.end()) continue;
                seen->second.mine = placed_mine(json.at("actors"));
                seen->second.crate = placed_crate(json.at("actors"));
                continue;
            }
            const int update = static_cast<int>(json.at("update").as_int());
            if (update < k_placed || json.at("area").as_int() != 6 || json.at("players").items.empty()) continue;
            const JsonValue& p = json.at("players").items[0];
            Seen s;
            s.state = static_cast<int>(p.at("state").as_int());
            s.lives = static_cast<int>(p.at("lives").as_int());
            s.no_hit = static_cast<int>(p.at("no_hit").as_int());
            s.score = static_cast<int>(p.at("score").as_int());
            s.x = p.at("x").as_number();
            s.y = p.at("y").as_number();
            s.body = {static_cast<int>(s.x + 13.0), static_cast<int>(s.y + 11.0), 11, 21};
            s.blasts = shots_of(json, k_blast);
            s.explosions = shots_of(json, k_explosion);
            s.fragments = shots_of(json, k_fragment);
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

// The first update from `from` on at which `changed` holds.
template <class Test>
int first_update(int from, Test changed) {
    for (int u = from; u <= k_last; ++u)
        if (changed(at(u))) return u;
    return -1;
}

int mine_off() {
    return first_update(k_placed, [](const Seen& s) { return s.mine.state == k_mine_gone_off; });
}

TEST(Area6ContactsRun, RunsAndPlacesBothActors) {
    ASSERT_TRUE(WIFEXITED(run().status) && WEXITSTATUS(run().status) == 0);
    EXPECT_EQ(at(k_placed).mine.state, 0);
    EXPECT_EQ(at(k_placed).mine.x, k_mine_x);
    EXPECT_EQ(at(k_placed).mine.y, k_mine_y) << "no speed yet in its first armed update";
    EXPECT_EQ(at(k_placed).crate.state, 0);
    EXPECT_EQ(at(k_placed).no_hit, 0);
    EXPECT_GT(at(k_placed).lives, 0);
}

// In view with the camera at x 0, the mine arms in the update it is placed (its fuse timer counts
// from 1) and creeps straight down at his middle, faster each update; it goes off in the update
// its square (x - 8, y - 8, 16, 16) reaches his body, long before its fuse could.
TEST(Area6ContactsRun, TheArmedMineCreepsToHimAndGoesOffUnderHim) {
    const int off = mine_off();
    ASSERT_GT(off, k_placed);
    EXPECT_LT(off - k_placed, 300) << "the fuse needs at least 450 updates";
    for (int u = k_placed; u < off; ++u) {
        EXPECT_EQ(at(u).mine.timer, u - k_placed + 1) << u;
        EXPECT_EQ(at(u).mine.state, 0) << u;
        EXPECT_EQ(at(u).mine.x, k_mine_x) << u;
        if (u >= k_placed + 2) {
            EXPECT_GT(at(u).mine.y, at(u - 1).mine.y) << u;
        }
    }
    const auto square = [](const Placed& m) {
        return Rect{static_cast<int>(m.x) - 8, static_cast<int>(m.y) - 8, 16, 16};
    };
    EXPECT_TRUE(touch(square(at(off).mine), at(off - 1).body));
    EXPECT_FALSE(touch(square(at(off - 1).mine), at(off - 2).body));
    EXPECT_EQ(at(off).state, 0) << "set off, he is still standing";
}

// The update after it goes off the mine is gone and its blast (type 57) stands at its point; the
// blast, not the mine, kills him a few updates later: one life.
TEST(Area6ContactsRun, TheMinesBlastKillsHim) {
    const int off = mine_off();
    ASSERT_GT(off, k_placed);
    EXPECT_EQ(at(off).blasts, 0);
    EXPECT_EQ(at(off + 1).mine.state, -1);
    EXPECT_EQ(at(off + 1).blasts, 1);
    const int killed = first_update(off, [](const Seen& s) { return s.state == k_dying; });
    ASSERT_GT(killed, off + 1);
    EXPECT_LE(killed, off + 10);
    EXPECT_EQ(at(killed - 1).lives, run().entry_lives);
    EXPECT_EQ(at(killed).lives, run().entry_lives - 1);
}

// Back in play he walks north; the crate kills him on the update after the one that brought his
// body onto its rectangle (x - 12, y - 19, 19, 16): one more life, the dying state, and the crate
// smashed in the same update. In its next update it bursts (an explosion and eight fragments) and
// pays its last hitter, player 1 as no shot hit it, 40 points.
TEST(Area6ContactsRun, TheCrateKillsHimBurstsAndPaysPlayer1) {
    const Rect crate{k_crate_x - 12, k_crate_y - 19, 19, 16};
    const int back = first_update(mine_off(), [](const Seen& s) { return s.state == k_walking; });
    ASSERT_GT(back, k_walk);
    const int kill = first_update(back, [](const Seen& s) { return s.state == k_dying; });
    ASSERT_GT(kill, back);
    EXPECT_TRUE(touch(crate, at(kill - 1).body));
    EXPECT_FALSE(touch(crate, at(kill - 2).body));
    EXPECT_EQ(at(kill - 1).no_hit, 0);
    EXPECT_EQ(at(kill - 1).crate.state, 0);
    EXPECT_EQ(at(kill).crate.state, k_crate_smashed);
    EXPECT_EQ(at(kill - 1).lives, run().entry_lives - 1);
    EXPECT_EQ(at(kill).lives, run().entry_lives - 2);
    EXPECT_EQ(at(kill + 1).crate.state, -1);
    EXPECT_EQ(at(kill + 1).explosions, 1);
    EXPECT_EQ(at(kill + 1).fragments, 8);
    EXPECT_EQ(at(kill + 1).score, at(kill).score + 40);
    // He dies once: the fragments about him take no second life while he lies there.
    for (int u = kill; u <= k_last; ++u) {
        EXPECT_EQ(at(u).state, k_dying) << u;
        EXPECT_EQ(at(u).lives, run().entry_lives - 2) << u;
    }
}

}  // namespace test_area6_contacts_run
}  // namespace zv
