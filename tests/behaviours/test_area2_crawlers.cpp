// Area 2's crawler tanks run alone: the crawler's floor by the x it was made at, its drop, crawl,
// hit limit, burn-down, pieces and removal, and "Let_them_crawl"; the pod's bubbles, hit limit,
// breaking blasts and the release of its crawler, splinters and drops. Then the first pod of area 2
// in the running game, through the built zentrovar_headless: shot until it breaks, its crawler
// dropping to the corridor floor and crawling left.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "behaviours/behaviour_test_support.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/world_clocks.h"
#include "support/tool_runs.h"

namespace zv::test {
namespace test_area2_crawlers {

constexpr int k_sound_explo2 = 10;
constexpr int k_sound_glass = 17;

// The two animation clocks these kinds read, as the world clocks stand after `update` updates.
void set_clocks(int update) {
    anim_clock_7 = update % 7;
    anim_clock_8 = update % 8;
}

class Area2Crawlers : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        for (std::shared_ptr<c_Sound>* slot : {&snd_explo2, &snd_glass}) *slot = std::make_shared<c_Sound>();
        start_game({u"easy", 1});
        set_clocks(1);
    }

    // A crawler as the pod's carrier makes it: kind 13 with every other spawn value 0.
    static c_med& crawler_at(int x, int y) { return *spawn_actor(x, y, 13, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f); }

    // A crawler on floor 1 that has landed and is crawling.
    static c_med& crawling_crawler() {
        c_med& crawler = crawler_at(963, 1923);
        crawler.state = 1;
        return crawler;
    }

    // Runs the behaviour for updates first .. last with the clocks of each update; `each` is called
    // after every run with the update.
    template <class Each>
    static void run(c_med& actor, int first, int last, Each&& each) {
        for (int u = first; u <= last; ++u) {
            set_clocks(u);
            behave(actor);
            each(u);
        }
    }
};

// ---- Crawler: floor, drop and crawl --------------------------------------------------------------------

