// The render target on the real (Mesa) OpenGL of the test host: drawing into it and reading it
// back, its state machine and fatal messages, the choice of extension and entry points by GL
// version, the texture filter, and the render's blit of the previous frame onto the window.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <string>
#include <vector>

#include "data/entities.h"
#include "data/globals.h"
#include "frontend/title.h"
#include "platform/error.h"
#include "platform/gl.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "shell/base.h"
#include "shell/render_target.h"
#include "shell/shell_state.h"
#include "shell/sprite_draw.h"
#include "support/test_host.h"

namespace zv {
namespace test_render_target {

// The expected pixels as fw_read_pixels packs them, alpha in the top byte and then red, green and
// blue; the cast keeps the bit pattern, so both values are negative ints.
constexpr int kBlack = static_cast<int>(0xFF000000u);
constexpr int kRed = static_cast<int>(0xFFFF0000u);

// A copy of the real driver hooks, taken before any test replaces one; SetUp and TearDown restore
// from it, and the replacement hooks forward to it so that real entry points still resolve.
const c_RenderTargetHooks driver_hooks = render_target_hooks;

class RenderTargetTest : public ::testing::Test {
protected:
    // Each step resets shared global state a previous test may have changed: the hooks, the loaded
    // extension, the active-target flag, the render device, and the matrix, colour and alpha that
    // drawing uses.
    void SetUp() override {
        ZV_REQUIRE_TEST_HOST();
        init_globals();
        render_target_hooks = driver_hooks;
        // Without this, the loader's once-per-process guard would keep the previous test's version
        // and support result, and the hook replacements below would never be asked.
        forget_framebuffer_extension();
        fbo_target_active = false;
        fw_render_device = nullptr;
        fw_set_matrix(1, 0, 0, 1, 0, 0);
        fw_set_color(255, 255, 255);
        fw_set_alpha(1.0f);
    }
    // Hooks replaced by a test point at lambdas that read that test's statics, so they are put
    // back before any other test runs.
    void TearDown() override { render_target_hooks = driver_hooks; }

    // A screen image and a target attached to it, as the create operation makes them.
    void make_target(c_base& app) {
        // 320 x 240 is the size that read_target and every pixel index in these tests assume.
        app.screen_image = fw_image_from_surface(1, fw_default_image_flags, fw_create_surface(320, 240));
        ASSERT_NE(app.screen_image, nullptr);
        app.fbo = std::make_shared<c_FBO>();
        app.fbo->create();
        app.fbo->set_image(app.screen_image);
    }

    // The whole picture of the target, read while it is bound.
    static Array<int> read_target(c_FBO& target) {
        // Starting the target binds its framebuffer, so the read comes from the target and not
        // from the window; each row is 320 pixels wide, so pixel (x, y) sits at y * 320 + x.
        Array<int> pixels(320 * 240, 0);
        target.start();
        fw_read_pixels(pixels, 0, 0, 320, 240, 0, 320);
        target.finish();
        return pixels;
    }

    // Leaves the image's texture bound to GL_TEXTURE_2D.
    static int filter_of(const c_Image& image, GLenum which) {
        GLint value = 0;
        glBindTexture(GL_TEXTURE_2D, image.surface->texture);
        glGetTexParameteriv(GL_TEXTURE_2D, which, &value);
        return value;
    }

