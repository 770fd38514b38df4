// Replays a script through the headless runner, from a clean world, several times, and reports:
// simulation updates per second without rendering (and as a multiple of real time at 60 updates a
// second), for the whole replay and for the part after the title took over; the slowest single
// update of the boot; the render time per frame (waiting for the GPU) and the GL draw calls per
// frame; and the peak resident memory. For every replay and every stretch it also names the
// slowest update and the slowest render and the update where each happened, so that a stall can
// be found.
//
// The replays without rendering run every update at once. Those with rendering run the boot at
// real speed, an update every 60th of a second as the game does (the decoding threads work
// between the updates as they do for a player), and the rest at once; their slowest update of the
// boot against their mean render is the boot's stall in frames.
//
// Every replay runs in a process of its own, so each starts from the world a fresh program has and
// its peak memory is its own. Needs a display: run under xvfb-run (Mesa software OpenGL), from a
// folder holding data/content.pak (the build folder), like the tests.
//
//   bench_replay [--script FILE] [--updates N] [--repeats R] [--unpaced-boot] [--frames NAME:FIRST:LAST]...
//
// --unpaced-boot runs the boot of the replays with rendering at once too.
//
// --frames measures a stretch of the picture on its own (up to four of them): the renders that
// follow updates FIRST to LAST, with their render time (GPU work included), the layers' own CPU
// and the GL draw calls per frame; e.g. the title with its menu open and the save-slot page of
// tests/scripts/title_menu_and_slots.txt. The same stretch's updates FIRST to LAST are timed too,
// in the replays without rendering. The area-1 boss's death, its explosions, smoke and pieces
// while soldiers come in: tests/scripts/area1_boss_death.txt with --frames death:2646:2795.
//
// A script that loads a save slot from the folder's data/ may have the game write that slot again
// (an area's checkpoint, the next area): the slots found when the program starts are put back before
// every replay, so each replay plays the same game, and again at the end.
//
// Today's script: the boot, the title hand-off on update 70, then 600 updates of the title.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "content/save_slots.h"
#include "replay_in_child.h"
#include "runner.h"
#include "script.h"