// The floor comes from the x the crawler was made at; it falls 3 an update until its y passes the
// floor (reaching it exactly is not passing it), stands on it and crawls.
TEST_F(Area2Crawlers, ACrawlerFallsToTheFloorOfItsCreationXAndStandsOnIt) {
    struct Case {
        int x;
        int floor_index;
        float floor_y;
    };
    const Case cases[] = {{963, 1, 1923.0f}, {2620, 2, 1305.0f}, {3362, 3, 720.0f}, {1990, 4, 1614.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SetUp();
        c_med& crawler = crawler_at(c.x, static_cast<int>(c.floor_y) - 6);
        set_clocks(1);
        behave(crawler);
        EXPECT_EQ(crawler.i7, c.floor_index);
        EXPECT_EQ(crawler.i14, 1);
        EXPECT_EQ(crawler.y, c.floor_y - 3.0f);
        behave(crawler);
        EXPECT_EQ(crawler.y, c.floor_y);
        EXPECT_EQ(crawler.state, 0) << "on the floor's level is not past it";
        behave(crawler);
        EXPECT_EQ(crawler.y, c.floor_y);
        EXPECT_EQ(crawler.state, 1);
        EXPECT_EQ(crawler.x, static_cast<float>(c.x)) << "no crawl step in the update it lands";
    }
}

TEST_F(Area2Crawlers, ACrawlerMadeAtAnyOtherXNeverLands) {
    for (int x : {962, 964, 0, 3000}) {
        SCOPED_TRACE(x);
        SetUp();
        c_med& crawler = crawler_at(x, 600);
        for (int u = 1; u <= 600; ++u) behave(crawler);
        EXPECT_EQ(crawler.i7, 0);
        EXPECT_EQ(crawler.state, 0);
        EXPECT_EQ(crawler.y, 600.0f + 3.0f * 600.0f) << "past every floor";
        EXPECT_EQ(crawler.x, static_cast<float>(x));
    }
}

// The floor is chosen once, in the first update: a crawler that has moved on keeps it.
TEST_F(Area2Crawlers, TheFloorIsChosenOnlyInTheFirstUpdate) {
    c_med& crawler = crawler_at(3362, 700);
    behave(crawler);
    ASSERT_EQ(crawler.i7, 3);
    crawler.x = 963.0f;
    crawler.y = 1900.0f;
    behave(crawler);
    EXPECT_EQ(crawler.i7, 3);
    EXPECT_EQ(crawler.y, 720.0f) << "it lands on floor 3 at once";
    EXPECT_EQ(crawler.state, 1);

    c_med& elsewhere = crawler_at(500, 700);
    behave(elsewhere);
    elsewhere.x = 2620.0f;
    elsewhere.y = 1300.0f;
    behave(elsewhere);
    EXPECT_EQ(elsewhere.i7, 0);
    EXPECT_EQ(elsewhere.state, 0);
}

// One crawl cycle of 52 updates from a timer about to wrap: frame 1 from step 0, 2 from 9, 3 from
// 26, 0 from 35; it moves left in frames 1 and 3 only (18 updates of the cycle), by its
// difficulty's step. An unknown difficulty animates but does not move.
TEST_F(Area2Crawlers, CrawlFramesFollowTheCycleAndFramesOneAndThreeStepLeft) {
    const float steps[] = {1.3f, 1.3f, 1.2f, 1.2f, 1.4f, 1.4f};
    std::vector<int> expected_frames;
    for (int t = 0; t < 52; ++t) expected_frames.push_back(t < 9 ? 1 : t < 26 ? 2 : t < 35 ? 3 : 0);
    for (size_t column = 0; column <= std::size(k_six_columns); ++column) {
        const bool known = column < std::size(k_six_columns);
        SCOPED_TRACE(known ? describe(k_six_columns[column]) : "unknown difficulty");
        SetUp();
        if (known) {
            start_game(k_six_columns[column]);
        } else {
            difficulty = u"nightmare";
        }
        c_med& crawler = crawling_crawler();
        crawler.timer = 51;
        behave(crawler);  // the floor is chosen; the timer wraps to 0
        crawler.x = 900.0f;
        crawler.timer = 51;
        std::vector<int> frames;
        float expected_x = 900.0f;
        int moves = 0;
        for (int u = 0; u < 52; ++u) {
            behave(crawler);
            EXPECT_EQ(crawler.timer, u);
            frames.push_back(crawler.frame);
            if (known && (crawler.frame == 1 || crawler.frame == 3)) {
                expected_x -= steps[column];
                ++moves;
            }
            ASSERT_EQ(crawler.x, expected_x) << "cycle step " << u;
        }
        EXPECT_EQ(frames, expected_frames);
        EXPECT_EQ(moves, known ? 18 : 0);
        EXPECT_EQ(crawler.y, 1923.0f);
    }
}

TEST_F(Area2Crawlers, ADroppingCrawlerCountsItsCycleButNeitherAnimatesNorCrawls) {
    c_med& crawler = crawler_at(700, 100);
    crawler.timer = 50;
    behave(crawler);
    behave(crawler);
    EXPECT_EQ(crawler.timer, 0);
    EXPECT_EQ(crawler.frame, 0);
    EXPECT_EQ(crawler.x, 700.0f);
}

// ---- Crawler: hit limit, burn-down and removal -----------------------------------------------------------

TEST_F(Area2Crawlers, CrawlerSurvivesItsHitLimitAndIsDestroyedByOneMoreInAnyState) {
    const int limits[] = {38, 58, 56, 80, 68, 100};
    for (size_t column = 0; column < std::size(k_six_columns); ++column) {
        for (int state : {0, 1}) {
            SCOPED_TRACE(describe(k_six_columns[column]) + " state " + std::to_string(state));
            SetUp();
            start_game(k_six_columns[column]);
            c_med& crawler = crawler_at(963, 1000);
            crawler.state = state;
            crawler.damage = limits[column];
            behave(crawler);
            EXPECT_EQ(crawler.state, state);
            EXPECT_EQ(crawler.i1, 0);
            crawler.damage += 1;
            behave(crawler);
            EXPECT_EQ(crawler.state, 2);
            EXPECT_EQ(crawler.i1, 1) << "the burn starts in the update of the death";
        }
    }
    SetUp();
    difficulty = u"";
    c_med& crawler = crawling_crawler();
    crawler.damage = 100000;
    behave(crawler);
    EXPECT_EQ(crawler.state, 1) << "no hit limit without a known difficulty";
}

// The burn: an explosion (strip 2, within 15 of the crawler) and 50 points to the last hitter on
// every update of anim_clock_7 while i1 is at most 36; at 37 the six pieces fly from 11 below its
// middle; gone after 44, when the area's crawler event is done. A destroyed crawler stays put.
TEST_F(Area2Crawlers, ADestroyedCrawlerBurnsPaysFiftyAnExplosionBreaksAtThirtySevenAndGoesAfterFortyFour) {
    struct Piece {
        float heading, speed;
    };
    const Piece pieces[] = {{225.0f, 7.0f}, {195.0f, 8.0f}, {150.0f, 6.0f}, {115.0f, 7.5f}, {95.0f, 6.6f}, {260.0f, 6.0f}};
    for (int phase = 0; phase < 7; ++phase) {
        for (int hitter : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "phase " << phase << " hitter " << hitter);
            SetUp();
            start_game({u"hard", 2});
            c_med& crawler = crawling_crawler();
            crawler.x = 900.6f;
            crawler.y = 1923.7f;
            crawler.i14 = 1;
            crawler.i7 = 1;
            crawler.damage = 101;
            crawler.last_hitter = hitter;
            int expected_explosions = 0;
            int* score = hitter == 0 ? &p1_score : &p2_score;
            const int* other = hitter == 0 ? &p2_score : &p1_score;
            run(crawler, phase + 1, phase + 45, [&](int u) {
                const int i1 = u - phase;
                EXPECT_EQ(crawler.i1, i1);
                EXPECT_EQ(crawler.state, 2);
                EXPECT_EQ(crawler.x, 900.6f);
                if (i1 <= 36 && u % 7 == 0) ++expected_explosions;
                EXPECT_EQ(static_cast<int>(shots_of_type(7).size()), expected_explosions) << "i1 " << i1;
                EXPECT_EQ(*score, 50 * expected_explosions) << "i1 " << i1;
                EXPECT_EQ(shots_of_type(425).size(), i1 >= 37 ? 6u : 0u) << "i1 " << i1;
                EXPECT_EQ(crawler.remove, i1 > 44 ? 1 : 0) << "i1 " << i1;
                EXPECT_EQ(area2_event_done, i1 > 44 ? 1 : 0) << "i1 " << i1;
            });
            EXPECT_EQ(*other, 0);
            EXPECT_TRUE(expected_explosions == 5 || expected_explosions == 6);
            for (const auto& blast : shots_of_type(7)) {
                EXPECT_EQ(blast->state, 2);
                EXPECT_LE(std::fabs(blast->x - 900.6f), 15.0f);
                EXPECT_LE(std::fabs(blast->y - 1923.7f), 15.0f);
            }
            const auto flying = shots_of_type(425);
            ASSERT_EQ(flying.size(), 6u);
            for (size_t i = 0; i < 6; ++i) {
                EXPECT_EQ(flying[i]->x, 900.0f);
                EXPECT_EQ(flying[i]->y, 1934.0f);
                EXPECT_EQ(flying[i]->fa, pieces[i].heading);
                EXPECT_EQ(flying[i]->fb, pieces[i].speed);
            }
            std::vector<int> expected_sounds(static_cast<size_t>(expected_explosions) + 1, k_sound_explo2);
            EXPECT_EQ(sounds(), expected_sounds);
        }
    }
}

