// The area-clear banner, "LEVEL COMPLETED": its fourteen letters are spawned on the clock update,
// placed on their spots in the moving view and swirled by the area-7 script's tail (which runs in
// every area), and sent off by the enemy-shot pass once held long enough.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/projectile.h"
#include "data/entities.h"
#include "data/globals.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/world.h"
#include "levels/area_scripts.h"
#include "shell/base.h"
#include "shell/game_flow.h"
#include "shell/shell_state.h"

namespace zv {
namespace test_banner_letters {

class BannerLetters : public ::testing::Test {
protected:
    void SetUp() override {
        init_globals();
        create_entity_lists();
        game_state = 11;
    }
    void TearDown() override {
        game_state = 0;
        init_globals();
    }

    // The letters in list order.
    static std::vector<std::shared_ptr<c_pats>> letters() {
        std::vector<std::shared_ptr<c_pats>> out;
        enemy_shot_list->walk_borrowed([&](const std::shared_ptr<c_pats>& shot) {
            if (shot->kind == 455) out.push_back(shot);
        });
        return out;
    }

    // One update of what moves a letter, in the update's order: the enemy-shot pass, then the
    // area scripts (the area-7 script's tail).
    void update() {
        update_enemy_shot_list();
        run_area7_script(app);
    }

    c_base app;
};

// The spot of letter k, right of the view's left edge.
constexpr int k_offsets[] = {22, 42, 62, 82, 101, 138, 158, 178, 199, 218, 238, 256, 277, 297};

TEST_F(BannerLetters, EachIndexHasItsSpotAndAnyOtherKeepsItsX) {
    camera_x = 1000.5f;
    camera_y = 40.25f;
    struct Case {
        int index;
        float want_x;
    };
    std::vector<Case> cases;
    for (int k = 1; k <= 14; ++k) cases.push_back({k, 1000.5f + static_cast<float>(k_offsets[k - 1])});
    for (int other : {0, 15, -1, 1000}) cases.push_back({other, 7.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        c_pats letter;
        letter.kind = 455;
        letter.ia = c.index;
        letter.x = 7.0f;
        letter.y = 3.0f;
        place_banner_glyph(letter);
        EXPECT_FLOAT_EQ(letter.x, c.want_x);
        EXPECT_FLOAT_EQ(letter.y, 160.25f);
    }
}

TEST_F(BannerLetters, TheSpawnedBannerSpellsLevelCompletedOnItsSpots) {
    camera_x = 300.0f;
    camera_y = 10.0f;
    spawn_banner_glyphs();
    const auto spawned = letters();
    ASSERT_EQ(spawned.size(), 14u);
    const int glyphs[] = {0, 1, 2, 1, 0, 3, 4, 5, 6, 0, 1, 7, 1, 8};
    for (int k = 1; k <= 14; ++k) {
        SCOPED_TRACE(k);
        const c_pats& letter = *spawned[static_cast<size_t>(k - 1)];
        EXPECT_EQ(letter.ia, k);
        EXPECT_EQ(letter.ib, glyphs[k - 1]);
        EXPECT_EQ(letter.state, 4);
        EXPECT_FLOAT_EQ(letter.fa, 250.0f);
        EXPECT_FLOAT_EQ(letter.fb, 30.0f * static_cast<float>(k - 1));
        // Spawned where the tail places it.
        EXPECT_FLOAT_EQ(letter.x, 300.0f + static_cast<float>(k_offsets[k - 1]));
        EXPECT_FLOAT_EQ(letter.y, 130.0f);
    }
}

// The tail runs whatever the area, and moves banner letters only.
TEST_F(BannerLetters, TheTailPlacesAndSwirlsBannerLettersInEveryArea) {
    for (int area = 1; area <= 7; ++area) {
        SCOPED_TRACE("area " + std::to_string(area));
        SetUp();
        current_area = area;
        level_frame = 500;  // well into the area: area 7's own frame leaves the view where it is
        camera_x = 50.0f * static_cast<float>(area);
        camera_y = 20.0f;
        const auto letter = spawn_enemy_shot(455, 0, 0, 4, 250.0f, 0, 0, 90.0f, 3, 0, 2);
        const auto other = spawn_enemy_shot(441, 0, 0, 4, 250.0f, 0, 0, 90.0f, 3, 0, 2);
        run_area7_script(app);
        EXPECT_FLOAT_EQ(letter->x, camera_x + 62.0f);
        EXPECT_FLOAT_EQ(letter->y, 140.0f);
        // Drawn where it stood before this update's turn: 250 to the right of its spot.
        EXPECT_NEAR(letter->fh, camera_x + 62.0f + 250.0f, 1e-3);
        EXPECT_NEAR(letter->fi, 140.0f, 1e-3);
        EXPECT_EQ(letter->frame, 1);
        EXPECT_EQ(letter->dir, -11 + 1);  // counted from -90 / 8
        EXPECT_FLOAT_EQ(other->x, 0.0f);
        EXPECT_FLOAT_EQ(other->fh, 0.0f);
        EXPECT_EQ(other->dir, 0);
    }
}

// Played through at either rate: every letter spins in and comes to rest 5 pixels above its spot,
// follows the view, leaves its hold when its count reaches 200 (250 at 60 a second), later by its
// start angle / 8, flies off through its spot and is gone once its radius is below -300.
TEST_F(BannerLetters, TheBannerSwirlsInRestsAndFliesOff) {
    struct Case {
        int rate;
        int hold;
    };
    for (const Case c : {Case{50, 200}, Case{60, 250}}) {
        SCOPED_TRACE("rate " + std::to_string(c.rate));
        SetUp();
        update_rate = c.rate;
        camera_x = 100.0f;
        spawn_banner_glyphs();
        const auto banner = letters();
        ASSERT_EQ(banner.size(), 14u);
        std::vector<int> left(14, 0);
        std::vector<int> gone(14, 0);
        for (int n = 1; n <= 400; ++n) {
            if (n == 150) {
                // At rest, wherever the view has moved.
                camera_x = 160.0f;
                camera_y = 30.0f;
            }
            update();
            if (n == 150) {
                for (int k = 1; k <= 14; ++k) {
                    SCOPED_TRACE(k);
                    const c_pats& letter = *banner[static_cast<size_t>(k - 1)];
                    EXPECT_EQ(letter.state, 4);
                    EXPECT_FLOAT_EQ(letter.fb, 1260.0f);
                    EXPECT_NEAR(letter.fa, 5.0f, 0.05f);
                    // Placed for the view's new position before it is shown.
                    EXPECT_NEAR(letter.fh, 160.0f + static_cast<float>(k_offsets[k - 1]), 0.05f);
                    EXPECT_NEAR(letter.fi, 145.0f, 0.05f);
                }
            }
            for (int k = 0; k < 14; ++k) {
                const c_pats& letter = *banner[static_cast<size_t>(k)];
                if (left[static_cast<size_t>(k)] == 0 && letter.state == 1) left[static_cast<size_t>(k)] = n;
                if (gone[static_cast<size_t>(k)] == 0 && letter.remove == 1) gone[static_cast<size_t>(k)] = n;
            }
        }
        for (int k = 1; k <= 14; ++k) {
            SCOPED_TRACE(k);
            // The first swirl counts from the whole part of -30 (k - 1) / 8; the pass sees the
            // count reach the hold on the next update.
            const int start = static_cast<int>(-30.0f * static_cast<float>(k - 1) * 0.125f);
            EXPECT_EQ(left[static_cast<size_t>(k - 1)], c.hold + 1 - start);
            // From a radius of about 5 it takes 62 steps of 5 to pass -300.
            EXPECT_EQ(gone[static_cast<size_t>(k - 1)], left[static_cast<size_t>(k - 1)] + 61);
        }
        for (int n = 0; n < 5; ++n) update();
        EXPECT_TRUE(letters().empty());
    }
}

}  // namespace test_banner_letters
}  // namespace zv
