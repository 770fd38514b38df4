// The area-2 background layer and its backdrop cache.
//
// The shafts' walls are dense mosaics of small tiles (thousands of props). Once per run, from the
// first render after the area's props exist, the mosaic tiles are painted into six pictures, one
// per level rectangle and one picture a render, through an off-screen target; until the sixth is
// made the layer paints the tiles itself. Then the area-2 script drops those props and the layer
// draws the six pictures in their place, under the live props, the waiting boss and its wake-up.
//
// The layer only draws: it changes no game state, and restores the alpha it changes.
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "actors/current_objects.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/area2_layers.h"
#include "levels/backdrops.h"
#include "levels/prop.h"
#include "levels/script_frame.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "shell/render_target.h"
#include "shell/sprite_draw.h"
#include "steam/netplay.h"

namespace zv {

int area2_cache_failed = 0;

namespace {

using ImageSlot = const std::shared_ptr<c_Image>*;

constexpr int k_area = 2;
// The props are built on the script's third frame; the first render after it makes the cache.
constexpr int k_last_frame_before_cache = 3;

// ---- Prop pictures ---------------------------------------------------------------------------------

// Kinds first..last show `image`, frame `frame` + (kind - first), plus the animation step when set,
// at the prop's (x + dx, y + dy). A kind may have several rows; they are drawn in table order.
struct PropLook {
    int first_kind;
    int last_kind;
    ImageSlot image;
    int frame;
    const int* frame_step;
    float dx;
    float dy;
};

constexpr std::array<PropLook, 23> k_live_looks = {{
    {1, 1, &img_level_2_atlas_1, 0, &anim_step_5_6, 0, 0},
    {2, 2, &img_level_2_atlas_2, 0, &anim_step_5_6, 0, 0},
    {3, 3, &img_level_2_atlas_3, 0, &anim_step_5_6, 0, 0},
    {4, 4, &img_level_2_atlas_4, 0, &anim_step_5_6, 0, 0},
    {5, 5, &img_level_2_atlas_5, 0, &anim_step_5_6, 0, 0},
    {6, 6, &img_level_2_atlas_6, 0, nullptr, 0, 0},
    {7, 7, &img_level_2_atlas_7, 0, &anim_step_5_6, 0, 0},
    {8, 8, &img_level_2_atlas_8, 0, &anim_step_5_6, 0, 0},
    {9, 9, &img_level_2_atlas_9, 0, nullptr, 0, 0},
    {9, 9, &img_level_2_atlas_17, 0, &anim_step_5_6, 14, -47},
    {10, 15, &img_level_2_atlas_10, 0, nullptr, 0, 0},
    {16, 16, &img_level_2_atlas_11, 0, &anim_step_5_6, 0, 0},
    {17, 17, &img_level_2_atlas_12, 0, &anim_step_5_6, 0, 0},
    {18, 18, &img_level_2_atlas_13, 0, &anim_step_5_6, 0, 0},
    {19, 19, &img_level_2_atlas_14, 0, nullptr, 0, 0},
    {20, 20, &img_level_2_atlas_15, 0, nullptr, 0, 0},
    {21, 21, &img_level_2_atlas_16, 0, nullptr, 0, 0},
    {22, 22, &img_level_2_atlas_18, 0, &anim_step_5_6, 0, 0},
    {23, 23, &img_level_2_atlas_19, 0, &anim_step_5_6, 0, 0},
    {24, 24, &img_level_2_atlas_20, 0, &anim_step_5_6, 0, 0},
    {48, 48, &img_level_2_atlas_21, 0, nullptr, 0, 0},
    {89, 89, &img_level_2_atlas_22, 0, &anim_step_5_6, 0, 0},
    // Kind 49 has a picture in neither painter.
    {49, 49, nullptr, 0, nullptr, 0, 0},
}};

// The mosaic tiles: 25 x 23 tiles (66 frames) and 38 x 38 tiles (9 frames).
constexpr std::array<PropLook, 3> k_cached_looks = {{
    {25, 47, &img_b_ob21, 0, nullptr, 0, 0},
    {50, 88, &img_b_ob21, 23, nullptr, 0, 0},
    {90, 98, &img_b_ob24, 0, nullptr, 0, 0},
}};

template <size_t N>
void paint_current_prop(const std::array<PropLook, N>& looks) {
    const c_dun& prop = *current_prop;
    for (const PropLook& look : looks) {
        if (look.image == nullptr || prop.kind < look.first_kind || prop.kind > look.last_kind) continue;
        const int step = look.frame_step != nullptr ? *look.frame_step : 0;
        draw_image_frame(*look.image, prop.x + look.dx, prop.y + look.dy, look.frame + prop.kind - look.first_kind + step);
    }
}

// ---- The cache ---------------------------------------------------------------------------------------

struct CacheRect {
    std::shared_ptr<c_Image>* slot;
    int left;
    int top;
    int width;
    int height;
};

// In the order they are made.
constexpr std::array<CacheRect, 6> k_cache_rects = {{
    {&img_area2_cache_1, 1105, 1430, 640, 200},
    {&img_area2_cache_2, 1745, 1430, 525, 200},
    {&img_area2_cache_3, 1997, 1183, 332, 247},
    {&img_area2_cache_4, 2698, 726, 267, 450},
    {&img_area2_cache_5, 2658, 1176, 307, 145},
    {&img_area2_cache_6, 1085, 1630, 300, 310},
}};

constexpr int widest_rect() {
    int w = 0;
    for (const CacheRect& r : k_cache_rects) w = std::max(w, r.width);
    return w;
}
constexpr int tallest_rect() {
    int h = 0;
    for (const CacheRect& r : k_cache_rects) h = std::max(h, r.height);
    return h;
}

constexpr unsigned int k_opaque = 0xFF000000u;

void report_cache_failure(const char* what) {
    area2_cache_failed = 1;
    std::fprintf(stderr, "area 2: %s; the shaft walls are drawn tile by tile\n", what);
}

// The off-screen target every rectangle is drawn into in turn, its top-left corner the picture's.
class CacheTarget {
public:
    bool open() {
        surface_ = render_target_hooks.create_surface(widest_rect(), tallest_rect());
        if (!surface_) return false;
        if (!target_.Generate()) return false;
        generated_ = true;
        return target_.AttachImage(*surface_) && target_.Start();
    }
    ~CacheTarget() {
        if (target_.started) target_.Finish();
        if (generated_) target_.Free();
    }

private:
    std::shared_ptr<c_Surface> surface_;
    FBONative target_;
    bool generated_ = false;
};

struct SavedMatrix {
    float ix, iy, jx, jy, tx, ty;
};

SavedMatrix current_matrix() {
    const c_GraphicsContext& g = *fw_graphics_context;
    return {g.ix, g.iy, g.jx, g.jy, g.tx, g.ty};
}

// All six or none: without them the layer goes on painting the tiles.
void drop_pictures() {
    for (const CacheRect& r : k_cache_rects) r.slot->reset();
    area2_cache_pictures = 0;
}

// Draws one rectangle into the target and keeps its picture; false when the picture could not be
// made.
bool capture_rect(const CacheRect& rect) {
    fw_set_matrix(1, 0, 0, 1, static_cast<float>(-rect.left), static_cast<float>(-rect.top));
    fw_clear_screen(0, 0, 0);
    // Every tile, in the whole list's order, as when all six were made in one render: what the
    // rasteriser makes of a tile's edges may depend on the other tiles sent with it, so a picture
    // painted from only the tiles inside its rectangle could differ by a pixel here and there.
    draw_area2_cached_props();
    std::shared_ptr<c_Image> picture = capture_screen_to_image(rect.height, rect.width);
    if (!picture) return false;
    *rect.slot = picture;
    return true;
}

// ---- The waiting boss ------------------------------------------------------------------------------

struct BossPiece {
    ImageSlot image;
    float x;
    float y;
};

// The body first, then the four armour parts.
constexpr std::array<BossPiece, 5> k_boss_pieces = {{
    {&img_en_boss2_atlas_7, 3671, 617},
    {&img_en_boss2_atlas_8, 3645, 561},
    {&img_en_boss2_atlas_9, 3715, 562},
    {&img_en_boss2_atlas_10, 3577, 596},
    {&img_en_boss2_atlas_11, 3720, 599},
}};
constexpr size_t k_first_armour_piece = 1;
constexpr BossPiece k_waking_body = {&img_en_boss2_atlas_1, 3671, 617};

constexpr int k_progress_boss_wakes = 10;
constexpr int k_type_arena_director = 20;

void draw_boss_pieces(size_t first, int frame) {
    for (size_t i = first; i < k_boss_pieces.size(); ++i)
        draw_image_frame(*k_boss_pieces[i].image, k_boss_pieces[i].x, k_boss_pieces[i].y, frame);
}

bool boss_waiting() {
    const int progress = local_or_host() ? area_progress : netplay_in_packet.peek_s8(k_packet_area_progress);
    return progress < k_progress_boss_wakes;
}

// The director's state is the wake-up step; with the effects option on, the armour shows that step
// under the sleeping pieces, which fade out with the director's scale.
void draw_boss_waking() {
    if (enemy_shot_list == nullptr) return;
    enemy_shot_list->walk_borrowed([](const std::shared_ptr<c_pats>& shared) {
        const c_pats& director = *shared;
        if (director.kind != k_type_arena_director) return;
        if (additive_effects != 1) {
            draw_boss_pieces(0, director.state);
            return;
        }
        draw_boss_pieces(k_first_armour_piece, director.state);
        draw_image_frame(*k_waking_body.image, k_waking_body.x, k_waking_body.y, 0);
        fw_set_alpha(director.scale);
        draw_boss_pieces(0, 0);
        fw_set_alpha(1.0f);
    });
    leave_current_on_last(*enemy_shot_list, current_enemy_shot);
}

void draw_props() {
    if (prop_list == nullptr) return;
    // Until the pictures are all made (or when they cannot be) the mosaic props stay in the list
    // and are painted here, in list order. Before the first picture (the render that follows the
    // props' arrival) nothing paints them.
    const bool paint_mosaic =
        area2_cache_ready == 0 && (area2_cache_failed == 1 || level_frame > k_last_frame_before_cache);
    for (const std::shared_ptr<c_dun>& prop : *prop_list) {
        current_prop = prop;
        draw_area2_prop();
        if (paint_mosaic) draw_area2_cached_prop();
    }
}

}  // namespace

void draw_area2_prop() {
    paint_current_prop(k_live_looks);
}

void draw_area2_cached_prop() {
    paint_current_prop(k_cached_looks);
}

void draw_area2_cached_props() {
    if (prop_list == nullptr) return;
    for (const std::shared_ptr<c_dun>& prop : *prop_list) {
        current_prop = prop;
        draw_area2_cached_prop();
    }
}

std::shared_ptr<c_Image> capture_screen_to_image(int height, int width) {
    std::shared_ptr<c_Surface> surface = render_target_hooks.create_surface(width, height);
    if (!surface) return nullptr;
    std::shared_ptr<c_Image> image = fw_image_from_surface(1, fw_default_image_flags, surface);
    Array<int> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    fw_read_pixels(pixels, 0, 0, width, height, 0, width);
    // The cleared black reads back opaque on any frame buffer format.
    for (int& p : pixels) p = static_cast<int>(static_cast<unsigned int>(p) | k_opaque);
    fw_write_pixels(*image, pixels, 0, 0, width, height, 0, width);
    return image;
}

void cache_area2_backdrops() {
    if (current_area != k_area || level_frame <= k_last_frame_before_cache) return;
    if (area2_cache_ready != 0 || area2_cache_failed != 0) return;
    if (area2_cache_pictures < 0 || area2_cache_pictures >= static_cast<int>(k_cache_rects.size()))
        area2_cache_pictures = 0;
    const SavedMatrix saved = current_matrix();
    {
        CacheTarget target;
        if (!target.open()) {
            drop_pictures();
            report_cache_failure("no off-screen target for the backdrop pictures");
        } else if (!capture_rect(k_cache_rects[static_cast<size_t>(area2_cache_pictures)])) {
            drop_pictures();
            report_cache_failure("no surface for a backdrop picture");
        } else {
            ++area2_cache_pictures;
        }
    }
    fw_set_matrix(saved.ix, saved.iy, saved.jx, saved.jy, saved.tx, saved.ty);
    if (area2_cache_pictures == static_cast<int>(k_cache_rects.size())) area2_cache_ready = 1;
}

void draw_area2_backdrop() {
    if (level_frame <= 0) return;
    if (area2_cache_ready == 1)
        for (const CacheRect& rect : k_cache_rects)
            draw_image_frame(*rect.slot, static_cast<float>(rect.left), static_cast<float>(rect.top), 0);
    draw_props();
    if (boss_waiting()) draw_boss_pieces(0, 0);
    draw_boss_waking();
}

}  // namespace zv
