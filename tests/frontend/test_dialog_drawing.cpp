// The last pass of the menu widgets by its draw record: the message bars, the quit, player-count,
// set-up, difficulty and overwrite dialogs, the online lobby panel, and the save-slot cards with
// their texts.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/progress.h"
#include "data/world.h"
#include "frontend/character_screens.h"
#include "frontend/lobby_screens.h"
#include "frontend/menu_drawing.h"
#include "frontend/menu_widgets.h"
#include "shell/shell_state.h"
#include "title_draw_test_support.h"

namespace zv {
namespace test_dialog_drawing {

using test::Lines;

// Fixture for dialog and slot-card drawing. It gives each of the thirteen netplay atlas fields and
// img_netplay_mess an image, so their draw records can be reported by name. It then turns
// fw_draw_record into lists of strings that the tests compare whole.
class DialogDrawTest : public test::TitleDrawWorld {
protected:
    void SetUp() override {
        // The base set-up runs first. If it skipped the test or failed fatally, the app fields may
        // not be ready, so the netplay images are not assigned.
        TitleDrawWorld::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // name_of matches images by pointer in array order. If two fields ever held the same
        // image, the lower N name would be reported for both.
        for (size_t k = 0; k < netplay_images().size(); ++k) {
            app.*netplay_images()[k] = fw_image_from_surface(test::k_title_strip_frames, 0, long_strip_);
        }
        app.img_netplay_mess = fw_image_from_surface(test::k_title_strip_frames, 0, long_strip_);
    }

    // The array index k maps to the short name "N(k+1)". For example, img_netplay_atlas_9 is
    // reported as N9. The array is a function-local static, so it is built once and shared by
    // every test.
    static const std::array<std::shared_ptr<c_Image> c_base::*, 13>& netplay_images() {
        static const std::array<std::shared_ptr<c_Image> c_base::*, 13> k_images = {
            &c_base::img_netplay_atlas_1,  &c_base::img_netplay_atlas_2,  &c_base::img_netplay_atlas_3,
            &c_base::img_netplay_atlas_4,  &c_base::img_netplay_atlas_5,  &c_base::img_netplay_atlas_6,
            &c_base::img_netplay_atlas_7,  &c_base::img_netplay_atlas_8,  &c_base::img_netplay_atlas_9,
            &c_base::img_netplay_atlas_10, &c_base::img_netplay_atlas_11, &c_base::img_netplay_atlas_12,
            &c_base::img_netplay_atlas_13};
        return k_images;
    }
    // Lookup order is the netplay atlas first, then img_netplay_mess, then the base fixture's
    // slot_name for every other image.
    std::string name_of(const c_Image* image) const {
        for (size_t k = 0; k < netplay_images().size(); ++k) {
            if ((app.*netplay_images()[k]).get() == image) return "N" + std::to_string(k + 1);
        }
        if (app.img_netplay_mess.get() == image) return "img_netplay_mess";
        return slot_name(image);
    }
    // Every sprite but the font's, "image frame (x,y)".
    Lines sprites() const {
        Lines lines;
        // Only surface_rect records count. Records using either font image are dropped, so the
        // sprite lists never mix with glyphs, which texts() reads separately.
        for (const c_DrawRecord& r : fw_draw_record()) {
            if (r.kind != c_DrawRecord::Kind::surface_rect) continue;
            if (r.image == img_symbols.get() || r.image == img_rus_symbols.get()) continue;
            // The frame prints as an integer, and the coordinates go through number(), which keeps
            // fractions such as 70.5.
            lines.push_back(name_of(r.image) + " " + std::to_string(r.frame) + " (" + number(r.x) + "," + number(r.y) + ")");
        }
        return lines;
    }
    // The prefix includes a trailing space, so asking for "N1" does not also pick up "N10", "N11"
    // or "N12" lines.
    Lines sprites_of(const std::string& name) const {
        Lines lines;
        for (const std::string& line : sprites()) {
            if (line.rfind(name + " ", 0) == 0) lines.push_back(line);
        }
        return lines;
    }
    // The font's glyphs read back as texts: a run of glyphs on one row, each 5 pixels after the one
    // before, is one text, "text @ (x,y)" with x where the pen started (5 left of its first glyph).
    static Lines texts() {
        Lines lines;
        std::string text;
        float run_x = 0.0f, run_y = 0.0f, next_x = 0.0f;
        // Each run is emitted with its first glyph's x moved back by 5, so the reported x is where
        // the pen started.
        const auto flush = [&] {
            if (!text.empty()) lines.push_back(text + " @ (" + number(run_x - 5.0f) + "," + number(run_y) + ")");
            text.clear();
        };
        // Only img_symbols glyphs are read. The other font image is skipped here as well as in
        // sprites().
        for (const c_DrawRecord& r : fw_draw_record()) {
            if (r.kind != c_DrawRecord::Kind::surface_rect || r.image != img_symbols.get()) continue;
            // A run breaks on a row change or on any x that is not exactly 5 past the last glyph.
            // A space therefore stays inside a run only if it is recorded as a glyph with frame 0.
            if (text.empty() || r.y != run_y || r.x != next_x) {
                flush();
                run_x = r.x;
                run_y = r.y;
            }
            // Frames map to characters from 32 upward, so frame 0 reads as a space and the rest
            // follow ASCII order.
            text += static_cast<char>(r.frame + 32);
            next_x = r.x + 5.0f;
        }
        // The final run has no following glyph to trigger it, so it is flushed after the loop.
        flush();
        return lines;
    }
    static bool contains(const Lines& lines, const std::string& line) { return has(lines, line); }

