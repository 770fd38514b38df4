// Rule tables keep each kind's rows together, in the order they run. This finds, for every kind
// 0 .. Kinds - 1, where its rows start and how many there are; a row whose kind lies outside that
// range is left out, so no lookup can index past the table.
#pragma once

#include <array>
#include <cstddef>

namespace zv {

struct KindRowRun {
    int first = 0;
    int count = 0;
};

template <std::size_t Kinds, class Row, std::size_t Rows>
std::array<KindRowRun, Kinds> runs_by_kind(const Row (&rows)[Rows], int Row::*kind_of) {
    std::array<KindRowRun, Kinds> runs{};
    const int count = static_cast<int>(Rows);
    for (int i = 0; i < count; ++i) {
        const int kind = rows[i].*kind_of;
        if (kind < 0 || static_cast<std::size_t>(kind) >= Kinds) continue;
        KindRowRun& run = runs[static_cast<std::size_t>(kind)];
        if (run.count == 0) run.first = i;
        run.count = i - run.first + 1;
    }
    return runs;
}

}  // namespace zv
