// What the ending draws: the players' figure and ship parts by player count in the tower and the
// sunset, the swaying sun, the sun sparks as single pixels, and the planet ship's flickering flames
// by ship frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/projectile.h"
#include "data/entities.h"
#include "data/globals.h"
#include "frontend/ending.h"
#include "frontend/title_draw_test_support.h"
#include "platform/graphics.h"

namespace zv {
namespace test_ending_drawing {

// Checks what draw_ending puts on screen by placing a c_Ending with a chosen scene and hand-set
// fields into ending_list, clearing the draw record, drawing once, and comparing the recorded
// calls as text lines. The fixture builds on the title-drawing world and removes every intro and
// the current intro before a test runs. Each test clears ending_list before placing a fresh
// ending, so no case sees another's. Tests vary the player count, the animation clocks and the
// ship frame, then pick out the records of one image by name.
class EndingDrawing : public test::TitleDrawWorld {
protected:
    void SetUp() override {
        test::TitleDrawWorld::SetUp();
        // When the base setup skipped or failed fatally, return at once rather than go on with a
        // half-built world.
        if (IsSkipped() || HasFatalFailure()) return;
        intro_list->remove_each(intro);
        current_intro = nullptr;
    }
    // The ending starts with only its scene set; the returned reference lets a test set fields
    // after placing it, and the list's shared pointer keeps it alive.
    static c_Ending& place(const char16_t* scene) {
        auto ending = std::make_shared<c_Ending>();
        ending->scene = scene;
        ending_list->add_last(ending);
        return *ending;
    }
    // Clearing first means the returned picture holds only what this one draw_ending call drew.
    static std::vector<std::string> drawn_by_ending() {
        fw_draw_record_clear();
        draw_ending();
        return picture();
    }
};

TEST_F(EndingDrawing, TheTowerShowsTheFigureAndShipForOneOrTwoPlayers) {
    struct Case {
        int players;
        const char* figure;
        std::vector<std::string> second_ship_part;
    };
    // One player shows figure frame 0 and no second ship part; two players switch the figure to
    // frame 1 and add img_ed_atlas_9 at (212,86).
    for (const Case& c : {Case{1, "img_ed_atlas_13 0 (190,-10)", {}},
                          Case{2, "img_ed_atlas_13 1 (190,-10)", {"img_ed_atlas_9 0 (212,86)"}}}) {
        SCOPED_TRACE(c.players);
        ending_list->clear();
        player_count = c.players;
        anim_clock_15 = 0;
        c_Ending& e = place(u"tower");
        e.f1 = -160.0f;
        e.f2 = 50.0f;
        e.f3 = 100.0f;
        e.f4 = 50.0f;
        e.f6 = 190.0f;
        e.f7 = -10.0f;
        e.i2 = 3;
        const auto lines = drawn_by_ending();
        EXPECT_EQ(of_image("img_ed_atlas_13"), std::vector<std::string>{c.figure});
        EXPECT_EQ(of_image("img_ed_atlas_9"), c.second_ship_part);
        EXPECT_EQ(of_image("img_en_boss34_atlas_26"), std::vector<std::string>{"img_en_boss34_atlas_26 0 (217,2)"});
        EXPECT_EQ(of_image("img_ed_tower3"), (std::vector<std::string>{"img_ed_tower3 3 (120,133)", "img_ed_tower3 3 (120,162)",
                                                                       "img_ed_tower3 3 (120,191)"}));
        // Nothing of the sky shows left of the tower.
        EXPECT_TRUE(has(lines, "rect (-560,0) 400 x 240 rgb 0,0,0"));
    }
}

TEST_F(EndingDrawing, TheBlinkingLightOnTheFigureFollowsItsClock) {
    struct Case {
        int clock;
        std::vector<std::string> light;
    };
    // Clock 0 shows the light at frame 0, clock 13 at frame 1, and clock 5 shows none, so the
    // light goes dark between its two frames.
    for (const Case& c : {Case{0, {"img_en_boss34_atlas_26 0 (27,12)"}}, Case{5, {}}, Case{13, {"img_en_boss34_atlas_26 1 (27,12)"}}}) {
        SCOPED_TRACE(c.clock);
        ending_list->clear();
        anim_clock_15 = c.clock;
        place(u"tower");
        drawn_by_ending();
        EXPECT_EQ(of_image("img_en_boss34_atlas_26"), c.light);
    }
}

TEST_F(EndingDrawing, TheSunsetIslandShowsTheSecondPlayerOnlyWithTwo) {
    struct Case {
        int players;
        const char* boat;
        std::vector<std::string> second;
    };
    for (const Case& c : {Case{1, "img_ed_atlas_12 0 (170,194)", {}},
                          Case{2, "img_ed_atlas_12 1 (170,194)", {"img_ed_atlas_7 0 (202,171)"}}}) {
        SCOPED_TRACE(c.players);
        ending_list->clear();
        player_count = c.players;
        place(u"sunset");
        drawn_by_ending();
        EXPECT_EQ(of_image("img_ed_atlas_12"), std::vector<std::string>{c.boat});
        EXPECT_EQ(of_image("img_ed_atlas_7"), c.second);
    }
}

TEST_F(EndingDrawing, TheSunSwaysByAtMostOnePixel) {
    // The phases include a large one, 1234, to show that the sway stays within a pixel of x 140
    // for any f1.
    for (const float phase : {0.0f, 20.0f, 90.0f, 1234.0f}) {
        SCOPED_TRACE(phase);
        ending_list->clear();
        place(u"sunset").f1 = phase;
        drawn_by_ending();
        int strips = 0;
        for (const c_DrawRecord& r : fw_draw_record()) {
            if (r.image != img_ed_sun.get()) continue;
            // Each of the 31 strips uses its own index as frame and sits one pixel below the last,
            // from y 120 down to 150.
            EXPECT_EQ(r.frame, strips);
            EXPECT_GE(r.x, 139.0f);
            EXPECT_LE(r.x, 141.0f);
            EXPECT_EQ(r.y, 120.0f + static_cast<float>(strips));
            ++strips;
        }
        EXPECT_EQ(strips, 31);
    }
}

TEST_F(EndingDrawing, SunSparksArePixelsPaleOrOrangeAndTwoWideWithDirOne) {
    place(u"sunset");
    // The sixth spawn argument becomes dir: dir 0 gives one pale pixel, while dir 1 gives an
    // orange pixel and a second one to its right, at x 160 and 161.
    spawn_enemy_shot(453, 150, 170, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    spawn_enemy_shot(453, 160, 180, 0, 0.0f, 0, 0, 0.0f, 0, 1, 1);
    std::vector<std::string> rects;
    // Keeps only rect lines whose x begins with 1, which takes in both sparks at 150 and 160.
    for (const std::string& line : drawn_by_ending())
        if (line.rfind("rect (1", 0) == 0) rects.push_back(line);
    EXPECT_EQ(rects, (std::vector<std::string>{"rect (150,170) 1 x 1 rgb 252,228,160", "rect (160,180) 1 x 1 rgb 240,188,60",
                                                "rect (161,180) 1 x 1 rgb 240,188,60"}));
}

TEST_F(EndingDrawing, ThePlanetFlamesFlickerAndFollowTheShipFrame) {
    struct Case {
        int clock;
        int ship_frame;
        int additive;
        std::vector<std::string> flames;
    };
    // At clock 0 a frame below 9 draws three flames, and frame 8 with additive effects draws them
    // at frame 0, closer together and marked add; clock 1 draws none, which is the flicker; frame
    // 9 draws none.
    const Case cases[] = {
        {0, 0, 0, {"img_en_boss9_atlas_26 2 (116,264)", "img_en_boss9_atlas_26 2 (174,264)", "img_en_boss9_atlas_26 2 (145,264)"}},
        {0, 8, 1,
         {"img_en_boss9_atlas_26 0 (142,260) add", "img_en_boss9_atlas_26 0 (150,260) add",
          "img_en_boss9_atlas_26 0 (146,260) add"}},
        {1, 0, 0, {}},
        {0, 9, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clock << " " << c.ship_frame);
        ending_list->clear();
        anim_clock_2 = c.clock;
        additive_effects = c.additive;
        c_Ending& e = place(u"planet");
        e.f3 = 100.0f;
        e.f4 = 250.0f;
        e.f7 = 250.0f;
        e.i6 = c.ship_frame;
        drawn_by_ending();
        EXPECT_EQ(of_image("img_en_boss9_atlas_26"), c.flames);
        // Frames up to 8 draw img_ed_planet3 and frames 9 and above draw img_ed_atlas_11, so
        // exactly one of the two appears per case.
        EXPECT_EQ(of_image("img_ed_planet3").size(), c.ship_frame < 9 ? 1u : 0u);
        EXPECT_EQ(of_image("img_ed_atlas_11").size(), c.ship_frame > 8 ? 1u : 0u);
        EXPECT_EQ(of_image("img_inter_atlas_11"), std::vector<std::string>{"img_inter_atlas_11 0 (0,250)"});
    }
}

}  // namespace test_ending_drawing
}  // namespace zv
