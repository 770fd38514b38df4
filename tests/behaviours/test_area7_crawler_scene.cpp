// Area 7's slope crawler and a worb nest in the running game, through the built zentrovar_headless,
// in the title's world (tests/behaviours/scripts/area7_crawler_worbs.txt): of two spawners ready
// together one releases a crawler, which lands on the six ramps in turn, each on its line, rolls
// off each at its end and bursts into its chunks below y 1608; a spawner waiting above the view
// releases the next crawler in the update of that burst, and never are two crawlers about. The nest
// lets its worb out 19 updates after it was placed; the worb hatches, flies its 300 updates and
// bursts with its blast and four diagonal bullets (normal).
//
// The picture tests/behaviours/screenshots/area7_crawler_rolling.png comes from the one-player new
// game led into area 7 (tests/behaviours/area_scene_run.h) with the scene's lines of update 560
// placed on update 2101 instead (the title covers the view of this scene), taken with --shot 2950:
// a crawler of the area's own spawners rolling toward the fifth ramp's end, turned by its rotation,
// and the nest at the right, in its placeholder looks.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv::test {
namespace test_area7_crawler_scene {

constexpr int k_placed = 560;        // the scene's lines place the spawners and the nest
constexpr int k_worb_burst = 889;    // the view is over the worb in this update
constexpr int k_first_burst = 1687;  // the first crawler's burst, seen by the view at y 1450
constexpr int k_last = 1760;
constexpr int k_crawler = 79, k_spawner = 86, k_nest = 81, k_worb = 83;

// One actor as --actors prints it.
struct Seen {
    double x, y;
    long long state;
};

class Area7CrawlerScene : public ::testing::Test {
protected:
    // One run for the suite: every actor after every update of the scene, and full states at the
    // two bursts.
    static void SetUpTestSuite() {
        PackWorkdir workdir;
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        SceneRunOptions options = scene_options(0, "area7_crawler_worbs.txt", k_last);
        options.states = {k_worb_burst, k_first_burst - 1, k_first_burst};
        options.actor_lists = update_span(k_placed, k_last);
        SceneRun run;
        ASSERT_TRUE(play_title_scene(options, run));
        states_at = std::move(run.states_at);
        for (const auto& [u, list] : run.actors_at)
            for (const JsonValue& a : list)
                actors_at[u][static_cast<int>(a.at("kind").as_int())].push_back(
                    {a.at("x").as_number(), a.at("y").as_number(), a.at("state").as_int()});
    }
    static void TearDownTestSuite() {
        states_at.clear();
        actors_at.clear();
    }
    void SetUp() override {
        ASSERT_EQ(actors_at.size(), static_cast<size_t>(k_last - k_placed + 1));
        ASSERT_EQ(states_at.size(), 3u);
    }

    static const std::vector<Seen>& of_kind(int update, int kind) {
        static const std::vector<Seen> none;
        const auto& by_kind = actors_at.at(update);
        const auto it = by_kind.find(kind);
        return it == by_kind.end() ? none : it->second;
    }

    static inline std::map<int, JsonValue> states_at;
    static inline std::map<int, std::map<int, std::vector<Seen>>> actors_at;
};

// The landing line of ramp r (1..6) at x.
double ramp_line(int r, double x) {
    switch (r) {
        case 1: return 370.0;
        case 2: return 545.0 + (x - 5479.0) / 2.0;
        case 3: return 731.0 - (x - 5775.0) / 2.0;
        case 4: return 917.0 + (x - 5479.0) / 2.0;
        case 5: return 1103.0 - (x - 5775.0) / 2.0;
        default: return 1289.0 + (x - 5479.0) / 2.0;
    }
}

TEST_F(Area7CrawlerScene, OneCrawlerRollsDownTheSixRampsAndTheNextWaitsForItsBurst) {
    // Two spawners ready together: one crawler, and both spawners gone.
    ASSERT_EQ(of_kind(k_placed, k_crawler).size(), 1u);
    EXPECT_TRUE(of_kind(k_placed, k_spawner).empty());
    EXPECT_EQ(of_kind(k_placed, k_crawler)[0].x, 5700.0);
    EXPECT_EQ(of_kind(k_placed, k_crawler)[0].state, 1);

    // Never two crawlers at once.
    for (int u = k_placed; u <= k_last; ++u) {
        if (of_kind(u, k_crawler).size() > 1) { ADD_FAILURE() << "two crawlers in update " << u; }
    }

    // The first crawler's states in order, each landing on its ramp's line and each fall off its end.
    std::vector<long long> course{1};
    int landings = 0;
    int burst = 0;
    Seen last{};
    for (int u = k_placed + 1; u <= k_last && burst == 0; ++u) {
        const auto& now = of_kind(u, k_crawler);
        const Seen before = of_kind(u - 1, k_crawler).at(0);
        if (now.empty() || now[0].x == 5650.0) {
            burst = u;
            last = before;
            break;
        }
        const Seen& c = now[0];
        if (c.state == course.back()) continue;
        SCOPED_TRACE(testing::Message() << "update " << u << ": state " << before.state << " to " << c.state);
        course.push_back(c.state);
        if (c.state == 2 || c.state == 4) {
            ++landings;
            EXPECT_NEAR(c.y, ramp_line(landings, c.x), 0.15) << "landed on ramp " << landings;
        } else if (c.state == 3) {
            EXPECT_LE(c.x, 5528.0);
        } else if (c.state == 1) {
            EXPECT_GE(c.x, landings == 6 ? 5623.0 : 5728.0);
        }
    }
    EXPECT_EQ(course, (std::vector<long long>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1}));
    EXPECT_EQ(burst, k_first_burst);
    ASSERT_GT(burst, 0);
    EXPECT_GT(last.y + 8.0, 1608.0) << "burst at the bottom";
    EXPECT_LE(last.y, 1608.0);

