// The save-slot carousel: the four cards sliding in and out, turning one place per press, the
// card at the left edge coming round to the far right, and the summary's reveal steps.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "data/progress.h"
#include "data/world.h"
#include "frontend/menu_input.h"
#include "frontend/menu_widgets.h"
#include "menu_test_support.h"

namespace zv {
namespace test_save_slot_carousel {

class SlotCarousel : public test::MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        intro->page = 50;
        intro->main_choice = 1;
        current_slot = 1;
        cards = slot_cards();
        phases.clear();
    }

    // One actor pass over the cards, in list order; the phase after it is kept when it changed.
    void step() {
        for (const auto& card : cards) behave_save_slot_widget(*card);
        if (phases.empty() || phases.back() != slot_list_phase) phases.push_back(slot_list_phase);
    }
    void steps(int n) {
        for (int k = 0; k < n; ++k) step();
    }
    // Runs until the carousel rests again; false when it did not within `limit` updates.
    bool until_rest(int limit = 400) {
        for (int k = 0; k < limit; ++k) {
            step();
            if (slot_list_phase == 0) return true;
        }
        return false;
    }
    bool until_phase(int phase, int limit = 400) {
        for (int k = 0; k < limit; ++k) {
            step();
            if (slot_list_phase == phase) return true;
        }
        return false;
    }
    void slide_in() {
        command_slot_cards(1);
        ASSERT_TRUE(until_rest());
    }
    std::vector<float> targets() const {
        std::vector<float> out;
        for (const auto& card : cards) out.push_back(card->f20);
        return out;
    }
    std::vector<int> states() const {
        std::vector<int> out;
        for (const auto& card : cards) out.push_back(card->state);
        return out;
    }

    std::vector<std::shared_ptr<c_med>> cards;
    std::vector<int> phases;
};

TEST_F(SlotCarousel, PhaseWalksThroughSlideInTurnAndSlideOut) {
    slide_in();
    EXPECT_EQ(cards[0]->y, 67.0f);
    EXPECT_EQ(states(), (std::vector<int>{1, 0, 0, 0})) << "only the card in the centre opens";
    EXPECT_EQ(cards[0]->f8, 0.0f);

    press(held_p1_key_right);
    ASSERT_TRUE(until_rest());
    command_slot_cards(2);
    ASSERT_TRUE(until_phase(5));
    EXPECT_EQ(phases, (std::vector<int>{4, 0, 1, 2, 0, 4, 5}));
    for (const auto& card : cards) {
        EXPECT_EQ(card->y, -200.0f);
        EXPECT_EQ(card->state, 0);
        EXPECT_EQ(card->i3, 0);
    }
}

