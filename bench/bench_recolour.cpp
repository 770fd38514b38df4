// The invincibility flash's cost: every second update a flashing player's side-view sheet (431 x 414
// pixels) is recoloured from its four colour slots and shown in the player's image. Reports the
// time of one recolouring, turning through the three flash presets as the flash does:
//   - a prepared sheet of at most 256 colours (the game's own): the swaps over its colours and the
//     new colour table uploaded;
//   - a sheet kept as pixels (more than 256 colours): the four colour swaps over the pixel array
//     alone, and with the upload of the whole sheet.
// The uploads are timed as the game pays them: between two recolourings a render draws a
// player-sized frame of the sheet and is finished on the GPU (untimed), so each upload meets a
// texture the renderer has just used. The render alone is reported too, for scale.
//
// Needs a display: run under xvfb-run (Mesa software OpenGL) like the tests.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "data/buffers.h"
#include "data/globals.h"
#include "data/progress.h"
#include "data/slots.h"
#include "platform/gl.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "hidden_window_main.h"
#include "platform/image.h"
#include "players/palettes.h"
#include "players/player_colours.h"

namespace zv {
namespace {

constexpr int SHEET_W = 431;
constexpr int SHEET_H = 414;

// A sheet in the pattern of the real ones: a quarter of the pixels key colours of the four slots,
// the rest background and other colours.
void paint_sheet() {
    const int keys[] = {static_cast<int>(0xFF707070u), static_cast<int>(0xFF9D0039u), static_cast<int>(0xFF39B44Au),
                        static_cast<int>(0xFF005B7Fu), static_cast<int>(0xFF123456u), static_cast<int>(0xFF808080u),
                        static_cast<int>(0xFF654321u), static_cast<int>(0xFFFCE4A0u)};
    for (size_t i = 0; i < player_atlas_v1_pixels.size(); ++i) player_atlas_v1_pixels[i] = keys[(i * 7 + i / 431) % 8];
}

void BM_FlashRecolourPixelsOnly(benchmark::State& state) {
    init_globals();
    paint_sheet();
    p1_sheet_variant = 0;
    img_player_atlas_p1 = nullptr;  // nothing to upload: the swaps alone
    int phase = 0;
    for (auto _ : state) {
        apply_flash_preset(0, phase);
        recolour_side_view_of(0);
        benchmark::DoNotOptimize(player_atlas_v1_pixels_p1.data());
        phase = (phase + 1) % 3;
    }
}
BENCHMARK(BM_FlashRecolourPixelsOnly)->Unit(benchmark::kMicrosecond);

// Player 1's side-view image over a new surface; null (the benchmark skipped) when GL makes none.
std::shared_ptr<c_Surface> make_player_image(benchmark::State& state) {
    auto surface = fw_create_surface(SHEET_W, SHEET_H);
    if (!surface) {
        state.SkipWithError("no surface");
        return nullptr;
    }
    img_player_atlas_p1 = fw_image_from_surface(1, 0, surface);
    return surface;
}

// A render that draws one player-sized frame of the sheet, finished on the GPU.
constexpr int FRAME_SIDE = 48;
void render_one_frame(const c_Surface& surface) {
    fw_render_device = fw_graphics_device;
    fw_begin_render();
    fw_set_matrix(1, 0, 0, 1, 0, 0);
    fw_flush_matrix();
    fw_draw_surface_rect(surface, 100, 100, 0, 0, FRAME_SIDE, FRAME_SIDE);
    fw_flush_graphics();
    fw_render_device = nullptr;
    glFinish();
}

// Flashes player 1 through the three presets. Each recolouring alone is timed; the render that shows
// it follows, outside the timing.
void flash_with_render(benchmark::State& state, const c_Surface& surface) {
    int phase = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        apply_flash_preset(0, phase);
        recolour_side_view_of(0);
        glFinish();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        render_one_frame(surface);
        phase = (phase + 1) % 3;
    }
    img_player_atlas_p1 = nullptr;
}

void BM_FlashRecolourWithUpload(benchmark::State& state) {
    init_globals();
    paint_sheet();
    p1_sheet_variant = 0;
    const std::shared_ptr<c_Surface> surface = make_player_image(state);
    if (!surface) return;
    flash_with_render(state, *surface);
}
// Wall-clock time of the recolouring: the upload's work partly runs outside the main thread.
BENCHMARK(BM_FlashRecolourWithUpload)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The sheet prepared as at the end of the boot, kept as colour numbers. Its texture waits for the
// boot's upload turns or its first draw; it is made here, before the timing, as the game has made
// it long before a player flashes.
std::shared_ptr<c_Surface> make_numbered_player_image(benchmark::State& state) {
    init_globals();
    paint_sheet();
    player_atlas_v1_pixels_p1 = player_atlas_v1_pixels;
    player_atlas_v1_pixels_p2 = player_atlas_v1_pixels;
    p1_sheet_variant = 0;
    std::shared_ptr<c_Surface> surface = make_player_image(state);
    if (!surface) return nullptr;
    prepare_player_sheets();
    fw_upload_surface(*surface);
    if (!player_atlas_v1_pixels_p1.empty() || surface->palette == 0) {
        state.SkipWithError("the sheet was not kept as colour numbers");
        return nullptr;
    }
    return surface;
}

// The game's path.
void BM_FlashRecolourColourTable(benchmark::State& state) {
    const std::shared_ptr<c_Surface> surface = make_numbered_player_image(state);
    if (!surface) return;
    flash_with_render(state, *surface);
}
BENCHMARK(BM_FlashRecolourColourTable)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The render that follows each recolouring, alone.
void BM_RenderOneFrame(benchmark::State& state) {
    const std::shared_ptr<c_Surface> surface = make_numbered_player_image(state);
    if (!surface) return;
    for (auto _ : state) render_one_frame(*surface);
    img_player_atlas_p1 = nullptr;
}
BENCHMARK(BM_RenderOneFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zv

ZV_BENCHMARK_MAIN_IN_HIDDEN_WINDOW()
