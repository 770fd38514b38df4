// Area 7's lift and final arena in the running game, played once by the built zentrovar_headless
// from the checkpoint's slot: tests/levels/scripts/area7_arena_steps.txt puts the view at the arena
// with the lift near its top and then drives the arena's steps by the pokes the last boss will make.
// Every check below reads that one run: the state line of every update and the actors after the
// boss's events.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "headless/script_files.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv {
namespace test_area7_arena_scene {

using test::JsonValue;

// ZV_SCRIPTS_DIR is pasted next to a string literal, so it must expand to a string literal itself;
// the levels directory is then reached relative to the scripts directory.
const std::string k_levels_dir = ZV_SCRIPTS_DIR "/../levels";
const std::string k_checkpoint_slot = k_levels_dir + "/data/area7_checkpoint_easy_1p_save_1.dat";
const std::string k_scene = k_levels_dir + "/scripts/area7_arena_steps.txt";
// The run length passed to --updates, and the last update whose state line any test reads.
constexpr int k_last_update = 4000;

// The script's pokes.
constexpr int k_ride_from = 1600, k_sink_from = 2050, k_two_parts_at = 2650, k_wound_at = 2700;
// Updates at which the script's pokes land. The tests look for progress changes counted from these
// points, and pairs of them bound loops, such as k_sink_from up to k_two_parts_at.
constexpr int k_counter_26_at = 3150, k_step_18_at = 3200, k_stage_151_at = 3250;
// k_events_from is 3400, so the --actors 3399-3405 dump covers the update before the boss's events
// and the five after them. k_collapse_from matches --actors 3550-3551.
constexpr int k_events_from = 3400, k_roof_from = 3450, k_collapse_from = 3550, k_ship_landed_at = 3700;

// The world after one update.
struct Seen {
    // Each field is copied from the state-line key of matching meaning. The ints are read through
    // as_int and the doubles through as_number.
    int progress = 0, shriek = 0, music_step = 0, lifting = 0, lifting_notice = 0, roof_hit = 0, roof_notice = 0;
    int event = 0, phase = 0, counter = 0, rise_frames = 0, column_rise = 0, props = 0, swarmers = 0;
    double camera_y = 0, distance = 0, speed = 0, music_fade = 0, roof = 0;
    double scroll = 0, y1 = 0, y2 = 0, y3 = 0;
    // These count the shots of types "86" and "107". A count stays 0 when its type key is absent
    // from shots_by_type.
    long long arena_events = 0, debris = 0;
    // Maps an actor kind to its count. A kind absent from the line is absent from the map, so
    // tests use count() to check that a kind is gone and at() where it must be present.
    std::map<int, long long> kinds;
    // Player fields are filled from the first entry of "players" only, and stay 0 when that list
    // is empty.
    int p1_state = 0, p1_lives = 0;
    long long p1_score = 0;
    double p1_y = 0, p1_respawn_x = 0, p1_respawn_y = 0;
};

struct SceneLog {
    // Keyed by update number. Only updates from k_ride_from - 1 to k_last_update are stored.
    std::map<int, Seen> at;
    // Keyed by the update named in an actors_after_update line, holding that line's actor items.
    std::map<int, std::vector<JsonValue>> actors_after;
};

// Runs the headless program once, then parses its stdout one JSON object per line into a SceneLog.
SceneLog play_scene() {
    SceneLog run;
    test::PackWorkdir workdir;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void. A failure here is recorded but the run still goes ahead.
    EXPECT_TRUE(workdir.has_pack()) << "build the content pack first";
    // Overwriting data/save_1.dat makes the run start from the checkpoint. overwrite_existing
    // keeps copy_file from throwing when a file from an earlier run is still there.
    std::filesystem::copy_file(k_checkpoint_slot, "data/save_1.dat", std::filesystem::copy_options::overwrite_existing);
    // Paths are single-quoted for the shell. "--state-every 1" asks for a state line every update,
    // which SetUp counts on. Both actor ranges are inclusive. stdout and stderr go to files that
    // are read back below.
    const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --input '" + k_scene +
                                "' --updates " + std::to_string(k_last_update) +
                                " --state-every 1 --actors 3399-3405 --actors 3550-3551 > out.txt 2> err.txt";
    // The status is decoded with the <sys/wait.h> macros: the check passes only on a normal exit
    // with code 0. Otherwise err.txt is shown in the failure message.
    const int status = zv::test::run_tool(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << test::read_text("err.txt");
    std::istringstream out(test::read_text("out.txt"));
    for (std::string line; std::getline(out, line);) {
        const JsonValue v = test::JsonReader::parse(line);
        bool actor_list = false;
        // Actor-list lines and state lines share one stream, so a line is told apart by whether it
        // has the actors_after_update key.
        for (const std::string& key : v.keys()) actor_list = actor_list || key == "actors_after_update";
        if (actor_list) {
            // If an update's actors appeared twice, the later list would replace the earlier one.
            run.actors_after[static_cast<int>(v.at("actors_after_update").as_int())] = v.at("actors").items;
            continue;
        }
        const int update = static_cast<int>(v.at("update").as_int());
        // Earlier updates are dropped. k_ride_from - 1 is kept as the baseline that the first
        // tests compare against.
        if (update < k_ride_from - 1) continue;
        const auto i = [&](const char* key) { return static_cast<int>(v.at(key).as_int()); };
        const auto f = [&](const char* key) { return v.at(key).as_number(); };
        Seen s;
        s.progress = i("area_progress");
        s.shriek = i("shriek_timer");
        s.music_step = i("last_boss_music_step");
        s.lifting = i("ach_lifting");
        s.lifting_notice = i("lifting_event");
        s.roof_hit = i("ach_hit_the_roof");
        s.roof_notice = i("hit_the_roof_event");
        s.event = i("last_boss_step");
        s.phase = i("boss_phase");
        s.counter = i("last_boss_part_counter");
        s.rise_frames = i("arena_rise_frames");
        s.column_rise = i("arena_column_rise");
        s.props = i("props");
        s.swarmers = i("swarmer_count");
        s.camera_y = f("camera_y");
        s.distance = f("arena_lift_distance");
        s.speed = f("area7_scroll_speed");
        s.music_fade = f("music_fade");
        s.roof = f("arena_roof_distance");
        s.scroll = f("arena_backdrop_scroll");
        s.y1 = f("arena_backdrop_y1");
        s.y2 = f("arena_backdrop_y2");
        s.y3 = f("arena_backdrop_y3");
        // shots_by_type is keyed by the shot type as a string, hence the string compares.
        const JsonValue& shots = v.at("shots_by_type");
        for (const std::string& type : shots.keys()) {
            if (type == "86") s.arena_events = test::count_in(shots, type);
            if (type == "107") s.debris = test::count_in(shots, type);
        }
        const JsonValue& kinds = v.at("actors_by_kind");
        // Kind keys are strings in the JSON; std::stoi turns them into the int keys of
        // Seen::kinds.
        for (const std::string& kind : kinds.keys()) s.kinds[std::stoi(kind)] = test::count_in(kinds, kind);
        const std::vector<JsonValue>& players = v.at("players").items;
        if (!players.empty()) {
            const JsonValue& p = players[0];
            s.p1_state = static_cast<int>(p.at("state").as_int());
            s.p1_lives = static_cast<int>(p.at("lives").as_int());
            s.p1_score = p.at("score").as_int();
            s.p1_y = p.at("y").as_number();
            s.p1_respawn_x = p.at("respawn_x").as_number();
            s.p1_respawn_y = p.at("respawn_y").as_number();
        }
        // If an update number repeated, the last state line for it would win.
        run.at[update] = s;
    }
    return run;
}

class Area7ArenaScene : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so every test reads the same single run. The log is
    // held through a static pointer and freed in TearDownTestSuite.
    static void SetUpTestSuite() { run_ = new SceneLog(play_scene()); }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }
    void SetUp() override {
        // The expected count runs from k_ride_from - 1 through k_last_update inclusive: 4000 -
        // 1600 + 2 = 2402 lines.
        ASSERT_EQ(run_->at.size(), static_cast<size_t>(k_last_update - k_ride_from + 2)) << "a state line every update";
    }
    // map::at throws for an update that was never stored, so a test fails instead of reading a
    // zeroed Seen.
    static const Seen& at(int update) { return run_->at.at(update); }
    // The first update from `from` on whose progress is `progress` (-1: none).
    static int first_at(int progress, int from = k_ride_from) {
        // The map is ordered, so this returns the lowest matching update at or after `from`.
        for (auto it = run_->at.lower_bound(from); it != run_->at.end(); ++it)
            if (it->second.progress == progress) return it->first;
        return -1;
    }
    // Returns the nth actor of `kind` in that update's dump. n advances only on matches, so nth =
    // 1 is the second actor of that kind. Returns nullptr if there are fewer; throws if the update
    // was not dumped.
    static const JsonValue* actor(int update, int kind, int nth = 0) {
        int n = 0;
        for (const JsonValue& a : run_->actors_after.at(update))
            if (a.at("kind").as_int() == kind && n++ == nth) return &a;
        return nullptr;
    }
    // An inline static member (C++17), so it needs no definition outside the class.
    static inline SceneLog* run_ = nullptr;
};

