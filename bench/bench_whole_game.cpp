// The whole game as a benchmark: the links of tests/whole_game/links.txt replayed rendered, in
// order, in one scratch folder that starts with nothing but the content pack, each link from the
// slot and options the one before it left, as the whole-game suite plays them. Each link is a
// process of its own (a player who saves, quits and comes back): its boot runs at real speed, an
// update every 60th of a second as the game does, and everything after the title at once, every
// render waiting for the GPU.
//
// It reports, for each stretch of the game (the boots, the title and its menus, each area from its
// status panel on, the ending), the mean and the slowest world update and render, each slowest with
// its link and update, and the peak resident memory there and where; then the slowest updates and
// renders of the whole chain, each with its link, update and stretch, and each link's peak resident
// memory. On a shared machine the wall-clock figures mostly measure the other processes, so it also
// gives the work itself: the update of most main-thread CPU time, and the render over which the
// whole process (the game's thread and the software renderer's) used the most CPU time.
//
//   bench_whole_game [--links FILE] [--repeats R] [--slowest N]
//
// Run from the build folder under a display (xvfb-run), as the tests run. FILE defaults to the
// project's tests/whole_game/links.txt; with R repeats every figure is the median of the
// replays, the lowest and highest in brackets.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "chain_links.h"
#include "replay_in_child.h"
#include "data/progress.h"
#include "runner.h"
#include "script.h"
#include "shell/shell_state.h"

namespace {

namespace fs = std::filesystem;
using zv::headless::ChainLink;

// The stretches: the boot (before the title takes over), the title and its menus, areas 1 to 7
// (their status panels and game-over screens included) and the ending with the game-end screen.
constexpr int k_boot = 0, k_title = 1, k_first_area = 2, k_ending = 9, k_stretches = 10;
constexpr int k_level_game_state = 11, k_game_over_game_state = 17, k_ending_game_state = 16;
constexpr int k_most_slowest = 10;

std::string stretch_name(int s) {
    if (s == k_boot) return "boot";
    if (s == k_title) return "title and menus";
    if (s == k_ending) return "ending";
    return "area " + std::to_string(s - k_first_area + 1);
}

struct Spot {
    double ms = 0;
    int update = 0;   // the update, or the update the render followed
    int stretch = 0;
    int link = 0;     // counted from 1
};

struct StretchFigures {
    int updates = 0;
    double update_ms_sum = 0;
    Spot slowest_update;
    Spot most_update_cpu;  // the update whose main thread worked longest (other processes' turns left out)
    int renders = 0;
    double render_ms_sum = 0;
    Spot slowest_render;
    double render_cpu_ms_sum = 0;  // the CPU time of every thread of the process over the render
    Spot most_render_cpu;
    long peak_rss_kb = 0;  // the most resident memory after any of its updates
    int peak_rss_update = 0, peak_rss_link = 0;
};

// What one link's replay sends back through the pipe.
struct LinkFigures {
    int ok = 0;
    std::array<StretchFigures, k_stretches> stretches{};
    std::array<Spot, k_most_slowest> slowest_updates{}, most_update_cpu{}, slowest_renders{}, most_render_cpu{};
    long peak_rss_kb = 0;  // the process's own peak, filled in by the parent
};

double process_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

long resident_kb() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f != nullptr) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Keeps the `slots` slowest spots, slowest first.
void keep_slowest(std::array<Spot, k_most_slowest>& list, const Spot& s) {
    if (s.ms <= list.back().ms) return;
    list.back() = s;
    std::sort(list.begin(), list.end(), [](const Spot& a, const Spot& b) { return a.ms > b.ms; });
}