// The explosion's place: the x offset is drawn before the y offset, each rnd(15, -15).
TEST_F(Area2Crawlers, BurnExplosionDrawsTheXOffsetFirst) {
    c_med& crawler = crawling_crawler();
    crawler.x = 900.0f;
    crawler.y = 1900.0f;
    crawler.i14 = 1;
    crawler.i7 = 1;
    crawler.state = 2;
    random_seed = 1234;
    const float dx = math_rnd_range(15.0f, -15.0f);
    const float dy = math_rnd_range(15.0f, -15.0f);
    random_seed = 1234;
    set_clocks(7);
    behave(crawler);
    const auto blasts = shots_of_type(7);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->x, static_cast<float>(static_cast<int>(900.0f + dx)));
    EXPECT_EQ(blasts[0]->y, static_cast<float>(static_cast<int>(1900.0f + dy)));
}

// ---- "Let_them_crawl" ------------------------------------------------------------------------------------

// The third crawler more than 100 pixels behind the view's left edge earns it, while no crawler of
// the area has finished its destruction; the online partner's flag goes with it.
TEST_F(Area2Crawlers, TheThirdCrawlerLeftBehindEarnsLetThemCrawlOnlyBeforeACrawlerFinishedDying) {
    struct Case {
        const char* what;
        int created_x;
        float camera;
        int event_done;
        int ach_before;
        int ach_after;
        int net_after;
    };
    const Case cases[] = {
        {"left behind", 3362, 3462.5f, 0, 0, 1, 1},
        {"exactly 100 behind", 3362, 3462.0f, 0, 0, 0, 0},
        {"a crawler finished dying before", 3362, 3462.5f, 1, 0, 0, 0},
        {"already sent", 3362, 3662.0f, 0, 2, 2, 1},
        {"the first crawler", 963, 1100.0f, 0, 0, 0, 0},
        {"the second crawler", 2620, 2800.0f, 0, 0, 0, 0},
        {"the fourth crawler", 1990, 2100.0f, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c_med& crawler = crawler_at(c.created_x, 100);
        behave(crawler);
        EXPECT_EQ(ach_let_them_crawl, 0) << "still in view";
        camera_x = c.camera;
        area2_event_done = c.event_done;
        ach_let_them_crawl = c.ach_before;
        behave(crawler);
        EXPECT_EQ(ach_let_them_crawl, c.ach_after);
        EXPECT_EQ(net_let_them_crawl, c.net_after);
    }
}

// A crawler destroyed to the end spoils it for the third; one still burning does not.
TEST_F(Area2Crawlers, ACrawlerThatFinishedDyingSpoilsLetThemCrawlForTheThird) {
    for (int burn : {44, 45}) {
        SCOPED_TRACE(burn);
        SetUp();
        c_med& first = crawling_crawler();
        first.damage = 39;
        for (int u = 1; u <= burn; ++u) behave(first);
        EXPECT_EQ(area2_event_done, burn > 44 ? 1 : 0);
        c_med& third = crawler_at(3362, 700);
        behave(third);
        camera_x = 3500.0f;
        behave(third);
        EXPECT_EQ(ach_let_them_crawl, burn > 44 ? 0 : 1);
        EXPECT_EQ(net_let_them_crawl, burn > 44 ? 0 : 1);
    }
}

// ---- Crawler pod ----------------------------------------------------------------------------------------

// An intact pod bubbles on every eighth update: rise rnd(1, 2) drawn before the x offset
// rnd(20, -20), from 27 below its middle, bursting 26 above it.
TEST_F(Area2Crawlers, AnIntactPodBubblesOnClock8WithTheSpeedDrawnFirst) {
    c_med& pod = place(963, 1900, 14);
    pod.x = 963.4f;
    pod.y = 1900.6f;
    random_seed = 1234;
    const float rise = math_rnd_range(1.0f, 2.0f);
    const float dx = math_rnd_range(20.0f, -20.0f);
    random_seed = 1234;
    int bubbles = 0;
    run(pod, 1, 40, [&](int u) {
        if (u % 8 == 0) ++bubbles;
        EXPECT_EQ(static_cast<int>(shots_of_type(15).size()), bubbles) << "update " << u;
    });
    const auto made = shots_of_type(15);
    ASSERT_EQ(made.size(), 5u);
    EXPECT_EQ(made[0]->x, static_cast<float>(static_cast<int>(963.4f + dx)));
    EXPECT_EQ(made[0]->y, 1927.0f);
    EXPECT_EQ(made[0]->fa, rise);
    EXPECT_FLOAT_EQ(made[0]->fb, 1874.6f);
    for (const auto& bubble : made) {
        EXPECT_GE(bubble->fa, 1.0f);
        EXPECT_LT(bubble->fa, 2.0f);
        EXPECT_GE(bubble->x, 943.0f);
        EXPECT_LE(bubble->x, 983.0f);
    }
    EXPECT_EQ(pod.state, 0);
    EXPECT_EQ(pod.remove, 0);
}

TEST_F(Area2Crawlers, PodSurvivesItsHitLimitAndStartsBreakingAtOneMore) {
    const int limits[] = {22, 32, 30, 43, 40, 55};
    for (size_t column = 0; column < std::size(k_six_columns); ++column) {
        SCOPED_TRACE(describe(k_six_columns[column]));
        SetUp();
        start_game(k_six_columns[column]);
        c_med& pod = place(963, 1900, 14);
        pod.damage = limits[column];
        behave(pod);
        EXPECT_EQ(pod.state, 0);
        EXPECT_EQ(pod.i1, 0);
        pod.damage += 1;
        behave(pod);
        EXPECT_EQ(pod.state, 2);
        EXPECT_EQ(pod.i1, 1) << "the breaking counts from the update it starts";
        EXPECT_EQ(pod.i14, 1);
    }
    SetUp();
    difficulty = u"";
    c_med& pod = place(963, 1900, 14);
    pod.damage = 1000;
    behave(pod);
    EXPECT_EQ(pod.state, 0) << "no hit limit without a known difficulty";
}

// While it breaks: a blast (type 109, strip 2) and 30 points to the last hitter on every update of
// anim_clock_7, no bubbles; at the 61st update it is broken, frame 1, and releases everything once;
// a broken pod neither bubbles, blasts nor goes.
TEST_F(Area2Crawlers, ABreakingPodBlastsForThirtyAndReleasesItsCrawlerOnceAtItsSixtyFirstUpdate) {
    for (int phase = 0; phase < 7; ++phase) {
        for (int hitter : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "phase " << phase << " hitter " << hitter);
            SetUp();
            start_game({u"normal", 2});
            c_med& pod = place(2620, 1282, 14);
            pod.x = 2620.5f;
            pod.damage = 44;
            pod.last_hitter = hitter;
            int* score = hitter == 0 ? &p1_score : &p2_score;
            const int* other = hitter == 0 ? &p2_score : &p1_score;
            int blasts = 0;
            std::vector<int> heard;
            run(pod, phase + 1, phase + 140, [&](int u) {
                const int breaking = u - phase;
                if (breaking < 61 && u % 7 == 0) ++blasts;
                for (int id : sounds()) heard.push_back(id);
                clear_sounds();
                EXPECT_EQ(pod.state, breaking < 61 ? 2 : 3) << "update " << breaking;
                EXPECT_EQ(pod.frame, breaking < 61 ? 0 : 1) << "update " << breaking;
                EXPECT_EQ(static_cast<int>(shots_of_type(109).size()), blasts) << "update " << breaking;
                EXPECT_EQ(*score, 30 * blasts) << "update " << breaking;
                EXPECT_EQ(shots_of_type(16).size(), breaking < 61 ? 0u : 1u) << "update " << breaking;
                EXPECT_EQ(shots_of_type(108).size(), breaking < 61 ? 0u : 46u) << "update " << breaking;
                EXPECT_EQ(shots_of_type(82).size(), breaking < 61 ? 0u : 81u) << "update " << breaking;
                EXPECT_EQ(pod.remove, 0);
            });
            EXPECT_TRUE(blasts == 8 || blasts == 9) << blasts;
            EXPECT_EQ(*other, 0);
            EXPECT_TRUE(shots_of_type(15).empty());
            std::vector<int> expected_sounds;
            for (int b = 0; b < blasts; ++b) expected_sounds.push_back(k_sound_explo2);
            expected_sounds.push_back(k_sound_glass);
            EXPECT_EQ(heard, expected_sounds);
            for (const auto& blast : shots_of_type(109)) {
                EXPECT_EQ(blast->state, 2);
                EXPECT_GE(blast->x, 2600.0f);
                EXPECT_LE(blast->x, 2640.0f);
                EXPECT_GE(blast->y, 1282.0f - 44.0f);
                EXPECT_LE(blast->y, 1282.0f + 32.0f);
            }
            const auto carrier = shots_of_type(16);
            ASSERT_EQ(carrier.size(), 1u);
            EXPECT_EQ(carrier[0]->x, 2620.0f);
            EXPECT_EQ(carrier[0]->y, 1282.0f);
        }
    }
}

