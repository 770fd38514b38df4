/*
 * Brings up the hidden test window and inspects what the platform layer draws and uploads. Two
 * scoped guards swap global process state and restore it when destroyed.
 */
#include "support/test_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/error.h"
#include "platform/gl.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/host.h"

namespace zv::test {

bool open_test_host() {
    // Returns at once when already open, so every fixture may call it and the window opens once
    // per process.
    if (fw_host_is_open()) return true;
    HostOptions options;
    options.hidden = true;
    options.manual_clock = true;
    return fw_host_open_retrying(options);
}

Array<int> drawn_and_read_back(const c_Surface& surface) {
    fw_render_device = fw_graphics_device;
    fw_begin_render();
    fw_set_matrix(1, 0, 0, 1, 0, 0);
    fw_flush_matrix();
    fw_clear_screen(0, 0, 0);
    fw_draw_surface(surface, 10, 20);
    // Widths and heights are widened before multiplying, so the pixel count is taken in size_t.
    Array<int> out(static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height));
    fw_read_pixels(out, 10, 20, surface.width, surface.height, 0, surface.width);
    fw_render_device = nullptr;
    return out;
}

TextureBytes texture_bytes(const c_Surface& surface) {
    fw_upload_surface(surface);  // a texture the boot left for later
    TextureBytes out;
    out.indexed = surface.palette != 0;
    // Packing rows with no padding makes the read sizes exact: a 3x2 indexed texture reads 6 bytes
    // of colour numbers after a 1024-byte table, and an RGBA one reads 24 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    const size_t pixels = static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height);
    if (out.indexed) {
        out.table.resize(256 * 4);
        glBindTexture(GL_TEXTURE_2D, surface.palette);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.table.data());
        out.pixels.resize(pixels);
        glBindTexture(GL_TEXTURE_2D, surface.texture);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, out.pixels.data());
    } else {
        out.pixels.resize(pixels * 4);
        glBindTexture(GL_TEXTURE_2D, surface.texture);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    }
    return out;
}

// Keeps the handler the setter returns and puts it back in the destructor, so nested guards unwind
// in reverse order.
FatalErrorsThrow::FatalErrorsThrow() : previous_(fw_set_fatal_handler(fw_throw_fatal)) {}
FatalErrorsThrow::~FatalErrorsThrow() { fw_set_fatal_handler(previous_); }

TempWorkdir::TempWorkdir() {
    namespace fs = std::filesystem;
    previous_ = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "zv-test-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path_ = made;
    fs::current_path(path_);
}

TempWorkdir::~TempWorkdir() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    // The error_code overloads keep the destructor from throwing; leaving the folder comes first,
    // so it is no longer the working folder when removed.
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

}  // namespace zv::test
