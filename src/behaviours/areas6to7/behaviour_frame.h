// What every enemy behaviour of areas 6 and 7 shares. The pieces the earlier areas have stand in
// their frame and are used as they are: the difficulty rows (by_difficulty_and_players, which
// skips a step for an unknown difficulty or player count, hit_limit_for_players, and
// by_difficulty_only for numbers of the difficulty alone), the view grown by 15 pixels
// (view_with_margin, 350 by 270), points to the last hitter (award_points, award_scaled_points) and
// the standard death (blow_up). Added here: the target of an aimed shot and the writer of the
// area-6 walk grid.
#pragma once

#include "actors/difficulty_rows.h"
#include "behaviours/areas1to5/behaviour_frame.h"

namespace zv {

// The last start value of an aimed shot (types 12 and 19): while fewer than two players take part,
// the one the player list yields first (2 for type 12, 3 for type 19); else the player the actor's
// own alternating field names (0 or 1).
int aimed_target(int shot_type, int alternating_target);

// Marks the walk-grid cell of the point (px, py) (column trunc(px / 20), row trunc(py / 20)) as
// blocked (1) or free (0) for the area-6 units. A cell outside the grid (columns 0..55, rows
// 0..141) is left alone; placed actors never ask for one. A changed cell tells the path search.
void set_walk_cell(float px, float py, int value);

// True when the box touches the view grown by 15 pixels on every side (edges count).
bool touches_grown_view(const PixelRect& box);

}  // namespace zv
