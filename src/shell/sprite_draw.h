// The sprite-draw entry point: the one call that draws a frame of an image with its handle at a
// point, under the current matrix, colour, alpha and blend. On the online host it also writes the
// draw into the outgoing packet, so that the client can repeat the host's picture.
//
// Besides it, the two render-state operations the recording depends on: the alpha, kept in
// tenths for the draw words, and the effect blend that follows the additive-effects option.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/image.h"

namespace zv {

// The draw words stored in the current render pass for the online client, 0..190; each render
// starts it at 0.
extern int netplay_draw_count;

// The alpha last set on the render device times 10, truncated toward zero (0 until the first
// alpha change). Kept by every fw_set_alpha; read only by the recording.
extern int draw_alpha_tenths;

// Draws the frame with the image's handle at (x, y) and returns 0. On the online host a draw whose
// point lies inside the recording window and whose image has an id is also stored as a draw word
// and a frame byte, up to 190 a render. A null image (a slot whose file did not decode) draws and
// records nothing, and so does a frame the image does not have (below 0 or past its last frame),
// which is also told on stderr the first time for that image. An image that is one whole surface
// is drawn whole whatever the frame.
int draw_image_frame(const std::shared_ptr<c_Image>& image, float x, float y, int frame);

// The recording window around the camera, all four bounds strict: camera_x - 250 < x <
// camera_x + 570 and camera_y - 250 < y < camera_y + 500.
bool inside_recording_window(float x, float y, float view_x, float view_y);

// One draw word: x and y relative to the camera plus 250 (truncated, low 10 bits each), the image
// id in bits 20..28 and the alpha level (alpha tenths - 3, at least 0) in bits 29..31.
uint32_t pack_draw_word(float x, float y, float view_x, float view_y, int image_id, int alpha_tenths);

// The render device's set-alpha: the device takes the alpha and its packed colour, and the alpha
// tenths follow. Returns 0.
int set_render_alpha(float alpha);

// The blend of an effect draw (1 additive, 0 alpha blending), switched only while the
// additive-effects option is on; otherwise the blend stays as it is.
void set_effect_blend(int mode);

}  // namespace zv