    // The spawner placed above the view on update 1540 waited until then and releases in that update.
    EXPECT_EQ(of_kind(burst - 1, k_spawner).size(), 1u);
    ASSERT_EQ(of_kind(burst, k_crawler).size(), 1u);
    EXPECT_EQ(of_kind(burst, k_crawler)[0].x, 5650.0);
    EXPECT_EQ(of_kind(burst, k_crawler)[0].y, 1340.0);
    EXPECT_TRUE(of_kind(burst, k_spawner).empty());

    // It falls straight to the bottom (no ramp below y 1300 to land on) and bursts there too.
    int second_gone = 0;
    for (int u = burst + 1; u <= k_last && second_gone == 0; ++u) {
        if (of_kind(u, k_crawler).empty()) {
            second_gone = u;
        } else if (of_kind(u, k_crawler)[0].state != 1) {
            ADD_FAILURE() << "the second crawler left its fall in update " << u;
        }
    }
    ASSERT_GT(second_gone, 0);
    EXPECT_GT(of_kind(second_gone - 1, k_crawler)[0].y + 8.0, 1608.0);
}

TEST_F(Area7CrawlerScene, TheBurstThrowsItsTwentySixChunksWhereTheViewSeesThem) {
    EXPECT_EQ(count_in(states_at.at(k_first_burst - 1).at("shots_by_type"), "77"), 0);
    EXPECT_EQ(count_in(states_at.at(k_first_burst).at("shots_by_type"), "77"), 26);
    // Around the crawler's last point, none far from it.
    const Seen& last = of_kind(k_first_burst - 1, k_crawler).at(0);
    for (const JsonValue* chunk : detail_shots(states_at.at(k_first_burst), 77)) {
        const double dx = chunk->at("x").as_number() - last.x;
        const double dy = chunk->at("y").as_number() - last.y;
        if (std::fabs(dx) > 40.0 || std::fabs(dy) > 40.0) { ADD_FAILURE() << "a chunk at " << dx << ", " << dy; }
    }
}

TEST_F(Area7CrawlerScene, TheNestsWorbHatchesFlies300UpdatesAndBurstsWithFourBullets) {
    // The nest counts from its first update: its worb on the 20th, at (x + 38, y + 34).
    for (int u = k_placed; u < k_placed + 19; ++u) {
        if (!of_kind(u, k_worb).empty()) { ADD_FAILURE() << "a worb in update " << u; }
    }
    const auto& fresh = of_kind(k_placed + 19, k_worb);
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0].x, 5728.0);
    EXPECT_EQ(fresh[0].y, 1224.0);
    EXPECT_EQ(fresh[0].state, 0);
    int hatched = 0;
    for (int u = k_placed + 19; u <= k_last && hatched == 0; ++u)
        if (!of_kind(u, k_worb).empty() && of_kind(u, k_worb)[0].state == 1) hatched = u;
    ASSERT_GT(hatched, 0);
    EXPECT_LE(hatched - (k_placed + 19), 15) << "three steps of clock 5";
    EXPECT_EQ(hatched + 299, k_worb_burst) << "the scene's view is over it then";
    EXPECT_EQ(of_kind(k_worb_burst - 1, k_worb).size(), 1u);
    EXPECT_TRUE(of_kind(k_worb_burst, k_worb).empty());
    // Nothing sets the nest back in the title's world: no second worb.
    for (int u = k_worb_burst; u <= k_last; ++u) {
        if (!of_kind(u, k_worb).empty()) { ADD_FAILURE() << "another worb in update " << u; }
        if (of_kind(u, k_nest).size() != 1) { ADD_FAILURE() << "the nest went in update " << u; }
    }

    const JsonValue& at = states_at.at(k_worb_burst);
    const Seen& worb = of_kind(k_worb_burst - 1, k_worb)[0];
    std::vector<long long> directions;
    int blasts = 0;
    for (const JsonValue& s : at.at("detail").at("enemy_shots").items) {
        const long long type = s.at("kind").as_int();
        if (type == 7) {
            ++blasts;
            EXPECT_EQ(s.at("state").as_int(), 1);
            EXPECT_NEAR(s.at("x").as_number(), worb.x, 4.0);
            EXPECT_NEAR(s.at("y").as_number(), worb.y, 4.0);
        }
        if (type == 17) {
            directions.push_back(s.at("ib").as_int());
            EXPECT_NEAR(s.at("x").as_number(), worb.x, 6.0);
            EXPECT_NEAR(s.at("y").as_number(), worb.y, 6.0);
        }
    }
    EXPECT_EQ(blasts, 1);
    EXPECT_EQ(directions, (std::vector<long long>{7, 5, 4, 8}));
}

}  // namespace test_area7_crawler_scene
}  // namespace zv::test
