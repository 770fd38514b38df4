// Drawing by kind as data. A draw row is one step of one kind's picture: the conditions under
// which it shows, then a sprite (image slot, frame, position, how it is blended; once, turned, or
// repeated along a ladder), a painter that draws the record's shape itself (lines, panels, a
// piece set by a table of its own), or a routine that draws the current object in several pieces.
// A kind's rows run in the order they are written, so later pieces cover earlier ones; a kind
// without rows draws nothing.
//
// The same rows serve the actors (`c_med`) and the enemy shots (`c_pats`): a row reads the fields
// of the record it is given, any int or byte global (a clock, an option, the online flag), and
// numbers. actor_row_writing.h and shot_row_writing.h hold the shorthands the tables are written in.
#pragma once

#include <array>
#include <cassert>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "actors/current_objects.h"
#include "actors/whole_pixels.h"
#include "data/progress.h"
#include "data/slots.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "shell/sprite_draw.h"

namespace zv {

// An int read at draw time: a field of the record, an int or byte global, or a float field
// truncated toward zero; times a factor. An empty value reads 0.
template <class Rec>
struct DrawValue {
    int Rec::*field = nullptr;
    const int* global = nullptr;
    const uint8_t* byte_global = nullptr;
    float Rec::*float_field = nullptr;
    int factor = 1;

    constexpr bool empty() const {
        return field == nullptr && global == nullptr && byte_global == nullptr && float_field == nullptr;
    }
    int read(const Rec& rec) const {
        int v = 0;
        if (field != nullptr) v = rec.*field;
        else if (global != nullptr) v = *global;
        else if (byte_global != nullptr) v = *byte_global;
        else if (float_field != nullptr) v = trunc_to_int(rec.*float_field);
        return factor == 1 ? v : mul_wrapped(v, factor);
    }
};

// A condition: the value lies in lo..hi (both included), or, with a set, is one of the numbers
// 0..31 marked in it; `outside` turns the test round. A float test instead compares the value's
// float field itself with `limit` in single precision (`fa > 0.4`): a field that is not a number
// is never above it. An empty condition always holds.
template <class Rec>
struct DrawCond {
    DrawValue<Rec> value{};
    int lo = INT_MIN;
    int hi = INT_MAX;
    uint32_t set = 0;
    bool outside = false;
    bool float_above = false;
    float limit = 0.0f;

    constexpr bool empty() const { return value.empty(); }
    bool holds(const Rec& rec) const {
        if (value.empty()) return true;
        bool in = false;
        if (float_above) {
            in = rec.*value.float_field > limit;
        } else {
            const int v = value.read(rec);
            if (set != 0) in = v >= 0 && v < 32 && (set & (1u << v)) != 0;
            else in = v >= lo && v <= hi;
        }
        return in != outside;
    }
};

// A frame: a number plus up to two values (`i6` + 5 x `frame`), in the game's wrapping sums.
template <class Rec>
struct DrawFrame {
    int constant = 0;
    DrawValue<Rec> a{};
    DrawValue<Rec> b{};

    int read(const Rec& rec) const {
        int f = constant;
        if (!a.empty()) f = add_wrapped(f, a.read(rec));
        if (!b.empty()) f = add_wrapped(f, b.read(rec));
        return f;
    }
};

// A coordinate: a float field (the record's own x or y, or a field that stands in for it), an
// int field or an int global turned into a float, plus a whole-pixel offset, and then a second
// float field when the piece rides on one (y + 45 + f1); with no base, the offset alone is a world
// point. Sums in single precision, left to right.
template <class Rec>
struct DrawCoord {
    float Rec::*base = nullptr;
    int Rec::*int_base = nullptr;
    int offset = 0;
    const int* global = nullptr;
    float Rec::*plus = nullptr;

    float read(const Rec& rec) const {
        float v = static_cast<float>(offset);
        if (base != nullptr) v = rec.*base + static_cast<float>(offset);
        else if (int_base != nullptr) v = static_cast<float>(rec.*int_base) + static_cast<float>(offset);
        else if (global != nullptr) v = static_cast<float>(*global) + static_cast<float>(offset);
        if (plus != nullptr) v += rec.*plus;
        return v;
    }
};

// A test between two coordinates, as floats: the first less than the second (a link shows only
// below a line), or both the same (a blink on the step that matches the piece's own number). An
// empty test always holds.
enum class DrawCompare : uint8_t { none, less, same };

template <class Rec>
struct DrawOrder {
    DrawCompare compare = DrawCompare::none;
    DrawCoord<Rec> first{};
    DrawCoord<Rec> second{};

