// The enemy-shot dispatch by type and the effect shots that end by themselves: the title's
// sprites, the water splash, the charge glow and the spark trail.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "actors/shots/shot_behaviours.h"
#include "actors/shots/shot_passes.h"
#include "shot_behaviour_support.h"

namespace zv {
namespace test_shot_behaviours {

class ShotBehaviours : public test::ShotWorld {};

// Every field of a shot as text, to see that nothing changed.
std::vector<std::string> field_values(const c_pats& shot) {
    std::vector<std::string> values;
    for (const RecordField<c_pats>& field : shot_fields()) {
        std::visit(
            [&](auto member) {
                if constexpr (std::is_same_v<decltype(member), String c_pats::*>) {
                    values.push_back(string_to_utf8(shot.*member));
                } else {
                    values.push_back(std::to_string(shot.*member));
                }
            },
            field.member);
    }
    return values;
}

TEST_F(ShotBehaviours, TypesWithoutABehaviourAreLeftAsTheyAre) {
    // The markers, the one-update carriers, the area-5 boss's inert type 47, and numbers outside
    // every table.
    const int types[] = {400, 89, 90, 411, 412, 418, 47, 0, -1, 461, 1000, INT_MAX, INT_MIN};
    set_clocks(0);
    for (int type : types) {
        EXPECT_EQ(shot_behaviour_for(type), nullptr) << type;
        c_pats s;
        s.kind = type;
        s.x = 3000.0f;  // far out of the view, below every water line
        s.y = 5000.0f;
        s.state = 3;
        s.frame = 9;
        s.variant = 1;
        s.ia = 3;
        s.dir = 3;
        s.ib = 2;
        s.fb = 1.0f;
        const std::vector<std::string> before = field_values(s);
        const int seed = random_seed;
        update_enemy_shot(s);
        EXPECT_EQ(field_values(s), before) << type;
        EXPECT_EQ(random_seed, seed) << type;
        EXPECT_EQ(actor_list->count(), 0) << type;
        EXPECT_EQ(enemy_shot_list->count(), 0) << type;
        EXPECT_TRUE(sounds().empty()) << type;
    }
}

TEST_F(ShotBehaviours, EveryBulletAndEffectTypeHasItsBehaviour) {
    const int types[] = {9,  10, 11, 12, 15, 17, 19, 25, 29, 30, 36, 37, 40,
                         43, 48, 51, 56, 59, 61, 83, 68, 84, 427, 428, 450};
    for (int type : types) EXPECT_NE(shot_behaviour_for(type), nullptr) << type;
}

// ---- The effect shots end and leave the list ----------------------------------------------------------

TEST_F(ShotBehaviours, EffectShotsLeaveTheListOnTheirLastUpdate) {
    struct Case {
        const char* what;
        int type;
        float y, fa, fb;
        int dir;
        int updates;  // the update on which it leaves
    };
    const Case cases[] = {
        {"68: ten frames on anim_clock_3", 68, 100.0f, 0.0f, 0.0f, 0, 30},
        {"84: thrown up, gone after 50 updates", 84, 100.0f, 0.0f, 4.0f, 0, 51},
        {"84: dropping below 241", 84, 240.0f, 0.0f, 0.0f, 0, 5},
        {"427: seven frames of three updates", 427, 100.0f, 0.0f, 0.0f, 0, 21},
        {"428: five frames of three updates", 428, 100.0f, 0.0f, 0.0f, 3, 15},
        {"450: six updates", 450, 100.0f, 0.0f, 0.0f, 0, 6},
    };
    for (const Case& c : cases) {
        init_globals();
        create_entity_lists();
        auto s = spawn_enemy_shot(c.type, 160, 0, 0, c.fa, 0, 0, c.fb, 0, c.dir, 0);
        s->y = c.y;
        int updates = 0;
        while (in_list(s) && updates < 200) {
            update();
            ++updates;
        }
        EXPECT_EQ(updates, c.updates) << c.what;
        EXPECT_EQ(s->remove, 1) << c.what;
    }
}

TEST_F(ShotBehaviours, TitlePieceFliesUnderItsOwnGravity) {
    auto s = spawn_enemy_shot(84, 100, 120, 0, 1.5f, 0, 0, 3.0f, 0, 0, 0);
    pass();
    EXPECT_FLOAT_EQ(s->x, 101.5f);
    EXPECT_FLOAT_EQ(s->y, 117.0f);
    EXPECT_FLOAT_EQ(s->fb, 2.86f);
    EXPECT_EQ(s->ib, 1);
    pass();
    EXPECT_FLOAT_EQ(s->x, 103.0f);
    EXPECT_FLOAT_EQ(s->y, 114.14f);
}

TEST_F(ShotBehaviours, WaterSplashShrinksFromItsFourthFrame) {
    auto s = spawn_enemy_shot(427, 160, 206, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    std::vector<int> frames;
    std::vector<float> scales;
    while (in_list(s)) {
        pass();
        frames.push_back(s->frame);
        scales.push_back(s->scale);
    }
    ASSERT_EQ(frames.size(), 21u);
    EXPECT_EQ(frames[7], 2);
    EXPECT_EQ(scales[7], 1.0f);
    EXPECT_EQ(frames[8], 3);  // the fourth frame begins, and with it the shrinking
    EXPECT_NEAR(scales[8], 0.94f, 1e-6f);
    EXPECT_NEAR(scales[19], 1.0f - 12 * 0.06f, 1e-5f);
    EXPECT_EQ(frames[20], 7);
}

TEST_F(ShotBehaviours, ChargeGlowPicksItsLookOnceAndClosesInOnTheGun) {
    auto s = spawn_enemy_shot(428, 160, 100, 0, 0.5f, 0, 0, 0.0f, 0, 3, 0);  // heading 0: it sits below the gun
    s->fd = -1.0f;                                                            // the gun rose by 1
    int seed = random_seed;
    pass();
    EXPECT_NE(random_seed, seed);
    EXPECT_EQ(s->dir, 6);
    EXPECT_TRUE(s->sprite == 1 || s->sprite == 2) << s->sprite;
    EXPECT_FLOAT_EQ(s->x, 160.5f);
    EXPECT_FLOAT_EQ(s->y, 97.0f);  // 2 up along its heading, 1 up with the gun
    const int look = s->sprite;

    seed = random_seed;
    pass();
    EXPECT_EQ(random_seed, seed);
    EXPECT_EQ(s->sprite, look);
    EXPECT_FLOAT_EQ(s->y, 94.0f);

    // A glow spawned with another direction keeps its look and draws nothing.
    auto other = spawn_enemy_shot(428, 160, 100, 0, 0.0f, 0, 0, 90.0f, 0, 1, 0);
    seed = random_seed;
    pass();
    EXPECT_EQ(random_seed, seed);
    EXPECT_EQ(other->sprite, 0);
    EXPECT_EQ(other->dir, 1);
    EXPECT_FLOAT_EQ(other->x, 158.0f);
}

TEST_F(ShotBehaviours, ChargeGlowLooksAreOneOrTwo) {
    std::set<int> looks;
    for (int i = 0; i < 64; ++i) spawn_enemy_shot(428, 160, 100, 0, 0.0f, 0, 0, 0.0f, 0, 3, 0);
    pass();
    for (const auto& s : *enemy_shot_list) looks.insert(s->sprite);
    EXPECT_EQ(looks, (std::set<int>{1, 2}));
}

}  // namespace test_shot_behaviours
}  // namespace zv
