// The ending `c_Ending`: the scripted scenes after the last boss ("tower", "sunset", "planet" and,
// on hard, the boss parade "bosses"), handed over to the game-end screen at "exit". The scenes
// reuse the work fields for their own purposes.
#pragma once

#include "data/settings.h"
#include "platform/runtime.h"

namespace zv {

// Construction leaves every number 0 and the scene empty.
struct c_Ending {
    String scene;       // "begin", "tower", "sunset", "planet", "bosses", "exit"
    int timer = 0;      // scene frame counter
    float f1 = 0.0f;
    float f2 = 0.0f;
    float f3 = 0.0f;
    float f4 = 0.0f;
    float f5 = 0.0f;
    int i1 = 0;
    float f6 = 0.0f;
    float f7 = 0.0f;
    float f8 = 0.0f;
    int i2 = 0;
    float f9 = 0.0f;
    float f10 = 0.0f;
    float f11 = 0.0f;
    float f12 = 0.0f;
    float f13 = 0.0f;
    float f14 = 0.0f;
    float f15 = 0.0f;
    float f16 = 0.0f;
    float f17 = 0.0f;
    float f18 = 0.0f;
    float f19 = 0.0f;
    float f20 = 0.0f;
    float f21 = 0.0f;
    int i3 = 0;
    int i4 = 0;
    int i5 = 0;
    int i6 = 0;
    int i7 = 0;
    int i8 = 0;
    int i9 = 0;
    float f22 = 0.0f;
    int i10 = 0;
    int i11 = 0;
    int i12 = 0;
    int i13 = 0;
    int i14 = 0;
    int i15 = 0;
    int i16 = 0;
};

// The ending's and the parade's timings: the first value at 50 updates a second, the second at 60.
inline int at_rate(int at_50, int at_60) { return update_rate == 50 ? at_50 : at_60; }
inline float at_rate(float at_50, float at_60) { return update_rate == 50 ? at_50 : at_60; }

// Sets `game_state` to 16, empties the world, puts the camera and `area_progress` at 0 and makes one
// c_Ending with that scene.
void start_ending(const String& scene);

// One update of every c_Ending.
void update_ending();

// Render layer of the ending scenes.
void draw_ending();

// In the scene "bosses" draws the boss parade into the window and captures it; called by the
// render every frame before it composes the picture.
void draw_boss_parade();

}  // namespace zv
