// The players' per-frame driver: the flash code and the palette cycle of every update, the
// distance each player moved, the removal of a finished player in the frame it finishes, and the
// online client's copy of the host's invincibility flash.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "data/buffers.h"
#include "player_world.h"
#include "players/flash_presets.h"
#include "players/palettes.h"

namespace zv {
namespace test_player_driver {

class PlayerDriver : public test::PlayerWorld {
protected:
    // One driver pass with the clocks advanced as the world update does.
    void drive() {
        tick_global_clocks();
        update_players(app());
    }
};

// A player out of the game (state 999) is finished and removed in the same update; the other
// player is stepped as before and stays.
TEST_F(PlayerDriver, AFinishedPlayerLeavesTheListInTheSameUpdate) {
    struct Case {
        int leaving_index;
    };
    for (const Case c : {Case{0}, Case{1}}) {
        SCOPED_TRACE(testing::Message() << "player " << c.leaving_index + 1 << " leaves");
        init_globals();
        create_entity_lists();
        current_area = 1;
        add_box(test::k_area1_start_floor);
        player_count = 2;
        players_in_play = 2;
        auto p2 = place_player_on(1, 100, test::k_area1_start_floor.y);
        auto p1 = place_player_on(0, 140, test::k_area1_start_floor.y);
        const std::shared_ptr<c_player> leaving = c.leaving_index == 0 ? p1 : p2;
        const std::shared_ptr<c_player> staying = c.leaving_index == 0 ? p2 : p1;
        leaving->state = 999;
        drive();
        EXPECT_EQ(leaving->finished, 1);
        EXPECT_EQ(camera_catch_up, 1);
        const std::vector<std::shared_ptr<c_player>> left = players();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0], staying);
        drive();
        EXPECT_EQ(players().size(), 1u);
    }
}

// The distance moved is taken after the update and the terrain pass.
TEST_F(PlayerDriver, EachPlayerKeepsTheDistanceItMovedThisUpdate) {
    add_box(test::k_area1_start_floor);
    auto faller = place_player(0, 120, 70);
    drive();
    EXPECT_EQ(faller->frame_dx, faller->x - faller->frame_start_x);
    EXPECT_EQ(faller->frame_dy, faller->y - 70.0f);
    const float y = faller->y;
    drive();
    EXPECT_EQ(faller->frame_dy, faller->y - y);
}

// The flash code is cleared first in every update; with both players flashing it ends on player 1,
// which comes last in the list. The palette cycle turns on every second update.
TEST_F(PlayerDriver, OneFlashCodePerUpdateAndPlayerOneWins) {
    add_box(test::k_area1_start_floor);
    reset_player_colours();
    player_count = 2;
    players_in_play = 2;
    auto p2 = place_player_on(1, 100, test::k_area1_start_floor.y);
    auto p1 = place_player_on(0, 140, test::k_area1_start_floor.y);
    for (const auto& p : {p1, p2}) p->invincible = 1;
    drive();
    EXPECT_EQ(flash_player_code, 1);
    p1->invincible = 0;
    drive();
    EXPECT_EQ(flash_player_code, 2);
    p2->invincible = 0;
    drive();
    EXPECT_EQ(flash_player_code, 0);

    for (int update = 0; update < 8; ++update) {
        const int before = palette_cycle;
        drive();
        EXPECT_EQ(palette_cycle, anim_clock_2 == 0 ? (before + 1) % 3 : before) << update;
    }
}

// ---- The online client's flash mirror ---------------------------------------------------------------------

class ClientFlashMirror : public PlayerDriver {
protected:
    void SetUp() override {
        PlayerDriver::SetUp();
        become_client();
        reset_player_colours();
        std::fill(player_atlas_v1_pixels.begin(), player_atlas_v1_pixels.end(), static_cast<int>(0xFF707070u));
        wipe_copies();
    }
    // The game runs its own updates before an online game makes it the client.
    void become_client() {
        netplay_active = 0;
        netplay_role = 0;
        drive();
        netplay_active = 1;
        netplay_role = 2;
    }
    static void wipe_copies() {
        for (Array<int>* copy : {&player_atlas_v1_pixels_p1, &player_atlas_v1_pixels_p2})
            std::fill(copy->begin(), copy->end(), 0);
    }
    static bool recoloured(const Array<int>& copy) { return copy.front() != 0; }
    static std::array<int, 8> all_slots() {
        return {p1_colour_1, p1_colour_2, p1_colour_3, p1_colour_4, p2_colour_1, p2_colour_2, p2_colour_3, p2_colour_4};
    }
};

