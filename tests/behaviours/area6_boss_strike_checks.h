// The checks of one claw strike of the area-6 boss as a scene run played it, shared by the boss's
// scenes: the strike's headings taken from the aimed player up to the claw's 129th update and kept,
// the claw flying from its rear point along its heading, and the impact in the first update in
// which the claw is both fast (above 6) and outside the box x 835 to 1044, y up to 1780, with the
// dust of the stomp.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "behaviours/area_scene_run.h"
#include "shell/geometry.h"
#include "support/json_reader.h"

namespace zv::test {

// The state lines of a strike: after the claw's 129th update (its last aimed one), its 140th (the
// last before it flies), the update before the impact and the impact.
struct StrikeUpdates {
    bool claw_b;
    int aimed, reared, impact;
};

// The player record's aim point: the middle of his box, a little high.
inline float strike_aim_x(const JsonValue& player) { return static_cast<float>(player.at("x").as_number()) + 19.0f; }
inline float strike_aim_y(const JsonValue& player) { return static_cast<float>(player.at("y").as_number()) + 20.0f; }

inline void expect_claw_strike(const std::map<int, JsonValue>& states, const StrikeUpdates& s, const JsonValue& aimed_player) {
    constexpr int k_boss = 71, k_dust = 408;
    const auto boss = [&](int u) -> const JsonValue& { return *detail_actors(states.at(u), k_boss).at(0); };
    const auto number = [&](int u, const char* key) { return static_cast<float>(states.at(u).at(key).as_number()); };
    const char* cx = s.claw_b ? "boss_part_b_x" : "boss_part_a_x";
    const char* cy = s.claw_b ? "boss_part_b_y" : "boss_part_a_y";
    const char* heading_field = s.claw_b ? "f17" : "f18";

    EXPECT_EQ(boss(s.aimed).at("i1").as_int(), 129);
    const float px = strike_aim_x(aimed_player);
    const float py = strike_aim_y(aimed_player);
    EXPECT_FLOAT_EQ(static_cast<float>(boss(s.aimed).at("f17").as_number()),
                    point_angle(px, py, number(s.aimed, "boss_part_b_x"), number(s.aimed, "boss_part_b_y")));
    EXPECT_FLOAT_EQ(static_cast<float>(boss(s.aimed).at("f18").as_number()),
                    point_angle(px, py, number(s.aimed, "boss_part_a_x"), number(s.aimed, "boss_part_a_y")));

    const float heading = static_cast<float>(boss(s.reared).at(heading_field).as_number());
    EXPECT_EQ(static_cast<float>(boss(s.aimed).at(heading_field).as_number()), heading) << "kept after 129";
    EXPECT_EQ(static_cast<float>(boss(s.impact).at(heading_field).as_number()), heading) << "kept in flight";
    const float flown = point_angle(number(s.reared, cx), number(s.reared, cy), number(s.impact, cx), number(s.impact, cy));
    EXPECT_NEAR(std::fmod(flown - heading + 720.0f, 360.0f), 180.0f, 0.05f) << "flies from the heading's far end";

    const auto outside = [&](int u) {
        return number(u, cy) > 1780.0f || number(u, cx) < 835.0f || number(u, cx) > 1044.0f;
    };
    const auto fast = [&](int u) { return boss(u).at("f2").as_number() > 6.0; };
    EXPECT_FALSE(outside(s.impact - 1) && fast(s.impact - 1));
    EXPECT_TRUE(outside(s.impact));
    EXPECT_TRUE(fast(s.impact));
    EXPECT_EQ(boss(s.impact).at("state").as_int(), 18);
    const auto dust = detail_shots(states.at(s.impact), k_dust);
    ASSERT_EQ(dust.size(), 1u);
    EXPECT_EQ(dust[0]->at("x").as_number(), std::trunc(boss(s.impact).at("x").as_number()));
    EXPECT_EQ(dust[0]->at("ib").as_int(), static_cast<long long>(std::trunc(number(s.impact, "camera_y"))));
}

}  // namespace zv::test
