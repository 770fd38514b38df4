// The particle pass: the spark's flight and trail, the blast's growing killing box, the puffs'
// drift draws, splash markers, impact flashes, the charged burst's ring, flight and burst, and the
// walk's removal.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actor_test_support.h"
#include "actors/particle.h"
#include "actors/placement.h"
#include "actors/projectile.h"
#include "data/progress.h"
#include "data/world.h"

namespace zv {
namespace test_particles {

// The world's seed after n draws from `seed`.
int seed_after(int seed, int n) {
    // Steps the world's linear congruential generator n times in unsigned 32-bit arithmetic and
    // casts the result back. For example, n = 0 returns the seed unchanged. Comparing the real
    // seed with this counts how many draws an update took.
    uint32_t s = static_cast<uint32_t>(seed);
    for (int i = 0; i < n; ++i) s = s * 1664525u + 1013904223u;
    return static_cast<int>(s);
}

class Particles : public test::ActorWorld {
protected:
    void SetUp() override {
        test::ActorWorld::SetUp();
        current_area = 2;  // no floor, no life count
    }
    static void run(int updates) {
        for (int i = 0; i < updates; ++i) update_particle_list();
    }
    // Updates until the particle leaves the list; the number of updates it was listed for.
    static int lifetime(const std::shared_ptr<c_pars>& particle, int limit = 100) {
        // Counting starts at 1, so a particle gone after the very next update gives 1; one still
        // listed after limit updates gives -1.
        for (int n = 1; n <= limit; ++n) {
            update_particle_list();
            if (!listed(particle)) return n;
        }
        return -1;
    }
    // Matches by pointer identity, so only that exact object counts, not an equal one.
    static bool listed(const std::shared_ptr<c_pars>& particle) {
        for (const auto& p : *particle_list)
            if (p == particle) return true;
        return false;
    }
    // Returns the shots of one kind in list order, so index 0 is the earliest one placed.
    static std::vector<std::shared_ptr<c_pats>> enemy_shots_of(int type) {
        std::vector<std::shared_ptr<c_pats>> found;
        for (const auto& s : *enemy_shot_list)
            if (s->kind == type) found.push_back(s);
        return found;
    }
    // Copies the player shots in list order; the burst test reads headings by that order.
    static std::vector<std::shared_ptr<c_pats>> player_shots() {
        std::vector<std::shared_ptr<c_pats>> found;
        for (const auto& s : *player_shot_list) found.push_back(s);
        return found;
    }
};

// ---- Sparks ------------------------------------------------------------------------------------------

TEST_F(Particles, ASparkFliesSevenUpdatesAndLeavesFourTrailShotsWhereItWas) {
    // Heading 90, so the spark flies along +x from (100, 50).
    auto spark = place_particle(1, 100.0f, 50.0f, 1, 90.0f, 0);
    run(6);
    ASSERT_TRUE(listed(spark));
    EXPECT_EQ(spark->frame, 6);
    EXPECT_EQ(spark->ia, 1);  // 1, 2, 3, 4, 0, 1
    // The seventh update ends the spark: it leaves the list and its remove flag reads 1.
    update_particle_list();
    EXPECT_FALSE(listed(spark));
    EXPECT_EQ(spark->remove, 1);

    // A trail on updates 1, 3, 5 and 7, each at the point before that update's 7-pixel step.
    const auto trails = enemy_shots_of(450);
    ASSERT_EQ(trails.size(), 4u);
    // Trails come two 7-pixel steps apart, 14 pixels. The last one, at 100 + 6 * 7 = 142, marks
    // the point before the seventh update's step.
    const float xs[] = {100.0f, 114.0f, 128.0f, 142.0f};
    for (size_t i = 0; i < trails.size(); ++i) {
        EXPECT_NEAR(trails[i]->x, xs[i], 0.01f) << i;
        EXPECT_FLOAT_EQ(trails[i]->y, 50.0f) << i;
        EXPECT_EQ(trails[i]->state, 0);
        EXPECT_EQ(trails[i]->variant, 0);
    }
    EXPECT_EQ(enemy_shot_list->count(), 4);
}

// Heading 0 points along +y and 90 along +x, so the step is (7 sin h, 7 cos h). For example, 45
// degrees gives 7 * 0.7071, about 4.9497, on each axis.
TEST_F(Particles, ASparkStepsSevenPixelsAlongItsHeading) {
    struct Case {
        float heading;
        float dx, dy;
    };
    for (const Case& c : {Case{0.0f, 0.0f, 7.0f}, Case{90.0f, 7.0f, 0.0f}, Case{180.0f, 0.0f, -7.0f},
                          Case{270.0f, -7.0f, 0.0f}, Case{45.0f, 4.9497f, 4.9497f}}) {
        SCOPED_TRACE(c.heading);
        particle_list->clear();
        auto spark = place_particle(1, 200.0f, 100.0f, 0, c.heading, 0);
        update_particle_list();
        EXPECT_NEAR(spark->x, 200.0f + c.dx, 0.001f);
        EXPECT_NEAR(spark->y, 100.0f + c.dy, 0.001f);
    }
}

// ---- The blast ---------------------------------------------------------------------------------------

TEST_F(Particles, TheBlastGrowsItsBoxOverThreeFramesAndLives25Updates) {
    // The blast is expected at the head of the particle list, already at age 1.
    spawn_blast(100, 80);
    auto blast = particle_list->first();
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->kind, 2);
    EXPECT_FLOAT_EQ(blast->x, 100.0f);
    EXPECT_FLOAT_EQ(blast->y, 80.0f);
    EXPECT_EQ(blast->age, 1);
    struct Step {
        int after_updates;
        int frame, offset, size;
    };
    int done = 0;
    // Steps are cumulative update counts. Offset and size always pair as size = -2 * offset
    // (14/-7, 20/-10, 26/-13), so the box stays centred on the blast's point. The frame advances
    // every five updates, and the box stops growing at frame 2.
    for (const Step& s : {Step{1, 0, -7, 14}, Step{4, 0, -7, 14}, Step{5, 1, -10, 20}, Step{10, 2, -13, 26},
                          Step{15, 3, -13, 26}, Step{24, 4, -13, 26}}) {
        // Runs only the updates still missing to reach this step's count.
        run(s.after_updates - done);
        done = s.after_updates;
        SCOPED_TRACE(s.after_updates);
        EXPECT_EQ(blast->frame, s.frame);
        EXPECT_EQ(blast->ib, s.offset);
        EXPECT_EQ(blast->ic, s.size);
    }
    ASSERT_TRUE(listed(blast));
    // The 25th update removes the blast.
    update_particle_list();
    EXPECT_FALSE(listed(blast));
}

// The blast kills in its first 14 updates only: a player made killable just before update n dies
// in it or not at all.
TEST_F(Particles, TheBlastKillsInItsFirstFourteenUpdates) {
    // Counts chosen on both sides of the boundary between 14 and 15.
    for (int n : {1, 2, 13, 14, 15, 20, 25}) {
        SCOPED_TRACE(n);
        particle_list->clear();
        player_list->clear();
        auto player = place_player(0, 95.0f, 95.0f, 1, 3, 0, 0, 10, 10);
        // no_hit keeps the player from being killed during the first n - 1 updates; clearing it
        // just before update n tests that update alone.
        player->no_hit = 1;
        spawn_blast(100, 100);
        run(n - 1);
        player->no_hit = 0;
        update_particle_list();
        // States 13 and 14 are the two knock-away states seen in the next test, left and right.
        EXPECT_EQ(player->state == 13 || player->state == 14, n <= 14);
    }
}

TEST_F(Particles, AHitBoxTouchingTheBlastBoxEdgeIsKilled) {
    // Blast at (100, 100): its first box covers 93..107 both ways.
    struct Case {
        const char* where;
        int left, top;  // the player's hit box corner, 10 x 10
        bool killed;
    };
    const Case cases[] = {
        {"touching the right edge", 107, 98, true},  {"one pixel right", 108, 98, false},
        {"touching the left edge", 83, 98, true},    {"one pixel left", 82, 98, false},
        {"touching the top edge", 98, 83, true},     {"one pixel above", 98, 82, false},
        {"touching the bottom edge", 98, 107, true}, {"one pixel below", 98, 108, false},
        {"on the corner", 107, 107, true},           {"off the corner", 108, 108, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        particle_list->clear();
        player_list->clear();
        // Cleared each round so the check below sees only this case's sound.
        clear_sounds();
        // The hit box is offset from the player's point, as a pose's box is.
        auto player = place_player(0, static_cast<float>(c.left + 4), static_cast<float>(c.top + 20), 1, 3, -4, -20, 10, 10);
        spawn_blast(100, 100);
        update_particle_list();
        // The player starts with 3 lives; a kill leaves 2.
        EXPECT_EQ(player->lives, c.killed ? 2 : 3);
        EXPECT_EQ(sounds(), c.killed ? std::vector<int>{test::k_sound_dead} : std::vector<int>{});
    }
}

TEST_F(Particles, TheBlastSparesProtectedAndFallenPlayersAndKnocksTheOthersAway) {
    // Blast at (100, 100); the player's box is 20 wide from its point, so it reaches the blast box
    // from either side, and its centre line is x + 12.
    struct Case {
        const char* what;
        float x;
        int state, lives, no_hit, invincible;
        int state_after;
    };
    const Case cases[] = {
        {"left of the blast: knocked left", 80.0f, 1, 3, 0, 0, 13},
        {"centre line just left: knocked left", 87.9f, 7, 3, 0, 0, 13},
        {"centre line on the blast: knocked right", 88.0f, 1, 3, 0, 0, 14},
        {"right of the blast: knocked right", 100.0f, 12, 3, 0, 0, 14},
        {"already dying", 95.0f, 13, 3, 0, 0, 13},
        {"dead", 95.0f, 15, 3, 0, 0, 15},
        {"no lives", 95.0f, 1, 0, 0, 0, 1},
        {"respawn protection", 95.0f, 1, 3, 1, 0, 1},
        {"invincible", 95.0f, 1, 3, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        particle_list->clear();
        player_list->clear();
        auto player = place_player(0, c.x, 100.0f, c.state, c.lives, 0, 0, 20, 10);
        player->no_hit = c.no_hit;
        player->invincible = c.invincible;
        spawn_blast(100, 100);
        update_particle_list();
        EXPECT_EQ(player->state, c.state_after);
        // A life is taken only in the cases where the state changed.
        EXPECT_EQ(player->lives, c.state_after != c.state ? c.lives - 1 : c.lives);
        // The blast's check leaves the last player it looked at as the current player.
        EXPECT_EQ(current_player, player);
    }
}

// ---- Debris puffs --------------------------------------------------------------------------------------

TEST_F(Particles, EveryPuffDrawsItsDriftOnItsFirstUpdateOnly) {
    struct Case {
        int look, age;
        int draws;
    };
    // draws is how many world-generator draws the first update takes: 4 for look 3, 2 for the
    // other looks at age 0, and none for a puff whose age is already above 0.
    for (const Case& c : {Case{-1, 0, 2}, Case{0, 0, 2}, Case{1, 0, 2}, Case{2, 0, 2}, Case{3, 0, 4}, Case{4, 0, 2},
                          Case{5, 0, 2}, Case{1, 3, 0}, Case{3, 3, 0}}) {
        SCOPED_TRACE("look " + std::to_string(c.look) + " age " + std::to_string(c.age));
        particle_list->clear();
        auto puff = place_particle(4, 50.0f, 60.0f, c.look, 0.0f, 0);
        puff->age = c.age;
        const int before = random_seed;
        update_particle_list();
        // seed_after gives the exact count of draws, not just whether the seed changed.
        EXPECT_EQ(random_seed, seed_after(before, c.draws));
        EXPECT_EQ(puff->age, c.age == 0 ? 1 : c.age + 1);
        update_particle_list();
        // The second update draws nothing for every look.
        EXPECT_EQ(random_seed, seed_after(before, c.draws));
    }
}

TEST_F(Particles, OnlyTheDustAndBigLooksDriftAndTheBigOneFurther) {
    struct Case {
        int look;
        bool drifts;
        float reach;
    };
    // reach bounds the drift in fa: ±0.4 for look 0 and ±0.7 for look 3. Looks 1 and 5 must still
    // keep fa within ±0.4, but their point does not move.
    for (const Case& c : {Case{0, true, 0.4f}, Case{3, true, 0.7f}, Case{1, false, 0.0f}, Case{5, false, 0.0f}}) {
        SCOPED_TRACE(c.look);
        particle_list->clear();
        auto puff = place_particle(4, 50.0f, 60.0f, c.look, 0.0f, 0);
        update_particle_list();
        EXPECT_LE(puff->fa, c.drifts ? c.reach : 0.4f);
        EXPECT_GE(puff->fa, c.drifts ? -c.reach : -0.4f);
        // The drift is applied on the first update, fa to x and fb to y.
        EXPECT_FLOAT_EQ(puff->x, c.drifts ? 50.0f + puff->fa : 50.0f);
        EXPECT_FLOAT_EQ(puff->y, c.drifts ? 60.0f + puff->fb : 60.0f);
    }
}

TEST_F(Particles, PuffsFadeAndEndByLook) {
    struct Case {
        int look;
        int updates;
    };
    // Total lifetimes in updates: 14 for look 3, 15 for looks 4 and 5, and 16 for looks -1, 0 and
    // 2.
    for (const Case& c : {Case{-1, 16}, Case{0, 16}, Case{2, 16}, Case{3, 14}, Case{4, 15}, Case{5, 15}}) {
        SCOPED_TRACE(c.look);
        particle_list->clear();
        auto puff = place_particle(4, 50.0f, 60.0f, c.look, 0.0f, 0);
        update_particle_list();
        // One update leaves alpha at 0.95 for every look listed.
        EXPECT_FLOAT_EQ(puff->alpha, 0.95f);
        // lifetime counts only the updates after the first, so adding 1 gives the total.
        EXPECT_EQ(lifetime(puff) + 1, c.updates);
    }
    // Twenty steps of 0.05 leave nothing, and the alpha never goes below 0.
    auto puff = place_particle(4, 50.0f, 60.0f, 0, 0.0f, 0);
    // From 0.07, one 0.05 step gives 0.02, and the next would give -0.03, so the check shows the
    // alpha stops at exactly 0. EXPECT_EQ asks for exact 0, not a near value.
    puff->alpha = 0.07f;
    run(2);
    EXPECT_EQ(puff->alpha, 0.0f);
}

// ---- Splash markers and impact flashes -----------------------------------------------------------------

TEST_F(Particles, ASplashMarkerMakesItsSplashByPlaceAndEndsAtOnce) {
    struct Case {
        int place;
        int splashes, x, y, ib;
    };
    // Place 2 gives a splash at (95, 206) with ib 0, and place 9 gives one at (95, 1616) with ib
    // 7. Places 0, 5 and -1 make no splash. The marker leaves the list in every case.
    for (const Case& c : {Case{2, 1, 95, 206, 0}, Case{9, 1, 95, 1616, 7}, Case{0, 0, 0, 0, 0}, Case{5, 0, 0, 0, 0},
                          Case{-1, 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.place);
        particle_list->clear();
        enemy_shot_list->clear();
        auto marker = place_particle(5, 100.7f, 300.0f, c.place, 0.0f, 0);
        update_particle_list();
        EXPECT_FALSE(listed(marker));
        const auto splashes = enemy_shots_of(427);
        ASSERT_EQ(static_cast<int>(splashes.size()), c.splashes);
        // The whole enemy-shot list is counted too, so the marker makes no shot of any other kind.
        EXPECT_EQ(enemy_shot_list->count(), c.splashes);
        if (c.splashes == 0) continue;
        EXPECT_FLOAT_EQ(splashes[0]->x, static_cast<float>(c.x));
        EXPECT_FLOAT_EQ(splashes[0]->y, static_cast<float>(c.y));
        EXPECT_EQ(splashes[0]->ib, c.ib);
        EXPECT_EQ(splashes[0]->state, 0);
    }
}

TEST_F(Particles, ImpactFlashesLastByLook) {
    struct Case {
        int look;
        int updates;
    };
    // Look 0 lasts 15 updates; looks 1, 4 and 8 last 8.
    for (const Case& c : {Case{0, 15}, Case{1, 8}, Case{4, 8}, Case{8, 8}}) {
        SCOPED_TRACE(c.look);
        particle_list->clear();
        auto flash = place_particle(6, 10.0f, 10.0f, 0, 0.0f, 0);
        flash->variant = c.look;
        EXPECT_EQ(lifetime(flash), c.updates);
    }
}

// ---- The walk ------------------------------------------------------------------------------------------

TEST_F(Particles, RemovingAParticleDuringTheWalkSkipsNoOther) {
    // The first and third particles both end during the same walk; the spark and the puff between
    // and after them must still get their update.
    auto marker = place_particle(5, 0.0f, 0.0f, 0, 0.0f, 0);  // ends on this update
    auto spark = place_particle(1, 0.0f, 0.0f, 0, 0.0f, 0);
    auto last_marker = place_particle(5, 0.0f, 0.0f, 0, 0.0f, 0);
    auto puff = place_particle(4, 0.0f, 0.0f, 1, 0.0f, 0);
    update_particle_list();
    EXPECT_FALSE(listed(marker));
    EXPECT_FALSE(listed(last_marker));
    EXPECT_EQ(spark->frame, 1);
    EXPECT_EQ(puff->age, 1);
    // Two particles remain, the spark and the puff, each updated once.
    EXPECT_EQ(particle_list->count(), 2);
    // The walk still ends on the last element even though earlier ones were removed during it.
    EXPECT_EQ(current_particle, puff);
}

TEST_F(Particles, AParticleOfAnUnknownTypeStaysAndDoesNothing) {
    // Kinds on either side of the handled ones, plus a negative kind and a large one.
    for (int kind : {0, 3, 8, -1, 1000}) {
        SCOPED_TRACE(kind);
        particle_list->clear();
        auto odd = place_particle(kind, 5.0f, 6.0f, 2, 90.0f, 3);
        const int before = random_seed;
        run(3);
        EXPECT_TRUE(listed(odd));
        EXPECT_FLOAT_EQ(odd->x, 5.0f);
        EXPECT_EQ(odd->frame, 3);
        // An unknown kind takes no draw from the world's generator and makes no shots.
        EXPECT_EQ(random_seed, before);
        EXPECT_EQ(enemy_shot_list->count(), 0);
    }
}

// ---- The charged burst ---------------------------------------------------------------------------------

TEST_F(Particles, TheChargedBurstRingsItselfBySparksInItsBurstOrder) {
    struct Case {
        int burst;
        std::vector<int> headings;
    };
    // Burst 0 rings eight headings, 45 degrees apart. Burst -1 gives the four right angles, and -2
    // gives those four followed by 45 and 225. Bursts 1 and -3 make no ring.
    const Case cases[] = {
        {0, {0, 45, 90, 135, 180, 225, 270, 315}},
        {-1, {0, 90, 180, 270}},
        {-2, {0, 90, 180, 270, 45, 225}},
        {1, {}},  // already flying: no ring
        {-3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.burst);
        particle_list->clear();
        player_shot_list->clear();
        // Arguments as this test reads them: the point, heading 90, profile 0, group 17 (copied to
        // each spark's ib), the burst, and owner 1.
        spawn_charged_burst(120.75f, 90.5f, 90, 0, 17, c.burst, 1);
        // The carrier's own update only: the pass would go on to turn the sparks.
        current_particle = particle_list->first();
        update_particle();
        const auto sparks = player_shots();
        ASSERT_EQ(sparks.size(), c.headings.size());
        for (size_t i = 0; i < sparks.size(); ++i) {
            const c_pats& s = *sparks[i];
            EXPECT_EQ(s.kind, 431);
            EXPECT_EQ(s.variant, c.headings[i]) << i;
            EXPECT_EQ(s.ib, 17);
            EXPECT_EQ(s.owner, 1);
            EXPECT_EQ(s.state, 0);
            EXPECT_EQ(s.frame, 0);
            EXPECT_EQ(s.dir, 0);
            EXPECT_FLOAT_EQ(s.x, 120.0f);  // whole pixels
            EXPECT_FLOAT_EQ(s.y, 90.0f);
            // fb keeps the exact x and fa the exact y, while x and y hold whole pixels.
            EXPECT_FLOAT_EQ(s.fb, 120.75f);
            EXPECT_FLOAT_EQ(s.fa, 90.5f);
        }
        // Making a ring sets the phase in tick to 1; without a ring, tick keeps the burst value.
        EXPECT_EQ(current_particle->tick, c.headings.empty() ? c.burst : 1);
    }
}

TEST_F(Particles, TheCarrierStartsAtItsPointAndSpeedsUpByProfile) {
    struct Case {
        int profile;
        float speed_after_first;
        float top;
    };
    // Profile 0 reaches speed 1.12 after its first update and tops out at 4; profile 1 reaches
    // 1.16 and tops out at 5; profile 2 stays at 1.
    for (const Case& c : {Case{0, 1.12f, 4.0f}, Case{1, 1.16f, 5.0f}, Case{2, 1.0f, 1.0f}}) {
        SCOPED_TRACE(c.profile);
        particle_list->clear();
        // A camera at 0 keeps the starting point in view, so the first update does not remove the
        // carrier.
        camera_x = 0.0f;
        spawn_charged_burst(20.0f, 100.0f, 90, c.profile, 1, 0, 0);
        auto carrier = particle_list->first();
        update_particle_list();
        // The first update does not move the carrier, but it does set travel to 1 and tick to 1.
        EXPECT_FLOAT_EQ(carrier->x, 20.0f);
        EXPECT_FLOAT_EQ(carrier->y, 100.0f);
        EXPECT_EQ(carrier->tick, 1);
        EXPECT_FLOAT_EQ(carrier->travel, 1.0f);
        EXPECT_FLOAT_EQ(carrier->speed, c.speed_after_first);
        update_particle_list();
        EXPECT_FLOAT_EQ(carrier->x, 21.0f);  // heading 90: to the right, by the distance travelled
        EXPECT_NEAR(carrier->y, 100.0f, 0.0001f);
        for (int i = 0; i < 40; ++i) {
            camera_x = carrier->x - 100.0f;  // keep it in view
            update_particle_list();
        }
        EXPECT_GE(carrier->speed, c.top);
        // The check accepts a final speed up to 0.17 above the top.
        EXPECT_LT(carrier->speed, c.top + 0.17f);
    }
}

TEST_F(Particles, ACarrierStartingOutsideTheViewIsGoneAfterItsFirstUpdate) {
    struct Case {
        float x, y;
        bool gone;
    };
    // The pairs pin the view edges: x 380 stays and 380.5 goes, y -60 stays and -60.5 goes, and x
    // -60.5 and y 300.5 both go.
    for (const Case& c : {Case{380.5f, 100.0f, true}, Case{380.0f, 100.0f, false}, Case{-60.5f, 100.0f, true},
                          Case{100.0f, 300.5f, true}, Case{100.0f, -60.5f, true}, Case{100.0f, -60.0f, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        particle_list->clear();
        player_shot_list->clear();
        spawn_charged_burst(c.x, c.y, 0, 0, 3, -1, 0);
        auto carrier = particle_list->first();
        update_particle_list();
        EXPECT_EQ(listed(carrier), !c.gone);
        // Burst -1 still rings its four sparks on the same update that removes the carrier.
        EXPECT_EQ(player_shot_list->count(), 4);
    }
}

TEST_F(Particles, ACarrierBurstsOnItsAreaFloorForFifteenUpdates) {
    struct Case {
        const char* what;
        int area;
        float x, y;
        int heading;
        int bursting_update;  // 0: never within the run
    };
    const Case cases[] = {
        {"area 1, below the water line", 1, 100.0f, 218.0f, 0, 4},
        {"area 2 has no floor", 2, 100.0f, 200.0f, 90, 0},
        {"area 7, floor left of 8100", 7, 8000.0f, 1628.0f, 0, 4},
        {"area 7, right of 8100", 7, 8100.0f, 1628.0f, 0, 0},
        {"area 6, the 35th update", 6, 100.0f, 100.0f, 180, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        particle_list->clear();
        current_area = c.area;
        // The camera follows the start point so the carrier stays in view and is not removed for
        // leaving it.
        camera_x = c.x - 150.0f;
        camera_y = c.y - 120.0f;
        spawn_charged_burst(c.x, c.y, c.heading, 2, 5, 0, 0);  // profile 2 keeps speed 1
        auto carrier = particle_list->first();
        int burst_at = 0;
        // Stops at the first update that finds tick at 2, the bursting phase.
        for (int n = 1; n <= 40 && burst_at == 0; ++n) {
            update_particle_list();
            if (carrier->tick == 2) burst_at = n;
        }
        EXPECT_EQ(burst_at, c.bursting_update);
        if (burst_at == 0) continue;
        const float x = carrier->x, y = carrier->y;
        // The update that reached the floor was the burst's first of 15.
        EXPECT_EQ(lifetime(carrier), 14);
        EXPECT_FLOAT_EQ(carrier->x, x);  // a bursting carrier stays put
        EXPECT_FLOAT_EQ(carrier->y, y);
        // ic still holds the 5 passed as the spawn's fifth argument.
        EXPECT_EQ(carrier->ic, 5);
    }
}

TEST_F(Particles, ACarrierBurstsAgainstASolidBoxInView) {
    struct Case {
        const char* what;
        int box_x, kind, active;
        bool bursts;
    };
    // The carrier's 4 x 4 probe spans 98..102 around (100, 100).
    const Case cases[] = {
        {"touching the probe", 102, 0, 1, true},
        {"one pixel away", 103, 0, 1, false},
        {"platform", 100, 1, 1, false},
        {"outside the camera window", 100, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        particle_list->clear();
        colbox_list->clear();
        // A 30 x 30 box with its left edge at box_x and its top at 90, spanning y 90 to 120 around
        // the probe.
        auto box = place_box(c.box_x, 90, 30, 30, c.kind, c.active);
        spawn_charged_burst(100.0f, 100.0f, 270, 0, 5, 0, 0);
        auto carrier = particle_list->first();
        update_particle_list();
        // Bursting shows as tick 2 after the first update; otherwise the carrier is flying at tick
        // 1.
        EXPECT_EQ(carrier->tick, c.bursts ? 2 : 1);
        // The box check leaves the box as the current colbox whether or not the carrier bursts.
        EXPECT_EQ(current_colbox, box);
        // A wall is met after the update, so the burst's 15 updates all follow.
        if (c.bursts) {
            // Fifteen more updates here, against fourteen in the floor test, because the wall is
            // met after the first update has already run.
            EXPECT_EQ(lifetime(carrier), 15);
        }
    }
}

TEST_F(Particles, OnlyTheCarriersOwnSparksFollowIt) {
    // Group 4 with burst -1 gives the carrier four sparks of kind 431 with ib 4.
    spawn_charged_burst(100.0f, 100.0f, 90, 0, 4, -1, 0);
    // The stranger shares the kind but not the group, and other_type shares the group but not the
    // kind; neither may follow.
    auto stranger = place_player_shot(431, 10.0f, 20.0f, 0, 0, 0);
    stranger->ib = 5;
    auto other_type = place_player_shot(432, 10.0f, 20.0f, 0, 0, 0);
    other_type->ib = 4;
    auto carrier = particle_list->first();
    run(4);
    int own = 0;
    for (const auto& s : *player_shot_list) {
        if (s->kind != 431 || s->ib != 4) continue;
        ++own;
        EXPECT_FLOAT_EQ(s->x, carrier->x);
        EXPECT_FLOAT_EQ(s->y, carrier->y);
    }
    EXPECT_EQ(own, 4);
    // The carrier must have moved more than 3 pixels in 4 updates, so matching positions show the
    // sparks following it and not simply staying at the start.
    EXPECT_GT(carrier->x, 103.0f);
    EXPECT_FLOAT_EQ(stranger->x, 10.0f);
    EXPECT_FLOAT_EQ(other_type->x, 10.0f);
    // The sparks' own turn runs after the walk, over the whole list.
    EXPECT_EQ(current_player_shot, player_shot_list->last());
}

}  // namespace test_particles
}  // namespace zv