// Plays one link in the current folder, in a child process.
LinkFigures replay_link(const ChainLink& link, int number) {
    return zv::bench::run_in_child<LinkFigures>([&] {
        LinkFigures f;
        std::vector<int> stretch_of(static_cast<std::size_t>(link.updates) + 1, k_boot);
        std::vector<long> rss_of(static_cast<std::size_t>(link.updates) + 1, 0);
        // The process's CPU time (every thread: the game's and the software renderer's) from the end
        // of each update to the start of the next, which is the render that follows it.
        std::vector<double> cpu_after(static_cast<std::size_t>(link.updates) + 1, 0.0);
        std::vector<double> render_cpu_of(static_cast<std::size_t>(link.updates) + 1, 0.0);
        bool title_reached = false;
        zv::headless::RunOptions options;
        options.updates = link.updates;
        options.render = true;
        options.realtime_boot = true;
        options.measure = true;
        std::FILE* sink = std::fopen("/dev/null", "w");
        options.state_out = sink ? sink : stdout;
        options.after_update = [&](int update) {
            title_reached = title_reached || zv::game_state == 1;
            int s = k_title;
            if (!title_reached) s = k_boot;
            else if (zv::game_state == k_ending_game_state) s = k_ending;
            else if ((zv::game_state == k_level_game_state || zv::game_state == k_game_over_game_state) &&
                     zv::current_area >= 1 && zv::current_area <= 7)
                s = k_first_area + zv::current_area - 1;
            stretch_of[static_cast<std::size_t>(update)] = s;
            rss_of[static_cast<std::size_t>(update)] = resident_kb();
            cpu_after[static_cast<std::size_t>(update)] = process_cpu_ms();
        };
        options.before_update = [&](int update) {
            if (update > 1)
                render_cpu_of[static_cast<std::size_t>(update - 1)] = process_cpu_ms() - cpu_after[static_cast<std::size_t>(update - 1)];
        };
        zv::headless::RunMeasures m;
        try {
            options.script = zv::headless::load_script(link.path.string());
            f.ok = zv::headless::run_headless(options, &m) == 0 ? 1 : 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bench_whole_game: %s\n", e.what());
        }
        for (std::size_t i = 0; f.ok && i < m.update_ms.size(); ++i) {
            const int update = static_cast<int>(i) + 1;
            const int s = stretch_of[static_cast<std::size_t>(update)];
            StretchFigures& st = f.stretches[static_cast<std::size_t>(s)];
            const Spot spot{m.update_ms[i], update, s, number};
            ++st.updates;
            st.update_ms_sum += spot.ms;
            if (spot.ms > st.slowest_update.ms) st.slowest_update = spot;
            const Spot cpu{m.update_cpu_ms[i], update, s, number};
            if (cpu.ms > st.most_update_cpu.ms) st.most_update_cpu = cpu;
            keep_slowest(f.most_update_cpu, cpu);
            if (rss_of[static_cast<std::size_t>(update)] > st.peak_rss_kb) {
                st.peak_rss_kb = rss_of[static_cast<std::size_t>(update)];
                st.peak_rss_update = update;
                st.peak_rss_link = number;
            }
            keep_slowest(f.slowest_updates, spot);
        }
        for (std::size_t r = 0; f.ok && r < m.render_ms.size(); ++r) {
            const int after = m.render_after[r];
            const int s = stretch_of[static_cast<std::size_t>(std::clamp(after, 0, link.updates))];
            StretchFigures& st = f.stretches[static_cast<std::size_t>(s)];
            const Spot spot{m.render_ms[r], after, s, number};
            ++st.renders;
            st.render_ms_sum += spot.ms;
            if (spot.ms > st.slowest_render.ms) st.slowest_render = spot;
            keep_slowest(f.slowest_renders, spot);
            const Spot cpu{render_cpu_of[static_cast<std::size_t>(std::clamp(after, 0, link.updates))], after, s, number};
            st.render_cpu_ms_sum += cpu.ms;
            if (cpu.ms > st.most_render_cpu.ms) st.most_render_cpu = cpu;
            keep_slowest(f.most_render_cpu, cpu);
        }
        return f;
    });
}

// One replay of the whole chain: the figures of each stretch over every link, and each link's.
struct ChainFigures {
    bool ok = false;
    std::array<StretchFigures, k_stretches> stretches{};
    std::vector<Spot> slowest_updates, most_update_cpu, slowest_renders, most_render_cpu;
    std::vector<long> link_peaks_kb;
    double seconds = 0;
};

