#include "actors/drawing/multi_part_drawing.h"

namespace zv {

// Each of these is filled when its enemy or boss is drawn piece by piece: the area-4 and area-5
// enemies, the many-piece actors of areas 6 and 7, the area-6 boss and the final-arena boss.

void draw_mine() {}
void draw_breather(int layer) {}
void draw_breather_shot(int layer) {}
void draw_grower(int layer) {}
void draw_small_mutant() {}
void draw_area6_boss(int layer) {}
void draw_last_boss(int layer) {}
void draw_last_boss_side_pod() {}
void draw_last_boss_fragment(int layer) {}
void draw_last_boss_swarmer() {}

void draw_area5_runner() {}
void draw_parasite_spawn() {}
void draw_kind_78() {}
void draw_falling_glass() {}
void draw_last_boss_final_form(int layer) {}
void draw_last_boss_dripper() {}
void draw_last_boss_eye() {}
void draw_last_boss_eye_front() {}

// Filled with the area-4 and area-5 enemies drawn piece by piece.
void draw_biogun() {}
void draw_worb() {}

}  // namespace zv
