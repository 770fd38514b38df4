// The create operation on the placeholder pack: the loading screen's two images taken from the
// front of the pack and deleted again, the pack closed, the lists and the grid made, and the
// render target black; and the two ways it stops the game.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "actors/unit_grid.h"
#include "data/globals.h"
#include "platform/error.h"
#include "platform/gl.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "shell/base.h"
#include "shell/render_target.h"
#include "shell/shell_state.h"
#include "shell/shell_test_support.h"
#include "steam/netplay.h"
#include "support/test_host.h"

namespace zv {
namespace test_create {

namespace fs = std::filesystem;

// The hooks are captured once at start-up. A test may replace one hook, and SetUp and TearDown
// restore the captured set so the replacement never reaches another test.
const c_RenderTargetHooks driver_hooks = render_target_hooks;

// A fresh working folder whose data folder holds only the build's placeholder pack.
class CreateTest : public ::testing::Test {
protected:
    // The symlink puts the build's pack where on_create looks for it, relative to the fresh
    // working folder. It also means data_folder can show that nothing else is left there
    // afterwards.
    void SetUp() override {
        ZV_REQUIRE_TEST_HOST();
        const fs::path pack = test::content_pack_file();
        ASSERT_TRUE(fs::exists(pack)) << "build the content pack first";
        workdir_ = std::make_unique<test::TempWorkdir>();
        fs::create_directory("data");
        fs::create_symlink(pack, "data/content.pak");
        init_globals();
        render_target_hooks = driver_hooks;
        // The framebuffer extension state, the render target flag and the render device are
        // cleared, so a create run by an earlier test does not carry over.
        forget_framebuffer_extension();
        fbo_target_active = false;
        fw_render_device = nullptr;
    }
    void TearDown() override {
        render_target_hooks = driver_hooks;
        workdir_.reset();
    }

    static std::vector<std::string> data_folder() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator("data")) names.push_back(entry.path().filename().string());
        return names;
    }

    // This member is alive for the whole test, so fatal errors surface as c_FatalError.
    // fatal_message_of_create relies on that to read the message.
    test::FatalErrorsThrow fatal_errors_throw_;
    std::unique_ptr<test::TempWorkdir> workdir_;
};

// After create, the data folder must hold only the pack, which shows the two extracted loading
// images were deleted again. The pack stream must still exist but be closed.
TEST_F(CreateTest, LoadsTheTwoLoadingImagesAndLeavesNoExtractedFileBehind) {
    c_base app;
    app.on_create();
    ASSERT_NE(img_loading, nullptr);
    EXPECT_EQ(img_loading->frames.size(), 50u);
    EXPECT_EQ(img_loading->width, 3);
    EXPECT_EQ(img_loading->height, 10);
    ASSERT_NE(img_loading2, nullptr);
    EXPECT_EQ(img_loading2->frames.size(), 1u);
    EXPECT_EQ(data_folder(), std::vector<std::string>{"content.pak"});
    ASSERT_NE(app.pack_stream, nullptr);
    EXPECT_TRUE(app.pack_stream->closed);
}

TEST_F(CreateTest, SetsTheStartingStateClockListsGridAndRate) {
    // The handshake value, game state, focus flag and an advanced clock are set first so that each
    // reset done by on_create shows up as a change.
    netplay_in_packet.poke_s32(k_packet_handshake, 5);
    game_state = 11;
    window_focused = 0;
    fw_clock_advance(1234);
    const int now = fw_millisecs();
    c_base app;
    app.on_create();

    EXPECT_EQ(netplay_in_packet.peek_s32(k_packet_handshake), 0);
    EXPECT_EQ(game_state, 0);
    EXPECT_EQ(window_focused, 1);
    // The clock is read just before create, so an equal value shows that create records the
    // current time as the play start.
    EXPECT_EQ(app.play_start_ms, now);
    EXPECT_EQ(gamepad_count, 0) << "Xvfb has no joysticks";
    EXPECT_EQ(fw_game->update_rate, update_rate);

    // All fourteen lists must exist after create. The actor list must also be empty.
    const bool lists_made[] = {player_list != nullptr,    area6_player_list != nullptr, colbox_list != nullptr,
                               player_shot_list != nullptr, enemy_shot_list != nullptr, prop_list != nullptr,
                               actor_list != nullptr,     particle_list != nullptr,     powerup_list != nullptr,
                               status_panel_list != nullptr, gameover_list != nullptr,  intro_list != nullptr,
                               ending_list != nullptr,    unit_list != nullptr};
    for (bool made : lists_made) EXPECT_TRUE(made);
    EXPECT_NE(player_shot_list, enemy_shot_list) << "the two shot lists share a class, not a list";
    EXPECT_TRUE(actor_list->empty());

    // The grid is 56 by 142, which gives 7952 cells.
    ASSERT_NE(unit_grid, nullptr);
    EXPECT_EQ(unit_grid->width, 56);
    EXPECT_EQ(unit_grid->height, 142);
    EXPECT_EQ(unit_grid->cells.size(), 7952u);
}

TEST_F(CreateTest, RenderTargetStartsBlackAndFilteredBySmoothingOption) {
    c_base app;
    app.on_create();
    ASSERT_NE(app.screen_image, nullptr);
    EXPECT_EQ(app.screen_image->width, 320);
    EXPECT_EQ(app.screen_image->height, 240);
    EXPECT_EQ(app.screen_image->frames.size(), 1u);
    ASSERT_NE(app.fbo, nullptr);
    EXPECT_TRUE(app.fbo->attached);
    EXPECT_FALSE(app.fbo->started);
    EXPECT_EQ(app.fbo->texture, app.screen_image->surface->texture);
    EXPECT_EQ(fw_render_device, nullptr) << "the start-up clear gives the render device back";

    // The whole target is read inside start and finish. Every one of the 76800 pixels must be
    // opaque black, 0xFF000000.
    Array<int> pixels(320 * 240, 0);
    app.fbo->start();
    fw_read_pixels(pixels, 0, 0, 320, 240, 0, 320);
    app.fbo->finish();
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), static_cast<int>(0xFF000000u)), 320 * 240);

    // The screen texture's minifying filter follows the smoothing option: a screen_filter of 1
    // gives GL_LINEAR and any other value gives GL_NEAREST.
    GLint filter = 0;
    glBindTexture(GL_TEXTURE_2D, app.screen_image->surface->texture);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, screen_filter == 1 ? GL_LINEAR : GL_NEAREST);
}

// Returns the fatal error's message, or an empty string when create finishes without one, so a
// test expecting a message fails with a visible mismatch.
std::string fatal_message_of_create() {
    c_base app;
    try {
        app.on_create();
    } catch (const c_FatalError& e) {
        return e.what();
    }
    return "";
}

TEST_F(CreateTest, StopsWhenTheCardHasNoFramebufferObjects) {
    // The hook reports no extension as supported, which makes create stop before any render target
    // is built.
    render_target_hooks.extension_supported = [](const char*) { return 0; };
    EXPECT_EQ(fatal_message_of_create(), "Sorry, but your graphic card doesn't support ImageBuffer module!");
}

// Without a screen surface there is nothing to draw into: the game stops with the render
// target's message instead of running on without a target.
TEST_F(CreateTest, StopsWhenTheScreenSurfaceCannotBeMade) {
    // The hook returns an empty surface pointer for any size, standing for a failed surface
    // creation.
    render_target_hooks.create_surface = [](int, int) { return std::shared_ptr<c_Surface>(); };
    EXPECT_EQ(fatal_message_of_create(), "FBO.SetImage() Failed");
}

}  // namespace test_create
}  // namespace zv
