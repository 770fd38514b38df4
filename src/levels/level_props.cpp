#include <algorithm>
#include <array>
#include <memory>

#include "data/entities.h"
#include "data/level_tables.h"
#include "data/progress.h"
#include "levels/level_builders.h"
#include "levels/prop.h"

namespace zv {

namespace {

// One run of prop kinds, first to last inclusive, built in pass `pass` of `area`. A pass is every
// run of its area with that pass number; the list order, and so the drawing order, is pass order
// first and table order within a pass. Kinds in no run are never built.
struct PropPassRun {
    int area;
    int pass;
    int first_kind;
    int last_kind;
};

constexpr PropPassRun k_prop_passes[] = {
    // Area 1 (kind 19 stands in the table but is never built).
    {1, 1, 22, 22},
    {1, 2, 14, 14}, {1, 2, 21, 21},
    {1, 3, 16, 18},
    {1, 4, 5, 5},
    {1, 5, 1, 4}, {1, 5, 23, 24},
    {1, 6, 6, 13}, {1, 6, 20, 20},
    // Area 2.
    {2, 1, 22, 98},
    {2, 2, 9, 15}, {2, 2, 19, 21},
    {2, 3, 1, 8}, {2, 3, 16, 18},
    // Area 3.
    {3, 1, 15, 15}, {3, 1, 17, 18}, {3, 1, 20, 23}, {3, 1, 40, 40},
    {3, 2, 6, 14}, {3, 2, 16, 16}, {3, 2, 19, 19},
    {3, 3, 38, 38},
    {3, 4, 29, 33}, {3, 4, 37, 37}, {3, 4, 39, 39},
    {3, 5, 24, 27},
    {3, 6, 5, 5}, {3, 6, 28, 28}, {3, 6, 34, 36}, {3, 6, 99, 99},
    // Area 4.
    {4, 1, 10, 11}, {4, 1, 16, 17},
    {4, 2, 12, 15}, {4, 2, 19, 20},
    {4, 3, 1, 7}, {4, 3, 18, 18}, {4, 3, 21, 24},
    {4, 4, 8, 9},
    // Area 5.
    {5, 1, 37, 38}, {5, 1, 41, 45}, {5, 1, 99, 99},
    {5, 2, 1, 36}, {5, 2, 39, 40},
};

constexpr int k_most_passes = 6;
constexpr int k_area6_prop_records = 4197;
constexpr int k_area6_checkpoint_x = 580;  // the first checkpoint keeps what lies right of it
constexpr int k_highest_prop_kind = 99;  // of areas 1 to 5

// The pass of every kind of `area`, 0 for a kind that no pass builds.
using PassOfKind = std::array<int, k_highest_prop_kind + 1>;
PassOfKind passes_of(int area) {
    PassOfKind pass_of{};
    for (const PropPassRun& run : k_prop_passes)
        if (run.area == area)
            for (int kind = run.first_kind; kind <= run.last_kind; ++kind) pass_of[static_cast<size_t>(kind)] = run.pass;
    return pass_of;
}

int pass_of_kind(const PassOfKind& pass_of, int kind) {
    if (kind < 0 || kind > k_highest_prop_kind) return 0;
    return pass_of[static_cast<size_t>(kind)];
}

void add_prop(int x, int y, int kind) {
    auto prop = std::make_shared<c_dun>();
    prop->kind = kind;
    prop->x = static_cast<float>(x);
    prop->y = static_cast<float>(y);
    prop->base_y = static_cast<float>(y);
    prop_list->add_last(prop);
    current_prop = std::move(prop);
}

// Area 7's five passes over its table: the wall guns, nests and pipes first, then the creatures'
// scenery and the arena, the walls and floors, the one kind of pass 4 and last the pieces that stand
// in front of them.
constexpr PropPassRun k_area7_prop_passes[] = {
    {7, 1, 81, 95},
    {7, 2, 42, 59}, {7, 2, 61, 62}, {7, 2, 64, 68}, {7, 2, 72, 80}, {7, 2, 96, 99}, {7, 2, 101, 104},
    {7, 2, 106, 106},
    {7, 3, 1, 3}, {7, 3, 8, 15}, {7, 3, 17, 20}, {7, 3, 22, 31}, {7, 3, 33, 34}, {7, 3, 36, 37},
    {7, 3, 39, 41}, {7, 3, 60, 60}, {7, 3, 69, 71},
    {7, 4, 63, 63},
    {7, 5, 4, 7}, {7, 5, 38, 38}, {7, 5, 100, 100},
};
constexpr int k_area7_passes = 5;
constexpr int k_area7_prop_records = 2146;
constexpr int k_highest_area7_prop_kind = 106;
constexpr int k_tower_x = 5400;         // the upper part ends and the tower begins here
constexpr int k_checkpoint_part_x = 7500;  // a restart at the checkpoint builds what lies right of it

using Area7PassOfKind = std::array<int, k_highest_area7_prop_kind + 1>;
constexpr Area7PassOfKind area7_passes() {
    Area7PassOfKind pass_of{};
    for (const PropPassRun& run : k_area7_prop_passes)
        for (int kind = run.first_kind; kind <= run.last_kind; ++kind) pass_of[static_cast<size_t>(kind)] = run.pass;
    return pass_of;
}
constexpr Area7PassOfKind k_area7_pass_of = area7_passes();

// The five passes over the records whose x `keep` accepts.
void build_area7_passes(std::span<const int> table, bool (*keep)(int x)) {
    if (current_area != 7) return;
    // The table holds exactly 2,146 records; a shorter one is read to its end, never past it.
    const int records = std::min(k_area7_prop_records, static_cast<int>(table.size()) / k_prop_record_size);
    for (int pass = 1; pass <= k_area7_passes; ++pass) {
        for (int record = 0; record < records; ++record) {
            const size_t at = static_cast<size_t>(record * k_prop_record_size);
            const int x = table[at], kind = table[at + 2];
            if (!keep(x) || kind < 0 || kind > k_highest_area7_prop_kind) continue;
            if (k_area7_pass_of[static_cast<size_t>(kind)] != pass) continue;
            add_prop(x, table[at + 1], kind);
        }
    }
}

bool in_starting_part(int x) {
    if (area7_checkpoint == 0) return x < k_tower_x;
    if (area7_checkpoint == 1) return x > k_checkpoint_part_x;
    return false;
}
bool in_tower_part(int x) { return x >= k_tower_x; }

}  // namespace

void build_area7_props(std::span<const int> table) { build_area7_passes(table, in_starting_part); }

void build_area7_tower_props(std::span<const int> table) { build_area7_passes(table, in_tower_part); }

void build_level_props(std::span<const int> table, int last_start) {
    // An area without runs (6, 7 or any other) builds nothing here.
    const PassOfKind pass_of = passes_of(current_area);
    for (int pass = 1; pass <= k_most_passes; ++pass) {
        for (int at = 0; at <= last_start; at += k_prop_record_size) {
            const int kind = table[static_cast<size_t>(at + 2)];
            if (pass_of_kind(pass_of, kind) != pass) continue;
            add_prop(table[static_cast<size_t>(at)], table[static_cast<size_t>(at + 1)], kind);
        }
    }
}

void build_area6_props(std::span<const int> table) {
    if (current_area != 6) return;
    // A start from the bottom builds the whole area; the first checkpoint only what lies right of
    // x 580; later checkpoints nothing.
    if (area6_checkpoint >= 2) return;
    // The area's table holds exactly 4,197 records; a shorter table is read to its end, never past it.
    const int records = std::min(k_area6_prop_records, static_cast<int>(table.size()) / k_prop_record_size);
    for (int record = 0; record < records; ++record) {
        const int at = record * k_prop_record_size;
        const int x = table[static_cast<size_t>(at)];
        if (area6_checkpoint == 1 && x <= k_area6_checkpoint_x) continue;
        add_prop(x, table[static_cast<size_t>(at + 1)], table[static_cast<size_t>(at + 2)]);
    }
}

}  // namespace zv
