// Area 7's two prop builders on small tables of our own: the five passes of kinds and the kinds no
// pass builds, the x ranges of each builder at each checkpoint word around 5400 and 7500, nothing
// outside area 7, and no record read past the table's 2,146.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/entities.h"
#include "data/progress.h"
#include "data/world.h"
#include "levels/level_builders.h"
#include "levels/prop.h"
#include "players/player_world.h"

namespace zv::test {
namespace test_area7_builders {

struct Record {
    int x, y, kind;
};

std::vector<int> table_of(const std::vector<Record>& records) {
    std::vector<int> table;
    for (const Record& r : records) table.insert(table.end(), {r.x, r.y, r.kind});
    return table;
}

std::vector<Record> built() {
    std::vector<Record> out;
    for (const auto& prop : *prop_list) out.push_back({static_cast<int>(prop->x), static_cast<int>(prop->y), prop->kind});
    return out;
}

std::vector<int> built_kinds() {
    std::vector<int> out;
    for (const auto& prop : *prop_list) out.push_back(prop->kind);
    return out;
}

class Area7Builders : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        current_area = 7;
    }
};

// Every kind from 0 to 107, in table order, at one place in the upper part: the list comes out
// pass by pass, and within a pass in table order.
TEST_F(Area7Builders, FivePassesOfKindsAndTheKindsNoPassBuilds) {
    std::vector<Record> records;
    for (int kind = 107; kind >= 0; --kind) records.push_back({100, 50, kind});
    const std::vector<int> table = table_of(records);
    const std::vector<std::vector<int>> passes = {
        {81, 95},
        {42, 59, 61, 62, 64, 68, 72, 80, 96, 99, 101, 104, 106, 106},
        {1, 3, 8, 15, 17, 20, 22, 31, 33, 34, 36, 37, 39, 41, 60, 60, 69, 71},
        {63, 63},
        {4, 7, 38, 38, 100, 100},
    };
    // Each pass as runs of kinds (first, last), built in the table's order: the highest kind first.
    std::vector<int> expected;
    for (const std::vector<int>& runs : passes) {
        std::vector<int> kinds;
        for (size_t i = 0; i < runs.size(); i += 2)
            for (int k = runs[i]; k <= runs[i + 1]; ++k) kinds.push_back(k);
        std::sort(kinds.rbegin(), kinds.rend());
        expected.insert(expected.end(), kinds.begin(), kinds.end());
    }
    area7_checkpoint = 0;
    build_area7_props(table);
    EXPECT_EQ(built_kinds(), expected);
    const std::vector<int> kinds = built_kinds();
    for (int never : {0, 16, 21, 32, 35, 105, 107})
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), never), 0) << "kind " << never;

    create_entity_lists();
    build_area7_tower_props(table_of({{6000, 50, 4}, {6001, 51, 63}, {6002, 52, 1}, {6003, 53, 42}, {6004, 54, 81}}));
    EXPECT_EQ(built_kinds(), (std::vector<int>{81, 42, 1, 63, 4})) << "the tower builder makes the same passes";
}

TEST_F(Area7Builders, EachBuilderTakesItsPartByTheCheckpoint) {
    const std::vector<int> table =
        table_of({{5399, 10, 1}, {5400, 11, 1}, {7500, 12, 1}, {7501, 13, 1}, {14, -4305, 101}, {8678, 1741, 2}});
    struct Case {
        int checkpoint;
        bool tower;
        std::vector<int> xs;  // in list order
    };
    const Case cases[] = {
        {0, false, {14, 5399}},  // kind 101 is of the second pass, kind 1 of the third
        {0, true, {5400, 7500, 7501, 8678}},
        {1, false, {7501, 8678}},
        {1, true, {5400, 7500, 7501, 8678}},
        {2, false, {}},
        {2, true, {5400, 7500, 7501, 8678}},
        {-1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tower ? "tower" : "start") + " builder at checkpoint " + std::to_string(c.checkpoint));
        create_entity_lists();
        area7_checkpoint = c.checkpoint;
        if (c.tower) {
            build_area7_tower_props(table);
        } else {
            build_area7_props(table);
        }
        std::vector<int> xs;
        for (const Record& r : built()) xs.push_back(r.x);
        EXPECT_EQ(xs, c.xs);
    }
}

TEST_F(Area7Builders, APropKeepsItsRecordsPlaceAndItsBaseHeight) {
    area7_checkpoint = 0;
    build_area7_props(table_of({{14, -4305, 101}}));
    ASSERT_EQ(prop_list->count(), 1);
    const c_dun& prop = **prop_list->begin();
    EXPECT_EQ(prop.kind, 101);
    EXPECT_EQ(prop.x, 14.0f);
    EXPECT_EQ(prop.y, -4305.0f);
    EXPECT_EQ(prop.base_y, -4305.0f);
    EXPECT_EQ(current_prop.get(), &prop) << "left on the last prop made";
}

TEST_F(Area7Builders, NothingOutsideArea7) {
    const std::vector<int> table = table_of({{100, 10, 1}, {6000, 10, 1}});
    for (int area : {1, 5, 6}) {
        SCOPED_TRACE(area);
        create_entity_lists();
        current_area = area;
        area7_checkpoint = 0;
        build_area7_props(table);
        build_area7_tower_props(table);
        EXPECT_EQ(prop_list->count(), 0);
    }
}

// The area's table holds 2,146 records: a 2,147th is never read, a shorter table only to its end.
TEST_F(Area7Builders, ReadsNoMoreThanTheAreasRecords) {
    std::vector<Record> records(2147, Record{100, 10, 16});
    records[2145] = {200, 10, 1};
    records[2146] = {300, 10, 1};
    area7_checkpoint = 0;
    build_area7_props(table_of(records));
    ASSERT_EQ(prop_list->count(), 1);
    EXPECT_EQ(built()[0].x, 200);

    create_entity_lists();
    std::vector<int> short_table = table_of({{100, 10, 1}, {200, 10, 2}});
    short_table.push_back(300);  // a record cut short is not read
    build_area7_props(short_table);
    EXPECT_EQ(prop_list->count(), 2);
}

}  // namespace test_area7_builders
}  // namespace zv::test
