// The prop builder's passes of kinds per area and the spawn records that become actors.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_test_support.h"
#include "data/entities.h"
#include "data/level_tables.h"
#include "data/progress.h"
#include "levels/level_builders.h"
#include "levels/prop.h"

namespace zv::test {
namespace test_props_and_spawns {

class PropsAndSpawns : public ActorWorld {
protected:
    void SetUp() override {
        ActorWorld::SetUp();
        // Every test in this fixture builds or spawns for area 1 unless it sets current_area
        // itself.
        current_area = 1;
    }
    // Lists kinds in prop_list order, which is the order the builder added them, so comparing it
    // to a list of kinds checks the pass order and not just which kinds were made.
    static std::vector<int> prop_kinds() {
        std::vector<int> kinds;
        for (const auto& p : *prop_list) kinds.push_back(p->kind);
        return kinds;
    }
    // A table with one record of every kind from `first` to `last`, in rising order, each at
    // (kind * 10, kind).
    static std::vector<int> every_kind(int first, int last) {
        std::vector<int> table;
        // Each record is three ints: x, y, kind. For example, every_kind(0, 2) gives {0,0,0,
        // 10,1,1, 20,2,2}.
        for (int kind = first; kind <= last; ++kind) table.insert(table.end(), {kind * 10, kind, kind});
        return table;
    }
    // Index of the final record's first int. For every_kind(0, 110) the table holds 111 records of
    // 3 ints (333 ints), so it gives 330.
    static int last_start(const std::vector<int>& table, int record_size) {
        return static_cast<int>(table.size()) - record_size;
    }
};

// Expands each inclusive range in the order given, so {{22, 22}, {14, 14}, {6, 8}} gives 22, 14,
// 6, 7, 8.
std::vector<int> kinds_from(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> kinds;
    for (const auto& [first, last] : runs)
        for (int k = first; k <= last; ++k) kinds.push_back(k);
    return kinds;
}

// ---- Props ---------------------------------------------------------------------------------------------

TEST_F(PropsAndSpawns, EachAreaBuildsItsKindsPassByPass) {
    // A table of every kind 0..110 in rising order gives each area's passes one after the other.
    const std::vector<int> table = every_kind(0, 110);
    // Each area's expected kinds in the order they come out. Area 1's list starts with 22 and then
    // 14 because its passes run in that order, although the table holds 14 before 22. Areas 6 and
    // 7 build nothing from this table.
    const struct Case {
        int area;
        std::vector<int> order;
    } cases[] = {
        {1, kinds_from({{22, 22}, {14, 14}, {21, 21}, {16, 18}, {5, 5}, {1, 4}, {23, 24}, {6, 13}, {20, 20}})},
        {2, kinds_from({{22, 98}, {9, 15}, {19, 21}, {1, 8}, {16, 18}})},
        {3, kinds_from({{15, 15}, {17, 18}, {20, 23}, {40, 40}, {6, 14}, {16, 16}, {19, 19}, {38, 38},
                        {29, 33}, {37, 37}, {39, 39}, {24, 27}, {5, 5}, {28, 28}, {34, 36}, {99, 99}})},
        {4, kinds_from({{10, 11}, {16, 17}, {12, 15}, {19, 20}, {1, 7}, {18, 18}, {21, 24}, {8, 9}})},
        {5, kinds_from({{37, 38}, {41, 45}, {99, 99}, {1, 36}, {39, 40}})},
        {6, {}},
        {7, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area);
        // The builder appends to prop_list, so each case starts from an empty list.
        prop_list->clear();
        current_area = c.area;
        build_level_props(table, last_start(table, 3));
        EXPECT_EQ(prop_kinds(), c.order);
    }
}

TEST_F(PropsAndSpawns, EveryAreaBuildsExactlyTheKindsItsTableMayHold) {
    // What each area builds, as whole ranges: a kind lost from or doubled in the passes shows here.
    const std::vector<int> table = every_kind(-2, 120);
    const struct Case {
        int area;
        std::vector<int> built;
    } cases[] = {
        {1, kinds_from({{1, 14}, {16, 18}, {20, 24}})},  // kinds 15 and 19 belong to no pass
        {2, kinds_from({{1, 98}})},
        {3, kinds_from({{5, 40}, {99, 99}})},
        {4, kinds_from({{1, 24}})},
        {5, kinds_from({{1, 45}, {99, 99}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area);
        prop_list->clear();
        current_area = c.area;
        build_level_props(table, last_start(table, 3));
        std::vector<int> kinds = prop_kinds();
        // Sorting removes the pass order, so only the set of kinds and how many times each appears
        // are compared.
        std::sort(kinds.begin(), kinds.end());
        EXPECT_EQ(kinds, c.built);
    }
}

TEST_F(PropsAndSpawns, PassOrderComesBeforeTableOrder) {
    // Kind 22 stands last but is drawn first (under the rest); kind 19 is skipped without
    // disturbing its neighbours; two records of one pass keep their table order.
    const int table[] = {5, 6, 14,  7, 8, 19,  9, 10, 6,  11, 12, 14,  13, 14, 22};
    prop_list->clear();
    build_level_props(table, 12);
    const struct Want {
        int kind;
        float x, y;
    } want[] = {{22, 13.0f, 14.0f}, {14, 5.0f, 6.0f}, {14, 11.0f, 12.0f}, {6, 9.0f, 10.0f}};
    std::vector<std::shared_ptr<c_dun>> made;
    for (const auto& p : *prop_list) made.push_back(p);
    ASSERT_EQ(made.size(), std::size(want));
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->kind, want[i].kind) << i;
        EXPECT_EQ(made[i]->x, want[i].x) << i;
        EXPECT_EQ(made[i]->y, want[i].y) << i;
        // base_y starts out equal to y.
        EXPECT_EQ(made[i]->base_y, want[i].y) << i;
    }
    // The builder leaves the current prop on the last one made, which comes from the last pass.
    EXPECT_EQ(current_prop, made.back());
}

TEST_F(PropsAndSpawns, PropBuilderStopsAtTheLastStart) {
    // Three records of kind 5, which area 1 builds. The third has negative coordinates, which must
    // come through as floats unchanged.
    const int table[] = {1, 2, 5,  3, 4, 5,  -40, -4305, 5};
    const struct Case {
        int last_start;
        size_t made;
    } cases[] = {{-3, 0}, {0, 1}, {3, 2}, {6, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "last start " << c.last_start);
        prop_list->clear();
        // Reset here so that the case that builds nothing can show the builder leaves current_prop
        // null.
        current_prop = nullptr;
        build_level_props(table, c.last_start);
        EXPECT_EQ(static_cast<size_t>(prop_list->count()), c.made);
        if (c.made == 0) {
            EXPECT_EQ(current_prop, nullptr);
        }
    }
    // Only the last case (last start 6) is checked here, since the list is not cleared after it.
    EXPECT_EQ(prop_list->last()->x, -40.0f);
    EXPECT_EQ(prop_list->last()->base_y, -4305.0f);
}

TEST_F(PropsAndSpawns, AreaOnePropTableSkipsItsFourKind19Records) {
    if (std::all_of(area1_prop_table.begin(), area1_prop_table.end(), [](int v) { return v == 0; }))
        GTEST_SKIP() << "area 1's prop table is still the empty stand-in";
    build_level_props(area1_prop_table, last_record_start(area1_prop_table, k_prop_record_size));
    // Area 1 has no pass for kind 19, so its kind-19 records add nothing to the count.
    EXPECT_EQ(prop_list->count(), 485);
    for (const auto& p : *prop_list) EXPECT_NE(p->kind, 19);
}

// ---- Spawn records ---------------------------------------------------------------------------------------

// Whether the two actors agree in every field.
std::string first_difference(const c_med& a, const c_med& b) {
    for (const RecordField<c_med>& field : actor_fields()) {
        // Each field holds a pointer to a member of c_med in a variant, and std::visit compares
        // that member in the two actors with ==.
        const bool same = std::visit([&](auto member) { return a.*member == b.*member; }, field.member);
        if (!same) return field.name;
    }
    // An empty name means the actors agree in every field listed by actor_fields().
    return "";
}

TEST_F(PropsAndSpawns, SpawnRecordPresetsKindStateAndTimerOnly) {
    const struct Case {
        const char* what;
        int record[5];
    } cases[] = {
        {"a dormant capsule", {120, 180, 2, -1, 5}},
        {"the blank record", {0, 0, 0, 0, 0}},
        {"left of and above the area", {-12, -4305, 72, -1, 0}},
        {"a start delay", {3000, 150, 8, 0, 250}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        actor_list->clear();
        // Unlike build_level_props, this takes the last start first and the table second. Here 0
        // means just the one five-int record at the front.
        spawn_level_actors(0, c.record);
        ASSERT_EQ(actor_list->count(), 1);
        const c_med& made = *actor_list->first();
        // want is a default c_med with only x, y, kind, state and timer set. Any other field the
        // spawn changes from its default shows up by name.
        c_med want;
        want.x = static_cast<float>(c.record[0]);
        want.y = static_cast<float>(c.record[1]);
        want.kind = c.record[2];
        want.state = c.record[3];
        want.timer = c.record[4];
        EXPECT_EQ(first_difference(made, want), "");
        // current_actor is left on the actor just made.
        EXPECT_EQ(current_actor, actor_list->first());
    }
}

TEST_F(PropsAndSpawns, SpawnRecordsBecomeActorsInTableOrder) {
    // Records of five ints: x, y, kind, state, timer. The blank middle record still becomes an
    // actor of kind 0.
    const int table[] = {10, 20, 2, -1, 5,  0, 0, 0, 0, 0,  30, 40, 46, 0, 7};
    const struct Case {
        int last_start;
        std::vector<int> kinds;
    } cases[] = {{-5, {}}, {0, {2}}, {5, {2, 0}}, {10, {2, 0, 46}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "last start " << c.last_start);
        actor_list->clear();
        current_actor = nullptr;
        spawn_level_actors(c.last_start, table);
        std::vector<int> kinds;
        for (const auto& a : *actor_list) kinds.push_back(a->kind);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(current_actor, actor_list->last());
    }
}

TEST_F(PropsAndSpawns, AreaOneSpawnTableMakesEightyFiveActors) {
    const int last = last_record_start(area1_spawn_table, k_spawn_record_size);
    // 420 = 84 × 5, so the table's records start at 0, 5, …, 420: 85 of them, matching the count
    // checked below.
    ASSERT_EQ(last, 420);
    spawn_level_actors(last, area1_spawn_table);
    ASSERT_EQ(actor_list->count(), 85);
    const c_med& final_actor = *actor_list->last();
    EXPECT_EQ(final_actor.x, static_cast<float>(area1_spawn_table[420]));
    EXPECT_EQ(final_actor.y, static_cast<float>(area1_spawn_table[421]));
    EXPECT_EQ(final_actor.kind, area1_spawn_table[422]);
    EXPECT_EQ(final_actor.state, area1_spawn_table[423]);
    EXPECT_EQ(final_actor.timer, area1_spawn_table[424]);
}

}  // namespace test_props_and_spawns
}  // namespace zv::test