// The release's draws in their order: each splinter ib, dir, fb, fa, y offset, x offset; then each
// drop ib, dir, fb, its landing level, fa, y offset, x offset.
TEST_F(Area2Crawlers, ReleasedSplintersAndDropsTakeTheirDrawsInOrder) {
    c_med& pod = place(963, 1900, 14);
    pod.x = 963.3f;
    pod.y = 1900.8f;
    pod.state = 2;
    pod.i1 = 60;
    pod.i14 = 60;
    struct Splinter {
        int ib, dir;
        float fb, fa;
        int x, y;
    };
    struct Drop {
        int ib, dir;
        float fb;
        int landing;
        float fa;
        int x, y;
    };
    random_seed = 1234;
    std::vector<Splinter> splinters;
    for (int i = 0; i < 46; ++i) {
        Splinter s{};
        const float ib = math_rnd(3.0f);
        s.ib = static_cast<int>(ib);
        const float dir = math_rnd(20.0f);
        s.dir = static_cast<int>(dir);
        const float fb = math_rnd(1.0f);
        s.fb = fb + 1.0f;
        const float fa = math_rnd(3.0f);
        s.fa = 1.5f - fa;
        const float dy = math_rnd(44.0f);
        s.y = static_cast<int>(pod.y + (22.0f - dy));
        const float dx = math_rnd(40.0f);
        s.x = static_cast<int>(pod.x + (20.0f - dx));
        splinters.push_back(s);
    }
    std::vector<Drop> drops;
    for (int i = 0; i < 81; ++i) {
        Drop d{};
        const float ib = math_rnd(4.0f);
        d.ib = static_cast<int>(ib);
        const float dir = math_rnd(15.0f);
        d.dir = static_cast<int>(25.0f + dir);
        const float fb = math_rnd(1.5f);
        d.fb = 0.8f + fb;
        const float landing = math_rnd(20.0f);
        d.landing = static_cast<int>(pod.y + 40.0f + landing);
        const float fa = math_rnd(6.0f);
        d.fa = fa - 3.0f;
        const float dy = math_rnd(54.0f);
        d.y = static_cast<int>(pod.y + (27.0f - dy));
        const float dx = math_rnd(44.0f);
        d.x = static_cast<int>(pod.x + (22.0f - dx));
        drops.push_back(d);
    }
    const int seed_after = random_seed;
    random_seed = 1234;
    set_clocks(1);  // no blast: every draw of this update is the release's
    behave(pod);
    EXPECT_EQ(random_seed, seed_after);
    const auto made_splinters = shots_of_type(108);
    ASSERT_EQ(made_splinters.size(), 46u);
    for (size_t i = 0; i < 46; ++i) {
        SCOPED_TRACE(testing::Message() << "splinter " << i);
        EXPECT_EQ(made_splinters[i]->ib, splinters[i].ib);
        EXPECT_EQ(made_splinters[i]->dir, splinters[i].dir);
        EXPECT_EQ(made_splinters[i]->fb, splinters[i].fb);
        EXPECT_EQ(made_splinters[i]->fa, splinters[i].fa);
        EXPECT_EQ(made_splinters[i]->x, static_cast<float>(splinters[i].x));
        EXPECT_EQ(made_splinters[i]->y, static_cast<float>(splinters[i].y));
        EXPECT_EQ(made_splinters[i]->state, 0);
    }
    const auto made_drops = shots_of_type(82);
    ASSERT_EQ(made_drops.size(), 81u);
    for (size_t i = 0; i < 81; ++i) {
        SCOPED_TRACE(testing::Message() << "drop " << i);
        EXPECT_EQ(made_drops[i]->ib, drops[i].ib);
        EXPECT_EQ(made_drops[i]->dir, drops[i].dir);
        EXPECT_EQ(made_drops[i]->fb, drops[i].fb);
        EXPECT_EQ(made_drops[i]->variant, drops[i].landing);
        EXPECT_EQ(made_drops[i]->fa, drops[i].fa);
        EXPECT_EQ(made_drops[i]->x, static_cast<float>(drops[i].x));
        EXPECT_EQ(made_drops[i]->y, static_cast<float>(drops[i].y));
        EXPECT_EQ(made_drops[i]->state, 1);
    }
    EXPECT_EQ(pod.state, 3);
    EXPECT_EQ(pod.frame, 1);
}

