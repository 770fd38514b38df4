#include "behaviours/areas6to7/area6_horm.h"

#include <array>
#include <span>

#include "actors/projectile.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

constexpr int k_head = 0;  // frame; body segments are 1
constexpr int k_destroyed = 3;
constexpr int k_left_area = 5;
constexpr int k_removed_above = 2;  // any state above this ends the segment

// Where each horm's crawl changes, by its variant (the column that laid it): its segments block
// the units' cells under them above the blocking line, its head frees the cells the column has
// left behind above the freeing line, and past the leaving line the segments are gone. At its
// death a segment frees the cells at these x offsets from where it was laid, on its own row and
// the row above. A variant with no row blocks, frees and leaves nothing.
struct HormLines {
    int variant;
    float blocking_above;
    float freeing_above;
    float leaving_below;
    std::array<float, 3> death_cell_dx;
    int death_cells;
};
constexpr HormLines k_horm_lines[] = {
    {1, 640.0f, 760.0f, 760.0f, {-9.0f, 11.0f, 31.0f}, 3},
    {2, 2660.0f, 2780.0f, 2780.0f, {-9.0f, 11.0f, 0.0f}, 2},
};

const DifficultyRow<int> k_head_fire_period{90, 90, 80, 80, 60, 60};
const DifficultyRow<int> k_segment_hit_limit{15, 24, 22, 30, 28, 38};

constexpr float k_cell_dx = -9.0f;              // a segment stands on the cell of (x - 9, y)
constexpr float k_column_tail = -150.0f;        // behind the head: the cell the last segment has left
constexpr float k_tail_per_lost_segment = 20.0f;
constexpr float k_row_above = -20.0f;

constexpr float k_sway_step = 0.1f;
constexpr float k_sway_top = 1.5f;
constexpr int k_swaying_right = 0;
constexpr int k_swaying_left = 1;
constexpr float k_crawl = 0.4f;

// The head's two shots, each with its place and its direction (ib).
struct HeadShotRow {
    float dx, dy;
    int ib;
};
constexpr HeadShotRow k_head_shots[] = {{18.0f, 9.0f, 2}, {-17.0f, 9.0f, 3}};
constexpr int k_head_shot = 48;

constexpr int k_death_shot = 411;  // tells the segments above and below
constexpr int k_explosion_strip = 2;
constexpr int k_points = 100;

const HormLines* lines_for(int variant) {
    for (const HormLines& row : k_horm_lines)
        if (row.variant == variant) return &row;
    return nullptr;
}

void sway_and_crawl(c_med& actor) {
    actor.x += actor.f3;
    if (actor.timer == k_swaying_right) {
        actor.f3 += k_sway_step;
    } else if (actor.timer == k_swaying_left) {
        actor.f3 -= k_sway_step;
    }
    if (actor.f3 > k_sway_top) {
        actor.f3 = k_sway_top;
        actor.timer = k_swaying_left;
    }
    if (actor.f3 < -k_sway_top) {
        actor.f3 = -k_sway_top;
        actor.timer = k_swaying_right;
    }
    actor.y += k_crawl;
}

void head_fires(const c_med& actor) {
    for (const HeadShotRow& shot : std::span(k_head_shots))
        spawn_enemy_shot(k_head_shot, trunc_to_int(actor.x + shot.dx), trunc_to_int(actor.y + shot.dy), 0, 0.0f, 0, 0,
                         0.0f, 0, 0, shot.ib);
    if (touches_grown_view(actor_box(actor, -14.0f, -10.0f, 28, 20))) play_sfx(snd_attack3, sfx_channel_6, 0);
}

// Explodes, pays its last hitter unless a segment below took it along, tells the rest of the horm
// and frees the cells it stood on.
void segment_dies(const c_med& actor, const HormLines* lines) {
    const int points = actor.i7 == 1 ? 0 : k_points;
    blow_up(actor, DeathBlast{&snd_explo2, &sfx_channel_1, k_explosion_strip, points, false});
    spawn_enemy_shot(k_death_shot, trunc_to_int(actor.x), trunc_to_int(actor.y), 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    if (lines == nullptr) return;
    for (int i = 0; i < lines->death_cells; ++i) {
        const float cell_x = actor.f2 + lines->death_cell_dx[static_cast<size_t>(i)];
        set_walk_cell(cell_x, actor.y, 0);
        set_walk_cell(cell_x, actor.y + k_row_above, 0);
    }
}

}  // namespace

void behave_horm(c_med& actor) {
    const HormLines* lines = lines_for(actor.i6);
    const bool head = actor.frame == k_head;
    if (lines != nullptr && actor.y < lines->blocking_above) set_walk_cell(actor.x + k_cell_dx, actor.y, 1);
    if (lines != nullptr && head && actor.y < lines->freeing_above) {
        const float tail = k_column_tail + k_tail_per_lost_segment * static_cast<float>(actor.i4);
        set_walk_cell(actor.x + k_cell_dx, actor.y + tail, 0);
    }
    sway_and_crawl(actor);
    // The head fires each time its counter comes round; a game with no period neither counts nor fires.
    if (const int* period = by_difficulty_and_players(k_head_fire_period)) {
        actor.i14 = add_wrapped(actor.i14, 1) % *period;
        if (head && actor.i14 == 0) head_fires(actor);
    }
    if (const int* limit = hit_limit_for_players(k_segment_hit_limit); limit != nullptr && actor.damage > *limit)
        actor.state = k_destroyed;
    if (actor.state == k_destroyed) segment_dies(actor, lines);
    if (lines != nullptr && actor.y > lines->leaving_below) actor.state = k_left_area;
    if (actor.state > k_removed_above) actor.remove = 1;
}

}  // namespace zv
