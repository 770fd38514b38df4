// The online client's mirror of the host's sprites: draw words decoded into draws (position around
// the host's camera, id, alpha level, frame), the id-to-slot map against the host's own rules, the
// exception rows (effect blend, rotated markers with the client's angles, frames of the client's
// clocks, flags and hidden-weapon finds by area, the difficulty marker, the area-4 beams), and the
// render layer drawing a block.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/globals.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "shell/draw_word_ids.h"
#include "shell/shell_state.h"
#include "shell/sprite_draw.h"
#include "steam/host_draws.h"
#include "steam/netplay.h"
#include "support/recorded_drawing.h"
#include "support/test_host.h"

namespace zv {
namespace test_host_draws {

// A strip of `frames` 1 x 1 frames.
std::shared_ptr<c_Image> strip(int frames) { return fw_image_from_surface(frames, 0, fw_create_surface(frames, 1)); }

// Packs the x field into bits 0 to 9, the y field into bits 10 to 19, the id into bits 20 to 28
// and the level from bit 29 up. The masks keep a wide x, y or id from spilling into the next
// field. For example, (250, 250, 1, 7) gives 250 | 250 << 10 | 1 << 20 | 7 << 29.
uint32_t word_of(int x_field, int y_field, int id, int level) {
    return (static_cast<uint32_t>(x_field) & 0x3FFu) | ((static_cast<uint32_t>(y_field) & 0x3FFu) << 10) |
           ((static_cast<uint32_t>(id) & 0x1FFu) << 20) | (static_cast<uint32_t>(level) << 29);
}

// A block from a host whose camera stands at (2000, 300), with these draws.
struct Draw {
    // The sprite id the host sent; ids outside the table draw nothing.
    int id;
    // Sent in the block's frame bytes, one byte per word.
    int frame = 0;
    // Decoded as camera x plus the field less 250, so the default of 250 lands on the camera's own
    // position.
    int x_field = 250;
    // Same rule as x, around camera y.
    int y_field = 250;
    // Level 7 is full alpha when drawn.
    int level = 7;
};
// Each draw's word goes at k_packet_draw_words plus four bytes per index, and its frame at
// k_packet_draw_frames plus one. A negative count writes the number of draws given; any other
// value is written as it is.
NetplayFramePacket block_of(std::initializer_list<Draw> draws, int count = -1) {
    NetplayFramePacket block;
    block.poke_s16(k_packet_camera_x, 2000);
    block.poke_s16(k_packet_camera_y, 300);
    int i = 0;
    for (const Draw& d : draws) {
        block.poke_u32(k_packet_draw_words + 4 * i, word_of(d.x_field, d.y_field, d.id, d.level));
        block.poke_u8(k_packet_draw_frames + i, d.frame);
        ++i;
    }
    block.poke_u8(k_packet_draw_count, count < 0 ? i : count);
    return block;
}

// Decodes into one static list that is reused by every call and returned by value, so each caller
// holds its own result.
HostDrawList decoded(const NetplayFramePacket& block) {
    static HostDrawList list;
    decode_host_draws(block, list);
    return list;
}

// The one draw of a one-word block.
HostDraw only_draw(const Draw& d) {
    // Expects exactly one decoded draw, so a rule that adds or drops draws fails here.
    const HostDrawList list = decoded(block_of({d}));
    EXPECT_EQ(list.count, 1);
    return list.draws[0];
}

// Images for every slot the tests look at, so that a draw is a real draw.
void fill_slots() {
    // Gives every slot the rule table names a 20-frame strip if it has none. A draw then has a
    // real image and frames up to 19 exist.
    for (const DrawWordRule& rule : draw_word_rules) {
        if (!*rule.slot) *rule.slot = strip(20);
    }
    // Slots the exception-row tests expect, filled the same way when empty.
    for (auto* slot : {&img_player_atlas_p1_8, &img_player_atlas_p1_9, &img_player_atlas_p2_8, &img_player_atlas_p2_9,
                       &img_player_atlas_p1_20, &img_player_atlas_p1_21, &img_player_atlas_p2_20,
                       &img_player_atlas_p2_21, &img_enemy_atlas1_30, &img_enemy_atlas1_31, &img_enemy_atlas2_35,
                       &img_enemy_atlas2_58, &img_enemy_atlas2_73, &img_slot_atlas2_8, &img_slot_atlas2_9}) {
        if (!*slot) *slot = strip(20);
    }
}

class HostSpriteMirror : public test::RecordedDrawingTest {
protected:
    // Stops if the recorded-drawing base failed. It then resets the host draw state, every angle
    // and marker clock, area 1 and game state 11, a state in which the layer draws and id 482
    // shows.
    void SetUp() override {
        RecordedDrawingTest::SetUp();
        if (HasFatalFailure()) return;
        fill_slots();
        clear_host_draw_state();
        spin_angle_p1 = spin_angle_p2 = somersault_angle_p1 = somersault_angle_p2 = 0;
        marker_angle_a = marker_angle_b = marker_angle_c = marker_angle_d = marker_angle_e = 0;
        marker_frame_4 = marker_frame_step7 = 0;
        current_area = 1;
        game_state = 11;
    }
    // Clears the incoming packet and netplay role too, so a test that drove the client layer
    // leaves no partner state behind.
    void TearDown() override {
        clear_host_draw_state();
        netplay_in_packet = {};
        netplay_active = 0;
        netplay_role = 0;
        RecordedDrawingTest::TearDown();
    }
};

// Traced: fields (0, 0) give 2000 - 250 = 1750 and 300 - 250 = 50; fields (1023, 1023) give 2000 +
// 773 = 2773 and 300 + 773 = 1073.
TEST_F(HostSpriteMirror, WordFieldsDecodeAroundTheHostCamera) {
    struct Case {
        Draw draw;
        float x, y;
        int id, level, frame;
    };
    const Case cases[] = {
        {{1, 0, 250, 250, 7}, 2000, 300, 1, 7, 0},       // the camera's corner
        {{1, 3, 0, 0, 0}, 1750, 50, 1, 0, 3},            // the window's top-left corner, level 0
        {{468, 255, 819, 749, 3}, 2569, 799, 468, 3, 255},
        {{506, 17, 1023, 1023, 5}, 2773, 1073, 506, 5, 17},  // the widest field values a peer can send
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw.id);
        const HostDraw d = only_draw(c.draw);
        EXPECT_EQ(d.x, c.x);
        EXPECT_EQ(d.y, c.y);
        EXPECT_EQ(d.id, c.id);
        EXPECT_EQ(d.alpha_level, c.level);
        EXPECT_EQ(d.frame, c.frame);
    }
}

TEST_F(HostSpriteMirror, AlphaLevelsComeFromTheHostsAlphaTenths) {
    // The host packs alpha tenths less 3, at least 0: 0.3 or less arrives as 0, 1.0 as 7.
    const struct {
        int tenths;
        int level;
    } cases[] = {{0, 0}, {3, 0}, {4, 1}, {10, 7}};
    for (const auto& c : cases) {
        // Packs a draw at the camera itself with the given alpha tenths, using the host's own
        // packer in place of word_of.
        const uint32_t word = pack_draw_word(2000, 300, 2000, 300, 1, c.tenths);
        NetplayFramePacket block = block_of({});
        block.poke_u32(k_packet_draw_words, word);
        block.poke_u8(k_packet_draw_count, 1);
        EXPECT_EQ(decoded(block).draws[0].alpha_level, c.level) << c.tenths;
    }
    // Drawn with level / 7, then the alpha is 1 again.
    fw_draw_record_clear();
    // Levels 0, 7 and 2 are drawn at alpha 0, 1 and 2/7; afterward draw_alpha_tenths reads 10.
    draw_host_draw_list(decoded(block_of({{1, 0, 250, 250, 0}, {1, 0, 250, 250, 7}, {1, 0, 250, 250, 2}})));
    ASSERT_EQ(fw_draw_record().size(), 3u);
    EXPECT_FLOAT_EQ(fw_draw_record()[0].alpha, 0.0f);
    EXPECT_FLOAT_EQ(fw_draw_record()[1].alpha, 1.0f);
    EXPECT_FLOAT_EQ(fw_draw_record()[2].alpha, 2.0f / 7.0f);
    EXPECT_EQ(draw_alpha_tenths, 10);
}

TEST_F(HostSpriteMirror, AtMost190WordsAreReadWhateverTheCountSays) {
    NetplayFramePacket block = block_of({});
    // Fills exactly 190 words whose x field is the index; draw 189 decodes to 2000 + 189 - 250 =
    // 1939.
    for (int i = 0; i < 190; ++i) block.poke_u32(k_packet_draw_words + 4 * i, word_of(i, 0, 1, 7));
    // Bytes past the last word (the frame bytes) would decode as more words if read.
    for (const int count : {190, 191, 255}) {
        // Counts of 191 and 255 must still stop at 190 received and 190 decoded.
        block.poke_u8(k_packet_draw_count, count);
        const HostDrawList list = decoded(block);
        EXPECT_EQ(list.received, 190) << count;
        EXPECT_EQ(list.count, 190) << count;
        EXPECT_EQ(list.draws[189].x, 2000 + 189 - 250);
    }
}

TEST_F(HostSpriteMirror, IdsOutsideTheTableDrawNothing) {
    // Id 0 and ids 507 and 511, at the top of the nine-bit range, have no image. The trailing id 1
    // checks that decoding goes on past them, giving one skipped and one drawn.
    for (const int id : {0, 507, 511}) {
        const HostDrawList list = decoded(block_of({{id}, {1}}));
        EXPECT_EQ(list.draws[0].image, nullptr) << id;
        EXPECT_EQ(list.skipped, 1) << id;
        EXPECT_EQ(list.drawn, 1) << id;
    }
}

// Every id whose rows leave its image alone draws the slot the host's rule names for it, in the
// area the rule holds in.
TEST_F(HostSpriteMirror, TheMapGivesBackTheHostsSlotForEveryPlainId) {
    // Ids whose image the exception rows choose by area or replace.
    std::set<int> chosen;
    // Ids 272 to 300, whose image depends on the area.
    for (int id = 272; id <= 300; ++id) chosen.insert(id);
    chosen.insert({482, 483, 504});
    int checked = 0;
    for (const DrawWordRule& rule : draw_word_rules) {
        // Skips the marker strip's rules and the ids the exception rows take over. Every other
        // rule must give back its own slot.
        if (rule.slot == &img_player_effects_24 || chosen.count(rule.id) != 0) continue;
        // A rule with area 0 is checked in area 1; any other rule is checked in its own area.
        current_area = rule.area == 0 ? 1 : rule.area;
        // The rule's first frame, so the decoded frame falls within the rule's range.
        const int frame = rule.first_frame;
        const HostDraw d = decoded(block_of({{rule.id, frame}})).draws[0];
        EXPECT_EQ(d.image, rule.slot) << rule.id;
        ++checked;
    }
    // 534 rules less the marker strip's 18, the 40 of the shared ids and 482, 483.
    EXPECT_EQ(checked, 474);
}

TEST_F(HostSpriteMirror, SharedIdsAreToldApartByArea) {
    struct Case {
        int id, area;
        const std::shared_ptr<c_Image>* image;
        bool blend;
    };
    // A null image means the shared id draws nothing in that area. For example, 272 is the blended
    // parasite in area 5, player 1's top-down frame in area 6 and nothing in area 1.
    const Case cases[] = {
        {272, 5, &img_parasite_atlas_6, true},    {272, 6, &img_player_up_atlas_p1_1, false},
        {272, 1, nullptr, false},                 {280, 5, &img_en_boss7glow2, true},
        {280, 6, &img_player_up_atlas_p1_9, false}, {281, 3, &img_player_up_atlas_p1_10, false},
        {299, 6, &img_en_bulava, false},          {299, 7, &img_level_7_atlas_61, false},
        {300, 7, &img_level_7_atlas_62, false},   {299, 2, nullptr, false},
        {295, 6, &img_enemy_atlas2_36, false},    {295, 5, &img_enemy_atlas2_35, false},
        {295, 1, nullptr, false},                 {296, 6, &img_enemy_atlas2_37, false},
        {296, 5, nullptr, false},                 {297, 6, &img_enemy_atlas2_38, false},
        {297, 7, &img_enemy_atlas2_73, false},    {298, 6, &img_en_horm, false},
        {298, 7, &img_enemy_atlas2_58, false},    {298, 4, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " in area " + std::to_string(c.area));
        current_area = c.area;
        const HostDraw d = only_draw({c.id, 1});
        EXPECT_EQ(d.image, c.image);
        EXPECT_EQ(d.effect_blend, c.blend);
    }
}

TEST_F(HostSpriteMirror, InArea6TheMarkerIdsArePlayer2sTopDownSprites) {
    current_area = 6;
    const std::shared_ptr<c_Image>* player2[] = {
        &img_player_up_atlas_p2_1, &img_player_up_atlas_p2_2, &img_player_up_atlas_p2_3, &img_player_up_atlas_p2_4,
        &img_player_up_atlas_p2_5, &img_player_up_atlas_p2_6, &img_player_up_atlas_p2_7, &img_player_up_atlas_p2_8,
        &img_player_up_atlas_p2_9, &img_player_up_atlas_p2_10};
    // Ids 282 to 291 map in order to player 2's top-down frames 1 to 10. They are not turned and
    // keep the host's frame 5.
    for (int id = 282; id <= 291; ++id) {
        const HostDraw d = only_draw({id, 5});
        EXPECT_EQ(d.image, player2[id - 282]) << id;
        EXPECT_EQ(d.turn, HostTurn::none) << id;
        EXPECT_EQ(d.frame, 5) << id << ": the host's frame";
    }
}

TEST_F(HostSpriteMirror, MarkersOutsideArea6AreRotatedSpritesWithTheClientsAngles) {
    // Area 4, outside area 6, where these ids are rotated markers.
    current_area = 4;
    // The client clock that gives id 292 its frame, 14, in place of the received 9.
    marker_frame_step7 = 14;
    // The client clock that gives id 504 its frame, 3. Every other marker in the table draws frame
    // 0, whatever the host sent.
    marker_frame_4 = 3;
    struct Case {
        int id;
        const std::shared_ptr<c_Image>* image;
        HostTurn turn;
        int frame;
    };
    const Case cases[] = {
        {282, &img_player_atlas_p1_8, HostTurn::somersault_p1, 0},
        {283, &img_player_atlas_p2_8, HostTurn::somersault_p2, 0},
        {284, &img_player_atlas_p1_9, HostTurn::somersault_p1, 0},
        {285, &img_player_atlas_p2_9, HostTurn::somersault_p2, 0},
        {286, &img_player_atlas_p1_20, HostTurn::spin_p1, 0},
        {287, &img_player_atlas_p2_20, HostTurn::spin_p2, 0},
        {288, &img_player_atlas_p1_21, HostTurn::spin_p1, 0},
        {289, &img_player_atlas_p2_21, HostTurn::spin_p2, 0},
        {290, &img_enemy_atlas1_39, HostTurn::marker_a, 0},
        {291, &img_en_boss5b_alt, HostTurn::miniboss_angle, 0},
        {292, &img_en_boss5d_alt, HostTurn::miniboss_angle, 14},
        {293, &img_enemy_atlas1_30, HostTurn::marker_c, 0},
        {294, &img_enemy_atlas1_31, HostTurn::marker_c, 0},
        {504, &img_enemy_atlas1_21, HostTurn::marker_b, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const HostDraw d = only_draw({c.id, 9});
        EXPECT_EQ(d.image, c.image);
        EXPECT_EQ(d.turn, c.turn);
        EXPECT_EQ(d.frame, c.frame);
    }
    // 504 is the marker strip's frame 9: the host sends it as 504, never as 291.
    current_area = 1;
    // Asks the host side which id its frame 9 of the marker strip packs as.
    EXPECT_EQ(draw_word_image_id(img_player_effects_24.get(), 9, 0, 0, 0, 1), 504);
}

TEST_F(HostSpriteMirror, RotatedSpritesTurnByTheAngleAtTheirDraw) {
    current_area = 4;
    marker_angle_b = 45;
    spin_angle_p1 = 30;
    somersault_angle_p1 = 200;
    // 504 sits at fields (300, 260), so it is drawn at 2000 + 50 = 2050 and 300 + 10 = 310. It is
    // followed by 291, by 286 before and after body frame 74, and by 282 last.
    NetplayFramePacket block = block_of({{504, 0, 300, 260}, {291}, {286}, {74}, {286}, {282}});
    // The area-4 miniboss angle byte is read as signed, so 0xF6 gives the -10 degrees that 291
    // turns by.
    block.poke_u8(k_packet_area4_miniboss_angle, 0xF6);  // -10 degrees
    fw_draw_record_clear();
    draw_host_draw_list(decoded(block));
    const auto& rec = fw_draw_record();
    ASSERT_EQ(rec.size(), 6u);
    EXPECT_EQ(rec[0].kind, c_DrawRecord::Kind::image_rotated);
    EXPECT_EQ(rec[0].image, img_enemy_atlas1_21.get());
    EXPECT_FLOAT_EQ(rec[0].rotation, 45.0f);
    EXPECT_FLOAT_EQ(rec[0].x, 2050.0f);
    EXPECT_FLOAT_EQ(rec[0].y, 310.0f);
    EXPECT_FLOAT_EQ(rec[0].scale_x, 1.0f);
    EXPECT_FLOAT_EQ(rec[1].rotation, -10.0f);
    EXPECT_FLOAT_EQ(rec[2].rotation, 30.0f);
    // A plain body frame of player 1 ends the spin and the somersault: the markers after it turn
    // from 0.
    EXPECT_EQ(rec[3].kind, c_DrawRecord::Kind::surface_rect);
    EXPECT_FLOAT_EQ(rec[4].rotation, 0.0f);
    EXPECT_FLOAT_EQ(rec[5].rotation, 0.0f);
    EXPECT_EQ(spin_angle_p1, 0);
    EXPECT_EQ(somersault_angle_p1, 0);
}

TEST_F(HostSpriteMirror, BodyFramesResetTheirPlayersAngles) {
    struct Case {
        int id;
        bool somersault_p1, spin_p1, somersault_p2, spin_p2;
    };
    // Each row says which of the four angles body id zeroes. For example, 74 zeroes both of player
    // 1's, 97 both of player 2's, and 93 zeroes none.
    const Case cases[] = {
        {74, true, true, false, false},  {81, false, true, false, false}, {93, false, false, false, false},
        {95, false, true, false, false}, {96, true, true, false, false},  {97, false, false, true, true},
        {105, false, false, false, true}, {116, false, false, false, false}, {119, false, false, true, true},
        {120, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // All four angles start at 77, so a 0 afterward can only come from the draw.
        somersault_angle_p1 = spin_angle_p1 = somersault_angle_p2 = spin_angle_p2 = 77;
        draw_host_draw_list(decoded(block_of({{c.id}})));
        EXPECT_EQ(somersault_angle_p1 == 0, c.somersault_p1);
        EXPECT_EQ(spin_angle_p1 == 0, c.spin_p1);
        EXPECT_EQ(somersault_angle_p2 == 0, c.somersault_p2);
        EXPECT_EQ(spin_angle_p2 == 0, c.spin_p2);
    }
}

TEST_F(HostSpriteMirror, EffectBlendByIdAndFrame) {
    struct Case {
        int id, frame;
        bool blend;
    };
    // Id 25 blends on frames 0 to 3 and 12 to 19 and not on 4 to 11; 265 blends from frame 2.
    // Under area 1, 296 at frame 2 does not blend.
    const Case cases[] = {
        {14, 0, true},   {17, 0, true},   {20, 0, true},   {21, 0, false}, {24, 0, true},  {25, 3, true},
        {25, 4, false},  {25, 11, false}, {25, 12, true},  {25, 19, true}, {26, 0, true},  {57, 0, true},
        {58, 0, false},  {67, 0, true},   {265, 1, false}, {265, 2, true}, {265, 3, true}, {296, 2, false},
        {306, 3, false}, {306, 4, true},  {308, 4, false}, {309, 4, true}, {340, 0, true}, {346, 0, true},
        {347, 0, false}, {365, 0, true},
    };
    current_area = 1;
    for (const Case& c : cases) {
        EXPECT_EQ(only_draw({c.id, c.frame}).effect_blend, c.blend) << c.id << " frame " << c.frame;
    }
    // In area 6, 296 blends at frames 3 and 4 but not 5.
    current_area = 6;
    EXPECT_TRUE(only_draw({296, 3}).effect_blend);
    EXPECT_TRUE(only_draw({296, 4}).effect_blend);
    EXPECT_FALSE(only_draw({296, 5}).effect_blend);

    // Drawn additive only while the effects option is on, and the blend is plain again after it.
    current_area = 1;
    // With the effects option off, even a blended id draws with blend 0.
    for (const int effects : {1, 0}) {
        additive_effects = effects;
        // Starts each pass from plain blend, so the 0 recorded for id 21 shows the blend set back
        // after the blended draw.
        fw_set_blend(0);
        fw_draw_record_clear();
        draw_host_draw_list(decoded(block_of({{14}, {21}})));
        ASSERT_EQ(fw_draw_record().size(), 2u);
        EXPECT_EQ(fw_draw_record()[0].blend, effects);
        EXPECT_EQ(fw_draw_record()[1].blend, 0);
    }
}

TEST_F(HostSpriteMirror, FramesFromTheClientsOwnClocks) {
    // The three client clocks. Traced frames below: 2 + 5 = 7, 3 + 4 = 7, and 1 for the
    // anim_step_5_4 ids, whatever frame the host sent.
    anim_step_8_4 = 2;
    anim_step_4_4 = 3;
    anim_step_5_4 = 1;
    struct Case {
        int id, area, received, frame;
    };
    const Case cases[] = {
        {449, 7, 9, 7},  // anim_step_8_4 + 5
        {478, 1, 5, 7},  // anim_step_4_4 + 4
        {495, 7, 3, 1}, {496, 7, 0, 1}, {498, 7, 2, 1},  // anim_step_5_4
        {497, 7, 2, 2},                                  // its neighbour keeps the host's frame
        {299, 7, 3, 2},  // area 7's image turns with anim_step_8_4
        {299, 6, 3, 3},  // area 6's keeps the host's frame
    };
    for (const Case& c : cases) {
        current_area = c.area;
        EXPECT_EQ(only_draw({c.id, c.received}).frame, c.frame) << c.id;
    }
}

TEST_F(HostSpriteMirror, TitlePictureAndHiddenWeaponMarker) {
    // In game state 1, id 482 decodes to no image; in state 11 it is the inter-atlas picture.
    game_state = 1;
    EXPECT_EQ(only_draw({482}).image, nullptr) << "hidden on the title";
    game_state = 11;
    EXPECT_EQ(only_draw({482}).image, &img_inter_atlas_11);

    // Client role with netplay on, so draw_host_sprite_list draws the incoming packet rather than
    // nothing.
    netplay_active = 1;
    netplay_role = 2;
    current_area = 4;
    // Id 483 in area 4 sets kind124_marker_seen and draws nothing. The three words then count as 3
    // received, 2 drawn and 1 skipped.
    netplay_in_packet = block_of({{1}, {483}, {1}});
    fw_draw_record_clear();
    draw_host_sprite_list();
    EXPECT_EQ(kind124_marker_seen, 1);
    EXPECT_EQ(fw_draw_record().size(), 2u) << "483 draws nothing";
    EXPECT_EQ(host_draws_received, 3);
    EXPECT_EQ(host_draws_drawn, 2);
    EXPECT_EQ(host_draws_skipped, 1);
    // The next list without it clears the flag; an empty list changes nothing.
    netplay_in_packet = block_of({{1}});
    // A list that holds words but no 483 clears the flag.
    draw_host_sprite_list();
    EXPECT_EQ(kind124_marker_seen, 0);
    // Set by hand so the empty list's lack of effect can be seen.
    kind124_marker_seen = 1;
    netplay_in_packet = block_of({});
    draw_host_sprite_list();
    EXPECT_EQ(kind124_marker_seen, 1);
}

TEST_F(HostSpriteMirror, LockWithTheDifficultyBesideIt) {
    struct Case {
        const char16_t* difficulty;
        int received;
        const std::shared_ptr<c_Image>* marker;
        float dx, dy;
        int frame;
    };
    // The received frame picks the marker image: 0 and 1 give slot 8 at an offset of (11, 0), and
    // 2 gives slot 9 at (7, 7). The difficulty picks the marker's frame: easy 0, normal 1, hard 2.
    const Case cases[] = {
        {u"easy", 0, &img_slot_atlas2_8, 11, 0, 0}, {u"normal", 1, &img_slot_atlas2_8, 11, 0, 1},
        {u"hard", 2, &img_slot_atlas2_9, 7, 7, 2},  {u"normal", 2, &img_slot_atlas2_9, 7, 7, 1},
    };
    for (const Case& c : cases) {
        difficulty = c.difficulty;
        // Lock at fields (300, 260), so the marker sits at (2050, 310) plus the offset, carrying
        // the lock's alpha level 4.
        const HostDrawList list = decoded(block_of({{501, c.received, 300, 260, 4}}));
        ASSERT_EQ(list.count, 2);
        EXPECT_EQ(list.draws[0].image, &img_lock);
        EXPECT_EQ(list.draws[0].frame, c.received);
        EXPECT_EQ(list.draws[1].image, c.marker);
        EXPECT_EQ(list.draws[1].x, 2050 + c.dx);
        EXPECT_EQ(list.draws[1].y, 310 + c.dy);
        EXPECT_EQ(list.draws[1].frame, c.frame);
        EXPECT_EQ(list.draws[1].alpha_level, 4);
        // The added marker does not count as a second drawn word.
        EXPECT_EQ(list.drawn, 1) << "one word";
    }
    difficulty = u"easy";
    // Received frame 3 matches neither marker row, so only the lock is decoded.
    EXPECT_EQ(decoded(block_of({{501, 3}})).count, 1) << "no marker for other frames";
}

TEST_F(HostSpriteMirror, Id439StopsChannel10PastFrame6) {
    // A stop channel of -1 means none; from frame 7 up, id 439 stops channel 10, and id 438 never
    // does.
    EXPECT_EQ(only_draw({439, 6}).stop_channel, -1);
    EXPECT_EQ(only_draw({439, 7}).stop_channel, 10);
    EXPECT_EQ(only_draw({439, 255}).stop_channel, 10);
    EXPECT_EQ(only_draw({438, 9}).stop_channel, -1);
}

TEST_F(HostSpriteMirror, HiddenWeaponFindsByArea) {
    struct Case {
        int id, area, progress;
        int* flag;
        bool set;
    };
    // Each id sets its find only in one area. Ids 59 and 62 also need area progress 7 in area 6,
    // and 59 at progress 7 in area 7 does nothing.
    const Case cases[] = {
        {60, 1, 0, &hidden_weapon_found_1, true},  {60, 2, 0, &hidden_weapon_found_1, false},
        {61, 4, 0, &hidden_weapon_found_2, true},  {61, 1, 0, &hidden_weapon_found_2, false},
        {65, 7, 0, &hidden_weapon_found_5, true},  {65, 6, 0, &hidden_weapon_found_5, false},
        {59, 6, 7, &hidden_weapon_found_3, true},  {59, 6, 6, &hidden_weapon_found_3, false},
        {59, 7, 7, &hidden_weapon_found_3, false}, {62, 6, 7, &hidden_weapon_found_4, true},
        {62, 6, 0, &hidden_weapon_found_4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " in area " + std::to_string(c.area));
        // Cleared on every pass, so the sum below counts only this draw's find.
        hidden_weapon_found_1 = hidden_weapon_found_2 = hidden_weapon_found_3 = hidden_weapon_found_4 =
            hidden_weapon_found_5 = 0;
        current_area = c.area;
        NetplayFramePacket block = block_of({{c.id}});
        block.poke_u8(k_packet_area_progress, c.progress);
        draw_host_draw_list(decoded(block));
        // The sum checks that exactly one find, or none, was set.
        EXPECT_EQ(*c.flag, c.set ? 1 : 0);
        EXPECT_EQ(hidden_weapon_found_1 + hidden_weapon_found_2 + hidden_weapon_found_3 + hidden_weapon_found_4 +
                      hidden_weapon_found_5,
                  c.set ? 1 : 0);
    }
}

TEST_F(HostSpriteMirror, BeamsOnlyInArea4AndFromAPointRightOfX1) {
    // Points 0 and 2 make one beam, 1 and 3 the other; frames above 3 are no beam points.
    // The host's camera at the area's left end, (0, 300).
    NetplayFramePacket block = block_of({{468, 0, 300, 260},
                                         {468, 2, 320, 400},
                                         {468, 1, 251, 260},  // x 1: this beam is off
                                         {468, 3, 330, 400},
                                         {468, 4, 500, 500},
                                         {468, 200, 500, 500}});
    // Camera x 0: field 300 decodes to x 50 and field 251 to x 1; camera y stays 300, so y field
    // 260 gives 310.
    block.poke_s16(k_packet_camera_x, 0);
    for (const int area : {3, 4}) {
        SCOPED_TRACE(area);
        // Cleared on every pass, so beam points from area 3 do not carry into area 4.
        clear_host_draw_state();
        current_area = area;
        fw_draw_record_clear();
        draw_host_draw_list(decoded(block));
        std::vector<c_DrawRecord> lines;
        for (const c_DrawRecord& r : fw_draw_record()) {
            if (r.kind == c_DrawRecord::Kind::line) lines.push_back(r);
        }
        if (area != 4) {
            EXPECT_TRUE(lines.empty());
            EXPECT_EQ(host_beam_x[0], 0.0f);
            continue;
        }
        // Beam 0 starts at point 0's x, 50; beam 1 holds point 1's x, 1, and that beam is not
        // drawn. Frames 4 and 200 add no beam point.
        EXPECT_EQ(host_beam_x[0], 50.0f);
        EXPECT_EQ(host_beam_x[1], 1.0f);
        // Beam 0 runs from (50, 310) to point 2 at (70, 450), drawn as five lines. The middle line
        // is grey 255, the pair at x offsets of 3 and 2 higher is grey 188, and the pair at 6 and
        // 4 higher is grey 120.
        ASSERT_EQ(lines.size(), 5u);
        const struct {
            float x2, y2, grey;
        } expected[] = {{70, 450, 255}, {73, 448, 188}, {67, 448, 188}, {76, 446, 120}, {64, 446, 120}};
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(lines[i].x, 50.0f);
            EXPECT_EQ(lines[i].y, 310.0f);
            EXPECT_EQ(lines[i].x2, expected[i].x2);
            EXPECT_EQ(lines[i].y2, expected[i].y2);
            EXPECT_EQ(lines[i].color_r, expected[i].grey);
        }
    }
}

TEST_F(HostSpriteMirror, TheLayerDrawsOnlyOnTheClientOutsideTheEnding) {
    netplay_in_packet = block_of({{1}, {2}});
    struct Case {
        int active, role, state;
        size_t draws;
    };
    // Only the client (active 1, role 2) draws, and not in game state 16. The host, an inactive
    // session and state 16 draw nothing; state 1 still draws both words.
    const Case cases[] = {{1, 2, 11, 2}, {1, 1, 11, 0}, {0, 2, 11, 0}, {1, 2, 16, 0}, {1, 2, 1, 2}};
    for (const Case& c : cases) {
        netplay_active = static_cast<uint8_t>(c.active);
        netplay_role = c.role;
        game_state = c.state;
        fw_draw_record_clear();
        draw_host_sprite_list();
        EXPECT_EQ(fw_draw_record().size(), c.draws) << c.active << c.role << c.state;
    }
    // The client records nothing of what it draws.
    EXPECT_EQ(netplay_draw_count, 0);
}

}  // namespace test_host_draws
}  // namespace zv