// ---- The ride's end -----------------------------------------------------------------------------------------

TEST_F(Area7ArenaScene, TheSpittersMarkEarnsLiftingAndFadesTheMusic) {
    // Baseline one update before the ride ends: progress 4 and lifting not yet earned.
    EXPECT_EQ(at(k_ride_from - 1).progress, 4);
    EXPECT_EQ(at(k_ride_from - 1).lifting, 0);
    const Seen& s = at(k_ride_from);
    EXPECT_EQ(s.progress, 6);
    EXPECT_EQ(s.camera_y, 1445.0);
    EXPECT_LT(s.props, at(k_ride_from - 1).props) << "what lay more than 320 px below the view is gone";
    EXPECT_EQ(s.lifting, 1) << "no spitter was shot down";
    EXPECT_EQ(s.lifting_notice, 1);
    EXPECT_EQ(s.music_step, 1);
    // The fade: a two-hundredth of the full level an update until the arena's event restores it.
    for (int u = k_ride_from; u < k_ride_from + 20; ++u) {
        // For example, update 1600 expects 99.5 and update 1619 expects 100 - 10 = 90.
        EXPECT_NEAR(at(u).music_fade, 100.0 - 0.5 * (u - k_ride_from + 1), 1e-3) << u;
    }
}

TEST_F(Area7ArenaScene, Past1540OneArenaEventAndTheClimb) {
    const int u7 = first_at(7);
    ASSERT_GT(u7, k_ride_from);
    // Stage 7 begins in exactly the update whose lift distance first exceeds 1540.
    EXPECT_LE(at(u7 - 1).distance, 1540.0);
    EXPECT_GT(at(u7).distance, 1540.0);
    EXPECT_EQ(at(u7 - 1).arena_events, 0);
    // Exactly one arena-event shot is alive from that update until the first sink.
    for (int u = u7; u < k_sink_from; ++u) {
        ASSERT_EQ(at(u).arena_events, 1) << u;
    }
    // The event brings the boss's bodies, its pods and the column builder, and the boss's music.
    const Seen& next = at(u7 + 1);
    // Counts come from the update after the event. kinds.at throws if a kind is missing.
    EXPECT_EQ(next.kinds.at(98), 1);
    EXPECT_EQ(next.kinds.at(99), 2);
    EXPECT_EQ(next.kinds.at(100), 2);
    EXPECT_EQ(next.kinds.at(107), 1);
    EXPECT_EQ(at(u7 + 2).music_step, 2);
    // The climb: up to 6 a frame, and the backdrop's layers follow its scroll.
    double fastest = 0.0;
    // Covers stage 7 only, up to the update before progress reaches 8.
    for (int u = u7; u < first_at(8); ++u) {
        fastest = std::max(fastest, at(u).speed);
        // The layers are fixed ratios of the scroll: a scroll of 400 gives 250, 160 and 100.
        EXPECT_NEAR(at(u).y1, at(u).scroll / 1.6, 1e-2) << u;
        EXPECT_NEAR(at(u).y2, at(u).scroll / 2.5, 1e-2) << u;
        EXPECT_NEAR(at(u).y3, at(u).scroll * 0.25, 1e-2) << u;
    }
    EXPECT_NEAR(fastest, 6.0, 0.1);
}

