// The drawing half of the sprite-draw entry point: which part of the surface it draws, where the
// handle puts it, and that a changed matrix reaches the device first.
#include <gtest/gtest.h>

#include "data/globals.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "shell/sprite_draw.h"
#include "support/test_host.h"

namespace zv {
namespace {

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

}  // namespace
}  // namespace zv
