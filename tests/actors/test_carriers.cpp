// The carriers through the enemy-shot pass: the actor each one makes from its own fields, the ones
// that make nothing, the random draws they spend, the eight timers of type 50, and the emitters.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/shots/carriers.h"
#include "data/progress.h"
#include "data/world.h"
#include "shot_behaviour_support.h"

namespace zv {
namespace test_carriers {

class Carriers : public test::ShotWorld {
protected:
    // Copies the actor list's shared pointers into a vector at the moment of the call, so a test
    // can index and count what exists after a pass. A vector already returned does not change with
    // later passes.
    static std::vector<std::shared_ptr<c_med>> actors() {
        std::vector<std::shared_ptr<c_med>> all;
        for (const auto& actor : *actor_list) all.push_back(actor);
        return all;
    }
    // Puts each carrier field into its slot of spawn_enemy_shot: fa fifth, variant seventh, fb
    // eighth, ia ninth, dir tenth and ib last, with the fourth and sixth left 0. Every carrier
    // sits at the same point, (230, 140), so a test can check the made actor's position against
    // fixed numbers.
    std::shared_ptr<c_pats> carrier(int type, int variant, int dir, int ib, int ia, float fa, float fb) {
        return spawn_enemy_shot(type, 230, 140, 0, fa, 0, variant, fb, ia, dir, ib);
    }
};

// What the carrier made: every value that does not come from a draw.
struct Made {
    // Compared one to one with the single actor a carrier makes; a row lists 0 for every field its
    // carrier does not set.
    int kind, frame, state, timer, i3, i5, i6;
    float f1, f2, f3;
};

TEST_F(Carriers, EachCarrierMakesItsActorFromItsOwnFieldsAndLeaves) {
    struct Case {
        const char* what;
        int type, variant, dir, ib, ia;
        float fa, fb;
        Made made;
    };
    // Rows trace each field's source. Type 8 takes state 3 or 4 from variant 1 or 2, and keeps ia
    // in i3 unless ib is 1, which gives -1000. Type 38 takes state from variant with dir 0 but
    // from ib (7) with dir 1. Type 42 puts fb in f2 and fa in f3, and 65 does the reverse. Type 52
    // puts ib in frame, dir in i6 and the carrier's x, 230, in f2.
    const Case cases[] = {
        {"8 variant 1 keeps its ia", 8, 1, 0, 0, 77, 0.0f, 12.5f, {6, 0, 3, 0, 77, 0, 0, 12.5f, 0.0f, 0.0f}},
        {"8 variant 2", 8, 2, 0, 0, -5, 0.0f, -1.0f, {6, 0, 4, 0, -5, 0, 0, -1.0f, 0.0f, 0.0f}},
        {"8 with ib 1 forces -1000", 8, 1, 0, 1, 77, 0.0f, 3.0f, {6, 0, 3, 0, -1000, 0, 0, 3.0f, 0.0f, 0.0f}},
        {"8 variant 2 with ib 1", 8, 2, 0, 1, 0, 0.0f, 0.0f, {6, 0, 4, 0, -1000, 0, 0, 0.0f, 0.0f, 0.0f}},
        {"16", 16, 0, 0, 0, 0, 0.0f, 0.0f, {13, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f}},
        {"27", 27, 0, 0, 0, 0, 0.0f, 0.0f, {35, 5, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f}},
        {"28 variant 1", 28, 1, 0, 0, 0, 0.0f, 0.0f, {33, 0, 1, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f}},
        {"28 variant 2", 28, 2, 0, 0, 0, 0.0f, 0.0f, {33, 0, 2, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f}},
        {"26 dir 2 has no draw", 26, 0, 2, 9, 0, 0.0f, 0.0f, {32, 0, 0, 9, 0, 1, 0, 0.0f, 0.0f, 4.0f}},
        {"38 dir 0 variant 2", 38, 2, 0, 7, 0, 0.0f, 0.0f, {46, 0, 2, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f}},
        {"38 dir 1 takes ib", 38, 2, 1, 7, 0, 0.0f, 0.0f, {46, 0, 7, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f}},
        {"42", 42, 0, 0, 0, 0, 1.25f, -2.5f, {52, 0, 0, 0, 0, 0, 0, 0.0f, -2.5f, 1.25f}},
        {"46", 46, 0, 0, 3, 0, 0.0f, 0.0f, {550, 0, 3, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f}},
        {"52", 52, 0, 4, 2, 0, 0.0f, 0.0f, {61, 2, 0, 0, 0, 0, 4, 0.0f, 230.0f, 0.0f}},
        {"64 variant 2", 64, 2, 0, 0, 0, 0.0f, 0.0f, {72, 0, 2, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f}},
        {"65", 65, 0, 0, 0, 0, 0.5f, 1.5f, {122, 0, 0, 0, 0, 0, 0, 0.0f, 0.5f, 1.5f}},
        {"88", 88, 0, 3, 6, 11, 0.0f, 2.0f, {101, 3, 0, 0, 0, 11, 6, 0.0f, 0.0f, 2.0f}},
        {"111", 111, 0, 0, 0, 0, 0.0f, 0.0f, {111, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f}},
        {"444", 444, 0, 0, 0, 0, 0.0f, 0.0f, {123, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f}},
        {"18 ib 5", 18, 0, 0, 5, 0, 0.0f, 0.0f, {17, 0, 0, 0, 0, 5, 0, 0.0f, 0.0f, 0.5f}},
    };
    // Both lists are emptied for each row, so the one actor found afterwards can only be this
    // carrier's.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        actor_list->clear();
        enemy_shot_list->clear();
        const auto shot = carrier(c.type, c.variant, c.dir, c.ib, c.ia, c.fa, c.fb);
        pass();
        const auto made = actors();
        // An ASSERT inside the loop returns from the whole test, so a row that makes no actor, or
        // several, stops the rows after it rather than indexing an empty vector.
        ASSERT_EQ(made.size(), 1u);
        const c_med& a = *made[0];
        EXPECT_EQ(a.x, 230.0f);
        EXPECT_EQ(a.y, 140.0f);
        EXPECT_EQ(a.kind, c.made.kind);
        EXPECT_EQ(a.frame, c.made.frame);
        EXPECT_EQ(a.state, c.made.state);
        EXPECT_EQ(a.timer, c.made.timer);
        EXPECT_EQ(a.i3, c.made.i3);
        EXPECT_EQ(a.i5, c.made.i5);
        EXPECT_EQ(a.i6, c.made.i6);
        EXPECT_EQ(a.f1, c.made.f1);
        EXPECT_EQ(a.f2, c.made.f2);
        EXPECT_EQ(a.f3, c.made.f3);
        // Type 18 lives one update longer; every other carrier is gone after its first.
        if (c.type == 18) {
            EXPECT_TRUE(in_list(shot));
            pass();
            EXPECT_EQ(actors().size(), 1u);
        }
        // Checked after the extra pass for 18, and after the first pass for every other row.
        EXPECT_FALSE(in_list(shot));
    }
}

// Carriers whose fields select no row make nothing, spend no draw, and still leave.
TEST_F(Carriers, AnUnselectedCarrierMakesNothingButLeaves) {
    struct Case {
        const char* what;
        int type, variant, dir, ib;
        const char16_t* level;
    };
    // The 45 rows show the difficulty match is exact: an unknown word or a capitalised one selects
    // nothing, while the next test makes an actor under easy, normal and hard.
    const Case cases[] = {
        {"8 variant 0", 8, 0, 0, 0, u"normal"},
        {"8 variant 3", 8, 3, 0, 1, u"normal"},
        {"28 variant 0", 28, 0, 0, 0, u"normal"},
        {"38 dir 2", 38, 1, 2, 0, u"normal"},
        {"45 with an unknown difficulty", 45, 0, 1, 0, u"insane"},
        {"45 with an empty difficulty", 45, 0, 1, 0, u""},
        {"45 in capitals", 45, 0, 1, 0, u"Hard"},
        {"422 ib 2", 422, 0, 0, 2, u"normal"},
        {"18 ib 6", 18, 0, 0, 6, u"normal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        actor_list->clear();
        enemy_shot_list->clear();
        difficulty = c.level;
        // Saved before the spawn; if it is equal after two passes, the carrier spent no draw even
        // though it left.
        const int seed = random_seed;
        const auto shot = carrier(c.type, c.variant, c.dir, c.ib, 0, 0.0f, 0.0f);
        // Two passes, so a carrier that acts only on its second update, as 35 does, would still be
        // caught making something.
        pass();
        pass();
        EXPECT_TRUE(actors().empty());
        EXPECT_FALSE(in_list(shot));
        EXPECT_EQ(random_seed, seed);
    }
}

// Type 45's three draws by difficulty: f3 (fall speed), f2 (crawl step) and f1 (drift) in that
// order, f2's range by difficulty.
TEST_F(Carriers, TheLeechCarrierDrawsItsSpeedsByDifficulty) {
    struct Case {
        const char16_t* level;
        float f2_low, f2_high;
    };
    // Easy and normal share f2's range of 0.4 to 0.7; hard raises it to 0.5 to 0.9.
    const Case cases[] = {{u"easy", 0.4f, 0.7f}, {u"normal", 0.4f, 0.7f}, {u"hard", 0.5f, 0.9f}};
    for (const Case& c : cases) {
        difficulty = c.level;
        for (int seed : {1, 1234, 99999, 7777777}) {
            SCOPED_TRACE(seed);
            actor_list->clear();
            // Replays the three draws the carrier should make, from the same seed and in the same
            // order, then resets the seed so the carrier draws exactly these values. Drawing in
            // another order would give different numbers and fail the exact checks below.
            random_seed = seed;
            const float f3 = math_rnd_range(1.6f, 3.0f);
            const float f2 = math_rnd_range(c.f2_low, c.f2_high);
            const float f1 = math_rnd_range(-0.3f, 0.3f);
            // The seed after three draws; finding it here after the carrier runs shows the carrier
            // draws no more and no fewer.
            const int after = random_seed;
            random_seed = seed;
            // dir 6 comes back as i6 of the made actor.
            carrier(45, 0, 6, 0, 0, 0.0f, 0.0f);
            pass();
            const auto made = actors();
            ASSERT_EQ(made.size(), 1u);
            EXPECT_EQ(made[0]->kind, 54);
            EXPECT_EQ(made[0]->i6, 6);
            EXPECT_EQ(made[0]->f1, f1);
            EXPECT_EQ(made[0]->f2, f2);
            EXPECT_EQ(made[0]->f3, f3);
            // f2 lies in the half-open range from low up to but not including high.
            EXPECT_GE(made[0]->f2, c.f2_low);
            EXPECT_LT(made[0]->f2, c.f2_high);
            EXPECT_EQ(random_seed, after);
        }
    }
}

// Type 50 makes eight kind 59 actors at its own point, with timers of k times 5150 for k from 0 to
// 7. The vector comparison is order-sensitive, so the actors must be appended in rising timer
// order.
TEST_F(Carriers, TheTimerCarrierMakesEightActorsSpacedBy5150) {
    const auto shot = carrier(50, 0, 0, 0, 0, 0.0f, 0.0f);
    pass();
    std::vector<int> timers;
    for (const auto& a : actors()) {
        EXPECT_EQ(a->kind, 59);
        EXPECT_EQ(a->x, 230.0f);
        EXPECT_EQ(a->y, 140.0f);
        timers.push_back(a->timer);
    }
    EXPECT_EQ(timers, (std::vector<int>{0, 5150, 10300, 15450, 20600, 25750, 30900, 36050}));
    EXPECT_FALSE(in_list(shot));
}

// Type 35 waits for its second update; the counting carriers add one per carrier, made or not.
TEST_F(Carriers, CountsAndTheLateCarrier) {
    // Its y is moved to 141.5 after the spawn, so an f3 of 141.5 shows the carrier copies y as it
    // stands when it acts, not as it was spawned.
    const auto late = spawn_enemy_shot(35, 230, 140, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    late->y = 141.5f;
    pass();
    EXPECT_TRUE(actors().empty());
    EXPECT_TRUE(in_list(late));
    pass();
    ASSERT_EQ(actors().size(), 1u);
    EXPECT_EQ(actors()[0]->kind, 43);
    EXPECT_EQ(actors()[0]->f3, 141.5f);
    EXPECT_FALSE(in_list(late));

    // Counters are set to known values first. The one 46 raises area5_growths_alive from 4 to 5,
    // and the two 422 carriers, ib 0 and ib 9, raise swarmer_count from 0 to 2.
    area5_growths_alive = 4;
    swarmer_count = 0;
    carrier(46, 0, 0, 0, 0, 0.0f, 0.0f);
    carrier(422, 0, 0, 0, 0, 0.0f, 0.0f);
    carrier(422, 0, 0, 9, 0, 0.0f, 0.0f);
    pass();
    EXPECT_EQ(area5_growths_alive, 5);
    EXPECT_EQ(swarmer_count, 2);
}

// The web falls to 1602, then lays one strand and four pairs 13 pixels further out each time.
TEST_F(Carriers, TheWebLaysItsStrandsOnItsCount) {
    // snd_web is given a fresh c_Sound before the web runs.
    snd_web = std::make_shared<c_Sound>();
    const auto web = spawn_enemy_shot(94, 300, 1590, 0, 0.0f, 0, 0, 2.0f, 0, 0, 0);
    std::vector<std::vector<int>> laid;  // x of the strands made, per update in which any appear
    // At most 60 updates; the loop stops as soon as the web leaves the shot list.
    for (int update = 0; update < 60 && in_list(web); ++update) {
        const size_t before = actors().size();
        pass();
        const auto all = actors();
        // Updates that add nothing are skipped, so laid holds one entry per update that laid
        // strands.
        if (all.size() == before) continue;
        std::vector<int> xs;
        // New actors are appended after the ones counted before the pass, so the indices from
        // before onward are this update's strands.
        for (size_t i = before; i < all.size(); ++i) {
            EXPECT_EQ(all[i]->kind, 102);
            EXPECT_EQ(all[i]->y, 1577.0f);
            xs.push_back(static_cast<int>(all[i]->x));
        }
        laid.push_back(xs);
    }
    EXPECT_FALSE(in_list(web));
    // First a single strand at the web's x, 300, then pairs at 300 plus and minus 13k for k from 1
    // to 4, the right one first: 313 and 287 up to 352 and 248. That is nine strands over five
    // updates.
    EXPECT_EQ(laid, (std::vector<std::vector<int>>{{300}, {313, 287}, {326, 274}, {339, 261}, {352, 248}}));
}

TEST_F(Carriers, TheDripEmitterReleasesOnItsClockUntilForty) {
    const auto drip = spawn_enemy_shot(417, 200, 100, 0, 0.0f, 0, 0, 0.0f, 0, 0, 1);
    int made = 0;
    int updates = 0;
    for (int i = 0; i < 60 && in_list(drip); ++i) {
        // The global clocks advance before each pass, so the emitter sees anim_clock_5 move.
        tick_global_clocks();
        const size_t before = actors().size();
        pass();
        ++updates;
        // A release only comes on updates where anim_clock_5 reads 0; eight in forty updates is
        // one every five.
        if (actors().size() > before) {
            ++made;
            EXPECT_EQ(anim_clock_5, 0);
            const std::shared_ptr<c_med> a = actors().back();
            EXPECT_EQ(a->kind, 116);
            // f3 is a draw from -4 up to but not including -3.
            EXPECT_GE(a->f3, -4.0f);
            EXPECT_LT(a->f3, -3.0f);
        }
    }
    // The drip leaves after exactly forty updates.
    EXPECT_EQ(updates, 40);
    EXPECT_EQ(made, 8);
}

}  // namespace test_carriers
}  // namespace zv
