// The players' shots and sparks against actors: the probes and their closed edges, what each shot
// type does to the actor and to itself, the reaction codes, the sounds, the spark gates, armour,
// and the kinds of 2 to 52 whose rows do more than a plain hit.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "actor_test_support.h"
#include "actors/hit_rectangles.h"
#include "actors/placement.h"
#include "actors/player_shot_hits.h"
#include "data/progress.h"
#include "data/world.h"

namespace zv {
namespace test_player_shot_hits {

constexpr int k_spark = -1;  // stands for a type-1 spark particle in the tables below

class ShotHits : public test::ActorWorld {
protected:
    c_med actor;  // an actor the hit calls work on directly

    // A shot (or, for k_spark, a spark) whose probe has its corner at (px, py).
    std::shared_ptr<c_pats> shot_with_corner(int type, int px, int py, int ia = 0, int owner = 0) {
        if (type == k_spark) {
            place_particle(1, static_cast<float>(px + 3), static_cast<float>(py + 3), owner, 0.0f, 0);
            return nullptr;
        }
        ShotProbe probe{3, 5};
        player_shot_probe(type, probe);
        return place_player_shot(type, static_cast<float>(px + probe.offset), static_cast<float>(py + probe.offset), 0, ia,
                                 owner);
    }
    void hit(int x, int y, int w, int h, const char16_t* sound = u"noplay", int code = 0, int gate = 0) {
        hit_actor_with_player_shots(actor, x, y, w, h, gate, sound, code);
    }
    // An actor of a kind placed at (x, y) in the list, for the row tests.
    std::shared_ptr<c_med> kind_at(int kind, float x, float y, int state = 0) {
        auto a = spawn_actor(0, 0, kind, 0, state, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        a->x = x;
        a->y = y;
        return a;
    }
};

int side_of(int type) {
    if (type == k_spark) return 5;
    ShotProbe probe{};
    player_shot_probe(type, probe);
    return probe.side;
}

// ---- Probes ------------------------------------------------------------------------------------------

// A probe that only touches an edge hits; one pixel further out it misses. The rectangle covers
// w + 1 columns and h + 1 rows.
TEST_F(ShotHits, EveryProbeTouchingAnEdgeHits) {
    const int x = 100, y = 200, w = 20, h = 10;
    for (int type : {1, 2, 5, 0, 6, -4, 431, 429, 430, 432, 433, k_spark}) {
        const int s = side_of(type);
        struct Place {
            const char* where;
            int px, py;
            bool hits;
        };
        const Place places[] = {
            {"on the right edge", x + w, y + 2, true},      {"right of it", x + w + 1, y + 2, false},
            {"on the left edge", x - s, y + 2, true},       {"left of it", x - s - 1, y + 2, false},
            {"on the bottom edge", x + 5, y + h, true},     {"below it", x + 5, y + h + 1, false},
            {"on the top edge", x + 5, y - s, true},        {"above it", x + 5, y - s - 1, false},
            {"on the corner", x + w, y + h, true},          {"off the corner", x + w + 1, y + h + 1, false},
        };
        for (const Place& p : places) {
            SCOPED_TRACE("type " + std::to_string(type) + " " + p.where);
            player_shot_list->clear();
            particle_list->clear();
            actor = c_med{};
            shot_with_corner(type, p.px, p.py, 1);
            hit(x, y, w, h);
            EXPECT_EQ(actor.damage > 0, p.hits);
        }
    }
}

TEST_F(ShotHits, OtherTypesAndSpentShotsAreNeverTested) {
    struct Case {
        int type;
        int state;
    };
    const Case cases[] = {{7, 0}, {428, 0}, {434, 0}, {9999, 0}, {1, 1}, {1, 2}, {429, 1}, {432, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " in state " + std::to_string(c.state));
        player_shot_list->clear();
        actor = c_med{};
        auto shot = place_player_shot(c.type, 110.0f, 205.0f, c.state, 0, 1);
        hit(100, 200, 20, 10, u"play");
        EXPECT_EQ(actor.damage, 0);
        EXPECT_EQ(shot->state, c.state);
        EXPECT_TRUE(sounds().empty());
    }
}

// Hit-rectangle corners are truncated toward zero, not rounded down: left of the origin a corner
// of -10.5 is -10.
TEST_F(ShotHits, CoordinatesTruncateTowardZero) {
    struct Case {
        int probe_right;  // the probe's right edge
        bool hits;
    };
    for (const Case& c : {Case{-10, true}, Case{-11, false}}) {
        SCOPED_TRACE(c.probe_right);
        actor_list->clear();
        player_shot_list->clear();
        auto capsule = kind_at(2, -0.5f, 50.0f);  // rectangle (x - 10, y - 4, 18, 8): left edge -10.5 -> -10
        shot_with_corner(1, c.probe_right - 5, 48);
        check_player_shots_on_actor(*capsule);
        EXPECT_EQ(capsule->damage > 0, c.hits);
    }
}

// ---- Shot types ---------------------------------------------------------------------------------------

// One plain shot inside two overlapping rectangles of one actor: the first spends it, the second
// ignores it.
TEST_F(ShotHits, OneShotTwoRectanglesHitsOnce) {
    auto crawler = kind_at(13, 200.0f, 300.0f);  // rectangles (x-25, y-16, 41, 27) and (x-6, y+11, 36, 13)
    auto shot = shot_with_corner(1, 200, 309, 0, 1);
    check_player_shots_on_actor(*crawler);
    EXPECT_EQ(crawler->damage, 1);
    EXPECT_EQ(crawler->last_hitter, 1);
    EXPECT_EQ(shot->state, 1);
    EXPECT_EQ(shot->hit, 1);
    EXPECT_EQ(sounds(), (std::vector<int>{test::k_sound_damage}));
}

TEST_F(ShotHits, EachShotThatLandsPlaysItsOwnSound) {
    shot_with_corner(1, 105, 205);
    shot_with_corner(3, 106, 205);
    hit(100, 200, 20, 10, u"play");
    EXPECT_EQ(actor.damage, 2);
    EXPECT_EQ(sounds(), (std::vector<int>{test::k_sound_damage, test::k_sound_damage}));
}

TEST_F(ShotHits, PlainAndChargedShotsSpendThemselvesOnAnActor) {
    struct Case {
        int type;
        int hit_after;
    };
    // The weapon shots and burst sparks mark that they hit an actor; 430 and 433 do not.
    for (const Case& c : {Case{1, 1}, Case{5, 1}, Case{431, 1}, Case{430, 0}, Case{433, 0}}) {
        SCOPED_TRACE(c.type);
        player_shot_list->clear();
        actor = c_med{};
        actor.shot_through = true;  // a pass-through actor stops these all the same
        auto shot = shot_with_corner(c.type, 105, 205, 0, 1);
        hit(100, 200, 20, 10);
        EXPECT_EQ(shot->state, 1);
        EXPECT_EQ(shot->hit, c.hit_after);
        EXPECT_EQ(shot->pierced, 0);
        EXPECT_EQ(actor.damage, 1);
        EXPECT_EQ(actor.last_hitter, 1);
    }
}

// A full-charge blast passes through pass-through actors, hurting them on every overlap and
// counting each actor once in its life; spores and the last boss's fragments are never counted.
TEST_F(ShotHits, FullChargeBlastPiercesPassThroughActors) {
    struct Case {
        int kind;
        bool shot_through;
        int pierced;
        int state;
    };
    const Case cases[] = {{1, true, 1, 0}, {94, true, 0, 0}, {101, true, 0, 0}, {1, false, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + (c.shot_through ? " pass-through" : ""));
        player_shot_list->clear();
        actor = c_med{};
        actor.kind = c.kind;
        actor.shot_through = c.shot_through;
        auto blast = shot_with_corner(429, 100, 200, 1, 1);
        hit(100, 200, 20, 10);
        hit(105, 205, 20, 10);  // a second rectangle of the same actor
        EXPECT_EQ(blast->pierced, c.pierced);
        EXPECT_EQ(blast->state, c.state);
        EXPECT_EQ(blast->hit, 0);
        EXPECT_EQ(actor.damage, c.state == 0 ? 4 : 2);  // 3 - ia per overlapped rectangle
        EXPECT_EQ(actor.pierce_counted, c.pierced == 1);
        // Another blast through the same actor later counts nothing more.
        auto second = shot_with_corner(429, 100, 200, 0, 0);
        hit(100, 200, 20, 10);
        EXPECT_EQ(second->pierced, 0);
    }
}

TEST_F(ShotHits, BoltBouncesByChargeAndByArmour) {
    struct Case {
        int ia;
        bool shot_through;
        int damage;
        int state;
        int hit;
        float fc;
        int pierced;
    };
    const Case cases[] = {
        {0, true, 5, 1, -1, 8.0f, 1}, {0, false, 5, 1, -1, 8.0f, 0}, {1, true, 7, 0, 0, 0.0f, 1},
        {1, false, 7, 1, -1, 8.0f, 0}, {2, true, 0, 0, 0, 0.0f, 1},  {2, false, 0, 1, -1, 8.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ia " + std::to_string(c.ia) + (c.shot_through ? " pass-through" : ""));
        player_shot_list->clear();
        actor = c_med{};
        actor.shot_through = c.shot_through;
        auto bolt = shot_with_corner(432, 105, 205, c.ia, 1);
        hit(100, 200, 20, 10);
        EXPECT_EQ(actor.damage, c.damage);
        EXPECT_EQ(actor.last_hitter, 1);
        EXPECT_EQ(bolt->state, c.state);
        EXPECT_EQ(bolt->hit, c.hit);
        EXPECT_EQ(bolt->fc, c.fc);
        EXPECT_EQ(bolt->pierced, c.pierced);
    }
}

// ---- Reaction codes -----------------------------------------------------------------------------------------

// Code 9 with "play2": while the boss's y + 102 is not below f2 (for a spark: while the spark is
// not below f2 + 38) the shot still lands, but no second sound plays and no code-9 counter moves.
TEST_F(ShotHits, Code9GateHoldsBackTheSecondSoundAndTheCounters) {
    struct Case {
        int source;  // shot type, or k_spark
        float f2;
        float spark_y;
        bool open;
    };
    const Case cases[] = {
        {1, 201.0f, 0.0f, true},          {1, 202.0f, 0.0f, false},
        {k_spark, 201.0f, 240.0f, true},  {k_spark, 201.0f, 239.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " f2 " + std::to_string(c.f2));
        player_shot_list->clear();
        particle_list->clear();
        clear_sounds();
        actor = c_med{};
        actor.y = 100.0f;
        actor.f2 = c.f2;
        actor.target_player = 1;
        auto shot = c.source == k_spark ? nullptr : shot_with_corner(c.source, 105, 205);
        if (c.source == k_spark) place_particle(1, 108.0f, c.spark_y, 1, 0.0f, 0);
        hit(100, 200, 20, 50, u"play2", 9);
        EXPECT_EQ(actor.damage, 1);
        if (shot) { EXPECT_EQ(shot->state, 1); }
        EXPECT_EQ(sounds(), c.open ? std::vector<int>{test::k_sound_damage2} : std::vector<int>{});
        EXPECT_EQ(actor.p1_hits, c.open ? 1 : 0);
        EXPECT_EQ(actor.hit_count, c.open ? 1 : 0);
        EXPECT_EQ(actor.i34, c.open ? 7 : 0);
    }
}

TEST_F(ShotHits, Code9CountsForThePlayerTheBossDealsWith) {
    struct Case {
        const char* what;
        int target, i7, i22, p1_before, p2_before, ia;
        int p1_after, p2_after, hit_count_after;
    };
    const Case cases[] = {
        {"player 1, part open", 1, 0, 0, 0, 0, 0, 1, 0, 1},
        {"player 1, part reopened", 1, 5, 0, 2, 0, 0, 3, 2 * 0, 1},
        {"player 1, part busy", 1, 3, 0, 2, 0, 0, 2, 0, 1},
        {"player 1, six already", 1, 0, 0, 6, 0, 0, 6, 0, 1},
        {"player 2", 2, 3, 0, 0, 5, 0, 0, 6, 1},
        {"nobody", 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {"bolt of another charge", 1, 0, 0, 0, 0, 2, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player_shot_list->clear();
        actor = c_med{};
        actor.f2 = -1000.0f;
        actor.target_player = c.target;
        actor.i7 = c.i7;
        actor.i22 = c.i22;
        actor.p1_hits = c.p1_before;
        actor.p2_hits = c.p2_before;
        shot_with_corner(c.ia == 2 ? 432 : 1, 105, 205, c.ia);
        hit(100, 200, 20, 10, u"noplay", 9);
        EXPECT_EQ(actor.p1_hits, c.p1_after);
        EXPECT_EQ(actor.p2_hits, c.p2_after);
        EXPECT_EQ(actor.hit_count, c.hit_count_after);
    }
}

// Code 10 slows the actor down by how hard the shot hits.
TEST_F(ShotHits, Code10SlowsByShotType) {
    struct Case {
        int source;
        int ia;
        float expected;
    };
    const Case cases[] = {
        {1, 0, 10.0f - 0.6f - 0.6f}, {2, 0, 10.0f - 0.6f - 0.4f}, {3, 0, 10.0f - 0.6f}, {431, 0, 10.0f - 0.6f},
        {429, 0, 10.0f - 3.0f},      {430, 0, 10.0f - 0.6f},      {433, 0, 10.0f - 0.6f}, {432, 0, 10.0f - 5.0f},
        {432, 1, 10.0f - 7.0f},      {432, 2, 10.0f},             {k_spark, 0, 10.0f - 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " ia " + std::to_string(c.ia));
        player_shot_list->clear();
        particle_list->clear();
        actor = c_med{};
        actor.f1 = 10.0f;
        shot_with_corner(c.source, 105, 205, c.ia);
        hit(100, 200, 20, 10, u"noplay", 10);
        EXPECT_EQ(actor.f1, c.expected);
    }
}

// The codes that raise a counter by the hit's power, and those that only set a flash timer.
TEST_F(ShotHits, ReactionCodesRaiseAndFlashTheirFields) {
    struct Case {
        int code;
        int c_med::*raised;
        int c_med::*flash;
        int flash_value;
    };
    const Case cases[] = {
        {1, nullptr, &c_med::i3, 7},         {2, nullptr, &c_med::i5, 8},   {3, &c_med::i5, &c_med::i6, 7},
        {4, &c_med::i11, &c_med::i6, 7},     {5, &c_med::hit_count, &c_med::i6, 7}, {6, nullptr, &c_med::i4, 7},
        {7, nullptr, &c_med::i1, 7},         {8, &c_med::i3, &c_med::i1, 7}, {11, &c_med::i3, &c_med::i4, 7},
        {12, &c_med::i14, &c_med::i12, 7},   {13, &c_med::i18, &c_med::i13, 7}, {14, &c_med::i19, &c_med::i16, 7},
        {15, &c_med::i20, &c_med::i17, 7},   {16, &c_med::hit_count, &c_med::i26, 7}, {17, &c_med::i34, &c_med::i27, 7},
        {19, &c_med::i2, &c_med::i5, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        player_shot_list->clear();
        actor = c_med{};
        actor.i1 = actor.i2 = actor.i3 = actor.i10 = actor.i11 = actor.i14 = actor.i18 = actor.i19 = actor.i20 = actor.i34 = 100;
        actor.i5 = actor.hit_count = 100;
        const c_med before = actor;
        shot_with_corner(429, 100, 200, 1);  // power 3 - 1 = 2
        hit(100, 200, 20, 10, u"noplay", c.code);
        if (c.raised != nullptr) { EXPECT_EQ(actor.*c.raised, before.*c.raised + 2); }
        EXPECT_EQ(actor.*c.flash, c.flash_value);
    }
}

// A bolt of any other charge raises no counter and starts no flash, but the codes that only set a
// value still set it. Codes outside 1..19 change nothing beyond the common effect.
TEST_F(ShotHits, ReactionsOfAPowerlessBoltAndOfUnknownCodes) {
    auto unchanged_but_common = [&](const c_med& before) {
        c_med expected = before;
        expected.damage = actor.damage;
        expected.last_hitter = actor.last_hitter;
        return std::memcmp(&expected.i1, &actor.i1, sizeof(int) * 6) == 0 && expected.f1 == actor.f1 &&
               expected.f2 == actor.f2 && expected.hit_count == actor.hit_count && expected.i34 == actor.i34;
    };
    for (int code : {0, 20, -1, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(code);
        player_shot_list->clear();
        actor = c_med{};
        const c_med before = actor;
        shot_with_corner(1, 105, 205);
        hit(100, 200, 20, 10, u"noplay", code);
        EXPECT_EQ(actor.damage, 1);
        EXPECT_TRUE(unchanged_but_common(before));
    }
    struct Case {
        int code;
        bool sets;
    };
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{6, true}, Case{7, true}, Case{18, true}, Case{3, false},
                          Case{19, false}}) {
        SCOPED_TRACE(c.code);
        player_shot_list->clear();
        actor = c_med{};
        const c_med before = actor;
        shot_with_corner(432, 105, 205, 2);
        hit(100, 200, 20, 10, u"noplay", c.code);
        EXPECT_EQ(actor.damage, 0);
        EXPECT_EQ(!unchanged_but_common(before), c.sets);
    }
}

// ---- Sparks ---------------------------------------------------------------------------------------------------

// A spark is never used up: it hurts the actor on every update its gate lets sparks through, and
// the credit goes to the player it came from.
TEST_F(ShotHits, SparksHitOnTheUpdatesTheirClockAllows) {
    struct Case {
        int kind;       // a kind whose row gates sparks with the clock
        int* clock;     // null: every update
        int modulus;
        float dx, dy;   // a point inside the kind's rectangle
    };
    const Case cases[] = {
        {16, &anim_clock_2, 2, 0.0f, 0.0f},
        {13, &anim_clock_3, 3, 0.0f, 0.0f},
        {17, nullptr, 1, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        actor_list->clear();
        particle_list->clear();
        auto target = kind_at(c.kind, 300.0f, 300.0f);
        auto spark = place_particle(1, 300.0f + c.dx, 300.0f + c.dy, 1, 0.0f, 0);
        int expected = 0;
        for (int update = 0; update < 6; ++update) {
            if (c.clock != nullptr) *c.clock = update % c.modulus;
            check_player_shots_on_actor(*target);
            if (c.clock == nullptr || update % c.modulus == 0) ++expected;
            EXPECT_EQ(target->damage, expected) << "update " << update;
        }
        EXPECT_EQ(target->last_hitter, 1);
        EXPECT_EQ(particle_list->count(), 1);
        anim_clock_2 = anim_clock_3 = 0;
    }
}

TEST_F(ShotHits, OnlyTypeOneParticlesAreSparks) {
    for (int kind : {2, 4, 5, 6, 7}) place_particle(kind, 110.0f, 205.0f, 0, 0.0f, 0);
    hit(100, 200, 20, 10);
    EXPECT_EQ(actor.damage, 0);
}

TEST_F(ShotHits, WalksLeaveTheirCurrentObjectsOnTheLastElement) {
    auto first = place_player_shot(1, 0.0f, 0.0f, 0, 0, 0);
    auto last_shot = place_player_shot(1, 500.0f, 500.0f, 0, 0, 0);
    auto last_particle = place_particle(4, 0.0f, 0.0f, 0, 0.0f, 0);
    hit(100, 200, 20, 10, u"noplay", 0, 1);  // sparks gated off: the particles are not walked
    EXPECT_EQ(current_player_shot, last_shot);
    EXPECT_EQ(current_particle, nullptr);
    hit(100, 200, 20, 10);
    EXPECT_EQ(current_particle, last_particle);
    current_player_shot = first;
    stop_player_shots_in_rect(100, 200, 20, 10);
    EXPECT_EQ(current_player_shot, last_shot);
}

// ---- Armour ------------------------------------------------------------------------------------------------------

TEST_F(ShotHits, ArmourSpendsShotsAsMissesAndBouncesBolts) {
    struct Case {
        int type;
        int state_before;
        int state_after;
        int hit_after;
        float fc_after;
    };
    const Case cases[] = {
        {1, 0, 1, 0, 0.0f}, {429, 0, 1, 0, 0.0f}, {432, 0, 1, -1, 8.0f}, {431, 0, 1, 0, 0.0f},
        {1, 1, 1, 0, 0.0f},  // already spent this update: nothing changes
        {7, 0, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " from " + std::to_string(c.state_before));
        player_shot_list->clear();
        auto shot = place_player_shot(c.type, 110.0f, 205.0f, c.state_before, 1, 0);
        stop_player_shots_in_rect(100, 200, 20, 10);
        EXPECT_EQ(shot->state, c.state_after);
        EXPECT_EQ(shot->hit, c.hit_after);
        EXPECT_EQ(shot->fc, c.fc_after);
    }
}

// ---- Kinds whose rows do more ----------------------------------------------------------------------------------

// The area-1 boss: its weak spot while state < 2 and i14 0, and its five armour plates always.
TEST_F(ShotHits, Kind12StopsShotsOnItsArmourInEveryState) {
    struct Case {
        int state;
        int i14;
        float sx, sy;  // the shot's point, relative to the boss
        int damage;
        int shot_state;
    };
    const Case cases[] = {
        {0, 0, 25.0f, 58.0f, 1, 1},   // weak spot
        {2, 0, 25.0f, 58.0f, 0, 0},   // no weak spot from state 2 on
        {0, 1, 25.0f, 58.0f, 0, 0},
        {2, 0, 30.0f, 30.0f, 0, 1},   // first plate
        {5, 0, 150.0f, 70.0f, 0, 1},  // last plate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " at " + std::to_string(c.sx) + "," + std::to_string(c.sy));
        actor_list->clear();
        player_shot_list->clear();
        auto boss = kind_at(12, 1000.0f, 100.0f, c.state);
        boss->i14 = c.i14;
        auto shot = place_player_shot(1, 1000.0f + c.sx, 100.0f + c.sy, 0, 0, 0);
        check_player_shots_on_actor(*boss);
        EXPECT_EQ(boss->damage, c.damage);
        EXPECT_EQ(shot->state, c.shot_state);
        EXPECT_EQ(shot->hit, c.damage);  // a shot stopped by armour resolves as one that hit nothing
    }
}

TEST_F(ShotHits, Kind20IsHittableInStates1To4Only) {
    struct Case {
        int state;
        float sx, sy;
        bool hit;
    };
    const Case cases[] = {{0, 35.0f, 28.0f, false}, {1, 35.0f, 28.0f, true}, {2, 25.0f, 28.0f, true},
                          {3, 42.0f, 33.0f, true},  {4, 72.0f, 33.0f, true}, {5, 35.0f, 28.0f, false},
                          {5, 72.0f, 33.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        actor_list->clear();
        player_shot_list->clear();
        auto body = kind_at(20, 500.0f, 500.0f, c.state);
        place_player_shot(1, 500.0f + c.sx, 500.0f + c.sy, 0, 0, 0);
        check_player_shots_on_actor(*body);
        EXPECT_EQ(body->damage > 0, c.hit);
    }
}

// Rule K: a damaged soldier is knocked away from the player who hit it last, on every update its
// timer is 0, whether or not a shot hit in that update.
TEST_F(ShotHits, Kind6IsKnockedAwayFromItsLastHitterEveryUpdate) {
    place_player(0, 80.0f, 100.0f, 1, 3, 0, 0, 24, 33);    // centre line x 92
    place_player(1, 300.0f, 100.0f, 1, 3, 0, 0, 24, 33);   // centre line x 312
    struct Case {
        float x;
        int last_hitter;
        int timer;
        int state;
    };
    const Case cases[] = {
        {100.0f, 0, 0, 7},  // right of player 1
        {92.0f, 0, 0, 8},   // on his line: left-side state
        {100.0f, 1, 0, 8},  // left of player 2
        {100.0f, 0, 5, 0},  // timer running: no row applies
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " hitter " + std::to_string(c.last_hitter));
        actor_list->clear();
        auto soldier = kind_at(6, c.x, 150.0f);
        soldier->damage = 1;  // from an earlier update
        soldier->last_hitter = c.last_hitter;
        soldier->timer = c.timer;
        check_player_shots_on_actor(*soldier);
        EXPECT_EQ(soldier->state, c.state);
        EXPECT_EQ(soldier->f1, c.state == 0 ? 0.0f : 3.0f);
        EXPECT_EQ(soldier->damage, 1);
    }
}

// Rule V: an invincible player touching a kind-9 gunner in state 1 knocks it away and takes the
// credit; in state 0 nothing happens.
TEST_F(ShotHits, Kind9IsKnockedByAnInvinciblePlayersTouch) {
    auto player = place_player(1, 100.0f, 100.0f, 1, 3, 5, 0, 14, 33);  // hit box (105, 100, 14, 33)
    struct Case {
        int state;
        int invincible;
        float x;
        int state_after;
        int hitter_after;
    };
    const Case cases[] = {
        {1, 1, 126.0f, 11, 1},  // soldier box (119, 134 - ...) touches the hit box's right edge; right of x 112
        {1, 1, 127.0f, 1, 0},   // one pixel further: no touch
        {1, 1, 100.0f, 12, 1},  // left of the centre line
        {0, 1, 110.0f, 0, 0},   // state 0: nothing
        {1, 0, 110.0f, 1, 0},   // not invincible: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " at " + std::to_string(c.x));
        actor_list->clear();
        player->invincible = c.invincible;
        auto gunner = kind_at(9, c.x, 120.0f, c.state);
        check_player_shots_on_actor(*gunner);
        EXPECT_EQ(gunner->state, c.state_after);
        EXPECT_EQ(gunner->last_hitter, c.hitter_after);
    }
}

TEST_F(ShotHits, Kind45CracksAtTheFirstHit) {
    auto egg = kind_at(45, 200.0f, 200.0f);
    place_player_shot(1, 200.0f, 200.0f, 0, 0, 0);
    check_player_shots_on_actor(*egg);
    EXPECT_EQ(egg->state, 3);
    EXPECT_EQ(egg->damage, 0);
    EXPECT_EQ(sounds(), (std::vector<int>{test::k_sound_explo5}));
}

// The area-5 miniboss beaten left of x 5700 goes to state 7, right of it to state 10, and exactly
// there not at all; its type-39 shots go and its sound channel stops either way.
TEST_F(ShotHits, Kind51IsBeatenBySideOfTheSplitLine) {
    struct Case {
        float x;
        int state;
    };
    for (const Case& c : {Case{5699.0f, 7}, Case{5701.0f, 10}, Case{5700.0f, 3}}) {
        SCOPED_TRACE(c.x);
        actor_list->clear();
        enemy_shot_list->clear();
        auto miniboss = kind_at(51, c.x, 100.0f, 3);
        miniboss->damage = 11;
        miniboss->i3 = 10;
        miniboss->i1 = 4;
        auto beam = spawn_enemy_shot(39, 0, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
        auto other = spawn_enemy_shot(40, 0, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
        check_player_shots_on_actor(*miniboss);
        const bool beaten = c.state != 3;
        EXPECT_EQ(miniboss->state, c.state);
        EXPECT_EQ(miniboss->damage, beaten ? 0 : 11);
        EXPECT_EQ(miniboss->i1, beaten ? 0 : 4);
        EXPECT_EQ(beam->remove, beaten ? 1 : 0);
        EXPECT_EQ(other->remove, 0);
        EXPECT_EQ(current_enemy_shot, beaten ? other : nullptr);
        current_enemy_shot = nullptr;
    }
}

TEST_F(ShotHits, Kind51ArmourStopsShotsAndItsWeakSpotOpensOnFrame4) {
    struct Case {
        int frame;
        float sx, sy;
        int damage;
        int shot_state;
    };
    const Case cases[] = {{4, 70.0f, 35.0f, 1, 1}, {3, 70.0f, 35.0f, 0, 0}, {3, 30.0f, 40.0f, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        actor_list->clear();
        player_shot_list->clear();
        auto miniboss = kind_at(51, 1000.0f, 100.0f, 0);
        miniboss->frame = c.frame;
        miniboss->i3 = 50;
        auto shot = place_player_shot(1, 1000.0f + c.sx, 100.0f + c.sy, 0, 0, 0);
        check_player_shots_on_actor(*miniboss);
        EXPECT_EQ(miniboss->damage, c.damage);
        EXPECT_EQ(shot->state, c.shot_state);
    }
}

// The area-3 boss's armour breaks once its armour hits pass the limit before state 13: every type-12
// shot stops where it is.
TEST_F(ShotHits, Kind30ArmourBreaksBeforeState13Only) {
    struct Case {
        int state;
        int i5;
        int state_after;
        int shot_state_after;
    };
    for (const Case& c : {Case{12, 6, 13, 3}, Case{12, 5, 12, 1}, Case{13, 6, 13, 1}, Case{0, 6, 13, 3}}) {
        SCOPED_TRACE(std::to_string(c.state) + " i5 " + std::to_string(c.i5));
        actor_list->clear();
        enemy_shot_list->clear();
        auto boss = kind_at(30, 100.0f, 100.0f, c.state);
        boss->i5 = c.i5;
        boss->i35 = 5;
        boss->i1 = boss->i2 = boss->i3 = boss->i4 = 9;
        auto aimed = spawn_enemy_shot(12, 0, 0, 1, 0.0f, 0, 0, 0.0f, 0, 0, 0);
        auto other = spawn_enemy_shot(19, 0, 0, 1, 0.0f, 0, 0, 0.0f, 0, 0, 0);
        check_player_shots_on_actor(*boss);
        EXPECT_EQ(boss->state, c.state_after);
        EXPECT_EQ(aimed->state, c.shot_state_after);
        EXPECT_EQ(other->state, 1);
        const bool broke = c.shot_state_after == 3;
        EXPECT_EQ(boss->i1 + boss->i2 + boss->i3 + boss->i4, broke ? 0 : 36);
    }
}

// In state 9 the boss's weak spot hangs at the work floats (f2, f1), not at its position.
TEST_F(ShotHits, Kind30State9WeakSpotHangsAtItsWorkFloats) {
    auto boss = kind_at(30, 5000.0f, 5000.0f, 9);
    boss->i35 = 100;
    boss->f2 = 200.0f;
    boss->f1 = 300.0f;
    place_player_shot(1, 220.0f, 330.0f, 0, 0, 0);  // inside (f2 + 14, f1 + 22, 17, 17)
    check_player_shots_on_actor(*boss);
    EXPECT_EQ(boss->i5, 1);  // code 3 raises i5
    EXPECT_EQ(boss->i6, 7);
    EXPECT_EQ(boss->damage, 1);
}

// The hit rows: every kind's rows stand together, within the kinds the index covers, and no row
// holds more rectangles than it can.
TEST_F(ShotHits, HitRowsOfAKindStandTogether) {
    std::set<int> finished;
    int previous = -1;
    for (const HitRow& row : actor_hit_rows()) {
        EXPECT_GE(row.kind, 0);
        EXPECT_LE(row.kind, 550);
        if (row.kind != previous) {
            EXPECT_EQ(finished.count(row.kind), 0u) << "rows of kind " << row.kind << " are split";
            if (previous >= 0) finished.insert(previous);
            previous = row.kind;
        }
        EXPECT_NE(row.when, nullptr);
        EXPECT_TRUE(row.hits.count > 0 || row.armour.count > 0 || row.after != nullptr) << row.kind;
    }
    // The kinds without a hit rectangle pass shots by.
    for (int kind : {3, 4, 7, 26, 27, 29, 38, 41, 42, 44, 47, -1, 9999}) EXPECT_TRUE(actor_hit_rows_of(kind).empty()) << kind;
}


// ---- While the shots stand still -------------------------------------------------------------------

// A scene of many shots of every type, some spent, some far out at the ends of the int range, and
// a long run of hit and armour tests on it, one after the other (a spent shot stays spent for the
// tests after it). Played once with the shots walked and once while they stand still, as in the
// actor pass: every test meets the same shots in the same order and leaves the same records.
class StandingShots : public ShotHits {
protected:
    uint32_t seed = 12345;
    int draw(int below) {  // the scene's own numbers, not the game's generator
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(below));
    }

    void lay_scene() {
        player_shot_list->clear();
        seed = 12345;
        const int types[] = {1, 2, 5, 0, 6, -4, 431, 429, 430, 432, 433, 7, 428};
        for (int i = 0; i < 1500; ++i) {
            const int type = types[draw(13)];
            const float x = static_cast<float>(draw(1200) - 300) + static_cast<float>(draw(10)) * 0.25f;
            const float y = static_cast<float>(draw(700) - 200) - static_cast<float>(draw(10)) * 0.25f;
            place_player_shot(type, x, y, draw(6) == 0 ? 1 : 0, draw(3), i + 1);  // owner: the shot's place
        }
        // Probes whose corners truncate to the ends of the range, or whose far edges wrap.
        place_player_shot(1, 3.0e9f, 100.0f, 0, 0, 1001);
        place_player_shot(429, -3.0e9f, 100.0f, 0, 0, 1002);
        place_player_shot(1, 2147483520.0f, 2147483520.0f, 0, 0, 1003);
        place_player_shot(430, 100.0f, -2147483520.0f, 0, 0, 1004);
    }

    struct Rect {
        int x, y, w, h;
        bool armour;
        bool shot_through;
    };
    std::vector<Rect> rects() {
        std::vector<Rect> out;
        seed = 777;
        for (int i = 0; i < 600; ++i) {
            const int size = draw(4) == 0 ? 400 : 60;  // a few wide enough to read every place
            out.push_back({draw(1300) - 350, draw(800) - 250, draw(size) - 4, draw(size) - 4, draw(5) == 0, draw(3) == 0});
        }
        // Rectangles whose far edges wrap round the range, and ones at its ends.
        out.push_back({INT_MAX - 3, 100, 10, 10, false, false});
        out.push_back({100, INT_MAX - 20, 10, 30, false, true});
        out.push_back({INT_MIN, INT_MIN, INT_MAX, INT_MAX, false, true});
        out.push_back({2147483500, 2147483500, 40, 40, false, false});
        out.push_back({-2147483600, 90, 10, 20, true, false});
        // Far edges that wrap from the bottom of the range to its top: they reach nearly everything.
        out.push_back({-2147483600, 90, -100, 20, false, true});
        out.push_back({90, -2147483600, 20, -100, true, false});
        return out;
    }

    // What each test left: the actor's damage and last hitter (the owner of the last shot that
    // landed, so the order shows), the sounds, and then every shot's state, hit and pierce count.
    std::vector<long long> play() {
        lay_scene();
        std::vector<long long> record;
        for (const Rect& r : rects()) {
            actor = c_med{};
            actor.last_hitter = -1;
            actor.shot_through = r.shot_through;
            clear_sounds();
            if (r.armour) {
                stop_player_shots_in_rect(r.x, r.y, r.w, r.h);
            } else {
                hit(r.x, r.y, r.w, r.h, u"play", 5, 1);
            }
            record.insert(record.end(), {actor.damage, actor.last_hitter, actor.hit_count, static_cast<long long>(sounds().size())});
        }
        for (const auto& shot : *player_shot_list) record.insert(record.end(), {shot->state, shot->hit, shot->pierced, static_cast<long long>(shot->fc)});
        return record;
    }
};

TEST_F(StandingShots, MeetTheSameShotsInTheSameOrderAsTheWalk) {
    const std::vector<long long> walked = play();
    std::vector<long long> standing;
    {
        const PlayerShotsStandStill still;
        standing = play();
    }
    ASSERT_EQ(walked.size(), standing.size());
    const size_t tests = rects().size() * 4;  // four numbers a test, then four a shot
    // The scene is worth comparing: many tests land a shot, and many land several, whose order
    // shows in the last hitter.
    int landed = 0, several = 0;
    for (size_t i = 0; i < tests; i += 4) {
        landed += walked[i] > 0;
        several += walked[i] > 1;
    }
    EXPECT_GT(landed, 80);
    EXPECT_GT(several, 50);
    for (size_t i = 0; i < walked.size(); ++i) {
        ASSERT_EQ(walked[i], standing[i]) << (i < tests ? "test " + std::to_string(i / 4) + " field " + std::to_string(i % 4)
                                                   : "shot " + std::to_string((i - tests) / 4));
    }
}

// The places are those of the shots when they stand still: a shot that moved between two actor
// passes is met where it stands now, and a shot placed during a pass by the next test.
TEST_F(StandingShots, ShotsAreMetWhereTheyStandInEachPass) {
    auto shot = place_player_shot(1, 50.0f, 50.0f, 0, 0, 7);
    {
        const PlayerShotsStandStill still;
        hit(200, 200, 20, 20);
        EXPECT_EQ(actor.damage, 0);
    }
    shot->fb = 210.0f;
    shot->fa = 210.0f;
    {
        const PlayerShotsStandStill still;
        hit(0, 0, 100, 100);
        EXPECT_EQ(actor.damage, 0);
        hit(200, 200, 20, 20);
        EXPECT_EQ(actor.damage, 1);
        EXPECT_EQ(shot->state, 1);
        auto late = place_player_shot(432, 30.0f, 30.0f, 0, 1, 8);
        hit(0, 0, 100, 100);
        EXPECT_EQ(actor.damage, 8);  // the full-charge bolt: 7
        EXPECT_EQ(actor.last_hitter, 8);
        player_shot_list->clear();
        hit(0, 0, 100, 100);  // the list emptied: nothing left to meet
        EXPECT_EQ(actor.damage, 8);
    }
}


// A shot that moves while the shots stand still ends the program when the pass lets go: the tests
// after the move would have met it where it no longer stood.
using StandingShotsDeathTest = StandingShots;
TEST_F(StandingShotsDeathTest, AShotMovedDuringThePassStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto shot = place_player_shot(1, 50.0f, 50.0f, 0, 0, 7);
    EXPECT_DEATH(
        {
            const PlayerShotsStandStill still;
            hit(200, 200, 20, 20);
            shot->fa = 60.0f;
        },
        "a player shot moved while the shots stood still");
    {
        // Moving it back before the end, or spending it, is no move.
        const PlayerShotsStandStill still;
        hit(200, 200, 20, 20);
        shot->fa = 60.0f;
        shot->fa = 50.0f;
        shot->state = 1;
    }
}

}  // namespace test_player_shot_hits
}  // namespace zv
