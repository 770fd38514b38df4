#include "layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <utility>

namespace zv::level_tables {

namespace {

// ---- Limits every table keeps ---------------------------------------------------------------------

constexpr int k_coordinate_min = -10000;
constexpr int k_coordinate_max = 20000;
constexpr int k_ledge_thickness = 23;
// The top-down area's walk map: 55 cells along x by 141 along y.
constexpr int k_grid_width = 55;
constexpr int k_grid_height = 141;
constexpr int k_max_run_records = 1000;

// The highest prop kind of each area, 1 to 7.
constexpr std::array<int, 7> k_highest_prop_kind = {24, 98, 99, 24, 45, 68, 106};

struct Range {
    const char* what;
    int low, high;
};

constexpr Range k_x{"x", k_coordinate_min, k_coordinate_max};
constexpr Range k_y{"y", k_coordinate_min, k_coordinate_max};
constexpr Range k_box_w{"width", 2, 2563};
constexpr Range k_box_h{"height", 1, 3000};
constexpr Range k_slope_n{"step count", 5, 173};
constexpr Range k_slope_h{"step height", 2, 23};
constexpr Range k_flag{"kind", 0, 1};
constexpr Range k_spawn_kind{"kind", 2, 1000};
// Spawn parameters: states and timers; the last area's small mutants start their timers above a million.
constexpr Range k_parameter{"parameter", -10000000, 10000000};
constexpr Range k_spacing{"spacing", 1, 10000};
constexpr Range k_stair_count{"count", 1, 200};
constexpr Range k_stair_step{"step", -1000, 1000};
constexpr Range k_mosaic_side{"mosaic side", 1, 1000};
constexpr Range k_column_step{"column step", 1, 10000};
constexpr Range k_column_count{"column count", 1, 1000};
constexpr Range k_mosaic_count{"tile count", 1, 1000};
// Grid units of the top-down area: a cell of its map, a type (walker or gunner) and a wake group.
constexpr Range k_unit_column{"column", 2, 53};
constexpr Range k_unit_row{"row", 7, 129};
constexpr Range k_unit_side{"type", 1, 2};
constexpr Range k_unit_group{"group", 1, 3};
constexpr int k_mosaic_pitch_x = 25;  // the backdrop tiles are 25 x 23
constexpr int k_mosaic_pitch_y = 23;

// ---- Reading one line ---------------------------------------------------------------------------------

struct Line {
    const std::string& file;
    int number;
    std::vector<std::string> words;

    [[noreturn]] void fail(const std::string& message) const {
        throw LayoutError(file + ":" + std::to_string(number) + ": " + message);
    }

    void expect_fields(std::size_t low, std::size_t high) const {
        const std::size_t n = words.size() - 1;
        if (n < low || n > high) {
            const std::string wanted = low == high ? std::to_string(low) : std::to_string(low) + " to " + std::to_string(high);
            fail("'" + words[0] + "' takes " + wanted + " values, not " + std::to_string(n));
        }
    }

    int number_at(std::size_t i, const Range& range) const {
        const std::string& word = words[i];
        std::size_t used = 0;
        long value = 0;
        try {
            value = std::stol(word, &used, 10);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used == 0 || used != word.size()) fail("'" + word + "' is not a whole number");
        if (value < range.low || value > range.high)
            fail(std::string(range.what) + " " + word + " is outside " + std::to_string(range.low) + " to " +
                 std::to_string(range.high));
        return static_cast<int>(value);
    }

