// The power capsule: waking on the strips around the view, the hold, the wave it flies on, opening
// into a power-up with an explosion, a sound and 1,000 points, leaving upwards in area 7, and a hit
// through the real actor pass opening it in the next update.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor_list.h"
#include "actors/placement.h"
#include "actors/powerups/powerup.h"
#include "behaviours/behaviour_test_support.h"
#include "data/slots.h"
#include "data/world.h"

namespace zv::test {
namespace test_power_capsule {

constexpr int k_capsule = 2;
constexpr int k_sound_powblow = 3;

class PowerCapsule : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        snd_powblow = std::make_shared<c_Sound>();
        start_game({u"normal", 1});
        current_area = 1;
        camera_x = 1000.0f;
        camera_y = 0.0f;
        anim_clock_4 = 1;
    }

    // A capsule as the level places it: waiting, its content in the timer.
    static c_med& waiting_capsule(float x, float y, int content = 1) {
        c_med& capsule = place(0, 0, k_capsule, -1, content);
        capsule.x = x;
        capsule.y = y;
        return capsule;
    }
    static c_med& flying_capsule(float x, float y, int content = 1) {
        c_med& capsule = waiting_capsule(x, y, content);
        capsule.state = 0;
        return capsule;
    }
    static std::vector<std::shared_ptr<c_powe>> powerups() {
        std::vector<std::shared_ptr<c_powe>> found;
        for (const auto& p : *powerup_list) found.push_back(p);
        return found;
    }
};

