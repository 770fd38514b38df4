// Area 2's turret and nest in the running game, through the built zentrovar_headless: area 1 is
// played through into area 2, and in the low corridor an aiming turret swings its gun down towards
// player 1 and fires from the muzzle of its direction, a drifter nest releases a drifter every
// period from its mouth, and, shot to pieces, bursts into pieces and a swarm of eight.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv::test {
namespace test_area2_turret_scene {

// Area 2's level frame 1 falls on update 10176; the scene starts on update 10200 and lasts 200.
constexpr int k_scene_start = 10200;
constexpr int k_scene_end = k_scene_start + 199;
constexpr double k_turret_x = 200.0;
constexpr double k_nest_x = 280.0;

// The area-1 part of the playthrough into area 2: its lines before update 10199.
std::string playthrough_to_area_2() {
    std::istringstream in(read_text(std::string(ZV_SCRIPTS_DIR) + "/../levels/scripts/area2_start.txt"));
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        int update = 0;
        if (words >> update && update < k_scene_start - 1) kept += line + "\n";
    }
    return kept;
}

class Area2TurretScene : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }

    void play_scene() {
        const std::string placed = read_text(std::string(ZV_BEHAVIOUR_SCRIPTS_DIR) + "/area2_turret_and_nest.txt");
        std::ofstream("scene.txt") << playthrough_to_area_2() + shifted_script(placed, k_scene_start);
        std::string updates;
        for (int u = k_scene_start - 1; u <= k_scene_end; ++u)
            updates += (updates.empty() ? "" : ",") + std::to_string(u);
        const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --detail --state " +
                                    updates + " --input scene.txt > out.txt 2> err.txt";
        const int status = zv::test::run_tool(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
        at = states_by_update(read_text("out.txt"));
        ASSERT_EQ(at.size(), static_cast<size_t>(k_scene_end - k_scene_start + 2));
    }

    // The placed actor of `kind` at x after that update, or null.
    const JsonValue* placed(int update, int kind, double x) const {
        for (const JsonValue& a : at.at(update).at("detail").at("actors").items)
            if (a.at("kind").as_int() == kind && a.at("x").as_number() == x) return &a;
        return nullptr;
    }

    // The drifters of a release (i5 5) in the corridor after that update.
    std::vector<const JsonValue*> corridor_drifters(int update) const {
        std::vector<const JsonValue*> found;
        for (const JsonValue& a : at.at(update).at("detail").at("actors").items)
            if (a.at("kind").as_int() == 17 && a.at("i5").as_int() == 5 && a.at("x").as_number() < 400.0)
                found.push_back(&a);
        return found;
    }

    std::vector<const JsonValue*> corridor_shots(int update, int type) const {
        std::vector<const JsonValue*> found;
        for (const JsonValue& s : at.at(update).at("detail").at("enemy_shots").items)
            if (s.at("kind").as_int() == type && s.at("x").as_number() < 400.0) found.push_back(&s);
        return found;
    }

    long long p1_score(int update) const { return at.at(update).at("carried").at("p1_score").as_int(); }

    PackWorkdir workdir;
    std::map<int, JsonValue> at;
};

// The gun's sixteen muzzles (dx, dy) and headings, as the turret fires them.
struct Muzzle {
    double dx, dy, heading;
};
constexpr Muzzle k_muzzles[] = {
    {1, -25, 180},  {-10, -23, 202.5}, {-17, -17, 225}, {-22, -10, 247.5}, {-25, 1, 270}, {-22, 12, 292.5},
    {-17, 19, 315}, {-10, 25, 337.5},  {1, 26, 360},    {12, 25, 22.5},    {19, 19, 45},  {24, 12, 67.5},
    {27, 1, 90},    {24, -10, 112.5},  {19, -17, 135},  {12, -23, 157.5},
};

