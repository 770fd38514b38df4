// The online sprite mirror's two costs:
//   - the client's render layer for a full block: 190 draw words decoded and drawn (plain sprites,
//     effect-blended ones, rotated markers, the lock with its difficulty marker, the area-4 beams)
//     into the window's render device. Reported as the layer's own CPU, the way bench_replay
//     reports a render's: the thread's CPU time in the call less what GL took of it (the queued
//     drawing is handed to GL after each block, outside the figure). Its budget is a tenth of a
//     frame at 60 Hz, 1.67 ms.
//   - the host's lookup of the image id of 190 draws in its 534 rules: a spread of images over the
//     whole table, and the worst case, an image with no id, which makes every test.
//
// Needs a display: run under xvfb-run (Mesa software OpenGL) like the tests.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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
#include "hidden_window_main.h"

namespace zv {
namespace {

// Every slot the mirror draws, cut from one atlas as the game's images are, 20 frames of 16 x 16.
bool fill_slots() {
    auto surface = fw_create_surface(320, 16);
    if (!surface) return false;
    auto atlas = fw_image_from_surface(1, 0, surface);
    const auto strip = [&] { return fw_grab_image(atlas, 0, 0, 16, 16, 20); };
    for (const DrawWordRule& rule : draw_word_rules) {
        if (!*rule.slot) *rule.slot = strip();
    }
    for (auto* slot : {&img_player_atlas_p1_8, &img_player_atlas_p1_9, &img_player_atlas_p2_8, &img_player_atlas_p2_9,
                       &img_player_atlas_p1_20, &img_player_atlas_p1_21, &img_player_atlas_p2_20,
                       &img_player_atlas_p2_21, &img_enemy_atlas1_30, &img_enemy_atlas1_31, &img_enemy_atlas2_35,
                       &img_enemy_atlas2_58, &img_enemy_atlas2_73, &img_slot_atlas2_8, &img_slot_atlas2_9}) {
        if (!*slot) *slot = strip();
    }
    return true;
}

// A full block of an area-4 fight: players and their rotated markers, enemies, effects with the
// effect blend, the lock, and the four beam points.
NetplayFramePacket full_block() {
    static const int ids[] = {74, 97, 282, 286, 504, 290, 291, 14, 26, 40, 1, 5, 120, 135, 160, 501, 468, 20, 67, 300};
    NetplayFramePacket block;
    block.poke_s16(k_packet_camera_x, 1200);
    block.poke_s16(k_packet_camera_y, 300);
    block.poke_u8(k_packet_area4_miniboss_angle, 40);
    block.poke_u8(k_packet_draw_count, k_packet_max_draws);
    for (int i = 0; i < k_packet_max_draws; ++i) {
        const uint32_t id = static_cast<uint32_t>(ids[i % 20]);
        const uint32_t x = static_cast<uint32_t>(250 + (i * 37) % 320);
        const uint32_t y = static_cast<uint32_t>(250 + (i * 53) % 240);
        const uint32_t level = i % 9 == 0 ? 3u : 7u;
        block.poke_u32(k_packet_draw_words + 4 * i, x | (y << 10) | (id << 20) | (level << 29));
        block.poke_u8(k_packet_draw_frames + i, i % 4);
    }
    return block;
}

void BM_ClientLayerFullBlock(benchmark::State& state) {
    init_globals();
    if (!fill_slots()) {
        state.SkipWithError("no surface");
        return;
    }
    clear_host_draw_state();
    steam_running = 1;
    netplay_active = 1;
    netplay_role = 2;
    game_state = 11;
    current_area = 4;
    additive_effects = 1;
    netplay_in_packet = full_block();
    fw_render_device = fw_graphics_device;
    fw_set_matrix(1, 0, 0, 1, -1200, -300);
    double own_seconds = 0;
    long long blocks = 0;
    for (auto _ : state) {
        const double submit_before = fw_gl_submit_seconds();
        const double cpu_before = fw_thread_cpu_seconds();
        draw_host_sprite_list();
        const double own = (fw_thread_cpu_seconds() - cpu_before) - (fw_gl_submit_seconds() - submit_before);
        state.SetIterationTime(own);
        own_seconds += own;
        ++blocks;
        fw_flush_graphics();
    }
    fw_render_device = nullptr;
    const double own_ms = own_seconds * 1000.0 / static_cast<double>(blocks);
    state.counters["own_cpu_ms"] = benchmark::Counter(own_ms);
    state.counters["of_a_60Hz_frame"] = benchmark::Counter(own_ms / (1000.0 / 60.0));
    state.counters["words_drawn"] = benchmark::Counter(host_draws_drawn);
    netplay_active = 0;
    netplay_role = 0;
}
BENCHMARK(BM_ClientLayerFullBlock)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The decoding alone, no device.
void BM_ClientDecodeFullBlock(benchmark::State& state) {
    init_globals();
    current_area = 4;
    const NetplayFramePacket block = full_block();
    static HostDrawList list;
    for (auto _ : state) {
        decode_host_draws(block, list);
        benchmark::DoNotOptimize(list.count);
    }
}
BENCHMARK(BM_ClientDecodeFullBlock)->Unit(benchmark::kMicrosecond);

// 190 lookups of the host's id: range(0) 1 a spread over the table's slots, 0 an image with no id.
void BM_HostIdLookup190Draws(benchmark::State& state) {
    init_globals();
    if (!fill_slots()) {
        state.SkipWithError("no surface");
        return;
    }
    std::vector<const c_Image*> images;
    if (state.range(0) == 1) {
        for (int i = 0; i < k_packet_max_draws; ++i) {
            images.push_back(draw_word_rules[static_cast<size_t>((i * 281) % draw_word_rule_count)].slot->get());
        }
    } else {
        static const std::shared_ptr<c_Image> no_id = fw_image_from_surface(1, 0, fw_create_surface(1, 1));
        images.assign(k_packet_max_draws, no_id.get());
    }
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < k_packet_max_draws; ++i) {
            found += draw_word_image_id(images[static_cast<size_t>(i)], i % 6, 1300.0f, 400.0f, 1200.0f, 4) > 0;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_HostIdLookup190Draws)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zv

ZV_BENCHMARK_MAIN_IN_HIDDEN_WINDOW()
