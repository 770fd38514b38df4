// Enemy shots against the side-view players, through the enemy-shot pass: who may be killed, the
// rectangles and their touching edges, the death states by side and by field, which kills spend a
// shot, aiming and tracking, the bombs and blobs that any player sets off, the markers, the charge
// glow and the area-4 exit. And the two kill procedures themselves.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "actor_test_support.h"
#include "actors/kill_player.h"
#include "actors/placement.h"
#include "actors/shots/shot_hits_players.h"
#include "data/progress.h"
#include "data/world.h"
#include "shell/geometry.h"

namespace zv {
namespace test_shot_hits_players {

class ShotsAndPlayers : public test::ActorWorld {
protected:
    // A player standing at (x, y) with the hit box (x + 5, y, 14, 33): centre line x + 12.
    std::shared_ptr<c_player> player(int index, float x, float y = 100.0f) {
        return place_player(index, x, y, 1, 3, 5, 0, 14, 33);
    }
    std::shared_ptr<c_pats> shot(int type, int x, int y, int state = 0) {
        return spawn_enemy_shot(type, x, y, state, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    }
    void run_pass() { update_enemy_shot_list(); }
};

// ---- The kill procedures -------------------------------------------------------------------------

TEST_F(ShotsAndPlayers, KillPlayerStartsTheDeath) {
    c_player p;
    p.state = 4;
    p.lives = 3;
    p.anim_step = 5;
    p.vy = -4.0f;
    p.spin_angle = 200;
    kill_player(p, 14);
    EXPECT_EQ(p.state, 14);
    EXPECT_EQ(p.anim_step, 0);
    EXPECT_EQ(p.vy, 2.0f);
    EXPECT_EQ(p.lives, 2);
    EXPECT_EQ(p.spin_angle, 0);
    EXPECT_EQ(sounds(), (std::vector<int>{test::k_sound_dead}));

    clear_sounds();
    c_player2 q;
    q.state = 3;
    q.lives = 1;
    q.anim_frame = 2;
    q.vy = -1.0f;
    kill_topdown_player(q);
    EXPECT_EQ(q.state, 9);
    EXPECT_EQ(q.anim_frame, 0);
    EXPECT_EQ(q.vy, 3.0f);
    EXPECT_EQ(q.lives, 0);
    EXPECT_EQ(sounds(), (std::vector<int>{test::k_sound_dead}));
}

TEST_F(ShotsAndPlayers, WhoMayBeKilled) {
    struct Case {
        const char* what;
        int state, lives, no_hit, invincible;
        bool killable;
    };
    const Case side_view[] = {
        {"alive", 12, 1, 0, 0, true},        {"dying", 13, 3, 0, 0, false},   {"dead", 16, 3, 0, 0, false},
        {"walking out", 27, 3, 0, 0, false}, {"out", 999, 3, 0, 0, false},    {"no lives", 1, 0, 0, 0, false},
        {"protected", 1, 3, 1, 0, false},    {"protected -1", 1, 3, -1, 0, false},
        {"invincible", 1, 3, 0, 1, false},
    };
    for (const Case& c : side_view) {
        c_player p;
        p.state = c.state;
        p.lives = c.lives;
        p.no_hit = c.no_hit;
        p.invincible = c.invincible;
        EXPECT_EQ(is_player_killable(p), c.killable) << c.what;
    }
    const Case top_down[] = {
        {"alive", 8, 1, 0, 0, true}, {"no lives", 0, 0, 0, 0, true}, {"dying", 9, 1, 0, 0, false},
        {"out", 999, 1, 0, 0, false}, {"protected", 1, 1, 1, 0, false},
    };
    for (const Case& c : top_down) {
        c_player2 q;
        q.state = c.state;
        q.lives = c.lives;
        q.no_hit = c.no_hit;
        EXPECT_EQ(is_topdown_player_killable(q), c.killable) << c.what;
    }
    c_player2 q;
    q.x = 10.5f;
    q.y = -3.5f;
    const PixelRect r = topdown_player_hit_rect(q);
    EXPECT_EQ(r.x, 23);
    EXPECT_EQ(r.y, 7);  // -3.5 + 11 = 7.5, truncated
    EXPECT_EQ(r.w, 11);
    EXPECT_EQ(r.h, 21);
}

// A protected or dying player is not killed, and the shot flies on.
TEST_F(ShotsAndPlayers, ProtectedOrDyingPlayerLetsTheShotFlyOn) {
    struct Case {
        const char* what;
        int state, lives, no_hit, invincible;
    };
    const Case cases[] = {{"dying", 14, 3, 0, 0}, {"no lives", 1, 0, 0, 0}, {"protected", 1, 3, 1, 0},
                          {"invincible", 1, 3, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player_list->clear();
        enemy_shot_list->clear();
        clear_sounds();
        auto p = player(0, 100.0f);
        p->state = c.state;
        p->lives = c.lives;
        p->no_hit = c.no_hit;
        p->invincible = c.invincible;
        auto bullet = shot(9, 112, 110, 2);
        run_pass();
        EXPECT_EQ(p->state, c.state);
        EXPECT_EQ(p->lives, c.lives);
        EXPECT_EQ(bullet->state, 2);
        EXPECT_EQ(bullet->hit, 0);
        EXPECT_TRUE(sounds().empty());
    }
}

TEST_F(ShotsAndPlayers, TwoHazardsInOneUpdateTakeOneLifeWithOneSound) {
    auto p = player(0, 100.0f);
    shot(22, 110, 110);
    shot(23, 112, 112);
    run_pass();
    EXPECT_EQ(p->lives, 2);
    EXPECT_EQ(p->state, 13);
    EXPECT_EQ(sounds(), (std::vector<int>{test::k_sound_dead}));
}

// Rectangles that only touch along an edge overlap; a gap of one pixel does not.
TEST_F(ShotsAndPlayers, ShotRectangleTouchingTheHitBoxKills) {
    // Hit box (105, 100, 14, 33); the type-9 rectangle is (x - 2, y - 2, 4, 4).
    struct Case {
        const char* where;
        int x, y;
        bool kills;
    };
    const Case cases[] = {
        {"right edge", 121, 110, true},  {"right gap", 122, 110, false}, {"left edge", 103, 110, true},
        {"left gap", 102, 110, false},   {"top edge", 110, 98, true},    {"top gap", 110, 97, false},
        {"bottom edge", 110, 135, true}, {"bottom gap", 110, 136, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        player_list->clear();
        enemy_shot_list->clear();
        auto p = player(0, 100.0f);
        auto bullet = shot(9, c.x, c.y, 2);
        run_pass();
        EXPECT_EQ(p->lives, c.kills ? 2 : 3);
        EXPECT_EQ(bullet->state, c.kills ? 3 : 2);
        EXPECT_EQ(bullet->hit, c.kills ? 1 : 0);
    }
}

// The death state: by the side of the shot's reference point (on the player's centre line itself
// the body is knocked right, 14), or by a field of the shot.
TEST_F(ShotsAndPlayers, DeathStateBySideAndByField) {
    struct Case {
        const char* what;
        int type;
        int x;
        int c_pats::*field;
        int value;
        float fa;
        int death_state;
    };
    // The player's centre line is x 112.
    const Case cases[] = {
        {"side, right of the line", 32, 113, nullptr, 0, 0.0f, 13},
        {"side, on the line", 32, 112, nullptr, 0, 0.0f, 14},
        {"side, left of the line", 32, 111, nullptr, 0, 0.0f, 14},
        {"side of x + 17, on the line", 36, 95, nullptr, 0, 0.0f, 14},
        {"side of x + 17, right of it", 36, 96, nullptr, 0, 0.0f, 13},
        {"bullet in state 2", 9, 110, &c_pats::state, 2, 0.0f, 13},
        {"bullet in state 1", 9, 110, &c_pats::state, 1, 0.0f, 14},
        {"eight-way 5", 17, 110, &c_pats::ib, 5, 0.0f, 13},
        {"eight-way 8", 17, 110, &c_pats::ib, 8, 0.0f, 14},
        {"ia 1", 102, 110, &c_pats::ia, 1, 0.0f, 13},
        {"ia 0", 102, 110, &c_pats::ia, 0, 0.0f, 14},
        {"dir 1", 114, 110, &c_pats::dir, 1, 0.0f, 13},
        {"rising drop", 72, 110, nullptr, 0, -1.0f, 13},
        {"falling drop", 72, 110, nullptr, 0, 1.0f, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player_list->clear();
        enemy_shot_list->clear();
        auto p = player(0, 100.0f);
        auto s = shot(c.type, c.x, 110);
        if (c.field != nullptr) (*s).*c.field = c.value;
        s->fa = c.fa;
        if (c.type == 114) {  // its rectangle is (x - sprite, y - 15, hit, ig)
            s->sprite = 2;
            s->hit = 4;
            s->ig = 20;
        }
        run_pass();
        EXPECT_EQ(p->state, c.death_state);
        EXPECT_EQ(p->lives, 2);
    }
}

// A kill that spends the shot leaves the second player alive; a shot that is not spent, and the
// orbiting type-40 ball whose rule asks nothing of its state, kill both.
TEST_F(ShotsAndPlayers, SpentShotSparesTheSecondPlayer) {
    struct Case {
        const char* what;
        int type;
        int state;
        int deaths;
    };
    const Case cases[] = {
        {"bullet", 9, 2, 1},         {"aimed bullet", 12, 2, 1},    {"eight-way", 11, 0, 1},
        {"hits once", 71, 0, 1},     {"beam", 435, 0, 1},           {"orbiting ball", 40, 0, 2},
        {"blob", 22, 0, 2},          {"bouncer", 32, 0, 2},         {"homing orb", 99, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player_list->clear();
        enemy_shot_list->clear();
        auto p1 = player(0, 100.0f);
        auto p2 = player(1, 100.0f);
        auto s = shot(c.type, 110, 110, c.state);
        s->fb = 110.0f;  // type 40's point
        s->fa = 110.0f;
        s->ib = 1;       // type 11: the first of its two death states
        s->hit = 3;      // type 99: (x - 3, y - 3, 6, 6)
        s->sprite = 6;
        run_pass();
        const int deaths = (p1->lives == 2 ? 1 : 0) + (p2->lives == 2 ? 1 : 0);
        EXPECT_EQ(deaths, c.deaths);
        EXPECT_EQ(p2->lives, 2);  // player 2 stands first in the list
    }
}

TEST_F(ShotsAndPlayers, FieldChangesAfterAKill) {
    struct Case {
        int type;
        int c_pats::*field;
        int before;
        int after;
    };
    const Case cases[] = {
        {11, &c_pats::ib, 2, 3}, {71, &c_pats::dir, 0, 1}, {435, &c_pats::variant, 0, 1},
        {436, &c_pats::variant, 1, 2}, {99, &c_pats::variant, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        player_list->clear();
        enemy_shot_list->clear();
        player(0, 100.0f);
        auto s = shot(c.type, 110, 110);
        (*s).*c.field = c.before;
        s->sprite = c.type == 99 ? 6 : 5;
        s->hit = 3;
        // A burst seed counts its burst on anim_clock_2's 0 in its own behaviour, which runs after
        // the hit test in the same visit: off the clock's 0 the kill's reset shows as it is.
        anim_clock_2 = 1;
        run_pass();
        EXPECT_EQ((*s).*c.field, c.after);
        if (c.type == 436) { EXPECT_EQ(s->sprite, 0); }
    }
}

TEST_F(ShotsAndPlayers, DropWithoutSpeedKillsNobody) {
    auto p = player(0, 100.0f);
    auto drop = shot(72, 110, 110);
    drop->fa = 0.0f;
    run_pass();
    EXPECT_EQ(p->lives, 3);
}

// ---- Aiming and tracking -------------------------------------------------------------------------------

// A type-12 shot told to aim at player 1 in a game without him never aims: it stays in state 1 on
// its spawn heading, and still kills any player it meets.
TEST_F(ShotsAndPlayers, AimedShotForAMissingPlayerFliesOnAndStillKills) {
    auto p2 = player(1, 500.0f);
    auto s = spawn_enemy_shot(12, 100, 100, 1, 2.0f, 0, 0, 45.0f, 0, 0, 0);
    run_pass();
    EXPECT_EQ(s->state, 1);
    EXPECT_EQ(s->fb, 45.0f);
    p2->x = 95.0f;  // hit box (100, 100, 14, 33) over the shot's (98, 98, 4, 4)
    run_pass();
    EXPECT_EQ(p2->lives, 2);
    EXPECT_EQ(s->state, 3);
}

TEST_F(ShotsAndPlayers, AimedShotsChooseTheirPlayerOnce) {
    struct Case {
        const char* what;
        int type, state, ib, pip;
        int aimed_at;  // player index, -1 none
        int state_after;
    };
    const Case cases[] = {
        {"12 either", 12, 1, 2, 2, 1, 2},       {"12 player 1", 12, 1, 0, 2, 0, 2},
        {"12 in state 0", 12, 0, 2, 2, -1, 0},  {"19 either", 19, 1, 3, 2, 1, 2},
        {"19 ib 2", 19, 1, 2, 2, -1, 1},        {"43 named player", 43, 0, 0, 2, 0, 1},
        {"43 one in play", 43, 0, 0, 1, 1, 1},  {"43 already aimed", 43, 1, 0, 1, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player_list->clear();
        enemy_shot_list->clear();
        players_in_play = c.pip;
        auto p1 = player(0, 300.0f, 400.0f);
        auto p2 = player(1, 600.0f, 50.0f);
        auto s = spawn_enemy_shot(c.type, 100, 100, c.state, 1.0f, 0, 0, 7.0f, 1, 0, c.ib);
        run_pass();
        EXPECT_EQ(s->state, c.state_after);
        if (c.aimed_at < 0) {
            EXPECT_EQ(s->fb, 7.0f);
        } else {
            const c_player& target = c.aimed_at == 0 ? *p1 : *p2;
            EXPECT_EQ(s->fb, point_angle(100.0f, 100.0f, target.x + 12.0f, target.y + 10.0f));
        }
    }
}

TEST_F(ShotsAndPlayers, HomingOrbTurnsTowardItsPlayerEveryUpdate) {
    struct Case {
        int pip, ig, ia;
        int toward;  // player index, -1 none
    };
    for (const Case& c : {Case{1, 0, 0, 0}, Case{2, 1, 0, 1}, Case{2, 0, 9, 0}, Case{1, 0, 10, -1}}) {
        SCOPED_TRACE(std::to_string(c.pip) + " ig " + std::to_string(c.ig) + " ia " + std::to_string(c.ia));
        player_list->clear();
        enemy_shot_list->clear();
        players_in_play = c.pip;
        auto p1 = player(0, 300.0f, 400.0f);  // last in the list: wins with one player in play
        auto p2 = player(1, 600.0f, 50.0f);
        auto orb = spawn_enemy_shot(99, 100, 100, 0, 0.0f, 0, 0, 7.0f, c.ia, 0, 0);
        orb->ig = c.ig;
        hit_players_with_enemy_shot(*orb);  // the hit step alone: the orb's own behaviour counts its state
        const c_player& target = c.toward == 1 ? *p2 : *p1;
        EXPECT_EQ(orb->fb, c.toward < 0 ? 7.0f : point_angle(100.0f, 100.0f, target.x + 12.0f, target.y + 10.0f));
        EXPECT_EQ(orb->state, 0);
    }
}

// With two in play, the lightning draws 0 or 1 for each player it meets and aims at the one whose
// index it drew; missing both, it stays and draws again next update.
TEST_F(ShotsAndPlayers, LightningDrawsItsTargetPerPlayer) {
    auto seed_after = [](int seed, int draws) {
        uint32_t s = static_cast<uint32_t>(seed);
        for (int i = 0; i < draws; ++i) s = s * 1664525u + 1013904223u;
        return static_cast<int>(s);
    };
    players_in_play = 2;
    auto p1 = player(0, 300.0f, 400.0f);
    auto p2 = player(1, 600.0f, 50.0f);  // met first
    for (int start_seed : {1234, 99, -5, 777777}) {
        SCOPED_TRACE(start_seed);
        enemy_shot_list->clear();
        random_seed = start_seed;
        auto bolt = spawn_enemy_shot(110, 100, 100, 0, 0.0f, 0, 0, 7.0f, 0, 0, 0);
        bolt->ib = 1;      // keep the first end harmless
        bolt->sprite = 1;  // and the second
        hit_players_with_enemy_shot(*bolt);  // the hit step alone: the blades' behaviour ends a shot with both ends stopped
        if (bolt->state == 1) {
            const c_player& target = bolt->ic == 1 ? *p2 : *p1;
            EXPECT_EQ(bolt->fb, point_angle(100.0f, 100.0f, target.x + 12.0f, target.y + 10.0f));
            EXPECT_EQ(random_seed, seed_after(start_seed, bolt->ic == 1 ? 1 : 2));
        } else {
            EXPECT_EQ(bolt->fb, 7.0f);
            EXPECT_EQ(random_seed, seed_after(start_seed, 2));
        }
    }
    // With one player in play it aims at the first player and draws nothing.
    players_in_play = 1;
    enemy_shot_list->clear();
    random_seed = 1234;
    auto bolt = spawn_enemy_shot(110, 100, 100, 0, 0.0f, 0, 0, 7.0f, 1, 0, 1);
    bolt->sprite = 1;
    hit_players_with_enemy_shot(*bolt);
    EXPECT_EQ(bolt->state, 1);
    EXPECT_EQ(bolt->fb, point_angle(100.0f, 100.0f, p2->x + 12.0f, p2->y + 10.0f));
    EXPECT_EQ(random_seed, 1234);
}

TEST_F(ShotsAndPlayers, TrackingAndFacingRules) {
    struct Case {
        const char* what;
        int type, dir, chosen, pip;
        int x;
        int dir_after;
    };
    // The counted player stands at x 300 (centre 312); the other at 50.
    const Case cases[] = {
        {"93 right of him", 93, 1, 0, 2, 302, 2},  {"93 on his line", 93, 1, 0, 2, 301, 3},
        {"93 decided", 93, 3, 0, 2, 400, 3},       {"45 right of him", 45, 1, 0, 2, 301, 0},
        {"45 level", 45, 0, 0, 2, 300, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player_list->clear();
        enemy_shot_list->clear();
        players_in_play = c.pip;
        player(0, 300.0f, 900.0f);
        player(1, 50.0f, 900.0f);
        auto s = spawn_enemy_shot(c.type, c.x, 100, 0, 0.0f, 0, 0, 0.0f, 0, c.dir, 0);
        s->ig = c.chosen;
        s->ib = c.chosen;
        run_pass();
        EXPECT_EQ(s->dir, c.dir_after);
    }
}

// ---- Rules for any player ------------------------------------------------------------------------------

// Bombs and blobs go off on touching any player in the list, dead or protected too.
TEST_F(ShotsAndPlayers, BombsAreSetOffByTheDead) {
    struct Case {
        int type;
        int c_pats::*field;
        int value;
    };
    for (const Case& c : {Case{10, &c_pats::variant, 1}, Case{13, &c_pats::variant, 1}, Case{21, &c_pats::variant, 1},
                          Case{30, &c_pats::state, 3}}) {
        SCOPED_TRACE(c.type);
        player_list->clear();
        enemy_shot_list->clear();
        auto p = player(0, 100.0f);
        p->state = 16;
        p->lives = 0;
        p->no_hit = 1;
        auto bomb = shot(c.type, 112, 110);
        auto far = shot(c.type, 500, 110);
        run_pass();
        EXPECT_EQ((*bomb).*c.field, c.value);
        EXPECT_EQ((*far).*c.field, 0);
        EXPECT_EQ(p->state, 16);
        EXPECT_TRUE(sounds().empty());
    }
}

// Markers with ib 2 switch off once a player is past x - 20, and back on when he is behind it
// again; with two players the last in the list decides.
TEST_F(ShotsAndPlayers, MarkersSwitchOffAndOnAroundThePlayers) {
    struct Case {
        int ib;
        std::vector<float> players;  // x of player 2 (first in the list), then player 1
        int ib_after;
    };
    const Case cases[] = {
        {2, {181.0f}, -1},  {2, {180.0f}, 2},   {-1, {179.0f}, 2},   {-1, {180.0f}, -1},
        {0, {500.0f}, 0},   {1, {0.0f}, 1},     {2, {300.0f, 100.0f}, 2}, {2, {100.0f, 300.0f}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ib) + " with " + std::to_string(c.players.size()));
        player_list->clear();
        enemy_shot_list->clear();
        if (c.players.size() == 2) {
            player(1, c.players[0], 900.0f);
            player(0, c.players[1], 900.0f);
        } else {
            player(0, c.players[0], 900.0f);
        }
        auto marker = spawn_enemy_shot(400, 200, 100, 0, 0.0f, 0, 0, 0.0f, 0, 0, c.ib);
        run_pass();
        EXPECT_EQ(marker->ib, c.ib_after);
    }
}

TEST_F(ShotsAndPlayers, ChargeGlowFollowsItsGun) {
    auto p1 = player(0, 300.0f);
    auto p2 = player(1, 600.0f);
    p1->frame_dx = 1.5f;
    p1->frame_dy = -2.0f;
    p2->frame_dx = -3.25f;
    p2->frame_dy = 0.5f;
    auto glow = spawn_enemy_shot(428, 0, 0, 0, 9.0f, 0, 0, 0.0f, 0, 0, 1);
    run_pass();
    EXPECT_EQ(glow->fa, -3.25f);
    EXPECT_EQ(glow->fd, 0.5f);
    glow->ib = 0;
    run_pass();
    EXPECT_EQ(glow->fa, 1.5f);
    EXPECT_EQ(glow->fd, -2.0f);
}

TEST_F(ShotsAndPlayers, AreaFourExitSendsEveryPlayerIntoTheExitWalk) {
    auto p1 = player(0, 300.0f);
    auto p2 = player(1, 600.0f);
    p2->state = 15;
    auto exit_carrier = shot(34, 62, -280, 0);
    run_pass();
    EXPECT_EQ(p1->state, 1);
    EXPECT_EQ(p2->state, 15);
    exit_carrier->state = 1;
    run_pass();
    EXPECT_EQ(p1->state, 27);
    EXPECT_EQ(p2->state, 27);
    EXPECT_EQ(p1->lives, 3);
}

// Types without rules, or any player list, change nothing; the walk leaves current_player on the
// last player all the same.
TEST_F(ShotsAndPlayers, ShotsWithoutRulesAndEmptyListsChangeNothing) {
    auto s = shot(9, 110, 110, 2);
    hit_players_with_enemy_shot(*s);  // nobody in the list
    EXPECT_EQ(s->state, 2);
    EXPECT_EQ(current_player, nullptr);
    auto p1 = player(0, 100.0f);
    auto p2 = player(1, 100.0f);
    for (int type : {-1, 0, 7, 47, 461, 9999, INT_MIN}) {
        SCOPED_TRACE(type);
        current_player = nullptr;
        auto other = shot(type, 110, 110, 1);
        hit_players_with_enemy_shot(*other);
        EXPECT_EQ(p1->lives, 3);
        EXPECT_EQ(p2->lives, 3);
        EXPECT_EQ(other->state, 1);
        EXPECT_EQ(current_player, p1);
    }
}

// The rule tables: every type within the range the index covers; a type's lethal rules together.
TEST_F(ShotsAndPlayers, RuleTablesStayWithinTheirIndex) {
    int previous = -1;
    std::vector<int> seen;
    for (const LethalRule& rule : lethal_shot_rules()) {
        EXPECT_GE(rule.type, 0);
        EXPECT_LE(rule.type, k_highest_shot_type);
        EXPECT_TRUE(rule.death_state == 0 || rule.death_state == 13 || rule.death_state == 14) << rule.type;
        if (rule.type != previous) {
            for (int t : seen) EXPECT_NE(t, rule.type) << "lethal rules of type " << rule.type << " are split";
            seen.push_back(rule.type);
            previous = rule.type;
        }
    }
    for (const TouchRule& rule : touch_shot_rules()) EXPECT_LE(rule.type, k_highest_shot_type);
    for (const ShotPlayerRule& rule : shot_player_rules()) EXPECT_LE(rule.type, k_highest_shot_type);
}

}  // namespace test_shot_hits_players
}  // namespace zv