    bool holds(const Rec& rec) const {
        if (compare == DrawCompare::none) return true;
        const float a = first.read(rec);
        const float b = second.read(rec);
        return compare == DrawCompare::less ? a < b : a == b;
    }
};

// How a piece is blended. A glow is bracketed by the additive blend while the additive-effects
// option is on; a fade by its alpha (a number or a float field) under the same option. Both fall
// back to a plain opaque draw with the option off.
enum class DrawPiece : uint8_t { plain, glow };

template <class Rec>
struct DrawFade {
    bool on = false;
    float constant = 1.0f;
    float Rec::*field = nullptr;
    float read(const Rec& rec) const { return field != nullptr ? rec.*field : constant; }
};

// A sprite drawn turned by a spin field (times a factor) instead of from a frame strip, after a
// marker frame of `img_player_effects_24` at the same point that tells the online client which
// turned sprite to put there. Marker 0: not turned.
template <class Rec>
struct DrawTurn {
    int marker = 0;
    float Rec::*spin = nullptr;
    float factor = 1.0f;
};

// A ladder repeats the sprite every 26 pixels: along a row rightwards from the whole part of x
// while the step stays within x + 300, or down a column from the whole part of y within y + 230.
// A start out of the int range has no whole part to begin from: no steps. The running coordinate
// is 64-bit, so a ladder that starts near the top of the int range ends instead of wrapping.
enum class DrawLadder : uint8_t { none, row, column };

inline constexpr int k_draw_ladder_step = 26;

inline void draw_ladder(const std::shared_ptr<c_Image>& image, DrawLadder ladder, float x, float y, int frame) {
    const bool row = ladder == DrawLadder::row;
    const float start = row ? x : y;
    const float end = start + (row ? 300.0f : 230.0f);
    const int first = trunc_to_int(start);
    if (first == INT_MIN) return;
    for (long long at = first; static_cast<float>(at) <= end; at += k_draw_ladder_step) {
        const float along = static_cast<float>(at);
        if (row) {
            draw_image_frame(image, along, y, frame);
        } else {
            draw_image_frame(image, x, along, frame);
        }
    }
}

inline constexpr size_t k_draw_row_conditions = 4;

template <class Rec>
struct DrawRow {
    // A routine draws the current object (which the row makes this record first), on a layer.
    using Routine = void (*)(const Rec& rec, int layer);
    // A painter draws the record it is handed and leaves the current object alone.
    using Painter = void (*)(const Rec& rec);

    int kind = -1;
    std::array<DrawCond<Rec>, k_draw_row_conditions> conds{};
    DrawOrder<Rec> order{};
    const std::shared_ptr<c_Image>* image = nullptr;
    DrawFrame<Rec> frame{};
    DrawCoord<Rec> x{};
    DrawCoord<Rec> y{};
    DrawPiece piece = DrawPiece::plain;
    DrawFade<Rec> fade{};
    DrawTurn<Rec> turn{};
    DrawLadder ladder = DrawLadder::none;
    Routine routine = nullptr;
    int layer = 0;
    Painter painter = nullptr;

