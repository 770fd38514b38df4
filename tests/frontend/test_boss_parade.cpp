// The boss parade: the scene's timeline (title, each boss waving in, standing, splitting away, the
// closing pause), the counters and name rows, the drawing of the overlay rows and the standing
// boss, and the capture with its grey keying.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor_draw_test_support.h"
#include "actors/projectile.h"
#include "data/buffers.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "frontend/boss_parade.h"
#include "frontend/ending.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_boss_parade {

// Fixture that builds on ActorDrawWorld. It creates a capture surface, wraps it as
// img_screen_capture, and installs a fresh c_Ending in the "bosses" scene as current_ending. The
// update rate is 50, so the timeline runs with the title ending at 300 and the leave at 600.
class BossParade : public ActorDrawWorld {
protected:
    void SetUp() override {
        ActorDrawWorld::SetUp();
        // Stops if the base setup skipped or failed, so nothing below runs on a world that is not
        // ready.
        if (IsSkipped() || HasFatalFailure()) return;
        capture_surface_ = fw_create_surface(screen_capture_width, screen_capture_height);
        ASSERT_NE(capture_surface_, nullptr);
        // recorded() later tells overlay rows from sprites by comparing each draw's surface
        // pointer against this same capture surface.
        img_screen_capture = fw_image_from_surface(1, 0, capture_surface_);
        e = std::make_shared<c_Ending>();
        e->scene = u"bosses";
        current_ending = e;
        update_rate = 50;
    }

    // One update of the scene as the game runs it: the clocks tick first.
    void update() {
        tick_global_clocks();
        run_boss_parade_scene(*e);
    }
    // Updates until the boss `index` has just begun (timer 2). The title's capture request (timer
    // 100) stays open until a boss is there to capture; the render would take it now.
    void run_to_boss(int index) {
        // The guard bounds the wait at 20000 updates, so a timeline that never reaches this state
        // fails on the ASSERT below instead of hanging. Shots are cleared every update so letters
        // and stars never pile up.
        for (int guard = 0; guard < 20000 && !(e->i1 == index && e->timer == 2); ++guard) {
            update();
            enemy_shot_list->clear();
        }
        ASSERT_EQ(e->i1, index);
        ASSERT_EQ(e->timer, 2);
        // Clears the capture request left open since the title, standing in for the render taking
        // it. Later checks of i8 then see only the requests made during this boss.
        e->i8 = 0;
    }
    void run_to_timer(int timer) {
        // Runs no update at all if the timer already equals the target, and stops on the first
        // update that reaches it.
        for (int guard = 0; guard < 20000 && e->timer != timer; ++guard) {
            update();
            enemy_shot_list->clear();
        }
        ASSERT_EQ(e->timer, timer);
    }

