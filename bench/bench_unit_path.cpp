// The area-6 units' path search, timed: the game's search against the plain search written out
// step by step (tests/actors/unit_path_reference.cpp, the yardstick the tests compare it with), on
// a map of corridors with about 3,650 floor cells. Reports the time a path for paths under 50
// steps, 50 to 99 and 100 to 199, a unit pass where 79 units each search towards two players and
// then again towards the nearer one, and the time of "no path" between two closed parts of the map;
// for comparison, long paths over an open map with scattered pillars.
// Each figure is the best of 20 rounds. Both searches must agree on every path, or it stops.
//
//   bench_unit_path [--rounds N]
//
// Needs no display.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "actors/unit_grid.h"
#include "actors/unit_path.h"
#include "actors/unit_path_reference.h"
#include "data/buffers.h"
#include "data/entities.h"
#include "data/globals.h"

namespace {

using namespace zv;
using Rng = std::mt19937;
using Clock = std::chrono::steady_clock;

int below(Rng& rng, int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

// Corridors two cells high across the map between walls two cells thick, each corridor joined to
// the next at alternate ends, with pillars standing in the corridors; the outer columns are walls.
int build_corridors() {
    for (int x = 0; x < grid_rows; ++x)
        for (int y = 0; y < grid_cols; ++y) {
            const bool border = x == 0 || x == grid_rows - 1;
            const bool band = y % 4 >= 2;
            const bool pillar = !band && (x + 5 * (y / 4)) % 9 == 4 && (y % 4 == (x / 9) % 2);
            walk_grid[x][y] = border || band || pillar ? 1 : 0;
        }
    for (int y = 2; y + 1 < grid_cols; y += 4) {
        const int gap = (y / 4) % 2 == 0 ? grid_rows - 3 : 1;
        for (int x = gap; x < gap + 2; ++x) walk_grid[x][y] = walk_grid[x][y + 1] = 0;
    }
    walk_grid_changed();
    int floor = 0;
    for (int x = 0; x < grid_rows; ++x)
        for (int y = 0; y < grid_cols; ++y) floor += walk_grid[x][y] == 0 ? 1 : 0;
    return floor;
}

struct Pair {
    int sx, sy;  // start cell
    int tx, ty;  // target pixels
};

void stand(const Pair& p) {
    current_unit->x = static_cast<float>(p.sx * 20 + 10);
    current_unit->y = static_cast<float>(p.sy * 20 + 10);
}

struct Answer {
    int result;
    std::vector<int> points;
};

Answer answer() {
    Answer a{0, {}};
    for (int i = 0; i <= current_unit->path_length; ++i) {
        a.points.push_back(current_unit->path->peek_short(4 * i));
        a.points.push_back(current_unit->path->peek_short(4 * i + 2));
    }
    return a;
}

// The best time of `rounds` rounds of `work`, in microseconds.
double best_of(int rounds, const std::function<void()>& work) {
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        const auto start = Clock::now();
        work();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        best = std::min(best, us);
    }
    return best;
}

void check(bool same, const char* what) {
    if (!same) {
        std::fprintf(stderr, "the game's search and the plain search disagree: %s\n", what);
        std::exit(1);
    }
}

struct Row {
    std::string name;
    int searches;
    double plain_us;
    double game_us;
};

void print_row(const Row& row) {
    std::printf("%-44s %6d %12.2f %12.2f %8.1fx\n", row.name.c_str(), row.searches, row.plain_us, row.game_us,
                row.plain_us / row.game_us);
}

// Times one search from each pair, plain and the game's, and prints the time a path.
void time_pairs(const char* name, const std::vector<Pair>& pairs, int rounds, unit_path_reference::SearchTables& plain) {
    const double plain_us = best_of(rounds, [&] {
        for (const Pair& p : pairs) {
            stand(p);
            unit_path_reference::find_unit_path(plain, p.tx, p.ty);
        }
    });
    const double game_us = best_of(rounds, [&] {
        for (const Pair& p : pairs) {
            stand(p);
            find_unit_path(p.tx, p.ty);
        }
    });
    const double n = static_cast<double>(pairs.size());
    print_row({name, static_cast<int>(pairs.size()), plain_us / n, game_us / n});
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 20;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[i + 1]));

    init_globals();
    init_unit_grid(grid_rows + 1, grid_cols + 1);
    current_unit = std::make_shared<c_unit>();
    const int floor = build_corridors();
    unit_path_reference::SearchTables plain;

    // Start and target pairs by the length of their path, found by the plain search.
    Rng rng(6103);
    std::vector<Pair> buckets[3];
    const int per_bucket = 40;
    std::vector<std::pair<int, int>> floor_cells;
    for (int x = 0; x < grid_rows; ++x)
        for (int y = 0; y < grid_cols; ++y)
            if (walk_grid[x][y] == 0) floor_cells.emplace_back(x, y);
    auto random_floor = [&] { return floor_cells[static_cast<std::size_t>(below(rng, static_cast<int>(floor_cells.size())))]; };
    for (int tries = 0; tries < 200000; ++tries) {
        const auto s = random_floor();
        // Targets within a few corridors of the start, so that every length is met.
        const auto t0 = random_floor();
        const int ty = std::clamp(s.second + (t0.second % 13) - 6, 0, grid_cols - 1);
        if (walk_grid[t0.first][ty] != 0) continue;
        const Pair p{s.first, s.second, t0.first * 20 + 10, ty * 20 + 10};
        stand(p);
        if (unit_path_reference::find_unit_path(plain, p.tx, p.ty) != 1) continue;
        const int length = current_unit->path_length;
        const int bucket = length < 50 ? 0 : length < 100 ? 1 : length < 200 ? 2 : -1;
        if (bucket < 0 || static_cast<int>(buckets[bucket].size()) >= per_bucket) continue;
        buckets[bucket].push_back(p);
        if (buckets[0].size() + buckets[1].size() + buckets[2].size() == 3 * per_bucket) break;
    }

    std::printf("corridor map: %d floor cells; best of %d rounds; times in microseconds\n", floor, rounds);
    std::printf("%-44s %6s %12s %12s %9s\n", "", "paths", "plain", "game", "speed-up");

    const char* bucket_names[3] = {"a path of under 50 steps", "a path of 50 to 99 steps", "a path of 100 to 199 steps"};
    for (int b = 0; b < 3; ++b) {
        const std::vector<Pair>& pairs = buckets[b];
        if (pairs.empty()) continue;
        for (const Pair& p : pairs) {
            stand(p);
            const int r1 = unit_path_reference::find_unit_path(plain, p.tx, p.ty);
            const Answer a1 = answer();
            const int r2 = find_unit_path(p.tx, p.ty);
            const Answer a2 = answer();
            check(r1 == r2 && a1.points == a2.points, bucket_names[b]);
        }
        time_pairs(bucket_names[b], pairs, rounds, plain);
    }

    // 79 units awake on the map, each searching towards both players and then towards the nearer,
    // as a two-player re-plan does: the plain search three times; the game's search twice and the
    // third taken from the first two.
    {
        std::vector<std::shared_ptr<c_unit>> units;
        Rng place(79);
        while (units.size() < 79) {
            const auto c = floor_cells[static_cast<std::size_t>(below(place, static_cast<int>(floor_cells.size())))];
            // Awake units are those the view has reached: round the players, a few corridors away.
            if (c.second < 48 || c.second > 84 || unit_grid->get_cell(c.first, c.second) != nullptr) continue;
            auto u = std::make_shared<c_unit>();
            u->x = static_cast<float>(c.first * 20 + 10);
            u->y = static_cast<float>(c.second * 20 + 10);
            u->state = below(place, 4) == 0 ? 0 : 1;
            unit_grid->set_cell(u, c.first, c.second);
            units.push_back(u);
        }
        const int p1x = 27 * 20 + 10, p1y = 60 * 20 + 10;  // the players' cell centres
        const int p2x = 40 * 20 + 10, p2y = 69 * 20 + 10;
        auto pass = [&](bool game, bool take_third) {
            for (const auto& u : units) {
                current_unit = u;
                const auto search = [&](int tx, int ty) {
                    return game ? find_unit_path(tx, ty) : unit_path_reference::find_unit_path(plain, tx, ty);
                };
                search(p1x, p1y);
                if (game) keep_unit_path_search(0);
                const int p1 = u->path_length;
                search(p2x, p2y);
                if (game) keep_unit_path_search(1);
                const int p2 = u->path_length;
                if (take_third)
                    u->state = p1 <= p2 ? repeat_unit_path_search(0, p1x, p1y) : repeat_unit_path_search(1, p2x, p2y);
                else
                    u->state = p1 <= p2 ? search(p1x, p1y) : search(p2x, p2y);
            }
        };
        // The same paths either way; the states are put back before each round.
        std::vector<int> states;
        for (const auto& u : units) states.push_back(u->state);
        auto restore_states = [&] {
            for (std::size_t i = 0; i < units.size(); ++i) units[i]->state = states[i];
        };
        std::vector<Answer> plain_answers, game_answers;
        pass(false, false);
        for (const auto& u : units) {
            current_unit = u;
            plain_answers.push_back(answer());
        }
        restore_states();
        pass(true, true);
        for (const auto& u : units) {
            current_unit = u;
            game_answers.push_back(answer());
        }
        restore_states();
        for (std::size_t i = 0; i < units.size(); ++i)
            check(plain_answers[i].points == game_answers[i].points, "the unit pass");
        const double plain_us = best_of(rounds, [&] {
            restore_states();
            pass(false, false);
        });
        const double three_us = best_of(rounds, [&] {
            restore_states();
            pass(true, false);
        });
        const double taken_us = best_of(rounds, [&] {
            restore_states();
            pass(true, true);
        });
        print_row({"79 units x 3 searches (a whole pass)", 237, plain_us, three_us});
        print_row({"  the same, the third search taken", 237, plain_us, taken_us});
    }

    // For comparison, an open map (one cell in ten a pillar): wide fronts of open cells, so the
    // plain search's walk along the open list for a lowered cost weighs more.
    {
        for (auto& c : unit_grid->cells) c = nullptr;
        current_unit = std::make_shared<c_unit>();
        Rng walls(10);
        for (int x = 0; x < grid_rows; ++x)
            for (int y = 0; y < grid_cols; ++y) walk_grid[x][y] = below(walls, 10) == 0 ? 1 : 0;
        walk_grid_changed();
        std::vector<Pair> pairs;
        Rng pick(11);
        while (pairs.size() < 20) {
            const Pair p{below(pick, grid_rows), below(pick, 20), below(pick, grid_rows) * 20 + 10,
                         (120 + below(pick, 20)) * 20 + 10};
            if (walk_grid[p.sx][p.sy] == 1) continue;
            stand(p);
            if (unit_path_reference::find_unit_path(plain, p.tx, p.ty) != 1) continue;
            const Answer a1 = answer();
            check(find_unit_path(p.tx, p.ty) == 1 && answer().points == a1.points, "the open map");
            pairs.push_back(p);
        }
        time_pairs("open map, a path of 100 to 140 steps", pairs, rounds, plain);
    }

    // "No path": the map cut in two by closing the join between corridors 17 and 18.
    {
        for (auto& c : unit_grid->cells) c = nullptr;
        build_corridors();
        for (int x = 0; x < grid_rows; ++x) walk_grid[x][70] = walk_grid[x][71] = 1;
        walk_grid_changed();
        current_unit = std::make_shared<c_unit>();
        const Pair p{27, 40, 27 * 20 + 10, 100 * 20 + 10};
        stand(p);
        check(unit_path_reference::find_unit_path(plain, p.tx, p.ty) == 2 && find_unit_path(p.tx, p.ty) == 2,
              "no path");
        const int n = 20;
        const double plain_us = best_of(rounds, [&] {
            for (int i = 0; i < n; ++i) unit_path_reference::find_unit_path(plain, p.tx, p.ty);
        });
        const double game_us = best_of(rounds, [&] {
            for (int i = 0; i < n; ++i) find_unit_path(p.tx, p.ty);
        });
        print_row({"no path (walls between start and target)", n, plain_us / n, game_us / n});
    }
    return 0;
}
