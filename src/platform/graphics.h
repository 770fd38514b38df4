// Drawing: the graphics device (the window), the render device that draws queued quads, the
// graphics context (matrix, colour, alpha, blend), surfaces and images.
//
// Coordinates are pixels with y downward. Draws are queued and flushed in batches: one GL draw
// call for a run of quads that share texture and blend state.
//
// How draws meet the matrix: the context holds the game's current matrix and marks it dirty when
// it changes; fw_flush_matrix hands it to the render device. The device's own surface draws
// (fw_draw_surface, fw_draw_surface_rect on a surface) use the matrix the device was last given,
// so the sprite entry point flushes a dirty matrix before calling them. Every other draw
// (rectangles, lines, text, rotated images and the image form of fw_draw_surface_rect) flushes a
// dirty matrix itself. fw_draw_image_rotated composes its turn and scale about the image's handle
// with the current matrix for that one draw.
//
// Colour state: the context and the device both keep colour (0..255), alpha (0..1) and blend
// (1 additive, anything else alpha blending). The device also keeps its packed vertex colour:
// red, green and blue times alpha and alpha times 255, each truncated, red in the lowest byte.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/image.h"
#include "platform/runtime.h"

namespace zv {

// ---- Devices and drawing state -------------------------------------------------------------------

// The device the draws of a render pass go to. Holds the drawing state the vertices are built
// from. There is one device, the window's; the render target redirects its output by binding a
// framebuffer object, not by swapping devices.
class c_RenderDevice {
public:
    float ix = 1, iy = 0, jx = 0, jy = 1, tx = 0, ty = 0;  // the matrix last flushed to it
    float color_r = 255, color_g = 255, color_b = 255;
    float alpha = 1.0f;
    uint32_t packed_color = 0xFFFFFFFFu;  // premultiplied RGBA, red in the lowest byte
    int blend = 0;
};

// The window's device. width and height are the window's frame buffer size, refreshed from the
// host by fw_begin_render; the render target saves and restores them around its passes.
class c_GraphicsDevice : public c_RenderDevice {
public:
    int width = 0;
    int height = 0;
};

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
extern c_GraphicsDevice* fw_graphics_device;  // the window's device, made by fw_graphics_init

// Host-facing: set up after the GL context exists and is current, released before it goes.
void fw_graphics_init();
void fw_graphics_shutdown();
void fw_begin_render();    // window viewport, y-down projection, blending
void fw_flush_graphics();  // draws what the render device has queued

// ---- Drawing state -------------------------------------------------------------------------------

void fw_set_matrix(float ix, float iy, float jx, float jy, float tx, float ty);
void fw_transform(float ix, float iy, float jx, float jy, float tx, float ty);  // current * given
void fw_translate(float x, float y);
void fw_flush_matrix();  // passes the context's matrix to the render device, clears the mark

void fw_set_color(float r, float g, float b);
void fw_set_alpha(float alpha);
void fw_set_blend(int mode);

// Every alpha change (fw_set_alpha) is passed on to this listener, after the device has taken
// it; the game keeps the alpha in tenths for its online draw words. Null removes it.
using AlphaListener = void (*)(float alpha);
void fw_set_alpha_listener(AlphaListener listener);

// The device's packed colour for a colour and alpha (see the head of this file).
uint32_t fw_pack_color(float r, float g, float b, float alpha);

// ---- Drawing -------------------------------------------------------------------------------------
// All draws go to fw_render_device and do nothing while it is null.

// Clears the current frame buffer (window or bound render target) to an opaque colour, after
// drawing what is queued.
void fw_clear_screen(float r, float g, float b);

void fw_draw_rect(float x, float y, float w, float h);      // filled, current colour
void fw_draw_line(float x1, float y1, float x2, float y2);  // one pixel wide, current colour

// The whole surface with its top-left corner at (x, y), device matrix.
void fw_draw_surface(const c_Surface& surface, float x, float y);
// The source rectangle (sx, sy, sw, sh) of the surface with its top-left corner at (x, y).
void fw_draw_surface_rect(const c_Surface& surface, float x, float y, int sx, int sy, int sw, int sh);
// The same from the image's surface; flushes a dirty matrix first.
void fw_draw_surface_rect(const c_Image& image, float x, float y, int sx, int sy, int sw, int sh);

// The frame turned by rotation degrees and scaled about the image's handle, the handle landing on
// (x, y). Positive angles turn the way the game's headings grow: a frame drawn pointing down the
// screen (heading 0) and turned by h points along heading h.
void fw_draw_image_rotated(const c_Image& image, float x, float y, float rotation, float scale_x,
                           float scale_y, int frame);

// One line of text in the built-in 6 x 8 font (ASCII 32 to 126; other characters leave a blank
// cell). The text's box is placed so that the point (x_align, y_align) of it, as fractions of its
// width and height, lands on (x, y): 0, 0 is the top-left corner, 0.5, 0.5 the centre.
void fw_draw_text(const String& text, float x, float y, float x_align = 0.0f, float y_align = 0.0f);
constexpr int FONT_CELL_WIDTH = 6;
constexpr int FONT_CELL_HEIGHT = 8;
constexpr int FONT_GLYPH_COUNT = 95;
// The font's glyph sheet as ARGB pixels: the 95 cells side by side (570 x 8), white ink on
// transparent. fw_graphics_init turns it into the font texture.
Array<int> fw_font_sheet_pixels();
// The cell of a character in the sheet, or -1 for characters the font does not have.
int fw_font_glyph_index(char16_t c);

// ---- Draw record and counters (tests and benchmarks) ---------------------------------------------

// What the render device received, one entry per call.
struct c_DrawRecord {
    enum class Kind { clear, surface, surface_rect, image_rotated, rect, line, text };
    Kind kind = Kind::rect;
    const c_Surface* surface = nullptr;  // drawn surface (surface, surface_rect, image_rotated)
    const c_Image* image = nullptr;      // when the caller named it (fw_draw_record_tag, rotated)
    int frame = -1;                      // likewise; -1 when unknown
    int src_x = 0, src_y = 0, src_w = 0, src_h = 0;  // source rectangle in the surface
    float x = 0, y = 0;    // target position: corner, rect origin, line start, rotated point
    float x2 = 0, y2 = 0;  // rect width and height, or line end
    float rotation = 0, scale_x = 1, scale_y = 1;  // image_rotated only
    float x_align = 0, y_align = 0;                // text only
    String text;                                   // text only
    float ix = 1, iy = 0, jx = 0, jy = 1, tx = 0, ty = 0;  // device matrix at the draw
    float color_r = 255, color_g = 255, color_b = 255;     // clear: the clear colour
    float alpha = 1.0f;
    int blend = 0;
};

void fw_draw_record_enable(bool enabled);
const Array<c_DrawRecord>& fw_draw_record();
void fw_draw_record_clear();
// Names the image and frame of the next surface draw in the record; the sprite entry point calls
// it so that tests can compare draws by image and frame. Does nothing while recording is off.
void fw_draw_record_tag(const c_Image* image, int frame);

// GL draw calls issued since start-up (or the last reset).
long long fw_gl_draw_calls();
// CPU time the drawing thread spent handing the queued drawing to GL since start-up: the
// driver's share of a render.
double fw_gl_submit_seconds();
// CPU time of the calling thread so far.
double fw_thread_cpu_seconds();
void fw_gl_draw_calls_reset();

}  // namespace zv
