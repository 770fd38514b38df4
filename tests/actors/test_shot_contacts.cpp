// The enemy shot's contact step on its own: bullets against boxes of each kind, the drop landing,
// the debris bounce, the detonations, the one-update carriers and the two scripted events.
#include <gtest/gtest.h>

#include <memory>

#include "actors/placement.h"
#include "actor_test_support.h"
#include "allocation_counter.h"
#include "actors/actor.h"
#include "actors/particle.h"
#include "actors/projectile.h"
#include "actors/shots/shot_passes.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/colbox.h"
#include "levels/prop.h"
#include "players/player.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_shot_contacts {

class ShotContacts : public ActorWorld {
protected:
    void SetUp() override {
        ActorWorld::SetUp();
        snd_stomp = std::make_shared<c_Sound>();
        snd_blow = std::make_shared<c_Sound>();
    }
    static std::shared_ptr<c_colbox> box(int x, int y, int w, int h, int kind, int active = 1) {
        return place_box(x, y, w, h, kind, active);
    }
    static std::shared_ptr<c_pats> shot(int type, float x = 200.0f, float y = 100.0f) {
        auto s = std::make_shared<c_pats>();
        s->kind = type;
        s->x = x;
        s->y = y;
        enemy_shot_list->add_last(s);
        return s;
    }
    static std::shared_ptr<c_med> actor(int kind, float x, float y, int state = 0, int i6 = 0) {
        auto a = std::make_shared<c_med>();
        a->kind = kind;
        a->x = x;
        a->y = y;
        a->state = state;
        a->i6 = i6;
        actor_list->add_last(a);
        return a;
    }
    static void collide(const std::shared_ptr<c_pats>& s) {
        current_enemy_shot = s;
        collide_enemy_shot(*s);
    }
    static int actors_of_kind(int kind) {
        int n = 0;
        for (const auto& a : *actor_list)
            if (a->kind == kind) ++n;
        return n;
    }
};

// A bullet centred on the box's corner region; the fields that pick the kind-1 rows vary.
TEST_F(ShotContacts, BulletsStopOnTheBoxKindsOfTheirRows) {
    const struct Case {
        int type, box_kind, ib, dir, active, state_after;
    } cases[] = {
        {9, 0, 0, 0, 1, 3},  {9, 1, 0, 0, 1, 0},  {9, 2, 0, 0, 1, 0},   // only solid boxes stop type 9
        {29, 0, 0, 0, 1, 0}, {29, 1, 0, 0, 1, 3}, {29, 2, 0, 0, 1, 0},  // type 29 only platforms
        {12, 0, 1, 1, 1, 3}, {12, 1, 0, 0, 1, 3}, {12, 1, 1, 0, 1, 0}, {12, 1, 0, 1, 1, 0}, {12, 2, 0, 0, 1, 0},
        {19, 0, 0, 0, 1, 3}, {19, 1, 2, 0, 1, 3}, {19, 1, 0, 0, 1, 0}, {19, 1, 1, 0, 1, 0},
        {11, 0, 0, 0, 0, 3}, {9, 0, 0, 0, 0, 3},  {61, 0, 0, 0, 0, 3},  // inactive boxes still stop them
        {40, 0, 0, 0, 0, 0}, {40, 0, 0, 0, 1, 3},                       // type 40 needs an active box
        {500, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 1, 0},                      // no rows: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " box kind " << c.box_kind << " ib " << c.ib << " dir "
                                        << c.dir << " active " << c.active);
        colbox_list->clear();
        enemy_shot_list->clear();
        box(195, 95, 10, 10, c.box_kind, c.active);
        auto s = shot(c.type);
        s->fb = 200.0f;  // type 40 tests its path point (fb, fa)
        s->fa = 100.0f;
        s->ib = c.ib;
        s->dir = c.dir;
        collide(s);
        EXPECT_EQ(s->state, c.state_after);
        EXPECT_EQ(s->remove, 0);
    }
}

// Type 9's rectangle is (x - 2, y - 2, 5, 5), edges included: a box whose left edge is at x + 3
// stops it, one a pixel further does not; the sum is truncated toward zero after it is formed.
TEST_F(ShotContacts, BulletRectangleTouchesAtItsEdges) {
    const struct Case {
        float x;
        int box_x, state_after;
    } cases[] = {{200.0f, 203, 3},  {200.0f, 204, 0}, {200.9f, 204, 0}, {201.0f, 204, 3},
                 {200.0f, 188, 3},  {200.0f, 187, 0}, {-0.5f, -13, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " box x " << c.box_x);
        colbox_list->clear();
        box(c.box_x, 90, 10, 20, 0);
        auto s = shot(9, c.x);
        collide(s);
        EXPECT_EQ(s->state, c.state_after);
    }
}

