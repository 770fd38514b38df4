// The records of a compiled level table read back as small structs, for the validators of the
// areas' tables.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data/level_tables.h"

namespace zv::test {

struct Box {
    int x, y, w, h, kind;
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool operator==(const Box&) const = default;
};
struct Prop {
    int x, y, kind;
    bool operator==(const Prop&) const = default;
};
struct Spawn {
    int x, y, kind, p1, p2;
    bool operator==(const Spawn&) const = default;
};

template <std::size_t N>
std::vector<Box> read_boxes(const std::array<int, N>& table) {
    std::vector<Box> out;
    for (std::size_t i = 0; i < N; i += k_box_record_size)
        out.push_back({table[i], table[i + 1], table[i + 2], table[i + 3], table[i + 4]});
    return out;
}

template <std::size_t N>
std::vector<Prop> read_props(const std::array<int, N>& table) {
    std::vector<Prop> out;
    for (std::size_t i = 0; i < N; i += k_prop_record_size) out.push_back({table[i], table[i + 1], table[i + 2]});
    return out;
}

template <std::size_t N>
std::vector<Spawn> read_spawns(const std::array<int, N>& table) {
    std::vector<Spawn> out;
    for (std::size_t i = 0; i < N; i += k_spawn_record_size)
        out.push_back({table[i], table[i + 1], table[i + 2], table[i + 3], table[i + 4]});
    return out;
}

// The lowest and highest of value(item) over the items, which must not be empty.
template <typename T, typename F>
std::pair<int, int> span_of(const std::vector<T>& items, F value) {
    int low = value(items.front()), high = low;
    for (const T& item : items) {
        low = std::min(low, value(item));
        high = std::max(high, value(item));
    }
    return {low, high};
}

inline std::string describe(const Box& b) {
    std::ostringstream out;
    out << '(' << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ", " << b.kind << ')';
    return out.str();
}

}  // namespace zv::test
