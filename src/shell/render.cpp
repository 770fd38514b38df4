// The render operation: show the picture the previous render left in the render target, scaled to
// the window, then draw the new frame into the target at the virtual 320 x 240.
#include "data/entities.h"
#include "data/settings.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "shell/base.h"
#include "shell/render.h"
#include "shell/render_target.h"
#include "shell/shell_state.h"
#include "shell/sprite_draw.h"
#include "steam/netplay.h"

namespace zv {

void draw_frame_layers(c_base& app) {
    // Filled by the render pass.
}

int c_base::on_render() {
    // This render's draws are recorded for the online client from here on.
    netplay_draw_count = 0;
    if (steam_running == 1 && netplay_active == 1) netplay_out_packet.poke_u8(k_packet_draw_count, 0);

    fw_clear_screen(0, 0, 0);

    // The window shows the previous frame, scaled by the display mode.
    if (graphics_mode == 1) {
        if (ini_layout) {
            fw_set_matrix(fullscreen_scale, 0, 0, fullscreen_height_scale, static_cast<float>(fullscreen_x_offset), 0);
        } else {
            fw_set_matrix(2, 0, 0, 2, 0, 0);
        }
    } else if (graphics_mode == 2) {
        fw_set_matrix(window_scale, 0, 0, window_scale, static_cast<float>(fullscreen_x_offset), 0);
    }
    draw_image_frame(screen_image, 0, 0, 0);

    // From here on every draw goes into the render target, in virtual-screen pixels.
    fw_set_matrix(1, 0, 0, 1, 0, 0);
    fbo->start();
    fw_clear_screen(0, 0, 0);
    draw_frame_layers(*this);
    fbo->finish();

    if (!intro_list->empty()) apply_screen_filter(*this);
    return 0;
}

}  // namespace zv