    int number_or(std::size_t i, const Range& range, int fallback) const {
        return i < words.size() ? number_at(i, range) : fallback;
    }
};

// The words of a line up to its comment. A grid row's cells use '#', so a row line has no comment.
std::vector<std::string> split_words(const std::string& text) {
    std::istringstream all(text);
    std::vector<std::string> words{std::istream_iterator<std::string>(all), std::istream_iterator<std::string>()};
    if (!words.empty() && words[0] == "row") return words;
    std::istringstream in(text.substr(0, text.find('#')));
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// ---- The fixed-seed scatter of a run ---------------------------------------------------------------------

// Seeded from the run's own values, so a run draws the same band whatever stands around it.
class Scatter {
public:
    explicit Scatter(const std::vector<int>& values) {
        state_ = 0x5EED1A7E5C0FFEEull;
        for (int v : values) state_ = (state_ ^ static_cast<std::uint32_t>(v)) * 0x100000001B3ull;
    }

    int in_band(int low, int high) {
        const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<int>(next() % span);
    }

private:
    std::uint64_t next() {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t state_;
};

// Positions of a run: x from first to last in steps of spacing, y from the band.
std::vector<std::array<int, 2>> run_positions(const Line& line, std::size_t first_field) {
    const int x_first = line.number_at(first_field, k_x);
    const int x_last = line.number_at(first_field + 1, k_x);
    const int spacing = line.number_at(first_field + 2, k_spacing);
    const int y_low = line.number_at(first_field + 3, k_y);
    const int y_high = line.number_at(first_field + 4, k_y);
    if (x_last < x_first) line.fail("the run ends before it starts");
    if (y_high < y_low) line.fail("the band's low y is above its high y");
    if ((x_last - x_first) / spacing + 1 > k_max_run_records) line.fail("the run makes too many records");
    std::vector<int> seed_values;
    for (std::size_t i = 1; i < line.words.size(); ++i) seed_values.push_back(line.number_at(i, k_parameter));
    Scatter scatter(seed_values);
    std::vector<std::array<int, 2>> positions;
    for (int x = x_first; x <= x_last; x += spacing) positions.push_back({x, scatter.in_band(y_low, y_high)});
    return positions;
}

// ---- Items per table type --------------------------------------------------------------------------------

using Records = std::vector<std::vector<int>>;

struct ItemRow {
    const char* record_type;
    const char* word;
    std::function<Records(const Line&, const Layout& so_far, const std::string& table)> make;
};

int box_kind(const Line& line, std::size_t i, int area, const std::string& table) {
    const int kind = line.number_or(i, Range{"box kind", 0, 2}, 0);
    // Shot-stopping boxes that neither push nor catch belong to the last area's later sections only.
    if (kind == 2 && !(area == 7 && (table.ends_with("_3") || table.ends_with("_4"))))
        line.fail("box kind 2 belongs only to the third and fourth box tables of area 7");
    return kind;
}

Records plain_box(const Line& line, const Layout& so_far, const std::string& table) {
    line.expect_fields(4, 5);
    return {{line.number_at(1, k_x), line.number_at(2, k_y), line.number_at(3, k_box_w), line.number_at(4, k_box_h),
             box_kind(line, 5, so_far.area, table)}};
}

Records ledge_box(const Line& line, const Layout& so_far, const std::string& table) {
    line.expect_fields(3, 4);
    return {{line.number_at(1, k_x), line.number_at(2, k_y), line.number_at(3, k_box_w), k_ledge_thickness,
             box_kind(line, 4, so_far.area, table)}};
}

Records stair_boxes(const Line& line, const Layout& so_far, const std::string& table) {
    line.expect_fields(7, 8);
    const int x = line.number_at(1, k_x), y = line.number_at(2, k_y);
    const int w = line.number_at(3, k_box_w), h = line.number_at(4, k_box_h);
    const int dx = line.number_at(5, k_stair_step), dy = line.number_at(6, k_stair_step);
    const int n = line.number_at(7, k_stair_count);
    const int kind = box_kind(line, 8, so_far.area, table);
    Records records;
    for (int i = 0; i < n; ++i) records.push_back({x + i * dx, y - i * dy, w, h, kind});
    return records;
}

Records slope_record(const Line& line, const Layout& so_far, const std::string&) {
    line.expect_fields(6, 6);
    const int n = line.number_at(1, k_slope_n);
    const int x = line.number_at(2, k_x), y = line.number_at(3, k_y);
    const int w = line.number_at(4, Range{"step width", 2, 30});
    const bool grid_area = so_far.area == 6;
    if (grid_area ? (w != 20 && w != 30) : (w < 2 || w > 4))
        line.fail("step width " + std::to_string(w) + (grid_area ? " is not 20 or 30" : " is not 2, 3 or 4"));
    return {{n, x, y, w, line.number_at(5, k_slope_h), line.number_at(6, k_flag)}};
}

// A surface: a polyline of (x, top) points cut into chained slope runs of h 15 and kind 0. Each
// segment must climb (in a rising table) or drop (in a falling one) one pixel for every 2 to 4
// across; a segment of a whole width is one run, any other two runs of the widths either side of
// its mean, the one nearer the run before first, so the widths change a step at a time (4, 3, 2, 3,
// 4) as the surface steepens and flattens. "twin" writes every run's twin 81 pixels higher right
// after it.
constexpr int k_surface_step_height = 15;
constexpr int k_twin_rise = 81;
constexpr std::array<const char*, 2> k_twin_words = {"single", "twin"};

Records slope_surface(const Line& line, const Layout& so_far, const std::string& table) {
    if (line.words.size() < 6 || line.words.size() % 2 != 0)
        line.fail("'surface' takes single or twin and two or more points x top");
    if (so_far.area == 6) line.fail("a surface belongs to the side-view areas");
    int twin = -1;
    for (std::size_t i = 0; i < k_twin_words.size(); ++i)
        if (line.words[1] == k_twin_words[i]) twin = static_cast<int>(i);
    if (twin < 0) line.fail("'" + line.words[1] + "' is not single or twin");
    const int rise = table.find("_slope_up_") != std::string::npos ? -1 : 1;
    Records records;
    int last_width = 0;
    const auto add_run = [&](int n, int x, int y, int w) {
        if (n < k_slope_n.low || n > k_slope_n.high)
            line.fail("a run of " + std::to_string(n) + " steps at x " + std::to_string(x) + " is outside " +
                      std::to_string(k_slope_n.low) + " to " + std::to_string(k_slope_n.high) + " steps");
        records.push_back({n, x, y, w, k_surface_step_height, 0});
        if (twin == 1) records.push_back({n, x, y - k_twin_rise, w, k_surface_step_height, 0});
        last_width = w;
    };
    for (std::size_t i = 2; i + 3 < line.words.size(); i += 2) {
        const int x0 = line.number_at(i, k_x), y0 = line.number_at(i + 1, k_y);
        const int x1 = line.number_at(i + 2, k_x), y1 = line.number_at(i + 3, k_y);
        const int dx = x1 - x0, dy = (y1 - y0) * rise;
        if (dy <= 0) line.fail("the segment to x " + std::to_string(x1) + (rise < 0 ? " does not climb" : " does not drop"));
        if (dx < 2 * dy || dx > 4 * dy)
            line.fail("the segment to x " + std::to_string(x1) + " goes " + std::to_string(dx) + " across for " +
                      std::to_string(dy) + " up or down, not 2 to 4 for each");
        const int narrow = dx / dy, wide_steps = dx - narrow * dy;
        if (wide_steps == 0) {
            add_run(dy, x0, y0, narrow);
            continue;
        }
        const bool wide_first = last_width == 0 || last_width > narrow;
        const int first_w = wide_first ? narrow + 1 : narrow;
        const int first_n = wide_first ? wide_steps : dy - wide_steps;
        add_run(first_n, x0, y0, first_w);
        add_run(dy - first_n, x0 + first_n * first_w, y0 + first_n * rise, wide_first ? narrow : narrow + 1);
    }
    return records;
}

Range prop_kind_range(int area) { return Range{"prop kind", 1, k_highest_prop_kind[static_cast<std::size_t>(area - 1)]}; }

Records single_prop(const Line& line, const Layout& so_far, const std::string&) {
    line.expect_fields(3, 3);
    return {{line.number_at(1, k_x), line.number_at(2, k_y), line.number_at(3, prop_kind_range(so_far.area))}};
}

Records prop_run(const Line& line, const Layout& so_far, const std::string&) {
    line.expect_fields(6, 6);
    const int kind = line.number_at(1, prop_kind_range(so_far.area));
    Records records;
    for (const auto& [x, y] : run_positions(line, 2)) records.push_back({x, y, kind});
    return records;
}

// The top of the ground under x: the lowest top (largest y) of the boxes and slope steps laid out
// so far whose span holds x, or nothing where no box lies under x. A slope's steps lie as the
// builders lay them: w apart and 1 pixel up or down each in the side-view areas, 1 apart and 2
// pixels in the grid area.
std::optional<int> ground_top(const Layout& so_far, int x) {
    std::optional<int> top;
    const auto consider = [&](int left, int width, int y) {
        if (left <= x && x < left + width && (!top || y > *top)) top = y;
    };
    const bool grid_area = so_far.area == 6;
    for (const LayoutTable& table : so_far.tables) {
        const int rise = table.name.find("_slope_up_") != std::string::npos ? -1 : 1;
        for (const LayoutItem& item : table.items)
            for (const std::vector<int>& r : item.records) {
                if (table.record_type == "box") consider(r[0], r[2], r[1]);
                if (table.record_type != "slope") continue;
                const int dx = grid_area ? 1 : r[3], dy = grid_area ? 2 * rise : rise;
                for (int i = 0; i < r[0]; ++i) consider(r[1] + i * dx, r[3], r[2] + i * dy);
            }
    }
    return top;
}

// A run along the ground: at every x of the run that has ground under it, the prop stands at the
// ground's top plus an offset drawn from the band [dy_low, dy_high]; x over a gap makes nothing.
Records prop_lining(const Line& line, const Layout& so_far, const std::string&) {
    line.expect_fields(6, 6);
    const int kind = line.number_at(1, prop_kind_range(so_far.area));
    Records records;
    for (const auto& [x, dy] : run_positions(line, 2))
        if (const std::optional<int> top = ground_top(so_far, x)) records.push_back({x, *top + dy, kind});
    if (records.empty()) line.fail("no ground under any x of the lining");
    return records;
}

// A column of one kind at a fixed x: `count` props from y0 down, one every `step` pixels.
Records prop_column(const Line& line, const Layout& so_far, const std::string&) {
    line.expect_fields(5, 5);
    const int kind = line.number_at(1, prop_kind_range(so_far.area));
    const int x = line.number_at(2, k_x), y0 = line.number_at(3, k_y);
    const int step = line.number_at(4, k_column_step), count = line.number_at(5, k_column_count);
    if (y0 + static_cast<long>(step) * (count - 1) > k_coordinate_max) line.fail("the column runs past y " + std::to_string(k_coordinate_max));
    Records records;
    for (int i = 0; i < count; ++i) records.push_back({x, y0 + i * step, kind});
    return records;
}

// "kind:count", as a mosaic lists its tiles.
std::array<int, 2> kind_and_count(const Line& line, std::size_t i, int area) {
    const std::string& word = line.words[i];
    const std::size_t colon = word.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == word.size())
        line.fail("'" + word + "' is not a kind and a count as kind:count");
    const Line kind_part{line.file, line.number, {word.substr(0, colon)}};
    const Line count_part{line.file, line.number, {word.substr(colon + 1)}};
    return {kind_part.number_at(0, prop_kind_range(area)), count_part.number_at(0, k_mosaic_count)};
}

// A grid of tiles, `columns` wide and `rows` high, one tile every 25 pixels across and 23 down
// from the first tile's (x, y), laid row by row from the top left. Each listed kind fills exactly
// its count of tiles; which tile gets which kind is the mosaic's own fixed-seed shuffle.
Records prop_mosaic(const Line& line, const Layout& so_far, const std::string&) {
    if (line.words.size() < 6) line.fail("'mosaic' takes x, y, columns, rows and at least one kind:count");
    const int x = line.number_at(1, k_x), y = line.number_at(2, k_y);
    const int columns = line.number_at(3, k_mosaic_side), rows = line.number_at(4, k_mosaic_side);
    if (columns * rows > k_max_run_records) line.fail("the mosaic makes too many records");
    std::vector<int> kinds;
    std::vector<int> seed_values = {x, y, columns, rows};
    for (std::size_t i = 5; i < line.words.size(); ++i) {
        const auto [kind, count] = kind_and_count(line, i, so_far.area);
        for (int k = 0; k < count; ++k) kinds.push_back(kind);
        seed_values.push_back(kind);
        seed_values.push_back(count);
    }
    if (static_cast<int>(kinds.size()) != columns * rows)
        line.fail("the counts add up to " + std::to_string(kinds.size()) + ", not the " +
                  std::to_string(columns * rows) + " tiles of a " + std::to_string(columns) + " x " +
                  std::to_string(rows) + " mosaic");
    Scatter scatter(seed_values);
    for (std::size_t i = kinds.size(); i > 1; --i) {
        const int pick = scatter.in_band(0, static_cast<int>(i) - 1);
        std::swap(kinds[i - 1], kinds[static_cast<std::size_t>(pick)]);
    }
    Records records;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            records.push_back({x + c * k_mosaic_pitch_x, y + r * k_mosaic_pitch_y,
                               kinds[static_cast<std::size_t>(r * columns + c)]});
    return records;
}

Records single_spawn(const Line& line, const Layout&, const std::string&) {
    line.expect_fields(5, 5);
    return {{line.number_at(1, k_x), line.number_at(2, k_y), line.number_at(3, k_spawn_kind),
             line.number_at(4, k_parameter), line.number_at(5, k_parameter)}};
}

Records blank_spawn(const Line& line, const Layout&, const std::string&) {
    line.expect_fields(0, 0);
    return {{0, 0, 0, 0, 0}};
}

Records spawn_scatter(const Line& line, const Layout&, const std::string&) {
    line.expect_fields(8, 8);
    const int kind = line.number_at(1, k_spawn_kind);
    const int p1 = line.number_at(2, k_parameter), p2 = line.number_at(3, k_parameter);
    Records records;
    for (const auto& [x, y] : run_positions(line, 4)) records.push_back({x, y, kind, p1, p2});
    return records;
}

Records single_unit(const Line& line, const Layout&, const std::string&) {
    line.expect_fields(4, 4);
    return {{line.number_at(1, k_unit_column), line.number_at(2, k_unit_row), line.number_at(3, k_unit_side),
             line.number_at(4, k_unit_group)}};
}

// One row of the walk map, west to east: '#' a blocked cell, '.' a free one.
Records grid_row(const Line& line, const Layout&, const std::string&) {
    line.expect_fields(1, 1);
    const std::string& cells = line.words[1];
    if (static_cast<int>(cells.size()) != k_grid_width)
        line.fail("a grid row has " + std::to_string(cells.size()) + " cells, not " + std::to_string(k_grid_width));
    std::vector<int> row;
    for (char c : cells) {
        if (c != '#' && c != '.') line.fail(std::string("cell '") + c + "' is neither '#' (blocked) nor '.' (free)");
        row.push_back(c == '#' ? 1 : 0);
    }
    return {row};
}

const std::vector<ItemRow>& item_rows() {
    static const std::vector<ItemRow> rows = {
        {"box", "floor", plain_box},       {"box", "ledge", ledge_box},       {"box", "block", plain_box},
        {"box", "post", plain_box},        {"box", "step", plain_box},        {"box", "stair", stair_boxes},
        {"slope", "slope", slope_record},  {"slope", "surface", slope_surface}, {"prop", "prop", single_prop},     {"prop", "run", prop_run},
        {"prop", "mosaic", prop_mosaic},    {"prop", "lining", prop_lining},   {"prop", "column", prop_column},
        {"spawn", "spawn", single_spawn},  {"spawn", "blank", blank_spawn},   {"spawn", "scatter", spawn_scatter},
        {"unit", "unit", single_unit},      {"grid", "row", grid_row},
    };
    return rows;
}

// ---- Section lines ---------------------------------------------------------------------------------------

struct SectionRow {
    const char* word;
    const char* direction;  // the second word a slope section needs, or nullptr
    const char* record_type;
    const char* table_part;
};

constexpr std::array<SectionRow, 5> k_sections = {{
    {"boxes", nullptr, "box", "box"},
    {"slopes", "up", "slope", "slope_up"},
    {"slopes", "down", "slope", "slope_down"},
    {"props", nullptr, "prop", "prop"},
    {"spawns", nullptr, "spawn", "spawn"},
}};

// The unit tables: the base set, then the additions for two players and for "hard".
constexpr std::array<const char*, 2> k_unit_additions = {"2p", "hard"};

// "slope record [N]" opens a table of one slope record; "slope n x y w h kind" is that record.
bool is_slope_record_line(const std::vector<std::string>& w) { return w[0] == "slope" && w.size() > 1 && w[1] == "record"; }

bool is_section_word(const std::vector<std::string>& w) {
    if (w[0] == "units" || w[0] == "grid" || is_slope_record_line(w)) return true;
    for (const SectionRow& row : k_sections)
        if (w[0] == row.word) return true;
    return false;
}

LayoutTable open_section(const Line& line, int area) {
    const std::vector<std::string>& w = line.words;
    LayoutTable table;
    table.line = line.number;
    const std::string prefix = "area" + std::to_string(area) + "_";
    if (w[0] == "units") {
        if (w.size() < 2 || w.size() > 3) line.fail("'units' takes a record count and an optional 2p or hard");
        table.record_type = "unit";
        table.expected_records = line.number_at(1, Range{"record count", 0, 100000});
        table.name = prefix + "unit_table";
        if (w.size() == 3) {
            if (std::find(k_unit_additions.begin(), k_unit_additions.end(), w[2]) == k_unit_additions.end())
                line.fail("'" + w[2] + "' is not 2p or hard");
            table.name += "_" + w[2];
        }
        return table;
    }
    if (w[0] == "grid") {
        line.expect_fields(0, 0);
        table.record_type = "grid";
        table.expected_records = k_grid_height;
        table.name = prefix + "grid_map";
        return table;
    }
    if (is_slope_record_line(w)) {
        // An area with one such record names it alone ("slope record"); one with several numbers them.
        if (w.size() > 3) line.fail("'slope record' takes at most the record's number");
        table.record_type = "slope";
        table.expected_records = 1;
        table.name = prefix + "slope_record";
        if (w.size() == 3) table.name += "_" + std::to_string(line.number_at(2, Range{"record number", 1, 9}));
        return table;
    }
    for (const SectionRow& row : k_sections) {
        if (w[0] != row.word) continue;
        std::size_t next = 1;
        if (row.direction != nullptr) {
            if (w.size() < 2 || (w[1] != "up" && w[1] != "down")) line.fail("'slopes' needs 'up' or 'down'");
            if (w[1] != row.direction) continue;
            next = 2;
        }
        if (w.size() < next + 1 || w.size() > next + 2) line.fail("'" + w[0] + "' takes a record count and an optional section number");
        table.record_type = row.record_type;
        table.expected_records = line.number_at(next, Range{"record count", 0, 100000});
        table.name = prefix + row.table_part + "_table";
        if (w.size() == next + 2) table.name += "_" + std::to_string(line.number_at(next + 1, Range{"section", 2, 9}));
        return table;
    }
    line.fail("unknown section '" + w[0] + "'");
}

void close_section(const LayoutTable& table, const std::string& file) {
    if (table.record_count() == table.expected_records) return;
    const bool grid = table.record_type == "grid";
    throw LayoutError(file + ":" + std::to_string(table.line) + ": " + table.name + " has " +
                      std::to_string(table.record_count()) + (grid ? " rows, not " : " records, not the ") +
                      std::to_string(table.expected_records) + (grid ? "" : " its section line says"));
}

}  // namespace

// ---- The layout ---------------------------------------------------------------------------------------------

int LayoutTable::record_size() const {
    if (record_type == "slope") return 6;
    if (record_type == "prop") return 3;
    if (record_type == "unit") return 4;
    if (record_type == "grid") return k_grid_width;  // a row
    return 5;
}

int LayoutTable::record_count() const {
    int n = 0;
    for (const LayoutItem& item : items) n += static_cast<int>(item.records.size());
    return n;
}

std::vector<int> LayoutTable::elements() const {
    std::vector<int> out;
    if (record_type == "grid") {
        // Column after column: the cell of column c and row r is element c * rows + r.
        for (int c = 0; c < k_grid_width; ++c)
            for (const LayoutItem& item : items) out.push_back(item.records[0][static_cast<std::size_t>(c)]);
        return out;
    }
    for (const LayoutItem& item : items)
        for (const std::vector<int>& record : item.records) out.insert(out.end(), record.begin(), record.end());
    return out;
}

const LayoutTable* Layout::table(const std::string& name) const {
    for (const LayoutTable& t : tables)
        if (t.name == name) return &t;
    return nullptr;
}

Layout parse_layout(const std::string& text, const std::string& file_label, const std::string& source_name) {
    Layout layout;
    layout.source_name = source_name;
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        const Line line{file_label, number, split_words(raw)};
        if (line.words.empty()) continue;
        const std::string& word = line.words[0];
        if (layout.area == 0) {
            if (word != "area") line.fail("a layout begins with 'area N'");
            line.expect_fields(1, 1);
            layout.area = line.number_at(1, Range{"area", 1, 7});
            continue;
        }
        if (word == "area") line.fail("the area is already named");
        if (is_section_word(line.words)) {
            if (!layout.tables.empty()) close_section(layout.tables.back(), file_label);
            LayoutTable table = open_section(line, layout.area);
            if (layout.table(table.name) != nullptr) line.fail(table.name + " is already laid out");
            layout.tables.push_back(std::move(table));
            continue;
        }
        const ItemRow* found = nullptr;
        bool known_elsewhere = false;
        for (const ItemRow& row : item_rows()) {
            if (word != row.word) continue;
            if (!layout.tables.empty() && layout.tables.back().record_type == row.record_type) found = &row;
            else known_elsewhere = true;
        }
        if (found == nullptr && known_elsewhere) {
            if (layout.tables.empty()) line.fail("'" + word + "' stands before any section");
            line.fail("'" + word + "' does not belong in " + layout.tables.back().name);
        }
        if (found == nullptr) line.fail("unknown word '" + word + "'");
        LayoutTable& table = layout.tables.back();
        table.items.push_back(LayoutItem{number, word, found->make(line, layout, table.name)});
    }
    if (layout.area == 0) throw LayoutError(file_label + ":" + std::to_string(number) + ": the layout names no area");
    if (!layout.tables.empty()) close_section(layout.tables.back(), file_label);
    return layout;
}

Layout read_layout_file(const std::string& path, const std::string& source_name) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LayoutError(path + ":0: cannot read the layout");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse_layout(text, path, source_name);
}