// Type 41 lands only when falling faster than 3, and only on active solid boxes: it snaps 16
// pixels above the box top.
TEST_F(ShotContacts, DropLandsOnlyWhenFallingFast) {
    const struct Case {
        float fa;
        int box_kind, active, variant_after;
        float y_after;
    } cases[] = {
        {-3.0f, 0, 1, 0, 100.0f}, {-3.01f, 0, 1, 1, 94.0f}, {-6.0f, 0, 1, 1, 94.0f}, {2.0f, 0, 1, 0, 100.0f},
        {-6.0f, 0, 0, 0, 100.0f}, {-6.0f, 1, 1, 0, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fa " << c.fa << " box kind " << c.box_kind << " active " << c.active);
        colbox_list->clear();
        box(210, 110, 40, 20, c.box_kind, c.active);
        auto s = shot(41);
        s->fa = c.fa;
        collide(s);
        EXPECT_EQ(s->variant, c.variant_after);
        EXPECT_FLOAT_EQ(s->y, c.y_after);
    }
}

// Type 407's bounce: halves and turns fb, loses fa / 1.4, copies fb to fe and sets dir; a platform
// also lifts it to rest on the top edge; two boxes bounce it twice.
TEST_F(ShotContacts, DebrisBounceValues) {
    const struct Case {
        int box_kind, ib, boxes;
        float y_after, fb_after, fa_after;
        int dir_after;
    } cases[] = {
        {0, 0, 1, 100.0f, -2.0f, -2.8f / 1.4f, 1},
        {0, 1, 1, 100.0f, -2.0f, -2.8f / 1.4f, 2},
        {1, 1, 1, 98.0f, -2.0f, -2.8f / 1.4f, 1},
        {2, 1, 1, 100.0f, -2.0f, -2.8f / 1.4f, 1},
        {0, 0, 2, 100.0f, 1.0f, -2.8f / 1.4f / 1.4f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "box kind " << c.box_kind << " ib " << c.ib << " boxes " << c.boxes);
        colbox_list->clear();
        for (int i = 0; i < c.boxes; ++i) box(199, 99, 10, 10, c.box_kind, 0);
        auto s = shot(407);
        s->ib = c.ib;
        s->fb = 4.0f;
        s->fa = -2.8f;
        collide(s);
        EXPECT_FLOAT_EQ(s->y, c.y_after);
        EXPECT_FLOAT_EQ(s->fb, c.fb_after);
        EXPECT_FLOAT_EQ(s->fe, c.fb_after);
        EXPECT_FLOAT_EQ(s->fa, c.fa_after);
        EXPECT_EQ(s->dir, c.dir_after);
    }
}

// A set-off bomb leaves the killing blast where it stands; type 13 at variant 2 a small effect
// actor instead. The detonation comes before the box test of the same update.
TEST_F(ShotContacts, DetonationsLeaveTheirBlastOrEffect) {
    const struct Case {
        int type, variant, state, blasts, effects;
    } cases[] = {
        {10, 1, 0, 1, 0}, {21, 1, 0, 1, 0}, {22, 1, 0, 1, 0}, {23, 1, 0, 1, 0}, {13, 1, 0, 1, 0},
        {13, 2, 0, 0, 1}, {30, 0, 3, 1, 0}, {30, 1, 0, 0, 0}, {22, 0, 0, 0, 0}, {10, 2, 0, 0, 0}, {9, 1, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " variant " << c.variant << " state " << c.state);
        particle_list->clear();
        actor_list->clear();
        enemy_shot_list->clear();
        auto s = shot(c.type, 200.7f, 100.9f);
        s->variant = c.variant;
        s->state = c.state;
        collide(s);
        int blasts = 0;
        for (const auto& p : *particle_list) {
            if (p->kind != 2) continue;
            ++blasts;
            EXPECT_FLOAT_EQ(p->x, 200.0f);
            EXPECT_FLOAT_EQ(p->y, 100.0f);
        }
        EXPECT_EQ(blasts, c.blasts);
        EXPECT_EQ(actors_of_kind(112), c.effects);
        for (const auto& a : *actor_list) EXPECT_EQ(a->i6, 2);
    }
}

// A bomb that a box sets off this update blasts on the next, not twice.
TEST_F(ShotContacts, BoxSetsBombOffForTheNextUpdate) {
    box(195, 95, 10, 10, 0);
    auto s = shot(10);
    collide(s);
    EXPECT_EQ(s->variant, 1);
    EXPECT_EQ(particle_list->count(), 0);
    collide(s);
    EXPECT_EQ(particle_list->count(), 1);
}

// Each carrier acts on the actors its row names and removes itself at the end of its one visit,
// whatever it found.
TEST_F(ShotContacts, CarriersActOnceOnTheirActors) {
    const struct Case {
        int type, kind, i6, state;
        float dx, dy;  // the actor relative to the shot
        int state_after, i7_after, i4_after;
    } cases[] = {
        {89, 101, 5, 0, 9.0f, 1.0f, 3, 0, 0},   {89, 101, 6, 0, 0.0f, 1.0f, 0, 0, 0},
        {89, 101, 0, 0, 10.0f, 1.0f, 0, 0, 0},  {89, 101, 0, 0, 0.0f, 0.0f, 0, 0, 0},
        {89, 100, 0, 0, 0.0f, 1.0f, 0, 0, 0},   {90, 101, 6, 0, -9.0f, 50.0f, 4, 0, 0},
        {90, 101, 6, 1, 0.0f, 0.0f, 1, 0, 0},   {90, 101, 5, 0, 0.0f, 0.0f, 0, 0, 0},
        {411, 61, 0, 0, 500.0f, -1.0f, 3, 1, 0}, {411, 61, 0, 0, 0.0f, 1.0f, 0, 0, 1},
        {411, 61, 0, 0, 0.0f, 0.0f, 0, 0, 0},   {412, 59, 0, 0, 79.0f, -79.0f, 4, 0, 0},
        {412, 59, 0, 0, 80.0f, 0.0f, 0, 0, 0},  {418, 94, 0, 1, 1.0f, 14.0f, 3, 0, 0},
        {418, 94, 0, 2, -1.0f, -14.0f, 4, 0, 0}, {418, 94, 0, 2, 1.0f, 0.0f, 2, 0, 0},
        {418, 94, 0, 1, 1.0f, 15.0f, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " kind " << c.kind << " i6 " << c.i6 << " state "
                                        << c.state << " at " << c.dx << "," << c.dy);
        actor_list->clear();
        enemy_shot_list->clear();
        auto s = shot(c.type);
        auto a = actor(c.kind, 200.0f + c.dx, 100.0f + c.dy, c.state, c.i6);
        collide(s);
        EXPECT_EQ(a->state, c.state_after);
        EXPECT_EQ(a->i7, c.i7_after);
        EXPECT_EQ(a->i4, c.i4_after);
        EXPECT_EQ(s->remove, 1);
    }
}

TEST_F(ShotContacts, FlungShardTakesItsTwoDrawsInOrder) {
    auto s = shot(90);
    auto a = actor(101, 200.0f, 100.0f, 0, 6);
    random_seed = 1234;
    collide(s);
    const int seed_after = random_seed;
    random_seed = 1234;
    const float lift = math_rnd_range(1.0f, 2.0f);
    const float drift = math_rnd_range(0.7f, -0.7f);
    EXPECT_EQ(random_seed, seed_after);
    EXPECT_FLOAT_EQ(a->f2, lift);
    EXPECT_FLOAT_EQ(a->f3, drift);
    EXPECT_GE(a->f2, 1.0f);
    EXPECT_LE(a->f2, 2.0f);
}

// In the pass a carrier lives exactly one visit, even with no actor at all.
TEST_F(ShotContacts, CarrierLeavesTheListAfterOneVisit) {
    for (int type : {89, 90, 411, 412, 418}) {
        SCOPED_TRACE(type);
        enemy_shot_list->clear();
        shot(type);
        update_enemy_shot_list();
        EXPECT_EQ(enemy_shot_list->count(), 0);
    }
}

// The area-1 arena drops every box right of x 4488 on frame 131 of its event with boss_phase 3.
TEST_F(ShotContacts, ArenaDropsItsBoxesOnlyOnFrame131InPhase3) {
    const struct Case {
        int frame, phase;
        bool dropped;
    } cases[] = {{131, 3, true}, {130, 3, false}, {132, 3, false}, {131, 2, false}, {131, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " phase " << c.phase);
        colbox_list->clear();
        auto left = box(4488, 100, 10, 10, 0, 0);
        auto right = box(4489, 300, 10, 10, 1, 0);
        auto s = shot(14);
        s->frame = c.frame;
        boss_phase = c.phase;
        collide(s);
        EXPECT_EQ(left->remove, 0);
        EXPECT_EQ(right->remove, c.dropped ? 1 : 0);
        EXPECT_EQ(s->remove, 0);
    }
}

// The escape ship lands once: the guards go, the scroll stops, the landing site appears; the
// update its ic is 1 lifts player 2 only and clears the props.
TEST_F(ShotContacts, EscapeShipLandsOnceAndLiftsPlayerTwo) {
    auto guard = actor(109, 10.0f, 10.0f);
    auto other = actor(110, 10.0f, 10.0f);
    auto p1 = std::make_shared<c_player>();
    p1->player_index = 0;
    p1->y = 50.0f;
    auto p2 = std::make_shared<c_player>();
    p2->player_index = 1;
    p2->y = 50.0f;
    player_list->add_last(p1);
    player_list->add_last(p2);
    prop_list->add_last(std::make_shared<c_dun>());
    prop_list->add_last(std::make_shared<c_dun>());
    area7_scroll_speed = 3.0f;

    auto s = shot(446);
    s->ib = 1;
    s->dir = 1;
    s->fd = 5.0f;
    collide(s);
    EXPECT_EQ(guard->remove, 1);
    EXPECT_EQ(other->remove, 0);
    EXPECT_FLOAT_EQ(area7_scroll_speed, 0.0f);
    EXPECT_EQ(escape_phase, 1);
    EXPECT_EQ(s->sprite, 1);
    ASSERT_EQ(actors_of_kind(126), 1);
    EXPECT_FLOAT_EQ(actor_list->last()->x, 8488.0f);
    EXPECT_FLOAT_EQ(actor_list->last()->y, 1629.0f);
    EXPECT_FLOAT_EQ(p2->y, 50.0f);
    EXPECT_EQ(prop_list->count(), 2);

    // Again: no second landing; ic 1 lifts player 2 by 8 and takes the props.
    escape_phase = 2;
    area7_scroll_speed = 1.0f;
    s->ic = 1;
    collide(s);
    EXPECT_EQ(actors_of_kind(126), 1);
    EXPECT_EQ(escape_phase, 2);
    EXPECT_FLOAT_EQ(area7_scroll_speed, 1.0f);
    EXPECT_FLOAT_EQ(p1->y, 50.0f);
    EXPECT_FLOAT_EQ(p2->y, 42.0f);
    EXPECT_EQ(prop_list->count(), 0);
    EXPECT_EQ(s->remove, 0);
}

TEST_F(ShotContacts, ShipOutsideItsEscapeDoesNothing) {
    const struct Case {
        int ib, dir;
        float fd;
        int sprite;
    } cases[] = {{0, 1, 5.0f, 0}, {1, 2, 5.0f, 0}, {1, 1, 5.01f, 0}, {1, 1, 4.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ib " << c.ib << " dir " << c.dir << " fd " << c.fd << " sprite " << c.sprite);
        actor_list->clear();
        enemy_shot_list->clear();
        escape_phase = 0;
        auto s = shot(446);
        s->ib = c.ib;
        s->dir = c.dir;
        s->fd = c.fd;
        s->sprite = c.sprite;
        collide(s);
        EXPECT_EQ(escape_phase, 0);
        EXPECT_EQ(actor_list->count(), 0);
    }
}

// A crowd of bullets, bombs and debris against many boxes, most of them hit: the step allocates
// nothing of its own (a blast or an effect actor is a spawn, not counted here: none is set off).
TEST_F(ShotContacts, CrowdAgainstBoxesAllocatesNothing) {
    for (int i = 0; i < 150; ++i) box(i * 7, 90 + (i % 3) * 5, 12, 20, i % 3, i % 2);
    for (int i = 0; i < 400; ++i) {
        static constexpr int types[] = {9, 12, 19, 10, 41, 407, 58, 15};
        auto s = shot(types[i % 8], static_cast<float>(i * 2), 100.0f);
        s->fa = -5.0f;
        s->state = 1;
    }
    collide(enemy_shot_list->first());  // the one-time index is built before counting
    const long long before = allocations_so_far();
    for (const auto& s : *enemy_shot_list) collide_enemy_shot(*s);
    EXPECT_EQ(allocations_so_far() - before, 0);
    int stopped = 0;
    for (const auto& s : *enemy_shot_list) stopped += s->state == 3 ? 1 : 0;
    EXPECT_GT(stopped, 0);  // the walk did meet boxes
}

}  // namespace test_shot_contacts
}  // namespace zv::test
