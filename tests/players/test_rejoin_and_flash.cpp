// The small player services: a waiting player's rejoin (who may give a life, the keyboard, pad
// buttons and the pad triggers as fire), the invincibility flash (its presets, its frames, whose
// colours and sheet it touches, the colours put back) and the pause menu's weapon.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "data/buffers.h"
#include "player_world.h"
#include "players/flash_presets.h"
#include "players/palettes.h"
#include "players/player_colours.h"

namespace zv {
namespace test_rejoin_and_flash {

using test::PadReport;

// ---- Rejoin --------------------------------------------------------------------------------------------

class Rejoin : public test::PlayerWorld {
protected:
    // Two players in the game but only one in play, with both players on input device 1, the
    // device whose fire is the keyboard key that these cases press.
    void SetUp() override {
        PlayerWorld::SetUp();
        player_count = 2;
        players_in_play = 1;
        p1_input_device = 1;
        p2_input_device = 1;
    }

    // One update of the rejoin with the input read as the host reads it.
    void rejoin_update() {
        // The order matches the host: poll to take in the press, update the hold counters, run the
        // rejoin, then clear the hits, so a key pressed before this call counts as a fresh hit for
        // this one update only.
        fw_input_poll();
        update_input_hold_counters();
        rejoin_waiting_player(app());
        fw_input_clear_hits();
    }
};

// Each case is run once with player 2 waiting and once with player 1 waiting, so the rule holds
// whichever side the partner is on.
TEST_F(Rejoin, OnlyAPartnerOnItsFeetWithLivesToSpareGivesOne) {
    struct Case {
        const char* what;
        int players;
        int partner_lives, partner_state;
        int waiting;
        bool fire;
        bool rejoins;
    };
    // A rejoin moves one life from the partner, so the partner needs at least two; states 1, 7 and
    // 12 let it give one, while states 13, 16 and 17 do not.
    const Case cases[] = {
        {"two lives, standing", 2, 2, 1, 1, true, true},
        {"running in the air", 2, 5, 7, 1, true, true},
        {"wading", 2, 3, 12, 1, true, true},
        {"exactly one life", 2, 1, 1, 1, true, false},
        {"dying", 2, 3, 13, 1, true, false},
        {"dead", 2, 3, 16, 1, true, false},
        {"walking out of the area", 2, 3, 17, 1, true, false},
        {"nobody waiting", 2, 3, 1, 0, true, false},
        {"fire not pressed", 2, 3, 1, 1, false, false},
        {"a one-player game", 1, 3, 1, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Index 1 is tried first, so player 2 waits while player 1 stands, and then the sides
        // swap.
        for (int waiting_index : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "player " << waiting_index + 1 << " waiting");
            // The world is rebuilt for every pass, because a rejoin adds a player and changes
            // globals that the next pass would otherwise inherit.
            init_globals();
            create_entity_lists();
            reset_keys_and_pads();
            current_area = 1;
            life_stealer_event = 0;
            ach_life_stealer = 0;
            player_count = c.players;
            players_in_play = 1;
            const int partner_index = 1 - waiting_index;
            // The partner is placed at the origin and then moved to fractional coordinates, so the
            // rejoin spot shows whether the position is cut down to whole pixels.
            auto partner = place_player(partner_index, 0, 0, c.partner_lives);
            partner->x = 140.7f;
            partner->y = 161.9f;
            partner->state = c.partner_state;
            (waiting_index == 1 ? p2_waiting_rejoin : p1_waiting_rejoin) = c.waiting;
            (waiting_index == 1 ? p2_score : p1_score) = 1234;
            // The fire key is the waiting player's own, so the partner's key can never stand in
            // for it.
            const int fire = waiting_index == 1 ? p2_key_fire : p1_key_fire;
            // The key is released after the update so that no held key outlives the case.
            if (c.fire) press_key(fire);
            rejoin_update();
            if (c.fire) release_key(fire);

            const std::vector<std::shared_ptr<c_player>> list = players();
            // When there is no rejoin, nothing moves: the list, the partner's lives, the count in
            // play, the waiting flag and the event all keep their values.
            if (!c.rejoins) {
                EXPECT_EQ(list.size(), 1u);
                EXPECT_EQ(partner->lives, c.partner_lives);
                EXPECT_EQ(players_in_play, 1);
                EXPECT_EQ(waiting_index == 1 ? p2_waiting_rejoin : p1_waiting_rejoin, c.waiting);
                EXPECT_EQ(life_stealer_event, 0);
                continue;
            }
            ASSERT_EQ(list.size(), 2u);
            // Whichever list entry is not the partner must be the player who rejoined.
            const std::shared_ptr<c_player> back = list[0] == partner ? list[1] : list[0];
            // If player 2 rejoins, it is added ahead of player 1; if player 1 rejoins, player 2
            // was already in the list and stays first.
            EXPECT_EQ(list[0]->player_index, 1) << "player 2 stays at the front";
            EXPECT_EQ(back->player_index, waiting_index);
            // The partner's 140.7 and 161.9 become 140 and 161.
            EXPECT_EQ(back->x, 140.0f) << "placed on the partner's whole-pixel spot";
            EXPECT_EQ(back->y, 161.0f);
            EXPECT_EQ(back->state, 1);
            // The returning player starts fresh: one life, weapon 1, no rapid fire, and no_hit
            // set.
            EXPECT_EQ(back->lives, 1);
            EXPECT_EQ(back->weapon, 1);
            EXPECT_EQ(back->rapid, 0);
            EXPECT_EQ(back->no_hit, 1);
            EXPECT_EQ(current_player, back);
            // For example, with 2 lives the partner keeps 1, and the rejoiner has the 1 it gave
            // up.
            EXPECT_EQ(partner->lives, c.partner_lives - 1);
            EXPECT_EQ(players_in_play, 2);
            EXPECT_EQ(p1_waiting_rejoin, 0);
            EXPECT_EQ(p2_waiting_rejoin, 0);
            // The rejoiner's score goes from 1234 to 0.
            EXPECT_EQ(waiting_index == 1 ? p2_score : p1_score, 0);
            EXPECT_EQ(p1_rejoin_request, 0) << "the request is answered in the same call";
            EXPECT_EQ(p2_rejoin_request, 0);
            // The rejoin spot is stored on the app as whole numbers, and only for the side that
            // rejoined.
            EXPECT_EQ(waiting_index == 1 ? app().p2_rejoin_x : app().p1_rejoin_x, 140);
            EXPECT_EQ(waiting_index == 1 ? app().p2_rejoin_y : app().p1_rejoin_y, 161);
            EXPECT_EQ(life_stealer_event, 1);
            EXPECT_EQ(ach_life_stealer, 1);
        }
    }
}

// The achievement already sent stays sent; the event is raised on every rejoin.
TEST_F(Rejoin, TheLifeStealerAchievementIsEarnedOnce) {
    // A value of 2 marks the achievement as already sent.
    ach_life_stealer = 2;
    life_stealer_event = 0;
    // Player 1 stands with 3 lives, and player 2 waits on the keyboard that SetUp chose.
    auto partner = place_player(0, 100, 150, 3);
    p2_waiting_rejoin = 1;
    press_key(p2_key_fire);
    rejoin_update();
    EXPECT_EQ(ach_life_stealer, 2);
    EXPECT_EQ(life_stealer_event, 1);
    // The rejoin still costs a life, from 3 down to 2.
    EXPECT_EQ(partner->lives, 2);
}

// A waiting player on a pad fires with its pad binding: a button, or a trigger (50 left, 51 right)
// pressed past its rest on an XInput pad, whose buttons are only 0 to 7.
TEST_F(Rejoin, AWaitingPlayerOnAPadFiresWithAButtonOrATrigger) {
    // fire_binding is the pad binding under test: a button number, or 50 or 51 for a trigger.
    struct Case {
        const char* what;
        int fire_binding;
        PadReport report;
        bool rejoins;
    };
    // A trigger at 30 counts as resting, while 200 and 255 count as pressed, so the press
    // threshold lies between those values.
    const Case cases[] = {
        {"button X bound and held", 2, PadReport{.buttons = XINPUT_GAMEPAD_X}, true},
        {"button X bound, A held", 2, PadReport{.buttons = XINPUT_GAMEPAD_A}, false},
        {"right trigger bound and pressed", 51, PadReport{.right_trigger = 255}, true},
        {"left trigger bound and pressed", 50, PadReport{.left_trigger = 200}, true},
        {"right trigger bound, left pressed", 51, PadReport{.left_trigger = 255}, false},
        {"right trigger bound, inside its rest", 51, PadReport{.right_trigger = 30}, false},
        {"right trigger bound, at rest", 51, PadReport{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int waiting_index : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "player " << waiting_index + 1 << " waiting");
            init_globals();
            create_entity_lists();
            reset_keys_and_pads();
            current_area = 2;
            player_count = 2;
            players_in_play = 1;
            // Only the waiting player moves to a pad: player 1 uses device 3, which reads pad 1,
            // and player 2 uses device 2, which reads pad 0, as the set_pad below shows.
            p1_input_device = waiting_index == 0 ? 3 : 1;
            p2_input_device = waiting_index == 1 ? 2 : 1;
            (waiting_index == 0 ? p1_pad_fire : p2_pad_fire) = c.fire_binding;
            (waiting_index == 0 ? p1_waiting_rejoin : p2_waiting_rejoin) = 1;
            // Both pads are reset to rest first, so only the waiting player's pad carries the
            // case's report.
            set_pad(0, PadReport{});
            set_pad(1, PadReport{});
            set_pad(waiting_index == 0 ? 1 : 0, c.report);
            place_player(1 - waiting_index, 200, 150, 3);
            rejoin_update();
            // A rejoin adds the waiting player next to the partner, making two in the list.
            EXPECT_EQ(player_list->count(), c.rejoins ? 2 : 1);
        }
    }
}

// ---- Invincibility flash --------------------------------------------------------------------------------

class InvincibilityFlash : public test::PlayerWorld {
protected:
    // Every flash case starts from the players' default colours.
    void SetUp() override {
        PlayerWorld::SetUp();
        reset_player_colours();
        // Key colours in the loaded sheets, so that a recolouring leaves a mark in a working copy.
        for (Array<int>* sheet : {&player_atlas_v1_pixels, &player_up_atlas_v1_pixels, &life_pixels})
            std::fill(sheet->begin(), sheet->end(), static_cast<int>(0xFF707070u));
        // Variant 0 makes the v1 sheets, filled above, the source of each recolouring.
        p1_sheet_variant = 0;
        p2_sheet_variant = 0;
        wipe_copies();
    }