namespace {

using zv::headless::RunMeasures;
using zv::headless::RunOptions;

// A stretch of renders measured on its own: those after updates first to last.
struct FrameWindow {
    std::string name;
    int first = 0;
    int last = 0;
};
constexpr std::size_t k_max_windows = 4;

struct WindowFigures {
    int renders = 0;
    double render_ms_mean = 0;
    double render_ms_max = 0;
    double game_ms_mean = 0;
    double draw_calls_per_frame = 0;
    double update_ms_mean = 0;  // the game's update operation over updates first to last
    double update_ms_max = 0;
    int update_max_at = 0;      // the update of update_ms_max
    // The same updates' main-thread CPU: what the update itself worked, without the turns other
    // processes took on a busy machine.
    double update_cpu_ms_mean = 0;
    double update_cpu_ms_max = 0;
    int render_max_after = 0;   // the update the slowest render followed
};

// The slowest of a run's updates from..to (counted from 1) and the slowest of the renders after
// them: time and where.
struct Slowest {
    double update_ms = 0;
    int update = 0;
    double render_ms = 0;
    int render_after = 0;
};

// What one replay sends back to the bench.
struct ReplayFigures {
    int ok = 0;
    int updates = 0;
    int title_update = 0;
    double loop_seconds = 0;           // the whole replay, host passes included
    double after_title_seconds = 0;    // from the end of the title's first update to the end
    double slowest_boot_update_ms = 0;
    int slowest_boot_update = 0;
    double most_boot_update_cpu_ms = 0;  // the boot update whose main thread worked longest
    int most_boot_update_cpu = 0;
    double render_ms_mean = 0;
    double render_ms_max = 0;
    double draw_calls_per_frame = 0;
    // The renders after the title took over (the world's layers at work, not the loading screen).
    double title_render_game_ms_mean = 0;
    double title_render_game_ms_max = 0;
    double title_draw_calls_per_frame = 0;
    int renders = 0;
    Slowest slowest;  // over the whole replay
    double slowest_boot_render_ms = 0;  // a render before the title took over
    std::array<WindowFigures, k_max_windows> windows{};
    long peak_rss_kb = 0;  // filled in by the bench from the finished process
};

Slowest slowest_of(const RunMeasures& m, int first, int last) {
    Slowest s;
    for (int u = std::max(first, 1); u <= last && u <= static_cast<int>(m.update_ms.size()); ++u) {
        const double ms = m.update_ms[static_cast<std::size_t>(u - 1)];
        if (ms > s.update_ms) {
            s.update_ms = ms;
            s.update = u;
        }
    }
    for (std::size_t r = 0; r < m.render_after.size(); ++r) {
        if (m.render_after[r] < first || m.render_after[r] > last || m.render_ms[r] <= s.render_ms) continue;
        s.render_ms = m.render_ms[r];
        s.render_after = m.render_after[r];
    }
    return s;
}

WindowFigures window_figures_of(const RunMeasures& m, const FrameWindow& w) {
    WindowFigures f;
    double sum = 0, game_sum = 0;
    long long calls = 0;
    for (std::size_t r = 0; r < m.render_after.size(); ++r) {
        if (m.render_after[r] < w.first || m.render_after[r] > w.last) continue;
        ++f.renders;
        sum += m.render_ms[r];
        game_sum += m.render_game_ms[r];
        calls += m.render_draw_calls[r];
    }
    const Slowest slowest = slowest_of(m, w.first, w.last);
    f.render_ms_max = slowest.render_ms;
    f.render_max_after = slowest.render_after;
    if (f.renders > 0) {
        f.render_ms_mean = sum / f.renders;
        f.game_ms_mean = game_sum / f.renders;
        f.draw_calls_per_frame = static_cast<double>(calls) / f.renders;
    }
    double update_sum = 0;
    int updates = 0;
    for (int u = std::max(w.first, 1); u <= w.last && u <= static_cast<int>(m.update_ms.size()); ++u) {
        update_sum += m.update_ms[static_cast<std::size_t>(u - 1)];
        ++updates;
    }
    if (updates > 0) f.update_ms_mean = update_sum / updates;
    f.update_ms_max = slowest.update_ms;
    f.update_max_at = slowest.update;
    double cpu_sum = 0;
    int cpu_updates = 0;
    for (int u = std::max(w.first, 1); u <= w.last && u <= static_cast<int>(m.update_cpu_ms.size()); ++u) {
        const double ms = m.update_cpu_ms[static_cast<std::size_t>(u - 1)];
        cpu_sum += ms;
        f.update_cpu_ms_max = std::max(f.update_cpu_ms_max, ms);
        ++cpu_updates;
    }
    if (cpu_updates > 0) f.update_cpu_ms_mean = cpu_sum / cpu_updates;
    return f;
}

ReplayFigures figures_of(const RunMeasures& m, const std::vector<FrameWindow>& windows) {
    ReplayFigures f;
    for (std::size_t w = 0; w < windows.size() && w < k_max_windows; ++w) f.windows[w] = window_figures_of(m, windows[w]);
    f.ok = 1;
    f.updates = static_cast<int>(m.update_ms.size());
    f.title_update = m.title_update;
    f.loop_seconds = m.loop_seconds;
    if (m.title_update > 0 && m.title_update < f.updates)
        f.after_title_seconds = m.update_end_seconds.back() - m.update_end_seconds[static_cast<std::size_t>(m.title_update - 1)];
    const int boot_end = m.title_update > 0 ? m.title_update : f.updates;
    const Slowest boot = slowest_of(m, 0, boot_end);
    f.slowest_boot_update_ms = boot.update_ms;
    f.slowest_boot_update = boot.update;
    for (int u = 1; u <= boot_end && u <= static_cast<int>(m.update_cpu_ms.size()); ++u) {
        const double ms = m.update_cpu_ms[static_cast<std::size_t>(u - 1)];
        if (ms <= f.most_boot_update_cpu_ms) continue;
        f.most_boot_update_cpu_ms = ms;
        f.most_boot_update_cpu = u;
    }
    f.slowest_boot_render_ms = boot.render_ms;
    f.slowest = slowest_of(m, 0, f.updates);
    f.renders = static_cast<int>(m.render_ms.size());
    if (f.renders > 0) {
        double sum = 0;
        for (double ms : m.render_ms) sum += ms;
        f.render_ms_mean = sum / f.renders;
        f.render_ms_max = *std::max_element(m.render_ms.begin(), m.render_ms.end());
        f.draw_calls_per_frame = static_cast<double>(m.draw_calls) / f.renders;
        double game_sum = 0;
        long long calls = 0;
        int after = 0;
        for (std::size_t r = 0; r < m.render_after.size(); ++r) {
            if (m.title_update == 0 || m.render_after[r] <= m.title_update) continue;
            game_sum += m.render_game_ms[r];
            calls += m.render_draw_calls[r];
            f.title_render_game_ms_max = std::max(f.title_render_game_ms_max, m.render_game_ms[r]);
            ++after;
        }
        if (after > 0) {
            f.title_render_game_ms_mean = game_sum / after;
            f.title_draw_calls_per_frame = static_cast<double>(calls) / after;
        }
    }
    return f;
}

// The save slots of the working folder's data/ as they were when the program started (none where
// a slot had no file), written back before each replay.
struct SlotFiles {
    std::vector<std::optional<std::string>> bytes;

