// The create operation: everything the first update needs, before the first render. It loads
// only the two loading-screen images; the boot loader loads the rest one step per update.
#include "actors/unit_grid.h"
#include "content/asset_loaders.h"
#include "content/pack.h"
#include "content/settings.h"
#include "data/buffers.h"
#include "data/entities.h"
#include "data/settings.h"
#include "data/slots.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/image.h"
#include "platform/input.h"
#include "shell/base.h"
#include "shell/render_target.h"
#include "shell/shell_state.h"
#include "steam/netplay.h"

namespace zv {

int c_base::on_create() {
    netplay_in_packet.poke_s32(k_packet_handshake, 0);
    game_state = 0;
    window_focused = 1;
    play_start_ms = fw_millisecs();

    // The loading screen comes from the pack's first two entries (the catalogue's rows of this
    // operation); the boot reopens the pack at its first step and reads on after them.
    pack_stream = fw_open_file_stream(k_content_pack_path, u"r");
    if (const BootCall* loading_screen = find_boot_call("c_base::on_create")) run_asset_call(*this, *loading_screen);
    fw_stream_close(pack_stream);

    for (int joystick = 0; joystick <= 6; ++joystick) {
        if (fw_joystick_present(joystick)) ++gamepad_count;
    }
    if (gamepad_count > 2) gamepad_count = 2;

    // "graphics.ini" and the display mode, then the option defaults and "options.dat".
    read_startup_settings(*this);
    fw_set_update_rate(update_rate);

    create_entity_lists();

    init_unit_grid(grid_rows + 1, grid_cols + 1);

    if (gl_feature_supported(1) == 0) fw_fatal(std::string("Sorry, but your graphic card doesn't support ImageBuffer module!"));

    if (std::shared_ptr<c_Surface> surface = render_target_hooks.create_surface(320, 240)) {
        screen_image = fw_image_from_surface(1, fw_default_image_flags, surface);
    }
    auto target = std::make_shared<c_FBO>();
    target->create();
    fbo = target;
    // Without a screen image there is nothing to draw the frames into: stop here with the render
    // target's message rather than run on and fail at the first clear.
    if (!screen_image) fw_fatal(std::string("FBO.SetImage() Failed"));
    fbo->set_image(screen_image);

    clear_render_target(*this);
    apply_screen_filter(*this);
    return 0;
}

}  // namespace zv
