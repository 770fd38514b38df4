// The sprite-draw entry point: the one call that draws a frame of an image with its handle at a
// point, under the current matrix, colour, alpha and blend.
#pragma once

#include <memory>

#include "platform/image.h"

namespace zv {

// The draw words stored in the current render pass for the online client, 0..190; each render
// starts it at 0.
extern int netplay_draw_count;

// Draws the frame with the image's handle at (x, y). Returns 0. The caller passes an existing
// image and a frame the image has.
int draw_image_frame(const std::shared_ptr<c_Image>& image, float x, float y, int frame);

}  // namespace zv