    // What the parade's backdrop draws now: overlay rows and the sprite lines of the boss.
    struct Drawn {
        std::vector<const c_DrawRecord*> rows;  // draws of the captured picture
        std::vector<std::string> sprites;       // "slot frame (x,y)" plus " add a=<alpha>" for glow
    };
    Drawn draw_backdrop() {
        // Clearing first means only the draws of this one backdrop call are decoded.
        fw_draw_record_clear();
        draw_boss_parade_backdrop(*e);
        return recorded();
    }
    Drawn recorded() const {
        Drawn d;
        for (const c_DrawRecord& r : fw_draw_record()) {
            // Only surface_rect records count; every other kind of draw is ignored.
            if (r.kind != c_DrawRecord::Kind::surface_rect) continue;
            // Draws taken from the capture surface are the overlay rows. They are kept by pointer
            // into the draw record, in draw order, so rows[r] is row r.
            if (r.surface == capture_surface_.get()) {
                d.rows.push_back(&r);
                continue;
            }
            // Every line starts with the slot name and a space, which is what count_prefix matches
            // on.
            std::string line = slot_name(r.image) + " " + std::to_string(r.frame) + " (" + number(r.x) + "," +
                               number(r.y) + ")";
            // Only additive draws (blend 1) get the " add a=" suffix, so a glow can be found by
            // searching for " add".
            if (r.blend == 1) line += " add a=" + number(r.alpha);
            d.sprites.push_back(line);
        }
        return d;
    }
    static int count_prefix(const std::vector<std::string>& lines, const std::string& prefix) {
        int n = 0;
        // rfind with start position 0 can only match at the front, so this counts the lines that
        // begin with the prefix.
        for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    // Keeps list order, so tests can index letters by their spawn order.
    static std::vector<std::shared_ptr<c_pats>> shots_of(int type) {
        std::vector<std::shared_ptr<c_pats>> found;
        for (const auto& s : *enemy_shot_list)
            if (s->kind == type) found.push_back(s);
        return found;
    }

    std::shared_ptr<c_Surface> capture_surface_;
    std::shared_ptr<c_Ending> e;
};

// ---- Timeline ---------------------------------------------------------------------------------------

TEST_F(BossParade, TitleSpellsItsLettersAndHandsOverToTheFirstBossByUpdateRate) {
    // Each update rate is paired with the update at which the title hands over. 300 and 360 are
    // both six times their rate.
    struct Case {
        int rate;
        int title_end;
    };
    for (const Case c : {Case{50, 300}, Case{60, 360}}) {
        SCOPED_TRACE(c.rate);
        // fresh_world resets the world, so the scene state is rebuilt for each rate.
        fresh_world();
        e = std::make_shared<c_Ending>();
        e->scene = u"bosses";
        current_ending = e;
        update_rate = c.rate;
        // The letters appear on the update after timer 79.
        run_to_timer(79);
        update();
        std::vector<std::shared_ptr<c_pats>> letters = shots_of(441);
        ASSERT_EQ(letters.size(), 6u);
        // The letter x positions step by 8, except the last, which steps by 7. Each letter also
        // has its own frame.
        const int xs[] = {142, 150, 158, 166, 174, 181};
        const int frames[] = {1, 14, 18, 18, 4, 18};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(letters[i]->state, 4);
            EXPECT_FLOAT_EQ(letters[i]->fa, 250.0f);
            // Angles are spaced 30 apart: 0, 30, ..., 150.
            EXPECT_FLOAT_EQ(letters[i]->fb, 30.0f * static_cast<float>(i));
            EXPECT_FLOAT_EQ(letters[i]->x, static_cast<float>(xs[i]));
            EXPECT_FLOAT_EQ(letters[i]->y, 126.0f);
            EXPECT_EQ(letters[i]->ib, frames[i]);
        }
        // The request at timer 100 is made during the title too; no boss is there to capture, so it
        // stays open.
        run_to_timer(100);
        // i8 is the open capture request.
        EXPECT_EQ(e->i8, 1);
        fw_draw_record_clear();
        // With no boss yet, the frame draw records nothing and leaves the request standing.
        draw_boss_parade_frame();
        EXPECT_TRUE(fw_draw_record().empty());
        EXPECT_EQ(e->i8, 1);
        // One update short of the handover, then one more: i1 goes from 0 to 1 and the timer
        // restarts at 2.
        run_to_timer(c.title_end - 1);
        EXPECT_EQ(e->i1, 0);
        update();
        EXPECT_EQ(e->i1, 1);
        EXPECT_EQ(e->timer, 2);
        // The first boss starts with an amplitude (f6) of 400 and a slide (f11) of -240.
        EXPECT_FLOAT_EQ(e->f6, 400.0f);
        EXPECT_FLOAT_EQ(e->f11, -240.0f);
    }
}

// Invisible until 100, waving rows from 101 until the amplitude reaches 1 at 202, then standing.
TEST_F(BossParade, BossIsInvisibleThenWavesThenStands) {
    struct Case {
        int timer;
        size_t rows;
        bool standing;
    };
    run_to_boss(1);
    // 99 is still invisible; 101 to 201 draw 215 waving rows; from 202 the boss stands as sprites
    // with no rows.
    for (const Case c : {Case{99, 0, false}, Case{101, 215, false}, Case{150, 215, false}, Case{201, 215, false},
                         Case{202, 0, true}, Case{400, 0, true}}) {
        SCOPED_TRACE(c.timer);
        run_to_timer(c.timer);
        e->i8 = 0;  // the render has taken any capture
        const Drawn d = draw_backdrop();
        EXPECT_EQ(d.rows.size(), c.rows);
        EXPECT_EQ(!d.sprites.empty(), c.standing);
        // Standing is exactly the case where the amplitude has come down to 1.
        EXPECT_EQ(e->f6 == 1.0f, c.standing);
    }
}