TEST_F(SlotCarousel, EachTurnMovesEveryCardExactlyOnePlace) {
    struct Case {
        bool right;
        std::vector<float> targets;
        std::vector<int> states;
    };
    // Cards spawned at 63, 230, -110 and 330; the centre card is the first.
    const Case cases[] = {
        // next slot: all move left, the -110 card goes out at -210 and comes round to 330
        {true, {-110.0f, 63.0f, 330.0f, 230.0f}, {2, 1, 0, 0}},
        // previous slot: all move right, the 330 card comes in from behind the left edge
        {false, {230.0f, 330.0f, 63.0f, -110.0f}, {2, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        slide_in();
        press(c.right ? held_p1_key_right : held_p1_key_left);
        ASSERT_TRUE(until_rest()) << (c.right ? "right" : "left");
        EXPECT_EQ(targets(), c.targets) << (c.right ? "right" : "left");
        EXPECT_EQ(states(), c.states) << (c.right ? "right" : "left");
        for (size_t k = 0; k < cards.size(); ++k) {
            EXPECT_NEAR(cards[k]->x, c.targets[k], 2.0f) << "card " << k;
        }
        TearDown();
    }
}

TEST_F(SlotCarousel, TurningIsRefusedUntilTheNewCentreCardHasOpened) {
    slide_in();
    press(held_p1_key_right);
    ASSERT_EQ(current_slot, 2);
    // While the cards move and while the centre card opens, further presses change nothing.
    int refused = 0;
    for (int k = 0; k < 400 && slot_list_phase != 0; ++k) {
        step();
        if (slot_list_phase == 0) break;
        press(held_p1_key_right);
        press(held_p1_key_left);
        ++refused;
        EXPECT_EQ(current_slot, 2) << "update " << k;
    }
    EXPECT_GT(refused, 10);
    EXPECT_EQ(slot_list_phase, 0);
    EXPECT_EQ(targets(), (std::vector<float>{-110.0f, 63.0f, 330.0f, 230.0f}));
    press(held_p1_key_right);
    EXPECT_EQ(current_slot, 3) << "at rest the carousel turns again";
}

TEST_F(SlotCarousel, ACardLeavingAtTheLeftReentersFarRightClosed) {
    slide_in();
    auto& leaving = cards[2];  // at -110
    press(held_p1_key_right);
    bool wrapped = false;
    for (int k = 0; k < 100 && !wrapped; ++k) {
        step();
        wrapped = leaving->x == 330.0f;
        if (!wrapped) {
            EXPECT_GT(std::floor(leaving->x), -211.0f) << "never past the edge";
        }
    }
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(leaving->f20, 330.0f);
    EXPECT_EQ(leaving->state, 0);
    // Four cards serve seven slots: seven turns bring every card back to its place.
    ASSERT_TRUE(until_rest());
    for (int turn = 1; turn < 7; ++turn) {
        press(held_p1_key_right);
        ASSERT_TRUE(until_rest()) << "turn " << turn;
    }
    EXPECT_EQ(current_slot, 1);
    // Seven turns leave the four cards three places on: the card that came in from the right
    // after the first turn (the -110 one) stands in the centre again.
    EXPECT_EQ(targets(), (std::vector<float>{230.0f, 330.0f, 63.0f, -110.0f}));
    EXPECT_EQ(states(), (std::vector<int>{0, 0, 1, 2}));
}

TEST_F(SlotCarousel, TheSummaryModeIsTakenOnlyOnTimerTwentyOne) {
    struct Case {
        int timer;
        int expected_mode;
    };
    const Case cases[] = {{0, 0}, {20, 0}, {21, 1}, {22, 0}, {60, 0}};
    for (const Case& c : cases) {
        c_med card;
        card.i6 = 1;
        any_save_exists = 1;
        slot_menu_timer = c.timer;
        behave_save_slot_widget(card);
        EXPECT_EQ(card.i1, c.expected_mode) << "timer " << c.timer;
    }
    // An empty slot read at 21 clears the mode again.
    c_med card;
    card.i1 = 1;
    any_save_exists = 0;
    slot_menu_timer = 21;
    behave_save_slot_widget(card);
    EXPECT_EQ(card.i1, 0);
}

TEST_F(SlotCarousel, RevealStepsGrowFromFiftyOneAndMarkersBlinkFromOneHundredAndOne) {
    struct Case {
        int timer;
        int clock;
        int i18, i19, i20;  // after one update from 5, 3, 6
    };
    const Case cases[] = {
        {50, 0, 5, 3, 6},   {51, 0, 6, 4, 6},  {51, 1, 5, 3, 6},  {100, 0, 6, 4, 6},
        {101, 0, 6, 4, 0},  {101, 2, 5, 3, 6}, {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        c_med card;
        card.i18 = 5;
        card.i19 = 3;
        card.i20 = 6;
        slot_menu_timer = c.timer;
        anim_clock_4 = c.clock;
        behave_save_slot_widget(card);
        EXPECT_EQ(card.i18, c.i18) << "timer " << c.timer << " clock " << c.clock;
        EXPECT_EQ(card.i19, c.i19) << "timer " << c.timer << " clock " << c.clock;
        EXPECT_EQ(card.i20, c.i20) << "timer " << c.timer << " clock " << c.clock;
    }
    // The steps stop at 6 and 4.
    c_med card;
    slot_menu_timer = 60;
    anim_clock_4 = 0;
    for (int k = 0; k < 20; ++k) behave_save_slot_widget(card);
    EXPECT_EQ(card.i18, 6);
    EXPECT_EQ(card.i19, 4);
}

TEST_F(SlotCarousel, OnlineNamesAreCentredInTheirNinetySixPixels) {
    struct Case {
        int width;
        int offset;
    };
    const Case cases[] = {{0, 48}, {41, 27}, {95, 0}, {96, 0}, {140, 0}};
    for (const Case& c : cases) {
        c_med card;
        card.i12 = c.width;
        card.i16 = c.width;
        behave_save_slot_widget(card);
        EXPECT_EQ(card.i13, c.offset) << c.width;
        EXPECT_EQ(card.i17, c.offset) << c.width;
    }
}

TEST_F(SlotCarousel, AClosedCardPlacesItsPartsAtOnceAndTheOpenCardEasesThemOut) {
    slide_in();
    const c_med& closed = *cards[1];
    EXPECT_EQ(closed.f8, -13.0f);
    EXPECT_EQ(closed.f6, 67.0f + 6.0f);
    EXPECT_EQ(closed.f15, 67.0f + 28.0f);
    EXPECT_EQ(closed.f22, 31.0f);
    // The open card: the lower part eases toward y + 118, the top strip's lift to 0.
    cards[0]->i1 = 1;
    steps(150);
    const c_med& open = *cards[0];
    EXPECT_NEAR(open.f15, 67.0f + 118.0f, 0.5f);
    EXPECT_NEAR(open.f6, 67.0f + 24.0f, 0.5f);
    EXPECT_NEAR(open.f7, 0.0f, 0.5f);
    EXPECT_EQ(open.f4, 0.0f);
    EXPECT_NEAR(open.f22, -2.0f, 0.5f);
    EXPECT_NEAR(open.f25, 15.0f, 0.5f);
}

}  // namespace test_save_slot_carousel
}  // namespace zv