    // ---- Writing rows: each returns a changed copy ----
    constexpr DrawRow when(DrawCond<Rec> c) const {
        DrawRow r = *this;
        for (DrawCond<Rec>& slot : r.conds) {
            if (slot.empty()) {
                slot = c;
                return r;
            }
        }
        throw std::length_error("too many conditions in one draw row");
    }
    constexpr DrawRow when(DrawCond<Rec> c1, DrawCond<Rec> c2) const { return when(c1).when(c2); }
    constexpr DrawRow when(DrawCond<Rec> c1, DrawCond<Rec> c2, DrawCond<Rec> c3) const {
        return when(c1).when(c2).when(c3);
    }
    constexpr DrawRow when(DrawCond<Rec> c1, DrawCond<Rec> c2, DrawCond<Rec> c3, DrawCond<Rec> c4) const {
        return when(c1).when(c2).when(c3).when(c4);
    }
    // Shown only while `first` < `second`, or only while they are the same.
    constexpr DrawRow when_less(DrawCoord<Rec> first, DrawCoord<Rec> second) const {
        DrawRow r = *this;
        r.order = {DrawCompare::less, first, second};
        return r;
    }
    constexpr DrawRow when_same(DrawCoord<Rec> first, DrawCoord<Rec> second) const {
        DrawRow r = *this;
        r.order = {DrawCompare::same, first, second};
        return r;
    }
    // Offset from the record's own position.
    constexpr DrawRow at(int dx, int dy) const {
        DrawRow r = *this;
        r.x.offset = dx;
        r.y.offset = dy;
        return r;
    }
    constexpr DrawRow at(DrawCoord<Rec> cx, DrawCoord<Rec> cy) const {
        DrawRow r = *this;
        r.x = cx;
        r.y = cy;
        return r;
    }
    // At the point two float fields of the record hold, for records that keep their visible point
    // away from x and y.
    constexpr DrawRow at(float Rec::*fx, float Rec::*fy) const {
        return at(DrawCoord<Rec>{fx, nullptr, 0}, DrawCoord<Rec>{fy, nullptr, 0});
    }
    constexpr DrawRow glow() const {
        DrawRow r = *this;
        r.piece = DrawPiece::glow;
        return r;
    }
    constexpr DrawRow faded(float alpha) const {
        DrawRow r = *this;
        r.fade = {true, alpha, nullptr};
        return r;
    }
    constexpr DrawRow faded(float Rec::*alpha) const {
        DrawRow r = *this;
        r.fade = {true, 1.0f, alpha};
        return r;
    }
    constexpr DrawRow turned(int marker, float Rec::*spin, float factor = 1.0f) const {
        DrawRow r = *this;
        r.turn = {marker, spin, factor};
        return r;
    }
    constexpr DrawRow along(DrawLadder how) const {
        DrawRow r = *this;
        r.ladder = how;
        return r;
    }
};

// Runs one row on a record. A routine row first makes the record current (`*current` takes
// `*held`), so that routines drawing the current object draw this one; sprite and painter rows
// leave it alone. A record drawn without a holder (both null) has no routine rows to meet.
// Whatever a row switches (blend, alpha) it switches back before it returns; a painter sets the
// colour back to white itself.
template <class Rec>
void run_draw_row(const DrawRow<Rec>& row, const Rec& rec, const std::shared_ptr<Rec>* held,
                  std::shared_ptr<Rec>* current) {
    for (const DrawCond<Rec>& c : row.conds)
        if (!c.holds(rec)) return;
    if (!row.order.holds(rec)) return;
    const bool glow = row.piece == DrawPiece::glow;
    const bool fade = row.fade.on && additive_effects == 1;
    if (glow) set_effect_blend(1);
    if (fade) fw_set_alpha(row.fade.read(rec));
    if (row.routine != nullptr) {
        if (held != nullptr && *current != *held) *current = *held;
        row.routine(rec, row.layer);
    } else if (row.painter != nullptr) {
        row.painter(rec);
    } else if (row.image != nullptr) {
        const float x = row.x.read(rec);
        const float y = row.y.read(rec);
        const int frame = row.frame.read(rec);
        if (row.ladder != DrawLadder::none) {
            draw_ladder(*row.image, row.ladder, x, y, frame);
        } else if (row.turn.marker == 0) {
            draw_image_frame(*row.image, x, y, frame);
        } else {
            draw_image_frame(img_player_effects_24, x, y, row.turn.marker);
            const float rotation = rec.*row.turn.spin * row.turn.factor;
            if (*row.image) fw_draw_image_rotated(**row.image, x, y, rotation, 1.0f, 1.0f, frame);
        }
    }
    if (fade) fw_set_alpha(1.0f);
    if (glow) set_effect_blend(0);
}

// The rows of a table grouped by kind, in written order within a kind, for kinds 0 .. Highest;
// any other kind has none.
template <class Rec, int Highest>
class DrawRowIndex {
public:
    explicit DrawRowIndex(std::span<const DrawRow<Rec>> rows) : rows_(rows) {
        for (const DrawRow<Rec>& r : rows) {
            if (r.kind >= 0 && r.kind <= Highest) ++count_[static_cast<size_t>(r.kind)];
            if (r.routine != nullptr) has_routines_ = true;
        }
        uint16_t at = 0;
        for (int k = 0; k <= Highest; ++k) {
            start_[static_cast<size_t>(k)] = at;
            at = static_cast<uint16_t>(at + count_[static_cast<size_t>(k)]);
        }
        order_.resize(at);
        std::array<uint16_t, Highest + 1> fill = start_;
        for (size_t i = 0; i < rows.size(); ++i) {
            const int k = rows[i].kind;
            if (k < 0 || k > Highest) continue;
            order_[fill[static_cast<size_t>(k)]++] = static_cast<uint16_t>(i);
        }
    }