TEST_F(BossParade, WavingRowsFollowTheSineAndTheSlide) {
    // Timer 130 is mid-wave, with the slide still moving.
    run_to_boss(1);
    run_to_timer(130);
    e->i8 = 0;  // taken at timer 100
    const Drawn d = draw_backdrop();
    ASSERT_EQ(d.rows.size(), 215u);
    for (int r : {0, 1, 107, 214}) {
        SCOPED_TRACE(r);
        const c_DrawRecord& row = *d.rows[r];
        EXPECT_EQ(row.src_y, r);
        EXPECT_EQ(row.src_h, 1);
        EXPECT_EQ(row.src_w, 320);
        // The phase advances 4 degrees per row and is converted from degrees by pi/180. For
        // example, row 214 is at i4 + 856 degrees, a little over two full waves past row 0.
        EXPECT_NEAR(row.x, e->f6 * std::sin((e->i4 + 4 * r) * 3.14159265f / 180.0f), 1e-3);
        // Each row sits at its own source line moved down by the slide f11.
        EXPECT_NEAR(row.y, static_cast<float>(r) + e->f11, 1e-3);
    }
    // At 130 the slide has left -240 but not yet reached 1.
    EXPECT_GT(e->f11, -240.0f);
    EXPECT_LT(e->f11, 1.0f);
}

TEST_F(BossParade, CaptureRequestsAtTheWaveAndTheLeaveByUpdateRate) {
    for (const int rate : {50, 60}) {
        SCOPED_TRACE(rate);
        fresh_world();
        e = std::make_shared<c_Ending>();
        e->scene = u"bosses";
        current_ending = e;
        update_rate = rate;
        run_to_boss(1);
        // The leave comes at 600 at rate 50 and at 720 at rate 60, twelve times the rate in both
        // cases.
        const int leave = rate == 50 ? 600 : 720;
        for (const int timer : {99, 100, 101, leave - 1, leave}) {
            run_to_timer(timer);
            // Only the wave's start (100) and the leave ask for a capture; i2 turns to 1 only at
            // the leave.
            const bool asked = timer == 100 || timer == leave;
            EXPECT_EQ(e->i8, asked ? 1 : 0) << timer;
            EXPECT_EQ(e->i2, timer == leave ? 1 : 0) << timer;
            // Stands in for the render taking the capture. Without it, the request made at 100
            // would still read 1 at 101.
            e->i8 = 0;
        }
    }
}

// From the leave on, even rows slide left and odd rows right; past -400 the next boss begins.
TEST_F(BossParade, SplitsIntoAlternateRowsAndTheNextBossBeginsPast400) {
    run_to_boss(1);
    run_to_timer(605);
    e->i8 = 0;
    const Drawn d = draw_backdrop();
    // While splitting, 214 rows are drawn, not the 215 of the wave, and no boss sprite is drawn.
    ASSERT_EQ(d.rows.size(), 214u);
    EXPECT_LT(e->f7, 0.0f);
    EXPECT_TRUE(d.sprites.empty());
    for (int r : {0, 1, 212, 213}) {
        SCOPED_TRACE(r);
        const c_DrawRecord& row = *d.rows[r];
        EXPECT_EQ(row.src_y, r);
        EXPECT_FLOAT_EQ(row.y, static_cast<float>(r));
        // Even rows move by f7 and odd rows by -f7. Since f7 is negative here, row 0 goes left and
        // row 1 goes right.
        EXPECT_FLOAT_EQ(row.x, r % 2 == 0 ? e->f7 : -e->f7);
    }
    // Each update subtracts f8 from f7. The boss changes exactly on the update where f7 minus f8
    // would fall below -400.
    for (int guard = 0; guard < 200 && e->i1 == 1; ++guard) {
        const float offset = e->f7;
        const float speed = e->f8;
        update();
        if (e->i1 == 1) {
            EXPECT_GE(e->f7, -400.0f);
        } else {
            EXPECT_LT(offset - speed, -400.0f);
        }
    }
    EXPECT_EQ(e->i1, 2);
    EXPECT_EQ(e->timer, 2);
    EXPECT_EQ(e->i2, 0);
    // The next boss starts with the split reset and the amplitude back at 400.
    EXPECT_FLOAT_EQ(e->f7, 0.0f);
    EXPECT_FLOAT_EQ(e->f8, 0.0f);
    EXPECT_FLOAT_EQ(e->f6, 400.0f);
}