namespace zv {
namespace test_host_draws {

// The host records its draws in one render; its block reaches the client through the receive
// step; the client's layer draws the same images and frames at the same places (cut to whole
// pixels) and the markers as the sprites they stand for.
TEST_F(HostSpriteMirror, WhatTheHostDrawsTheClientDrawsAtTheSamePlaces) {
    // The host's id, passed as the sender to the receive step and set as the client's partner
    // below.
    const CSteamID host_id{0x1111};
    steam_running = 1;
    netplay_active = 1;
    netplay_role = 1;
    netplay_out_packet = {};
    netplay_draw_count = 0;
    // The host camera at (1000, 400): the recorded draws are packed relative to it, and the window
    // spans 250 to the left of it.
    camera_x = 1000.0f;
    camera_y = 400.0f;
    current_area = 1;
    fw_set_alpha(1.0f);
    // Fractional x 1100.5 travels in the whole-pixel field and arrives as 1100.
    draw_image_frame(img_enemy_atlas1_6, 1100.5f, 500.0f, 3);
    draw_image_frame(img_player_atlas_p1_1, 1040.0f, 520.0f, 1);
    fw_set_alpha(0.5f);
    draw_image_frame(img_en_bat, 1300.0f, 450.0f, 0);
    fw_set_alpha(1.0f);
    draw_image_frame(img_player_effects_24, 1200.0f, 460.0f, 9);  // the rotated marker of id 504
    // x 700 is more than 250 left of the camera, so this draw is not recorded and the count stays
    // at 4.
    draw_image_frame(img_enemy_atlas1_6, 700.0f, 500.0f, 0);      // outside the window: host only
    ASSERT_EQ(netplay_draw_count, 4);
    NetplayFramePacket block = netplay_out_packet;
    // The camera position is written into the block by hand before it is handed to the client.
    block.poke_s16(k_packet_camera_x, 1000);
    block.poke_s16(k_packet_camera_y, 400);

    netplay_role = 2;
    netplay_partner_id = host_id;
    game_state = 11;
    marker_angle_b = 90;
    // Accepted as coming from the partner because the sender id matches netplay_partner_id.
    take_netplay_block(block.bytes.data(), k_packet_size, host_id);
    // Reset so that any draw the client layer recorded would show.
    netplay_draw_count = 0;  // as every render starts
    fw_draw_record_clear();
    draw_host_sprite_list();
    const auto& rec = fw_draw_record();
    ASSERT_EQ(rec.size(), 4u);
    EXPECT_EQ(rec[0].image, img_enemy_atlas1_6.get());
    EXPECT_EQ(rec[0].frame, 3);
    EXPECT_EQ(rec[0].x, 1100.0f);
    EXPECT_EQ(rec[0].y, 500.0f);
    EXPECT_EQ(rec[1].image, img_player_atlas_p1_1.get());
    EXPECT_EQ(rec[1].frame, 1);
    EXPECT_EQ(rec[1].x, 1040.0f);
    EXPECT_EQ(rec[2].image, img_en_bat.get());
    // Alpha 0.5 is 5 tenths, packed as 5 - 3 = 2 and drawn as 2/7.
    EXPECT_FLOAT_EQ(rec[2].alpha, 2.0f / 7.0f) << "5 tenths travel as level 2";
    EXPECT_EQ(rec[3].kind, c_DrawRecord::Kind::image_rotated);
    EXPECT_EQ(rec[3].image, img_enemy_atlas1_21.get());
    EXPECT_EQ(rec[3].x, 1200.0f);
    // Frame 9 of the marker strip travels as id 504, and the client turns it by its own
    // marker_angle_b, 90.
    EXPECT_FLOAT_EQ(rec[3].rotation, 90.0f);
    EXPECT_EQ(host_draws_received, 4);
    EXPECT_EQ(netplay_draw_count, 0) << "the client records nothing";
    // Resets the partner and the Steam flag set at the top; the fixture's TearDown does not.
    netplay_partner_id = CSteamID{};
    steam_running = 0;
}

}  // namespace test_host_draws
}  // namespace zv
