// The online host's record of its draws: the draw words and frame bytes written into the outgoing
// packet (packing, the recording window's strict bounds, the 190-word cap, the alpha levels), who
// records at all, and the image ids of the id table, the conditional rules above all.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/globals.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "shell/draw_word_ids.h"
#include "shell/shell_state.h"
#include "shell/sprite_draw.h"
#include "steam/netplay.h"
#include "support/test_host.h"
#include "shell/shell_test_support.h"

namespace zv {
namespace test_draw_words {

// A strip of `frames` 1 x 1 frames, its handle at the frame's corner.
std::shared_ptr<c_Image> strip(int frames) { return fw_image_from_surface(frames, 0, fw_create_surface(frames, 1)); }

// The four fields a draw word splits into, in the order the packing places them from the low bits
// up.
struct DecodedWord {
    int x_field, y_field, id, level;
};
// Bits 0–9 hold the x field, bits 10–19 the y field, bits 20–28 the id (so at most 511), and bits
// 29–31 the alpha level (0 to 7). A level of 7 therefore needs all three top bits set.
DecodedWord decode(uint32_t word) {
    return {static_cast<int>(word & 0x3FFu), static_cast<int>((word >> 10) & 0x3FFu),
            static_cast<int>((word >> 20) & 0x1FFu), static_cast<int>(word >> 29)};
}
// Slot n's word is the u32 at k_packet_draw_words + 4 * n, so slot 189 begins 756 bytes past the
// first word.
uint32_t word_in_slot(int slot) { return netplay_out_packet.peek_u32(k_packet_draw_words + 4 * slot); }
// The frame bytes are one byte per slot, in the same slot order as the words.
int frame_byte_in_slot(int slot) { return netplay_out_packet.peek_u8(k_packet_draw_frames + slot); }
int packet_draw_count() { return netplay_out_packet.peek_u8(k_packet_draw_count); }

// An online host in the middle of a render: Steam up, a session as host, an empty draw list.
class DrawWordTest : public test::RecordedDrawingTest {
protected:
    // With the camera at (1000, 400), the cases below show the recording window as x strictly
    // between 750 and 1570 and y strictly between 150 and 900. The x field is x - camera_x + 250
    // and the y field is y - camera_y + 250.
    void SetUp() override {
        RecordedDrawingTest::SetUp();
        // If the base fixture's setup failed fatally, the globals below are not set up and the
        // test body must not run on them.
        if (HasFatalFailure()) return;
        // A fresh packet starts every byte at zero. The spill check in the 190-word test relies on
        // this.
        netplay_out_packet = NetplayFramePacket{};
        steam_running = 1;
        netplay_active = 1;
        netplay_role = 1;
        netplay_draw_count = 0;
        camera_x = 1000.0f;
        camera_y = 400.0f;
        current_area = 1;
        // id 1, with no condition
        img_enemy_atlas1_6 = strip(400);
        ASSERT_NE(img_enemy_atlas1_6, nullptr);
    }
};

TEST_F(DrawWordTest, WordPacksPositionAroundTheCameraIdAlphaAndTheFrameByte) {
    struct Case {
        float x, y;
        float alpha;
        int frame;
        DecodedWord expected;
        int frame_byte;
    };
    const Case cases[] = {
        {1000.0f, 400.0f, 1.0f, 0, {250, 250, 1, 7}, 0},      // the camera's corner
        {750.01f, 150.01f, 1.0f, 1, {0, 0, 1, 7}, 1},         // just inside the left and top edges
        {1569.99f, 899.99f, 1.0f, 2, {819, 749, 1, 7}, 2},    // just inside the right and bottom edges
        {1000.75f, 400.99f, 1.0f, 3, {250, 250, 1, 7}, 3},    // fractions are cut, not rounded
        {1100.0f, 500.0f, 0.5f, 300, {350, 350, 1, 2}, 44},   // frame 300 keeps its low byte
        {900.0f, 300.0f, 0.7f, 255, {150, 150, 1, 3}, 255},   // 0.7 is 6 tenths, level 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Each case starts an empty list so its one draw lands in slot 0.
        netplay_draw_count = 0;
        fw_set_alpha(c.alpha);
        draw_image_frame(img_enemy_atlas1_6, c.x, c.y, c.frame);
        ASSERT_EQ(netplay_draw_count, 1);
        const DecodedWord got = decode(word_in_slot(0));
        EXPECT_EQ(got.x_field, c.expected.x_field);
        EXPECT_EQ(got.y_field, c.expected.y_field);
        EXPECT_EQ(got.id, c.expected.id);
        EXPECT_EQ(got.level, c.expected.level);
        EXPECT_EQ(frame_byte_in_slot(0), c.frame_byte);
        // The count byte in the packet tracks netplay_draw_count.
        EXPECT_EQ(packet_draw_count(), 1);
    }
}

// The bounds are strict: 750 would give an x field of 0 and still goes unrecorded, while 750.01 in
// the previous test is recorded.
TEST_F(DrawWordTest, PointsOnTheWindowsEdgesAreDrawnButNotRecorded) {
    struct Case {
        const char* edge;
        float x, y;
    };
    const Case cases[] = {
        {"left", 750.0f, 500.0f},    // camera_x - 250
        {"right", 1570.0f, 500.0f},  // camera_x + 570
        {"top", 1100.0f, 150.0f},    // camera_y - 250
        {"bottom", 1100.0f, 900.0f}, // camera_y + 500
        {"far off", -5000.0f, 500.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        // Clearing the host's draw record makes the size check count only this case's draw.
        fw_draw_record_clear();
        draw_image_frame(img_enemy_atlas1_6, c.x, c.y, 0);
        EXPECT_EQ(netplay_draw_count, 0);
        EXPECT_EQ(packet_draw_count(), 0);
        EXPECT_EQ(fw_draw_record().size(), 1u) << "drawn on the host all the same";
    }
}

// Draw i sits at x = 1000 + i with frame i, so slot i should hold x field 250 + i and frame byte
// i.
TEST_F(DrawWordTest, TheListHolds190DrawsAndLaterOnesShowOnTheHostOnly) {
    for (int i = 0; i < 191; ++i) draw_image_frame(img_enemy_atlas1_6, 1000.0f + static_cast<float>(i), 400.0f, i);
    EXPECT_EQ(netplay_draw_count, 190);
    EXPECT_EQ(packet_draw_count(), 190);
    EXPECT_EQ(decode(word_in_slot(189)).x_field, 250 + 189);
    EXPECT_EQ(frame_byte_in_slot(189), 189);
    // The 191st did not spill past the last slot into the bytes after the words.
    EXPECT_EQ(netplay_out_packet.peek_u32(852), 0u);
    // The host still draws all 191, including the one the list had no room for.
    EXPECT_EQ(fw_draw_record().size(), 191u);
}

// From the table, the level is the tenths minus three, never below zero: 4 tenths gives 1 and 10
// gives 7. Alphas of 0.7 and 0.9 land one tenth low, as cutting a float product just under 7 or 9
// would.
TEST_F(DrawWordTest, AlphaLevelIsTheAlphaTenthsLessThree) {
    struct Case {
        float alpha;
        int tenths;
        int level;
    };
    const Case cases[] = {
        {0.0f, 0, 0}, {0.1f, 1, 0}, {0.3f, 3, 0}, {0.39f, 3, 0}, {0.4f, 4, 1},
        {0.6f, 6, 3}, {0.7f, 6, 3}, {0.8f, 8, 5}, {0.9f, 8, 5},  {1.0f, 10, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        netplay_draw_count = 0;
        fw_set_alpha(c.alpha);  // every alpha change of the game goes this way
        EXPECT_EQ(draw_alpha_tenths, c.tenths);
        draw_image_frame(img_enemy_atlas1_6, 1000.0f, 400.0f, 0);
        EXPECT_EQ(decode(word_in_slot(0)).level, c.level);
    }
    // set_render_alpha keeps the tenths in step while giving the device the exact alpha: 0.45
    // gives 4 tenths.
    set_render_alpha(0.45f);
    EXPECT_EQ(draw_alpha_tenths, 4);
    EXPECT_FLOAT_EQ(fw_render_device->alpha, 0.45f);
}

// A draw is recorded only when all three hold: Steam running, a session active, and role 1.
TEST_F(DrawWordTest, OnlyTheOnlineHostWithSteamUpRecords) {
    struct Case {
        const char* who;
        int steam, active, role;
        int recorded;
    };
    const Case cases[] = {
        {"online host", 1, 1, 1, 1},
        {"online client", 1, 1, 2, 0},
        {"one machine", 1, 0, 0, 0},
        {"host without Steam", 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        netplay_draw_count = 0;
        // The packet is reset as well, so that packet_draw_count reflects only this case.
        netplay_out_packet = NetplayFramePacket{};
        steam_running = c.steam;
        netplay_active = static_cast<uint8_t>(c.active);
        netplay_role = c.role;
        draw_image_frame(img_enemy_atlas1_6, 1000.0f, 400.0f, 0);
        EXPECT_EQ(netplay_draw_count, c.recorded);
        EXPECT_EQ(packet_draw_count(), c.recorded);
    }
}

// A fresh strip sits in no image slot, so the id table can give it no id.
TEST_F(DrawWordTest, AnImageWithoutIdIsDrawnAndNotRecorded) {
    const std::shared_ptr<c_Image> unnamed = strip(1);
    draw_image_frame(unnamed, 1000.0f, 400.0f, 0);
    EXPECT_EQ(netplay_draw_count, 0);
    ASSERT_EQ(fw_draw_record().size(), 1u);
    EXPECT_EQ(fw_draw_record()[0].image, unnamed.get());
}

// A null image is neither drawn on the host nor recorded.
TEST_F(DrawWordTest, ANullSlotDrawsAndRecordsNothing) {
    img_enemy_atlas1_7 = nullptr;  // a slot whose file did not decode
    draw_image_frame(img_enemy_atlas1_7, 1000.0f, 400.0f, 0);
    EXPECT_EQ(netplay_draw_count, 0);
    EXPECT_TRUE(fw_draw_record().empty());
}

// Per the cases, the blend becomes the mode when the option is 1 and keeps its earlier value when
// the option is 0. The graphics context and the render device must agree afterwards.
TEST_F(DrawWordTest, EffectBlendFollowsTheAdditiveEffectsOption) {
    struct Case {
        int option, mode, blend_before, blend_after;
    };
    const Case cases[] = {{1, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 0}, {0, 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + " " + std::to_string(c.mode));
        fw_set_blend(c.blend_before);
        additive_effects = c.option;
        set_effect_blend(c.mode);
        EXPECT_EQ(fw_graphics_context->blend, c.blend_after);
        EXPECT_EQ(fw_render_device->blend, c.blend_after);
    }
}

// ---- The id table ------------------------------------------------------------------------------

// Every image slot holds an image of its own, as after the boot.
class DrawWordIdTest : public ::testing::Test {
protected:
    // A separate c_Image in every slot gives each slot a distinct pointer, so a rule can match
    // only the slot it names.
    void SetUp() override {
        init_globals();
        for (const ImageSlot& slot : image_slots) *slot.slot = std::make_shared<c_Image>();
    }
};

// An id of 0 means no rule matched. The cases below set each condition just on and just off its
// edge. Examples: y 210 against 211, camera x 1350 and 1800 both outside, and marker frames 0–8
// giving 282–290, frame 9 giving 504, and frames 10–17 giving 291–298.
TEST_F(DrawWordIdTest, SampleOfRulesWithTheirAreaFrameAndPointConditions) {
    struct Case {
        const char* what;
        const std::shared_ptr<c_Image>* slot;
        int frame;
        float x, y, view_x;
        int area;
        int id;
    };
    const Case cases[] = {
        {"first id", &img_enemy_atlas1_6, 0, 10, 10, 0, 1, 1},
        {"player 2's last side-view set", &img_player_atlas_p2_23, 5, 10, 10, 0, 3, 119},
        {"last id", &img_enemy_atlas2_70, 0, 10, 10, 0, 7, 506},
        {"full-view tint", &img_fullscreen_tint, 0, 0, 0, 0, 2, 467},
        {"parasite strip in area 5", &img_parasite_atlas_6, 0, 10, 10, 0, 5, 272},
        {"parasite strip in area 4", &img_parasite_atlas_6, 0, 10, 10, 0, 4, 0},
        {"glow outside area 5", &img_en_boss7glow2, 0, 10, 10, 0, 6, 0},
        {"top-down set sharing 272, any area", &img_player_up_atlas_p1_1, 3, 10, 10, 0, 2, 272},
        {"area-7 prop on frame 3", &img_level_7_atlas_1, 3, 10, 10, 0, 7, 443},
        {"area-7 prop on frame 2", &img_level_7_atlas_1, 2, 10, 10, 0, 7, 0},
        {"frames 5 and up: 4", &img_level_7_atlas_20, 4, 10, 10, 0, 7, 0},
        {"frames 5 and up: 5", &img_level_7_atlas_20, 5, 10, 10, 0, 7, 449},
        {"frames 5 and up: 9", &img_level_7_atlas_20, 9, 10, 10, 0, 7, 449},
        {"frames 4 and up: 3", &img_a_ob21, 3, 10, 10, 0, 1, 0},
        {"frames 4 and up: 4", &img_a_ob21, 4, 10, 10, 0, 1, 478},
        {"frame 2 at y 210", &img_level_1_atlas_9, 2, 55, 210, 0, 1, 473},
        {"frame 2 at y 211", &img_level_1_atlas_9, 2, 55, 211, 0, 1, 0},
        {"frame 1 at y 210", &img_level_1_atlas_9, 1, 55, 210, 0, 1, 0},
        {"exact point", &img_level_1_atlas_11, 0, 2790, 124, 0, 1, 479},
        {"half a pixel off", &img_level_1_atlas_11, 0, 2790.5f, 124, 0, 1, 0},
        {"other exact point", &img_level_1_atlas_12, 0, 2790, 140, 0, 1, 480},
        {"another's point", &img_level_1_atlas_12, 0, 2790, 124, 0, 1, 0},
        {"enemy at its point", &img_enemy_atlas2_80, 0, 274, 2681, 0, 4, 483},
        {"enemy elsewhere", &img_enemy_atlas2_80, 0, 275, 2681, 0, 4, 0},
        {"camera stretch: inside", &img_level_7_atlas_4, 0, 10, 10, 1351, 7, 495},
        {"camera stretch: 1350", &img_level_7_atlas_4, 0, 10, 10, 1350, 7, 0},
        {"camera stretch: 1800", &img_level_7_atlas_4, 0, 10, 10, 1800, 7, 0},
        {"camera and frame 1", &img_level_7_atlas_16, 1, 10, 10, 1500, 7, 494},
        {"camera and frame 0", &img_level_7_atlas_16, 0, 10, 10, 1500, 7, 0},
        {"frame 1 off the stretch", &img_level_7_atlas_16, 1, 10, 10, 1200, 7, 0},
        {"marker frame 0", &img_player_effects_24, 0, 10, 10, 0, 3, 282},
        {"marker frame 8", &img_player_effects_24, 8, 10, 10, 0, 3, 290},
        {"marker frame 9", &img_player_effects_24, 9, 10, 10, 0, 3, 504},
        {"marker frame 10", &img_player_effects_24, 10, 10, 10, 0, 3, 291},
        {"marker frame 17", &img_player_effects_24, 17, 10, 10, 0, 3, 298},
        {"marker frame 18", &img_player_effects_24, 18, 10, 10, 0, 3, 0},
        {"marker frame 19", &img_player_effects_24, 19, 10, 10, 0, 3, 0},
        {"level-7 image sharing 299", &img_level_7_atlas_61, 0, 10, 10, 0, 7, 299},
        {"HUD lock marker", &img_lock, 2, 10, 10, 0, 1, 501},
        {"an image the table does not name", &img_symbols, 33, 10, 10, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lookup takes the image pointer currently held in the slot, not the slot itself.
        EXPECT_EQ(draw_word_image_id(c.slot->get(), c.frame, c.x, c.y, c.view_x, c.area), c.id);
    }
}

TEST_F(DrawWordIdTest, EveryIdIsGivenAndEveryRuleNamesOneSlot) {
    std::set<int> ids;
    std::set<const std::shared_ptr<c_Image>*> named;
    std::set<const std::shared_ptr<c_Image>*> slots;
    for (const ImageSlot& slot : image_slots) slots.insert(slot.slot);
    // Each rule must point at a slot that appears in image_slots.
    for (const DrawWordRule& rule : draw_word_rules) {
        ids.insert(rule.id);
        named.insert(rule.slot);
        EXPECT_EQ(slots.count(rule.slot), 1u) << "rule for id " << rule.id << " names no image slot";
    }
    // With the smallest id 1, the largest 506 and 506 distinct values, every id from 1 to 506 is
    // used.
    EXPECT_EQ(ids.size(), 506u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 506);
    // More slots are named than there are ids, because some ids are shared by several slots, such
    // as 272 and 299.
    EXPECT_EQ(named.size(), 517u);
}

// With every slot null again, a null image must still come back 0 rather than matching a rule
// whose slot is null too.
TEST_F(DrawWordIdTest, ANullImageHasNoIdEvenWhereSlotsAreEmpty) {
    init_globals();  // every slot null again
    EXPECT_EQ(draw_word_image_id(nullptr, 0, 10, 10, 0, 1), 0);
}

}  // namespace test_draw_words
}  // namespace zv
