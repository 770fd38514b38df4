// The entity list's walk: every pass of the game adds and removes entities while it walks, and
// relies on exactly which of them the walk still hands out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime.h"

namespace zv {
namespace test_list {

struct Item {
    int id;
};
using ItemList = List<Item>;

// A list of items 1..n, with the node of each kept so that a test can unlink it by id.
struct Fixture {
    ItemList list;
    std::vector<std::shared_ptr<Item>> items;
    std::vector<ItemList::NodePtr> nodes;

    explicit Fixture(int n) {
        for (int id = 1; id <= n; ++id) add(id);
    }
    void add(int id) {
        items.push_back(std::make_shared<Item>(Item{id}));
        nodes.push_back(list.add_last(items.back()));
    }
    ItemList::Node* node(int id) { return nodes[id - 1].get(); }

    // Walks the list once; action runs after each element is handed out. Returns the ids seen.
    std::vector<int> walk(const std::function<void(int id)>& action) {
        std::vector<int> seen;
        for (const auto& item : list) {
            seen.push_back(item->id);
            action(item->id);
        }
        return seen;
    }
    std::vector<int> ids() { return walk([](int) {}); }
};

TEST(EntityList, KeepsInsertionOrderAtBothEnds) {
    ItemList list;
    auto a = std::make_shared<Item>(Item{1});
    auto b = std::make_shared<Item>(Item{2});
    auto c = std::make_shared<Item>(Item{3});
    list.add_last(b);
    list.add_last(c);
    list.add_first(a);
    std::vector<int> seen;
    for (const auto& item : list) seen.push_back(item->id);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.first(), a);
    EXPECT_EQ(list.last(), c);
}

// An element appended during a walk is visited by that walk, unless the element just handed out
// was the last one: the cursor has then already stepped past the end.
TEST(EntityList, AppendDuringWalkIsVisitedUnlessCursorPassedTheEnd) {
    struct Case {
        int list_size;
        int append_after;  // id handed out when 99 is appended
        std::vector<int> expected;
    };
    const Case cases[] = {
        {3, 1, {1, 2, 3, 99}},
        {3, 2, {1, 2, 3, 99}},
        {3, 3, {1, 2, 3}},   // handed out the last element: the walk is over
        {1, 1, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("append after " + std::to_string(c.append_after) + " of " + std::to_string(c.list_size));
        Fixture f(c.list_size);
        auto seen = f.walk([&](int id) {
            if (id == c.append_after) f.add(99);
        });
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(f.list.count(), c.list_size + 1);
        EXPECT_EQ(f.list.last()->id, 99);  // appended all the same
    }
}

TEST(EntityList, ElementsAppendedByAppendedElementsAreVisitedToo) {
    // A spawner pass: while the walk is not at the last element, each element spawns another one
    // at the end, and the walk reaches it.
    Fixture f(2);
    auto seen = f.walk([&](int id) {
        if (id <= 3) f.add(id + 2);
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
}

// Unlinking any node during a walk is safe and the walk goes on with the nodes still listed.
TEST(EntityList, UnlinkDuringWalk) {
    struct Case {
        const char* what;
        int at;                    // id handed out when the unlinks happen
        std::vector<int> unlink;   // ids unlinked then, in order
        std::vector<int> expected;
        std::vector<int> left;
    };
    const Case cases[] = {
        {"current", 2, {2}, {1, 2, 3, 4}, {1, 3, 4}},
        {"next", 2, {3}, {1, 2, 4}, {1, 2, 4}},
        {"earlier", 3, {1}, {1, 2, 3, 4}, {2, 3, 4}},
        {"last", 2, {4}, {1, 2, 3}, {1, 2, 3}},
        {"current then next", 2, {2, 3}, {1, 2, 4}, {1, 4}},
        {"next then the one after", 2, {3, 4}, {1, 2}, {1, 2}},
        {"the one after then next", 2, {4, 3}, {1, 2}, {1, 2}},
        {"first while on it", 1, {1}, {1, 2, 3, 4}, {2, 3, 4}},
        {"all but current", 2, {1, 3, 4}, {1, 2}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(4);
        auto seen = f.walk([&](int id) {
            if (id != c.at) return;
            for (int victim : c.unlink) f.list.unlink(f.node(victim));
        });
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(f.ids(), c.left);
        EXPECT_EQ(f.list.count(), static_cast<int>(c.left.size()));
    }
}

TEST(EntityList, UnlinkedNodeCursorReachesElementsAppendedLater) {
    // The cursor stands on 3 when 3 is unlinked; its link onward still leads to 4, and from there
    // to an element appended afterwards.
    Fixture f(4);
    auto seen = f.walk([&](int id) {
        if (id == 2) {
            f.list.unlink(f.node(3));
            f.add(5);
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 4, 5}));
}

TEST(EntityList, UnlinkingTwiceOrAnUnknownNodeChangesNothing) {
    Fixture f(3);
    f.list.unlink(f.node(2));
    f.list.unlink(f.node(2));
    f.list.unlink(nullptr);
    EXPECT_EQ(f.ids(), (std::vector<int>{1, 3}));
    EXPECT_EQ(f.list.count(), 2);
}

TEST(EntityList, ClearDuringWalkEndsTheWalk) {
    for (int at = 1; at <= 4; ++at) {
        SCOPED_TRACE(at);
        Fixture f(4);
        auto seen = f.walk([&](int id) {
            if (id == at) f.list.clear();
        });
        std::vector<int> expected;
        for (int id = 1; id <= at; ++id) expected.push_back(id);
        EXPECT_EQ(seen, expected);
        EXPECT_TRUE(f.list.empty());
        EXPECT_EQ(f.list.first(), nullptr);
        EXPECT_EQ(f.list.last(), nullptr);
        // The list stays usable after being cleared mid-walk.
        f.add(7);
        EXPECT_EQ(f.ids(), (std::vector<int>{7}));
    }
}

TEST(EntityList, RemoveEachUnlinksEveryNodeHoldingTheElement) {
    ItemList list;
    auto a = std::make_shared<Item>(Item{1});
    auto b = std::make_shared<Item>(Item{2});
    auto c = std::make_shared<Item>(Item{3});
    for (const auto& item : {a, b, a, c, a}) list.add_last(item);
    EXPECT_EQ(list.remove_each(a), 3);
    EXPECT_EQ(list.remove_each(a), 0);
    std::vector<int> seen;
    for (const auto& item : list) seen.push_back(item->id);
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
    EXPECT_EQ(list.count(), 2);
}

TEST(EntityList, RemoveEachDuringWalk) {
    // Removing the element being handed out and a later one: the walk skips the later one.
    Fixture f(4);
    auto seen = f.walk([&](int id) {
        if (id == 2) {
            f.list.remove_each(f.items[1]);
            f.list.remove_each(f.items[2]);
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(f.ids(), (std::vector<int>{1, 4}));
}

TEST(EntityList, UnlinkedElementStaysValidWhileHeld) {
    std::shared_ptr<Item> held;
    std::weak_ptr<Item> watch;
    {
        ItemList list;
        for (int id = 1; id <= 3; ++id) list.add_last(std::make_shared<Item>(Item{id}));
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)->id == 2) {
                held = *it;  // a field of another object pointing at the entity
                list.unlink(it.node());
            }
        }
        watch = list.first();
        EXPECT_EQ(list.count(), 2);
    }
    // The list is gone and the held element still reads as it was.
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->id, 2);
    EXPECT_EQ(held.use_count(), 1);
    // Elements nobody holds die with the list: its links own no cycle.
    EXPECT_TRUE(watch.expired());
}

TEST(EntityList, DestroyingTheListFreesEveryNodeAndElement) {
    std::vector<std::weak_ptr<Item>> watch;
    std::weak_ptr<ItemList::Node> unlinked_node;
    {
        ItemList list;
        std::vector<ItemList::NodePtr> nodes;
        for (int id = 1; id <= 5; ++id) {
            auto item = std::make_shared<Item>(Item{id});
            watch.push_back(item);
            nodes.push_back(list.add_last(item));
        }
        list.unlink(nodes[2].get());
        unlinked_node = nodes[2];
    }
    for (const auto& w : watch) EXPECT_TRUE(w.expired());
    EXPECT_TRUE(unlinked_node.expired());
}

// The borrowed walk visits what the owning walk would, in the same order, without taking a
// share: the element's count of holders inside the visit is the one it has outside.
TEST(EntityList, BorrowedWalkVisitsInOrderWithoutTakingShares) {
    for (int n : {0, 1, 4}) {
        SCOPED_TRACE(n);
        Fixture f(n);
        if (n > 0) f.list.unlink(f.node(1));  // an unlinked node is not visited either
        std::vector<int> seen;
        std::vector<long> holders;
        f.list.walk_borrowed([&](const std::shared_ptr<Item>& item) {
            seen.push_back(item->id);
            holders.push_back(item.use_count());
            item->id += 100;  // the work may change the elements themselves
        });
        std::vector<int> expected;
        for (int id = 2; id <= n; ++id) expected.push_back(id);
        EXPECT_EQ(seen, expected);
        // The list's share and the fixture's: nothing more while the visit runs.
        for (long h : holders) EXPECT_EQ(h, 2);
        std::vector<int> after;
        for (int id : expected) after.push_back(id + 100);
        EXPECT_EQ(f.ids(), after);
    }
}

// Only links at the end leave changes_but_appends() as it was, and then the list is what it was
// with the new elements after it: the walk of the last ones reads just those, in list order.
TEST(EntityList, AppendsAloneKeepTheChangesButAppends) {
    struct Case {
        const char* what;
        void (*change)(Fixture& f);
        bool appends_only;
        std::vector<int> last_two;  // the walk of the last two elements after the change
    };
    const Case cases[] = {
        {"nothing", [](Fixture&) {}, true, {2, 3}},
        {"append one", [](Fixture& f) { f.add(4); }, true, {3, 4}},
        {"append two", [](Fixture& f) { f.add(4); f.add(5); }, true, {4, 5}},
        {"add first", [](Fixture& f) { f.list.add_first(std::make_shared<Item>(Item{0})); }, false, {2, 3}},
        {"unlink the first", [](Fixture& f) { f.list.unlink(f.node(1)); }, false, {2, 3}},
        {"unlink the last", [](Fixture& f) { f.list.unlink(f.node(3)); }, false, {1, 2}},
        {"unlink the last, append", [](Fixture& f) { f.list.unlink(f.node(3)); f.add(4); }, false, {2, 4}},
        {"remove each", [](Fixture& f) { f.list.remove_each(f.items[1]); }, false, {1, 3}},
        {"clear", [](Fixture& f) { f.list.clear(); }, false, {}},
        {"clear, append", [](Fixture& f) { f.list.clear(); f.add(4); }, false, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(3);
        const uint32_t before = f.list.changes_but_appends();
        c.change(f);
        EXPECT_EQ(f.list.changes_but_appends() == before, c.appends_only);
        std::vector<int> seen;
        f.list.walk_borrowed_last(2, [&](const std::shared_ptr<Item>& item) { seen.push_back(item->id); });
        EXPECT_EQ(seen, c.last_two);
    }
}

TEST(EntityList, TheWalkOfTheLastElementsStopsAtTheFirst) {
    for (int n : {0, 1, 3}) {
        for (int last : {-1, 0, 1, 3, 4, 100}) {
            Fixture f(n);
            std::vector<int> seen;
            f.list.walk_borrowed_last(last, [&](const std::shared_ptr<Item>& item) { seen.push_back(item->id); });
            std::vector<int> expected;
            for (int id = std::max(1, n - last + 1); id <= n; ++id) expected.push_back(id);
            EXPECT_EQ(seen, expected) << n << " elements, the last " << last;
        }
    }
}

// Appending to or unlinking from the list a borrowed walk is on ends the program: the walk could
// otherwise stand on a freed node.
TEST(EntityListDeathTest, BorrowedWalkStopsTheProgramWhenTheListChanges) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        void (*change)(Fixture& f);
    };
    const Case cases[] = {
        {"append", [](Fixture& f) { f.add(9); }},
        {"unlink the visited node", [](Fixture& f) { f.list.unlink(f.node(2)); }},
        {"unlink a later node", [](Fixture& f) { f.list.unlink(f.node(3)); }},
        {"clear", [](Fixture& f) { f.list.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DEATH(
            {
                Fixture f(3);
                f.list.walk_borrowed([&](const std::shared_ptr<Item>& item) {
                    if (item->id == 2) c.change(f);
                });
            },
            "entity list changed during a borrowed walk");
    }
}

}  // namespace test_list
}  // namespace zv
