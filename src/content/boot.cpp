#include "content/boot.h"

#include "data/world.h"
#include "platform/files.h"
#include "shell/base.h"

namespace zv {

int post_boot_frames = 0;

namespace {

constexpr int k_first_step = 1;   // reopens the pack
constexpr int k_last_step = 51;   // loads the last music track, then closes the pack

// The loading work of one boot step: the loaders of that step read their entries from
// `app.pack_stream` in pack order.
void load_step_assets(c_base& app, int step) {
    // Filled by the asset loaders pass.
}

}  // namespace

void run_boot_step(c_base& app) {
    ++app.boot_delay_frames;
    if (app.boot_delay_frames > 10) ++boot_step;

    if (boot_step == k_first_step) app.pack_stream = fw_open_file_stream(u"pellox://data/content.pak", u"r");
    if (boot_step >= k_first_step && boot_step <= k_last_step) load_step_assets(app, boot_step);
    if (boot_step == k_last_step) fw_stream_close(app.pack_stream);

    if (boot_step > 52) ++post_boot_frames;
    if (boot_step < 52) level_frame = 0;
}

}  // namespace zv