ChainFigures replay_chain(const std::vector<ChainLink>& links, const fs::path& pack) {
    ChainFigures c;
    const fs::path folder = fs::temp_directory_path() / ("bench_whole_game_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    fs::create_symlink(pack, folder / "data/content.pak");
    const fs::path back = fs::current_path();
    fs::current_path(folder);
    const auto start = std::chrono::steady_clock::now();
    c.ok = true;
    for (std::size_t i = 0; i < links.size() && c.ok; ++i) {
        const LinkFigures f = replay_link(links[i], static_cast<int>(i) + 1);
        if (!f.ok) {
            std::fprintf(stderr, "bench_whole_game: link %zu (%s) failed\n", i + 1, links[i].input.c_str());
            c.ok = false;
            break;
        }
        for (int s = 0; s < k_stretches; ++s) {
            StretchFigures& to = c.stretches[static_cast<std::size_t>(s)];
            const StretchFigures& from = f.stretches[static_cast<std::size_t>(s)];
            to.updates += from.updates;
            to.update_ms_sum += from.update_ms_sum;
            if (from.slowest_update.ms > to.slowest_update.ms) to.slowest_update = from.slowest_update;
            if (from.most_update_cpu.ms > to.most_update_cpu.ms) to.most_update_cpu = from.most_update_cpu;
            to.renders += from.renders;
            to.render_ms_sum += from.render_ms_sum;
            if (from.slowest_render.ms > to.slowest_render.ms) to.slowest_render = from.slowest_render;
            to.render_cpu_ms_sum += from.render_cpu_ms_sum;
            if (from.most_render_cpu.ms > to.most_render_cpu.ms) to.most_render_cpu = from.most_render_cpu;
            if (from.peak_rss_kb > to.peak_rss_kb) {
                to.peak_rss_kb = from.peak_rss_kb;
                to.peak_rss_update = from.peak_rss_update;
                to.peak_rss_link = from.peak_rss_link;
            }
        }
        c.slowest_updates.insert(c.slowest_updates.end(), f.slowest_updates.begin(), f.slowest_updates.end());
        c.most_update_cpu.insert(c.most_update_cpu.end(), f.most_update_cpu.begin(), f.most_update_cpu.end());
        c.slowest_renders.insert(c.slowest_renders.end(), f.slowest_renders.begin(), f.slowest_renders.end());
        c.most_render_cpu.insert(c.most_render_cpu.end(), f.most_render_cpu.begin(), f.most_render_cpu.end());
        c.link_peaks_kb.push_back(f.peak_rss_kb);
    }
    c.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fs::current_path(back);
    fs::remove_all(folder);
    const auto slowest_first = [](const Spot& a, const Spot& b) { return a.ms > b.ms; };
    std::sort(c.slowest_updates.begin(), c.slowest_updates.end(), slowest_first);
    std::sort(c.most_update_cpu.begin(), c.most_update_cpu.end(), slowest_first);
    std::sort(c.slowest_renders.begin(), c.slowest_renders.end(), slowest_first);
    std::sort(c.most_render_cpu.begin(), c.most_render_cpu.end(), slowest_first);
    return c;
}

struct Spread {
    double median = 0, low = 0, high = 0;
    std::size_t median_run = 0;  // the replay that gave the median
};

template <class Get>
Spread spread(const std::vector<ChainFigures>& runs, Get get) {
    std::vector<std::pair<double, std::size_t>> v;
    for (std::size_t r = 0; r < runs.size(); ++r) v.push_back({get(runs[r]), r});
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2].first, v.front().first, v.back().first, v[v.size() / 2].second};
}

std::string shown(const Spread& s, int decimals) {
    char text[96];
    if (s.low == s.high)
        std::snprintf(text, sizeof text, "%.*f", decimals, s.median);
    else
        std::snprintf(text, sizeof text, "%.*f (%.*f..%.*f)", decimals, s.median, decimals, s.low, decimals, s.high);
    return text;
}

std::string where(const Spot& s) { return "link " + std::to_string(s.link) + " u" + std::to_string(s.update); }

}  // namespace