// ---- Standing bosses --------------------------------------------------------------------------------

TEST_F(BossParade, GlowLayerOnlyWithAdditiveEffectsAndNeverInTheCapture) {
    struct Case {
        int boss;
        const char* glow_slot;
        int effects;
    };
    // Boss 7 glows with img_parasite_atlas_6 and boss 8 with img_en_boss7glow. Each is tried with
    // additive effects off and on.
    for (const Case c : {Case{7, "img_parasite_atlas_6", 0}, Case{7, "img_parasite_atlas_6", 1},
                         Case{8, "img_en_boss7glow", 0}, Case{8, "img_en_boss7glow", 1}}) {
        SCOPED_TRACE(std::to_string(c.boss) + " effects " + std::to_string(c.effects));
        fresh_world();
        // fresh_world resets the world, so the capture image must be wrapped again.
        img_screen_capture = fw_image_from_surface(1, 0, capture_surface_);
        e = std::make_shared<c_Ending>();
        e->scene = u"bosses";
        current_ending = e;
        additive_effects = c.effects;
        // Sets a standing state directly: timer 300, amplitude 1, glow alpha (f22) 0.5.
        e->i1 = c.boss;
        e->timer = 300;
        e->f6 = 1.0f;
        e->f22 = 0.5f;
        const Drawn standing = draw_backdrop();
        const int glow = count_prefix(standing.sprites, std::string(c.glow_slot) + " ");
        EXPECT_EQ(glow, c.effects == 1 ? 1 : 0);
        if (c.effects == 1) {
            // The glow is the last sprite drawn, and its alpha comes from f22.
            const std::string& last = standing.sprites.back();
            EXPECT_NE(last.find(" add a=0.5"), std::string::npos) << last;
        }
        // Blending and alpha are back to normal after the glow.
        fw_draw_record_clear();
        // A plain draw after the backdrop must come out with normal blending and full alpha,
        // showing the glow left no state behind.
        draw_image_frame(img_en_boss1, 0, 0, 0);
        ASSERT_EQ(fw_draw_record().size(), 1u);
        EXPECT_EQ(fw_draw_record()[0].blend, 0);
        EXPECT_FLOAT_EQ(fw_draw_record()[0].alpha, 1.0f);

        // With a request open, the frame draw captures the boss without any additive sprite and
        // then clears the request.
        e->i8 = 1;
        fw_draw_record_clear();
        draw_boss_parade_frame();
        const Drawn captured = recorded();
        EXPECT_FALSE(captured.sprites.empty());
        for (const std::string& line : captured.sprites) EXPECT_EQ(line.find(" add"), std::string::npos) << line;
        EXPECT_EQ(count_prefix(captured.sprites, std::string(c.glow_slot) + " "), 0);
        EXPECT_EQ(e->i8, 0);
    }
}