    // Held for the fixture's lifetime so that fatal errors throw c_FatalError, which the catch
    // blocks below rely on, instead of ending the test process.
    test::FatalErrorsThrow fatal_errors_throw_;
};

TEST_F(RenderTargetTest, DrawingGoesIntoTheTargetRowZeroOnTop) {
    c_base app;
    make_target(app);
    app.fbo->start();
    EXPECT_EQ(fw_render_device, fw_graphics_device) << "a start outside the render pass draws through the window's device";
    fw_clear_screen(0, 0, 0);
    fw_set_color(255, 0, 0);
    fw_draw_rect(10, 20, 30, 40);
    app.fbo->finish();
    // Outside the render pass the device was null before start, and finish puts it back to null.
    EXPECT_EQ(fw_render_device, nullptr);
    EXPECT_FALSE(fbo_target_active);

    const Array<int> pixels = read_target(*app.fbo);
    struct Probe {
        int x, y, colour;
    };
    // The rectangle covers x 10..39 and y 20..59, so each probe either sits on a corner inside it
    // or one pixel past an edge; y 20 read back at row 20 shows that drawing and reading agree on
    // row 0 being the top.
    const Probe probes[] = {{10, 20, kRed}, {39, 59, kRed}, {9, 20, kBlack},  {10, 19, kBlack},
                            {40, 20, kBlack}, {10, 60, kBlack}, {0, 0, kBlack}, {319, 239, kBlack}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(pixels[static_cast<size_t>(p.y * 320 + p.x)], p.colour);
    }
}

TEST_F(RenderTargetTest, ClearRenderTargetTurnsThePictureBlack) {
    c_base app;
    make_target(app);
    app.fbo->start();
    fw_clear_screen(0, 0, 255);
    app.fbo->finish();
    clear_render_target(app);
    const Array<int> pixels = read_target(*app.fbo);
    // Every one of the 76800 pixels is black, so the blue clear is fully replaced.
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kBlack), 320 * 240);
    EXPECT_EQ(fw_graphics_context->color_r, 255.0f) << "the clear leaves the colour white";
}

TEST_F(RenderTargetTest, InsideTheRenderPassFinishGivesTheWindowBackItsViewport) {
    c_base app;
    make_target(app);
    fw_render_device = fw_graphics_device;  // as the host's render pass does
    fw_begin_render();
    app.fbo->start();
    // Start records that a render device was already set, and finish relies on that record to
    // restore the window's device and viewport instead of leaving the device null.
    EXPECT_TRUE(fbo_render_device_was_set);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // While the target is bound, the viewport is the target's size and not the window's.
    EXPECT_EQ(viewport[2], 320);
    EXPECT_EQ(viewport[3], 240);
    app.fbo->finish();
    EXPECT_EQ(fw_render_device, fw_graphics_device);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], fw_graphics_device->width);
    EXPECT_EQ(viewport[3], fw_graphics_device->height);
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // Binding 0 is the window's default framebuffer, so finish unbound the target.
    EXPECT_EQ(bound, 0);
    // Reset so that the next test does not start inside a render pass.
    fw_render_device = nullptr;
}

