// The records of a compiled level table read back as small structs, for the validators of the
// areas' tables.
#pragma once

#include <gtest/gtest.h>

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
struct Slope {
    int n, x, y, w, h, kind;
    bool operator==(const Slope&) const = default;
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

template <std::size_t N>
std::vector<Slope> read_slopes(const std::array<int, N>& table) {
    std::vector<Slope> out;
    for (std::size_t i = 0; i < N; i += k_slope_record_size)
        out.push_back({table[i], table[i + 1], table[i + 2], table[i + 3], table[i + 4], table[i + 5]});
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

// The area boxes cover: left, right, top and bottom edges. `boxes` must not be empty.
struct Extent {
    int x0, x1, y0, y1;
    bool operator==(const Extent&) const = default;
};
inline Extent extent_of(const std::vector<Box>& boxes) {
    Extent e{boxes[0].x, boxes[0].right(), boxes[0].y, boxes[0].bottom()};
    for (const Box& b : boxes) e = {std::min(e.x0, b.x), std::max(e.x1, b.right()), std::min(e.y0, b.y), std::max(e.y1, b.bottom())};
    return e;
}

// The lowest and highest coordinates of an area's records: boxes by their edges, props and spawns by
// their points.
struct TableExtents {
    std::pair<int, int> box_x, box_y, prop_x, prop_y, spawn_x, spawn_y;
};

inline void expect_extents(const std::vector<Box>& boxes, const std::vector<Prop>& props,
                           const std::vector<Spawn>& spawns, const TableExtents& expected) {
    const TableExtents found = {
        {span_of(boxes, [](const Box& b) { return b.x; }).first, span_of(boxes, [](const Box& b) { return b.right(); }).second},
        {span_of(boxes, [](const Box& b) { return b.y; }).first, span_of(boxes, [](const Box& b) { return b.bottom(); }).second},
        span_of(props, [](const Prop& p) { return p.x; }),
        span_of(props, [](const Prop& p) { return p.y; }),
        span_of(spawns, [](const Spawn& s) { return s.x; }),
        span_of(spawns, [](const Spawn& s) { return s.y; }),
    };
    EXPECT_EQ(found.box_x, expected.box_x) << "box x";
    EXPECT_EQ(found.box_y, expected.box_y) << "box y";
    EXPECT_EQ(found.prop_x, expected.prop_x) << "prop x";
    EXPECT_EQ(found.prop_y, expected.prop_y) << "prop y";
    EXPECT_EQ(found.spawn_x, expected.spawn_x) << "spawn x";
    EXPECT_EQ(found.spawn_y, expected.spawn_y) << "spawn y";
}

// Kind 0 stands only in the all-zero blank record; every other spawn is an actor of kind 2 or more.
inline void expect_blanks_only_as_blank_records(const std::vector<Spawn>& spawns) {
    for (const Spawn& s : spawns) {
        if (s.kind == 0) {
            EXPECT_EQ(s, (Spawn{0, 0, 0, 0, 0})) << "kind 0 only as a blank record";
        } else {
            EXPECT_GE(s.kind, 2) << s.x << ", " << s.y;
        }
    }
}

// A compiled table's element count and the last start its script hands the builder, against what
// the catalogue gives.
struct TableSize {
    const char* table;
    int elements, last_start, expected_elements, expected_last_start;
};
inline void expect_table_sizes(const std::vector<TableSize>& rows) {
    for (const TableSize& r : rows) {
        EXPECT_EQ(r.elements, r.expected_elements) << r.table;
        EXPECT_EQ(r.last_start, r.expected_last_start) << r.table;
    }
}

inline std::string describe(const Box& b) {
    std::ostringstream out;
    out << '(' << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ", " << b.kind << ')';
    return out.str();
}

}  // namespace zv::test