    // Most dialog tests leave y at its default of 185 and only set x. The message-bar test passes
    // its own y.
    std::shared_ptr<c_med> dialog(int subtype, float x, float y = 185.0f) {
        return widget(k_widget_dialog, subtype, x, y);
    }
    // Dialogs and slot cards go through the same drawing entry point, draw_dialog_or_slot_texts.
    void draw(c_med& w) { draw_dialog_or_slot_texts(app, w); }
};

// ---- Message bars -------------------------------------------------------------------------------

TEST_F(DialogDrawTest, MessageBarsDrawTheirHalvesBySubtypeAndVariant) {
    // Each case lists the full sprite list expected for a subtype and the i6 variant.
    struct Case {
        int subtype;
        int variant;
        Lines bars;
    };
    // x 20, y 100, camera_y 30.
    const Case cases[] = {
        {0, 0, {"img_buttons10 0 (20,100)", "img_buttons10 1 (139,100)"}},
        {3, 1, {"img_buttons10 6 (20,100)", "img_buttons10 7 (139,100)"}},
        {5, 0, {"img_buttons10 10 (20,130)", "img_buttons10 11 (139,130)"}},
        {5, 1, {"img_buttons10 12 (20,130)", "img_buttons10 13 (139,130)"}},
        {6, 0,
         {"img_buttons10 12 (20,100)", "img_buttons10 13 (139,100)", "img_buttons10 14 (20,213)",
          "img_buttons10 15 (139,213)"}},
        {6, 1, {"img_buttons10 10 (20,100)", "img_buttons10 11 (139,100)"}},
        {7, 0,
         {"img_buttons10 12 (20,100)", "img_buttons10 13 (139,100)", "img_buttons10 16 (20,213)",
          "img_buttons10 17 (139,213)"}},
        {8, 1, {"img_buttons10 12 (20,100)", "img_buttons10 13 (139,100)"}},
        {15, 0, {}},
    };
    // The record is cleared before every case so that sprites() holds only this bar. camera_y is
    // reset each time because the expected rows depend on it.
    for (const Case& c : cases) {
        fw_draw_record_clear();
        camera_y = 30.0f;
        // Subtype 5 is the only case drawn 30 lower, at 130 = 100 + camera_y. The other subtypes
        // stay at y 100. Subtypes 6 and 7 with variant 0 add a second pair at 213, and subtype 15
        // draws nothing.
        auto bar = dialog(c.subtype, 20.0f, 100.0f);
        bar->i6 = c.variant;
        draw(*bar);
        // The failure message names the subtype and variant, since all cases share one loop.
        EXPECT_EQ(sprites(), c.bars) << "subtype " << c.subtype << " variant " << c.variant;
    }
}

// ---- The quit question ----------------------------------------------------------------------------

TEST_F(DialogDrawTest, QuitPointerBlinksOnlyFromTheEleventhUpdateOnTheChosenSide) {
    // open_count goes into i7, and choice sets yes_no_choice. pointer is the expected img_mess5
    // sprite. cursor says whether img_inter_atlas_17 is drawn.
    struct Case {
        int open_count;
        const char16_t* choice;
        Lines pointer;
        bool cursor;
    };
    // x 10, lift 4, anim_clock_11 3.
    const Case cases[] = {
        {0, u"YES", {}, false},
        {1, u"NO", {}, true},
        {10, u"YES", {}, true},
        {10, u"NO", {}, true},
        {11, u"YES", {"img_mess5 3 (105,206)"}, true},
        {11, u"NO", {"img_mess5 14 (212,206)"}, true},
        {40, u"NO", {"img_mess5 14 (212,206)"}, true},
    };
    // anim_clock_11 is fixed at 3 so that the pointer's frame and place stay the same in every
    // case. The cases themselves show no pointer up to i7 10 and a pointer from 11 onward,
    // including at 40.
    for (const Case& c : cases) {
        fw_draw_record_clear();
        anim_clock_11 = 3;
        yes_no_choice = c.choice;
        auto quit = dialog(9, 10.0f);
        // f2 and f3 are set the same way in every case. Only i7 and the choice vary between them.
        quit->f2 = 4.0f;
        quit->f3 = 7.0f;
        quit->i7 = c.open_count;
        // timer 1 keeps the dialog open. With i7 at 1 or more, this shows the cursor, while i7 0
        // shows none even with timer 1.
        quit->timer = 1;
        draw(*quit);
        EXPECT_EQ(sprites_of("img_mess5"), c.pointer) << c.open_count;
        EXPECT_EQ(contains(sprites(), "img_inter_atlas_17 0 (130,210)"), c.cursor) << c.open_count;
        const bool yes = std::u16string(c.choice) == u"YES";
        // The img_mess4 mark follows the choice at every open count, even before the pointer
        // appears: frame 0 at 122 for YES and frame 4 at 184 for NO.
        EXPECT_EQ(sprites_of("img_mess4"), Lines{yes ? "img_mess4 0 (122,205)" : "img_mess4 4 (184,205)"});
        // The bar lies last, on its fixed row.
        const Lines all = sprites();
        // The size is checked before indexing from the end, so a short list fails cleanly instead
        // of reading out of range.
        ASSERT_GE(all.size(), 2u);
        EXPECT_EQ(all[all.size() - 2], "img_buttons10 14 (10,186)");
        EXPECT_EQ(all.back(), "img_buttons10 15 (149,186)");
    }
}

TEST_F(DialogDrawTest, QuitCursorWaitsForTheOpenFlag) {
    // i7 20 is well past the pointer's threshold, so only timer 0 can be what keeps the cursor
    // away.
    auto quit = dialog(9, 0.0f);
    quit->i7 = 20;
    quit->timer = 0;  // closing
    draw(*quit);
    EXPECT_TRUE(sprites_of("img_inter_atlas_17").empty());
}

// ---- The overwrite question ----------------------------------------------------------------------

TEST_F(DialogDrawTest, OverwriteAnswersShowOnlyWhileTheQuestionStandsAtSeventeen) {
    // lift goes into f2, and choice sets proceed_choice. answers is every img_mess and
    // img_inter_atlas_17 sprite, in drawing order.
    struct Case {
        float lift;
        const char16_t* choice;
        Lines answers;  // img_mess11, img_mess12 and img_mess5 with the cursor
    };
    // x 10, anim_clock_11 2, i14 1, i18 2, i19 1, cursor offset 5.
    const Lines proceed = {"img_inter_atlas_17 0 (123,224)", "img_mess12 1 (80,220)", "img_mess12 2 (229,220)",
                           "img_mess11 17 (90,219)", "img_mess5 2 (73,220)"};
    const Lines cancel = {"img_inter_atlas_17 0 (123,224)", "img_mess12 1 (80,220)", "img_mess12 2 (229,220)",
                          "img_mess11 21 (179,219)", "img_mess5 13 (240,220)"};
    // The answers show only at a lift of exactly 17.0. Both 16.9 and 17.5 give an empty list, so
    // the check is an equality and not a threshold.
    const Case cases[] = {
        {0.0f, u"proceed", {}}, {16.9f, u"proceed", {}}, {17.0f, u"proceed", proceed},
        {17.0f, u"cancel", cancel}, {17.5f, u"cancel", {}}, {40.0f, u"cancel", {}},
    };
    for (const Case& c : cases) {
        fw_draw_record_clear();
        anim_clock_11 = 2;
        proceed_choice = c.choice;
        auto question = dialog(14, 10.0f);
        question->f2 = c.lift;
        question->f3 = 5.0f;
        // i7 30 and timer 1 keep the question open in every case, so only f2 and the choice change
        // between cases.
        question->i7 = 30;
        question->timer = 1;
        question->i14 = 1;
        question->i18 = 2;
        question->i19 = 1;
        draw(*question);
        Lines answers;
        // The lines are picked by prefix, so img_mess4, img_mess5, img_mess11 and img_mess12 all
        // count, while buttons and halves are left out.
        for (const std::string& line : sprites()) {
            if (line.rfind("img_mess", 0) == 0 || line.rfind("img_inter_atlas_17", 0) == 0) answers.push_back(line);
        }
        EXPECT_EQ(answers, c.answers) << c.lift;
        // The halves and the bar are drawn wherever the question stands.
        EXPECT_TRUE(contains(sprites(), "img_inter_atlas_16 0 (145," + number(c.lift + 199.0f) + ")")) << c.lift;
        EXPECT_TRUE(contains(sprites(), "img_buttons10 17 (149,186)")) << c.lift;
    }
}

// ---- The player-count dialog ---------------------------------------------------------------------

TEST_F(DialogDrawTest, PlayerCountCaptionFollowsTheChoiceAndThePage) {
    // count sets player_count. page and net_state go to the intro. captions is the expected
    // img_mess11 list.
    struct Case {
        int count;
        int page;
        int net_state;
        Lines captions;  // img_mess11
    };
    // x 0, i19 1.
    const Case cases[] = {
        {1, 10, 0, {"img_mess11 5 (31,53)"}},
        {2, 10, 0, {"img_mess11 1 (124,53)"}},
        {2, 42, 0, {}},
        {2, 19, 0, {}},
        {2, 50, 0, {}},
        {2, 10, 11, {"img_mess11 37 (231,53)"}},
        {3, 10, 0, {"img_mess11 37 (231,53)"}},
    };
    // One player gives frame 5 at 31, and two players give frame 1 at 124. Three players, or two
    // with net_state 11, give frame 37 at 231. Pages 42, 19 and 50 show no caption at all.
    for (const Case& c : cases) {
        fw_draw_record_clear();
        player_count = c.count;
        intro->page = c.page;
        intro->net_state = c.net_state;
        auto count = dialog(10, 0.0f);
        count->i19 = 1;
        draw(*count);
        EXPECT_EQ(sprites_of("img_mess11"), c.captions) << c.count << " on page " << c.page;
        // The middle marks are left out on the set-up and start pages.
        const bool setup_page = c.page == 19;
        // Among these cases only page 19 expects two img_mess12 marks. Pages 10, 42 and 50 expect
        // four.
        EXPECT_EQ(sprites_of("img_mess12").size(), setup_page ? 2u : 4u) << c.page;
    }
}

// ---- The set-up panels ------------------------------------------------------------------------------

TEST_F(DialogDrawTest, LookPanelShowsTheRunningOrTheStandingFigureAndTheLookName) {
    // The two variants and done flags feed player 1 and player 2. names lists the img_credits2
    // sprites and figures lists the player atlas sprites.
    struct Case {
        int players;
        int variant_1, variant_2;
        int done_1, done_2;
        Lines names;    // img_credits2
        Lines figures;  // the players' sheets
    };
    // x 0, i24 2.
    const Case cases[] = {
        {1, 0, 1, 0, 0, {"img_credits2 3 (88,183)"}, {"img_player_atlas_p1_3 2 (73,118)"}},
        {1, 2, 1, 1, 0, {"img_credits2 7 (88,183)"}, {"img_player_atlas_p1_1 0 (79,121)"}},
        {2, 1, 0, 1, 0, {"img_credits2 5 (88,183)", "img_credits2 3 (232,183)"},
         {"img_player_atlas_p1_1 0 (79,121)", "img_player_atlas_p2_3 2 (215,118)"}},
        {2, 0, 2, 0, 1, {"img_credits2 3 (88,183)", "img_credits2 7 (232,183)"},
         {"img_player_atlas_p1_3 2 (73,118)", "img_player_atlas_p2_1 0 (221,121)"}},
    };
    // Each name's frame is 3 + 2 × variant, so variants 0, 1 and 2 give frames 3, 5 and 7. Player
    // 2's name sits 144 further right, at 232.
    for (const Case& c : cases) {
        fw_draw_record_clear();
        player_count = c.players;
        p1_sheet_variant = c.variant_1;
        p2_sheet_variant = c.variant_2;
        // A done flag of 0 draws sheet _3 frame 2 at (73,118), the first figure. A done flag of 1
        // draws sheet _1 frame 0 at (79,121). Player 2's figure is shifted 142 right.
        setup_look_done = c.done_1;
        setup_look_done_p2 = c.done_2;
        auto look = dialog(11, 0.0f);
        look->i24 = 2;
        draw(*look);
        EXPECT_EQ(sprites_of("img_credits2"), c.names);
        Lines figures;
        for (const std::string& line : sprites()) {
            if (line.rfind("img_player_atlas", 0) == 0) figures.push_back(line);
        }
        EXPECT_EQ(figures, c.figures);
        // One img_inter_atlas_19 is drawn per player. With one player, player 2's variant and flag
        // are ignored.
        EXPECT_EQ(sprites_of("img_inter_atlas_19").size(), static_cast<size_t>(c.players));
    }
}

TEST_F(DialogDrawTest, ColourSlotsOpenByTheirHeightsAndShowTheConfirmedColours) {
    // The four colours are all different, so each slot's img_colors_3 frame shows which colour it
    // came from.
    player_count = 1;
    p1_colour_1 = 3;
    p1_colour_2 = 0;
    p1_colour_3 = 9;
    p1_colour_4 = 6;
    auto colours = dialog(12, 10.0f);
    // i12, i13, i16 and i17 are the four slot heights. Each slot draws a top at 199 − h and a
    // bottom at 205 + h. For example, h 4 gives 195 and 209.
    colours->i25 = 1;
    colours->i12 = 0;
    colours->i13 = 2;
    colours->i16 = 4;
    colours->i17 = 6;
    draw(*colours);
    // The slots stand 21 apart from x 70, with the dialog at x 10. img_inter_atlas_28 uses the
    // height as its frame, at x 65 + 21k.
    EXPECT_EQ(sprites_of("img_colors_4"),
              (Lines{"img_colors_4 1 (70,199)", "img_colors_4 10 (70,205)", "img_colors_4 1 (91,197)",
                     "img_colors_4 10 (91,207)", "img_colors_4 1 (112,195)", "img_colors_4 10 (112,209)",
                     "img_colors_4 1 (133,193)", "img_colors_4 10 (133,211)"}));
    EXPECT_EQ(sprites_of("img_inter_atlas_28"),
              (Lines{"img_inter_atlas_28 0 (65,196)", "img_inter_atlas_28 2 (86,196)", "img_inter_atlas_28 4 (107,196)",
                     "img_inter_atlas_28 6 (128,196)"}));
    EXPECT_EQ(sprites_of("img_colors_3"), (Lines{"img_colors_3 3 (73,199)", "img_colors_3 0 (94,199)",
                                                 "img_colors_3 9 (115,199)", "img_colors_3 6 (136,199)"}));

    // Confirmed, with player 2 mirrored: each colour again 10 frames on.
    fw_draw_record_clear();
    setup_colours_done = 1;
    player_count = 2;
    p2_colour_1 = 1;
    p2_colour_2 = 2;
    p2_colour_3 = 3;
    p2_colour_4 = 4;
    // i26 5 opens player 2's first slot by the same rule: 199 − 5 = 194 and 205 + 5 = 210, as the
    // last two checks expect.
    colours->i26 = 5;
    draw(*colours);
    const Lines c3 = sprites_of("img_colors_3");
    // The count is 12 because player 1 is confirmed and draws each of its four colours twice,
    // while player 2 is not confirmed and draws its four colours once.
    ASSERT_EQ(c3.size(), 12u);
    EXPECT_EQ(c3[0], "img_colors_3 3 (73,199)");
    EXPECT_EQ(c3[1], "img_colors_3 13 (73,199)");
    EXPECT_EQ(c3[8], "img_colors_3 1 (178,199)") << "player 2 unconfirmed: no second frame";
    // Player 2's fourth slot is at 178 + 3 × 21 = 241.
    EXPECT_EQ(c3[11], "img_colors_3 4 (241,199)");
    EXPECT_TRUE(contains(sprites(), "img_inter_atlas_29 0 (254,194)"));
    EXPECT_TRUE(contains(sprites(), "img_colors_4 1 (175,194)"));
    EXPECT_TRUE(contains(sprites(), "img_colors_4 10 (175,210)"));
}

// ---- The difficulty choice -----------------------------------------------------------------------

TEST_F(DialogDrawTest, DifficultyRowHasTwoPlatesUntilNormalIsFinishedThenThree) {
    // best sets best_difficulty and chosen sets difficulty. plates is the expected img_mess15 row,
    // and caption is the img_mess11 list.
    struct Case {
        const char16_t* best;
        const char16_t* chosen;
        Lines plates;   // img_mess15
        Lines caption;  // img_mess11
    };
    // Row at y 100, i19 1.
    const Lines two = {"img_mess15 4 (-62,100)", "img_mess15 4 (6,100)",   "img_mess15 0 (74,100)",
                       "img_mess15 1 (156,100)", "img_mess15 4 (238,100)", "img_mess15 4 (306,100)"};
    const Lines three = {"img_mess15 4 (-34,100)", "img_mess15 0 (34,100)", "img_mess15 1 (116,100)",
                         "img_mess15 2 (198,100)", "img_mess15 4 (280,100)"};
    // A best of easy still shows two plates, and choosing hard then shows no caption. Three plates
    // need a best of normal or hard.
    const Case cases[] = {
        {u"none", u"easy", two, {"img_mess11 25 (104,106)"}},
        {u"easy", u"normal", two, {"img_mess11 9 (175,106)"}},
        {u"easy", u"hard", two, {}},
        {u"normal", u"easy", three, {"img_mess11 25 (64,106)"}},
        {u"normal", u"normal", three, {"img_mess11 9 (135,106)"}},
        {u"hard", u"hard", three, {"img_mess11 29 (228,106)"}},
    };
    for (const Case& c : cases) {
        fw_draw_record_clear();
        best_difficulty = c.best;
        difficulty = c.chosen;
        auto choice = dialog(13, 0.0f);
        // f9 sets the row's y. i12, i13 and i16 are set the same way in every case.
        choice->f9 = 100.0f;
        choice->i19 = 1;
        choice->i12 = 1;
        choice->i13 = 2;
        choice->i16 = 3;
        draw(*choice);
        EXPECT_EQ(sprites_of("img_mess15"), c.plates);
        EXPECT_EQ(sprites_of("img_mess11"), c.caption);
        // img_status5 is drawn four times with the six-plate row and six times with the five-plate
        // row.
        EXPECT_EQ(sprites_of("img_status5").size(), c.plates.size() == 6 ? 4u : 6u);
    }
}

// ---- The online lobby panel -----------------------------------------------------------------------

TEST_F(DialogDrawTest, LobbyNumbersHaveALeadingZeroBelowTenAndRowsStopAtTheCount) {
    // top is the list's first index and count is the total. numbers is the expected texts at x
    // 286.
    struct Case {
        int top;
        int count;
        Lines numbers;
    };
    // Panel at x 0: numbers at x 286, rows 14 apart from y 112.
    const Case cases[] = {
        {0, 2, {"01 @ (286,112)", "02 @ (286,126)"}},
        {7, 4, {"08 @ (286,112)", "09 @ (286,126)", "10 @ (286,140)", "11 @ (286,154)"}},
        {20, 9, {"21 @ (286,112)", "22 @ (286,126)", "23 @ (286,140)", "24 @ (286,154)", "25 @ (286,168)"}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        fw_draw_record_clear();
        // net_state 15 is the state every case here uses to show the list. lobby_list_row 1 places
        // the N9 cursor on the second row.
        intro->net_state = 15;
        intro->lobby_list_top = c.top;
        intro->lobby_count = c.count;
        intro->lobby_list_row = 1;
        auto panel = dialog(16, 0.0f);
        panel->i14 = 2;
        draw(*panel);
        Lines numbers;
        // Only texts starting at x 286 are kept, so names or captions elsewhere on the panel do
        // not disturb the comparison.
        for (const std::string& t : texts()) {
            if (t.find("@ (286,") != std::string::npos) numbers.push_back(t);
        }
        EXPECT_EQ(numbers, c.numbers) << "top " << c.top << " count " << c.count;
        // The list cursor stands on its row whatever the count.
        EXPECT_EQ(sprites_of("N9"), Lines{"N9 2 (294,125)"}) << c.count;
    }
}

TEST_F(DialogDrawTest, LobbyNamesFromTheNetworkAreClippedAtTheListEdge) {
    // Two entries put the names on rows 112 and 126. The second name, 60 W glyphs wide, is the one
    // that must be cut.
    intro->net_state = 13;
    intro->lobby_count = 2;
    app.lobby_name[0] = u"Ann";
    app.lobby_name[1] = String(60, u'W');  // far wider than the list
    auto panel = dialog(16, 0.0f);
    draw(*panel);
    const Lines t = texts();
    // The pen for names starts at 307, so the first glyph of Ann is drawn at 312.
    EXPECT_TRUE(contains(t, "Ann @ (307,112)"));
    // Glyphs of the long name start while their left edge is left of x + 400.
    float last_x = 0.0f;
    // Only glyphs on the second row count, and the last one seen is the right-most.
    for (const c_DrawRecord& r : fw_draw_record()) {
        if (r.kind == c_DrawRecord::Kind::surface_rect && r.image == img_symbols.get() && r.y == 126.0f) last_x = r.x;
    }
    // Glyphs are 5 apart, so the last glyph lies between 395 and 400.
    EXPECT_LT(last_x, 400.0f);
    EXPECT_GE(last_x, 395.0f);
}

TEST_F(DialogDrawTest, LobbyPanelPartsFollowTheNetState) {
    // boxes is the N10 to N12 list. two_way and three_way say whether N2 is drawn at its upper or
    // lower place.
    struct Case {
        int net_state;
        Lines boxes;  // N10 to N12
        bool two_way;
        bool three_way;
    };
    // Panel at x 10.
    const Case cases[] = {
        {0, {"N10 0 (233,76)"}, false, false},
        {3, {"N10 0 (147,76)", "N11 0 (277,76)"}, false, false},
        {4, {"N10 0 (147,76)", "N11 0 (277,76)"}, true, false},
        {12, {"N10 0 (147,76)", "N12 0 (277,76)"}, false, true},
        {19, {"N10 0 (147,76)", "N11 0 (277,76)"}, false, true},
        {20, {"N10 0 (147,76)", "N12 0 (277,76)"}, false, true},
    };
    for (const Case& c : cases) {
        fw_draw_record_clear();
        intro->net_state = c.net_state;
        auto panel = dialog(16, 10.0f);
        // f5 is set the same way in every case.
        panel->f5 = 100.0f;
        draw(*panel);
        Lines boxes;
        for (const std::string& line : sprites()) {
            if (line.rfind("N10 ", 0) == 0 || line.rfind("N11 ", 0) == 0 || line.rfind("N12 ", 0) == 0) {
                boxes.push_back(line);
            }
        }
        EXPECT_EQ(boxes, c.boxes) << c.net_state;
        EXPECT_EQ(contains(sprites(), "N2 0 (222,161)"), c.two_way) << c.net_state;
        EXPECT_EQ(contains(sprites(), "N2 0 (247,194)"), c.three_way) << c.net_state;  // 1.5 B + 97
        // When either N2 is drawn, there are 19 N3 dots. The last dot sits at 359 on the row 8
        // below the N2 drawn: 169 or 202.
        const Lines dots = sprites_of("N3");
        const size_t expected_dots = c.two_way || c.three_way ? 19u : 0u;
        EXPECT_EQ(dots.size(), expected_dots) << c.net_state;
        if (!dots.empty()) {
            EXPECT_EQ(dots.back(), c.two_way ? "N3 0 (359,169)" : "N3 0 (359,202)");
        }
    }
}

TEST_F(DialogDrawTest, LobbyPanelLightsTheRowAndTheAnswerUnderItsCursors) {
    // menu_row sets lobby_menu_row. answer feeds both yes_no_row and lobby_choice, because which
    // of the two is read depends on the box shown.
    struct Case {
        int net_state;
        int menu_row;
        int answer;  // yes_no_row in the status box, lobby_choice in the search box
        Lines lit;   // N1 frame 1, N6 and the captions' lit frames
    };
    // Panel at x 10, status box at 100.
    const Case cases[] = {
        {0, 1, 0, {}},
        {2, 1, 0, {"N1 1 (-35,131)", "N7 1 (86,139)"}},
        {2, 2, 0, {"N1 1 (-35,161)", "N7 5 (86,169)"}},
        {5, 0, 0, {"N1 1 (-35,101)", "N7 3 (86,109)", "N6 0 (100,161)", "N7 5 (91,165)"}},
        {5, 0, 1, {"N1 1 (-35,101)", "N7 3 (86,109)", "N6 0 (222,161)", "N8 1 (213,165)"}},
        {14, 3, 0, {"N6 0 (100,194)", "N7 5 (91,198)"}},
        {14, 3, 1, {"N6 0 (170,194)", "N8 5 (161,198)"}},
        {14, 3, 2, {"N6 0 (247,194)", "N8 3 (238,198)"}},
    };
    for (const Case& c : cases) {
        fw_draw_record_clear();
        intro->net_state = c.net_state;
        intro->lobby_menu_row = c.menu_row;
        intro->yes_no_row = c.answer;
        intro->lobby_choice = c.answer;
        auto panel = dialog(16, 10.0f);
        panel->f5 = 100.0f;
        draw(*panel);
        Lines lit;
        for (const std::string& line : sprites()) {
            // In these cases N1 is drawn lit with frame 1. A caption counts as lit when the first
            // digit of its frame, just after the three-character "N7 " or "N8 " prefix, is 1, 3 or
            // 5.
            const bool lit_bar = line.rfind("N1 1 ", 0) == 0;
            const bool lit_button = line.rfind("N6 ", 0) == 0;
            const bool lit_caption = (line.rfind("N7 ", 0) == 0 || line.rfind("N8 ", 0) == 0) &&
                                     (line[3] == '1' || line[3] == '3' || line[3] == '5');
            if (lit_bar || lit_button || lit_caption) lit.push_back(line);
        }
        EXPECT_EQ(lit, c.lit) << "net state " << c.net_state << " row " << c.menu_row << " answer " << c.answer;
    }
    // In the search box the lit caption replaces the plain one.
    EXPECT_FALSE(contains(sprites(), "N8 2 (238,198)"));
    EXPECT_TRUE(contains(sprites(), "N7 4 (91,198)"));
}

TEST_F(DialogDrawTest, LobbyPageTextsOnTheResumeAndTheOnlinePages) {
    // page and lobby set the intro page and lobby_state. texts is every text expected on the
    // panel.
    struct Case {
        int page;
        int lobby;
        Lines texts;
    };
    // Page 42 shows the unfinished-session lines with partner_name and one img_netplay_mess. Page
    // 41 shows the message hint only for lobby_state 6 or 7.
    const Case cases[] = {
        {42, 0, {"You have an unfinished Netplay session @ (28,20)", "with Bo @ (28,32)"}},
        {41, 6, {"Press M to send a message @ (61,220)"}},
        {41, 7, {"Press M to send a message @ (61,220)"}},
        {41, 5, {}},
        {40, 6, {}},
    };
    for (const Case& c : cases) {
        fw_draw_record_clear();
        intro->page = c.page;
        intro->net_state = 0;
        lobby_state = c.lobby;
        // The partner name is the same in every case, so only page 42 shows it, on its second
        // line.
        app.partner_name = u"Bo";
        auto panel = dialog(16, 0.0f);
        panel->f4 = 0.0f;
        draw(*panel);
        EXPECT_EQ(texts(), c.texts) << c.page;
        EXPECT_EQ(sprites_of("img_netplay_mess").size(), c.page == 42 ? 1u : 0u);
    }
}

// ---- The save-slot cards -----------------------------------------------------------------------------

class SlotTextDrawTest : public DialogDrawTest {
protected:
    // Builds a slot-card widget at y 67. i6 marks the centre card and state is the open state. f15
    // is set to 67 + 118 = 185, and some tests override f15 later.
    std::shared_ptr<c_med> card(float x, bool centre_card, int state) {
        auto c = widget(k_widget_slot_card, 0, x, 67.0f);
        c->i6 = centre_card ? 1 : 0;
        c->state = state;
        c->f8 = 0.0f;
        c->f15 = 67.0f + 118.0f;
        return c;
    }
    // The card becomes current_actor just before the shared draw entry runs.
    void draw_card(const std::shared_ptr<c_med>& c) {
        current_actor = c;
        draw(*c);
    }
};

TEST_F(SlotTextDrawTest, SlotNumberShowsOnlyWhileTheCarouselRestsOrTheCentreOpens) {
    // Phases 0 to 5 are tried. The number appears only in phases 0 and 2.
    for (int phase = 0; phase <= 5; ++phase) {
        fw_draw_record_clear();
        slot_list_phase = phase;
        current_slot = 4;
        intro->main_choice = 2;
        draw_card(card(63.0f, true, 0));
        const bool shown = phase == 0 || phase == 2;
        // The number stands at (132,54) here with the card at x 63, and also in the next test with
        // the card at x 230. Its place does not follow the card's x.
        EXPECT_EQ(texts(), shown ? Lines{"SLOT 4 @ (132,54)"} : Lines{}) << "phase " << phase;
    }
}

TEST_F(SlotTextDrawTest, HelpLinesFollowTheMainChoiceOnTheCentreCardOnly) {
    // choice sets intro->main_choice and centre makes the card the centre one. texts is every text
    // expected.
    struct Case {
        int choice;
        bool centre;
        Lines texts;
    };
    // Choice 0 gives the two-line load help and choice 1 the three-line save help. A card that is
    // not the centre card shows nothing, not even its slot number.
    const Case cases[] = {
        {0, true, {"SLOT 1 @ (132,54)", "Select a slot to load your progress. @ (40,9)", "Empty slots are ignored. @ (40,20)"}},
        {1, true,
         {"SLOT 1 @ (132,54)", "Select a slot to save the game. Your progress @ (9,4)",
          "will be saved automatically after each level @ (9,15)", "and at the checkpoints on some levels. @ (9,26)"}},
        {1, false, {}},
    };
    for (const Case& c : cases) {
        fw_draw_record_clear();
        current_slot = 1;
        intro->main_choice = c.choice;
        draw_card(card(230.0f, c.centre, 0));
        EXPECT_EQ(texts(), c.texts) << c.choice;
    }
}

TEST_F(SlotTextDrawTest, SummaryTextsAppearInStepsOnTheOpenCard) {
    // timer sets slot_menu_timer and used sets any_save_exists. online sets slot_is_netplay. texts
    // is every text expected.
    struct Case {
        int timer;
        int used;
        int players;
        int online;
        Lines texts;
    };
    // Open card at x 10 (not the centre card: no slot number or help), area 3.
    const Case cases[] = {
        {30, 1, 1, 0, {}},
        {31, 1, 1, 0, {"1 PLAYER @ (73,87)"}},
        {31, 1, 2, 0, {"2 PLAYERS @ (69,87)"}},
        {31, 1, 2, 1, {"NETPLAY @ (76,87)"}},
        {31, 0, 2, 0, {"NO SAVE @ (76,87)"}},
        {51, 1, 1, 0, {"1 PLAYER @ (73,87)", "level 3 @ (80,222)"}},
        {90, 0, 1, 0, {"NO SAVE @ (76,87)"}},
        // Online without Steam: no names.
        {90, 1, 2, 1, {"NETPLAY @ (76,87)", "level 3 @ (80,222)"}},
    };
    for (const Case& c : cases) {
        fw_draw_record_clear();
        slot_menu_timer = c.timer;
        any_save_exists = c.used;
        player_count = c.players;
        slot_is_netplay = c.online;
        // current_area 3 makes the level line read "level 3". steam_running 0 stops names from
        // appearing.
        current_area = 3;
        steam_running = 0;
        draw_card(card(10.0f, false, 1));
        EXPECT_EQ(texts(), c.texts) << "timer " << c.timer;
    }
    // A closed card shows no summary.
    fw_draw_record_clear();
    slot_menu_timer = 90;
    any_save_exists = 1;
    draw_card(card(10.0f, false, 0));
    EXPECT_EQ(texts(), Lines{});
}

TEST_F(SlotTextDrawTest, PartnerNameFromTheFileIsClippedAndUnknownCharactersAdvanceSix) {
    slot_menu_timer = 90;
    any_save_exists = 1;
    slot_is_netplay = 1;
    player_count = 2;
    steam_running = 1;
    // The second byte sequence is a single three-byte UTF-8 character, and String(40, u'C') runs
    // far past the right limit.
    app.netplay_load_action = 2;  // joined: the partner created the game and comes first
    // "A", an unknown character (a CJK ideograph), "B", then a run far past the right limit.
    app.partner_name = utf8_to_string("A\xe6\x97\xa5" "B") + String(40, u'C');
    auto c = card(100.0f, false, 1);
    c->i13 = 0;
    draw_card(c);
    Lines glyphs;
    // Only glyphs on the name row at y 199, left of 170, are kept. Each becomes "character x".
    for (const c_DrawRecord& r : fw_draw_record()) {
        if (r.kind == c_DrawRecord::Kind::surface_rect && r.image == img_symbols.get() && r.y == 199.0f &&
            r.x < 170.0f) {
            glyphs.push_back(std::string(1, static_cast<char>(r.frame + 32)) + " " + number(r.x));
        }
    }
    // The size is checked before the first three glyphs are read.
    ASSERT_GE(glyphs.size(), 3u);
    // Pen from x - 36 = 64: A at 69, the unknown one costs 6 unseen, B at 80.
    EXPECT_EQ(glyphs[0], "A 69");
    EXPECT_EQ(glyphs[1], "B 80");
    EXPECT_EQ(glyphs[2], "C 85");
    float last = 0.0f;
    // The second pass keeps the x of the right-most glyph under the same filter.
    for (const c_DrawRecord& r : fw_draw_record()) {
        if (r.kind == c_DrawRecord::Kind::surface_rect && r.image == img_symbols.get() && r.y == 199.0f &&
            r.x < 170.0f) {
            last = r.x;
        }
    }
    EXPECT_LT(last, 160.0f) << "clipped before x + 60";
    // The draw writes back into the card: i12 gets the measured name width, capped at 140, and i16
    // the width of the local name.
    EXPECT_EQ(c->i12, 140) << "the measured width, at most 140";
    EXPECT_EQ(c->i16, 0) << "the local name is empty without a Steam name";
}

TEST_F(SlotTextDrawTest, OnlineSlotShowsItsMarksAndPicturesButNoLookIcons) {
    // online sets slot_is_netplay. marks is the listed atlas sprites in drawing order. look_icons
    // is the img_credits2 count.
    struct Case {
        int online;
        Lines marks;  // img_slot_atlas_20, _22, _27, _28
        size_t look_icons;
    };
    // Card at x 0, y 67 with f23 10 and f15 100: marks at y 111.
    const Case cases[] = {
        {0, {"img_slot_atlas_20 0 (25,111)", "img_slot_atlas_22 0 (128,111)"}, 2},
        {1,
         {"img_slot_atlas_27 0 (33,111)", "img_slot_atlas_20 0 (1,111)", "img_slot_atlas_28 0 (127,111)",
          "img_slot_atlas_22 0 (152,111)"},
         0},
    };
    for (const Case& c : cases) {
        fw_draw_record_clear();
        slot_menu_timer = 90;
        any_save_exists = 1;
        player_count = 2;
        slot_is_netplay = c.online;
        steam_running = 0;
        auto cd = card(0.0f, false, 1);
        cd->f23 = 10.0f;
        cd->f15 = 100.0f;
        // i22 is set the same way in both cases, as in the full-card test.
        cd->i22 = 4;
        draw_card(cd);
        Lines marks;
        for (const std::string& line : sprites()) {
            for (const char* name : {"img_slot_atlas_20 ", "img_slot_atlas_22 ", "img_slot_atlas_27 ", "img_slot_atlas_28 "}) {
                if (line.rfind(name, 0) == 0) marks.push_back(line);
            }
        }
        EXPECT_EQ(marks, c.marks) << c.online;
        // Two look icons are drawn for a local slot and none for an online one. The player
        // pictures are the same either way.
        EXPECT_EQ(sprites_of("img_credits2").size(), c.look_icons) << c.online;
        EXPECT_EQ(sprites_of("img_player_atlas_p1_3"), Lines{"img_player_atlas_p1_3 4 (16,148)"}) << c.online;
        EXPECT_EQ(sprites_of("img_player_atlas_p2_3"), Lines{"img_player_atlas_p2_3 4 (155,148)"}) << c.online;
    }
}

TEST_F(SlotTextDrawTest, SummaryPicturesAppearWithTheTimer) {
    // timer sets slot_menu_timer and used sets any_save_exists. pictures is every img_slot_atlas2_
    // sprite.
    struct Case {
        int timer;
        int used;
        Lines pictures;  // img_slot_atlas2_* but the centre band
    };
    // Card at x 0, i18 3, i19 2, i20 5, normal difficulty, one player.
    const Case cases[] = {
        {50, 1, {}},
        {51, 1, {"img_slot_atlas2_1 3 (67,109)", "img_slot_atlas2_7 1 (96,134)"}},
        {51, 0, {"img_slot_atlas2_3 3 (73,115)"}},
        {101, 1, {"img_slot_atlas2_5 5 (4,129)", "img_slot_atlas2_1 3 (67,109)", "img_slot_atlas2_7 1 (96,134)"}},
    };
    for (const Case& c : cases) {
        fw_draw_record_clear();
        slot_menu_timer = c.timer;
        any_save_exists = c.used;
        player_count = 1;
        difficulty = u"normal";
        auto cd = card(0.0f, false, 1);
        cd->i18 = 3;
        cd->i19 = 2;
        cd->i20 = 5;
        draw_card(cd);
        Lines pictures;
        for (const std::string& line : sprites()) {
            if (line.rfind("img_slot_atlas2_", 0) == 0) pictures.push_back(line);
        }
        EXPECT_EQ(pictures, c.pictures) << c.timer;
    }
}

TEST_F(SlotTextDrawTest, AnOpenUsedCardDrawsEveryPartInOrderAtItsPlace) {
    // Every part's number distinct, so that each formula shows in its place.
    slot_menu_timer = 120;
    any_save_exists = 1;
    player_count = 2;
    slot_is_netplay = 0;
    difficulty = u"hard";
    p1_sheet_variant = 1;
    p2_sheet_variant = 2;
    // This is the centre card, open, at x 10. Its fields are set to distinct values so that a part
    // placed by the wrong field shows up in the wrong spot.
    auto c = card(10.0f, true, 1);
    c->f4 = 1.0f;
    c->f5 = 2.0f;
    c->f6 = 3.0f;
    c->f7 = 4.0f;
    c->f8 = -5.0f;
    c->f11 = 6.0f;
    c->f15 = 100.0f;
    c->f16 = 7.0f;
    c->f18 = 130.0f;
    c->f19 = 50.0f;
    c->f22 = 8.0f;
    c->f23 = 9.0f;
    c->f24 = 11.0f;
    c->f25 = 12.0f;
    c->i18 = 3;
    c->i19 = 2;
    c->i20 = 5;
    c->i22 = 4;
    draw_card(c);
    // x 10, y 67.
    const Lines expected = {
        "img_slot_atlas_1 0 (0,49)",          "img_slot_atlas2_4 0 (5,0)",
        "img_slot_atlas_24 0 (20,127)",       "img_slot_atlas_25 0 (137,127)",
        "img_slot_atlas_18 0 (20,65)",        "img_slot_atlas_19 0 (137,65)",
        "img_slot_atlas2_5 5 (14,129)",       "img_slot_atlas2_6 5 (156,129)",
        "img_slot_atlas_26 0 (74,73)",        "img_slot_atlas_21 0 (71,106)",
        "img_slot_atlas_23 0 (112,106)",      "img_slot_atlas_20 0 (33,106)",
        "img_slot_atlas_22 0 (140,106)",      "img_slot_atlas_16 0 (70.5,125)",
        "img_slot_atlas_17 0 (125.5,125)",    "img_slot_atlas_15 0 (69,95)",
        "img_slot_atlas_11 0 (42,123)",       "img_slot_atlas_12 0 (132,123)",
        "img_slot_atlas_13 0 (54,78)",        "img_slot_atlas_14 0 (141,78)",
        "img_slot_atlas_9 0 (74,2)",          "img_slot_atlas_8 0 (57,45)",
        "img_slot_atlas_3 0 (67,61)",         "img_slot_atlas_4 0 (64,66)",
        "img_slot_atlas_5 0 (138,66)",        "img_slot_atlas_6 0 (43,-3)",
        "img_slot_atlas_7 0 (102,-3)",        "img_slot_atlas_10 0 (91,1)",
        "img_slot_atlas_2 0 (47,-2)",         "img_credits2 2 (69,116)",
        "img_credits2 4 (152,116)",           "img_player_atlas_p1_3 4 (26,148)",
        "img_player_atlas_p2_3 4 (165,148)",  "img_slot_atlas2_1 3 (77,109)",
        "img_slot_atlas2_2 2 (110,109)",      "img_slot_atlas2_7 2 (106,134)",
    };
    // The whole list is compared at once, so drawing order counts as much as place.
    EXPECT_EQ(sprites(), expected);
}

TEST_F(SlotTextDrawTest, TheCentreCardAloneDrawsTheSelectionBand) {
    // The band is drawn at (0,49) here with the card at x 230, the same as with x 10, so it does
    // not follow the card's x.
    draw_card(card(230.0f, true, 0));
    const Lines all = sprites();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0], "img_slot_atlas_1 0 (0,49)");
    EXPECT_EQ(all[1], "img_slot_atlas2_4 0 (5,0)");
    fw_draw_record_clear();
    draw_card(card(230.0f, false, 0));
    // A card that is not the centre card draws no band.
    EXPECT_TRUE(sprites_of("img_slot_atlas_1").empty());
    EXPECT_EQ(sprites().size(), 25u) << "a closed card of a local slot: its 23 fixed parts and the two end marks";
}

}  // namespace test_dialog_drawing
}  // namespace zv