TEST_F(Area7ArenaScene, Past2500TheLiftBrakesToRestAt1395) {
    const int u8 = first_at(8);
    ASSERT_GT(u8, 0);
    EXPECT_LE(at(u8 - 1).distance, 2500.0);
    EXPECT_GT(at(u8).distance, 2500.0);
    EXPECT_LT(at(u8).speed, at(u8 - 1).speed) << "braking in the update that passes 2500";
    // In the braking update the view still moves one pixel up.
    EXPECT_EQ(at(u8).camera_y, at(u8 - 1).camera_y - 1.0);
    int rest = -1;
    for (int u = u8 + 1; u < k_sink_from; ++u) {
        EXPECT_EQ(at(u).progress, 8);
        // The distance stays at its value from the update that reached 8.
        EXPECT_EQ(at(u).distance, at(u8).distance) << "braking adds nothing to the distance";
        if (at(u - 1).speed > 0.0) {
            // Speed drops 0.1 per update and is clamped at 0. From 0.25 it goes 0.15, 0.05, then
            // 0.
            EXPECT_NEAR(at(u).speed, std::max(at(u - 1).speed - 0.1, 0.0), 1e-4) << u;
        }
        // Rest is the first update with speed 0 and the view at 1395.
        if (rest < 0 && at(u).speed == 0.0 && at(u).camera_y == 1395.0) rest = u;
    }
    ASSERT_GT(rest, 0) << "at rest before the boss's intro ends";
    EXPECT_EQ(at(k_sink_from - 1).camera_y, 1395.0);
    EXPECT_EQ(at(k_sink_from - 1).speed, 0.0);
}