int main(int argc, char** argv) {
    std::string list = std::string(ZV_SOURCE_DIR) + "/tests/whole_game/links.txt";
    int repeats = 1, slowest = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--links" && i + 1 < argc) {
            list = argv[++i];
        } else if (a == "--repeats" && i + 1 < argc) {
            repeats = std::atoi(argv[++i]);
        } else if (a == "--slowest" && i + 1 < argc) {
            slowest = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--links FILE] [--repeats R] [--slowest N]\n", argv[0]);
            return 2;
        }
    }
    if (repeats < 1 || slowest < 1 || slowest > k_most_slowest) {
        std::fprintf(stderr, "bench_whole_game: --repeats must be at least 1, --slowest 1 to %d\n", k_most_slowest);
        return 2;
    }
    std::vector<ChainLink> links;
    try {
        links = zv::headless::read_chain_links(list, ZV_SOURCE_DIR);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_whole_game: %s\n", e.what());
        return 2;
    }
    if (!zv::headless::ensure_content_pack()) return 1;
    const fs::path pack = fs::absolute("data/content.pak");

    std::vector<ChainFigures> runs;
    for (int r = 0; r < repeats; ++r) {
        runs.push_back(replay_chain(links, pack));
        if (!runs.back().ok) return 1;
    }

    int total_updates = 0;
    for (const ChainLink& l : links) total_updates += l.updates;
    std::printf("The whole game: %zu links, %d updates, rendered; %d replay%s, each %s s\n", links.size(), total_updates,
                repeats, repeats == 1 ? "" : "s", shown(spread(runs, [](const ChainFigures& c) { return c.seconds; }), 1).c_str());
    std::printf("%-15s %7s %15s %26s %26s %15s %26s %26s %24s\n", "stretch", "updates", "update mean ms",
                "update slowest ms (where)", "update CPU most ms (where)", "render mean ms", "render slowest ms (where)",
                "render CPU most ms (where)", "peak MB (where)");
    for (int s = 0; s < k_stretches; ++s) {
        const auto at = [s](const ChainFigures& c) -> const StretchFigures& { return c.stretches[static_cast<std::size_t>(s)]; };
        if (at(runs.front()).updates == 0) continue;
        // A slowest figure with where the replay that gave its median had it.
        const auto with_where = [&](Spot StretchFigures::*spot, int decimals) {
            const Spread figure = spread(runs, [&](const ChainFigures& c) { return (at(c).*spot).ms; });
            return shown(figure, decimals) + " (" + where(at(runs[figure.median_run]).*spot) + ")";
        };
        const Spread update_mean = spread(runs, [&](const ChainFigures& c) { return at(c).update_ms_sum / std::max(1, at(c).updates); });
        const Spread render_mean = spread(runs, [&](const ChainFigures& c) { return at(c).render_ms_sum / std::max(1, at(c).renders); });
        const Spread peak = spread(runs, [&](const ChainFigures& c) { return at(c).peak_rss_kb / 1024.0; });
        const StretchFigures& at_peak = at(runs[peak.median_run]);
        std::printf("%-15s %7d %15s %26s %26s %15s %26s %26s %24s\n", stretch_name(s).c_str(), at(runs.front()).updates,
                    shown(update_mean, 3).c_str(), with_where(&StretchFigures::slowest_update, 2).c_str(),
                    with_where(&StretchFigures::most_update_cpu, 2).c_str(), shown(render_mean, 3).c_str(),
                    with_where(&StretchFigures::slowest_render, 2).c_str(), with_where(&StretchFigures::most_render_cpu, 2).c_str(),
                    (shown(peak, 1) + " (" + where(Spot{0, at_peak.peak_rss_update, s, at_peak.peak_rss_link}) + ")").c_str());
    }
    std::printf("(where: in the replay of the median; for a render, the update it followed)\npeak resident memory of each link's process (MB):");
    for (std::size_t i = 0; i < links.size(); ++i)
        std::printf(" %zu: %s", i + 1, shown(spread(runs, [i](const ChainFigures& c) { return c.link_peaks_kb[i] / 1024.0; }), 1).c_str());
    std::printf("\n");

    // Where each replay was slowest: the spots themselves, to be looked at in the game.
    const auto print_spots = [slowest](const char* what, int replay, const std::vector<Spot>& spots) {
        std::printf("replay %d, %s:", replay, what);
        for (int i = 0; i < slowest && i < static_cast<int>(spots.size()); ++i) {
            const Spot& s = spots[static_cast<std::size_t>(i)];
            std::printf(" %.2f (%s, %s)", s.ms, where(s).c_str(), stretch_name(s.stretch).c_str());
        }
        std::printf("\n");
    };
    for (int r = 0; r < repeats; ++r) {
        const ChainFigures& c = runs[static_cast<std::size_t>(r)];
        print_spots("slowest updates, ms", r + 1, c.slowest_updates);
        print_spots("updates of most main-thread CPU, ms", r + 1, c.most_update_cpu);
        print_spots("slowest renders, ms", r + 1, c.slowest_renders);
        print_spots("renders of most CPU (all threads), ms", r + 1, c.most_render_cpu);
    }
    return 0;
}
