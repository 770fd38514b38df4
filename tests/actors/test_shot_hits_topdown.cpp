// Enemy shots against the players seen from above: every lethal row at touching edges and one
// pixel apart, the shorter body of the low bullet, the circling point's small form that is lethal
// only on "hard", one kill for the dart's two rows, which kills spend or stop a shot and which let
// it kill the second player too, the two bullets that aim once, and the charge glow riding with
// its gun.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "actor_test_support.h"
#include "actors/shots/shot_passes.h"
#include "data/entities.h"
#include "data/progress.h"
#include "players/player.h"
#include "shell/geometry.h"

namespace zv {
namespace test_shot_hits_topdown {

// A body at (100, 200): the whole rectangle is x 113..124, y 211..232; the short one y 213..230.
constexpr float k_px = 100.0f;
constexpr float k_py = 200.0f;
constexpr int k_left = 113;
constexpr int k_right = 124;
constexpr int k_top = 211;
constexpr int k_bottom = 232;

class TopdownShots : public test::ActorWorld {
protected:
    void SetUp() override {
        test::ActorWorld::SetUp();
        current_area = 6;
        difficulty = u"normal";
        players_in_play = 1;
    }
    static std::shared_ptr<c_player2> walker(int index, float x = k_px, float y = k_py) {
        auto q = std::make_shared<c_player2>();
        q->state = 2;
        q->lives = 3;
        q->player_index = index;
        q->x = x;
        q->y = y;
        area6_player_list->add_last(q);
        return q;
    }
    static std::shared_ptr<c_pats> shot(int type, float x, float y, int state = 0) {
        auto s = make_shot(type, 0, 0, state, 0.0f, 0, 0, 0.0f, 0, 0, 0);
        s->x = x;
        s->y = y;
        return s;
    }
};

// One lethal row: the shot made by `place`, given its hit point, and the offset from that point to
// its rectangle's left and top and the rectangle's size, as the row reads.
struct RowCase {
    const char* what;
    int type;
    std::function<void(c_pats&)> arm;  // meets the row's condition
    float c_pats::*point_x;           // where the row reads the point from
    float c_pats::*point_y;
    int dx, dy, w, h;                  // the rectangle about the point
};

void set_state(c_pats& s, int state) { s.state = state; }

const std::vector<RowCase>& lethal_rows() {
    static const std::vector<RowCase> rows = {
        {"48", 48, [](c_pats& s) { set_state(s, 2); }, &c_pats::x, &c_pats::y, -3, -3, 5, 5},
        {"49 tip", 49, [](c_pats& s) { set_state(s, 0); }, &c_pats::fb, &c_pats::fa, -3, -3, 5, 5},
        {"51", 51, [](c_pats& s) { set_state(s, 2); }, &c_pats::x, &c_pats::y, -3, -3, 5, 5},
        {"53 large", 53, [](c_pats& s) { s.ib = 1; }, &c_pats::fb, &c_pats::fa, -9, -7, 22, 19},
        {"53 small, on hard", 53,
         [](c_pats& s) {
             s.ib = 2;
             difficulty = u"hard";
         },
         &c_pats::fb, &c_pats::fa, -3, -2, 8, 8},
        {"54 (variant 4, dir 9)", 54,
         [](c_pats& s) {
             s.variant = 4;
             s.dir = 9;
         },
         &c_pats::x, &c_pats::y, -4, -4, 9, 9},
        {"56", 56, [](c_pats&) {}, &c_pats::x, &c_pats::y, -5, -4, 9, 9},
        {"57 (sprite 6, dir 13)", 57,
         [](c_pats& s) {
             s.frame = 3;
             s.sprite = 6;
             s.dir = 13;
         },
         &c_pats::x, &c_pats::y, -6, -6, 13, 13},
        {"58 pointing down", 58, [](c_pats& s) { set_state(s, 1); }, &c_pats::x, &c_pats::y, -3, 0, 7, 12},
        {"58 pointing up", 58, [](c_pats& s) { set_state(s, 2); }, &c_pats::x, &c_pats::y, -3, -11, 7, 12},
        {"59", 59, [](c_pats& s) { set_state(s, 2); }, &c_pats::x, &c_pats::y, -3, -3, 5, 5},
        {"60 (sprite 7)", 60,
         [](c_pats& s) {
             s.dir = 1;
             s.sprite = 7;
         },
         &c_pats::x, &c_pats::y, -7, -20, 14, 200},
        {"61", 61, [](c_pats& s) { set_state(s, 2); }, &c_pats::x, &c_pats::y, -3, -3, 6, 6},
        {"414", 414, [](c_pats&) {}, &c_pats::x, &c_pats::y, -6, -6, 12, 12},
    };
    return rows;
}

// Each row's rectangle placed against each edge of the body: touching kills, one pixel off does not.
TEST_F(TopdownShots, EachRowKillsAtTouchingEdgesButNotAPixelApart) {
    struct Edge {
        const char* what;
        // The rectangle's left and top for a rectangle of w by h touching (gap 0) or not (gap 1).
        int (*left)(int w, int gap);
        int (*top)(int h, int gap);
    };
    const Edge edges[] = {
        {"left of the body", [](int w, int gap) { return k_left - w - gap; }, [](int, int) { return k_top + 5; }},
        {"right of the body", [](int, int gap) { return k_right + gap; }, [](int, int) { return k_top + 5; }},
        {"above the body", [](int, int) { return k_left + 3; }, [](int h, int gap) { return k_top - h - gap; }},
        {"below the body", [](int, int) { return k_left + 3; }, [](int, int gap) { return k_bottom + gap; }},
    };
    for (const RowCase& row : lethal_rows())
        for (const Edge& edge : edges)
            for (int gap : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "type " << row.what << ", " << edge.what << ", gap " << gap);
                area6_player_list->clear();
                clear_sounds();
                difficulty = u"normal";
                auto q = walker(0);
                auto s = shot(row.type, 0.0f, 0.0f);
                row.arm(*s);
                // The point that puts the row's rectangle there, with a fraction that truncation drops.
                (*s).*row.point_x = static_cast<float>(edge.left(row.w, gap) - row.dx) + 0.25f;
                (*s).*row.point_y = static_cast<float>(edge.top(row.h, gap) - row.dy) + 0.25f;
                hit_topdown_players_with_enemy_shot(*s);
                if (gap == 0) {
                    EXPECT_EQ(q->state, 9);
                    EXPECT_EQ(q->lives, 2);
                    EXPECT_EQ(sounds(), (std::vector<int>{test::k_sound_dead}));
                } else {
                    EXPECT_EQ(q->state, 2);
                    EXPECT_EQ(q->lives, 3);
                    EXPECT_TRUE(sounds().empty());
                }
            }
}

// The low bullet (62) tests a body two rows shorter at each end; any other bullet kills there.
TEST_F(TopdownShots, TheLowBulletMissesTheBodysTopAndBottomTwoRows) {
    struct Case {
        const char* what;
        int type;
        int top;  // the 5-tall rectangle's top
        bool kills;
    };
    const Case cases[] = {
        {"62 over the top two rows", 62, k_top - 5 + 1, false},   // bottom edge at 212
        {"62 touching row 213", 62, 213 - 5, true},
        {"62 under the bottom two rows", 62, 231, false},
        {"62 touching row 230", 62, 230, true},
        {"59 over the top two rows", 59, k_top - 5 + 1, true},
        {"59 under the bottom two rows", 59, 231, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        area6_player_list->clear();
        auto q = walker(0);
        auto s = shot(c.type, static_cast<float>(k_left + 4 + 3), static_cast<float>(c.top + 3), 1);
        hit_topdown_players_with_enemy_shot(*s);
        EXPECT_EQ(q->state == 9, c.kills);
        EXPECT_EQ(s->state == 3, c.kills);
    }
    area6_player_list->clear();
    auto q = walker(0);
    auto finished = shot(62, static_cast<float>(k_left + 3), static_cast<float>(k_top + 8), 4);
    hit_topdown_players_with_enemy_shot(*finished);
    EXPECT_EQ(q->state, 2) << "a finished low bullet (state 4) is harmless";
}

// The circling point's small form (ib 2) kills only on "hard"; the large form (ib 1) everywhere.
TEST_F(TopdownShots, TheSmallCirclingPointKillsOnlyOnHard) {
    struct Case {
        const char16_t* level;
        int ib;
        bool kills;
    };
    const Case cases[] = {{u"easy", 2, false}, {u"normal", 2, false}, {u"hard", 2, true},
                          {u"easy", 1, true},  {u"hard", 1, true},    {u"hard", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ib " << c.ib);
        difficulty = c.level;
        area6_player_list->clear();
        auto q = walker(0);
        auto s = shot(53, 0.0f, 0.0f);
        s->ib = c.ib;
        s->fb = static_cast<float>(k_left + 2);  // inside the body whichever rectangle reads it
        s->fa = static_cast<float>(k_top + 5);
        hit_topdown_players_with_enemy_shot(*s);
        EXPECT_EQ(q->state == 9, c.kills);
        EXPECT_EQ(s->ib, c.ib) << "the circling point is not changed by a kill";
    }
}

// What a kill does to the shot, and whether it may then kill the second player in the same pass.
TEST_F(TopdownShots, AKillSpendsStopsOrLeavesTheShot) {
    struct Case {
        const char* what;
        int type;
        int state;
        int state_after;
        int hit_after;
        bool kills_both;
    };
    const Case cases[] = {
        {"48 splashes", 48, 0, 3, 1, false},  {"49 is spent", 49, 0, 1, 0, false},
        {"51 splashes", 51, 2, 3, 1, false},  {"59 splashes", 59, 2, 3, 1, false},
        {"58 stops", 58, 1, 3, 0, false},     {"61 stops", 61, 2, 3, 0, false},
        {"62 stops, yet state 3 is below its 4", 62, 0, 3, 0, true},     {"56 flies on", 56, 0, 0, 0, true},
        {"414 flies on", 414, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        area6_player_list->clear();
        auto first = walker(1);
        auto second = walker(0);
        // A point inside both bodies, which stand on each other.
        auto s = shot(c.type, static_cast<float>(k_left + 5), static_cast<float>(k_top + 8), c.state);
        s->fb = s->x;
        s->fa = s->y;
        hit_topdown_players_with_enemy_shot(*s);
        EXPECT_EQ(first->state, 9);
        EXPECT_EQ(second->state == 9, c.kills_both);
        EXPECT_EQ(s->state, c.state_after);
        EXPECT_EQ(s->hit, c.hit_after);
        EXPECT_EQ(current_area6_player, second) << "left on the last player";
    }
}

// The dart's two rows: whichever way it points, a player in reach loses one life and the dart
// stops, so it spares a second player its rectangle also touches.
TEST_F(TopdownShots, TheDartKillsOnce) {
    for (int state : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "state " << state);
        area6_player_list->clear();
        clear_sounds();
        auto first = walker(1);
        auto second = walker(0, k_px, k_py - 20.0f);  // body y 191..212
        // At y 212 the down row covers 212..224 and the up row 201..213: each touches both bodies.
        auto dart = shot(58, static_cast<float>(k_left + 3), 212.0f, state);
        hit_topdown_players_with_enemy_shot(*dart);
        EXPECT_EQ(first->lives, 2);
        EXPECT_EQ(second->lives, 3) << "the stopped dart kills nobody else";
        EXPECT_EQ(sounds().size(), 1u);
        EXPECT_EQ(dart->state, 3);
    }
}

TEST_F(TopdownShots, ProtectedOrDyingPlayersAreNotKilledNorStopTheShot) {
    struct Case {
        const char* what;
        int state, no_hit;
    };
    const Case cases[] = {{"dying", 9, 0}, {"out", 999, 0}, {"protected", 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        area6_player_list->clear();
        clear_sounds();
        auto q = walker(0);
        q->state = c.state;
        q->no_hit = c.no_hit;
        auto s = shot(48, static_cast<float>(k_left + 3), static_cast<float>(k_top + 3), 0);
        hit_topdown_players_with_enemy_shot(*s);
        EXPECT_EQ(q->state, c.state);
        EXPECT_EQ(q->lives, 3);
        EXPECT_EQ(s->state, 0);
        EXPECT_EQ(s->hit, 0);
        EXPECT_TRUE(sounds().empty());
    }
}

// Types 51 and 61 in state 1 aim once, at (x + 19, y + 20) of the first player they may choose.
TEST_F(TopdownShots, TwoBulletsAimOnceAtTheirPlayer) {
    struct Case {
        const char* what;
        int type;
        int in_play;
        int ib;
        std::vector<int> indexes;  // the players in list order
        int aimed_at;              // list position aimed at, -1 none
    };
    const Case cases[] = {
        {"51, one in play: the first player", 51, 1, 1, {1, 0}, 0},
        {"61, one in play: the first player", 61, 1, 0, {0}, 0},
        {"51, two in play: the one ib names", 51, 2, 0, {1, 0}, 1},
        {"61, two in play: the one ib names", 61, 2, 1, {1, 0}, 0},
        {"51, two in play, ib names nobody in the list", 51, 2, 1, {0}, -1},
        {"61, two in play, ib out of range", 61, 2, 7, {1, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        area6_player_list->clear();
        players_in_play = c.in_play;
        std::vector<std::shared_ptr<c_player2>> qs;
        for (std::size_t i = 0; i < c.indexes.size(); ++i)
            qs.push_back(walker(c.indexes[i], 300.0f + 100.0f * static_cast<float>(i), 50.0f));
        auto s = shot(c.type, 10.0f, 20.0f, 1);
        s->ib = c.ib;
        hit_topdown_players_with_enemy_shot(*s);
        if (c.aimed_at < 0) {
            EXPECT_EQ(s->state, 1) << "never aims";
            EXPECT_EQ(s->fb, 0.0f);
        } else {
            const c_player2& q = *qs[static_cast<std::size_t>(c.aimed_at)];
            EXPECT_EQ(s->state, 2);
            EXPECT_FLOAT_EQ(s->fb, point_angle(10.0f, 20.0f, q.x + 19.0f, q.y + 20.0f));
            const float heading = s->fb;
            for (auto& other : qs) other->x += 500.0f;
            hit_topdown_players_with_enemy_shot(*s);
            EXPECT_EQ(s->fb, heading) << "aims once";
        }
    }
}

// The aim is taken before that player's lethal test and whether the player is alive or not; a
// bullet that never aims is still lethal in state 1.
TEST_F(TopdownShots, AimingComesFirstAndIsLethalInStateOne) {
    auto dying = walker(0);
    dying->state = 9;
    auto s = shot(51, static_cast<float>(k_left + 3), static_cast<float>(k_top + 3), 1);
    hit_topdown_players_with_enemy_shot(*s);
    EXPECT_EQ(s->state, 2) << "aimed at the dying player";

    area6_player_list->clear();
    players_in_play = 2;
    auto q = walker(0);
    auto lost = shot(61, static_cast<float>(k_left + 3), static_cast<float>(k_top + 3), 1);
    lost->ib = 1;
    hit_topdown_players_with_enemy_shot(*lost);
    EXPECT_EQ(q->state, 9) << "state 1 is below 3";
    EXPECT_EQ(lost->state, 3);

    area6_player_list->clear();
    players_in_play = 1;
    auto r = walker(0);
    auto aimed = shot(51, static_cast<float>(k_left + 3), static_cast<float>(k_top + 3), 1);
    hit_topdown_players_with_enemy_shot(*aimed);
    EXPECT_EQ(r->state, 9) << "aimed, then killed in the same pass";
    EXPECT_EQ(aimed->state, 3);
}

// The charge glow copies the last move of the player whose index its ib names.
TEST_F(TopdownShots, TheChargeGlowRidesWithItsGun) {
    auto p2 = walker(1);
    p2->frame_dx = 1.5f;
    p2->frame_dy = -0.5f;
    auto p1 = walker(0);
    p1->frame_dx = -2.0f;
    p1->frame_dy = 2.0f;
    for (int ib : {0, 1}) {
        auto glow = shot(428, 0.0f, 0.0f);
        glow->ib = ib;
        hit_topdown_players_with_enemy_shot(*glow);
        const c_player2& owner = ib == 0 ? *p1 : *p2;
        EXPECT_EQ(glow->fa, owner.frame_dx);
        EXPECT_EQ(glow->fd, owner.frame_dy);
    }
    auto stray = shot(428, 0.0f, 0.0f);
    stray->ib = 5;
    stray->fa = 7.0f;
    hit_topdown_players_with_enemy_shot(*stray);
    EXPECT_EQ(stray->fa, 7.0f) << "no player of that index";
    EXPECT_EQ(p1->state, 2);
    EXPECT_EQ(p2->state, 2);
}

// A type without a rule passes, whatever its numbers.
TEST_F(TopdownShots, OtherTypesPassThePlayersBy) {
    auto q = walker(0);
    for (int type : {-1, 0, 9, 50, 52, 55, 63, 400, 429, 100000}) {
        auto s = shot(type, static_cast<float>(k_left + 3), static_cast<float>(k_top + 3), 0);
        s->fb = s->x;
        s->fa = s->y;
        hit_topdown_players_with_enemy_shot(*s);
        EXPECT_EQ(q->state, 2) << type;
    }
}

}  // namespace test_shot_hits_topdown
}  // namespace zv
