// The levels' render layers: the area backdrops and props behind the actors, the props in front of
// the players, and the area-2 backdrop cache that the render refreshes before composing a frame.
#pragma once

namespace zv {

class c_base;

// Called every frame; each draws its area's scenery only in its own area (the area-5 layer also
// draws certain smoke effects in every area). The area-1 and area-4 layers keep their scroll state
// in the application object.
void draw_area1_backdrop(c_base& app);
void draw_area4_backdrop(c_base& app);
void draw_area5_backdrop();

// Called by the render only while `current_area` is their area.
void draw_area2_backdrop();
void draw_area3_props();
void draw_area6_backdrop();
void draw_area7_backdrop();

// The props drawn in front of the players, every frame.
void draw_foreground_props();

// Once per program run, after area 2 has built its props, draws six area-2 rectangles into an
// off-screen target and captures them into `img_area2_cache_1` to `img_area2_cache_6`, one
// rectangle a call (a render), in table order; `area2_cache_ready` is set with the sixth.
void cache_area2_backdrops();

}  // namespace zv
