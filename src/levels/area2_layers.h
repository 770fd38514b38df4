// The area-2 scenery painters and the backdrop cache's pieces: the live prop painter the
// background layer runs over the prop list, the cache painter that paints the mosaic tiles into
// the six cache pictures, and the capture that turns the drawn frame buffer into a picture.
#pragma once

#include <memory>

namespace zv {

class c_Image;

// Paints `current_prop` as its live area-2 kind's picture(s); the mosaic kinds (25 to 47, 50 to 88,
// 90 to 98), kind 49 and anything unlisted paint nothing.
void draw_area2_prop();

// Paints `current_prop` as its mosaic tile (kinds 25 to 47, 50 to 88, 90 to 98); every other kind
// paints nothing.
void draw_area2_cached_prop();

// `draw_area2_cached_prop` for every prop of `prop_list`, in list order.
void draw_area2_cached_props();

// A new one-frame, opaque picture of width x height holding the top-left width x height pixels of
// the frame buffer being drawn (the cache's off-screen target). Queued draws are drawn first. Null
// when no surface of that size can be made.
std::shared_ptr<c_Image> capture_screen_to_image(int height, int width);

// 1 once the cache could not be made (no off-screen target or no picture surface, whichever
// render it happens in): it is reported once on stderr and not tried again this run; the pictures
// already made are dropped, `area2_cache_ready` stays 0, the mosaic props stay in the list and the
// background layer paints them with the cache painter.
extern int area2_cache_failed;

}  // namespace zv
