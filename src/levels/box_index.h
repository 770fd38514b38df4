// The level's boxes by x, for the walks that only care about the boxes near one thing (an actor's
// feet, a shot): once a section is built an area holds hundreds of boxes, and every actor and
// every shot walking all of them every update costs more than all the rest of the update.
//
// The index cuts the level into columns and keeps, per column, the boxes that reach into it in
// list order. A walk visits, in list order, every box that reaches into the columns of an x span;
// that is every box whose x edges meet the span (touching counts) and a few more, so the walker
// keeps its own tests and sees the same boxes in the same order as a walk of the whole list would.
// Boxes never move once made, so the index holds until the box list links or unlinks a box, and is
// rebuilt on the first walk after that.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "levels/colbox.h"

namespace zv {

// One walk of `colbox_list` across an x span. Like a borrowed walk of the list it hands out the
// list's own shares and must not see the list link or unlink anything while it lasts. Make it,
// call next() until it gives null, and call reach() whenever what is walking has moved: the boxes
// after the one just handed out are then sought across the new span.
class BoxesAcross {
public:
    BoxesAcross(int64_t left, int64_t right);
    // Every box, in list order: for a walker whose span cannot be told.
    static BoxesAcross all();

    const std::shared_ptr<c_colbox>* next();
    void reach(int64_t left, int64_t right);
    void reach_all();

private:
    struct Head {
        const std::vector<uint32_t>* ids;
        size_t at;
    };
    // A span over more columns than this walks the whole list (and the walker's own tests sort it).
    static constexpr size_t k_most_columns = 7;

    BoxesAcross();
    void seek();
    std::span<Head> heads() { return {heads_.data(), head_count_}; }

    std::array<Head, k_most_columns + 1> heads_{};  // the span's columns, then the boxes outside them
    size_t head_count_ = 0;
    bool all_ = false;
    uint32_t after_ = 0;  // list position + 1 of the box last handed out (0: none yet)
    uint32_t stamp_ = 0;  // the list's changes when the walk began
};

}  // namespace zv
