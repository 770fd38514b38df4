// Drawing straight into the window's render device with its draw record on, for tests that compare
// what was drawn without reading pixels.
#pragma once

#include <gtest/gtest.h>

#include "data/globals.h"
#include "platform/graphics.h"
#include "support/test_host.h"

namespace zv::test {

// The window's render device in plain state (no transform, white, opaque, normal blending) and an
// empty draw record that takes every draw from now on.
inline void start_plain_recording() {
    fw_render_device = fw_graphics_device;
    fw_set_matrix(1, 0, 0, 1, 0, 0);
    fw_set_color(255, 255, 255);
    fw_set_alpha(1.0f);
    fw_set_blend(0);
    fw_draw_record_clear();
    fw_draw_record_enable(true);
}

// The record off and empty, the state plain again, and what is queued drawn while the GL context
// and the test's images are still there.
inline void stop_recording() {
    fw_draw_record_enable(false);
    fw_draw_record_clear();
    fw_set_blend(0);
    fw_set_alpha(1.0f);
    fw_flush_graphics();
}

// A clean world that draws into the window's render device with the record on. Derived fixtures
// call this SetUp first and stop when it failed or skipped.
class RecordedDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_TEST_HOST();
        init_globals();
        start_plain_recording();
    }
    void TearDown() override {
        stop_recording();
        init_globals();
        fw_render_device = nullptr;
    }
};

}  // namespace zv::test
