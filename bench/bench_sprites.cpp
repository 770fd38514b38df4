// A busy frame of sprites: 2,000 frames of one atlas drawn into a 320 x 240 framebuffer object
// (the size of the game's render target), the way the sprite entry point draws them. Reports the
// time per frame, including the GPU work (glFinish), and the GL draw calls each frame costs.
//
// Needs a display: run under xvfb-run (Mesa software OpenGL) like the tests.
#include <benchmark/benchmark.h>

#include <GLFW/glfw3.h>

#include <cstdio>
#include <memory>

#include "platform/gl.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "hidden_window_main.h"

namespace zv {
namespace {

constexpr int TARGET_W = 320;
constexpr int TARGET_H = 240;

struct Framebuffer {
    GLuint name = 0;
    PFNGLGENFRAMEBUFFERSPROC gen = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bind = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC attach = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC status = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC destroy = nullptr;

    bool make(const c_Surface& colour) {
        gen = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(glfwGetProcAddress("glGenFramebuffers"));
        bind = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(glfwGetProcAddress("glBindFramebuffer"));
        attach = reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DPROC>(glfwGetProcAddress("glFramebufferTexture2D"));
        status = reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(glfwGetProcAddress("glCheckFramebufferStatus"));
        destroy = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(glfwGetProcAddress("glDeleteFramebuffers"));
        if (!gen || !bind || !attach || !status || !destroy) return false;
        gen(1, &name);
        bind(GL_FRAMEBUFFER, name);
        attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour.texture, 0);
        const bool complete = status(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        bind(GL_FRAMEBUFFER, 0);
        return complete;
    }

    // The render target's start: bound, its own viewport and the flipped projection.
    void start() {
        fw_flush_graphics();
        bind(GL_FRAMEBUFFER, name);
        glViewport(0, 0, TARGET_W, TARGET_H);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glScalef(1, -1, 1);
        glOrtho(0, TARGET_W, TARGET_H, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    void finish() {
        fw_flush_graphics();
        bind(GL_FRAMEBUFFER, 0);
    }
};

// An atlas laid out like the player effects atlas, with a strip of 24 frames of 21 x 21.
std::shared_ptr<c_Image> make_strip() {
    auto surface = fw_create_surface(480, 200);
    if (!surface) return nullptr;
    Array<int> pixels(480 * 200);
    for (int i = 0; i < 480 * 200; ++i) {
        const bool ink = ((i % 480) / 3 + (i / 480) / 3) % 2 == 0;
        pixels[i] = ink ? static_cast<int>(0xFFFCE4A0u) : 0;
    }
    fw_write_pixels(*surface, pixels, 0, 0, 480, 200, 0, 480);
    auto atlas = fw_image_from_surface(1, 0, surface);
    auto strip = fw_grab_image(atlas, 0, 0, 21, 21, 24);
    if (strip) fw_set_image_handle(strip, 10, 10);
    return strip;
}

void BM_SpriteFrame(benchmark::State& state) {
    const int sprites = static_cast<int>(state.range(0));
    auto target = fw_create_surface(TARGET_W, TARGET_H);
    auto strip = make_strip();
    Framebuffer framebuffer;
    if (!target || !strip || !framebuffer.make(*target)) {
        state.SkipWithError("no framebuffer object or surface");
        return;
    }
    fw_render_device = fw_graphics_device;
    fw_gl_draw_calls_reset();
    long long frames = 0;
    int tick = 0;
    for (auto _ : state) {
        framebuffer.start();
        fw_clear_screen(0, 0, 0);
        fw_set_matrix(1, 0, 0, 1, -static_cast<float>(tick % 50), 0);  // the camera translation
        for (int i = 0; i < sprites; ++i) {
            // What the sprite entry point does for each draw.
            if (fw_graphics_context->matrix_dirty) fw_flush_matrix();
            const int frame = (i + tick) % 24;
            const float x = static_cast<float>((i * 37) % 360);
            const float y = static_cast<float>((i * 53) % 260) - 10.0f;
            fw_set_alpha(i % 5 == 0 ? 0.5f : 1.0f);
            fw_draw_surface_rect(*strip->surface, x - strip->handle_x, y - strip->handle_y, strip->frames[frame].x,
                                 strip->frames[frame].y, strip->width, strip->height);
        }
        fw_set_alpha(1.0f);
        framebuffer.finish();
        glFinish();
        ++frames;
        ++tick;
    }
    state.counters["gl_draw_calls_per_frame"] =
        benchmark::Counter(static_cast<double>(fw_gl_draw_calls()) / static_cast<double>(frames));
    state.counters["sprites_per_second"] =
        benchmark::Counter(static_cast<double>(frames) * sprites, benchmark::Counter::kIsRate);
    fw_render_device = nullptr;
    framebuffer.destroy(1, &framebuffer.name);
}
// Wall time: Mesa rasterises on worker threads, which the main thread's CPU time leaves out.
BENCHMARK(BM_SpriteFrame)->Arg(2000)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zv

ZV_BENCHMARK_MAIN_IN_HIDDEN_WINDOW()
