// The bomb: the kinds it strikes with their rectangles, conditions and credit, the struck window
// and its edges, its 14 striking updates and the 15th that ends it, a second bomb, two players,
// and the enemy shots it spends or defuses.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "actor_test_support.h"
#include "actors/actor.h"
#include "actors/bomb_blast.h"
#include "actors/powerups/powerup.h"
#include "actors/projectile.h"
#include "data/progress.h"
#include "data/world.h"
#include "players/player.h"

namespace zv {
namespace test_bomb_blast {

// The fixture's actors start with i11 at this index, so a strike that credits a player shows as
// i11 changing to that player's index, and one that does not leaves it at 7.
constexpr int k_nobody = 7;  // i11 before any strike: no player has this index

// With the camera at (1000, 200), the struck window the cases work from is 985 .. 1335 by 185 ..
// 455: from 15 pixels left of and above the camera to 335 right of it and 255 below it.
class BombBlast : public test::ActorWorld {
protected:
    void SetUp() override {
        test::ActorWorld::SetUp();
        camera_x = 1000.0f;
        camera_y = 200.0f;
    }
    // A living player (state 1, one life) at y 300, appended to player_list; the order of calls
    // sets the order in which the bomb walks the players.
    static std::shared_ptr<c_player> player(int index, float x) {
        auto p = std::make_shared<c_player>();
        p->state = 1, p->lives = 1, p->player_index = index, p->x = x, p->y = 300.0f;
        player_list->add_last(p);
        return p;
    }
    static std::shared_ptr<c_med> actor(int kind, float x, float y) {
        auto a = std::make_shared<c_med>();
        a->kind = kind, a->x = x, a->y = y, a->i11 = k_nobody;
        actor_list->add_last(a);
        return a;
    }
    // Variant 5 and sprite 9 are markers: a defused shot shows variant 2, and type 436 also shows
    // sprite 0.
    static std::shared_ptr<c_pats> shot(int type, float x, float y) {
        auto s = std::make_shared<c_pats>();
        s->kind = type, s->x = x, s->y = y, s->variant = 5, s->sprite = 9;
        enemy_shot_list->add_last(s);
        return s;
    }
    // One update of a bomb just taken.
    static void strike_once() {
        // Setting both flags before each call makes every call the first striking update of a
        // fresh bomb, whatever an earlier case left behind.
        bomb_active = 1;
        bomb_frames = 0;
        update_bomb_blast();
    }
};

// The fields a strike may write.
struct Struck {
    int state, timer, i1, i11;
    float f1, f3;
    // The defaulted == lets one EXPECT_EQ check all six fields, and the operator<< below lets
    // gtest print both sides when they differ.
    bool operator==(const Struck&) const = default;
};
Struck struck_fields(const c_med& a) { return {a.state, a.timer, a.i1, a.i11, a.f1, a.f3}; }
std::ostream& operator<<(std::ostream& out, const Struck& s) {
    return out << "{state " << s.state << ", timer " << s.timer << ", i1 " << s.i1 << ", i11 " << s.i11 << ", f1 "
               << s.f1 << ", f3 " << s.f3 << "}";
}

TEST_F(BombBlast, EachStruckKindMeetsItsConditionGetsItsEffectAndCreditsThePlayer) {
    struct Case {
        const char* what;
        int kind;
        float x;  // the player stands at 1100
        int state, frame, timer, i1;
        Struck after;
    };
    // Index 1 is used rather than 0, so a credit differs both from k_nobody and from the default
    // index.
    constexpr int p = 1;  // the player's index, credited in i11
    const Case cases[] = {
        {"5 ready", 5, 1100, 1, 20, 0, 0, {2, 0, 0, p, 0, 0}},
        {"5 before frame 20", 5, 1100, 1, 19, 0, 0, {1, 0, 0, k_nobody, 0, 0}},
        {"5 in state 0", 5, 1100, 0, 30, 0, 0, {0, 0, 0, k_nobody, 0, 0}},
        {"6 right of the player", 6, 1113, 3, 0, 0, 0, {7, 0, 0, p, 3, 0}},
        {"6 12 pixels right: the left fall", 6, 1112, 3, 0, 0, 0, {8, 0, 0, p, 3, 0}},
        {"6 already falling (state 7)", 6, 1113, 7, 0, 0, 0, {7, 0, 0, k_nobody, 0, 0}},
        {"6 in state 8", 6, 1050, 8, 0, 0, 0, {8, 0, 0, k_nobody, 0, 0}},
        {"8 with its timer clear", 8, 1100, 4, 0, 0, 0, {0, 1, 0, p, 0, 0}},
        {"8 already set off", 8, 1100, 4, 0, 5, 0, {4, 5, 0, k_nobody, 0, 0}},
        {"9 right of the player", 9, 1200, 10, 0, 0, 0, {11, 0, 0, p, 3, 0}},
        {"9 left of the player", 9, 1000, 0, 0, 0, 0, {12, 0, 0, p, 3, 0}},
        {"9 already falling (state 11)", 9, 1200, 11, 0, 0, 0, {11, 0, 0, k_nobody, 0, 0}},
        {"10 always", 10, 1100, 4, 0, 0, 9, {4, 0, 3, p, 0, 0}},
        {"11 below 8", 11, 1100, 0, 0, 0, 7, {0, 0, 8, p, 0, 0}},
        {"11 at 8", 11, 1100, 0, 0, 0, 8, {0, 0, 8, k_nobody, 0, 0}},
        {"43 in state 1", 43, 1100, 1, 0, 0, 0, {2, 0, 0, k_nobody, 0, 0}},
        {"43 in state 2", 43, 1100, 2, 0, 0, 0, {2, 0, 0, k_nobody, 0, 0}},
        {"45 in state 0", 45, 1100, 0, 0, 0, 0, {2, 0, 0, k_nobody, 0, 0}},
        {"45 in state 3", 45, 1100, 3, 0, 0, 0, {3, 0, 0, k_nobody, 0, 0}},
        {"46 in state 6", 46, 1100, 6, 0, 0, 0, {7, 0, 0, k_nobody, 0, 3}},
        {"46 in state 7", 46, 1100, 7, 0, 0, 0, {7, 0, 0, k_nobody, 0, 0}},
        {"48 with i1 0", 48, 1100, 0, 0, 0, 0, {0, 0, 1, k_nobody, 0, 0}},
        {"48 with i1 2", 48, 1100, 0, 0, 0, 2, {0, 0, 2, k_nobody, 0, 0}},
        {"50 always", 50, 1100, 1, 0, 0, 0, {3, 0, 0, k_nobody, 0, 0}},
        {"113 in state 1", 113, 1100, 1, 0, 0, 0, {2, 0, 0, k_nobody, 0, 0}},
        {"113 in state 0", 113, 1100, 0, 0, 0, 0, {0, 0, 0, k_nobody, 0, 0}},
        {"7 is not struck", 7, 1100, 0, 0, 0, 0, {0, 0, 0, k_nobody, 0, 0}},
        {"12 is not struck", 12, 1100, 1, 0, 0, 0, {1, 0, 0, k_nobody, 0, 0}},
    };
    // One player for every case; actor_list is cleared each time, so each strike sees a single
    // actor and current_actor must end on it.
    player(p, 1100.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        actor_list->clear();
        auto a = actor(c.kind, c.x, 300.0f);
        a->state = c.state, a->frame = c.frame, a->timer = c.timer, a->i1 = c.i1;
        strike_once();
        EXPECT_EQ(struck_fields(*a), c.after);
        // No kind's strike touches frame, even kind 5, whose condition reads it.
        EXPECT_EQ(a->frame, c.frame);
        EXPECT_EQ(current_actor, a);
    }
}

TEST_F(BombBlast, AnActorWhoseRectangleJustTouchesTheWindowIsStruck) {
    // The camera at (1000.7, 200.9): the window is 985 .. 1335 by 185 .. 455.
    camera_x = 1000.7f;
    // The fractional camera checks that the window's edges are truncated: 1000.7 and 200.9 give
    // the same 985 .. 1335 by 185 .. 455 as whole numbers would.
    camera_y = 200.9f;
    struct Case {
        const char* what;
        int kind;
        float x, y;
        bool struck;
    };
    // Kind 10's rectangle is (x - 7, y - 7) 15 by 16; kind 5's (x - 75, y - 105) 10 by 110; kind
    // 43's (x + 18, y + 16) 12 by 200.
    const Case cases[] = {
        {"10: right edge on the window's left", 10, 977.0f, 300.0f, true},
        {"10: one pixel further left", 10, 976.0f, 300.0f, false},
        {"10: a fraction right of that truncates back onto the edge", 10, 977.9f, 300.0f, true},
        {"10: left edge on the window's right", 10, 1342.0f, 300.0f, true},
        {"10: one pixel further right", 10, 1343.0f, 300.0f, false},
        {"10: bottom on the window's top", 10, 1100.0f, 176.0f, true},
        {"10: one pixel higher", 10, 1100.0f, 175.0f, false},
        {"10: top on the window's bottom", 10, 1100.0f, 462.0f, true},
        {"10: one pixel lower", 10, 1100.0f, 463.0f, false},
        {"5: far right of its point, its column on the window's right", 5, 1410.0f, 300.0f, true},
        {"5: one pixel further", 5, 1411.0f, 300.0f, false},
        {"43: hanging from above onto the window's top", 43, 1100.0f, -31.0f, true},
        {"43: one pixel higher", 43, 1100.0f, -32.0f, false},
    };
    player(0, 1100.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        actor_list->clear();
        auto a = actor(c.kind, c.x, c.y);
        // State 1 and frame 20 meet the conditions of kinds 5 and 43, so only the rectangle
        // decides whether they are struck.
        a->state = 1, a->frame = 20;
        strike_once();
        // Kind 10 shows a strike by its i1 becoming 3; kinds 5 and 43 by moving to state 2.
        const bool struck = c.kind == 10 ? a->i1 == 3 : a->state == 2;
        EXPECT_EQ(struck, c.struck);
    }
}

TEST_F(BombBlast, ItStrikesOnFourteenUpdatesAndTheFifteenthOnlyEndsIt) {
    player(0, 1100.0f);
    auto a = actor(10, 1100.0f, 300.0f);
    auto bullet = shot(9, 1100.0f, 300.0f);
    bomb_active = 1;
    std::vector<int> struck_on;
    // i1 and the bullet's state are reset each update so every update's strike is seen afresh;
    // updates 16 and 17 check that nothing restarts once the bomb has ended.
    for (int update = 1; update <= 17; ++update) {
        a->i1 = 0;
        bullet->state = 1;
        update_bomb_blast();
        if (a->i1 == 3) struck_on.push_back(update);
        EXPECT_EQ(bullet->state == 3, a->i1 == 3) << update;
        // bomb_frames counts 1 .. 14 on the striking updates; the 15th update zeroes it and clears
        // bomb_active without striking.
        EXPECT_EQ(bomb_frames, update <= 14 ? update : 0) << update;
        EXPECT_EQ(bomb_active, update <= 14 ? 1 : 0) << update;
    }
    std::vector<int> expected;
    for (int u = 1; u <= 14; ++u) expected.push_back(u);
    EXPECT_EQ(struck_on, expected);
}

TEST_F(BombBlast, ASecondBombTakenWhileOneRunsDoesNotRestartTheCount) {
    struct Case {
        int taken_on;      // the update whose power-up pass gives the player a second bomb
        int last_running;  // the last update that ends with the bomb running
    };
    // Taken on the update that ends the first bomb, it starts a bomb of its own.
    const Case cases[] = {{1, 14}, {5, 14}, {14, 14}, {15, 29}};
    // The power-up is placed inside the player's 20 by 30 box, so the power-up pass in the same
    // update picks it up.
    current_area = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taken_on);
        player_list->clear();
        powerup_list->clear();
        auto p = player(0, 1100.0f);
        p->box_w = 20, p->box_h = 30;
        bomb_active = 1;
        bomb_frames = 0;
        int last_running = 0;
        for (int update = 1; update <= 40; ++update) {
            // The blast runs before the power-up pass. Taken on update 14, the bomb still ends on
            // 15; taken on 15, after that update's blast has ended the first bomb, a new one runs
            // and strikes on 16 .. 29, so 29 is the last update it is running.
            update_bomb_blast();
            if (update == c.taken_on) spawn_powerup(1105, 310, 7, 2, 0.0f);
            update_powerup_list();
            if (bomb_active == 1) last_running = update;
        }
        EXPECT_EQ(last_running, c.last_running);
        EXPECT_EQ(bomb_frames, 0);
    }
}

