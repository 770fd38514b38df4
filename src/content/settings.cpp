/*
 * Reads and writes the two settings files, always graphics first, then options.
 */
#include "content/settings.h"

#include "content/graphics_settings.h"
#include "content/options_file.h"

namespace zv {

void read_startup_settings(c_base& app) {
    read_graphics_settings();
    read_options_file(app);
}

void save_settings(c_base& app) {
    write_graphics_ini();
    write_options_file(app);
}

}  // namespace zv