TEST_F(BossParade, GlowAlphaGrowsWhileTheBossStands) {
    struct Case {
        int boss;
        float limit;
    };
    for (const Case c : {Case{7, 0.7f}, Case{8, 0.9f}}) {
        SCOPED_TRACE(c.boss);
        run_to_boss(c.boss);
        // f22 starts at 0 for each boss and grows by 0.03 per standing update.
        EXPECT_FLOAT_EQ(e->f22, 0.0f);
        run_to_timer(202);
        EXPECT_NEAR(e->f22, 0.03f, 1e-6);  // the first standing update
        run_to_timer(400);
        EXPECT_GT(e->f22, c.limit);
        // The upper bound allows at most one 0.03 step past the limit, so the growth stops once
        // f22 is over it.
        EXPECT_LE(e->f22, c.limit + 0.031f);
    }
}

// Boss 3 shows its first body below timer 400 and its second from 400 on, whose frame counts up to 9.
TEST_F(BossParade, Boss3ChangesBodyAt400AndCountsUpTo9) {
    run_to_boss(3);
    run_to_timer(399);
    Drawn d = draw_backdrop();
    // At 399 boss 3 still shows its first body, and its frame counter has stayed below 4.
    EXPECT_EQ(count_prefix(d.sprites, "img_en_boss34_atlas_1 "), 1);
    EXPECT_EQ(count_prefix(d.sprites, "img_en_boss3d "), 0);
    EXPECT_LT(e->i3, 4);
    update();
    d = draw_backdrop();
    EXPECT_EQ(count_prefix(d.sprites, "img_en_boss34_atlas_1 "), 0);
    EXPECT_EQ(count_prefix(d.sprites, "img_en_boss3d "), 1);
    // After the switch at 400 the second body's frame restarts at 0 or 1.
    EXPECT_LE(e->i3, 1);
    int last = e->i3;
    // Between 400 and 590 the frame never goes down, and it has reached 9 by the end.
    while (e->timer < 590) {
        update();
        EXPECT_GE(e->i3, last);
        last = e->i3;
    }
    EXPECT_EQ(e->i3, 9);
}

// Counters advance only while the boss stands: during the wave the frame stays at 0.
TEST_F(BossParade, CountersHoldWhileTheBossWaves) {
    run_to_boss(1);
    // At 201 the boss is still waving and its frame is 0.
    run_to_timer(201);
    EXPECT_EQ(e->i3, 0);
    int moved = 0;
    for (int i = 0; i < 12; ++i) {
        const int before = e->i3;
        update();
        moved += e->i3 != before ? 1 : 0;
        // The frame steps modulo 4 only on updates where anim_clock_6 has come round to 0.
        EXPECT_EQ(e->i3, anim_clock_6 == 0 ? (before + 1) % 4 : before);
    }
    EXPECT_EQ(moved, 2);
}

TEST_F(BossParade, NameRowsSpiralInAtTimer200) {
    struct Case {
        int boss;
        int y;
        size_t letters;
        std::vector<float> first_angles;
        int first_frame;
        int last_frame;
    };
    // Each row gives the boss, the y of its name row, the letter count, the angles of the first
    // five letters, and the frames of the first and last letters. Angles go up by 20 per letter,
    // and a jump of 40 skips one step.
    const Case cases[] = {
        {1, 200, 12, {0, 20, 40, 60, 80}, 8, 19},
        {4, 210, 12, {0, 20, 40, 80, 100}, 5, 8},
        {9, 210, 17, {0, 20, 40, 80, 100}, 18, 4},
        {10, 215, 34, {0, 20, 40, 60, 80}, 3, 12},
        {12, 150, 14, {0, 20, 40, 60, 80}, 23, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boss);
        run_to_boss(c.boss);
        run_to_timer(199);
        update();
        std::vector<std::shared_ptr<c_pats>> letters = shots_of(441);
        ASSERT_EQ(letters.size(), c.letters);
        for (size_t i = 0; i < c.first_angles.size(); ++i) EXPECT_FLOAT_EQ(letters[i]->fb, c.first_angles[i]);
        for (const auto& l : letters) {
            EXPECT_FLOAT_EQ(l->y, static_cast<float>(c.y));
            // Name letters carry state 3, while the title's letters carry state 4.
            EXPECT_EQ(l->state, 3);
            EXPECT_FLOAT_EQ(l->fa, 250.0f);
        }
        EXPECT_EQ(letters.front()->ib, c.first_frame);
        EXPECT_EQ(letters.back()->ib, c.last_frame);
        // Clears this boss's letters so the next case counts only its own.
        enemy_shot_list->clear();
    }
}

