// The screens' easing: a position moves a fraction of the way to its target every update, and the
// step it took is kept beside it (the screens read it back, and the online partner gets it).
#pragma once

namespace zv {

inline void ease_toward(float& position, float& step, float target, float fraction) {
    step = (target - position) * fraction;
    position += step;
}

}  // namespace zv
