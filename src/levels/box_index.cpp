#include "levels/box_index.h"

#include <algorithm>

#include "data/entities.h"

namespace zv {
namespace {

constexpr int64_t k_column_width = 64;
constexpr int64_t k_columns_from = -2048;  // the level x where the first column begins
constexpr int k_column_count = 1024;       // up to x 63,487: every area lies well inside
constexpr int64_t k_columns_to = k_columns_from + k_column_width * k_column_count;  // first x past them

int column_of(int64_t x) { return static_cast<int>((x - k_columns_from) / k_column_width); }

// The columns a box reaching from `left` to `right` falls into: the first and the last, or -1 and
// -1 when it reaches past the columns (then every walk visits it).
struct BoxColumns {
    int first;
    int last;
};
BoxColumns box_columns(int64_t left, int64_t right) {
    if (left < k_columns_from || right >= k_columns_to) return {-1, -1};
    return {column_of(left), column_of(right)};
}

struct Index {
    uint64_t list = 0;  // the list's identity and changes when the index was made
    uint32_t changes = 0;
    bool made = false;
    std::vector<const std::shared_ptr<c_colbox>*> boxes;  // the list's own shares, in list order
    std::vector<std::vector<uint32_t>> columns = std::vector<std::vector<uint32_t>>(k_column_count);
    std::vector<uint32_t> outside;  // boxes reaching past the columns: every walk visits them
};

Index& index() {
    static Index made;
    return made;
}

// The index of the box list as it stands now.
const Index& current_index() {
    Index& ix = index();
    const uint64_t list = colbox_list ? colbox_list->identity() : 0;
    const uint32_t changes = colbox_list ? colbox_list->changes() : 0;
    if (ix.made && ix.list == list && ix.changes == changes) return ix;
    ix.boxes.clear();
    for (std::vector<uint32_t>& column : ix.columns) column.clear();
    ix.outside.clear();
    if (colbox_list != nullptr) {
        colbox_list->walk_borrowed([&](const std::shared_ptr<c_colbox>& held) {
            const auto id = static_cast<uint32_t>(ix.boxes.size());
            ix.boxes.push_back(&held);
            const int64_t x = held->x;
            const int64_t right = x + held->w;
            const BoxColumns spans = box_columns(std::min(x, right), std::max(x, right));
            if (spans.first < 0) {
                ix.outside.push_back(id);
                return;
            }
            for (int c = spans.first; c <= spans.last; ++c) ix.columns[static_cast<size_t>(c)].push_back(id);
        });
    }
    ix.list = list;
    ix.changes = changes;
    ix.made = true;
    return ix;
}

}  // namespace

BoxesAcross::BoxesAcross() : stamp_(current_index().changes) {}

BoxesAcross::BoxesAcross(int64_t left, int64_t right) : BoxesAcross() { reach(left, right); }

BoxesAcross BoxesAcross::all() {
    BoxesAcross walk;
    walk.reach_all();
    return walk;
}

void BoxesAcross::reach_all() {
    all_ = true;
    head_count_ = 0;
}

void BoxesAcross::reach(int64_t left, int64_t right) {
    const Index& ix = index();
    // A span off the columns' ends still meets the boxes of the end column it lies beyond: more
    // boxes than it needs, never fewer.
    const int first = column_of(std::clamp(std::min(left, right), k_columns_from, k_columns_to - 1));
    const int last = column_of(std::clamp(std::max(left, right), k_columns_from, k_columns_to - 1));
    if (static_cast<size_t>(last - first) >= k_most_columns) {
        reach_all();
        return;
    }
    all_ = false;
    head_count_ = 0;
    for (int c = first; c <= last; ++c) {
        const std::vector<uint32_t>& ids = ix.columns[static_cast<size_t>(c)];
        if (!ids.empty()) heads_[head_count_++] = {&ids, 0};
    }
    if (!ix.outside.empty()) heads_[head_count_++] = {&ix.outside, 0};
    seek();
}

// Puts every head on its first box after the one last handed out.
void BoxesAcross::seek() {
    for (Head& h : heads()) h.at = static_cast<size_t>(std::lower_bound(h.ids->begin(), h.ids->end(), after_) - h.ids->begin());
}

const std::shared_ptr<c_colbox>* BoxesAcross::next() {
    const Index& ix = index();
    if (colbox_list != nullptr && colbox_list->changes() != stamp_) c_List3::borrowed_walk_broken();
    if (all_) return after_ < ix.boxes.size() ? ix.boxes[after_++] : nullptr;
    // The lowest list position any head stands on; a box in several columns stands under several.
    uint32_t lowest = UINT32_MAX;
    for (const Head& h : heads())
        if (h.at < h.ids->size()) lowest = std::min(lowest, (*h.ids)[h.at]);
    if (lowest == UINT32_MAX) return nullptr;
    for (Head& h : heads())
        if (h.at < h.ids->size() && (*h.ids)[h.at] == lowest) ++h.at;
    after_ = lowest + 1;
    return ix.boxes[lowest];
}

}  // namespace zv