TEST_F(BombBlast, WithTwoPlayersTheWalkRunsTwiceAndUnconditionalKindsAreStruckTwice) {
    // Player 2 stands first in the list, as the game puts it there.
    player(1, 1000.0f);
    player(0, 1300.0f);
    auto no_condition = actor(10, 1100.0f, 300.0f);
    auto runner = actor(6, 1100.0f, 300.0f);  // right of player 2, left of player 1
    auto counter = actor(11, 1100.0f, 300.0f);
    auto plank = actor(50, 1100.0f, 300.0f);
    no_condition->i1 = 0;
    counter->i1 = 0;
    strike_once();
    EXPECT_EQ(no_condition->i1, 3);
    // Kind 10 is struck on both walks, so its credit is the one from the second walk, for index 0.
    EXPECT_EQ(no_condition->i11, 0);  // the last player in the list
    EXPECT_EQ(runner->state, 7);      // struck by the first walk only: right of player 2
    // The first walk puts the runner in state 7, and an actor already in state 7 is not struck
    // again, so the credit for index 1 stays.
    EXPECT_EQ(runner->i11, 1);
    // Kind 11 keeps index 1: its i1 is at 8 after the first walk, and the second walk leaves an i1
    // of 8 alone.
    EXPECT_EQ(counter->i11, 1);
    EXPECT_EQ(plank->state, 3);
    EXPECT_EQ(current_player, player_list->last());
}

