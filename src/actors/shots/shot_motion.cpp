#include "actors/shots/shot_motion.h"

namespace zv {

void swirl_letter_sprite(c_pats& letter) {
    // Filled by the shot motion.
}

void update_charge_spark() {
    // Filled by the shot motion.
}

}  // namespace zv
