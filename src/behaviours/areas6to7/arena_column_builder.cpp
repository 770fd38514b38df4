/*
 * Each update while building, advances the actor's frame counter and, on the counts in the piece
 * table, fires shot 105 at the actor's x and the row's y offset. At count 350 it sets
 * arena_column_state and marks the actor for removal.
 */
#include "behaviours/areas6to7/arena_column_builder.h"

#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "data/world.h"

namespace zv {

namespace {

constexpr int k_building = 0;

// The six pieces leave on these counts, bottom first, 11 pixels apart.
struct ColumnPieceRow {
    int frame;
    int dy;
};
// Count 4, for instance, matches the second row and places a piece at the actor's y minus 11.
constexpr ColumnPieceRow k_column_pieces[] = {{1, 0}, {4, -11}, {7, -22}, {10, -33}, {13, -44}, {16, -55}};

constexpr int k_column_piece_shot = 105;
constexpr int k_done_at = 350;
constexpr int k_column_built = 1;

}  // namespace

void behave_arena_column_builder(c_med& actor) {
    if (actor.state == k_building) {
        actor.frame = add_wrapped(actor.frame, 1);
        for (const ColumnPieceRow& piece : k_column_pieces) {
            if (actor.frame != piece.frame) continue;
            spawn_enemy_shot(k_column_piece_shot, trunc_to_int(actor.x), trunc_to_int(actor.y + static_cast<float>(piece.dy)),
                             0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
        }
    }
    if (actor.frame == k_done_at) {
        arena_column_state = k_column_built;
        actor.remove = 1;
    }
}

}  // namespace zv