// No player is added: the actor walk runs once per player, so here no actor is struck, while the
// enemy shots are still handled.
TEST_F(BombBlast, WithNoSideViewPlayerNoActorIsStruckButTheShotsAre) {
    auto a = actor(10, 1100.0f, 300.0f);
    a->i1 = 0;
    struct Case {
        const char* what;
        int type;
        float x, y;
        int state, variant, sprite;  // after the strike; placed as state 1, variant 5, sprite 9
    };
    // The window is 985 .. 1335 by 185 .. 455; a bullet's box is (x - 3, y - 3) 6 by 6.
    const Case cases[] = {
        {"bullet 9 in view splashes", 9, 1100.0f, 300.0f, 3, 5, 9},
        {"bullet 19 in view splashes", 19, 1100.0f, 300.0f, 3, 5, 9},
        {"bullet 9 touching the window's left", 9, 982.0f, 300.0f, 3, 5, 9},
        {"bullet 9 one pixel beyond", 9, 981.0f, 300.0f, 1, 5, 9},
        {"bullet 19 below the window", 19, 1100.0f, 459.0f, 1, 5, 9},
        {"bomb 10 out of view is defused", 10, 5000.0f, 9000.0f, 1, 2, 9},
        {"shot 436 out of view is defused and hidden", 436, -4000.0f, 0.0f, 1, 2, 0},
        {"type 11 is left alone", 11, 1100.0f, 300.0f, 1, 5, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enemy_shot_list->clear();
        auto s = shot(c.type, c.x, c.y);
        s->state = 1;
        strike_once();
        EXPECT_EQ(s->state, c.state);
        EXPECT_EQ(s->variant, c.variant);
        EXPECT_EQ(s->sprite, c.sprite);
    }
    EXPECT_EQ(a->i1, 0);
    EXPECT_EQ(a->i11, k_nobody);
}

TEST_F(BombBlast, WithoutABombNothingIsStruck) {
    player(0, 1100.0f);
    auto a = actor(50, 1100.0f, 300.0f);
    auto s = shot(10, 1100.0f, 300.0f);
    // bomb_active is left as the fixture has it, so three updates strike nothing and leave
    // bomb_frames at 0.
    for (int i = 0; i < 3; ++i) update_bomb_blast();
    EXPECT_EQ(a->state, 0);
    EXPECT_EQ(s->variant, 5);
    EXPECT_EQ(bomb_frames, 0);
}

}  // namespace test_bomb_blast
}  // namespace zv