// Camera at (1000, 0): the left strip covers x 960..972 and y 0..240, the bottom strip x 1000..1320
// and y 260..270; in area 6 the bands y 40..50 and 165..175 across the view meet the box moved 50
// to the right. Edges that only touch wake the capsule.
TEST_F(PowerCapsule, WakesOnTheStripsAroundTheViewEdgesIncluded) {
    struct Case {
        const char* what;
        int area;
        float camera_x;
        float x, y;
        int hold;
        int state, path, slow_drop;
    };
    const Case cases[] = {
        {"box's left edge on the strip's right edge", 1, 1000.0f, 982.0f, 100.0f, 0, 0, 0, 0},
        {"one pixel right of the left strip", 1, 1000.0f, 983.0f, 100.0f, 0, -1, 0, 0},
        {"box's right edge on the strip's left edge", 1, 1000.0f, 952.0f, 100.0f, 0, 0, 0, 0},
        {"one pixel left of the left strip", 1, 1000.0f, 951.0f, 100.0f, 0, -1, 0, 0},
        {"box and strip both truncated", 1, 1000.9f, 982.9f, 100.0f, 0, 0, 0, 0},
        {"box's foot on the left strip's bottom", 1, 1000.0f, 970.0f, 244.0f, 0, 0, 0, 0},
        {"below the left strip", 1, 1000.0f, 970.0f, 245.0f, 0, -1, 0, 0},
        {"bottom strip's top edge: rises", 1, 1000.0f, 1100.0f, 256.0f, 0, 0, 1, 0},
        {"above the bottom strip", 1, 1000.0f, 1100.0f, 255.0f, 0, -1, 0, 0},
        {"bottom strip's bottom edge: rises", 1, 1000.0f, 1100.0f, 274.0f, 0, 0, 1, 0},
        {"below the bottom strip", 1, 1000.0f, 1100.0f, 275.0f, 0, -1, 0, 0},
        {"inside the view", 1, 1000.0f, 1100.0f, 100.0f, 0, -1, 0, 0},
        {"held in the left strip", 1, 1000.0f, 970.0f, 100.0f, 1, -1, 0, 0},
        {"held in the bottom strip", 1, 1000.0f, 1100.0f, 262.0f, 1, -1, 0, 0},
        {"area-6 upper band", 6, 1000.0f, 1100.0f, 45.0f, 0, 0, 0, 1},
        {"area-6 upper band, top edge", 6, 1000.0f, 1100.0f, 36.0f, 0, 0, 0, 1},
        {"above the area-6 upper band", 6, 1000.0f, 1100.0f, 35.0f, 0, -1, 0, 0},
        {"area-6 lower band", 6, 1000.0f, 1100.0f, 170.0f, 0, 0, 0, 1},
        {"area-6 band, moved box's right edge on the view's left", 6, 1000.0f, 942.0f, 45.0f, 0, 0, 0, 1},
        {"area-6 band, left of it", 6, 1000.0f, 941.0f, 45.0f, 0, -1, 0, 0},
        {"area-6 bands do nothing in area 1", 1, 1000.0f, 1100.0f, 45.0f, 0, -1, 0, 0},
        {"area-6 bands do nothing in area 7", 7, 1000.0f, 1100.0f, 170.0f, 0, -1, 0, 0},
        {"held in an area-6 band", 6, 1000.0f, 1100.0f, 45.0f, 2, -1, 0, 0},
        // In the left strip and an area-6 band at once: the left strip wakes it first, so the band's
        // slow drop is not set.
        {"left strip before the area-6 band", 6, 1000.0f, 970.0f, 45.0f, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        actor_list->clear();
        current_area = c.area;
        camera_x = c.camera_x;
        c_med& capsule = waiting_capsule(c.x, c.y);
        capsule.i6 = c.hold;
        behave(capsule);
        EXPECT_EQ(capsule.state, c.state);
        EXPECT_EQ(capsule.i4, c.path);
        EXPECT_EQ(capsule.i3, c.slow_drop);
        EXPECT_EQ(capsule.remove, 0);
    }
}

// The strips lie 28 pixels apart across and 20 down, wider than the 18 by 8 box, so no capsule
// touches both; the left strip is still asked first, and once awake nothing changes its path.
TEST_F(PowerCapsule, AnAwakeCapsuleIsNotWokenAgain) {
    c_med& capsule = flying_capsule(1100.0f, 262.0f);  // in the bottom strip, already flying right
    behave(capsule);
    EXPECT_EQ(capsule.i4, 0);
    EXPECT_FLOAT_EQ(capsule.x, 1102.0f);
}

// Waking and the first step of the flight fall in the same update.
TEST_F(PowerCapsule, AWokenCapsuleMovesInTheSameUpdate) {
    struct Case {
        const char* what;
        float x, y;
        float dx, dy;
    };
    const Case cases[] = {
        {"left strip: right, wave down", 970.0f, 100.0f, 2.0f, 0.2f},
        {"bottom strip: up, wave right", 1100.0f, 262.0f, 0.2f, -1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c_med& capsule = waiting_capsule(c.x, c.y);
        behave(capsule);
        EXPECT_EQ(capsule.state, 0);
        EXPECT_NEAR(capsule.x, c.x + c.dx, 1e-4);
        EXPECT_NEAR(capsule.y, c.y + c.dy, 1e-4);
        EXPECT_TRUE(capsule.shot_through);
    }
}

TEST_F(PowerCapsule, AHeldCapsuleNeitherMovesNorAnimates) {
    c_med& capsule = flying_capsule(500.0f, 100.0f);
    capsule.i6 = 1;
    capsule.f3 = 1.0f;
    anim_clock_4 = 0;
    for (int update = 0; update < 5; ++update) behave(capsule);
    EXPECT_FLOAT_EQ(capsule.x, 500.0f);
    EXPECT_FLOAT_EQ(capsule.y, 100.0f);
    EXPECT_FLOAT_EQ(capsule.f3, 1.0f);
    EXPECT_EQ(capsule.i5, 0);
    EXPECT_EQ(capsule.state, 0);
    EXPECT_TRUE(capsule.shot_through);
}

TEST_F(PowerCapsule, AnimatesOnTheFourUpdateClock) {
    c_med& capsule = flying_capsule(500.0f, 100.0f);
    capsule.i5 = 3;
    anim_clock_4 = 1;
    behave(capsule);
    EXPECT_EQ(capsule.i5, 3);
    anim_clock_4 = 0;
    behave(capsule);
    EXPECT_EQ(capsule.i5, 0);
    behave(capsule);
    EXPECT_EQ(capsule.i5, 1);
}

// The wave speed climbs from 0 to 3 in 15 updates, then swings 3 to -3 and back in 30 updates
// each way; each update the capsule moves by the new speed across its path and steadily along it.
TEST_F(PowerCapsule, TheWaveSwingsBetweenMinusThreeAndThreeThirtyUpdatesEachWay) {
    struct Path {
        int code;
        float along_x, along_y;  // the steady move per update
        bool wave_in_y;
    };
    for (const Path& path : {Path{0, 2.0f, 0.0f, true}, Path{1, 0.0f, -1.5f, false}}) {
        SCOPED_TRACE("path " + std::to_string(path.code));
        actor_list->clear();
        c_med& capsule = flying_capsule(500.0f, 100.0f);
        capsule.i4 = path.code;
        std::vector<int> flips;
        int last_frame = capsule.frame;
        for (int update = 1; update <= 140; ++update) {
            const float x = capsule.x, y = capsule.y;
            behave(capsule);
            ASSERT_LE(std::fabs(capsule.f3), 3.0f + 1e-5f) << "update " << update;
            const float across = path.wave_in_y ? capsule.y - y : capsule.x - x;
            const float along = path.wave_in_y ? capsule.x - x : capsule.y - y;
            EXPECT_NEAR(across, capsule.f3, 1e-3) << "update " << update;
            EXPECT_NEAR(along, path.wave_in_y ? path.along_x : path.along_y, 1e-4) << "update " << update;
            if (capsule.frame != last_frame) {
                flips.push_back(update);
                EXPECT_FLOAT_EQ(capsule.f3, capsule.frame == 1 ? 3.0f : -3.0f) << "update " << update;
                last_frame = capsule.frame;
            }
        }
        ASSERT_GE(flips.size(), 4u);
        EXPECT_EQ(flips[0], 15) << "0 to 3";
        for (std::size_t i = 1; i < flips.size(); ++i) EXPECT_EQ(flips[i] - flips[i - 1], 30) << "swing " << i;
    }
}

// Opening: a content of 1..7 falls out as that power-up, 3.0 fast, 2.0 after an area-6 wake or in
// area 6; every opening explodes, plays the sound and pays 1,000 to the player who hit it.
TEST_F(PowerCapsule, OpensIntoItsContentWithExplosionSoundAndPoints) {
    struct Case {
        int area;
        int content;
        int slow_drop;
        int hitter;
        bool drops;
        float vy;
    };
    const Case cases[] = {
        {1, 1, 0, 0, true, 3.0f},  {1, 7, 0, 1, true, 3.0f},  {1, 5, 1, 0, true, 2.0f},  {6, 4, 0, 1, true, 2.0f},
        {2, 3, 0, 0, true, 3.0f},  {7, 6, 0, 0, true, 3.0f},  {1, 0, 0, 0, false, 0.0f}, {1, 8, 0, 1, false, 0.0f},
        {6, -1, 0, 0, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("area " + std::to_string(c.area) + " content " + std::to_string(c.content) + " slow " +
                     std::to_string(c.slow_drop) + " hitter " + std::to_string(c.hitter));
        actor_list->clear();
        enemy_shot_list->clear();
        powerup_list->clear();
        clear_sounds();
        p1_score = 10;
        p2_score = 20;
        current_area = c.area;
        c_med& capsule = waiting_capsule(100.7f, 50.9f, c.content);
        capsule.state = 1;  // as the hit pass leaves it
        capsule.i3 = c.slow_drop;
        capsule.last_hitter = c.hitter;
        behave(capsule);

        const auto dropped = powerups();
        if (c.drops) {
            ASSERT_EQ(dropped.size(), 1u);
            EXPECT_EQ(dropped[0]->kind, c.content);
            EXPECT_EQ(dropped[0]->state, 1);
            EXPECT_FLOAT_EQ(dropped[0]->vy, c.vy);
            EXPECT_FLOAT_EQ(dropped[0]->x, 100.0f);
            EXPECT_FLOAT_EQ(dropped[0]->y, 50.0f);
        } else {
            EXPECT_TRUE(dropped.empty());
        }
        const auto explosions = shots_of_type(7);
        ASSERT_EQ(explosions.size(), 1u);
        EXPECT_FLOAT_EQ(explosions[0]->x, 100.0f);
        EXPECT_FLOAT_EQ(explosions[0]->y, 50.0f);
        EXPECT_EQ(explosions[0]->state, 2);
        EXPECT_EQ(enemy_shot_list->count(), 1);
        EXPECT_EQ(p1_score, c.hitter == 0 ? 1010 : 10);
        EXPECT_EQ(p2_score, c.hitter == 1 ? 1020 : 20);
        EXPECT_EQ(sounds(), std::vector<int>{k_sound_powblow});
        EXPECT_EQ(capsule.remove, 1);
        EXPECT_EQ(capsule.i3, c.area == 6 ? 1 : c.slow_drop);
    }
}

// Only an opened capsule goes: waiting and flying ones stay, wherever they are outside area 7.
TEST_F(PowerCapsule, OnlyAnOpenedCapsuleRemovesItselfOutsideAreaSeven) {
    struct Case {
        int area;
        int state;
        float y;
    };
    for (const Case& c : {Case{1, -1, -500.0f}, Case{1, 0, -500.0f}, Case{6, 0, -500.0f}, Case{2, 0, 5000.0f}}) {
        SCOPED_TRACE("area " + std::to_string(c.area) + " state " + std::to_string(c.state));
        actor_list->clear();
        current_area = c.area;
        c_med& capsule = waiting_capsule(-3000.0f, c.y);
        capsule.state = c.state;
        for (int update = 0; update < 3; ++update) behave(capsule);
        EXPECT_EQ(capsule.remove, 0);
        EXPECT_EQ(capsule.state, c.state);
    }
}

// In area 7 a capsule that has risen more than 50 pixels above the view closes without a drop, an
// explosion, points or a sound, and goes in that update.
TEST_F(PowerCapsule, InAreaSevenACapsuleLeavingUpwardsGoesEmpty) {
    struct Case {
        int area;
        float y;  // before the update; the rising path takes 1.5 off
        bool leaves;
    };
    camera_y = 100.0f;
    for (const Case& c : {Case{7, 51.5f, false}, Case{7, 51.4f, true}, Case{7, -400.0f, true}, Case{1, 51.4f, false},
                          Case{5, -400.0f, false}}) {
        SCOPED_TRACE("area " + std::to_string(c.area) + " y " + std::to_string(c.y));
        actor_list->clear();
        clear_sounds();
        p1_score = 0;
        current_area = c.area;
        c_med& capsule = flying_capsule(1100.0f, c.y, 3);
        capsule.i4 = 1;
        behave(capsule);
        EXPECT_EQ(capsule.state, c.leaves ? 1 : 0);
        EXPECT_EQ(capsule.remove, c.leaves ? 1 : 0);
        EXPECT_TRUE(powerups().empty());
        EXPECT_TRUE(shots_of_type(7).empty());
        EXPECT_EQ(p1_score, 0);
        EXPECT_TRUE(sounds().empty());
    }
}

// Through the actor pass: a player-2 shot on the flying capsule opens it, and the capsule drops its
// content, pays player 2 and leaves the list in the next update. A plain bullet is spent on it; the
// charged fireball flies on, the capsule being one that shots pass through.
TEST_F(PowerCapsule, AHitInTheActorPassOpensItInTheNextUpdate) {
    struct Case {
        int shot_type;
        int shot_state_after;
        int damage;
    };
    camera_x = 0.0f;
    for (const Case& c : {Case{1, 1, 1}, Case{429, 0, 3}}) {
        SCOPED_TRACE("shot type " + std::to_string(c.shot_type));
        actor_list->clear();
        player_shot_list->clear();
        powerup_list->clear();
        enemy_shot_list->clear();
        p1_score = 0;
        p2_score = 0;
        c_med& capsule = flying_capsule(200.0f, 100.0f, 2);
        place_player_shot(c.shot_type, 199.0f, 101.0f, 0, 0, 1);

        update_actor_list();
        ASSERT_EQ(actor_list->count(), 1);
        EXPECT_EQ(capsule.state, 1);
        EXPECT_EQ(capsule.damage, c.damage);
        EXPECT_EQ(capsule.last_hitter, 1);
        EXPECT_TRUE(powerups().empty()) << "nothing drops in the update of the hit";
        EXPECT_EQ(p2_score, 0);
        EXPECT_EQ(player_shot_list->first()->state, c.shot_state_after);

        const float x = capsule.x, y = capsule.y;
        update_actor_list();
        EXPECT_EQ(actor_list->count(), 0);
        const auto dropped = powerups();
        ASSERT_EQ(dropped.size(), 1u);
        EXPECT_EQ(dropped[0]->kind, 2);
        EXPECT_FLOAT_EQ(dropped[0]->x, std::trunc(x));
        EXPECT_FLOAT_EQ(dropped[0]->y, std::trunc(y));
        EXPECT_EQ(p2_score, 1000);
        EXPECT_EQ(p1_score, 0);
        EXPECT_EQ(shots_of_type(7).size(), 1u);
    }
}

// A waiting capsule cannot be hit: a shot on it changes nothing.
TEST_F(PowerCapsule, AWaitingCapsuleIgnoresShots) {
    c_med& capsule = waiting_capsule(1200.0f, 100.0f);
    place_player_shot(1, 1199.0f, 101.0f, 0, 0, 0);
    update_actor_list();
    update_actor_list();
    EXPECT_EQ(capsule.state, -1);
    EXPECT_EQ(capsule.damage, 0);
    EXPECT_EQ(actor_list->count(), 1);
    EXPECT_TRUE(powerups().empty());
}

}  // namespace test_power_capsule
}  // namespace zv::test
