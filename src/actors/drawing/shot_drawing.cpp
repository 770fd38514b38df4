#include "actors/drawing/shot_drawing.h"

namespace zv {

void draw_enemy_shot() {
    // Filled by the shot drawing.
}

void draw_acid_drop(c_pats& shot, int layer) {
    // Filled by the shot drawing.
}

void draw_shot_type_92(c_pats& shot, int layer) {
    // Filled by the shot drawing.
}

void draw_ship(c_pats& shot) {
    // Filled by the shot drawing.
}

void draw_bulava_shot() {
    // Filled by the shot drawing.
}

}  // namespace zv