// ---- The C++ output -----------------------------------------------------------------------------------------

std::string render_tables(const Layout& layout) {
    std::ostringstream out;
    out << "// generated by tools/level_tables from " << layout.source_name << "; do not edit\n";
    out << "#include \"data/level_tables.h\"\n\nnamespace zv {\n";
    for (const LayoutTable& table : layout.tables) {
        if (table.record_type == "grid") {
            // One line per column of the map, row 0 first.
            const std::vector<int> cells = table.elements();
            out << "\nconst std::array<int, k_grid_map_cells> " << table.name << "{{\n";
            for (std::size_t c = 0; c < cells.size(); c += static_cast<std::size_t>(table.record_count())) {
                out << "   ";
                for (int r = 0; r < table.record_count(); ++r) out << ' ' << cells[c + static_cast<std::size_t>(r)] << ',';
                out << '\n';
            }
            out << "}};\n";
            continue;
        }
        const int size = table.record_size();
        out << "\nconst std::array<int, " << table.record_count() << " * k_" << table.record_type << "_record_size> "
            << table.name << "{{\n";
        for (const LayoutItem& item : table.items) {
            for (const std::vector<int>& record : item.records) {
                out << "   ";
                for (int i = 0; i < size; ++i) out << ' ' << record[static_cast<std::size_t>(i)] << ',';
                out << '\n';
            }
        }
        out << "}};\n";
    }
    out << "\n}  // namespace zv\n";
    return out.str();
}

void write_file_atomically(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            out.close();
            std::remove(temporary.c_str());
            throw std::runtime_error(path + ": cannot write the tables");
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        throw std::runtime_error(path + ": cannot replace the tables: " + error.message());
    }
}

}  // namespace zv::level_tables
