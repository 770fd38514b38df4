// Shorthands for writing enemy-shot draw rows (draw_rows.h), shared by the per-type drawing and
// the walks of the shot and actor layers:
//   plain(25, &img_enemy_atlas1_16).glow()                              the image at the shot's frame
//   sprite(40, &img_player_effects_3, fr(V::ia, 4)).when(is(V::state, 3)) a field frame
//   sprite(110, &img_enemy_atlas2_82, fr(0)).at(&S::fe, &S::fd)         at a point the shot keeps
//   sprite(39, &img_parasite_atlas_4, fr(V::variant)).along(DrawLadder::row)  a ladder of pieces
//   painted(112, paint_tether)                                          a shape of its own
#pragma once

#include <memory>

#include "actors/drawing/draw_rows.h"
#include "actors/projectile.h"
#include "data/progress.h"
#include "data/world.h"
#include "shell/shell_state.h"
#include "steam/netplay.h"

namespace zv::shot_rows {

using S = c_pats;
using ShotRow = DrawRow<c_pats>;
using Slot = const std::shared_ptr<c_Image>*;
using draw_rows::at_least;
using draw_rows::above;
using draw_rows::below;
using draw_rows::between;
using draw_rows::fr;
using draw_rows::is;
using draw_rows::over;
using draw_rows::times;

constexpr DrawValue<S> F(int S::*field, int factor = 1) { return {.field = field, .factor = factor}; }
constexpr DrawValue<S> G(const int* global) { return {.global = global}; }
constexpr DrawValue<S> G(const uint8_t* global) { return {.byte_global = global}; }

// The shot's fields and the globals the rows read, by name.
namespace V {
inline constexpr DrawValue<S> state = F(&S::state);
inline constexpr DrawValue<S> frame = F(&S::frame);
inline constexpr DrawValue<S> variant = F(&S::variant);
inline constexpr DrawValue<S> ia = F(&S::ia);
inline constexpr DrawValue<S> ib = F(&S::ib);
inline constexpr DrawValue<S> dir = F(&S::dir);
inline constexpr DrawValue<S> sprite = F(&S::sprite);
inline constexpr DrawValue<S> hit = F(&S::hit);
inline constexpr DrawValue<S> netplay_active = G(&zv::netplay_active);
inline constexpr DrawValue<S> steam_running = G(&zv::steam_running);
inline constexpr DrawValue<S> anim_clock_2 = G(&zv::anim_clock_2);
inline constexpr DrawValue<S> anim_clock_3 = G(&zv::anim_clock_3);
inline constexpr DrawValue<S> anim_clock_4 = G(&zv::anim_clock_4);
inline constexpr DrawValue<S> anim_clock_6 = G(&zv::anim_clock_6);
}  // namespace V

inline constexpr DrawCond<S> effects_on = is(G(&additive_effects), 1);
inline constexpr DrawCond<S> effects_off = is(G(&additive_effects), 0);
// The alternate sprites turn the tumbling shots.
inline constexpr DrawCond<S> turning = is(G(&alt_sprites), 1);
inline constexpr DrawCond<S> not_turning = is(G(&alt_sprites), 0);

constexpr DrawFrame<S> fr(int n) { return {n, {}, {}}; }
inline constexpr DrawFrame<S> own_frame = fr(V::frame);

constexpr DrawCoord<S> X(int dx) { return {&S::x, nullptr, dx}; }
constexpr DrawCoord<S> Y(int dy) { return {&S::y, nullptr, dy}; }
constexpr DrawCoord<S> at_field(float S::*field, int d = 0) { return {field, nullptr, d}; }

// A sprite row: the image at the given frame at the shot's (x, y); `.at` moves it.
constexpr ShotRow sprite(int type, Slot image, DrawFrame<S> frame) {
    ShotRow r{};
    r.kind = type;
    r.image = image;
    r.frame = frame;
    r.x = X(0);
    r.y = Y(0);
    return r;
}
// Plain: the image at the shot's own frame at (x, y).
constexpr ShotRow plain(int type, Slot image) { return sprite(type, image, own_frame); }
// A row that hands the shot to a painter, which draws that shot.
constexpr ShotRow painted(int type, ShotRow::Painter painter) {
    ShotRow r{};
    r.kind = type;
    r.painter = painter;
    return r;
}
// A row that makes the shot current and hands it to a routine on a layer.
constexpr ShotRow routine(int type, ShotRow::Routine call, int layer) {
    ShotRow r{};
    r.kind = type;
    r.routine = call;
    r.layer = layer;
    return r;
}

}  // namespace zv::shot_rows
