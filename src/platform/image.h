// Surfaces and images: decoded pictures on the GPU, the frames cut from them, pixel upload and
// read-back, and the image-data load the player recolouring works from.
//
// Pixel arrays are 32-bit ARGB (0xAARRGGBB), row after row, never premultiplied. Textures hold
// premultiplied colour (the render device blends premultiplied), so every upload multiplies and
// every read-back divides again.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/runtime.h"

namespace zv {

struct c_PreparedPicture;

// A decoded picture on the GPU: a texture and its size. Row 0 of the picture is texture row 0.
// The destructor deletes the texture, but only while the GL context that made it is still alive.
class c_Surface {
public:
    c_Surface() = default;
    c_Surface(const c_Surface&) = delete;
    c_Surface& operator=(const c_Surface&) = delete;
    ~c_Surface();
    unsigned int texture = 0;  // GL texture name
    // A picture of at most 256 colours may be kept as one colour number a pixel (texture) and a
    // 256 x 1 table of its colours (palette); it draws, and takes pixel writes, like any other.
    // Only a surface of fw_create_surface is ever a render target or smoothed.
    unsigned int palette = 0;
    int width = 0;
    int height = 0;
    unsigned int context_generation = 0;  // which GL context the texture belongs to
    // A surface made by fw_create_surface_deferred holds its picture here until its texture is made
    // (texture 0 until it is begun). A large picture may be made a band of rows at a time:
    // deferred_rows of it are in the texture so far.
    std::shared_ptr<const c_PreparedPicture> deferred;
    int deferred_rows = 0;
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
    bool bad_frame_reported = false;  // a draw of a frame it does not have has been reported
};

extern int fw_default_image_flags;  // 0 from start-up on

// ---- Surfaces ------------------------------------------------------------------------------------

// An empty w x h surface, every pixel transparent black. Null when the size is not positive, no
// GL context is up, or GL refuses the texture.
std::shared_ptr<c_Surface> fw_create_surface(int width, int height);

// A w x h surface holding the picture in rgba: 4 bytes a pixel, R, G, B, A, rows from the top,
// not premultiplied. The buffer is premultiplied in place and uploaded as it is: the caller's
// buffer is spent. Null as for fw_create_surface.
std::shared_ptr<c_Surface> fw_create_surface_from_rgba(int width, int height, uint8_t* rgba);

// ---- Pictures decoded away from GL ----------------------------------------------------------------
//
// Loading a picture is three steps, so that the first two can run on any thread: fw_decode_png and
// fw_prepare_picture touch neither GL nor anything shared; fw_create_surface_from_prepared makes
// the texture and runs where GL is current. fw_load_image is the three in a row.

// A picture's bytes, allocated as the decoder allocates its own: a large buffer is mapped on its
// own and given back to the system when freed, whichever thread frees it.
struct c_PictureBytesFree {
    void operator()(uint8_t* bytes) const;
};
using c_PictureBytes = std::unique_ptr<uint8_t[], c_PictureBytesFree>;
c_PictureBytes fw_allocate_picture_bytes(size_t size);  // null when there is no memory

// A decoded picture: 4 bytes a pixel, R, G, B, A, not premultiplied, rows from the top.
struct c_DecodedPicture {
    int width = 0;
    int height = 0;
    c_PictureBytes rgba;
};

// The picture as its texture will hold it, premultiplied: a picture of at most 256 colours as one
// colour number a pixel and the table of its colours (numbered in the order they first appear),
// any other as 4 bytes a pixel.
struct c_PreparedPicture {
    int width = 0;
    int height = 0;
    c_PictureBytes numbers;             // one a pixel; null when the picture has more colours
    std::array<uint32_t, 256> table{};  // the colours, R, G, B, A bytes in memory order
    c_PictureBytes rgba;                // when numbers is null
    bool indexed() const { return numbers != nullptr; }
    size_t bytes() const;  // what it holds
};

// Numbers 4-byte colours (`pixels` of them from `colours`, in memory order) in the order they first
// appear: numbers[i] is the number of pixel i and table[n] the colour of number n. The count of
// colours, or -1 for a picture of more than 256. Touches nothing shared.
int fw_number_colours(const uint8_t* colours, size_t pixels, uint8_t* numbers, std::array<uint32_t, 256>& table);

// Decodes PNG bytes. False for bytes that fail the PNG limits (platform/png_limits.h) or do not
// decode; nothing is printed.
bool fw_decode_png(const uint8_t* bytes, size_t size, c_DecodedPicture& out);

// Premultiplies the picture and numbers its colours; the decoded bytes are spent.
c_PreparedPicture fw_prepare_picture(c_DecodedPicture&& picture);

// A surface holding the prepared picture, as fw_create_surface_from_rgba would make it from the
// same decoded bytes. Null as for fw_create_surface.
std::shared_ptr<c_Surface> fw_create_surface_from_prepared(const c_PreparedPicture& picture);

// The same surface with its texture made later, so that a burst of pictures need not be uploaded
// inside one update: its size is there at once, and it holds the picture (shared by the surfaces of
// one file) until fw_upload_deferred_surfaces reaches it or it is first drawn, written or uploaded
// with fw_upload_surface, whichever comes first. Null as for fw_create_surface_from_prepared.
std::shared_ptr<c_Surface> fw_create_surface_deferred(std::shared_ptr<const c_PreparedPicture> picture);

// Makes the textures of deferred surfaces, oldest first, until the clock reaches `until` (at least
// none once it has). A texture is made a step at a time (its storage, then bands of rows), so the
// turn may end inside a large one and the next goes on from there; a draw or write in between makes
// the rest at once. The turn's first step is always taken; after it, a texture whose storage is
// likely to run past `until` (by what storages have cost so far a pixel) waits for the next turn.
// True when none is left waiting.
bool fw_upload_deferred_surfaces(std::chrono::steady_clock::time_point until);

// Makes a deferred surface's texture now; nothing for any other surface.
void fw_upload_surface(const c_Surface& surface);

// ---- Images ---------------------------------------------------------------------------------------

// The frame-run rule: frames of w x h from (x, y), running left to right; before each frame, the
// first included, a frame that would cross the right edge moves to x = 0 one frame height lower.
// Gives the corners of the frames that fit, stopping at the first one outside the bounds.
Array<c_Frame> fw_frame_run(int x, int y, int w, int h, int count, int bounds_w, int bounds_h);

// The layout step shared by every way of making an image. Lays out `count` frames of w x h by the
// frame-run rule from (x, y), inside bounds of bounds_w x bounds_h whose own corner in the surface
// is (bounds_x, bounds_y); then applies the flag bits: 2 and 4 shrink every frame by a pixel on
// each side, 1 centres the handle and is cleared, and 0x10000 is set when the result is exactly
// one frame at (0, 0) covering the whole surface. A frame that does not fit is the fatal
// "Image frame outside surface". Needs image.surface to be set.
void fw_image_init(c_Image& image, int x, int y, int w, int h, int count, int flags, int bounds_x,
                   int bounds_y, int bounds_w, int bounds_h);

// count frames side by side across the whole surface (frame width = surface width / count).
// Null for a null surface or a count below 1.
std::shared_ptr<c_Image> fw_image_from_surface(int count, int flags, std::shared_ptr<c_Surface> surface);

// Decodes a PNG into a new surface and cuts it as fw_image_from_surface does. Null when the path
// is refused, the file is missing or does not decode, or no surface can be made.
std::shared_ptr<c_Image> fw_load_image(const String& path, int count, int flags);

// Decodes a PNG and lays out count frames of frame_w x frame_h from (0, 0) by the frame-run rule.
std::shared_ptr<c_Image> fw_load_image_cells(const String& path, int frame_w, int frame_h, int count, int flags);

// The cut of fw_load_image_cells over a surface already made (null for a null surface).
std::shared_ptr<c_Image> fw_image_cells_from_surface(std::shared_ptr<c_Surface> surface, int frame_w, int frame_h,
                                                     int count, int flags);

// A strip of count frames of w x h laid out from (x, y) inside the source's one frame, sharing
// the source's surface; flags are fw_default_image_flags. Null when the source is null or has
// more than one frame.
std::shared_ptr<c_Image> fw_grab_image(const std::shared_ptr<c_Image>& source, int x, int y, int w, int h, int count);

// Clears the centre-handle bit and places the handle.
void fw_set_image_handle(c_Image& image, float x, float y);
void fw_set_image_handle(const std::shared_ptr<c_Image>& image, float x, float y);

// ---- Pixels ---------------------------------------------------------------------------------------

// Copies ARGB pixels, alpha included, from pixels[offset + row * pitch + column] into the w x h
// rectangle at (x, y) of the surface. Queued drawing is flushed first, so draws made before the
// write show the old pixels. A rectangle outside the surface, or an array too short for it,
// writes nothing.
void fw_write_pixels(c_Surface& surface, const Array<int>& pixels, int x, int y, int w, int h, int offset, int pitch);
// The image form writes into the image's surface, (x, y) counted from its first frame's corner.
void fw_write_pixels(c_Image& image, const Array<int>& pixels, int x, int y, int w, int h, int offset, int pitch);

// Makes the whole surface show `numbers` (one colour number a pixel, rows from the top, the
// surface's width by its height) through `colours` (ARGB, at most 256, indexed by number): kept as
// colour numbers and a colour table where the renderer can, else as pixels. The texture is made
// later, as for fw_create_surface_deferred: the surface lets go of the texture it had (draws queued
// before are flushed first) and keeps a copy of the numbers and colours until
// fw_upload_deferred_surfaces reaches it or it is first drawn, written, uploaded or given a colour
// table, whichever comes first. Numbers or colours that do not fit the surface, or a null surface,
// write nothing.
void fw_write_colour_numbers(const std::shared_ptr<c_Surface>& surface, std::span<const uint8_t> numbers,
                             std::span<const uint32_t> colours);
// The two halves of it. fw_prepare_colour_numbers touches no GL and nothing shared, so any thread
// may make the picture ahead: width x height numbers and their colours, null when they do not fit
// (as above). fw_show_colour_numbers gives a surface of the picture's size such a picture to show,
// as fw_write_colour_numbers does with its own copy; the picture may be shared, several surfaces
// and their owner reading it at once. False, with nothing written, for a surface of another size,
// a picture that is not colour numbers, or a null surface.
std::shared_ptr<const c_PreparedPicture> fw_prepare_colour_numbers(int width, int height, std::span<const uint8_t> numbers,
                                                                   std::span<const uint32_t> colours);
bool fw_show_colour_numbers(const std::shared_ptr<c_Surface>& surface, std::shared_ptr<const c_PreparedPicture> picture);
// Rewrites the colour table of a surface that holds colour numbers (unused numbers left as they
// were): the cheap way to recolour such a picture. A surface whose colour numbers are still waiting
// for their texture gets it first. False, with nothing written, when the surface holds pixels instead.
bool fw_write_colour_table(c_Surface& surface, std::span<const uint32_t> colours);

// Copies the w x h rectangle at (x, y) of the current frame buffer (the window, or the render
// target's framebuffer while one is bound) into out[offset + row * pitch + column] as ARGB, rows
// top-down: for the window row 0 is the top of the window; for a framebuffer object row 0 is
// texture row 0, which the render target's flipped projection makes the top of its picture.
// Queued drawing is flushed first. Entries that would fall outside the array are not written.
void fw_read_pixels(Array<int>& out, int x, int y, int w, int h, int offset, int pitch);

}  // namespace zv