    bool has(int kind) const { return kind >= 0 && kind <= Highest && count_[static_cast<size_t>(kind)] != 0; }

    // Runs every row of the record's kind on it; `held` is the record's holder, which routine rows
    // make `current`.
    void draw(const Rec& rec, const std::shared_ptr<Rec>& held, std::shared_ptr<Rec>& current) const {
        run(rec, &held, &current);
    }

    // Runs every row of the record's kind on a record without a holder: for tables of sprites and
    // painters only.
    void draw(const Rec& rec) const {
        assert(!has_routines_);
        run(rec, nullptr, nullptr);
    }

private:
    void run(const Rec& rec, const std::shared_ptr<Rec>* held, std::shared_ptr<Rec>* current) const {
        const int kind = rec.kind;
        if (kind < 0 || kind > Highest) return;
        const size_t first = start_[static_cast<size_t>(kind)];
        const size_t end = first + count_[static_cast<size_t>(kind)];
        for (size_t i = first; i < end; ++i) run_draw_row(rows_[order_[i]], rec, held, current);
    }

    std::span<const DrawRow<Rec>> rows_;
    std::array<uint16_t, Highest + 1> start_{};
    std::array<uint16_t, Highest + 1> count_{};
    std::vector<uint16_t> order_;
    bool has_routines_ = false;
};

// One walk of a list through one table's rows. The walk borrows the list (drawing neither adds
// nor removes, and takes no share of each element) and leaves `current` on the last element,
// where a walk through the current object would have left it.
template <class Rec, int Highest>
void draw_rows_over_list(const std::shared_ptr<List<Rec>>& list, const DrawRowIndex<Rec, Highest>& rows,
                         std::shared_ptr<Rec>& current) {
    if (list == nullptr) return;
    list->walk_borrowed([&](const std::shared_ptr<Rec>& held) { rows.draw(*held, held, current); });
    leave_current_on_last(*list, current);
}

// ---- Writing rows: the shorthands that do not depend on the record type ------------------------------
namespace draw_rows {

template <class Rec>
constexpr DrawValue<Rec> times(DrawValue<Rec> v, int factor) {
    v.factor = factor;
    return v;
}

template <class Rec>
constexpr DrawCond<Rec> between(DrawValue<Rec> v, int lo, int hi) {
    return {.value = v, .lo = lo, .hi = hi};
}
template <class Rec>
constexpr DrawCond<Rec> one_of(DrawValue<Rec> v, std::initializer_list<int> values) {
    uint32_t set = 0;
    for (int n : values) {
        if (n < 0 || n > 31) throw std::out_of_range("draw row sets hold 0 .. 31");
        set |= 1u << n;
    }
    return {.value = v, .set = set};
}
template <class Rec>
constexpr DrawCond<Rec> except(DrawValue<Rec> v, int n) {
    return {.value = v, .lo = n, .hi = n, .outside = true};
}
template <class Rec>
constexpr DrawCond<Rec> is(DrawValue<Rec> v, int n) { return between(v, n, n); }
template <class Rec>
constexpr DrawCond<Rec> below(DrawValue<Rec> v, int n) { return between(v, INT_MIN, n - 1); }
template <class Rec>
constexpr DrawCond<Rec> above(DrawValue<Rec> v, int n) { return between(v, n + 1, INT_MAX); }
template <class Rec>
constexpr DrawCond<Rec> at_least(DrawValue<Rec> v, int n) { return between(v, n, INT_MAX); }
// The float field above the limit, compared as floats.
template <class Rec>
constexpr DrawCond<Rec> over(float Rec::*field, float limit) {
    return {.value = {.float_field = field}, .float_above = true, .limit = limit};
}

template <class Rec>
constexpr DrawFrame<Rec> fr(DrawValue<Rec> v, int plus = 0) { return {plus, v, {}}; }
template <class Rec>
constexpr DrawFrame<Rec> fr(DrawValue<Rec> v, DrawValue<Rec> w, int plus = 0) { return {plus, v, w}; }

}  // namespace draw_rows

}  // namespace zv