    // The working copies blank, so that the next recolouring of each shows.
    static void wipe_copies() {
        // Zeroing the copies means any write to them leaves a nonzero first pixel.
        for (Array<int>* copy : {&player_atlas_v1_pixels_p1, &player_atlas_v1_pixels_p2, &player_up_atlas_v1_pixels_p1,
                                 &player_up_atlas_v1_pixels_p2, &life_pixels_p1, &life_pixels_p2})
            std::fill(copy->begin(), copy->end(), 0);
    }
    // Only the first pixel is checked, and a recolouring of the grey source leaves it nonzero.
    static bool recoloured(const Array<int>& copy) { return copy.front() != 0; }

    // The four colour slots are returned by value, so a snapshot stays fixed after the flash
    // changes the globals.
    static std::array<int, 4> slots(int index) {
        return index == 0 ? std::array<int, 4>{p1_colour_1, p1_colour_2, p1_colour_3, p1_colour_4}
                          : std::array<int, 4>{p2_colour_1, p2_colour_2, p2_colour_3, p2_colour_4};
    }

    // One flash for the player as the driver runs it, on the frame the clock shows.
    static void flash(const std::shared_ptr<c_player>& p, int clock_2) {
        // The flash reads both the clock and current_player, so both are set before the call.
        anim_clock_2 = clock_2;
        current_player = p;
        flash_invincible_player();
    }
};

// On every second frame the flashing player's four slots take the preset of its phase and only its
// side-view sheet is recoloured; the top-down sheet, the life icons and the partner stay.
TEST_F(InvincibilityFlash, TheFlashingPlayersSlotsTakeThePresetOfItsPhase) {
    struct Case {
        int index, phase, clock_2;
        bool recolours;
    };
    // With clock 0 the slots take a preset and the sheet is recoloured; with clock 1 the player is
    // still marked but nothing is recoloured.
    const Case cases[] = {{0, 0, 0, true}, {0, 1, 0, true}, {0, 2, 0, true}, {1, 0, 0, true},
                          {1, 2, 0, true}, {0, 1, 1, false}, {1, 1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << c.index + 1 << " phase " << c.phase << " clock " << c.clock_2);
        reset_player_colours();
        wipe_copies();
        // The code is cleared so that the value the call sets can be seen.
        flash_player_code = 0;
        auto p = place_player(c.index, 100, 150);
        p->invincible = 1;
        p->invincible_timer = 100;
        p->flash_phase = c.phase;
        const std::array<int, 4> own = slots(c.index);
        const std::array<int, 4> partner = slots(1 - c.index);
        flash(p, c.clock_2);
        // The code is index plus one, 1 or 2, and it is set even on a frame with no recolouring.
        EXPECT_EQ(flash_player_code, c.index + 1);
        // The preset row is picked by flash_phase.
        EXPECT_EQ(slots(c.index), c.recolours ? invincibility_flash_presets[static_cast<size_t>(c.phase)] : own);
        EXPECT_EQ(slots(1 - c.index), partner);
        const Array<int>& own_sheet = c.index == 0 ? player_atlas_v1_pixels_p1 : player_atlas_v1_pixels_p2;
        const Array<int>& partner_sheet = c.index == 0 ? player_atlas_v1_pixels_p2 : player_atlas_v1_pixels_p1;
        EXPECT_EQ(recoloured(own_sheet), c.recolours);
        EXPECT_FALSE(recoloured(partner_sheet));
        for (const Array<int>* other : {&player_up_atlas_v1_pixels_p1, &player_up_atlas_v1_pixels_p2, &life_pixels_p1,
                                        &life_pixels_p2})
            EXPECT_FALSE(recoloured(*other));
        // The list is emptied, because the next case places another player.
        player_list->clear();
    }
}

// No flash without invincibility, from timer 668 on, or once dying has gone as far as lying dead;
// on 669 the sheet is recoloured once more in the colours the update has put back.
TEST_F(InvincibilityFlash, TheFlashEndsAndShowsTheOwnColoursOnce) {
    struct Case {
        const char* what;
        int invincible, timer, state;
        int code;
        bool recolours;
        bool preset;
    };
    // The boundaries: 667 still flashes, 668 does nothing, 669 recolours once in the player's own
    // colours rather than a preset, and 670 does nothing; state 14 still flashes but 15 does not.
    const Case cases[] = {
        {"flashing", 1, 667, 1, 1, true, true},
        {"dying still flashes", 1, 10, 14, 1, true, true},
        {"timer 668", 1, 668, 1, 0, false, false},
        {"timer 669: own colours shown", 1, 669, 1, 0, true, false},
        {"timer 670", 1, 670, 1, 0, false, false},
        {"not invincible", 0, 100, 1, 0, false, false},
        {"dead", 1, 100, 15, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        current_area = 1;
        reset_player_colours();
        wipe_copies();
        flash_player_code = 0;
        auto p = place_player(0, 100, 150);
        p->invincible = c.invincible;
        p->invincible_timer = c.timer;
        p->state = c.state;
        // Phase 1, so a flash would leave the slots equal to preset row 1.
        p->flash_phase = 1;
        flash(p, 0);
        EXPECT_EQ(flash_player_code, c.code);
        EXPECT_EQ(recoloured(player_atlas_v1_pixels_p1), c.recolours);
        // The slots match preset 1 only when the flash itself ran.
        EXPECT_EQ(slots(0) == invincibility_flash_presets[1], c.preset);
        player_list->clear();
    }
}

// A player who dies flashing in area 3, 4 or 7 gets its saved colours back on its third dead
// frame; elsewhere the update's own timer puts them back.
TEST_F(InvincibilityFlash, ADeadPlayerGetsItsColoursBackInSomeAreas) {
    struct Case {
        int area, state, timer;
        bool restored;
    };
    // A restore needs area 3, 4 or 7, state 15 or 16, and a state timer of exactly 3; each other
    // case changes one of these.
    const Case cases[] = {{3, 15, 3, true}, {4, 16, 3, true}, {7, 15, 3, true}, {3, 15, 2, false},
                          {3, 15, 4, false}, {1, 15, 3, false}, {2, 16, 3, false}, {3, 13, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " state " << c.state << " timer " << c.timer);
        current_area = c.area;
        reset_player_colours();
        wipe_copies();
        auto p = place_player(1, 100, 150);  // saves 2, 7, 3, 3
        p->invincible = 0;
        p->state = c.state;
        p->state_timer = c.timer;
        // Player 2's slots are moved off its saved colours, so a restore can be seen in the slots.
        apply_flash_preset(1, 0);
        // With clock 1 and no invincibility no flash can recolour, so any mark on the sheet comes
        // from the restore alone.
        flash(p, 1);
        EXPECT_EQ(slots(1) == (std::array<int, 4>{2, 7, 3, 3}), c.restored);
        EXPECT_EQ(recoloured(player_atlas_v1_pixels_p2), c.restored);
        // Player 1's sheet is never touched by player 2's restore.
        EXPECT_FALSE(recoloured(player_atlas_v1_pixels_p1));
        player_list->clear();
    }
}

// ---- Pause-menu weapon ------------------------------------------------------------------------------------

class PauseWeapon : public test::PlayerWorld {};

TEST_F(PauseWeapon, LivingPlayersWithAnotherWeaponTakeTheChoice) {
    struct Case {
        const char* what;
        int cheat, state, lives, weapon;
        bool changes;
    };
    // Only living states 1, 8 and 12 with lives left, a different weapon and the choice switched
    // on take it; states 13, 16 and 17, zero lives, the same weapon or the choice off leave the
    // player as it was.
    const Case cases[] = {
        {"standing, other weapon", 1, 1, 3, 2, true},
        {"in the air", 1, 8, 3, 5, true},
        {"wading, state 12", 1, 12, 1, 3, true},
        {"dying", 1, 13, 3, 2, false},
        {"dead", 1, 16, 3, 2, false},
        {"walking out", 1, 17, 3, 2, false},
        {"no lives", 1, 1, 0, 2, false},
        {"already holds it", 1, 1, 3, 4, false},
        {"the weapon choice is off", 0, 1, 3, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        init_globals();
        create_entity_lists();
        current_area = 2;
        weapon_cheat_active = c.cheat;
        // The pause menu's choice, 4, is read from the app.
        app().pause_weapon = 4;
        // The sixth argument sets rapid to 1; it is the first of the counters checked below.
        auto p = place_player(0, 100, 150, c.lives, c.weapon, 1);
        p->state = c.state;
        // The counters start nonzero, so a reset to zero can be seen.
        p->fire_cadence = 3;
        p->cadence_hold = 4;
        p->laser_cadence = 5;
        p->charge_step = 6;
        p->charge_phase = 2;
        p->fire_counter = 17;
        apply_pause_menu_weapon(app());
        EXPECT_EQ(p->weapon, c.changes ? 4 : c.weapon);
        const std::array<int, 6> counters = {p->rapid, p->fire_cadence, p->cadence_hold, p->laser_cadence,
                                             p->charge_step, p->charge_phase};
        EXPECT_EQ(counters, c.changes ? (std::array<int, 6>{0, 0, 0, 0, 0, 0}) : (std::array<int, 6>{1, 3, 4, 5, 6, 2}));
        // fire_counter keeps 17 in every case.
        EXPECT_EQ(p->fire_counter, 17) << "the charge counter is not the pause menu's";
    }
}

// Each player is judged on its own: the dying partner keeps its weapon.
TEST_F(PauseWeapon, EachPlayerIsJudgedOnItsOwn) {
    current_area = 1;
    weapon_cheat_active = 1;
    app().pause_weapon = 3;
    auto p1 = place_player(0, 100, 150, 2, 1);
    auto p2 = place_player(1, 120, 150, 2, 5);
    // State 14 is dying, so this partner is passed over.
    p2->state = 14;
    apply_pause_menu_weapon(app());
    EXPECT_EQ(p1->weapon, 3);
    EXPECT_EQ(p2->weapon, 5);
    // The list holds p2 first because place_player adds at the front, so the walk visits p1 last.
    EXPECT_EQ(current_player, p1) << "the walk leaves the last player current";
}

}  // namespace test_rejoin_and_flash
}  // namespace zv

namespace zv {
namespace test_rejoin_and_flash {

// In area 6 the partner is the top-down form: it gives the life while it is below state 9.
TEST_F(Rejoin, InAreaSixTheTopDownPartnerGivesTheLife) {
    struct Case {
        int partner_state;
        bool gives;
    };
    // States 2 and 8 give the life; 9 and 10 do not.
    for (const Case c : {Case{2, true}, Case{8, true}, Case{9, false}, Case{10, false}}) {
        SCOPED_TRACE(c.partner_state);
        init_globals();
        create_entity_lists();
        reset_keys_and_pads();
        current_area = 6;
        player_count = 2;
        players_in_play = 1;
        p2_waiting_rejoin = 1;
        // The spot is zeroed, so it changes only when the life is given.
        app().p2_rejoin_x = 0;
        app().p2_rejoin_y = 0;
        // The top-down form goes straight onto the area 6 list; no side-view player is placed.
        auto partner = std::make_shared<c_player2>();
        partner->player_index = 0;
        partner->lives = 3;
        partner->state = c.partner_state;
        // These become the spot 720 and 2910 after being cut down to whole numbers.
        partner->x = 720.6f;
        partner->y = 2910.2f;
        area6_player_list->add_last(partner);
        press_key(p2_key_fire);
        rejoin_update();
        release_key(p2_key_fire);
        EXPECT_EQ(partner->lives, c.gives ? 2 : 3);
        EXPECT_EQ(p2_waiting_rejoin, c.gives ? 0 : 1);
        EXPECT_EQ(app().p2_rejoin_x, c.gives ? 720 : 0);
        EXPECT_EQ(app().p2_rejoin_y, c.gives ? 2910 : 0);
        EXPECT_EQ(p2_rejoin_request, 0);
        // Rejoining in area 6 adds nothing to the side-view list.
        EXPECT_TRUE(player_list->empty()) << "no side-view player in area 6";
    }
}

// In area 6 the pause menu's weapon goes to the top-down players.
TEST_F(PauseWeapon, InAreaSixTheTopDownPlayersTakeIt) {
    current_area = 6;
    weapon_cheat_active = 1;
    app().pause_weapon = 2;
    auto p = std::make_shared<c_player2>();
    p->lives = 2;
    // State 3 is below the cases refused above, and the player holds weapon 5 rather than 2.
    p->state = 3;
    p->weapon = 5;
    // rapid and laser_cadence start nonzero so that their reset to zero shows.
    p->rapid = 1;
    p->laser_cadence = 9;
    area6_player_list->add_last(p);
    // A side-view player is also present, holding weapon 4.
    auto side_view = place_player(0, 100, 150, 3, 4);
    apply_pause_menu_weapon(app());
    EXPECT_EQ(p->weapon, 2);
    EXPECT_EQ(p->rapid, 0);
    EXPECT_EQ(p->laser_cadence, 0);
    EXPECT_EQ(side_view->weapon, 4) << "area 6 hands the weapon to its own form only";
}

}  // namespace test_rejoin_and_flash
}  // namespace zv

namespace zv {
namespace test_rejoin_and_flash {

// Through the whole world update: a power-up's flash runs for its 670 updates on every second one,
// and the player ends in its own colours, its sheet recoloured in them once more.
TEST_F(InvincibilityFlash, AWholeFlashEndsInThePlayersOwnColours) {
    add_box(test::k_area1_start_floor);
    auto p = place_player_on(1, 200, test::k_area1_start_floor.y, 3);
    current_player = p;
    // The saved colours are the ones the end of the flash must bring back.
    save_player_colours();  // as the power-up pickup does
    p->invincible = 1;
    // The flash starts at timer 0, so its whole length fits inside the loop.
    p->invincible_timer = 0;
    const std::array<int, 4> own = slots(1);
    int flash_updates = 0;
    int own_colour_showings = 0;
    // 680 updates cover the whole flash plus a margin after it ends.
    for (int update = 1; update <= 680; ++update) {
        SCOPED_TRACE(update);
        // The copies are wiped before each step, so the check sees only this update's recolouring.
        wipe_copies();
        step();
        const bool sheet = recoloured(player_atlas_v1_pixels_p2);
        // Code 2 marks a flashing update for player 2.
        if (flash_player_code == 2) {
            ++flash_updates;
            // On a flashing update the sheet is recoloured only when the clock shows 0.
            EXPECT_EQ(sheet, anim_clock_2 == 0);
        } else if (p->invincible == 1 && p->invincible_timer == 669) {
            ++own_colour_showings;
            EXPECT_TRUE(sheet);
            EXPECT_EQ(slots(1), own);
        } else {
            EXPECT_FALSE(sheet);
        }
        EXPECT_FALSE(recoloured(player_atlas_v1_pixels_p1));
    }
    EXPECT_EQ(p->invincible, 0);
    EXPECT_EQ(slots(1), own);
    // 667 flashing updates and exactly one own-colour showing, after which invincibility is off.
    EXPECT_EQ(flash_updates, 667);
    EXPECT_EQ(own_colour_showings, 1);
}

}  // namespace test_rejoin_and_flash
}  // namespace zv