    static std::filesystem::path path(int slot) { return "data/save_" + std::to_string(slot) + ".dat"; }

    static SlotFiles take() {
        SlotFiles s;
        for (int slot = 1; slot <= zv::k_save_slot_count; ++slot) {
            std::ifstream in(path(slot), std::ios::binary);
            if (!in) {
                s.bytes.emplace_back();
                continue;
            }
            s.bytes.emplace_back(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        }
        return s;
    }

    void put_back() const {
        for (int slot = 1; slot <= zv::k_save_slot_count; ++slot) {
            const std::optional<std::string>& b = bytes[static_cast<std::size_t>(slot - 1)];
            std::error_code ignored;
            if (!b) {
                std::filesystem::remove(path(slot), ignored);
                continue;
            }
            std::ofstream(path(slot), std::ios::binary | std::ios::trunc) << *b;
        }
    }
};

// One replay in a child process.
ReplayFigures replay(const RunOptions& options, const std::vector<FrameWindow>& windows) {
    return zv::bench::run_in_child<ReplayFigures>([&] {
        RunMeasures measures;
        RunOptions mine = options;
        std::FILE* sink = std::fopen("/dev/null", "w");
        mine.state_out = sink ? sink : stdout;
        const int result = zv::headless::run_headless(mine, &measures);
        return result == 0 ? figures_of(measures, windows) : ReplayFigures{};
    });
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

struct Spread {
    double median, low, high;
};

template <class Get>
Spread spread(const std::vector<ReplayFigures>& runs, Get get) {
    std::vector<double> v;
    for (const ReplayFigures& f : runs) v.push_back(get(f));
    return {median(v), *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end())};
}

void line(const char* label, const Spread& s, const char* unit, int decimals) {
    std::printf("  %-34s %10.*f %s   (%.*f .. %.*f)\n", label, decimals, s.median, unit, decimals, s.low, decimals, s.high);
}

}  // namespace

int main(int argc, char** argv) {
    std::string script_path = std::string(ZV_SCRIPTS_DIR) + "/title_idle.txt";
    int updates = 670;
    int repeats = 5;
    bool paced_boot = true;
    std::vector<FrameWindow> windows;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--script" && i + 1 < argc) {
            script_path = argv[++i];
        } else if (a == "--updates" && i + 1 < argc) {
            updates = std::atoi(argv[++i]);
        } else if (a == "--repeats" && i + 1 < argc) {
            repeats = std::atoi(argv[++i]);
        } else if (a == "--unpaced-boot") {
            paced_boot = false;
        } else if (a == "--frames" && i + 1 < argc && windows.size() < k_max_windows) {
            const std::string window = argv[++i];
            const std::size_t c1 = window.find(':');
            const std::size_t c2 = c1 == std::string::npos ? c1 : window.find(':', c1 + 1);
            if (c2 == std::string::npos) {
                std::fprintf(stderr, "bench_replay: --frames takes NAME:FIRST:LAST\n");
                return 2;
            }
            windows.push_back({window.substr(0, c1), std::atoi(window.substr(c1 + 1, c2 - c1 - 1).c_str()),
                               std::atoi(window.substr(c2 + 1).c_str())});
        } else {
            std::fprintf(stderr, "usage: %s [--script FILE] [--updates N] [--repeats R] [--unpaced-boot] [--frames NAME:FIRST:LAST]...\n",
                         argv[0]);
            return 2;
        }
    }
    if (updates < 1 || repeats < 1) {
        std::fprintf(stderr, "bench_replay: --updates and --repeats must be at least 1\n");
        return 2;
    }

    RunOptions options;
    options.updates = updates;
    options.measure = true;
    try {
        options.script = zv::headless::load_script(script_path);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_replay: %s\n", e.what());
        return 2;
    }
    if (!zv::headless::ensure_content_pack()) return 1;

    const SlotFiles slots = SlotFiles::take();
    std::vector<ReplayFigures> simulated, rendered;
    for (int r = 0; r < repeats; ++r) {
        options.render = false;
        options.realtime_boot = false;
        slots.put_back();
        simulated.push_back(replay(options, windows));
        options.render = true;
        options.realtime_boot = paced_boot;
        slots.put_back();
        rendered.push_back(replay(options, windows));
        slots.put_back();
        if (!simulated.back().ok || !rendered.back().ok) {
            std::fprintf(stderr, "bench_replay: replay %d failed (a display is needed: run under xvfb-run)\n", r + 1);
            return 1;
        }
    }

    const ReplayFigures& first = simulated.front();
    std::printf("Replay of %s: %d updates, the title from update %d; %d replays of each kind,\n"
                "each from a clean world in a process of its own. Median (lowest .. highest).\n\n",
                script_path.c_str(), first.updates, first.title_update, repeats);
    std::printf("Simulation, no render pass:\n");
    line("whole replay", spread(simulated, [](const ReplayFigures& f) { return f.loop_seconds; }), "s", 3);
    line("updates per second, whole replay", spread(simulated, [](const ReplayFigures& f) { return f.updates / f.loop_seconds; }), "/s", 0);
    line("  x real time at 60 Hz", spread(simulated, [](const ReplayFigures& f) { return f.updates / f.loop_seconds / 60.0; }), "x", 1);
    if (first.title_update > 0 && first.title_update < first.updates) {
        const auto title_rate = [](const ReplayFigures& f) { return (f.updates - f.title_update) / f.after_title_seconds; };
        line("updates per second, after the title", spread(simulated, title_rate), "/s", 0);
        line("  x real time at 60 Hz", spread(simulated, [&](const ReplayFigures& f) { return title_rate(f) / 60.0; }), "x", 1);
    }
    line("slowest update of the boot", spread(simulated, [](const ReplayFigures& f) { return f.slowest_boot_update_ms; }), "ms", 1);
    std::printf("  (slowest in replay 1: update %d)\n", first.slowest_boot_update);
    line("peak resident memory", spread(simulated, [](const ReplayFigures& f) { return f.peak_rss_kb / 1024.0; }), "MB", 1);

    std::printf("\nWith the render pass (%d renders a replay; the boot %s):\n", rendered.front().renders,
                paced_boot ? "at real speed, 60 updates a second" : "at once");
    line("render time per frame, mean", spread(rendered, [](const ReplayFigures& f) { return f.render_ms_mean; }), "ms", 3);
    line("render time per frame, slowest", spread(rendered, [](const ReplayFigures& f) { return f.render_ms_max; }), "ms", 3);
    line("GL draw calls per frame", spread(rendered, [](const ReplayFigures& f) { return f.draw_calls_per_frame; }), "", 1);
    line("slowest update of the boot", spread(rendered, [](const ReplayFigures& f) { return f.slowest_boot_update_ms; }), "ms", 1);
    line("  over the mean render", spread(rendered, [](const ReplayFigures& f) {
             return f.render_ms_mean > 0 ? f.slowest_boot_update_ms / f.render_ms_mean : 0.0;
         }), "x", 1);
    line("boot update of most main-thread CPU", spread(rendered, [](const ReplayFigures& f) { return f.most_boot_update_cpu_ms; }), "ms", 1);
    std::printf("  (in replay 1: update %d; the CPU time leaves out waiting for the decoding threads and\n"
                "   other processes' turns on a busy machine)\n", rendered.front().most_boot_update_cpu);
    line("slowest render of the boot", spread(rendered, [](const ReplayFigures& f) { return f.slowest_boot_render_ms; }), "ms", 1);
    if (first.title_update > 0) {
        line("after the title: the layers' own CPU, mean",
             spread(rendered, [](const ReplayFigures& f) { return f.title_render_game_ms_mean; }), "ms", 3);
        line("after the title: the layers' own CPU, slowest",
             spread(rendered, [](const ReplayFigures& f) { return f.title_render_game_ms_max; }), "ms", 3);
        line("after the title: GL draw calls per frame",
             spread(rendered, [](const ReplayFigures& f) { return f.title_draw_calls_per_frame; }), "", 1);
    }
    for (std::size_t w = 0; w < windows.size(); ++w) {
        const auto of = [w](const ReplayFigures& f) { return f.windows[w]; };
        std::printf("  %s (renders after updates %d to %d, %d a replay):\n", windows[w].name.c_str(), windows[w].first,
                    windows[w].last, of(rendered.front()).renders);
        line("  render time per frame, mean", spread(rendered, [&](const ReplayFigures& f) { return of(f).render_ms_mean; }), "ms", 3);
        line("  render time per frame, slowest", spread(rendered, [&](const ReplayFigures& f) { return of(f).render_ms_max; }), "ms", 3);
        line("  the layers' own CPU, mean", spread(rendered, [&](const ReplayFigures& f) { return of(f).game_ms_mean; }), "ms", 3);
        line("  GL draw calls per frame", spread(rendered, [&](const ReplayFigures& f) { return of(f).draw_calls_per_frame; }), "", 1);
        line("  update time, mean (no render)", spread(simulated, [&](const ReplayFigures& f) { return of(f).update_ms_mean; }), "ms", 3);
        line("  update time, slowest (no render)", spread(simulated, [&](const ReplayFigures& f) { return of(f).update_ms_max; }), "ms", 3);
        line("  update CPU, mean (no render)", spread(simulated, [&](const ReplayFigures& f) { return of(f).update_cpu_ms_mean; }), "ms", 3);
        line("  update CPU, slowest (no render)", spread(simulated, [&](const ReplayFigures& f) { return of(f).update_cpu_ms_max; }), "ms", 3);
    }
    line("whole replay", spread(rendered, [](const ReplayFigures& f) { return f.loop_seconds; }), "s", 3);
    line("peak resident memory", spread(rendered, [](const ReplayFigures& f) { return f.peak_rss_kb / 1024.0; }), "MB", 1);

    // Where each replay stalled: its slowest update without rendering, and its slowest update and
    // slowest render with it, each with its update.
    std::printf("\nSlowest update and render of each replay: no render pass | with it (update in brackets)\n");
    const auto stall_line = [](const char* label, const Slowest& alone, const Slowest& drawn) {
        std::printf("  %-18s update %8.2f ms (%d) | update %8.2f ms (%d), render %8.2f ms (after %d)\n", label,
                    alone.update_ms, alone.update, drawn.update_ms, drawn.update, drawn.render_ms, drawn.render_after);
    };
    for (int r = 0; r < repeats; ++r) {
        const ReplayFigures& alone = simulated[static_cast<std::size_t>(r)];
        const ReplayFigures& drawn = rendered[static_cast<std::size_t>(r)];
        std::printf(" replay %d\n", r + 1);
        stall_line("whole replay", alone.slowest, drawn.slowest);
        for (std::size_t w = 0; w < windows.size(); ++w) {
            const WindowFigures& a = alone.windows[w];
            const WindowFigures& d = drawn.windows[w];
            stall_line(windows[w].name.c_str(), {a.update_ms_max, a.update_max_at, 0, 0},
                       {d.update_ms_max, d.update_max_at, d.render_ms_max, d.render_max_after});
        }
    }
    return 0;
}
