// "graphics.ini" as the create operation reads it: the INI reader, the clamps and snaps of the
// start-up read and the display mode it picks. Whatever the file holds,
// the game must start with display settings inside their ranges, and the file it writes back
// must read back to itself.
// fuzz-runs: 400
#include <cstdint>
#include <string>
#include <vector>

#include "content/graphics_settings.h"
#include "content/settings.h"
#include "data/globals.h"
#include "data/settings.h"
#include "fuzz_support.h"
#include "platform/files.h"
#include "platform/host.h"
#include "shell/base.h"

namespace {

using namespace zv;

[[noreturn]] void broken(const char* what) { fuzz::finding(std::string("graphics.ini read through to bad settings: ") + what); }

void check_settings_in_range() {
    if (graphics_mode != 1 && graphics_mode != 2) broken("display mode outside 1..2");
    if (screen_filter != 0 && screen_filter != 1) broken("smoothing filter outside 0..1");
    if (contrast < 0 || contrast > 10) broken("contrast outside 0..10");
    if (window_size_index < 0 || window_size_index > 4) broken("window size index outside 0..4");
    const float h = window_height;
    if (!(h <= 0.0f || h == 480.0f || h == 720.0f || h == 960.0f || h == 1050.0f))
        broken("window height not one of the offered heights");
    const int modes = static_cast<int>(fw_get_display_modes().size());
    if (modes > 0 && (display_mode_index < 0 || display_mode_index >= modes)) broken("display mode index outside the list");
}

std::vector<uint8_t> written_graphics_ini() {
    write_graphics_ini();
    return fuzz::file_bytes("graphics.ini");
}

// The settings written after reading what the writer wrote are the same file again.
void check_round_trip() {
    const std::vector<uint8_t> first = written_graphics_ini();
    init_globals();  // the next start begins from a clean world, as the game does
    c_base app;
    read_startup_settings(app);
    check_settings_in_range();
    if (written_graphics_ini() != first) broken("the file written back does not read back to itself");
}

void write_seeds(fuzz::SeedFolder& seeds) {
    // The first start writes the declared settings.
    c_base app;
    read_startup_settings(app);
    seeds.take(k_graphics_ini_path, "first_start.ini");
    // Full screen at the desktop size, smoothing on, a large window and half contrast.
    graphics_mode = 1;
    screen_filter = 1;
    window_height = 960.0f;
    contrast = 5;
    write_graphics_ini();
    seeds.take(k_graphics_ini_path, "full_screen.ini");
    // The automatic window.
    graphics_mode = 2;
    window_height = 0.0f;
    write_graphics_ini();
    seeds.take(k_graphics_ini_path, "automatic_window.ini");
}

// The display modes a desktop monitor reports, in the host's order, with a size listed twice (at
// two refresh rates) so that the last-match rule has something to choose. No window is opened:
// the mode changes have nothing to act on, and the reader's choices are all in the globals.
void list_display_modes() {
    fw_display_modes = {{640, 480},   {800, 600},   {1024, 768},  {1280, 960},  {1280, 1024},
                        {1600, 1200}, {1920, 1080}, {1920, 1080}, {2560, 1440}};
    fw_desktop_mode = {1920, 1080};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    list_display_modes();
    fuzz::start_target({.fatal = fuzz::FatalIs::finding}, write_seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputFolder folder;
    folder.put(k_graphics_ini_path, data, size);
    c_base app;
    read_startup_settings(app);
    check_settings_in_range();
    check_round_trip();
    return 0;
}
