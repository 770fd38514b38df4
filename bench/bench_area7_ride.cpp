// One update of area 7's lift while it climbs (progress 7): every prop but the lift's floor, every
// actor but the side pods and the backdrop move by the lift's speed, one walk per list. The lists
// are the area's whole: every buildable prop of its table (the starting part and the tower's) and
// every actor of its spawn table, plus 60 enemy shots of which half ride with the scenery.
// Reports the time of the arena's update alone and of the whole script update around it.
//
//   cd build && ./bench_area7_ride
#include <benchmark/benchmark.h>

#include <memory>

#include "actors/actor.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/globals.h"
#include "data/level_tables.h"
#include "data/settings.h"
#include "data/world.h"
#include "levels/area7_arena.h"
#include "levels/area_scripts.h"
#include "levels/level_builders.h"
#include "shell/base.h"
#include "shell/shell_state.h"

namespace zv {
namespace {

void ride_world() {
    init_globals();
    create_entity_lists();
    current_area = 7;
    area7_checkpoint = 0;
    player_count = 1;
    players_in_play = 1;
    difficulty = u"normal";
    update_rate = 60;
    build_area7_props(area7_prop_table);
    build_area7_tower_props(area7_prop_table);
    spawn_level_actors(last_record_start(area7_spawn_table, k_spawn_record_size), area7_spawn_table);
    for (int i = 0; i < 60; ++i) spawn_enemy_shot(i % 2 == 0 ? 91 : 12, 8300 + i, 1400, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    level_frame = 1000;
    area_section_step = 9;
    camera_x = 8328.0f;
    camera_y = 1445.0f;
}

// Back to the middle of the climb, so that every update measured is a climbing one.
void mid_climb() {
    area_progress = 7;
    arena_lift_distance = 1800.0f;
    area7_scroll_speed = 3.0f;
}

void BM_RideUpdate(benchmark::State& state) {
    ride_world();
    for (auto _ : state) {
        mid_climb();
        run_area7_arena();
    }
    state.counters["props"] = benchmark::Counter(static_cast<double>(prop_list->count()));
    state.counters["actors"] = benchmark::Counter(static_cast<double>(actor_list->count()));
    state.counters["shots"] = benchmark::Counter(static_cast<double>(enemy_shot_list->count()));
    init_globals();
}
BENCHMARK(BM_RideUpdate)->Unit(benchmark::kMicrosecond);

// The whole script update of the climb (holds, camera, props behind the view, the arena).
void BM_RideScriptUpdate(benchmark::State& state) {
    auto app = std::make_shared<c_base>();
    ride_world();
    for (auto _ : state) {
        mid_climb();
        run_area7_script(*app);
    }
    state.counters["props"] = benchmark::Counter(static_cast<double>(prop_list->count()));
    init_globals();
}
BENCHMARK(BM_RideScriptUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