// The blast's place: y offset drawn before the x offset.
TEST_F(Area2Crawlers, PodBlastDrawsTheYOffsetFirst) {
    c_med& pod = place(963, 1900, 14);
    pod.x = 963.7f;
    pod.y = 1900.2f;
    pod.state = 2;
    random_seed = 1234;
    const float dy = math_rnd(76.0f);
    const float dx = math_rnd(40.0f);
    random_seed = 1234;
    set_clocks(7);
    behave(pod);
    const auto blasts = shots_of_type(109);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->x, static_cast<float>(static_cast<int>(963.7f + 20.0f - dx)));
    EXPECT_EQ(blasts[0]->y, static_cast<float>(static_cast<int>(1900.2f + 32.0f - dy)));
}

// ---- In the running game ----------------------------------------------------------------------------------

constexpr int k_scene_first = 2830;  // player 1 is firing into the pod at (963, 1900)
constexpr int k_scene_last = 3100;

class Area2CrawlerScene : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }

    // The one-player new game, sent on to area 2, and the scene; the state after every update of
    // the scene with every record's fields (only those: the lines before it would be most of the
    // output).
    void play_scene() {
        std::ofstream("scene.txt") << read_text(ZV_FRONTEND_SCRIPTS_DIR "/new_game_to_area_1.txt") << '\n'
                                   << read_text(ZV_BEHAVIOUR_SCRIPTS_DIR "/area2_crawler_pod.txt");
        std::string states;
        for (int u = k_scene_first; u <= k_scene_last; ++u) states += (states.empty() ? "" : ",") + std::to_string(u);
        const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --detail --updates " +
                                    std::to_string(k_scene_last) + " --state " + states + " --input scene.txt > out.txt 2> err.txt";
        const int status = zv::test::run_tool(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
        for (auto& [update, state] : states_by_update(read_text("out.txt")))
            if (update >= k_scene_first) at.emplace(update, std::move(state));
        ASSERT_EQ(at.size(), static_cast<size_t>(k_scene_last - k_scene_first + 1));
    }

    // The actors of one kind after an update.
    std::vector<const JsonValue*> actors_of_kind(int update, int kind) const {
        std::vector<const JsonValue*> found;
        for (const JsonValue& a : at.at(update).at("detail").at("actors").items)
            if (a.at("kind").as_int() == kind) found.push_back(&a);
        return found;
    }

    // The level's first pod, the one over the corridor floor.
    const JsonValue& pod(int update) const {
        for (const JsonValue* a : actors_of_kind(update, 14))
            if (a->at("x").as_number() == 963.0) return *a;
        ADD_FAILURE() << "no pod at x 963 after update " << update;
        return at.at(update);
    }

    long long shots(int update, const std::string& type) const {
        const JsonValue& by_type = at.at(update).at("shots_by_type");
        for (const std::string& key : by_type.keys())
            if (key == type) return by_type.at(key).as_int();
        return 0;
    }

    PackWorkdir workdir;
    std::map<int, JsonValue> at;
};

