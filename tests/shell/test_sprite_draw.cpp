// The drawing half of the sprite-draw entry point: which part of the surface it draws, where the
// handle puts it, and that a changed matrix reaches the device first.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "data/globals.h"
#include "data/slots.h"
#include "data/world.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "shell/shell_state.h"
#include "shell/sprite_draw.h"
#include "steam/netplay.h"
#include "support/test_host.h"

namespace zv {
namespace test_sprite_draw {

class SpriteDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_TEST_HOST();
        init_globals();
        fw_render_device = fw_graphics_device;
        fw_set_matrix(1, 0, 0, 1, 0, 0);
        fw_flush_matrix();
        fw_draw_record_clear();
        fw_draw_record_enable(true);
    }
    void TearDown() override {
        fw_draw_record_enable(false);
        fw_draw_record_clear();
        fw_render_device = nullptr;
    }
};

TEST_F(SpriteDrawTest, AFrameOfAStripIsItsSubRectangleWithTheHandleOnThePoint) {
    // Three 10 x 8 frames side by side, handle at (2, 3).
    std::shared_ptr<c_Image> strip = fw_image_from_surface(3, 0, fw_create_surface(30, 8));
    ASSERT_NE(strip, nullptr);
    fw_set_image_handle(strip, 2, 3);
    struct Case {
        int frame;
        int source_x;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 10}, Case{2, 20}}) {
        SCOPED_TRACE(c.frame);
        fw_draw_record_clear();
        draw_image_frame(strip, 50.5f, 40.0f, c.frame);
        ASSERT_EQ(fw_draw_record().size(), 1u);
        const c_DrawRecord& r = fw_draw_record()[0];
        EXPECT_EQ(r.kind, c_DrawRecord::Kind::surface_rect);
        EXPECT_EQ(r.image, strip.get());
        EXPECT_EQ(r.frame, c.frame);
        EXPECT_EQ(r.src_x, c.source_x);
        EXPECT_EQ(r.src_y, 0);
        EXPECT_EQ(r.src_w, 10);
        EXPECT_EQ(r.src_h, 8);
        EXPECT_FLOAT_EQ(r.x, 48.5f);
        EXPECT_FLOAT_EQ(r.y, 37.0f);
    }
}

TEST_F(SpriteDrawTest, AWholeSurfaceImageDrawsTheWholeSurfaceUnderTheNewMatrix) {
    std::shared_ptr<c_Image> picture = fw_image_from_surface(1, 0, fw_create_surface(320, 240));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->flags & IMAGE_WHOLE_SURFACE, 0);
    fw_set_matrix(2, 0, 0, 2, 16, 0);  // marked dirty, not yet on the device
    draw_image_frame(picture, 0, 0, 0);
    ASSERT_EQ(fw_draw_record().size(), 1u);
    const c_DrawRecord& r = fw_draw_record()[0];
    EXPECT_EQ(r.kind, c_DrawRecord::Kind::surface);
    EXPECT_EQ(r.src_w, 320);
    EXPECT_EQ(r.src_h, 240);
    EXPECT_FLOAT_EQ(r.ix, 2.0f);
    EXPECT_FLOAT_EQ(r.jy, 2.0f);
    EXPECT_FLOAT_EQ(r.tx, 16.0f);
    EXPECT_FALSE(fw_graphics_context->matrix_dirty);
}

// A frame the image does not have draws nothing, records nothing for the online client, and is
// told once on stderr with the image's slot name and the frame.
TEST_F(SpriteDrawTest, AFrameOutsideTheImageDrawsNothingAndIsToldOnce) {
    netplay_out_packet = NetplayFramePacket{};
    steam_running = 1;  // an online host: a good draw of this slot would be recorded
    netplay_active = 1;
    netplay_role = 1;
    netplay_draw_count = 0;
    current_area = 1;
    img_enemy_atlas1_6 = fw_image_from_surface(3, 0, fw_create_surface(30, 8));
    ASSERT_NE(img_enemy_atlas1_6, nullptr);

    for (int frame : {3, -1, 4, 1000, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(frame);
        fw_draw_record_clear();
        testing::internal::CaptureStderr();
        EXPECT_EQ(draw_image_frame(img_enemy_atlas1_6, camera_x + 10, camera_y + 10, frame), 0);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(fw_draw_record().empty());
        EXPECT_EQ(netplay_draw_count, 0);
        if (frame == 3) {
            EXPECT_EQ(told, "Frame 3 of img_enemy_atlas1_6 is not drawn: it has 3 frames\n");
        } else {
            EXPECT_EQ(told, "");  // once per image
        }
    }

    // The image's own frames still draw and record.
    fw_draw_record_clear();
    draw_image_frame(img_enemy_atlas1_6, camera_x + 10, camera_y + 10, 2);
    ASSERT_EQ(fw_draw_record().size(), 1u);
    EXPECT_EQ(fw_draw_record()[0].src_x, 20);
    EXPECT_EQ(netplay_draw_count, 1);

    // Another image is told about on its own; one without a slot is named by its shape.
    auto loose = fw_image_from_surface(2, 0, fw_create_surface(12, 5));
    testing::internal::CaptureStderr();
    draw_image_frame(loose, 0, 0, 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Frame 2 of an image of 6 x 5 with 2 frames is not drawn: it has 2 frames\n");
}

// A whole-surface image does not read its frame list, so it draws whole whatever the frame.
TEST_F(SpriteDrawTest, AWholeSurfaceImageDrawsWholeWhateverTheFrame) {
    std::shared_ptr<c_Image> picture = fw_image_from_surface(1, 0, fw_create_surface(40, 30));
    ASSERT_NE(picture->flags & IMAGE_WHOLE_SURFACE, 0);
    testing::internal::CaptureStderr();
    draw_image_frame(picture, 5, 6, 7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(fw_draw_record().size(), 1u);
    EXPECT_EQ(fw_draw_record()[0].kind, c_DrawRecord::Kind::surface);
    EXPECT_EQ(fw_draw_record()[0].src_w, 40);
}

}  // namespace test_sprite_draw
}  // namespace zv
