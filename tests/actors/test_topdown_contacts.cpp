// Actors against the players seen from above: every rectangle rule at touching edges and one pixel
// apart, with its condition and its effect; the mine set off by anyone; the biogun's and the mine's
// measures; and the area-6 boss: its aim, its beams by i16, its side flags by player, every piece
// of its frame (the arm links included), one life however many pieces touch, and its shove.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actor_test_support.h"
#include "actors/actor.h"
#include "actors/actor_passes.h"
#include "actors/hit_rectangles.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/world.h"
#include "players/player.h"

namespace zv {
namespace test_topdown_contacts {

// The player's body is 11 by 21 at (x + 13, y + 11).
constexpr int k_body_dx = 13, k_body_dy = 11, k_body_w = 11, k_body_h = 21;

struct Rect {
    int x, y, w, h;
};

// The test's own overlap: both ends of each side count.
bool touch(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Where a player's body stands against one side of a rectangle: touching it (gap 0) or one pixel
// off (gap 1). Returns the body's left and top.
struct Side {
    const char* what;
    int (*left)(const Rect& r, int gap);
    int (*top)(const Rect& r, int gap);
};
const Side k_sides[] = {
    {"left of it", [](const Rect& r, int gap) { return r.x - k_body_w - gap; }, [](const Rect& r, int) { return r.y; }},
    {"right of it", [](const Rect& r, int gap) { return r.x + r.w + gap; }, [](const Rect& r, int) { return r.y; }},
    {"above it", [](const Rect& r, int) { return r.x; }, [](const Rect& r, int gap) { return r.y - k_body_h - gap; }},
    {"below it", [](const Rect& r, int) { return r.x + r.w; }, [](const Rect& r, int gap) { return r.y + r.h + gap; }},
};

class TopdownContacts : public test::ActorWorld {
protected:
    void SetUp() override {
        test::ActorWorld::SetUp();
        current_area = 6;
        players_in_play = 1;
    }
    void fresh() {
        area6_player_list->clear();
        players_in_play = 1;
        clear_sounds();
    }
    // An alive player whose body's corner is (left, top), a quarter pixel that truncation drops
    // added to his position.
    static std::shared_ptr<c_player2> player_at(int left, int top, int index = 0) {
        auto q = std::make_shared<c_player2>();
        q->state = 2;
        q->lives = 3;
        q->player_index = index;
        q->x = static_cast<float>(left - k_body_dx) + 0.25f;
        q->y = static_cast<float>(top - k_body_dy) + 0.25f;
        q->base_y = q->y;
        area6_player_list->add_last(q);
        return q;
    }
    static std::shared_ptr<c_player2> player_pos(float x, float y, int index = 0) {
        auto q = player_at(0, 0, index);
        q->x = x;
        q->y = y;
        q->base_y = y;
        return q;
    }
    static std::shared_ptr<c_med> actor(int kind, float x = 0.0f, float y = 0.0f) {
        auto a = std::make_shared<c_med>();
        a->kind = kind;
        a->x = x;
        a->y = y;
        return a;
    }
    static void contact(c_med& a) {
        current_actor = nullptr;
        collide_actor_with_topdown_players(a);
    }
    static bool killed(const c_player2& q) { return q.state == 9; }
};

// ---- The rectangle rows ---------------------------------------------------------------------------------

// One row: the actor set up to meet the row's condition, the float fields its rectangle is read
// from, the rectangle about that point, whether a touch kills, and the state the actor takes.
struct RowCase {
    const char* what;
    int kind;
    std::function<void(c_med&)> arm;
    float c_med::*point_x;
    float c_med::*point_y;
    int dx, dy, w, h;
    bool kills;
    int state_after;  // the actor's state after a touch (it starts at 0 or what arm sets)
};

const std::vector<RowCase>& row_cases() {
    static const std::vector<RowCase> cases = {
        {"58 grid blocker gun", 58, [](c_med&) {}, &c_med::x, &c_med::y, 8, 8, 18, 18, true, 0},
        {"59 pod", 59, [](c_med&) {}, &c_med::f2, &c_med::f3, -4, -4, 9, 9, true, 3},
        {"61 horm", 61, [](c_med&) {}, &c_med::x, &c_med::y, -14, -10, 28, 20, true, 0},
        {"65 blast, frame 0 (i14 6, i18 12)", 65,
         [](c_med& a) {
             a.i14 = 6;
             a.i18 = 12;
         },
         &c_med::x, &c_med::y, -6, -6, 12, 12, true, 0},
        {"65 blast, frame 3 (i14 13, i18 26)", 65,
         [](c_med& a) {
             a.frame = 3;
             a.i14 = 13;
             a.i18 = 26;
         },
         &c_med::x, &c_med::y, -13, -13, 26, 26, true, 0},
        {"66 supply crate", 66, [](c_med&) {}, &c_med::x, &c_med::y, -12, -19, 19, 16, true, 3},
        {"67 mine", 67, [](c_med&) {}, &c_med::x, &c_med::y, -8, -8, 16, 16, false, 6},
        {"68 circle shooter, state 2", 68, [](c_med& a) { a.state = 2; }, &c_med::x, &c_med::y, -17, -6, 35, 16, true, 2},
        {"70 burst gun", 70, [](c_med&) {}, &c_med::x, &c_med::y, -10, -9, 23, 21, true, 0},
    };
    return cases;
}

TEST_F(TopdownContacts, EachRowAtTouchingEdgesButNotAPixelApart) {
    const Rect at{700, 1500, 0, 0};  // where each row's rectangle is put
    for (const RowCase& row : row_cases())
        for (const Side& side : k_sides)
            for (int gap : {0, 1}) {
                SCOPED_TRACE(testing::Message() << row.what << ", " << side.what << ", gap " << gap);
                fresh();
                auto a = actor(row.kind);
                row.arm(*a);
                const int start_state = a->state;
                (*a).*row.point_x = static_cast<float>(at.x - row.dx) + 0.25f;
                (*a).*row.point_y = static_cast<float>(at.y - row.dy) + 0.25f;
                const Rect rect{at.x, at.y, row.w, row.h};
                auto q = player_at(side.left(rect, gap), side.top(rect, gap));
                contact(*a);
                const bool touching = gap == 0;
                EXPECT_EQ(killed(*q), touching && row.kills);
                EXPECT_EQ(q->lives, touching && row.kills ? 2 : 3);
                EXPECT_EQ(sounds(), touching && row.kills ? std::vector<int>{test::k_sound_dead} : std::vector<int>{});
                EXPECT_EQ(a->state, touching ? row.state_after : start_state);
            }
}

// With the condition off, a player standing square on the rectangle is left alone.
TEST_F(TopdownContacts, RowsHoldBackWhileTheirConditionIsOff) {
    struct Off {
        const char* what;
        int kind;
        std::function<void(c_med&)> set;
        int dx, dy;  // a point well inside the rectangle, from (x, y)
    } cases[] = {
        {"65 from frame 4", 65,
         [](c_med& a) {
             a.frame = 4;
             a.i14 = 16;
             a.i18 = 32;
         },
         0, 0},
        {"66 with i6 set", 66, [](c_med& a) { a.i6 = 1; }, -3, -11},
        {"67 with i6 set", 67, [](c_med& a) { a.i6 = 1; }, 0, 0},
        {"68 in state 3", 68, [](c_med& a) { a.state = 3; }, 0, 0},
        {"70 with i6 set", 70, [](c_med& a) { a.i6 = 1; }, 0, 0},
    };
    for (const Off& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        auto a = actor(c.kind, 700.0f, 1500.0f);
        c.set(*a);
        const int start_state = a->state;
        auto q = player_at(700 + c.dx - 5, 1500 + c.dy - 10);
        contact(*a);
        EXPECT_FALSE(killed(*q));
        EXPECT_EQ(q->lives, 3);
        EXPECT_EQ(a->state, start_state);
    }
}

// A protected player and a dying one are never killed, and the crate stays whole under them; both
// still set a mine off.
TEST_F(TopdownContacts, ProtectedAndDyingPlayersAreSparedButStillSetMinesOff) {
    struct Who {
        const char* what;
        int state, no_hit;
    } whos[] = {{"protected", 2, 1}, {"dying", 9, 0}, {"out", 999, 0}};
    for (const Who& who : whos)
        for (int kind : {66, 67}) {
            SCOPED_TRACE(testing::Message() << who.what << ", kind " << kind);
            fresh();
            auto a = actor(kind, 700.0f, 1500.0f);
            auto q = player_at(695, 1490);
            q->state = who.state;
            q->no_hit = who.no_hit;
            contact(*a);
            EXPECT_EQ(q->state, who.state);
            EXPECT_EQ(q->lives, 3);
            EXPECT_EQ(a->state, kind == 67 ? 6 : 0);
        }
}

// The crate is not disarmed by its kill: both players on it lose a life in the same update.
TEST_F(TopdownContacts, TheCrateKillsBothPlayersOnIt) {
    auto crate = actor(66, 700.0f, 1500.0f);
    auto p2 = player_at(690, 1485, 1);
    auto p1 = player_at(695, 1490, 0);
    players_in_play = 2;
    contact(*crate);
    EXPECT_TRUE(killed(*p1));
    EXPECT_TRUE(killed(*p2));
    EXPECT_EQ(crate->state, 3);
    EXPECT_EQ(sounds(), (std::vector<int>{test::k_sound_dead, test::k_sound_dead}));
}

// Kinds without rules, and kinds past the tables, touch nobody.
TEST_F(TopdownContacts, KindsWithoutRulesDoNothing) {
    for (int kind : {-1, 0, 60, 62, 63, 64, 69, 72, 550, 551, 100000}) {
        SCOPED_TRACE(kind);
        fresh();
        auto a = actor(kind, 700.0f, 1500.0f);
        auto q = player_at(700, 1500);
        contact(*a);
        EXPECT_FALSE(killed(*q));
        EXPECT_EQ(q->y, 1500.0f - k_body_dy + 0.25f);
    }
}

// ---- The biogun and the mine -----------------------------------------------------------------------------

// Kind 57 in a two-player game, on the update its cycle reads 35: it measures both players from
// their middles (x + 19, y + 21) to its muzzle (x + 40, y + 46) and targets the nearer; on a tie,
// player 1, whichever of them the list walks first. The target is picked anew in each visit, so
// the offset goes to the player who is the target when he is visited: with player 1 walked first
// (the game places player 2 first), he is measured against player 2's distance of before.
TEST_F(TopdownContacts, BiogunTargetsTheNearerPlayerAndPlayer1OnATie) {
    struct Case {
        const char* what;
        float p1_dx, p2_dx;  // the player's middle left (-) or right (+) of the muzzle, same height
        bool p2_first;
        int target;
        float f5;            // the offset kept this update
    } cases[] = {
        {"player 1 nearer", -30.0f, 50.0f, true, 0, 30.0f},
        {"player 2 nearer", -60.0f, 40.0f, false, 1, -40.0f},
        {"a tie, player 2 walked first", -45.0f, 45.0f, true, 0, 45.0f},
        {"a tie, player 1 walked first", 45.0f, -45.0f, false, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        players_in_play = 2;
        auto gun = actor(57, 300.0f, 400.0f);
        gun->i12 = 35;
        gun->i7 = 1 - c.target;
        const float mx = 340.0f, my = 446.0f;
        std::shared_ptr<c_player2> p1, p2;
        if (c.p2_first) p2 = player_pos(mx + c.p2_dx - 19.0f, my - 21.0f, 1);
        p1 = player_pos(mx + c.p1_dx - 19.0f, my - 21.0f, 0);
        if (!c.p2_first) p2 = player_pos(mx + c.p2_dx - 19.0f, my - 21.0f, 1);
        contact(*gun);
        EXPECT_EQ(gun->f2, std::fabs(c.p1_dx));
        EXPECT_EQ(gun->f3, std::fabs(c.p2_dx));
        EXPECT_EQ(gun->i7, c.target);
        // The offset kept is the target's: muzzle minus his middle.
        EXPECT_EQ(gun->f5, c.f5);
        EXPECT_EQ(gun->f4, 0.0f);
    }
}

TEST_F(TopdownContacts, BiogunMeasuresOnlyOnItsChoosingUpdateAndAloneAimsAtTheOnePlayer) {
    // Two players, another update: no new distances, the target stays.
    players_in_play = 2;
    auto gun = actor(57, 300.0f, 400.0f);
    gun->i12 = 34;
    gun->i7 = 1;
    gun->f2 = 7.0f;
    gun->f3 = 9.0f;
    player_pos(321.0f, 425.0f, 0);                 // middle on the muzzle
    auto p2 = player_pos(301.0f, 415.0f, 1);       // middle 20 left of and 10 above it
    contact(*gun);
    EXPECT_EQ(gun->f2, 7.0f);
    EXPECT_EQ(gun->f3, 9.0f);
    EXPECT_EQ(gun->i7, 1);
    EXPECT_EQ(gun->f5, 20.0f);
    EXPECT_EQ(gun->f4, 10.0f);
    // One player: no distances even on update 35; the offset is his.
    fresh();
    auto lone = actor(57, 300.0f, 400.0f);
    lone->i12 = 35;
    lone->i7 = 1;
    player_pos(331.0f, 405.0f, 0);
    contact(*lone);
    EXPECT_EQ(lone->f2, 0.0f);
    EXPECT_EQ(lone->f3, 0.0f);
    EXPECT_EQ(lone->i7, 1);
    EXPECT_EQ(lone->f5, -10.0f);
    EXPECT_EQ(lone->f4, 20.0f);
}

// Kind 67 measures both players in a two-player game and keeps the heading from its target's
// aiming point (x + 19, y + 20) to itself.
TEST_F(TopdownContacts, MineMeasuresBothPlayersAndHeadsFromItsTarget) {
    players_in_play = 2;
    auto mine = actor(67, 500.0f, 800.0f);
    mine->i7 = 1;
    mine->i6 = 1;  // already gone off: the measures go on
    auto p1 = player_pos(500.0f - 19.0f, 800.0f - 21.0f - 30.0f, 0);  // middle 30 above it
    auto p2 = player_pos(500.0f - 19.0f - 40.0f, 800.0f - 20.0f, 1);  // aiming point 40 left of it
    contact(*mine);
    EXPECT_EQ(mine->f9, 30.0f);
    EXPECT_FLOAT_EQ(mine->f10, std::sqrt(40.0f * 40.0f + 1.0f));
    EXPECT_FLOAT_EQ(mine->f3, 90.0f);  // from player 2, its target, rightwards
    mine->i7 = 0;
    contact(*mine);
    EXPECT_FLOAT_EQ(mine->f3, 360.0f);  // from player 1 straight down
    // One player: he is the target whatever i7 says, and nothing is measured.
    fresh();
    auto alone = actor(67, 500.0f, 800.0f);
    alone->i7 = 1;
    player_pos(500.0f - 19.0f, 800.0f - 20.0f + 50.0f, 0);  // aiming point 50 below it
    contact(*alone);
    EXPECT_FLOAT_EQ(alone->f3, 180.0f);
    EXPECT_EQ(alone->f9, 0.0f);
    EXPECT_EQ(alone->f10, 0.0f);
}

// ---- The area-6 boss ------------------------------------------------------------------------------------

constexpr float k_bx = 1000.0f, k_by = 600.0f;  // the boss's corner

class AreaSixBoss : public TopdownContacts {
protected:
    void SetUp() override {
        TopdownContacts::SetUp();
        // The claws hang well apart from the body, so their pieces and beams stand alone.
        boss_part_b_x = 1500.0f;
        boss_part_b_y = 1000.0f;
        boss_part_a_x = 600.0f;
        boss_part_a_y = 1000.0f;
    }
    static std::shared_ptr<c_med> boss(int state) {
        auto b = actor(71, k_bx, k_by);
        b->state = state;
        return b;
    }
};

// The links of both arms, worked out from the reach here with the divisors in double precision:
// the middle one is the reach halved to a whole number, rounded toward zero.
std::vector<Rect> expected_links(const c_med& b) {
    const double divisors[] = {10.6, 5.6, 3.6, 2.6, 0.0, 1.6, 1.35, 1.15};
    struct Arm {
        double bx, by;
        int rx, ry;
    } arms[] = {{b.x + 156.0, b.y + 89.0, b.i37, b.i38}, {b.x + 16.0, b.y + 89.0, b.i39, b.i40}};
    std::vector<Rect> links;
    for (const Arm& arm : arms)
        for (double d : divisors) {
            const double dx = d == 0.0 ? arm.rx / 2 : arm.rx / d;
            const double dy = d == 0.0 ? arm.ry / 2 : arm.ry / d;
            links.push_back({static_cast<int>(std::trunc(arm.bx + dx)), static_cast<int>(std::trunc(arm.by + dy)), 17, 19});
        }
    return links;
}

// Every piece of the frame that kills, read from the boss's fields and the claw points here.
std::vector<Rect> expected_frame(const c_med& b) {
    std::vector<Rect> all = expected_links(b);
    const int x = static_cast<int>(b.x), y = static_cast<int>(b.y);
    const Rect body[] = {{x - 21, y + 18, 230, 53}, {x - 21, y + 71, 26, 33}, {x + 183, y + 71, 26, 33},
                         {x + 18, y + 71, 152, 36}, {x + 58, y + 107, 74, 7},  {x + 65, y + 114, 58, 10},
                         {x + 79, y + 130, 30, 17}};
    all.insert(all.end(), std::begin(body), std::end(body));
    const int bx = static_cast<int>(boss_part_b_x), by = static_cast<int>(boss_part_b_y);
    const int ax = static_cast<int>(boss_part_a_x), ay = static_cast<int>(boss_part_a_y);
    const Rect claws[] = {{bx - 9, by - 11, 23, 38},       {bx + 14, by + 10, 13, 17}, {bx - 14, by + 17, 12, 21},
                          {bx + b.i17, by + 20, 17, 22},   {ax - 13, ay - 11, 23, 38}, {ax - 26, ay + 10, 13, 17},
                          {ax + 3, ay + 17, 12, 21},       {ax - 16 - b.i17, ay + 20, 17, 22}};
    all.insert(all.end(), std::begin(claws), std::end(claws));
    if (b.i14 == 1) {
        all.push_back({bx - b.i26, by - b.i27, b.i28, b.i29});
        all.push_back({ax + b.i26 - 35, ay - b.i27, b.i28, b.i29});
    }
    return all;
}

TEST_F(AreaSixBoss, ArmLinksFollowTheReachWithTheMiddleLinkInWholeNumbers) {
    struct Reach {
        int i37, i38, i39, i40;
    } reaches[] = {{0, 0, 0, 0}, {37, 61, -45, 90}, {-45, -33, 77, -91}, {123, 255, -7, 5}};
    for (const Reach& r : reaches) {
        SCOPED_TRACE(testing::Message() << r.i37 << " " << r.i38 << " " << r.i39 << " " << r.i40);
        auto b = boss(18);
        b->x = k_bx + 0.5f;
        b->i37 = r.i37;
        b->i38 = r.i38;
        b->i39 = r.i39;
        b->i40 = r.i40;
        const std::vector<Rect> expected = expected_links(*b);
        const auto links = area6_boss_arm_link_rects(*b);
        ASSERT_EQ(links.size(), expected.size());
        for (size_t i = 0; i < links.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(links[i].x, expected[i].x);
            EXPECT_EQ(links[i].y, expected[i].y);
            EXPECT_EQ(links[i].w, 17);
            EXPECT_EQ(links[i].h, 19);
        }
    }
    // An odd reach backwards: half of -45 is -22, not -22.5 truncated after the sum (1133).
    auto b = boss(18);
    b->i37 = -45;
    EXPECT_EQ(area6_boss_arm_link_rects(*b)[4].x, 1000 + 156 - 22);
}

// Every piece of the frame, in several poses, at each side touching and one pixel off: a player
// dies exactly when his body touches one of the pieces.
TEST_F(AreaSixBoss, EveryPieceOfTheFrameKillsAtItsEdges) {
    struct Pose {
        const char* what;
        std::function<void(c_med&)> set;
    } poses[] = {
        {"arms out, claws open", [](c_med& b) {
             b.i37 = 150; b.i38 = 260; b.i39 = -150; b.i40 = 245; b.i17 = 9;
         }},
        {"arms back, odd reach, gripping", [](c_med& b) {
             b.i37 = -45; b.i38 = 301; b.i39 = 61; b.i40 = -97; b.i17 = -3;
             b.i14 = 1; b.i26 = 20; b.i27 = 15; b.i28 = 44; b.i29 = 30;
         }},
    };
    for (const Pose& pose : poses) {
        auto probe = boss(0);
        pose.set(*probe);
        const std::vector<Rect> frame = expected_frame(*probe);
        for (size_t r = 0; r < frame.size(); ++r)
            for (const Side& side : k_sides)
                for (int gap : {0, 1}) {
                    SCOPED_TRACE(testing::Message() << pose.what << ", piece " << r << ", " << side.what << ", gap " << gap);
                    fresh();
                    auto b = boss(18);
                    pose.set(*b);
                    const Rect body{side.left(frame[r], gap), side.top(frame[r], gap), k_body_w, k_body_h};
                    auto q = player_at(body.x, body.y);
                    bool expected = false;
                    for (const Rect& piece : frame) expected = expected || touch(piece, body);
                    contact(*b);
                    ASSERT_EQ(killed(*q), expected);
                    EXPECT_EQ(q->lives, expected ? 2 : 3);
                }
    }
}

TEST_F(AreaSixBoss, TheWreckKillsNobody) {
    for (int state : {22, 23, 30}) {
        SCOPED_TRACE(state);
        fresh();
        auto b = boss(state);
        auto q = player_at(static_cast<int>(k_bx) + 80, static_cast<int>(k_by) + 40);  // on the body
        auto r = player_at(1500, 1010);                                                // on the right claw
        contact(*b);
        EXPECT_FALSE(killed(*q));
        EXPECT_FALSE(killed(*r));
    }
}

// The beams hang from 30 below each claw's point for 200 pixels: while widening, i16 either side of
// the right claw's x + 4 and the left claw's x - 3; when full, 14 wide from x - 3 and x - 10. At
// their top they meet the claws, which kill too.
TEST_F(AreaSixBoss, BeamsKillByTheirWidthAtTheirEdges) {
    struct Beam {
        const char* what;
        int state, i1, i16;
        Rect right, left;
    } beams[] = {
        {"widening, i16 1", 20, 81, 1, {1503, 1030, 2, 200}, {596, 1030, 2, 200}},
        {"widening, i16 6", 20, 200, 6, {1498, 1030, 12, 200}, {591, 1030, 12, 200}},
        {"widening, i16 0", 20, 90, 0, {1504, 1030, 0, 200}, {597, 1030, 0, 200}},
        {"full", 21, 0, 99, {1497, 1030, 14, 200}, {590, 1030, 14, 200}},
    };
    for (const Beam& beam : beams)
        for (const Rect& rect : {beam.right, beam.left})
            for (const Side& side : k_sides)
                for (int gap : {0, 1}) {
                    SCOPED_TRACE(testing::Message() << beam.what << ", beam at " << rect.x << ", " << side.what << ", gap "
                                                    << gap);
                    fresh();
                    auto b = boss(beam.state);
                    b->i1 = beam.i1;
                    b->i16 = beam.i16;
                    std::vector<Rect> pieces = expected_frame(*b);
                    pieces.push_back(beam.right);
                    pieces.push_back(beam.left);
                    const Rect body{side.left(rect, gap), side.top(rect, gap), k_body_w, k_body_h};
                    bool expected = false;
                    for (const Rect& piece : pieces) expected = expected || touch(piece, body);
                    auto q = player_at(body.x, body.y);
                    contact(*b);
                    EXPECT_EQ(killed(*q), expected);
                    // Beside the beams, below the claws, only the beam itself decides.
                    if (body.y > 1100) {
                        EXPECT_EQ(killed(*q), gap == 0);
                    }
                }
    // Not yet: widening beams kill only once i1 passes 80.
    fresh();
    auto b = boss(20);
    b->i1 = 80;
    b->i16 = 6;
    auto q = player_at(1500, 1150);
    contact(*b);
    EXPECT_FALSE(killed(*q));
}

// A player in both full beams at once (the claws close together) loses one life and hears one death.
TEST_F(AreaSixBoss, TwoBeamsAndTwoPiecesTakeOneLife) {
    boss_part_a_x = 1507.0f;  // the left beam from 1497, the right one from 1497 too
    auto b = boss(21);
    auto q = player_at(1495, 1100);
    contact(*b);
    EXPECT_TRUE(killed(*q));
    EXPECT_EQ(q->lives, 2);
    EXPECT_EQ(sounds(), std::vector<int>{test::k_sound_dead});
    // On the body where two of its pieces meet, and a link over them.
    fresh();
    auto c = boss(18);
    c->i37 = -140;  // the right arm's last link reaches back to (1034, 689)
    auto r = player_at(1030, 670);  // on the upper body, the piece under it and that link
    contact(*c);
    EXPECT_EQ(r->lives, 2);
    EXPECT_EQ(sounds(), std::vector<int>{test::k_sound_dead});
}

// Aiming in state 17 while 80 < i1 < 130: headings from the aimed player's point (x + 19, y + 20)
// to each claw; in a two-player game the aimed player is the one whose index is i3 - 1.
TEST_F(AreaSixBoss, AimsFromTheAimedPlayerToEachClaw) {
    struct Case {
        const char* what;
        int players, i3, i1;
        bool aims;
    } cases[] = {
        {"one player", 1, 0, 81, true},          {"two players, aimed at player 2", 2, 2, 129, true},
        {"two players, i1 80", 2, 2, 80, false}, {"two players, i1 130", 2, 2, 130, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        players_in_play = c.players;
        auto b = boss(17);
        b->i1 = c.i1;
        b->i3 = c.i3;
        b->f17 = -1.0f;
        b->f18 = -1.0f;
        // The aimed player's point (600, 1100) is level with the right claw, left of it, and
        // straight below the left claw; the other player stands elsewhere.
        boss_part_b_y = 1100.0f;
        if (c.players == 2) player_pos(100.0f, 100.0f, 0);
        player_pos(600.0f - 19.0f, 1100.0f - 20.0f, c.players == 2 ? 1 : 0);
        contact(*b);
        EXPECT_FLOAT_EQ(b->f17, c.aims ? 90.0f : -1.0f);
        EXPECT_FLOAT_EQ(b->f18, c.aims ? 180.0f : -1.0f);
    }
    // Another state does not aim.
    fresh();
    auto b = boss(18);
    b->i1 = 100;
    player_pos(500.0f, 500.0f);
    contact(*b);
    EXPECT_EQ(b->f17, 0.0f);
}

// In state 21 the flags say who stands beyond the body's sides (x + 23 against x + 32 and x + 165,
// strictly): one flag alone; in two, left and right flags for each player.
TEST_F(AreaSixBoss, SideFlagsByPlayerIndex) {
    const float left_out = k_bx + 32.0f - 23.0f - 1.0f;   // x + 23 one left of x + 32
    const float left_line = k_bx + 32.0f - 23.0f;         // on the line: not beyond
    const float right_out = k_bx + 165.0f - 23.0f + 1.0f;
    const float right_line = k_bx + 165.0f - 23.0f;
    const float y = 200.0f;  // far above everything
    struct Case {
        const char* what;
        int players;
        std::vector<std::pair<int, float>> stand;  // index, x
        int i22, i23, i24, i8;
    } cases[] = {
        {"one player beyond the left", 1, {{0, left_out}}, 1, 0, 0, 0},
        {"one player beyond the right", 1, {{0, right_out}}, 1, 0, 0, 0},
        {"one player on the lines", 1, {{0, left_line}}, 0, 0, 0, 0},
        {"one player on the right line", 1, {{0, right_line}}, 0, 0, 0, 0},
        {"player 1 left, player 2 right", 2, {{1, right_out}, {0, left_out}}, 1, 0, 0, 1},
        {"player 1 right, player 2 left", 2, {{1, left_out}, {0, right_out}}, 0, 1, 1, 0},
        {"both between", 2, {{1, left_line}, {0, right_line}}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        players_in_play = c.players;
        auto b = boss(21);
        b->i22 = b->i23 = b->i24 = b->i8 = 1;  // last update's flags go first
        for (const auto& [index, x] : c.stand) player_pos(x, y, index);
        contact(*b);
        EXPECT_EQ(b->i22, c.i22);
        EXPECT_EQ(b->i23, c.i23);
        EXPECT_EQ(b->i24, c.i24);
        EXPECT_EQ(b->i8, c.i8);
    }
    // Outside state 21 the flags keep their values.
    fresh();
    auto b = boss(20);
    b->i22 = 1;
    b->i8 = 1;
    player_pos(k_bx + 80.0f, y);
    contact(*b);
    EXPECT_EQ(b->i22, 1);
    EXPECT_EQ(b->i8, 1);
}

// The upper body shoves a player 3 px down for each of its first six pieces he stands on, whatever
// his state or protection: where three meet, 9 px, and the kill comes first.
TEST_F(AreaSixBoss, ShovesThreePixelsAPiece) {
    struct Case {
        const char* what;
        int state;       // the boss's
        int top;         // the player's body top
        int left;
        int player_state, no_hit;
        float shove;
        bool dies;
    } cases[] = {
        // The boss at (1000, 600): its pieces at y 671..707, 707..714 and 714..724 meet under x 1080.
        {"three pieces meet", 18, 700, 1080, 2, 0, 9.0f, true},
        {"three pieces, wrecked boss", 22, 700, 1080, 2, 0, 9.0f, false},
        {"three pieces, protected", 18, 700, 1080, 2, 1, 9.0f, false},
        {"three pieces, dying", 18, 700, 1080, 9, 0, 9.0f, false},
        {"only the top piece", 25, 640, 1100, 2, 0, 3.0f, false},
        // Each piece is tested where the pieces before it left him: pushed off the bottom of one
        // onto the top of the next.
        {"pushed onto the next piece", 22, 685, 1080, 2, 0, 6.0f, false},
        {"clear below the body", 18, 748, 1080, 2, 0, 0.0f, false},
        {"clear of the side", 18, 660, 1210, 2, 0, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        auto b = boss(c.state);
        auto q = player_at(c.left, c.top);
        q->state = c.player_state;
        q->no_hit = c.no_hit;
        const float y0 = q->y;
        contact(*b);
        EXPECT_EQ(q->y, y0 + c.shove);
        EXPECT_EQ(q->base_y, y0 + c.shove);
        EXPECT_EQ(killed(*q), c.dies || c.player_state == 9);
        EXPECT_EQ(q->lives, c.dies ? 2 : 3);
    }
}

// With no player in the list (outside area 6) nothing runs for any kind.
TEST_F(AreaSixBoss, NoPlayersNoRules) {
    for (int kind : {57, 66, 67, 71}) {
        auto a = actor(kind, k_bx, k_by);
        a->i12 = 35;
        a->state = kind == 71 ? 17 : 0;
        a->i1 = 100;
        contact(*a);
        EXPECT_EQ(a->state, kind == 71 ? 17 : 0);
        EXPECT_EQ(a->f17, 0.0f);
        EXPECT_EQ(a->f5, 0.0f);
    }
}

}  // namespace test_topdown_contacts
}  // namespace zv
