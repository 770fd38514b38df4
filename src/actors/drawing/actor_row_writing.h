// Shorthands for writing actor draw rows (draw_rows.h), shared by the per-kind drawing and the
// passes of the actor layer:
//   plain(6, &img_enemy_atlas1_6).when(state(1))                     the image at the actor's frame
//   sprite(6, &img_enemy_atlas1_6, fr(6)).when(state(3), ...)        at a fixed frame
//   sprite(81, &img_enemy_atlas2_63, fr(F(&c_med::timer))).at(28, 25)  a field frame, moved
//   routine(67, whole_routine<draw_mine>)                             a many-piece routine
#pragma once

#include <climits>
#include <initializer_list>
#include <memory>

#include "actors/actor.h"
#include "actors/drawing/draw_rows.h"
#include "data/progress.h"

namespace zv::actor_rows {

using A = c_med;
using Row = DrawRow<c_med>;
using Slot = const std::shared_ptr<c_Image>*;
using draw_rows::above;
using draw_rows::below;
using draw_rows::between;
using draw_rows::fr;
using draw_rows::is;
using draw_rows::one_of;

constexpr DrawValue<A> F(int A::*field, int factor = 1) { return {.field = field, .factor = factor}; }
constexpr DrawValue<A> G(const int* global) { return {.global = global}; }
constexpr DrawValue<A> truncated(float A::*field) { return {.float_field = field}; }

constexpr DrawCond<A> state(int n) { return is(F(&A::state), n); }
constexpr DrawCond<A> states(int lo, int hi) { return between(F(&A::state), lo, hi); }
constexpr DrawCond<A> states_of(std::initializer_list<int> set) { return one_of(F(&A::state), set); }
inline constexpr DrawCond<A> effects_on = is(G(&additive_effects), 1);
inline constexpr DrawCond<A> effects_off = is(G(&additive_effects), 0);
inline constexpr DrawCond<A> alt_on = is(G(&alt_sprites), 1);
inline constexpr DrawCond<A> alt_off = is(G(&alt_sprites), 0);

constexpr DrawFrame<A> fr(int n) { return {n, {}, {}}; }
inline constexpr DrawFrame<A> own_frame = fr(F(&A::frame));

constexpr DrawCoord<A> X(int dx) { return {&A::x, nullptr, dx}; }
constexpr DrawCoord<A> Y(int dy) { return {&A::y, nullptr, dy}; }
constexpr DrawCoord<A> at_field(float A::*field, int d = 0) { return {field, nullptr, d}; }
constexpr DrawCoord<A> at_field(int A::*field) { return {nullptr, field, 0}; }
// y + dy + a float field, summed in that order.
constexpr DrawCoord<A> Y(int dy, float A::*then) { return {&A::y, nullptr, dy, nullptr, then}; }
// An int global as a coordinate (a line the world keeps, such as final_boss_y).
constexpr DrawCoord<A> at_global(const int* global, int d = 0) { return {nullptr, nullptr, d, global}; }

// A sprite row: the image at the given frame at (x, y); `.at` moves it.
constexpr Row sprite(int kind, Slot image, DrawFrame<A> frame) {
    Row r{};
    r.kind = kind;
    r.image = image;
    r.frame = frame;
    r.x = X(0);
    r.y = Y(0);
    return r;
}
// Plain: the image at the actor's own frame at (x, y).
constexpr Row plain(int kind, Slot image) { return sprite(kind, image, own_frame); }
// A row that hands the actor to a routine.
constexpr Row routine(int kind, Row::Routine call, int layer = 0) {
    Row r{};
    r.kind = kind;
    r.routine = call;
    r.layer = layer;
    return r;
}

// The routines of other files draw `current_actor`, which the row has made this actor.
template <void (*Draw)()>
void whole_routine(const c_med&, int) {
    Draw();
}
template <void (*Draw)(int)>
void layered_routine(const c_med&, int layer) {
    Draw(layer);
}

}  // namespace zv::actor_rows
