// The tower's frames of area 7: the background layer (the tower's eight columns, three walks of the
// prop list by the back, middle and front painters, the scenery actors) and the foreground props'
// walk, over a prop list of the tower's size, drawn into a 320 x 240 render target through the
// game's own framebuffer object, the view moving along the bottom of the tower. Reports the time
// per render including the GPU work (glFinish), the draws the layers make and the GL draw calls;
// and the same walks with no render device, the game's own part of it.
//
// The prop list: either the area's own, as the script's update at the tower's head leaves it (the
// upper level's props within 110 px of the view, then the tower's), or a made-up one: 1,350 props of
// the area's buildable kinds (1,357 once each kind's share is rounded, at least one) in the shares
// the area's prop table has them, made in the builders' pass order and spread over x 5,400 to 8,678
// and y 1,300 to 1,741, a denser band round the view than the tower's own props. Every image slot
// the layers draw is made with the size, frames and handle the asset catalogue gives it (empty
// pictures: the pack is not read).
//
// The tower's build: the builder alone, and the whole script update in which the view passes the
// tower's head.
//
// The arena's frame: the view over the lift's shaft after the ride (8328, 1395), the area's props
// east of x 7500 less those the lift's clearing drops (below the view's top + 320), the shaft's
// 278 wall tiles and the band, and either the arena's 374 wall tiles (the roof 100 pixels down:
// 652 tiles in all, none culled) or the roof picture and the bottom strip (the roof 2800 down),
// with a handful of falling debris; and the same with the actor layer drawing the last boss as it
// hangs at the lift's rest, its glands, its pods on the floor and a landed column with its core.
//
//   cd build && ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x1024x24" ./bench_area7_layer
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/actor.h"
#include "actors/projectile.h"
#include "content/asset_catalogue.h"
#include "data/entities.h"
#include "data/globals.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "content/boot.h"
#include "hidden_window_main.h"
#include "data/level_tables.h"
#include "data/settings.h"
#include "levels/area_scripts.h"
#include "levels/backdrops.h"
#include "levels/level_builders.h"
#include "levels/prop.h"
#include "platform/gl.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "shell/base.h"
#include "shell/render_target.h"
#include "shell/shell_state.h"