// ---- Stars and the end ------------------------------------------------------------------------------

TEST_F(BossParade, StarsComeInNineAnglePairsOnClock5) {
    // Advances one update so that the five checked updates follow it.
    update();
    int spawns = 0;
    for (int i = 0; i < 5; ++i) {
        enemy_shot_list->clear();
        update();
        std::vector<std::shared_ptr<c_pats>> stars = shots_of(443);
        if (stars.empty()) continue;
        ++spawns;
        EXPECT_EQ(anim_clock_5, 0);
        // Stars come only on an update where anim_clock_5 is 0: 18 at a time, in the centre.
        ASSERT_EQ(stars.size(), 18u);
        for (int k = 0; k < 9; ++k) {
            // Pair k goes out at 40k + i5 and 40k - i5. For example, k = 2 gives 80 + i5 and 80 -
            // i5, and nine pairs cover 360 degrees.
            EXPECT_FLOAT_EQ(stars[2 * k]->fb, static_cast<float>(40 * k + e->i5));
            EXPECT_FLOAT_EQ(stars[2 * k + 1]->fb, static_cast<float>(40 * k - e->i5));
            EXPECT_FLOAT_EQ(stars[2 * k]->x, 160.0f);
            EXPECT_FLOAT_EQ(stars[2 * k]->y, 120.0f);
        }
    }
    EXPECT_EQ(spawns, 1);
}

// After boss 12 the stars keep coming for 98 updates (index 13), stop for the last 148 (index 14),
// and the scene ends with "exit".
TEST_F(BossParade, AfterBoss12TheClosingPausesEndWithExit) {
    int updates_13 = 0, updates_14 = 0, stars_13 = 0, stars_14 = 0;
    // Runs until the scene leaves "bosses", with a 20000-update guard.
    for (int guard = 0; guard < 20000 && e->scene == u"bosses"; ++guard) {
        enemy_shot_list->clear();
        const int index = e->i1;  // the stars spawn before the closing index steps
        update();
        const int stars = static_cast<int>(shots_of(443).size());
        if (e->i1 == 13) ++updates_13;
        // The update that switches to "exit" is not counted as part of index 14.
        if (e->i1 == 14 && e->scene == u"bosses") ++updates_14;
        if (index == 13) stars_13 += stars;
        if (index == 14) stars_14 += stars;
    }
    EXPECT_EQ(e->scene, u"exit");
    EXPECT_EQ(e->i1, 14);
    EXPECT_EQ(e->timer, 150);
    EXPECT_EQ(updates_13, 98);
    EXPECT_EQ(updates_14, 148);
    EXPECT_GT(stars_13, 0);
    EXPECT_EQ(stars_14, 0);
}

TEST_F(BossParade, ClosingIndexesStepAtTimers100And150) {
    struct Case {
        int i1;
        int timer_before;
        int i1_after;
        int timer_after;
        const char16_t* scene_after;
    };
    // Calls the scene step directly, without ticking the clocks. At index 13, timer 99 moves to
    // index 14 with the timer back at 2. At index 14, timer 149 reaches 150 and the scene becomes
    // "exit".
    for (const Case c : {Case{13, 98, 13, 99, u"bosses"}, Case{13, 99, 14, 2, u"bosses"},
                         Case{14, 148, 14, 149, u"bosses"}, Case{14, 149, 14, 150, u"exit"}}) {
        SCOPED_TRACE(std::to_string(c.i1) + "/" + std::to_string(c.timer_before));
        e->scene = u"bosses";
        e->i1 = c.i1;
        e->timer = c.timer_before;
        run_boss_parade_scene(*e);
        EXPECT_EQ(e->i1, c.i1_after);
        EXPECT_EQ(e->timer, c.timer_after);
        EXPECT_EQ(e->scene, c.scene_after);
    }
}