// ---- The fight ----------------------------------------------------------------------------------------------

TEST_F(Area7ArenaScene, TheFirstSinkTakesAPixelEveryEightUpdates) {
    const int u10 = first_at(10, k_sink_from);
    ASSERT_GT(u10, k_sink_from);
    int sinks = 0;
    for (int u = k_sink_from; u <= u10; ++u) {
        const double step = at(u).camera_y - at(u - 1).camera_y;
        // Each update the view either stands or sinks exactly one pixel.
        ASSERT_TRUE(step == 0.0 || step == 1.0) << u;
        if (step == 1.0) {
            EXPECT_EQ(at(u).y1 - at(u - 1).y1, 1.0) << "the layers sink with the view";
            if (sinks > 0) {
                // Every sink after the first has the same remainder mod 8 as u10, so sinks come a
                // multiple of eight updates apart.
                EXPECT_EQ((u - k_sink_from) % 8, (u10 - k_sink_from) % 8) << "every eighth update";
            }
            ++sinks;
        }
    }
    EXPECT_EQ(at(u10).camera_y, 1468.0);
    // 73 one-pixel sinks take the view from 1395 down to 1468.
    EXPECT_EQ(sinks, 1468 - 1395);
    EXPECT_FALSE(at(u10 - 1).camera_y > 1467.0);
}

TEST_F(Area7ArenaScene, TheShriekCountsInNineAndTenAndRerollsAt200) {
    int rerolls = 0;
    for (int u = k_sink_from; u < k_two_parts_at; ++u) {
        const int before = at(u - 1).shriek, now = at(u).shriek;
        // After 199 the timer is rerolled into 0..29; in every other update it counts up by one.
        if (before == 199) {
            EXPECT_GE(now, 0);
            EXPECT_LT(now, 30);
            ++rerolls;
        } else {
            EXPECT_EQ(now, before + 1) << u;
        }
    }
    // The 600 updates from k_sink_from to k_two_parts_at must hold at least two rerolls.
    EXPECT_GE(rerolls, 2);
    // Sampled every 50 updates up to the run's end.
    for (int u = k_two_parts_at; u <= k_last_update; u += 50) {
        EXPECT_EQ(at(u).shriek, 0) << "held from 11 on";
    }
}

