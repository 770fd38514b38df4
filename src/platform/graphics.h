// Drawing: the graphics device (the window), the render device that draws queued quads, the
// graphics context (matrix, colour, alpha, blend), surfaces and images.
//
// Coordinates are pixels with y downward. Draws are queued and flushed in batches: one GL draw
// call for a run of quads that share texture and blend state.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/runtime.h"

namespace zv {

// ---- Surfaces and images ------------------------------------------------------------------------

// A decoded picture on the GPU: a texture and its size. Row 0 of the picture is texture row 0.
class c_Surface {
public:
    ~c_Surface();
    unsigned int texture = 0;  // GL texture name
    int width = 0;
    int height = 0;
};

struct c_Frame {
    int x = 0;  // the frame's top-left corner in the surface
    int y = 0;
};

constexpr int IMAGE_MID_HANDLE = 1;
constexpr int IMAGE_X_BORDER = 2;
constexpr int IMAGE_Y_BORDER = 4;
constexpr int IMAGE_WHOLE_SURFACE = 0x10000;

class c_Image {
public:
    std::shared_ptr<c_Surface> surface;
    int width = 0;   // size of every frame
    int height = 0;
    Array<c_Frame> frames;
    int flags = 0;
    float handle_x = 0.0f;
    float handle_y = 0.0f;
    std::shared_ptr<c_Image> source;  // the atlas a strip was grabbed from
};

extern int fw_default_image_flags;  // 0 from start-up on

// ---- Devices and drawing state -------------------------------------------------------------------

class c_RenderDevice;
class c_GraphicsDevice;

// The context the game's draw state lives in: the 2D matrix (x' = ix*x + jx*y + tx,
// y' = iy*x + jy*y + ty) with its dirty mark, colour 0..255, alpha 0..1 and blend mode.
class c_GraphicsContext {
public:
    float ix = 1, iy = 0, jx = 0, jy = 1, tx = 0, ty = 0;
    bool matrix_dirty = false;
    float color_r = 255, color_g = 255, color_b = 255;
    float alpha = 1.0f;
    int blend = 0;  // 0 alpha blending, 1 additive
};

extern std::shared_ptr<c_GraphicsContext> fw_graphics_context;
extern c_RenderDevice* fw_render_device;      // set while rendering; null outside
extern c_GraphicsDevice* fw_graphics_device;  // the window's device, made by the host

// Host-facing: set up after the GL context exists, released before it goes.
void fw_graphics_init();
void fw_graphics_shutdown();
void fw_begin_render();    // window viewport, y-down projection, blending
void fw_flush_graphics();  // draws what the render device has queued

}  // namespace zv