TEST_F(RenderTargetTest, StateMachineFailuresAreFatalWithTheirMessages) {
    c_base app;
    make_target(app);
    auto other = std::make_shared<c_FBO>();
    other->create();
    other->set_image(app.screen_image);

    // Returns the fatal message, or the empty string when the action finished without a fatal
    // error; any other exception reaches gtest.
    auto message_of = [](auto&& action) -> std::string {
        try {
            action();
        } catch (const c_FatalError& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_EQ(message_of([&] { app.fbo->finish(); }), "FBO.Finish() Failed") << "finish before any start";
    app.fbo->start();
    EXPECT_EQ(message_of([&] { app.fbo->start(); }), "FBO.Start() Failed") << "the same target twice";
    EXPECT_EQ(message_of([&] { other->start(); }), "FBO.Start() Failed") << "a second target while one is started";
    EXPECT_EQ(message_of([&] { app.fbo->set_image(app.screen_image); }), "FBO.SetImage() Failed")
        << "attaching to a started target";
    app.fbo->finish();
    // Once the first target has finished, the other one can start and finish without a fatal
    // error.
    EXPECT_EQ(message_of([&] { other->start(); other->finish(); }), "");

    // A null image only detaches; a target with nothing attached cannot start.
    other->set_image(nullptr);
    EXPECT_FALSE(other->attached);
    // Detaching also releases the depth buffer, leaving its handle 0.
    EXPECT_EQ(other->depth_buffer, 0u);
    EXPECT_EQ(message_of([&] { other->start(); }), "FBO.Start() Failed");
    // Free reports success and zeroes the framebuffer handle.
    EXPECT_TRUE(other->Free());
    EXPECT_EQ(other->framebuffer, 0u);
}

TEST_F(RenderTargetTest, ExtensionAndEntryPointNamesFollowTheGlVersion) {
    struct Case {
        const char* version;
        double number;
        const char* extension;
        const char* first_entry_point;
        const char* last_entry_point;
    };
    // Versions 3.0 and above choose the ARB extension and unsuffixed entry points; 2.1, and a
    // string with no leading number, which reads as 0.0, choose the EXT extension and EXT-suffixed
    // names.
    const Case cases[] = {
        {"2.1 Mesa 23.2.1", 2.1, "GL_EXT_framebuffer_object", "glGenFramebuffersEXT", "glDeleteRenderbuffersEXT"},
        {"3.0 Mesa", 3.0, "GL_ARB_framebuffer_object", "glGenFramebuffers", "glDeleteRenderbuffers"},
        {"4.5 (Compatibility Profile) Mesa", 4.5, "GL_ARB_framebuffer_object", "glGenFramebuffers",
         "glDeleteRenderbuffers"},
        {"OpenGL ES", 0.0, "GL_EXT_framebuffer_object", "glGenFramebuffersEXT", "glDeleteRenderbuffersEXT"},
    };
    // The hook lambdas capture nothing, so the state they read and record lives in statics.
    static const char* version = nullptr;
    static std::vector<std::string> asked;
    static std::vector<std::string> resolved;
    render_target_hooks.gl_version_string = [] { return version; };
    render_target_hooks.extension_supported = [](const char* name) {
        asked.emplace_back(name);
        return 1;
    };
    render_target_hooks.proc_address = [](const char* name) {
        resolved.emplace_back(name);
        return driver_hooks.proc_address(name);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        forget_framebuffer_extension();
        version = c.version;
        asked.clear();
        resolved.clear();
        load_framebuffer_extension();
        EXPECT_DOUBLE_EQ(gl_version, c.number);
        EXPECT_EQ(asked, std::vector<std::string>{c.extension});
        // All ten entry points are resolved in one fixed order, checked here by the first and last
        // names.
        ASSERT_EQ(resolved.size(), 10u);
        EXPECT_EQ(resolved.front(), c.first_entry_point);
        EXPECT_EQ(resolved.back(), c.last_entry_point);
        EXPECT_TRUE(fbo_supported);
        // The loader runs once per process; the feature test asks again, for the same name.
        load_framebuffer_extension();
        // The second load resolves nothing more, so the count stays at ten.
        EXPECT_EQ(resolved.size(), 10u);
        asked.clear();
        // The feature test returns the hook's answer for the same extension name that the loader
        // chose.
        EXPECT_EQ(gl_feature_supported(1), 1);
        EXPECT_EQ(asked, std::vector<std::string>{c.extension});
    }
}

TEST_F(RenderTargetTest, NoFramebufferObjectsMeansErrorCreatingFbo) {
    // Every extension query now answers no.
    render_target_hooks.extension_supported = [](const char*) { return 0; };
    EXPECT_EQ(gl_feature_supported(1), 0);
    c_FBO target;
    try {
        target.create();
        ADD_FAILURE() << "create went on without framebuffer objects";
    } catch (const c_FatalError& e) {
        EXPECT_STREQ(e.what(), "Error Creating FBO");
    }
    EXPECT_FALSE(fbo_supported);
    // The failed create leaves no framebuffer behind.
    EXPECT_EQ(target.framebuffer, 0u);
}

TEST_F(RenderTargetTest, AMissingEntryPointCountsAsNoFramebufferObjects) {
    render_target_hooks.proc_address = [](const char* name) -> GlProc {
        // Only one of the ten entry points is missing, and that one null is enough to make support
        // false.
        if (std::string(name).find("CheckFramebufferStatus") != std::string::npos) return nullptr;
        return driver_hooks.proc_address(name);
    };
    c_FBO target;
    EXPECT_THROW(target.create(), c_FatalError);
    EXPECT_FALSE(fbo_supported);
}

TEST_F(RenderTargetTest, ScreenFilterSetsBothFiltersOfTheScreenTexture) {
    c_base app;
    make_target(app);
    struct Case {
        int option;
        int before;  // the filter the texture has first
        int after;
    };
    // Option 0 forces nearest and option 1 forces linear; 2 and -1 leave whatever filter the
    // texture already has, so their before and after values are the same.
    const Case cases[] = {
        {0, GL_LINEAR, GL_NEAREST}, {1, GL_NEAREST, GL_LINEAR}, {2, GL_LINEAR, GL_LINEAR}, {-1, GL_NEAREST, GL_NEAREST},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // True gives linear and false gives nearest, which sets the starting filter for each case.
        set_image_smoothing(*app.screen_image, c.before == GL_LINEAR);
        screen_filter = c.option;
        apply_screen_filter(app);
        EXPECT_EQ(filter_of(*app.screen_image, GL_TEXTURE_MAG_FILTER), c.after);
        EXPECT_EQ(filter_of(*app.screen_image, GL_TEXTURE_MIN_FILTER), c.after);
    }
    EXPECT_EQ(GL_NEAREST, 9728);
    EXPECT_EQ(GL_LINEAR, 9729);
}

TEST_F(RenderTargetTest, RebuildGivesANewBlackTargetOnTheSameImageAndKeepsItsFilter) {
    c_base app;
    make_target(app);
    set_image_smoothing(*app.screen_image, true);
    app.fbo->start();
    fw_clear_screen(0, 255, 0);
    app.fbo->finish();
    const std::shared_ptr<c_FBO> old_target = app.fbo;
    const std::shared_ptr<c_Image> image = app.screen_image;

    // A new target replaces the old one on the same screen image; the old framebuffer is freed,
    // the new picture is black, and the linear filter set above survives.
    app.rebuild_render_target();

    EXPECT_NE(app.fbo, old_target);
    EXPECT_EQ(old_target->framebuffer, 0u) << "the old framebuffer is deleted";
    EXPECT_EQ(app.screen_image, image);
    EXPECT_TRUE(app.fbo->attached);
    // The target draws into the image's own texture, so whatever is drawn into the target is what
    // the image shows.
    EXPECT_EQ(app.fbo->texture, image->surface->texture);
    const Array<int> pixels = read_target(*app.fbo);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kBlack), 320 * 240);
    EXPECT_EQ(filter_of(*image, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
}

// One render as the host runs it: the render device set, the window's begin-render, the render.
void host_render(c_base& app) {
    // The device is set before begin-render and cleared after the flush, the order the host uses,
    // so that targets started during on_render restore the window.
    fw_render_device = fw_graphics_device;
    fw_begin_render();
    app.on_render();
    fw_flush_graphics();
    fw_render_device = nullptr;
}

TEST_F(RenderTargetTest, RenderShowsThePreviousPictureScaledOnTheWindowAndClearsTheTarget) {
    c_base app;
    make_target(app);
    create_entity_lists();
    // With scale 2 and no horizontal offset, the 320 x 240 picture fills the 640 x 480 window from
    // its origin, as the probes below assume.
    graphics_mode = 2;
    window_scale = 2.0f;
    fullscreen_x_offset = 0;
    // The previous frame: a red square in the picture's top-left corner.
    app.fbo->start();
    fw_clear_screen(0, 0, 0);
    fw_set_color(255, 0, 0);
    fw_draw_rect(0, 0, 10, 10);
    fw_set_color(255, 255, 255);
    app.fbo->finish();

    host_render(app);

    Array<int> window(640 * 480, 0);
    fw_read_pixels(window, 0, 0, 640, 480, 0, 640);
    struct Probe {
        int x, y, colour;
    };
    // The 10 x 10 square doubles to cover 0..19 on each axis, so 20 is the first black column and
    // row.
    const Probe probes[] = {{0, 0, kRed}, {19, 19, kRed}, {20, 5, kBlack}, {5, 20, kBlack}, {639, 479, kBlack}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(window[static_cast<size_t>(p.y * 640 + p.x)], p.colour);
    }
    // The new frame started black (its layers are not drawn yet).
    const Array<int> picture = read_target(*app.fbo);
    EXPECT_EQ(std::count(picture.begin(), picture.end(), kBlack), 320 * 240);
}

TEST_F(RenderTargetTest, RenderAppliesTheFilterOnlyWhileATitleScreenExists) {
    c_base app;
    make_target(app);
    create_entity_lists();
    screen_filter = 1;
    // Option 1 would make the texture linear, while the image starts nearest, so a change shows
    // that the filter was applied.
    set_image_smoothing(*app.screen_image, false);
    host_render(app);
    EXPECT_EQ(filter_of(*app.screen_image, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    // An intro entry is what counts as a title screen existing here; once it exists, the next
    // render applies the filter.
    intro_list->add_last(std::make_shared<c_Intro>());
    host_render(app);
    EXPECT_EQ(filter_of(*app.screen_image, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
}

}  // namespace test_render_target
}  // namespace zv