// ---- Capture ----------------------------------------------------------------------------------------

TEST(BossParadeCapture, KeyingMakesOnlyExactOpaqueGreyTransparent) {
    struct Case {
        uint32_t in;
        uint32_t out;
    };
    // Only the exact opaque grey value loses its alpha byte. Values that differ by one in any
    // colour channel, or are already partly or fully transparent, are left as they are.
    const Case cases[] = {
        {0xFF3C3C3Cu, 0x003C3C3Cu}, {0xFF3C3C3Du, 0xFF3C3C3Du}, {0xFF3D3C3Cu, 0xFF3D3C3Cu},
        {0xFF3C3D3Cu, 0xFF3C3D3Cu}, {0xFE3C3C3Cu, 0xFE3C3C3Cu}, {0x003C3C3Cu, 0x003C3C3Cu},
        {0xFF000000u, 0xFF000000u}, {0xFFFFFFFFu, 0xFFFFFFFFu},
    };
    Array<int> pixels;
    // Pixels are held as int, so the top byte turns into the sign bit. Casting back to uint32_t
    // compares the bits.
    for (const Case& c : cases) pixels.push_back(static_cast<int>(c.in));
    key_capture_grey(pixels);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(static_cast<uint32_t>(pixels[i]), cases[i].out) << i;
}

// The capture reads the boss drawn on grey back from the window: the grey turns transparent, the
// boss's own pixels stay, in screen order, and the frame buffer is black again.
TEST_F(BossParade, CaptureHoldsTheBossOnATransparentGround) {
    auto red = fw_create_surface(8, 4);
    ASSERT_NE(red, nullptr);
    Array<int> ink(8 * 4, static_cast<int>(0xFFC81E1Eu));
    fw_write_pixels(*red, ink, 0, 0, 8, 4, 0, 8);
    // An 8 x 4 picture split into eight frames gives frames one pixel wide and four high.
    img_en_boss10q = fw_image_from_surface(8, 0, red);  // eight 1 x 4 frames
    fw_begin_render();
    fw_set_matrix(1, 0, 0, 1, 0, 0);
    // Boss 12, frame counter 0, capture requested.
    e->i1 = 12;
    e->i3 = 0;
    e->i8 = 1;
    draw_boss_parade_frame();
    EXPECT_EQ(e->i8, 0);
    // The capture covers 320 x 215, one pixel row for each overlay row of the wave.
    ASSERT_EQ(screen_capture_pixels.size(), static_cast<size_t>(320 * 215));
    EXPECT_EQ(static_cast<uint32_t>(screen_capture_pixels[0]), 0x003C3C3Cu);
    EXPECT_EQ(static_cast<uint32_t>(screen_capture_pixels[214 * 320 + 319]), 0x003C3C3Cu);
    // frame A + 4 = 4, one pixel wide and four high, its corner at (160, 120)
    for (int y = 120; y < 124; ++y) EXPECT_EQ(static_cast<uint32_t>(screen_capture_pixels[y * 320 + 160]), 0xFFC81E1Eu) << y;
    EXPECT_EQ(static_cast<uint32_t>(screen_capture_pixels[124 * 320 + 160]), 0x003C3C3Cu);
    EXPECT_EQ(static_cast<uint32_t>(screen_capture_pixels[120 * 320 + 161]), 0x003C3C3Cu);
    Array<int> after(4, 0);
    // Reading back from the window after the capture shows opaque black where the boss was drawn.
    fw_read_pixels(after, 160, 120, 2, 2, 0, 2);
    for (int p : after) EXPECT_EQ(static_cast<uint32_t>(p), 0xFF000000u);
    // Without a request, or outside the bosses, the capture draws nothing.
    for (const int index : {0, 1, 13}) {
        e->i1 = index;
        e->i8 = index == 1 ? 0 : 1;
        fw_draw_record_clear();
        draw_boss_parade_frame();
        EXPECT_TRUE(fw_draw_record().empty()) << index;
    }
}

}  // namespace test_boss_parade
}  // namespace zv::test