TEST_F(Area7ArenaScene, TwoPartsLostRaiseTheArenaThenFourteenUpdatesMore) {
    EXPECT_EQ(at(k_two_parts_at).progress, 11);
    const int u12 = first_at(12, k_two_parts_at);
    ASSERT_GT(u12, k_two_parts_at);
    for (int u = k_two_parts_at; u <= u12; ++u) {
        EXPECT_EQ(at(u).camera_y, at(u - 1).camera_y - 4.0) << u;
        // The column rises 4 a frame but 8 in the update that reaches 12.
        EXPECT_EQ(at(u).column_rise, at(u - 1).column_rise + (u == u12 ? 8 : 4)) << u;
    }
    EXPECT_LT(at(u12).camera_y, 1395.0);
    EXPECT_GE(at(u12 - 1).camera_y, 1395.0);
    // The lift distance restarts at -4 and falls 4 per update: after 13 more updates it is -4 - 13
    // × 4 = -56, where it stays.
    EXPECT_EQ(at(u12).distance, -4.0);
    EXPECT_EQ(at(u12).rise_frames, 1);
    EXPECT_EQ(at(u12 + 13).distance, -56.0);
    EXPECT_EQ(at(u12 + 14).distance, -56.0) << "fourteen updates in all";
    // Column and view both stand from there until the wound poke.
    EXPECT_EQ(at(k_wound_at - 1).column_rise, at(u12 + 13).column_rise);
    EXPECT_EQ(at(k_wound_at - 1).camera_y, at(u12).camera_y) << "the view stands";
}

TEST_F(Area7ArenaScene, TheWoundsSlowSinkMakesUpTheRiseThenSinksWithTheView) {
    EXPECT_EQ(at(k_wound_at).progress, 13);
    const int u14 = first_at(14, k_wound_at);
    ASSERT_GT(u14, k_wound_at);
    int pixels = 0;
    for (int u = k_wound_at; u < u14; ++u) {
        const double step = at(u).distance - at(u - 1).distance;
        ASSERT_TRUE(step == 0.0 || step == 1.0) << u;
        if (step == 1.0) ++pixels;
        EXPECT_EQ(at(u).camera_y, at(k_wound_at - 1).camera_y) << "the view stands while 13 sinks";
    }
    // 56 one-pixel steps bring -56 back to 0, and the next step, in the update reaching 14, makes
    // 1.
    EXPECT_EQ(pixels, 56);
    EXPECT_EQ(at(u14).distance, 1.0);
    // About seven updates per pixel: 57 pixels × 7 = 399 updates, within 7.
    EXPECT_NEAR(u14 - k_wound_at, 57 * 7, 7);
    // 14 sinks with the view on the counter-24 clock.
    EXPECT_GT(at(k_counter_26_at - 1).camera_y, at(u14 - 1).camera_y);
}

TEST_F(Area7ArenaScene, Counter26RisesAgainAndRestsWithCounter24) {
    EXPECT_EQ(at(k_counter_26_at).progress, 16);
    const int u17 = first_at(17, k_counter_26_at);
    ASSERT_GT(u17, k_counter_26_at);
    EXPECT_LT(at(u17).camera_y, 1395.0);
    // The counter drops from 26 to 24 in the very update that reaches 17.
    EXPECT_EQ(at(u17).counter, 24);
    EXPECT_EQ(at(u17 - 1).counter, 26);
    for (int u = k_counter_26_at; u <= u17; ++u) EXPECT_EQ(at(u).camera_y, at(u - 1).camera_y - 4.0) << u;
    EXPECT_EQ(at(k_step_18_at - 1).camera_y, at(u17).camera_y) << "17 stands";
}

TEST_F(Area7ArenaScene, Step18SinksOnlyAfterThePhasesFirst150Updates) {
    EXPECT_EQ(at(k_step_18_at).progress, 18);
    // The view stands from the step-18 poke until the stage-151 poke.
    EXPECT_EQ(at(k_stage_151_at - 1).camera_y, at(k_step_18_at - 1).camera_y);
    EXPECT_GT(at(k_events_from - 1).camera_y, at(k_stage_151_at - 1).camera_y);
    // From k_stage_151_at to k_events_from - 1 the phase runs 150 more updates; at a pixel every
    // eight that is 18.75 pixels, within 1.
    EXPECT_NEAR(at(k_events_from - 1).camera_y - at(k_stage_151_at - 1).camera_y, 150.0 / 8.0, 1.0);
}