TEST_F(Area2TurretScene, TurretSwingsDownToItsPlayerAndFiresFromItsMuzzleNestReleasesAndBursts) {
    play_scene();
    ASSERT_EQ(placed(k_scene_start - 1, 15, k_turret_x), nullptr);

    // The turret: a tenth of the remaining angle each update, towards atan2 of the player's offsets.
    double gun = 0.0;
    std::vector<int> fired_steps;
    for (int u = k_scene_start; u <= k_scene_end; ++u) {
        SCOPED_TRACE(u);
        const JsonValue* turret = placed(u, 15, k_turret_x);
        ASSERT_NE(turret, nullptr);
        const double wanted = turret->at("f10").as_number();
        const double step = turret->at("f11").as_number();
        EXPECT_NEAR(step, (wanted - gun) / 10.0, 1e-3);
        EXPECT_NEAR(turret->at("f9").as_number(), gun + step, 1e-3);
        gun = turret->at("f9").as_number();
        if (u > k_scene_start) {
            const double offset_angle =
                std::atan2(turret->at("f5").as_number(), turret->at("f4").as_number()) * 57.29578;
            EXPECT_NEAR(wanted, offset_angle, 1e-3);
        }
        if (u > k_scene_start && u < k_scene_start + 20) {
            EXPECT_LT(gun, wanted - 10.0) << "the gun never snaps to its player";
        }
        const int direction = static_cast<int>(turret->at("frame").as_int());
        EXPECT_EQ(direction, static_cast<int>(std::floor(gun / 22.5 + 0.5)) % 16);

        // A shot fired this update has flown its first 2 pixels from the muzzle.
        const Muzzle& muzzle = k_muzzles[direction];
        int fired = 0;
        for (const JsonValue* shot : corridor_shots(u, 19)) {
            const double dx = shot->at("x").as_number() - (k_turret_x + muzzle.dx);
            const double dy = shot->at("y").as_number() - (1830.0 + muzzle.dy);
            if (std::fabs(std::hypot(dx, dy) - 2.0) > 1e-3) continue;
            ++fired;
            EXPECT_EQ(shot->at("fb").as_number(), muzzle.heading);
            EXPECT_EQ(shot->at("ib").as_int(), 4);
            EXPECT_EQ(shot->at("state").as_int(), 1);
        }
        if (fired > 0) fired_steps.push_back(static_cast<int>(turret->at("timer").as_int()));
        EXPECT_LE(fired, 1);
    }
    EXPECT_EQ(fired_steps, (std::vector<int>{50, 70, 50})) << "steps 50 and 70 of a 140-update cycle on normal";
    EXPECT_EQ(placed(k_scene_end, 15, k_turret_x)->at("frame").as_int(), 6);

    // The nest: a drifter from its mouth in the update its opening reaches frame 4, one a period.
    std::vector<int> released_on;
    int burst_on = 0;
    for (int u = k_scene_start; u <= k_scene_end && burst_on == 0; ++u) {
        SCOPED_TRACE(u);
        const JsonValue* nest = placed(u, 16, k_nest_x);
        if (nest == nullptr) {
            burst_on = u;
            break;
        }
        int fresh = 0;
        for (const JsonValue* d : corridor_drifters(u))
            if (d->at("x").as_number() == 269.0 && d->at("y").as_number() == 1849.0) ++fresh;
        const JsonValue* before = placed(u - 1, 16, k_nest_x);
        const bool opened_to_four = nest->at("frame").as_int() == 4 && before != nullptr &&
                                    before->at("frame").as_int() == 3;
        EXPECT_EQ(fresh, opened_to_four ? 1 : 0);
        if (fresh > 0) released_on.push_back(u - k_scene_start + 1);
    }
    ASSERT_EQ(released_on.size(), 3u);
    EXPECT_EQ(released_on[1] - released_on[0], 50);
    EXPECT_EQ(released_on[2] - released_on[1], 50);

    // Thirteen hits leave it standing; it bursts in the update after the fourteenth.
    ASSERT_NE(burst_on, 0);
    EXPECT_EQ(placed(burst_on - 1, 16, k_nest_x)->at("damage").as_int(), 14);
    EXPECT_EQ(placed(burst_on - 2, 16, k_nest_x)->at("damage").as_int(), 13);
    EXPECT_EQ(corridor_shots(burst_on, 402).size(), 3u);
    int swarm = 0;
    for (const JsonValue* d : corridor_drifters(burst_on)) {
        const double x = d->at("x").as_number();
        const double y = d->at("y").as_number();
        if (x < 276.0 || x > 280.0 || y < 1842.0 || y > 1858.0) continue;  // x - rnd(4), y + 8 - rnd(16)
        ++swarm;
        EXPECT_EQ(d->at("f3").as_number(), 0.5);
        EXPECT_EQ(d->at("i6").as_int(), 0);
    }
    EXPECT_EQ(swarm, 8) << "eight drifters on normal";
    EXPECT_EQ(p1_score(burst_on) - p1_score(burst_on - 1), 130);
    for (int u = k_scene_start; u <= k_scene_end; ++u)
        EXPECT_EQ(at.at(u).at("players").items.at(0).at("state").as_int(), 1) << "player 1 stood through it all";
}

}  // namespace test_area2_turret_scene
}  // namespace zv::test
