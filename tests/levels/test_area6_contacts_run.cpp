// Area 6's actors against player 1 in the running game, by the built zentrovar_headless from
// tests/levels/area6_contacts.input: a game loaded from the area-6 slot, a mine and a supply crate
// placed on his way north. The mine arms, creeps onto him, goes off and its blast kills him; up
// again, he walks into the crate, which kills him, is smashed and pays him. One run (a state line
// after every update, the actor list after each update from the placing on) serves every test. The
// picture tests/levels/screenshots/area6_crate_kill.png is update 1838 of it, the crate bursting.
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

constexpr int k_placed = 1500;  // the input's placement lines
constexpr int k_last = 1900;    // the run's end, while he still lies after the crate's kill
constexpr int k_mine = 67, k_crate = 66, k_blast = 57, k_crate_fragment = 56, k_explosion = 7;
constexpr int k_mine_gone_off = 6, k_crate_smashed = 3, k_dying = 9;
constexpr int k_crate_points = 40;
// The area's own mines all lie above this line; the placed one creeps below it.
constexpr double k_area_mines_above = 2750.0;

struct Rect {
    int x, y, w, h;
};
bool touch(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

struct Placed {
    bool there = false;
    double x = 0, y = 0;
    int state = -1;
};
struct Seen {
    int state = -1, lives = -1, no_hit = -1;
    long long score = 0;
    double x = 0, y = 0;
    Rect body{};  // the body the next update's actors meet: 11 by 21 at (x + 13, y + 11)
    Placed mine, crate;
    std::map<std::string, long long> shots;  // enemy shots by type
};

struct Run {
    int status = -1;
    int entry_lives = -1;
    std::map<int, Seen> by_update;  // player 1 in area 6 and the two placed actors from the placement on
};

// The placed mine creeps, so it is found as the one mine below the area's own; the crate stands where
// it was placed (the area's own crates stand elsewhere).
Placed placed_mine(const JsonValue& actors) {
    Placed found;
    for (const JsonValue& a : actors.items)
        if (a.at("kind").as_int() == k_mine && a.at("y").as_number() > k_area_mines_above)
            found = {true, a.at("x").as_number(), a.at("y").as_number(), static_cast<int>(a.at("state").as_int())};
    return found;
}
Placed placed_crate(const JsonValue& actors) {
    Placed found;
    for (const JsonValue& a : actors.items)
        if (a.at("kind").as_int() == k_crate && a.at("x").as_number() == 180.0 && a.at("y").as_number() == 2800.0)
            found = {true, 180.0, 2800.0, static_cast<int>(a.at("state").as_int())};
    return found;
}
Rect mine_square(const Placed& m) {
    return {static_cast<int>(m.x - 8.0), static_cast<int>(m.y - 8.0), 16, 16};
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
            s.score = p.at("score").as_int();
            s.x = p.at("x").as_number();
            s.y = p.at("y").as_number();
            s.body = {static_cast<int>(s.x + 13.0), static_cast<int>(s.y + 11.0), 11, 21};
            const JsonValue& shots = json.at("shots_by_type");
            for (const std::string& type : shots.keys()) s.shots[type] = test::count_in(shots, type);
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

long long shots_of(const Seen& s, int type) {
    const auto it = s.shots.find(std::to_string(type));
    return it == s.shots.end() ? 0 : it->second;
}

// The first update from `from` on at which `changed` holds.
template <class Test>
int first_update(int from, Test changed) {
    for (int u = from; u <= k_last; ++u)
        if (changed(at(u))) return u;
    return -1;
}

TEST(Area6ContactsRun, RunsAndPlacesBothActors) {
    ASSERT_TRUE(WIFEXITED(run().status) && WEXITSTATUS(run().status) == 0);
    ASSERT_TRUE(at(k_placed).mine.there);
    ASSERT_TRUE(at(k_placed).crate.there);
    EXPECT_EQ(at(k_placed).mine.state, 0);
    EXPECT_EQ(at(k_placed).crate.state, 0);
    EXPECT_LT(at(k_placed).state, k_dying);
    EXPECT_EQ(at(k_placed).no_hit, 0);
    EXPECT_GT(at(k_placed).lives, 1);
}

// In view with the view at x 0 the mine arms at once and creeps towards him; it goes off in the
// update in which its square, where it crept to, meets the body he had after the update before.
// It leaves as its blast, and the blast kills him.
TEST(Area6ContactsRun, TheMineCreepsOntoHimGoesOffAndItsBlastKillsHim) {
    const int off = first_update(k_placed, [](const Seen& s) { return s.mine.state == k_mine_gone_off; });
    ASSERT_GT(off, k_placed + 1);
    EXPECT_GT(at(off).mine.y, at(k_placed).mine.y) << "it crept south to him";
    EXPECT_TRUE(touch(mine_square(at(off).mine), at(off - 1).body));
    EXPECT_FALSE(touch(mine_square(at(off - 1).mine), at(off - 2).body));
    for (int u = k_placed; u < off; ++u) {
        EXPECT_EQ(at(u).mine.state, 0) << u;
        EXPECT_LT(at(u).state, k_dying) << u;
    }
    EXPECT_EQ(shots_of(at(off), k_blast), 0);
    EXPECT_FALSE(at(off + 1).mine.there);
    EXPECT_EQ(shots_of(at(off + 1), k_blast), 1);
    const int died = first_update(off, [](const Seen& s) { return s.state == k_dying; });
    ASSERT_GT(died, off + 1);
    EXPECT_LT(died, off + 10) << "killed while the blast is young";
    EXPECT_EQ(shots_of(at(died), k_blast), 1);
    EXPECT_EQ(at(died - 1).lives, run().entry_lives);
    EXPECT_EQ(at(died).lives, run().entry_lives - 1);
}

// The crate kills him on the update after the one that brought his body onto its rectangle
// (x - 12, y - 19, 19, 16): one life, the dying state, and the crate smashed in the same update.
// In the next it bursts into its explosion and eight fragments, pays player 1 (the last hitter of a
// crate no shot touched) its 40 points and goes.
TEST(Area6ContactsRun, TheCrateKillsHimAndIsSmashed) {
    const Rect crate{180 - 12, 2800 - 19, 19, 16};
    const int blast_death = first_update(k_placed, [](const Seen& s) { return s.state == k_dying; });
    ASSERT_GT(blast_death, 0);
    const int walking = first_update(blast_death, [](const Seen& s) { return s.state < k_dying; });
    ASSERT_GT(walking, blast_death);
    EXPECT_EQ(at(walking).no_hit, 1) << "unhittable as he gets up";
    const int kill = first_update(walking, [](const Seen& s) { return s.state == k_dying; });
    ASSERT_GT(kill, walking);
    EXPECT_EQ(at(kill - 1).no_hit, 0) << "hittable again when he reaches the crate";
    EXPECT_TRUE(touch(crate, at(kill - 1).body));
    EXPECT_FALSE(touch(crate, at(kill - 2).body));
    EXPECT_EQ(at(kill - 1).crate.state, 0);
    EXPECT_EQ(at(kill).crate.state, k_crate_smashed);
    EXPECT_EQ(at(kill - 1).lives, run().entry_lives - 1);
    EXPECT_EQ(at(kill).lives, run().entry_lives - 2);
    ASSERT_LT(kill + 1, k_last);
    EXPECT_FALSE(at(kill + 1).crate.there);
    EXPECT_EQ(at(kill + 1).score - at(kill).score, k_crate_points);
    EXPECT_EQ(shots_of(at(kill + 1), k_crate_fragment), 8);
    EXPECT_GE(shots_of(at(kill + 1), k_explosion), 1);
    // He dies once: the crate does not take a second life while he lies there.
    for (int u = kill; u <= k_last; ++u) {
        EXPECT_EQ(at(u).state, k_dying) << u;
        EXPECT_EQ(at(u).lives, run().entry_lives - 2) << u;
    }
}

}  // namespace test_area6_contacts_run
}  // namespace zv
