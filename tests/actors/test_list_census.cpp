// The census of a list: whatever the list went through since it was last read (appends, links at
// the front, unlinks anywhere, a clear, another list in its place), it holds exactly the kept
// records of the list as it stands, in list order.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "actors/list_census.h"
#include "platform/runtime.h"

namespace zv {
namespace test_list_census {

struct Record {
    int kind;
};
using Records = List<Record>;

bool kept(const Record& r) { return r.kind % 3 == 0; }

std::vector<Record*> kept_by_walk(const Records& list) {
    std::vector<Record*> out;
    list.walk_borrowed([&](const std::shared_ptr<Record>& r) {
        if (kept(*r)) out.push_back(r.get());
    });
    return out;
}

// A few thousand steps of a fixed pseudo-random mix of changes, the census read after most of
// them (sometimes after several changes in a row), against a walk of the whole list.
TEST(ListCensus, HoldsTheKeptRecordsInListOrderWhateverTheListWentThrough) {
    auto list = std::make_shared<Records>();
    std::vector<Records::NodePtr> nodes;
    ListCensus<Record> census;
    uint32_t seed = 12345;
    const auto draw = [&](uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % below;
    };
    int appended_only_reads = 0;  // reads of a list that only gained elements at its end since the last
    uint64_t last_list = 0;
    uint32_t last_changes = 0, last_but_appends = 0;
    for (int step = 0; step < 4000; ++step) {
        const uint32_t what = draw(100);
        const int kind = static_cast<int>(draw(10));
        if (what < 55) {
            nodes.push_back(list->add_last(std::make_shared<Record>(Record{kind})));
        } else if (what < 62) {
            nodes.push_back(list->add_first(std::make_shared<Record>(Record{kind})));
        } else if (what < 90) {
            if (!nodes.empty()) list->unlink(nodes[draw(static_cast<uint32_t>(nodes.size()))].get());
        } else if (what < 92) {
            list->clear();
            nodes.clear();
        } else if (what < 93) {
            // A new world's list, possibly where the old one stood, with as many changes. Links
            // and unlinks of one record reach them: the list stays short, and so does every clear
            // after (a clear counts a change a record).
            const uint32_t changes = list->changes();
            list = std::make_shared<Records>();
            nodes.clear();
            while (list->changes() < changes) {
                Records::NodePtr node = list->add_last(std::make_shared<Record>(Record{kind}));
                if (list->changes() < changes) list->unlink(node.get());
                else nodes.push_back(node);
            }
        }
        if (draw(4) == 0) continue;  // several changes before the next read
        ASSERT_EQ(census.of(*list, kept), kept_by_walk(*list)) << "step " << step;
        if (list->identity() == last_list && list->changes_but_appends() == last_but_appends && list->changes() != last_changes)
            ++appended_only_reads;
        last_list = list->identity();
        last_changes = list->changes();
        last_but_appends = list->changes_but_appends();
    }
    EXPECT_GT(appended_only_reads, 300) << "the reads after appends alone were exercised";
}

}  // namespace test_list_census
}  // namespace zv