// The host flashes one player: the client shows the presets on that player only, on every second
// update, and three updates after the host stops both players have their steady colours back.
TEST_F(ClientFlashMirror, TheHostsFlashIsCopiedAndUndone) {
    for (int flashing : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "host flash code " << flashing);
        init_globals();
        create_entity_lists();
        become_client();
        std::fill(player_atlas_v1_pixels.begin(), player_atlas_v1_pixels.end(), static_cast<int>(0xFF707070u));
        p1_colour_1 = 1, p1_colour_2 = 2, p1_colour_3 = 3, p1_colour_4 = 4;
        p2_colour_1 = 5, p2_colour_2 = 6, p2_colour_3 = 0, p2_colour_4 = 1;
        const std::array<int, 8> steady = all_slots();
        host_flash_player_code = 0;
        for (int update = 0; update < 8; ++update) drive();  // a steady stretch: the colours are kept

        host_flash_player_code = flashing;
        const int flashing_index = flashing - 1;
        for (int update = 0; update < 12; ++update) {
            wipe_copies();
            drive();
            EXPECT_EQ(flash_restore_counter, 0);
            const std::array<int, 8> now = all_slots();
            const auto& own_sheet = flashing_index == 0 ? player_atlas_v1_pixels_p1 : player_atlas_v1_pixels_p2;
            const auto& other_sheet = flashing_index == 0 ? player_atlas_v1_pixels_p2 : player_atlas_v1_pixels_p1;
            EXPECT_EQ(recoloured(own_sheet), anim_clock_2 == 0) << update;
            EXPECT_FALSE(recoloured(other_sheet)) << update;
            const std::array<int, 4> own = {now[4 * flashing_index], now[4 * flashing_index + 1],
                                            now[4 * flashing_index + 2], now[4 * flashing_index + 3]};
            EXPECT_TRUE(std::find(invincibility_flash_presets.begin(), invincibility_flash_presets.end(), own) !=
                        invincibility_flash_presets.end());
            if (anim_clock_2 == 0) {
                EXPECT_EQ(own, invincibility_flash_presets[static_cast<size_t>(palette_cycle)]);
            }
            const int other = 1 - flashing_index;
            for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(now[4 * other + slot], steady[4 * other + slot]);
        }

        host_flash_player_code = 0;
        drive();
        drive();
        EXPECT_NE(all_slots(), steady) << "still the flash's colours two updates after";
        wipe_copies();
        drive();
        EXPECT_EQ(all_slots(), steady) << "back on the third";
        EXPECT_TRUE(recoloured(player_atlas_v1_pixels_p1));
        EXPECT_TRUE(recoloured(player_atlas_v1_pixels_p2));
        wipe_copies();
        for (int update = 0; update < 120; ++update) drive();
        EXPECT_EQ(flash_restore_counter, 99);
        EXPECT_FALSE(recoloured(player_atlas_v1_pixels_p1)) << "restored once only";
        EXPECT_EQ(all_slots(), steady);
    }
}

// A client that starts without any flash keeps the colours it starts with: the restore count's
// first run puts back what it found, not blank copies.
TEST_F(ClientFlashMirror, TheClientKeepsItsOwnColoursBeforeAnyFlash) {
    p1_colour_1 = 1, p1_colour_2 = 2, p1_colour_3 = 3, p1_colour_4 = 4;
    p2_colour_1 = 5, p2_colour_2 = 6, p2_colour_3 = 0, p2_colour_4 = 1;
    const std::array<int, 8> own = all_slots();
    host_flash_player_code = 0;
    for (int update = 1; update <= 10; ++update) {
        drive();
        EXPECT_EQ(all_slots(), own) << update;
    }
    EXPECT_EQ(flash_restore_counter, 10);
}

// Only the online client mirrors: on the host or in local play the host code is ignored.
TEST_F(ClientFlashMirror, OnlyTheClientMirrors) {
    for (int role : {0, 1}) {
        SCOPED_TRACE(role);
        netplay_role = role;
        netplay_active = role == 0 ? 0 : 1;
        host_flash_player_code = 1;
        const std::array<int, 8> before = all_slots();
        wipe_copies();
        drive();
        drive();
        EXPECT_EQ(all_slots(), before);
        EXPECT_FALSE(recoloured(player_atlas_v1_pixels_p1));
    }
}

// A host code that names no player changes nothing on the client.
TEST_F(ClientFlashMirror, AnUnknownHostCodeShowsNothing) {
    host_flash_player_code = 7;
    flash_restore_counter = 50;
    const std::array<int, 8> before = all_slots();
    drive();
    drive();
    EXPECT_EQ(all_slots(), before);
    EXPECT_EQ(flash_restore_counter, 50);
    EXPECT_FALSE(recoloured(player_atlas_v1_pixels_p1));
    EXPECT_FALSE(recoloured(player_atlas_v1_pixels_p2));
}

}  // namespace test_player_driver
}  // namespace zv

namespace zv {
namespace test_player_driver {

// The area-6 form goes through the same driver after the side-view players: its end-of-frame
// position and the distance it moved are kept, and a finished one leaves its list.
TEST_F(PlayerDriver, TheAreaSixFormIsSteppedAndRemovedWhenFinished) {
    current_area = 6;
    auto stays = std::make_shared<c_player2>();
    stays->player_index = 1;
    stays->x = 150.0f;
    stays->y = 2894.0f;
    stays->state = 3;  // walking right with right held: one pixel in this update
    stays->aim_dir = 3;
    auto leaves = std::make_shared<c_player2>();
    leaves->finished = 1;
    area6_player_list->add_last(stays);
    area6_player_list->add_last(leaves);
    press_key(p2_key_right);
    fw_input_poll();
    drive();
    EXPECT_EQ(stays->frame_start_x, 150.0f);
    EXPECT_EQ(stays->frame_end_x, 151.0f);
    EXPECT_EQ(stays->frame_end_y, 2894.0f);
    EXPECT_EQ(stays->frame_dx, 1.0f);
    EXPECT_EQ(stays->frame_dy, 0.0f);
    ASSERT_EQ(area6_player_list->count(), 1);
    EXPECT_EQ(area6_player_list->first(), stays);
    EXPECT_EQ(current_area6_player, leaves) << "the walk leaves the last one current";
}

}  // namespace test_player_driver
}  // namespace zv
