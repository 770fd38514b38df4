// The hit rows of the kinds from the area-5 boss on: the hidden extra life opening within one
// update, the worb's points by shooter, the falling bomb's burst, the slope crawler's push, the
// patrol shooter's switches, the area-5 boss's retargeted spores, the kinds that take no damage,
// the area-6 boss's arm links and claws, the final form's parts and the growths by state.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "actor_test_support.h"
#include "actors/hit_rectangles.h"
#include "actors/placement.h"
#include "actors/player_shot_hits.h"
#include "actors/unit_grid.h"
#include "data/progress.h"
#include "data/world.h"
#include "levels/prop.h"

namespace zv {
namespace test_hit_rectangles_late {

constexpr int k_sound_eyes4 = 38;

class LateHits : public test::ActorWorld {
protected:
    std::shared_ptr<c_med> kind_at(int kind, float x, float y, int state = 0) {
        auto a = spawn_actor(0, 0, kind, 0, state, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        a->x = x;
        a->y = y;
        return a;
    }
    // A plain weapon shot (probe side 5) whose probe has its top-left corner at (px, py).
    static std::shared_ptr<c_pats> shot_at_corner(int px, int py, int owner = 0) {
        return place_player_shot(1, static_cast<float>(px + 3), static_cast<float>(py + 3), 0, 0, owner);
    }
    // A plain weapon shot whose probe is centred on (x, y).
    static std::shared_ptr<c_pats> shot_on(float x, float y, int owner = 0) {
        return place_player_shot(1, x + 0.5f, y + 0.5f, 0, 0, owner);
    }
    void reset_lists() {
        actor_list->clear();
        player_shot_list->clear();
        enemy_shot_list->clear();
        particle_list->clear();
        prop_list->clear();
        clear_sounds();
    }
};

// The game's generator, written out once more: the draw after `seed`, and the next seed.
float next_draw(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
}

// ---- The hidden extra life -----------------------------------------------------------------------------

// Shut (state 0) it opens after 21 damage and is tested with its opened shape in the same update:
// a spark (never used up) inside both shapes hits it again at once; one low on the shut shape
// misses the shorter opened one. Shots are spent by the first call and count once.
TEST_F(LateHits, Kind128OpensAndIsTestedWithItsOpenedShapeInTheSameUpdate) {
    struct Case {
        const char* what;
        int damage_before;
        bool spark;
        std::vector<float> dy;  // shots (or sparks) at x, y + dy, in list order
        int state, frame, damage, opened;
    };
    const Case cases[] = {
        {"20 + a spark high: opens and is hit again", 20, true, {-10.0f}, 1, 1, 1, 1},
        {"20 + a spark low: opens, the opened shape misses", 20, true, {18.0f}, 1, 1, 0, 1},
        {"20 + a spark on the opened shape's bottom edge", 20, true, {17.0f}, 1, 1, 1, 1},
        {"19 + a spark stays shut", 19, true, {-10.0f}, 0, 0, 20, 0},
        {"19 + a shot stays shut", 19, false, {-10.0f}, 0, 0, 20, 0},
        {"19 + two shots open; both spent", 19, false, {-10.0f, -10.0f}, 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_lists();
        hidden_life_opened = 0;
        auto life = kind_at(128, 400.0f, 300.0f);
        life->damage = c.damage_before;
        for (float dy : c.dy) {
            if (c.spark) {
                place_particle(1, 400.0f, 300.0f + dy, 0, 0.0f, 0);
            } else {
                shot_on(400.0f, 300.0f + dy);
            }
        }
        check_player_shots_on_actor(*life);
        EXPECT_EQ(life->state, c.state);
        EXPECT_EQ(life->frame, c.frame);
        EXPECT_EQ(life->damage, c.damage);
        EXPECT_EQ(hidden_life_opened, c.opened);
    }
}

TEST_F(LateHits, Kind128BreaksAfter16MoreAndIsQuietOnceBroken) {
    struct Case {
        int state;
        int damage_before;
        int state_after, frame_after, damage_after;
        bool sound;
    };
    const Case cases[] = {
        {1, 15, 2, 4, 16, true},   // 16 damage: broken
        {1, 14, 1, 0, 15, true},
        {2, 0, 2, 0, 0, false},    // state 2 has no rectangle
        {3, 0, 3, 0, 1, false},    // state 3 takes shots without a sound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.damage_before));
        reset_lists();
        auto life = kind_at(128, 400.0f, 300.0f, c.state);
        life->damage = c.damage_before;
        shot_on(400.0f, 290.0f);
        check_player_shots_on_actor(*life);
        EXPECT_EQ(life->state, c.state_after);
        EXPECT_EQ(life->frame, c.frame_after);
        EXPECT_EQ(life->damage, c.damage_after);
        EXPECT_EQ(sounds().size(), c.sound ? 1u : 0u);
        EXPECT_EQ(hidden_life_opened, 0);
    }
}

// ---- The worb --------------------------------------------------------------------------------------

// 30 points to the player whose shot or spark hit it last.
TEST_F(LateHits, Kind83ScoresThirtyForItsShooter) {
    struct Case {
        const char* what;
        bool spark;
        int player;  // shot owner or spark sub
        bool inside;
        int p1, p2, state;
    };
    const Case cases[] = {
        {"player 2's shot", false, 1, true, 0, 30, 3},
        {"player 1's shot", false, 0, true, 30, 0, 3},
        {"player 1's spark", true, 0, true, 30, 0, 3},
        {"player 2's spark", true, 1, true, 0, 30, 3},
        {"a miss", false, 1, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_lists();
        p1_score = 1000;
        p2_score = 2000;
        auto worb = kind_at(83, 100.0f, 100.0f);
        const float x = c.inside ? 100.0f : 130.0f;
        if (c.spark) {
            place_particle(1, x, 100.0f, c.player, 0.0f, 0);
        } else {
            shot_on(x, 100.0f, c.player);
        }
        check_player_shots_on_actor(*worb);
        EXPECT_EQ(p1_score, 1000 + c.p1);
        EXPECT_EQ(p2_score, 2000 + c.p2);
        EXPECT_EQ(worb->state, c.state);
        EXPECT_EQ(worb->last_hitter, c.inside ? c.player : 0);
    }
}

// ---- The falling bomb --------------------------------------------------------------------------------

// A hit (or a timer already at 2) bursts it into a blast and removes it; the burst sounds only
// when the bomb is within 15 pixels of the view.
TEST_F(LateHits, Kind122BurstsAndSoundsOnlyInView) {
    struct Case {
        const char* what;
        float x, y;
        bool shot;
        int timer;
        bool bursts, sound;
    };
    const Case cases[] = {
        {"shot in view", 100.0f, 100.0f, true, 0, true, true},
        {"shot off screen", 1000.0f, 100.0f, true, 0, true, false},
        {"shot just outside the margin", -23.0f, 100.0f, true, 0, true, false},  // box ends at x -16
        {"shot touching the margin", -22.0f, 100.0f, true, 0, true, true},       // box ends at x -15
        {"timer 2 without a hit", 100.0f, 100.0f, false, 2, true, true},
        {"no hit", 100.0f, 100.0f, false, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_lists();
        camera_x = 0.0f;
        camera_y = 0.0f;
        auto bomb = kind_at(122, c.x, c.y);
        bomb->timer = c.timer;
        if (c.shot) shot_on(c.x, c.y);
        check_player_shots_on_actor(*bomb);
        EXPECT_EQ(bomb->remove, c.bursts ? 1 : 0);
        EXPECT_EQ(bomb->timer, c.bursts ? 2 : c.timer);
        // The blast is the last particle, at the bomb's whole-pixel point.
        int blasts = 0;
        particle_list->walk_borrowed([&](const std::shared_ptr<c_pars>& p) {
            if (p->kind != 2) return;
            ++blasts;
            EXPECT_EQ(p->x, static_cast<float>(static_cast<int>(c.x)));
        });
        EXPECT_EQ(blasts, c.bursts ? 1 : 0);
        EXPECT_EQ(sounds(), c.sound ? std::vector<int>{test::k_sound_explo5} : std::vector<int>{});
    }
}

// ---- The slope crawler -------------------------------------------------------------------------------

TEST_F(LateHits, Kind79IsPushedOnlyFacingItsShooterOnItsStretch) {
    struct Case {
        float x;
        int state;
        float player_x;  // player 1 (index 0); his centre line is player_x + 12
        bool hit;
        float f1;
    };
    const Case cases[] = {
        {5500.0f, 2, 5400.0f, true, -1.2f},  // shooter left, state 2
        {5500.0f, 4, 5400.0f, true, 0.5f},   // shooter left, state 4: unchanged
        {5500.0f, 4, 5600.0f, true, -1.2f},  // shooter right, state 4
        {5500.0f, 4, 5488.0f, true, -1.2f},  // shooter's line on x: state 4
        {5500.0f, 2, 5488.0f, true, 0.5f},
        {5500.0f, 3, 5400.0f, true, 0.5f},   // other states: unchanged
        {6000.0f, 2, 5900.0f, true, 0.0f},   // past x 5776: stopped
        {5478.0f, 2, 5400.0f, true, 0.0f},   // before x 5479: stopped
        {5479.0f, 2, 5400.0f, true, -1.2f},
        {5776.0f, 2, 5400.0f, true, -1.2f},
        {6000.0f, 2, 5900.0f, false, 0.5f},  // no hit: the step does not run
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " state " + std::to_string(c.state) + " player " + std::to_string(c.player_x));
        reset_lists();
        player_list->clear();
        place_player(0, c.player_x, 100.0f, 1, 3, 0, 0, 24, 33);
        auto crawler = kind_at(79, c.x, 300.0f, c.state);
        crawler->f1 = 0.5f;
        if (c.hit) shot_on(c.x, 300.0f);
        check_player_shots_on_actor(*crawler);
        EXPECT_EQ(crawler->f1, c.f1);
        EXPECT_EQ(crawler->damage, 0);
    }
}

// The shot of player 2 is not answered by player 1's position.
TEST_F(LateHits, Kind79ReadsOnlyThePlayerWhoHitIt) {
    place_player(0, 5400.0f, 100.0f, 1, 3, 0, 0, 24, 33);  // left of it
    place_player(1, 5600.0f, 100.0f, 1, 3, 0, 0, 24, 33);  // right of it
    auto crawler = kind_at(79, 5500.0f, 300.0f, 2);
    crawler->f1 = 0.5f;
    shot_on(5500.0f, 300.0f, 1);
    check_player_shots_on_actor(*crawler);
    EXPECT_EQ(crawler->f1, 0.5f);
    EXPECT_EQ(current_player->player_index, 0);  // the walk leaves it on the last player
}

// ---- The patrol shooter's switches -------------------------------------------------------------------------

TEST_F(LateHits, Kind96TurnsOnSwitchPropsInAreaStep6Only) {
    struct Case {
        const char* what;
        int prop_kind;
        float dx, dy;  // the prop's corner from the shooter
        int state;
        int progress, i6;
        int state_after;
    };
    const Case cases[] = {
        {"73 turns 0 to 1", 73, 0.0f, 0.0f, 0, 6, 0, 1},
        {"73 keeps 1", 73, 0.0f, 0.0f, 1, 6, 0, 1},
        {"74 turns 1 to 0", 74, 0.0f, 0.0f, 1, 6, 0, 0},
        {"76 turns 3 to 2", 76, 0.0f, 0.0f, 3, 6, 0, 2},
        {"77 turns 2 to 3", 77, 0.0f, 0.0f, 2, 6, 0, 3},
        {"77 leaves 0", 77, 0.0f, 0.0f, 0, 6, 0, 0},
        {"75 is no switch", 75, 0.0f, 0.0f, 0, 6, 0, 0},
        {"73 in area step 5", 73, 0.0f, 0.0f, 0, 5, 0, 0},
        {"73 while i6 is 1", 73, 0.0f, 0.0f, 0, 6, 1, 0},
        // Prop 73's rectangle (x + 2, y - 6, 7, 13) against the shooter's (x - 6, y - 6, 13, 13).
        {"73 touching on the edge", 73, -15.0f, 0.0f, 0, 6, 0, 1},
        {"73 a pixel away", 73, -16.0f, 0.0f, 0, 6, 0, 0},
        {"73 below, touching", 73, 0.0f, 13.0f, 0, 6, 0, 1},
        {"73 below, a pixel away", 73, 0.0f, 14.0f, 0, 6, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_lists();
        area_progress = c.progress;
        auto shooter = kind_at(96, 600.0f, 200.0f, c.state);
        shooter->i6 = c.i6;
        auto prop = std::make_shared<c_dun>();
        prop->kind = c.prop_kind;
        prop->x = 600.0f + c.dx;
        prop->y = 200.0f + c.dy;
        prop_list->add_last(prop);
        check_player_shots_on_actor(*shooter);
        EXPECT_EQ(shooter->state, c.state_after);
    }
}

// ---- The area-5 boss's spores ----------------------------------------------------------------------------

// In state 4 with i21 70 every type-406 shot gets a new heading and speed, two draws each in list
// order; other shots and other updates draw nothing.
TEST_F(LateHits, Kind53RetargetsEverySporeWithTwoDrawsInListOrder) {
    struct Case {
        int state, i21;
        bool retargets;
    };
    for (const Case& c : {Case{4, 70, true}, Case{4, 69, false}, Case{3, 70, false}}) {
        SCOPED_TRACE(std::to_string(c.state) + " i21 " + std::to_string(c.i21));
        reset_lists();
        random_seed = 987654;
        auto boss = kind_at(53, 5000.0f, 100.0f, c.state);
        boss->i21 = c.i21;
        auto first = spawn_enemy_shot(406, 0, 0, 0, 1.0f, 0, 0, 0.0f, 0, 0, 0);
        auto other = spawn_enemy_shot(405, 0, 0, 0, 1.0f, 0, 0, 0.0f, 0, 0, 0);
        auto second = spawn_enemy_shot(406, 0, 0, 0, 1.0f, 0, 0, 0.0f, 0, 0, 0);
        check_player_shots_on_actor(*boss);
        uint32_t seed = 987654u;
        if (!c.retargets) {
            EXPECT_EQ(random_seed, 987654);
            EXPECT_EQ(first->ia, 0);
            EXPECT_EQ(first->fa, 1.0f);
            continue;
        }
        for (const auto& spore : {first, second}) {
            const float heading = next_draw(seed) * 360.0f;
            const float speed = next_draw(seed) * 2.0f + 2.0f;
            EXPECT_EQ(spore->ia, 5);
            EXPECT_EQ(spore->fa, heading);
            EXPECT_EQ(spore->fe, speed);
            EXPECT_GE(spore->fa, 0.0f);
            EXPECT_LT(spore->fa, 360.0f);
            EXPECT_GE(spore->fe, 2.0f);
            EXPECT_LT(spore->fe, 4.0f);
        }
        EXPECT_EQ(random_seed, static_cast<int>(seed));
        EXPECT_EQ(other->ia, 0);
        EXPECT_EQ(other->fa, 1.0f);
        EXPECT_EQ(current_enemy_shot, second);
        current_enemy_shot = nullptr;
    }
}

// ---- Kinds that take no damage ------------------------------------------------------------------------------

TEST_F(LateHits, KindsOutOfReachTakeNoDamage) {
    struct Case {
        const char* what;
        int kind, state, frame, i1, i6;
        float dx, dy;  // shot point from the actor
        int damage;
        int shot_state;  // 1: spent
    };
    const Case cases[] = {
        {"89 state 0", 89, 0, 0, 0, 0, -1.0f, 0.0f, 1, 1},
        {"89 state 3", 89, 3, 0, 0, 0, 2.0f, 0.0f, 1, 1},
        {"89 state 4", 89, 4, 0, 0, 0, -1.0f, 0.0f, 0, 0},
        {"89 state 9", 89, 9, 0, 0, 0, -1.0f, 0.0f, 0, 0},
        {"89 state -1", 89, -1, 0, 0, 0, -1.0f, 0.0f, 0, 0},
        {"89 with i1 set", 89, 0, 0, 1, 0, -1.0f, 0.0f, 0, 0},
        {"550 frame 2", 550, 0, 2, 0, 0, 17.0f, 15.0f, 1, 1},
        {"550 frame 1", 550, 0, 1, 0, 0, 17.0f, 15.0f, 0, 0},
        {"550 frame 3", 550, 0, 3, 0, 0, 17.0f, 15.0f, 0, 0},
        {"550 state 5", 550, 5, 2, 0, 0, 17.0f, 15.0f, 0, 0},
        {"550 state -1", 550, -1, 2, 0, 0, 17.0f, 15.0f, 0, 0},
        {"550 state INT_MAX", 550, INT_MAX, 2, 0, 0, 17.0f, 15.0f, 0, 0},
        {"101 i6 6: armour", 101, 0, 0, 0, 6, 0.0f, 0.0f, 0, 1},
        {"101 i6 98: armour", 101, 0, 0, 0, 98, 0.0f, 0.0f, 0, 1},
        {"101 i6 99", 101, 0, 0, 0, 99, 0.0f, 0.0f, 1, 1},
        {"101 i6 100: nothing", 101, 0, 0, 0, 100, 0.0f, 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_lists();
        auto actor = kind_at(c.kind, 700.0f, 300.0f, c.state);
        actor->frame = c.frame;
        actor->i1 = c.i1;
        actor->i6 = c.i6;
        auto shot = shot_on(700.0f + c.dx, 300.0f + c.dy);
        check_player_shots_on_actor(*actor);
        EXPECT_EQ(actor->damage, c.damage);
        EXPECT_EQ(shot->state, c.shot_state);
        EXPECT_EQ(shot->hit, c.damage);  // armour spends a shot as one that hit nothing
        EXPECT_EQ(enemy_shot_list->empty(), true);
    }
}

// A loose fragment (i6 below 6) bursts at a hit into a type-89 shot at its whole-pixel point; at
// i6 99 a hit only flashes it (code 7).
TEST_F(LateHits, Kind101BurstsWhileLooseAndFlashesAt99) {
    auto loose = kind_at(101, 700.7f, -300.2f);
    loose->i6 = 5;
    shot_on(700.0f, -300.0f);
    check_player_shots_on_actor(*loose);
    EXPECT_EQ(loose->state, 3);
    ASSERT_EQ(enemy_shot_list->count(), 1);
    const auto burst = enemy_shot_list->first();
    EXPECT_EQ(burst->kind, 89);
    EXPECT_EQ(burst->x, 700.0f);
    EXPECT_EQ(burst->y, -300.0f);
    EXPECT_EQ(sounds(), std::vector<int>{k_sound_eyes4});

    reset_lists();
    auto target = kind_at(101, 700.0f, 300.0f);
    target->i6 = 99;
    shot_on(708.0f, 300.0f);  // inside the larger rectangle only
    check_player_shots_on_actor(*target);
    EXPECT_EQ(target->damage, 1);
    EXPECT_EQ(target->i1, 7);
    EXPECT_EQ(target->state, 0);
    EXPECT_TRUE(enemy_shot_list->empty());
}

// ---- The area-5 boss's growths ---------------------------------------------------------------------------

// Three rectangles by state (body, left side, right side): the left edge of the left side and the
// right edge of the right side, each with the probe on it and a pixel beyond.
TEST_F(LateHits, Kind550HasItsShapeByState) {
    struct Shape {
        int state;
        int left_x, left_y, left_h;    // the left side
        int right_x, right_w;          // the right side (its top and height as the left's)
        int right_y, right_h;
    };
    const Shape shapes[] = {
        {0, 6, 8, 17, 25, 4, 8, 17},
        {1, 5, 10, 16, 23, 4, 10, 16},
        {2, 6, 14, 13, 21, 4, 14, 13},
        {3, 5, 10, 14, 21, 4, 10, 14},
        {4, 8, 9, 13, 25, 4, 9, 13},
    };
    const int x = 2000, y = 400;
    for (const Shape& s : shapes) {
        struct Probe {
            const char* where;
            int px, py;
            bool hits;
        };
        const Probe probes[] = {
            {"on the left edge", x + s.left_x - 5, y + s.left_y + s.left_h / 2, true},
            {"left of it", x + s.left_x - 6, y + s.left_y + s.left_h / 2, false},
            {"on the right edge", x + s.right_x + s.right_w, y + s.right_y + s.right_h / 2, true},
            {"right of it", x + s.right_x + s.right_w + 1, y + s.right_y + s.right_h / 2, false},
        };
        for (const Probe& p : probes) {
            SCOPED_TRACE("state " + std::to_string(s.state) + " " + p.where);
            reset_lists();
            auto growth = kind_at(550, static_cast<float>(x), static_cast<float>(y), s.state);
            growth->frame = 2;
            shot_at_corner(p.px, p.py);
            check_player_shots_on_actor(*growth);
            EXPECT_EQ(growth->damage, p.hits ? 1 : 0);
            EXPECT_EQ(growth->i3, p.hits ? 7 : 0);  // code 1
        }
    }
}

// ---- The area-6 boss ----------------------------------------------------------------------------------------

// The middle link of each arm sits at half the reach in whole numbers: a reach of -7 puts it 3
// pixels back, not 3.5. Reach y 200 sets the links well apart, the middle one at base y + 100.
TEST_F(LateHits, Kind71ArmLinksUseTheWholeNumberHalf) {
    struct Case {
        const char* what;
        int reach_x;  // i37 (first arm) or i39 (second arm)
        bool first_arm;
        int px;       // probe corner x; its y stays inside the middle link's rows only
        bool stopped;
    };
    // Boss at (1000, 100): first arm base (1156, 189), second (1016, 189); middle link top 289.
    const Case cases[] = {
        {"first arm, -7: link at 1153, right edge", -7, true, 1170, true},
        {"first arm, -7: a pixel right", -7, true, 1171, false},
        {"first arm, -7: left edge", -7, true, 1148, true},
        {"first arm, -7: a pixel left", -7, true, 1147, false},
        {"first arm, 7: link at 1159, right edge", 7, true, 1176, true},
        {"first arm, 7: a pixel right", 7, true, 1177, false},
        {"second arm, -7: link at 1013, right edge", -7, false, 1030, true},
        {"second arm, -7: a pixel right", -7, false, 1031, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_lists();
        auto boss = kind_at(71, 1000.0f, 100.0f, 17);
        boss_part_a_x = boss_part_b_x = -5000.0f;  // the claws far away
        if (c.first_arm) {
            boss->i37 = c.reach_x;
            boss->i38 = 200;
        } else {
            boss->i39 = c.reach_x;
            boss->i40 = 200;
        }
        auto shot = shot_at_corner(c.px, 295);
        check_player_shots_on_actor(*boss);
        EXPECT_EQ(shot->state, c.stopped ? 1 : 0);
        EXPECT_EQ(boss->damage, 0);
    }
}

// Links at the float divisors: reach 530 along x puts the links 50, 94.6, 147.2, 203.8, 265,
// 331.2, 392.6 and 460.9 pixels from the base; each stops a shot on its own left edge, and a
// probe a pixel before it passes.
TEST_F(LateHits, Kind71ArmLinksFollowTheReach) {
    const int link_left[] = {1206, 1250, 1303, 1359, 1421, 1487, 1548, 1616};  // 1156 + trunc-ed offsets
    for (int left : link_left) {
        SCOPED_TRACE(left);
        reset_lists();
        auto boss = kind_at(71, 1000.0f, 100.0f, 17);
        boss_part_a_x = boss_part_b_x = -5000.0f;
        boss->i37 = 530;
        auto on_edge = shot_at_corner(left - 5, 206);  // the links' rows are 189 .. 208
        auto before = shot_at_corner(left - 6, 206);
        check_player_shots_on_actor(*boss);
        EXPECT_EQ(on_edge->state, 1);
        EXPECT_EQ(before->state, 0);
    }
}

// The claws stop shots while they hang open (i14 0) and their grip while closed (i14 1); the weak
// spot takes the hits (code 19); from state 22 on nothing of it is tested.
TEST_F(LateHits, Kind71ClawsGripAndWeakSpot) {
    struct Case {
        const char* what;
        int state, i14;
        float sx, sy;  // shot point
        int shot_state, damage;
    };
    // Boss at (1000, 100); claws b at (1300, 300) and a at (900, 300); i17 5; grip (i26 10, i27 4, i28 20, i29 8).
    const Case cases[] = {
        {"claw b's first plate", 17, 0, 1300.0f, 300.0f, 1, 0},
        {"claw b's tip at + i17", 17, 0, 1320.0f, 338.0f, 1, 0},
        {"claw a's tip at -16 - i17", 17, 0, 880.0f, 338.0f, 1, 0},
        {"claw b's plate while gripping", 17, 1, 1300.0f, 290.0f, 0, 0},
        {"claw b's grip", 17, 1, 1295.0f, 300.0f, 1, 0},
        {"claw a's grip at + i26 - 35", 17, 1, 880.0f, 300.0f, 1, 0},
        {"claws with i14 2: none", 17, 2, 1300.0f, 300.0f, 0, 0},
        {"the weak spot", 17, 0, 1094.0f, 238.0f, 1, 1},
        {"the weak spot in state 21", 21, 0, 1094.0f, 238.0f, 1, 1},
        {"the weak spot in state 22", 22, 0, 1094.0f, 238.0f, 0, 0},
        {"the body", 17, 0, 1100.0f, 150.0f, 1, 0},
        {"the body in state 22", 22, 0, 1100.0f, 150.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_lists();
        auto boss = kind_at(71, 1000.0f, 100.0f, c.state);
        boss->i14 = c.i14;
        boss->i17 = 5;
        boss->i26 = 10;
        boss->i27 = 4;
        boss->i28 = 20;
        boss->i29 = 8;
        boss_part_b_x = 1300.0f;
        boss_part_b_y = 300.0f;
        boss_part_a_x = 900.0f;
        boss_part_a_y = 300.0f;
        auto shot = shot_on(c.sx, c.sy);
        check_player_shots_on_actor(*boss);
        EXPECT_EQ(shot->state, c.shot_state);
        EXPECT_EQ(boss->damage, c.damage);
        EXPECT_EQ(boss->i2, c.damage);       // code 19 counts in i2
        EXPECT_EQ(boss->i5, c.damage * 7);   // and flashes i5
    }
}

// ---- The last boss's final form -----------------------------------------------------------------------------

// Each part is open to shots while its field is 0, and counts its hits in its own counter; any
// other value of the field (out of range ones too) leaves the part shut.
TEST_F(LateHits, Kind108PartsOpenByTheirField) {
    struct Part {
        const char* name;
        int c_med::*field;
        int c_med::*counter;
        int c_med::*flash;
        float dx, dy;  // a point inside its first rectangle
    };
    const Part parts[] = {
        {"p1_hits", &c_med::p1_hits, &c_med::i14, &c_med::i12, 9.0f, 30.0f},
        {"p2_hits", &c_med::p2_hits, &c_med::i18, &c_med::i13, -10.0f, 30.0f},
        {"target_player", &c_med::target_player, &c_med::i19, &c_med::i16, 18.0f, -13.0f},
        {"i46", &c_med::i46, &c_med::i20, &c_med::i17, -18.0f, -13.0f},
        {"i35", &c_med::i35, &c_med::hit_count, &c_med::i26, 39.0f, 11.0f},
        {"i21", &c_med::i21, &c_med::i34, &c_med::i27, -40.0f, 11.0f},
    };
    for (const Part& part : parts) {
        for (int value : {0, 1, -1, 6, 99, INT_MIN, INT_MAX}) {
            SCOPED_TRACE(std::string(part.name) + " = " + std::to_string(value));
            reset_lists();
            auto form = kind_at(108, 3000.0f, 200.0f, 5);  // past the stem's armour
            for (const Part& other : parts) (*form).*other.field = 1;
            (*form).*part.field = value;
            auto shot = shot_on(3000.0f + part.dx, 200.0f + part.dy);
            check_player_shots_on_actor(*form);
            const bool open = value == 0;
            EXPECT_EQ(form->damage, open ? 1 : 0);
            EXPECT_EQ(shot->state, open ? 1 : 0);
            EXPECT_EQ((*form).*part.counter, open ? 1 : 0);
            EXPECT_EQ((*form).*part.flash, open ? 7 : 0);
            EXPECT_EQ(sounds(), open ? std::vector<int>{test::k_sound_damage2} : std::vector<int>{});
        }
    }
}

// The stem stops shots below state 3; sparks count only on the updates anim_clock_4 reads 0.
TEST_F(LateHits, Kind108StemArmourAndSparkClock) {
    struct Case {
        int state;
        int clock4;
        bool spark;
        int damage;
        int shot_state;
    };
    const Case stem_cases[] = {{0, 0, false, 0, 1}, {2, 0, false, 0, 1}, {3, 0, false, 0, 0}};
    for (const Case& c : stem_cases) {
        SCOPED_TRACE(c.state);
        reset_lists();
        auto form = kind_at(108, 3000.0f, 200.0f, c.state);
        form->p1_hits = form->p2_hits = form->target_player = form->i46 = form->i35 = form->i21 = 1;
        auto shot = shot_on(3000.0f, 290.0f);
        check_player_shots_on_actor(*form);
        EXPECT_EQ(form->damage, c.damage);
        EXPECT_EQ(shot->state, c.shot_state);
    }
    for (int clock : {0, 1, 3}) {
        SCOPED_TRACE(clock);
        reset_lists();
        anim_clock_4 = clock;
        auto form = kind_at(108, 3000.0f, 200.0f, 5);
        form->p2_hits = form->target_player = form->i46 = form->i35 = form->i21 = 1;
        place_particle(1, 3009.0f, 230.0f, 1, 0.0f, 0);
        check_player_shots_on_actor(*form);
        EXPECT_EQ(form->damage, clock == 0 ? 1 : 0);
        EXPECT_EQ(form->last_hitter, clock == 0 ? 1 : 0);
    }
    anim_clock_4 = 0;
}

// ---- Smaller steps -----------------------------------------------------------------------------------------

// The circle shooter marks i7 while a unit's box touches it, in any state.
TEST_F(LateHits, Kind68MarksAUnitStandingOnIt) {
    struct Case {
        float unit_dx, unit_dy;
        int state;
        int i7;
    };
    // Unit box (ux - 13, uy - 10, 24, 22) against the shooter's (x - 17, y - 6, 35, 16).
    const Case cases[] = {{0.0f, 0.0f, 0, 1}, {0.0f, 0.0f, 5, 1}, {-28.0f, 0.0f, 0, 1},
                          {-29.0f, 0.0f, 0, 0}, {31.0f, 0.0f, 0, 1}, {32.0f, 0.0f, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unit_dx) + " state " + std::to_string(c.state));
        reset_lists();
        unit_list->clear();
        auto shooter = kind_at(68, 500.0f, 500.0f, c.state);
        shooter->i7 = 9;
        auto unit = std::make_shared<c_unit>();
        unit->x = 500.0f + c.unit_dx;
        unit->y = 500.0f + c.unit_dy;
        unit_list->add_last(unit);
        check_player_shots_on_actor(*shooter);
        EXPECT_EQ(shooter->i7, c.i7);
        EXPECT_EQ(current_unit, unit);
    }
    unit_list->clear();
    current_unit = nullptr;
}

// The acid blob: its square stops shots and a chained ball touching it sets state 2.
TEST_F(LateHits, Kind111ArmourAndChainedBall) {
    struct Case {
        int ball_type;
        float bx, by;  // the ball's point (fb, fa)
        int state;
    };
    // Blob at (300, 300), i7 10, i22 10, i23 20: square (290, 290, 20, 20); ball box (fb - 7, fa - 6, 16, 16).
    const Case cases[] = {{112, 300.0f, 300.0f, 2}, {112, 317.0f, 300.0f, 2}, {112, 318.0f, 300.0f, 0},
                          {112, 300.0f, 279.0f, 0}, {112, 300.0f, 280.0f, 2}, {113, 300.0f, 300.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bx) + "," + std::to_string(c.by));
        reset_lists();
        auto blob = kind_at(111, 300.0f, 300.0f);
        blob->i7 = blob->i22 = 10;
        blob->i23 = 20;
        spawn_enemy_shot(c.ball_type, 0, 0, 0, c.by, 0, 0, c.bx, 0, 0, 0);
        auto shot = shot_on(300.0f, 300.0f);
        check_player_shots_on_actor(*blob);
        EXPECT_EQ(blob->state, c.state);
        EXPECT_EQ(shot->state, 1);
        EXPECT_EQ(blob->damage, 0);
    }
}

// Small kinds that move on at the first hit, and the spore's two flying states.
TEST_F(LateHits, SmallKindsMoveOnAtTheFirstHit) {
    struct Case {
        int kind;
        int state, frame;
        float dx, dy;
        int state_after;
    };
    const Case cases[] = {
        {64, 0, 2, 0.0f, 0.0f, 4}, {64, 0, 1, 0.0f, 0.0f, 0}, {90, 0, 0, 0.0f, 0.0f, 1},
        {113, 1, 0, 0.0f, 0.0f, 2}, {113, 0, 0, 0.0f, 0.0f, 0}, {123, 0, 0, 0.0f, 0.0f, 1},
        {94, 1, 0, 0.0f, 0.0f, 3}, {94, 2, 0, 0.0f, 0.0f, 4}, {94, 0, 0, 0.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " state " + std::to_string(c.state));
        reset_lists();
        auto actor = kind_at(c.kind, 800.0f, 100.0f, c.state);
        actor->frame = c.frame;
        shot_on(800.0f + c.dx, 100.0f + c.dy);
        check_player_shots_on_actor(*actor);
        EXPECT_EQ(actor->state, c.state_after);
    }
}

// The drop machine takes back its drops strictly between x + 70 and x + 130 on i4 70; the eye
// turns its tears to frame 4 on frame 16 with i14 1.
TEST_F(LateHits, Kinds77And103ActOnEnemyShots) {
    struct DropCase {
        int i4;
        int type;
        int shot_x;
        int removed;
    };
    const DropCase drops[] = {{70, 400, 1071, 1}, {70, 400, 1070, 0}, {70, 400, 1129, 1},
                              {70, 400, 1130, 0}, {69, 400, 1100, 0}, {70, 401, 1100, 0}};
    for (const DropCase& c : drops) {
        SCOPED_TRACE(std::to_string(c.i4) + " " + std::to_string(c.shot_x));
        reset_lists();
        auto machine = kind_at(77, 1000.0f, 100.0f);
        machine->i4 = c.i4;
        auto drop = spawn_enemy_shot(c.type, c.shot_x, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
        check_player_shots_on_actor(*machine);
        EXPECT_EQ(drop->remove, c.removed);
    }
    struct TearCase {
        int frame, i14, type, frame_after;
    };
    for (const TearCase& c : {TearCase{16, 1, 97, 4}, TearCase{16, 1, 98, 4}, TearCase{16, 1, 99, 2},
                              TearCase{15, 1, 97, 2}, TearCase{16, 0, 97, 2}}) {
        SCOPED_TRACE(std::to_string(c.frame) + " " + std::to_string(c.type));
        reset_lists();
        auto eye = kind_at(103, 1000.0f, 100.0f, 5);
        eye->frame = c.frame;
        eye->i14 = c.i14;
        auto tear = spawn_enemy_shot(c.type, 0, 0, 0, 0.0f, 2, 0, 0.0f, 0, 0, 0);
        check_player_shots_on_actor(*eye);
        EXPECT_EQ(tear->frame, c.frame_after);
    }
}

// Kind 72 is knocked away from its shooter with right state 12 and left state 11.
TEST_F(LateHits, Kind72IsKnockedAwayFromItsShooter) {
    place_player(0, 80.0f, 100.0f, 1, 3, 0, 0, 24, 33);  // centre line x 92
    for (float x : {100.0f, 92.0f}) {
        SCOPED_TRACE(x);
        reset_lists();
        auto mutant = kind_at(72, x, 150.0f, 1);
        mutant->i12 = mutant->i13 = 8;
        mutant->i16 = mutant->i17 = 16;
        shot_on(x, 150.0f);
        check_player_shots_on_actor(*mutant);
        EXPECT_EQ(mutant->state, x > 92.0f ? 12 : 11);
        EXPECT_EQ(mutant->f1, 3.0f);
    }
}

// ---- The hit tests follow the lists as they stand ---------------------------------------------------------------

// The hit tests keep the shots and sparks they look at between calls; each call must still see
// the lists as they stand: a record added or taken away since, a spark moved, a shot spent, a list
// made anew.
TEST_F(LateHits, HitTestsSeeTheListsAsTheyStandAtEachCall) {
    c_med target;
    target.kind = 2;
    auto hit = [&] {
        const int before = target.damage;
        hit_actor_with_player_shots(target, 100, 100, 20, 20, 0, u"noplay", 0);
        return target.damage - before;
    };
    auto first = place_particle(1, 110.0f, 110.0f, 0, 0.0f, 0);
    EXPECT_EQ(hit(), 1);
    auto second = place_particle(1, 105.0f, 105.0f, 1, 0.0f, 0);
    place_particle(2, 110.0f, 110.0f, 0, 0.0f, 0);  // a blast is no spark
    EXPECT_EQ(hit(), 2);
    EXPECT_EQ(target.last_hitter, 1);
    particle_list->remove_each(first);
    EXPECT_EQ(hit(), 1);
    second->x = 300.0f;  // moved away, the list unchanged
    EXPECT_EQ(hit(), 0);
    EXPECT_EQ(current_particle, particle_list->last());

    auto shot = shot_on(110.0f, 110.0f, 1);
    EXPECT_EQ(hit(), 1);
    EXPECT_EQ(shot->state, 1);
    EXPECT_EQ(hit(), 0);  // spent: never twice
    auto late = shot_on(110.0f, 110.0f, 0);
    stop_player_shots_in_rect(100, 100, 20, 20);
    EXPECT_EQ(late->state, 1);
    EXPECT_EQ(hit(), 0);
    EXPECT_EQ(current_player_shot, late);

    // New lists, as a new game makes them: nothing of the old ones is tested.
    create_entity_lists();
    EXPECT_EQ(hit(), 0);
    place_particle(1, 110.0f, 110.0f, 0, 0.0f, 0);
    auto fresh = shot_on(110.0f, 110.0f, 0);
    EXPECT_EQ(hit(), 2);
    EXPECT_EQ(fresh->state, 1);
    EXPECT_EQ(target.last_hitter, 0);
}

}  // namespace test_hit_rectangles_late
}  // namespace zv