TEST_F(Area7ArenaScene, TheBossesEventsAreAnsweredOneAnUpdate) {
    // Each later update answers one further event: 3, 5, 11, then 15, with phases 5, 6 and 8
    // between.
    EXPECT_EQ(at(k_events_from).event, 3) << "pods armed";
    EXPECT_EQ(at(k_events_from + 1).event, 5) << "drippers sent away";
    EXPECT_EQ(at(k_events_from + 1).kinds.count(99), 1u);
    // count() rather than at(), because the kind must be absent from the map.
    EXPECT_EQ(at(k_events_from + 2).kinds.count(99), 0u) << "gone after the actor pass";
    EXPECT_EQ(at(k_events_from + 2).phase, 5);
    EXPECT_EQ(at(k_events_from + 2).kinds.at(100), 2) << "the pods come back (the first two were taken away)";
    EXPECT_EQ(at(k_events_from + 3).event, 11);
    EXPECT_EQ(at(k_events_from + 3).phase, 6);
    EXPECT_EQ(at(k_events_from + 4).phase, 8);
    EXPECT_EQ(at(k_events_from + 5).event, 15);
    // The award lands only in the update that answers event 15.
    EXPECT_EQ(at(k_events_from + 5).p1_score, at(k_events_from + 4).p1_score + 25000);
    // The pods come back under the boss, and the eyes are steered.
    const JsonValue* pod = actor(k_events_from + 2, 100, 0);
    ASSERT_NE(pod, nullptr);
    EXPECT_EQ(pod->at("x").as_number(), 8368.0);
    // Made at the boss's y - 10 (1290); the pod's own first update may already have begun its drop.
    EXPECT_GE(pod->at("y").as_number(), 1290.0);
    EXPECT_LT(pod->at("y").as_number(), 1300.0);
    struct EyeAt {
        int update, state, frame, timer;
    };
    // Placed at 3399 with timer 9, the eyes count it in each of their four updates up to here.
    for (const EyeAt& e : {EyeAt{k_events_from + 2, 2, 5, 13}, EyeAt{k_events_from + 3, 2, 0, 0},
                           EyeAt{k_events_from + 4, 2, 8, 0}, EyeAt{k_events_from + 5, 2, 13, 0}}) {
        // Both kind-103 actors must show the same state, frame and timer.
        for (int nth : {0, 1}) {
            const JsonValue* eye = actor(e.update, 103, nth);
            ASSERT_NE(eye, nullptr);
            EXPECT_EQ(eye->at("state").as_int(), e.state) << e.update;
            EXPECT_EQ(eye->at("frame").as_int(), e.frame) << e.update;
            EXPECT_EQ(eye->at("timer").as_int(), e.timer) << e.update;
        }
    }
}

// ---- The roof ---------------------------------------------------------------------------------------------------

TEST_F(Area7ArenaScene, TheRoofCrushesPlayerOneWestOfTheGap) {
    EXPECT_EQ(at(k_roof_from).progress, 20);
    int crush = -1;
    // The crush is the first update in the roof stage whose roof distance exceeds 2960.
    for (int u = k_roof_from; u < k_collapse_from; ++u)
        if (crush < 0 && at(u).roof > 2960.0) crush = u;
    ASSERT_GT(crush, 0);
    EXPECT_LT(at(crush - 1).p1_state, 13);
    EXPECT_EQ(at(crush).p1_state, 13) << "player 1 stands west of the gap";
    EXPECT_EQ(at(crush).p1_lives, at(crush - 1).p1_lives - 1);
    // In that update player 1's y reads 2000 and the respawn point is 8385, 1587.
    EXPECT_EQ(at(crush).p1_y, 2000.0);
    EXPECT_EQ(at(crush).p1_respawn_x, 8385.0);
    EXPECT_EQ(at(crush).p1_respawn_y, 1587.0);
    EXPECT_EQ(at(crush - 1).roof_hit, 0);
    EXPECT_EQ(at(crush).roof_hit, 1);
    EXPECT_EQ(at(crush).roof_notice, 1);
    // Five updates later the lives are unchanged, so only one life is taken.
    EXPECT_EQ(at(crush + 5).p1_lives, at(crush).p1_lives) << "once";
    EXPECT_GT(at(crush).debris, 0) << "debris falls once the roof is near";
}

