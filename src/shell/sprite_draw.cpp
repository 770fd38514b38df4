#include "shell/sprite_draw.h"

#include <cstdio>
#include <string>

#include "content/asset_catalogue.h"
#include "content/asset_loaders.h"
#include "data/progress.h"
#include "data/world.h"
#include "platform/graphics.h"
#include "shell/draw_word_ids.h"
#include "shell/shell_state.h"
#include "steam/netplay.h"

namespace zv {

int netplay_draw_count = 0;
// The device starts at full alpha: so do the draw words, until the first change reaches them.
int draw_alpha_tenths = 10;

namespace {

// Every alpha change of the game reaches the device through fw_set_alpha; the device hands it on
// here, so the draw words always carry the alpha the sprite is really drawn with.
void keep_alpha_tenths(float alpha) { draw_alpha_tenths = static_cast<int>(static_cast<double>(alpha) * 10.0); }

// The device reports to us from program start on, before the first render.
const bool alpha_listener_installed = [] {
    fw_set_alpha_listener(keep_alpha_tenths);
    return true;
}();

// The online host writes the draw into the outgoing packet for its client.
void record_draw_for_client(const c_Image& image, float x, float y, int frame) {
    if ((steam_running != 1 || netplay_active != 1 || netplay_role != 1) && host_fill_watch == 0) return;
    if (!inside_recording_window(x, y, camera_x, camera_y)) return;
    const int id = draw_word_image_id(&image, frame, x, y, camera_x, current_area);
    if (id == 0) return;
    // The packet holds 190 draws; later draws of the same render show on the host only.
    if (netplay_draw_count >= k_packet_max_draws) return;
    const uint32_t word = pack_draw_word(x, y, camera_x, camera_y, id, draw_alpha_tenths);
    netplay_out_packet.poke_u32(k_packet_draw_words + 4 * netplay_draw_count, word);
    netplay_out_packet.poke_u8(k_packet_draw_frames + netplay_draw_count, frame & 0xFF);
    ++netplay_draw_count;
    netplay_out_packet.poke_u8(k_packet_draw_count, netplay_draw_count);
}

// The slot name of a loaded image, for the report of a bad frame; images without a slot of their
// own (the application object's, or made at run time) are named by their shape.
std::string image_name(const c_Image& image) {
    const int rows = row_target_count();
    for (int row = 0; row < rows; ++row) {
        const std::shared_ptr<c_Image>* slot = row_target(row).image;
        if (slot && slot->get() == &image) return asset_rows[static_cast<size_t>(row)].name;
    }
    return "an image of " + std::to_string(image.width) + " x " + std::to_string(image.height) + " with " +
           std::to_string(image.frames.size()) + " frames";
}

// A whole-surface image is drawn the same whatever the frame; any other needs a frame it has. A
// frame outside the list is told once per image and draws nothing.
bool has_frame(c_Image& image, int frame) {
    if ((image.flags & IMAGE_WHOLE_SURFACE) != 0) return true;
    if (frame >= 0 && static_cast<size_t>(frame) < image.frames.size()) return true;
    if (!image.bad_frame_reported) {
        image.bad_frame_reported = true;
        std::fprintf(stderr, "Frame %d of %s is not drawn: it has %zu frames\n", frame, image_name(image).c_str(),
                     image.frames.size());
    }
    return false;
}

}  // namespace

bool inside_recording_window(float x, float y, float view_x, float view_y) {
    const double px = x, py = y, vx = view_x, vy = view_y;
    return vx - 250.0 < px && px < vx + 570.0 && vy - 250.0 < py && py < vy + 500.0;
}

uint32_t pack_draw_word(float x, float y, float view_x, float view_y, int image_id, int alpha_tenths) {
    // Truncated from the unrounded difference: a sprite 0.99 pixels inside the window's left edge
    // still lands on column 0.
    const int column = static_cast<int>(static_cast<double>(x) - static_cast<double>(view_x) + 250.0);
    const int row = static_cast<int>(static_cast<double>(y) - static_cast<double>(view_y) + 250.0);
    const int level = alpha_tenths - 3 < 0 ? 0 : alpha_tenths - 3;
    return (static_cast<uint32_t>(column) & 0x3FFu) | ((static_cast<uint32_t>(row) & 0x3FFu) << 10) |
           ((static_cast<uint32_t>(image_id) & 0x1FFu) << 20) | (static_cast<uint32_t>(level) << 29);
}

int draw_image_frame(const std::shared_ptr<c_Image>& image_ref, float x, float y, int frame) {
    // A slot whose file did not decode stays null: nothing to draw and nothing for the client.
    if (!image_ref || !image_ref->surface) return 0;
    // Neither drawn here nor recorded for the client: a wrong frame number never reads past the list.
    if (!has_frame(*image_ref, frame)) return 0;
    const c_Image& image = *image_ref;
    record_draw_for_client(image, x, y, frame);

    // The device's surface draws use the matrix it was last given: hand it a changed one first.
    if (fw_graphics_context->matrix_dirty) fw_flush_matrix();
    const float left = x - image.handle_x;
    const float top = y - image.handle_y;
    fw_draw_record_tag(&image, frame);
    if ((image.flags & IMAGE_WHOLE_SURFACE) != 0) {
        fw_draw_surface(*image.surface, left, top);
    } else {
        const c_Frame& cell = image.frames[static_cast<size_t>(frame)];
        fw_draw_surface_rect(*image.surface, left, top, cell.x, cell.y, image.width, image.height);
    }
    return 0;
}

int set_render_alpha(float alpha) {
    // The device keeps the alpha and its packed colour, then tells keep_alpha_tenths.
    fw_set_alpha(alpha);
    return 0;
}

void set_effect_blend(int mode) {
    if (additive_effects == 1) fw_set_blend(mode);
}

}  // namespace zv
