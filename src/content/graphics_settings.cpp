#include "content/graphics_settings.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "content/bounded_read.h"
#include "content/ini.h"
#include "data/settings.h"
#include "platform/files.h"
#include "platform/host.h"
#include "shell/base.h"
#include "shell/render_target.h"

namespace zv {

int display_change_notice = 0;

namespace {

// The window heights the options page offers, smallest first; their index is window_size_index.
constexpr int k_window_heights[] = {480, 720, 960, 1050};
constexpr int k_window_size_count = 4;
constexpr int k_auto_window_size_index = 4;
// The automatic window leaves this much of the desktop's height for the task bar and the title.
constexpr float k_auto_window_margin = 50.0f;

// What the game starts with when there is no settings file at all: a 640 x 480 window, no
// smoothing, full contrast, and full screen (once chosen) at the desktop's size.
constexpr int k_first_start_mode = 2;
constexpr int k_first_start_filter = 0;
constexpr float k_first_start_window_height = 480.0f;
constexpr int k_first_start_contrast = 10;

// The sections the settings live in; a file with none of them holds no settings at all.
constexpr const char16_t* k_settings_sections[] = {u"Graphics", u"Screen smooth", u"Fullscreen resolution",
                                                   u"Window resolution", u"Graphics contrast"};

// The file as the game writes it is under a kilobyte; a settings file larger than this is not
// one a player made, and only its start is read.
constexpr int k_largest_settings_file = 1 << 20;

// No screen is larger than this either way. A stored size past it (of either sign) is a damaged
// file and is held to it, so that every size stays far inside int when it is scaled by 4/3 and
// turned back into whole pixels.
constexpr int k_largest_screen_side = 16384;

int clamp_int(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

float stored_size(int value) {
    return static_cast<float>(clamp_int(value, -k_largest_screen_side, k_largest_screen_side));
}

String decimal(float value) { return str_int(static_cast<int>(value)); }

// A positive height goes down to the largest offered height not above it; below the smallest it
// goes up to 480. Zero and below (the automatic window) stay.
float snapped_window_height(float height) {
    if (height <= 0.0f) return height;
    float snapped = static_cast<float>(k_window_heights[0]);
    for (int h : k_window_heights)
        if (height >= static_cast<float>(h)) snapped = static_cast<float>(h);
    return snapped;
}

void take_desktop_size() {
    desktop_width = static_cast<float>(fw_desktop_mode.width);
    auto_window_height = static_cast<float>(fw_desktop_mode.height) - k_auto_window_margin;
}

// The automatic window: as wide as the desktop, 50 pixels less high, the picture centred in it.
void open_auto_window() {
    fw_set_window_mode(static_cast<int>(desktop_width), static_cast<int>(auto_window_height), 0);
    fullscreen_x_offset = centring_offset(desktop_width, auto_window_height);
}

// Full screen at the chosen resolution. The 5:4 screen of 1280 x 1024 is the one exception to the
// centred 4:3 picture: there the picture is stretched sideways to fill the screen.
void enter_full_screen() {
    fw_set_window_mode(static_cast<int>(fullscreen_width), static_cast<int>(fullscreen_height), 1);
    fullscreen_height_scale = fullscreen_height / 240.0f;
    fullscreen_x_offset = centring_offset(fullscreen_width, fullscreen_height);
    fullscreen_scale = fullscreen_height_scale;
    if (fullscreen_width == 1280.0f && fullscreen_height == 1024.0f) {
        fullscreen_x_offset = 0;
        fullscreen_scale = 4.0f;
    }
    fw_set_mouse_visible(false);
    fw_set_swap_interval(1);
}

void open_window_of_height(float height) {
    fw_set_window_mode(four_thirds_width(height), static_cast<int>(height), 0);
}

// Every display change gets a new render target, which takes the smoothing option again.
void remake_render_target(c_base& app) {
    app.rebuild_render_target();
    apply_screen_filter(app);
}

void refresh_fullscreen_texts() {
    fullscreen_width_text = decimal(fullscreen_width);
    fullscreen_height_text = decimal(fullscreen_height);
}

// The display mode of the full-screen size: the last listed mode of exactly that size wins; a size
// that no mode offers becomes the first listed mode. With no display modes listed at all the size
// stays as asked and the index is 0.
void match_display_mode() {
    if (fullscreen_width == 0.0f && fullscreen_height == 0.0f) {
        fullscreen_width = static_cast<float>(fw_desktop_mode.width);
        fullscreen_height = static_cast<float>(fw_desktop_mode.height);
    }
    const Array<c_DisplayMode>& modes = fw_get_display_modes();
    applied_display_mode_index = -1;
    for (int i = 0; i < static_cast<int>(modes.size()); ++i) {
        if (static_cast<float>(modes[i].width) == fullscreen_width &&
            static_cast<float>(modes[i].height) == fullscreen_height)
            applied_display_mode_index = i;
    }
    if (applied_display_mode_index == -1) {
        if (!modes.empty()) {
            fullscreen_width = static_cast<float>(modes[0].width);
            fullscreen_height = static_cast<float>(modes[0].height);
        }
        applied_display_mode_index = 0;
    }
    refresh_fullscreen_texts();
    display_mode_index = applied_display_mode_index;
}

// The settings of a first start, and of a file that holds none.
void take_first_start_settings() {
    graphics_mode = k_first_start_mode;
    screen_filter = k_first_start_filter;
    fullscreen_width = 0.0f;
    fullscreen_height = 0.0f;
    window_height = k_first_start_window_height;
    contrast = k_first_start_contrast;
}

// The settings file's text: no more than a settings file can be, without the byte-order mark a
// text editor may have put at its start.
String settings_text(const std::shared_ptr<c_FileStream>& stream) {
    bool more = false;
    std::string bytes = read_bytes_at_most(stream, k_largest_settings_file, more);
    if (more)
        std::fprintf(stderr, "graphics.ini is larger than %d bytes: only its start is read\n", k_largest_settings_file);
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    return utf8_to_string(bytes);
}

bool holds_settings(const c_Ini& ini) {
    for (const char16_t* section : k_settings_sections)
        if (ini.sections.contains(section)) return true;
    return false;
}

// The thirteen texts of the file, in the order they are written.
Array<String> graphics_ini_texts() {
    const String nl = u"\r\n";
    return {
        u"[Graphics]" + nl + u"mode=" + str_int(graphics_mode) + nl + nl,
        u"[Screen smooth]" + nl + u"filter=" + str_int(screen_filter) + nl + nl,
        u"[Fullscreen resolution]" + nl + u"width=" + decimal(fullscreen_width) + nl + u"height=" +
            decimal(fullscreen_height) + nl + nl,
        u"[Window resolution]" + nl + u"width=" + decimal(window_height * k_four_thirds) + nl + u"height=" +
            decimal(window_height) + nl + nl,
        u"[Graphics contrast]" + nl + u"value=" + str_int(contrast) + nl + String(41, u'=') + nl,
        u"AVAILABLE GRAPHICS MODES:" + nl + u"1 - fullscreen mode" + nl + u"2 - windowed mode" + nl + nl,
        u"AVAILABLE SMOOTH FILTERS:" + nl + u"0 - filter disabled" + nl + u"1 - filter enabled" + nl + nl,
        u"AVAILABLE FULLSCREEN RESOLUTIONS:" + nl,
        u"You can set any resolution supported by your graphic card" + nl + nl,
        u"if you set width and height equals to 0, game will detect current desktop resolution" + nl + nl,
        u"AVAILABLE WINDOW RESOLUTIONS:" + nl,
        u"640x480" + nl + u"960x720" + nl + u"1280x960" + nl + u"1400x1050" + nl +
            u"0x0 (if you set width and height equals to 0, game will detect current desktop resolution)" + nl + nl,
        u"GRAPHICS CONTRAST VALUES: (any value from 0 to 10)" + nl + u"0 - minimum contrast" + nl +
            u"10 - maximum contrast",
    };
}

}  // namespace

int four_thirds_width(float height) { return static_cast<int>(std::floor(height * k_four_thirds)); }

int centring_offset(float screen_width, float height) {
    return static_cast<int>((screen_width - static_cast<float>(four_thirds_width(height))) * 0.5f);
}

void write_graphics_ini() {
    // A file that is there but cannot be read was left alone at start-up, as it may hold the
    // player's settings; saving does not replace it either.
    if (fw_file_exists(k_graphics_ini_path)) {
        auto readable = fw_open_file_stream(k_graphics_ini_path, u"r");
        if (!readable) {
            std::fprintf(stderr, "graphics.ini cannot be read: the settings are not saved over it\n");
            return;
        }
        fw_stream_close(readable);
    }
    auto stream = fw_open_file_stream(k_graphics_ini_path, u"w");
    for (const String& text : graphics_ini_texts()) fw_stream_write_string(stream, text, u"utf8");
    fw_stream_close(stream);
}

void read_graphics_settings() {
    auto stream = fw_open_file_stream(k_graphics_ini_path, u"r");
    // Written at the end of the read: missing (every first start) or holding no settings at all.
    bool write_settings = false;
    if (!stream) {
        take_first_start_settings();
        if (fw_file_exists(k_graphics_ini_path)) {
            // There but unreadable (a folder or a FIFO of that name, no permission): it may well
            // hold the player's settings, so it is not replaced.
            std::fprintf(stderr, "graphics.ini cannot be read: the default settings are used; the file is kept\n");
        } else {
            write_settings = true;
        }
    } else {
        const String text = settings_text(stream);
        fw_stream_close(stream);
        auto ini = c_Ini::parse(text, true);
        if (!holds_settings(*ini)) {
            // Empty, or not a settings file at all: read as no file, rather than as a file of
            // zeros (full screen at the darkest contrast).
            std::fprintf(stderr, "graphics.ini holds no settings: the default settings are used and written to it\n");
            take_first_start_settings();
            write_settings = true;
        } else {
            // A key that is missing or empty reads 0, before the clamps.
            graphics_mode = ini->get_int(u"Graphics", u"mode", 0);
            screen_filter = ini->get_int(u"Screen smooth", u"filter", 0);
            fullscreen_width = stored_size(ini->get_int(u"Fullscreen resolution", u"width", 0));
            fullscreen_height = stored_size(ini->get_int(u"Fullscreen resolution", u"height", 0));
            window_height = stored_size(ini->get_int(u"Window resolution", u"height", 0));
            contrast = ini->get_int(u"Graphics contrast", u"value", 0);
        }
    }

    graphics_mode = clamp_int(graphics_mode, 1, 2);
    screen_filter = clamp_int(screen_filter, 0, 1);
    contrast = clamp_int(contrast, 0, 10);

    take_desktop_size();
    if (window_height <= 0.0f) {
        window_auto_height = 1;
        if (graphics_mode == 2) {
            window_scale = auto_window_height / 240.0f;
            open_auto_window();
            fw_set_swap_interval(0);
        }
    }
    window_height = snapped_window_height(window_height);

    match_display_mode();

    if (graphics_mode == 1) {
        enter_full_screen();
        video_option_rows = 3;
    } else if (graphics_mode == 2) {
        if (window_auto_height != 1) open_window_of_height(window_height);
        fw_set_swap_interval(0);
        video_option_rows = 3;
    }

    for (int i = 0; i < k_window_size_count; ++i)
        if (window_height == static_cast<float>(k_window_heights[i])) window_size_index = i;
    if (window_auto_height == 1) window_size_index = k_auto_window_size_index;
    edit_window_size_index = window_size_index;
    edit_window_height = window_height;
    edit_graphics_mode = graphics_mode;

    // The next start then finds the file, and the player a file to edit.
    if (write_settings) write_graphics_ini();
}

void select_display_mode() {
    const Array<c_DisplayMode>& modes = fw_get_display_modes();
    if (display_mode_index >= 0 && display_mode_index < static_cast<int>(modes.size())) {
        fullscreen_width = static_cast<float>(modes[display_mode_index].width);
        fullscreen_height = static_cast<float>(modes[display_mode_index].height);
    }
    refresh_fullscreen_texts();
}

void apply_video_mode(c_base& app) {
    bool new_fullscreen_mode = false;
    // A new full-screen resolution while in full screen.
    if (graphics_mode == 1 && display_mode_index != applied_display_mode_index) {
        enter_full_screen();
        remake_render_target(app);
        display_change_notice = 2;
        applied_display_mode_index = display_mode_index;
        new_fullscreen_mode = true;
    }
    // A new window height while in a window.
    if (!new_fullscreen_mode && graphics_mode == 2 && window_height != edit_window_height) {
        if (edit_window_height > 0.0f) window_auto_height = 0;
        if (edit_window_height == 0.0f) window_auto_height = 1;
        if (window_auto_height == 0) {
            fullscreen_x_offset = 0;
            open_window_of_height(edit_window_height);
        } else {
            take_desktop_size();
            open_auto_window();
        }
        fw_set_mouse_visible(true);
        fw_set_swap_interval(0);
        remake_render_target(app);
        window_height = edit_window_height;
        display_change_notice = 2;
    }
    // A switch between window and full screen.
    if (graphics_mode == edit_graphics_mode) return;
    if (edit_graphics_mode == 1) {
        select_display_mode();
        enter_full_screen();  // applied_display_mode_index stays: the next apply sets the mode once more
        display_change_notice = 1;
        remake_render_target(app);
        graphics_mode = 1;
    } else if (edit_graphics_mode == 2) {
        fullscreen_x_offset = 0;
        if (window_auto_height == 0) {
            open_window_of_height(window_height);
        } else {
            take_desktop_size();
            open_auto_window();
            window_height = 0.0f;
            edit_window_height = 0.0f;
        }
        display_change_notice = 1;
        fw_set_mouse_visible(true);
        fw_set_swap_interval(0);
        remake_render_target(app);
        graphics_mode = 2;
    }
}

}  // namespace zv