namespace zv {
namespace {

constexpr int k_target_w = 320;
constexpr int k_target_h = 240;

// ---- The images ---------------------------------------------------------------------------------------

// The slots the area-7 layers draw, and the atlases they are cut from.
constexpr std::string_view k_layer_slot_prefixes[] = {
    "img_level_7_atlas", "img_h_ob",       "img_enemy_atlas2", "img_en_smutant",
    "img_en_grower2",    "img_en_eyewall2", "img_player_effects", "img_ed_atlas", "img_fullscreen_white",
    "img_en_boss9",
};

bool drawn_by_the_layers(std::string_view name) {
    return std::any_of(std::begin(k_layer_slot_prefixes), std::end(k_layer_slot_prefixes),
                       [name](std::string_view prefix) { return name.starts_with(prefix); });
}

std::shared_ptr<c_Image>* slot_named(std::string_view name) {
    for (const ImageSlot& s : image_slots)
        if (name == s.name) return s.slot;
    return nullptr;
}

// Makes the slot's image as its catalogue row lays it out (an atlas before the strips cut from it).
bool make_slot_image(const AssetRow& row) {
    std::shared_ptr<c_Image>* slot = slot_named(row.name);
    if (slot == nullptr) return false;
    if (*slot) return true;
    const Canvas canvas = surface_of(row);
    switch (row.op) {
        case AssetOp::whole:
        case AssetOp::surface:
            *slot = fw_image_from_surface(1, 0, fw_create_surface(canvas.w, canvas.h));
            break;
        case AssetOp::cells:
            *slot = fw_image_cells_from_surface(fw_create_surface(canvas.w, canvas.h), row.w, row.h, row.frames, 0);
            break;
        case AssetOp::grab: {
            const AssetRow* source = find_row(row.source);
            if (source == nullptr || !make_slot_image(*source)) return false;
            *slot = fw_grab_image(*slot_named(row.source), row.x, row.y, row.w, row.h, row.frames);
            break;
        }
        default:
            return false;
    }
    if (!*slot) return false;
    if (row.handle != Handle::none) {
        const HandlePoint handle = handle_of(row);
        fw_set_image_handle(*slot, static_cast<float>(handle.x), static_cast<float>(handle.y));
    }
    return true;
}

bool make_layer_images() {
    for (const ImageSlot& s : image_slots) {
        if (!drawn_by_the_layers(s.name)) continue;
        const AssetRow* row = find_row(s.name);
        if (row == nullptr || !make_slot_image(*row)) {
            std::fprintf(stderr, "could not make %s\n", s.name);
            return false;
        }
    }
    return true;
}

// ---- The prop list --------------------------------------------------------------------------------------

struct KindCount {
    int kind;
    int count;
};

// The area's buildable records by kind (the kinds no pass builds left out).
constexpr KindCount k_area7_kinds[] = {
    {1, 66},  {2, 15},  {3, 14},  {4, 30},  {5, 37},  {6, 21},  {7, 24},  {8, 10},  {9, 30},  {10, 10}, {11, 14},
    {12, 4},  {13, 9},  {14, 3},  {15, 2},  {17, 32}, {18, 11}, {19, 11}, {20, 57}, {22, 15}, {23, 16}, {24, 52},
    {25, 20}, {26, 59}, {27, 21}, {28, 4},  {29, 4},  {30, 14}, {31, 1},  {33, 3},  {34, 7},  {36, 57}, {37, 63},
    {38, 1},  {39, 1},  {40, 7},  {41, 1},  {42, 9},  {43, 7},  {44, 9},  {45, 21}, {46, 27}, {47, 17}, {48, 17},
    {49, 18}, {50, 16}, {51, 2},  {52, 2},  {53, 2},  {54, 2},  {55, 5},  {56, 7},  {57, 4},  {59, 50}, {60, 12},
    {61, 10}, {62, 24}, {63, 2},  {64, 13}, {65, 26}, {66, 62}, {67, 19}, {68, 26}, {69, 6},  {70, 6},  {71, 18},
    {72, 92}, {73, 7},  {74, 7},  {75, 34}, {76, 6},  {77, 6},  {78, 8},  {79, 8},  {80, 128}, {81, 12}, {82, 13},
    {83, 15}, {84, 10}, {85, 4},  {86, 5},  {87, 63}, {88, 69}, {89, 120}, {90, 70}, {91, 16}, {92, 14}, {93, 10},
    {94, 7},  {95, 1},  {96, 2},  {97, 1},  {98, 7},  {99, 1},  {101, 1}, {102, 6}, {103, 1}, {104, 1}, {106, 21},
};
constexpr int k_buildable = 1951;
constexpr int k_tower_props = 1350;
// The builders' five passes by kind: a prop's pass decides where it lies in the list.
int pass_of(int kind) {
    if (kind >= 81 && kind <= 95) return 1;
    if (kind == 63) return 4;
    if ((kind >= 4 && kind <= 7) || kind == 38 || kind == 100) return 5;
    if ((kind >= 1 && kind <= 41) || kind == 60 || (kind >= 69 && kind <= 71)) return 3;
    return 2;
}

struct Band {
    int x, w, y, h;
};
constexpr Band k_tower_band = {5400, 3279, 1300, 442};

// About `props` props of the area's kinds in their shares, in pass order, spread over the band.
void append_props(int props, const Band& band) {
    int made = 0;
    for (int pass = 1; pass <= 5; ++pass) {
        for (const KindCount& k : k_area7_kinds) {
            if (pass_of(k.kind) != pass) continue;
            const int share = (k.count * props + k_buildable / 2) / k_buildable;
            for (int i = 0; i < std::max(share, 1); ++i, ++made) {
                auto prop = std::make_shared<c_dun>();
                prop->kind = k.kind;
                prop->x = static_cast<float>(band.x + (made * 2477) % band.w);
                prop->y = static_cast<float>(band.y + (made * 1361) % band.h);
                prop->base_y = prop->y;
                prop_list->add_last(prop);
            }
        }
    }
}

void tower_head_world();

// Which prop list the frames draw.
constexpr int k_made_up_props = 0;
constexpr int k_area_props = 1;

void build_tower_prop_list(int which) {
    if (which == k_area_props) {
        tower_head_world();
        c_base app;
        run_area7_script(app);
        return;
    }
    prop_list->clear();
    append_props(k_tower_props, k_tower_band);
}

// ---- The frames --------------------------------------------------------------------------------------

// The view runs along the bottom of the tower, from the tower's foot to the arena's door.
constexpr float k_view_first_x = 5850.0f;
constexpr float k_view_last_x = 8000.0f;
constexpr float k_view_y = 1400.0f;

// What a frame draws: nothing but the clear (the render target's own cost), the background layer,
// the background layer and the foreground props, or those with the actor layer between them (the
// last boss and its parts in the arena).
constexpr int k_clear_only = 0;
constexpr int k_background = 1;
constexpr int k_background_and_foreground = 2;
constexpr int k_with_actor_layer = 3;

void draw_layers(int what) {
    if (what >= k_background) draw_area7_backdrop();
    if (what == k_with_actor_layer) draw_actor_layer();
    if (what >= k_background_and_foreground) draw_foreground_props();
}

// One frame into the framebuffer at the view, finished on the GPU; false if the target would not start.
bool render_frame(FBONative& framebuffer, int what) {
    if (!framebuffer.Start()) return false;
    fw_clear_screen(0, 0, 0);
    fw_set_matrix(1, 0, 0, 1, static_cast<float>(static_cast<int>(-camera_x)),
                  static_cast<float>(static_cast<int>(-camera_y)));
    draw_layers(what);
    fw_flush_graphics();
    framebuffer.Finish();
    glFinish();
    return true;
}

// One frame more, recorded, to count what the layers ask for; then the counters of the run.
void report_frames(benchmark::State& state, int what, long long frames) {
    fw_draw_record_clear();
    fw_draw_record_enable(true);
    draw_layers(what);
    const auto draws = static_cast<long long>(fw_draw_record().size());
    fw_draw_record_enable(false);
    fw_draw_record_clear();
    fw_flush_graphics();
    state.counters["props"] = benchmark::Counter(static_cast<double>(prop_list->count()));
    state.counters["draws_per_frame"] = benchmark::Counter(static_cast<double>(draws));
    state.counters["gl_draw_calls_per_frame"] =
        benchmark::Counter(frames > 0 ? static_cast<double>(fw_gl_draw_calls()) / static_cast<double>(frames) : 0.0);
}

void BM_TowerFrame(benchmark::State& state) {
    const int what = static_cast<int>(state.range(0));
    const int which = static_cast<int>(state.range(1));
    init_globals();
    create_entity_lists();
    build_tower_prop_list(which);
    if (!make_layer_images()) {
        state.SkipWithError("the layers' images could not be made");
        return;
    }
    auto target = fw_create_surface(k_target_w, k_target_h);
    FBONative framebuffer;
    if (!target || !framebuffer.Generate() || !framebuffer.AttachImage(*target)) {
        state.SkipWithError("no framebuffer object");
        return;
    }
    current_area = 7;
    level_frame = 1000;
    area_progress = 3;
    fw_render_device = fw_graphics_device;
    fw_gl_draw_calls_reset();
    fw_draw_record_clear();
    long long frames = 0;
    int tick = 0;
    for (auto _ : state) {
        camera_x = k_view_first_x + static_cast<float>((tick * 7) % static_cast<int>(k_view_last_x - k_view_first_x));
        camera_y = k_view_y;
        anim_step_8_4 = tick / 8 % 4;
        anim_step_4_10 = tick / 4 % 10;
        anim_step_5_4 = tick / 5 % 4;
        if (!render_frame(framebuffer, what)) {
            state.SkipWithError("the framebuffer did not start");
            break;
        }
        ++frames;
        ++tick;
    }
    report_frames(state, what, frames);
    fw_render_device = nullptr;
    framebuffer.Free();
    init_globals();
}
BENCHMARK(BM_TowerFrame)
    ->ArgsProduct({{k_clear_only, k_background, k_background_and_foreground}, {k_made_up_props, k_area_props}})
    ->ArgNames({"layers", "area_props"})
    ->Unit(benchmark::kMillisecond);

// The same frames with no render device: the walks, the painters' look-ups and the sprite entry
// point's own work, without the GL batching and the rasteriser.
void BM_TowerWalks(benchmark::State& state) {
    const int what = static_cast<int>(state.range(0));
    const int which = static_cast<int>(state.range(1));
    init_globals();
    create_entity_lists();
    build_tower_prop_list(which);
    if (!make_layer_images()) {
        state.SkipWithError("the layers' images could not be made");
        return;
    }
    current_area = 7;
    level_frame = 1000;
    area_progress = 3;
    fw_render_device = nullptr;
    int tick = 0;
    for (auto _ : state) {
        camera_x = k_view_first_x + static_cast<float>((tick * 7) % static_cast<int>(k_view_last_x - k_view_first_x));
        camera_y = k_view_y;
        anim_step_8_4 = tick / 8 % 4;
        draw_layers(what);
        ++tick;
    }
    init_globals();
}
BENCHMARK(BM_TowerWalks)
    ->ArgsProduct({{k_background, k_background_and_foreground}, {k_made_up_props, k_area_props}})
    ->ArgNames({"layers", "area_props"})
    ->Unit(benchmark::kMicrosecond);

// ---- The arena's frame -----------------------------------------------------------------------------------

constexpr float k_arena_view_x = 8328.0f;
constexpr float k_arena_view_y = 1395.0f;
constexpr float k_roof_high = 100.0f;   // the arena's walls still drawn
constexpr float k_roof_low = 2800.0f;   // the roof picture over the view
constexpr int k_debris_shots = 6;

// The arena after the ride: its part of the area built as a restart there builds it, the props
// below the view's top + 320 dropped as the lift's clearing drops them, a few debris shots.
void arena_world(float roof) {
    init_globals();
    create_entity_lists();
    current_area = 7;
    area7_checkpoint = 1;
    build_area7_props(area7_prop_table);
    std::vector<std::shared_ptr<c_dun>> kept;
    for (const auto& prop : *prop_list)
        if (!(prop->y > k_arena_view_y + 320.0f)) kept.push_back(prop);
    prop_list->clear();
    for (const auto& prop : kept) prop_list->add_last(prop);
    for (int i = 0; i < k_debris_shots; ++i) {
        auto shot = std::make_shared<c_pats>();
        shot->kind = 107;
        shot->x = k_arena_view_x + 40.0f * static_cast<float>(i);
        shot->y = k_arena_view_y + 20.0f * static_cast<float>(i);
        shot->ib = i % 3;
        enemy_shot_list->add_last(shot);
    }
    level_frame = 20000;
    post_boot_frames = 30000;
    area_progress = 14;
    ending_request = 0;
    camera_x = k_arena_view_x;
    camera_y = k_arena_view_y;
    arena_roof_distance = roof;
    arena_backdrop_y1 = 12.0f;
    arena_backdrop_y2 = 7.5f;
    arena_backdrop_y3 = 3.0f;
}

// The last boss as it hangs at the lift's rest, fighting (its state-0 pieces: layers 0 to 2 of its six;
// 3 to 5 show only from state 17), with its two glands spraying, its two pods on the floor with their
// cables and wounds, and a column of part 9 landed with its core.
constexpr float k_boss_x = 8326.0f;
constexpr float k_boss_y = 1388.7f;  // 249 and the ride after its making
constexpr int k_boss_line = 1496;    // final_boss_y there
constexpr float k_column_x = 8470.0f;
constexpr float k_column_floor_y = 1613.6f;
constexpr int k_column_pieces = 6;

c_med& add_actor(int kind, float x, float y) {
    auto actor = std::make_shared<c_med>();
    actor->kind = kind;
    actor->x = x;
    actor->y = y;
    actor_list->add_last(actor);
    return *actor;
}

void place_last_boss() {
    c_med& boss = add_actor(98, k_boss_x, k_boss_y);
    boss.f6 = k_boss_x + 107.0f;
    boss.f8 = k_boss_y + 87.0f;
    boss.f7 = k_boss_x + 216.0f;
    boss.f19 = k_boss_y + 87.0f;
    boss.i33 = 4;
    boss.i32 = 10;
    boss.p1_hits = 3;
    boss.p2_hits = -1;
    final_boss_y = k_boss_line;
    for (int side : {0, 1}) {
        c_med& gland = add_actor(99, side == 0 ? 8384.0f : 8513.0f, k_boss_y - 2.0f);
        gland.i6 = side;
        gland.state = 4;
        gland.frame = 10;
    }
    for (int side : {1, 2}) {
        c_med& pod = add_actor(100, side == 1 ? 8368.0f : 8570.0f, 1578.0f);
        pod.i6 = side;
        pod.state = 1;
        pod.frame = 2;
    }
    for (int index = 0; index < k_column_pieces; ++index) {
        c_med& piece = add_actor(101, k_column_x, k_column_floor_y - 11.0f * static_cast<float>(index));
        piece.i5 = index;
        piece.i6 = index == 1 ? 99 : 9;
        piece.frame = 1;
    }
}

// The boss's and its parts' own counters turn as their behaviours turn them.
void animate_last_boss(int tick) {
    anim_step_3_12 = tick / 3 % 12;
    for (const auto& actor : *actor_list) {
        actor->i2 = tick / 2 % 5;
        if (actor->kind == 98) {
            actor->frame = tick / 8 % 4;
            actor->i1 = tick / 4 % 16;
            actor->i8 = tick / 5 % 8;
            actor->i23 = tick / 4 % 14;
            actor->i24 = tick / 4 % 5;
            actor->i44 = tick / 6 % 5;
        }
        if (actor->kind == 99) actor->i1 = 8 + tick / 5 % 6;
        if (actor->kind == 100) actor->i1 = tick % 8;
    }
}

// The boss collapsing (state 18) through the end of its count, 440 to 447 over and over: the view
// flashes white on every other frame, under the arena's walls.
constexpr int k_collapse_state = 18;
constexpr int k_flash_count_from = 440;
constexpr int k_flash_count_span = 8;

void collapse_last_boss(int tick) {
    for (const auto& actor : *actor_list) {
        if (actor->kind != 98) continue;
        actor->state = k_collapse_state;
        actor->i1 = k_flash_count_from + tick % k_flash_count_span;
    }
}

void BM_ArenaFrame(benchmark::State& state) {
    const int what = static_cast<int>(state.range(0));
    const float roof = state.range(1) != 0 ? k_roof_low : k_roof_high;
    const bool collapsing = state.range(2) != 0;
    arena_world(roof);
    if (what == k_with_actor_layer || collapsing) place_last_boss();
    if (!make_layer_images()) {
        state.SkipWithError("the layers' images could not be made");
        return;
    }
    auto target = fw_create_surface(k_target_w, k_target_h);
    FBONative framebuffer;
    if (!target || !framebuffer.Generate() || !framebuffer.AttachImage(*target)) {
        state.SkipWithError("no framebuffer object");
        return;
    }
    fw_render_device = fw_graphics_device;
    fw_gl_draw_calls_reset();
    fw_draw_record_clear();
    long long frames = 0;
    int tick = 0;
    for (auto _ : state) {
        // The arena's walls creep as the script moves them; the shaft with the roof.
        arena_backdrop_y1 = 12.0f + 0.25f * static_cast<float>(tick % 40);
        anim_step_8_4 = tick / 8 % 4;
        anim_step_4_10 = tick / 4 % 10;
        anim_step_5_4 = tick / 5 % 4;
        if (what == k_with_actor_layer) animate_last_boss(tick);
        if (collapsing) collapse_last_boss(tick);
        if (!render_frame(framebuffer, what)) {
            state.SkipWithError("the framebuffer did not start");
            break;
        }
        ++frames;
        ++tick;
    }
    report_frames(state, what, frames);
    fw_render_device = nullptr;
    framebuffer.Free();
    init_globals();
}
BENCHMARK(BM_ArenaFrame)
    ->ArgsProduct({{k_clear_only, k_background, k_background_and_foreground, k_with_actor_layer}, {0, 1}, {0}})
    ->ArgsProduct({{k_background_and_foreground, k_with_actor_layer}, {0}, {1}})
    ->ArgNames({"layers", "roof_low", "collapse"})
    ->Unit(benchmark::kMillisecond);

// The arena's frames with no render device: the tile loop, the walks and the sprite entry point's
// own work.
void BM_ArenaWalks(benchmark::State& state) {
    const int what = static_cast<int>(state.range(0));
    const float roof = state.range(1) != 0 ? k_roof_low : k_roof_high;
    arena_world(roof);
    if (what == k_with_actor_layer) place_last_boss();
    if (!make_layer_images()) {
        state.SkipWithError("the layers' images could not be made");
        return;
    }
    fw_render_device = nullptr;
    int tick = 0;
    for (auto _ : state) {
        arena_backdrop_y1 = 12.0f + 0.25f * static_cast<float>(tick % 40);
        anim_step_8_4 = tick / 8 % 4;
        if (what == k_with_actor_layer) animate_last_boss(tick);
        draw_layers(what);
        ++tick;
    }
    init_globals();
}
BENCHMARK(BM_ArenaWalks)
    ->ArgsProduct({{k_background, k_background_and_foreground, k_with_actor_layer}, {0, 1}})
    ->ArgNames({"layers", "roof_low"})
    ->Unit(benchmark::kMicrosecond);

// ---- The tower's build ---------------------------------------------------------------------------------

// The area at the update in which the view passes the tower's head (x 5050): the upper level's props
// built, no section pending but the tower's, past every timed event, one player's game, offline.
void tower_head_world() {
    init_globals();
    create_entity_lists();
    current_area = 7;
    area7_checkpoint = 0;
    player_count = 1;
    players_in_play = 1;
    difficulty = u"normal";
    update_rate = 60;
    build_area7_props(area7_prop_table);
    level_frame = 1000;
    area_section_step = 1;
    camera_x = 5051.0f;
    camera_y = 0.0f;
    area_progress = 0;
}

// The tower's builder alone: five scans of the area's 2,146 records, 1,338 props appended (to an
// empty list: appending costs the same whatever the list holds).
void BM_TowerPropBuild(benchmark::State& state) {
    tower_head_world();
    for (auto _ : state) {
        state.PauseTiming();
        prop_list->clear();
        state.ResumeTiming();
        build_area7_tower_props(area7_prop_table);
    }
    state.counters["props_appended"] = benchmark::Counter(static_cast<double>(prop_list->count()));
    init_globals();
}
BENCHMARK(BM_TowerPropBuild)->Unit(benchmark::kMicrosecond);

// The whole script update that builds the tower: the tower's head (boxes and slopes), the clearing
// behind the view and the tower's props.
void BM_TowerBuildUpdate(benchmark::State& state) {
    auto app = std::make_shared<c_base>();
    for (auto _ : state) {
        state.PauseTiming();
        tower_head_world();
        state.ResumeTiming();
        run_area7_script(*app);
    }
    state.counters["props"] = benchmark::Counter(static_cast<double>(prop_list->count()));
    state.counters["boxes"] = benchmark::Counter(static_cast<double>(colbox_list->count()));
    state.counters["section_step"] = benchmark::Counter(static_cast<double>(area_section_step));
    init_globals();
}
BENCHMARK(BM_TowerBuildUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zv

ZV_BENCHMARK_MAIN_IN_HIDDEN_WINDOW()