TEST_F(Area7ArenaScene, TheRoofReachedLaysTheArenaFloorAndTheFloorRisesTo3210) {
    int u22 = first_at(22, k_roof_from);
    ASSERT_GT(u22, k_roof_from);
    // No state line shows 21, so that stage begins and ends within a single update.
    EXPECT_EQ(first_at(21, k_roof_from), -1) << "21 lasts no longer than its update";
    EXPECT_EQ(at(u22 - 1).progress, 20);
    // 22 is reached once the roof distance exceeds 2995.
    EXPECT_GT(at(u22).roof, 2995.0);
    EXPECT_EQ(at(u22 - 1).kinds.count(109), 0u);
    EXPECT_EQ(at(u22).kinds.at(109), 1) << "the tremor vent";
    EXPECT_EQ(at(u22).props, at(u22 - 1).props) << "the lift's floor piece out, the arena's in";
    const int u23 = first_at(23, u22);
    ASSERT_GT(u23, u22);
    EXPECT_LE(at(u23 - 1).roof, 3210.0);
    EXPECT_GT(at(u23).roof, 3210.0);
    // The floor rises 7 per update from u22 until the update that passes 3210.
    for (int u = u22 + 1; u <= u23; ++u) EXPECT_EQ(at(u).roof, at(u - 1).roof + 7.0) << u;
    // After that the roof distance stands until the collapse.
    EXPECT_EQ(at(k_collapse_from - 1).roof, at(u23).roof) << "23 stands";
    EXPECT_EQ(at(k_collapse_from - 1).progress, 23);
}

// ---- The collapse -----------------------------------------------------------------------------------------------

TEST_F(Area7ArenaScene, TheCollapseCountsItsFramesAndThrowsDebris) {
    for (int u = k_collapse_from; u <= k_last_update; u += 37) {
        // Here the speed field holds the collapse's frame count: 1 at 3550, 38 at 3587, sampled
        // every 37 updates.
        EXPECT_EQ(at(u).speed, static_cast<double>(u - k_collapse_from + 1)) << u;
        EXPECT_EQ(at(u).progress, 24);
    }
    // The collapse strikes every swarmer down (state 1) after the actors have moved; the swarmer
    // answers in the next update and goes, counted off.
    const JsonValue* swarmer = actor(k_collapse_from, 119);
    ASSERT_NE(swarmer, nullptr);
    EXPECT_EQ(swarmer->at("state").as_int(), 1);
    // The dump one update later holds no kind-119 actor.
    EXPECT_EQ(actor(k_collapse_from + 1, 119), nullptr);
    EXPECT_EQ(at(k_collapse_from).swarmers, 1);
    EXPECT_EQ(at(k_collapse_from + 1).swarmers, 0);
    EXPECT_EQ(at(k_collapse_from + 1).p1_score, at(k_collapse_from).p1_score + 20) << "its last hitter: player 1";
    // Debris comes in every stretch of the table: from above, from below, after the landing from
    // above and the right, then from the right alone.
    struct Stretch {
        int from, to;
    };
    // The windows skip ten updates after collapse+90 and after collapse+330. The second window
    // ends just before the landing at 3700 (collapse+150), and the last runs to update 4000.
    for (const Stretch& s : {Stretch{k_collapse_from, k_collapse_from + 90}, Stretch{k_collapse_from + 101, k_ship_landed_at - 1},
                             Stretch{k_ship_landed_at, k_collapse_from + 330}, Stretch{k_collapse_from + 341, k_last_update}}) {
        long long thrown = 0;
        // Only increases are summed, so debris that leaves between updates does not cancel debris
        // that was thrown.
        for (int u = s.from + 1; u <= s.to; ++u) thrown += std::max(0LL, at(u).debris - at(u - 1).debris);
        EXPECT_GT(thrown, 0) << s.from << ".." << s.to;
    }
}

}  // namespace test_area7_arena_scene
}  // namespace zv
