// Images: the frame layout shared by file loads and atlas grabs, PNG decoding, and the image-data
// load behind the player sheets' pixel arrays.
#include "platform/image.h"

#include <stb_image.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/data_buffer.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/png_limits.h"

// The decoder's allocator (stb_impl.c).
extern "C" void* zv_picture_alloc(size_t size);

namespace zv {

int fw_default_image_flags = 0;

namespace {

// Reads and decodes a PNG named by a game path. False for a refused path, a missing file or a
// file that does not decode; nothing is thrown and nothing is printed.
bool decode_png(const String& path, c_DecodedPicture& picture) {
    const std::optional<std::string> file_path = fw_resolve_path(path);
    if (!file_path) return false;
    std::ifstream file(*file_path, std::ios::binary | std::ios::ate);
    if (!file) return false;
    const std::streamoff size = file.tellg();
    if (size <= 0 || size > static_cast<std::streamoff>(INT32_MAX)) return false;
    // Read at its exact size: the file's bytes are held once, and only while it decodes.
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
    return fw_decode_png(bytes.data(), bytes.size(), picture);
}

// A surface holding the picture, or null when GL cannot make one. The picture's own buffer is
// turned into the texture's premultiplied bytes on the way, so no second copy of it is made.
std::shared_ptr<c_Surface> surface_from_picture(c_DecodedPicture& picture) {
    return fw_create_surface_from_rgba(picture.width, picture.height, picture.rgba.get());
}

// An image of count frames of frame_w x frame_h laid out from (0, 0) over a picture's surface.
std::shared_ptr<c_Image> cells_over(std::shared_ptr<c_Surface> surface, int width, int height, int frame_w, int frame_h,
                                    int count, int flags) {
    if (!surface) return nullptr;
    auto image = std::make_shared<c_Image>();
    image->surface = std::move(surface);
    fw_image_init(*image, 0, 0, frame_w, frame_h, count, flags, 0, 0, width, height);
    return image;
}

}  // namespace

void c_PictureBytesFree::operator()(uint8_t* bytes) const { stbi_image_free(bytes); }

c_PictureBytes fw_allocate_picture_bytes(size_t size) { return c_PictureBytes(static_cast<uint8_t*>(zv_picture_alloc(size))); }

size_t c_PreparedPicture::bytes() const {
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    return (numbers ? pixels : 0) + (rgba ? pixels * 4 : 0);
}

bool fw_decode_png(const uint8_t* bytes, size_t size, c_DecodedPicture& out) {
    // A damaged file must not make the decoder allocate by sizes its data cannot back.
    if (size > static_cast<size_t>(INT32_MAX) || !png_within_limits(bytes, size)) return false;
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
    if (decoded == nullptr) return false;
    out.width = width;
    out.height = height;
    out.rgba.reset(decoded);
    return true;
}

Array<c_Frame> fw_frame_run(int x, int y, int w, int h, int count, int bounds_w, int bounds_h) {
    // Frames run left to right; a frame that would cross the right edge starts the next row at the
    // bounds' left edge, one frame lower. The test comes before every frame, the first included.
    Array<c_Frame> frames;
    frames.reserve(count > 0 ? static_cast<size_t>(count) : 0);
    int cx = x;
    int cy = y;
    for (int i = 0; i < count; ++i) {
        if (cx + w > bounds_w) {
            cx = 0;
            cy += h;
        }
        if (cx + w > bounds_w || cy + h > bounds_h) break;
        frames.push_back({cx, cy});
        cx += w;
    }
    return frames;
}

void fw_image_init(c_Image& image, int x, int y, int w, int h, int count, int flags, int bounds_x, int bounds_y,
                   int bounds_w, int bounds_h) {
    image.width = w;
    image.height = h;
    image.frames = fw_frame_run(x, y, w, h, count, bounds_w, bounds_h);
    if (static_cast<int>(image.frames.size()) < count) fw_fatal(std::string("Image frame outside surface"));
    for (c_Frame& frame : image.frames) {
        frame.x += bounds_x;
        frame.y += bounds_y;
    }

    if (flags & IMAGE_X_BORDER) {
        for (c_Frame& frame : image.frames) frame.x += 1;
        image.width -= 2;
    }
    if (flags & IMAGE_Y_BORDER) {
        for (c_Frame& frame : image.frames) frame.y += 1;
        image.height -= 2;
    }
    if (flags & IMAGE_MID_HANDLE) {
        image.handle_x = static_cast<float>(image.width) * 0.5f;
        image.handle_y = static_cast<float>(image.height) * 0.5f;
        flags &= ~IMAGE_MID_HANDLE;
    }
    // A single frame that is the whole surface is drawn without a source rectangle.
    flags &= ~IMAGE_WHOLE_SURFACE;
    if (image.surface && image.frames.size() == 1 && image.frames[0].x == 0 && image.frames[0].y == 0 &&
        image.width == image.surface->width && image.height == image.surface->height) {
        flags |= IMAGE_WHOLE_SURFACE;
    }
    image.flags = flags;
}

std::shared_ptr<c_Image> fw_image_from_surface(int count, int flags, std::shared_ptr<c_Surface> surface) {
    if (!surface || count < 1) return nullptr;
    auto image = std::make_shared<c_Image>();
    image->surface = std::move(surface);
    const int w = image->surface->width;
    const int h = image->surface->height;
    fw_image_init(*image, 0, 0, w / count, h, count, flags, 0, 0, w, h);
    return image;
}

std::shared_ptr<c_Image> fw_load_image(const String& path, int count, int flags) {
    if (count < 1) return nullptr;
    c_DecodedPicture picture;
    if (!decode_png(path, picture)) return nullptr;
    return fw_image_from_surface(count, flags, surface_from_picture(picture));
}

std::shared_ptr<c_Image> fw_load_image_cells(const String& path, int frame_w, int frame_h, int count, int flags) {
    c_DecodedPicture picture;
    if (!decode_png(path, picture)) return nullptr;
    return cells_over(surface_from_picture(picture), picture.width, picture.height, frame_w, frame_h, count, flags);
}

std::shared_ptr<c_Image> fw_image_cells_from_surface(std::shared_ptr<c_Surface> surface, int frame_w, int frame_h,
                                                     int count, int flags) {
    if (!surface) return nullptr;
    const int width = surface->width;
    const int height = surface->height;
    return cells_over(std::move(surface), width, height, frame_w, frame_h, count, flags);
}

std::shared_ptr<c_Image> fw_grab_image(const std::shared_ptr<c_Image>& source, int x, int y, int w, int h, int count) {
    // Atlases are loaded as one frame; a strip is cut from inside that frame.
    if (!source || source->frames.size() > 1) return nullptr;
    auto image = std::make_shared<c_Image>();
    image->surface = source->surface;
    image->source = source;
    const int bounds_x = source->frames.empty() ? 0 : source->frames[0].x;
    const int bounds_y = source->frames.empty() ? 0 : source->frames[0].y;
    fw_image_init(*image, x, y, w, h, count, fw_default_image_flags, bounds_x, bounds_y, source->width, source->height);
    return image;
}

void fw_set_image_handle(c_Image& image, float x, float y) {
    image.flags &= ~IMAGE_MID_HANDLE;
    image.handle_x = x;
    image.handle_y = y;
}

void fw_set_image_handle(const std::shared_ptr<c_Image>& image, float x, float y) {
    if (image) fw_set_image_handle(*image, x, y);
}

std::shared_ptr<c_DataBuffer> fw_load_data_buffer(const String& path, Array<int>& info) {
    c_DecodedPicture picture;
    if (!decode_png(path, picture)) return nullptr;
    auto buffer = std::make_shared<c_DataBuffer>();
    buffer->bytes.assign(picture.rgba.get(), picture.rgba.get() + static_cast<size_t>(picture.width) * picture.height * 4);
    if (info.size() < 2) info.resize(2);
    info[0] = picture.width;
    info[1] = picture.height;
    return buffer;
}

}  // namespace zv