TEST_F(Area2CrawlerScene, APodShotToPiecesReleasesACrawlerThatDropsToTheCorridorFloorAndCrawlsLeft) {
    play_scene();
    ASSERT_EQ(at.at(k_scene_first).at("area").as_int(), 2);

    // The pod: intact until the update after its 23rd hit (easy, one player), then 60 updates of
    // breaking; broken in the 61st, and the crawler, 46 splinters and 81 drops are out.
    int breaking_from = 0;
    for (int u = k_scene_first + 1; u <= k_scene_last && breaking_from == 0; ++u)
        if (pod(u).at("state").as_int() == 2) breaking_from = u;
    ASSERT_NE(breaking_from, 0) << "the pod never broke";
    EXPECT_EQ(pod(breaking_from - 1).at("state").as_int(), 0);
    EXPECT_EQ(pod(breaking_from - 1).at("damage").as_int(), 23);
    for (int u = k_scene_first; u < breaking_from - 1; ++u)
        EXPECT_LE(pod(u).at("damage").as_int(), 22) << "update " << u << ": intact with more hits than its limit";
    const int released = breaking_from + 60;
    for (int u = breaking_from; u <= k_scene_last; ++u) {
        SCOPED_TRACE(u);
        const JsonValue& p = pod(u);
        EXPECT_EQ(p.at("state").as_int(), u < released ? 2 : 3);
        EXPECT_EQ(p.at("frame").as_int(), u < released ? 0 : 1);
        EXPECT_EQ(actors_of_kind(u, 13).size(), u < released ? 0u : 1u);
    }
    EXPECT_EQ(shots(released - 1, "108"), 0);
    EXPECT_EQ(shots(released - 1, "82"), 0);
    EXPECT_EQ(shots(released, "108"), 46);
    EXPECT_EQ(shots(released, "82"), 81);
    EXPECT_GT(shots(released - 1, "109"), 0) << "the blasts of the breaking";

    // The crawler: made where the pod stands; it falls 3 an update to floor 1 (y 1923) and stands
    // on it, then crawls left through its cycle of 52, moving 1.3 (easy) in frames 1 and 3.
    const JsonValue& made = *actors_of_kind(released, 13).at(0);
    EXPECT_EQ(made.at("x").as_number(), 963.0);
    EXPECT_EQ(made.at("y").as_number(), 1900.0);
    int landed = 0;
    int crawl_steps = 0;
    for (int u = released + 1; u <= k_scene_last; ++u) {
        SCOPED_TRACE(u);
        const JsonValue& before = *actors_of_kind(u - 1, 13).at(0);
        const JsonValue& now = *actors_of_kind(u, 13).at(0);
        EXPECT_EQ(now.at("i7").as_int(), 1);
        EXPECT_EQ(now.at("damage").as_int(), 0);
        const double dx = now.at("x").as_number() - before.at("x").as_number();
        if (now.at("state").as_int() == 0) {
            EXPECT_EQ(now.at("y").as_number(), before.at("y").as_number() + 3.0);
            EXPECT_EQ(dx, 0.0);
            continue;
        }
        ASSERT_EQ(now.at("state").as_int(), 1);
        EXPECT_EQ(now.at("y").as_number(), 1923.0);
        if (landed == 0) {
            landed = u;
            EXPECT_EQ(dx, 0.0);
            continue;
        }
        const long long timer = now.at("timer").as_int();
        EXPECT_EQ(timer, (before.at("timer").as_int() + 1) % 52);
        const int frame = static_cast<int>(now.at("frame").as_int());
        const int expected_frame = timer == 0 ? 1 : timer == 9 ? 2 : timer == 26 ? 3 : timer == 35 ? 0
                                                                              : static_cast<int>(before.at("frame").as_int());
        EXPECT_EQ(frame, expected_frame);
        if (frame == 1 || frame == 3) {
            EXPECT_NEAR(dx, -1.3, 1e-3);
            ++crawl_steps;
        } else {
            EXPECT_EQ(dx, 0.0);
        }
    }
    EXPECT_EQ(landed, released + 8) << "1900 + 8 x 3 passes 1923";
    EXPECT_GT(crawl_steps, 50);
    EXPECT_LT(actors_of_kind(k_scene_last, 13).at(0)->at("x").as_number(), 900.0);

    // Player 1 kept out of its way.
    EXPECT_EQ(at.at(k_scene_last).at("players").items.at(0).at("lives").as_int(), 4);
}

}  // namespace test_area2_crawlers
}  // namespace zv::test
