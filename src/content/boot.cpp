#include "content/boot.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "content/asset_loaders.h"
#include "content/boot_decoding.h"
#include "content/pack.h"
#include "data/world.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/image.h"
#include "shell/base.h"

namespace zv {

int post_boot_frames = 0;

namespace {

constexpr int k_first_step = 1;   // reopens the pack
constexpr int k_last_step = 51;   // loads the last music track, then closes the pack

// The step table: which loaders a step runs. Steps 12 to 35 are the sound batches 0 to 23 and
// steps 36 to 51 the music tracks 0 to 15, one batch or track a step.
struct BootStepWork {
    int first_step;
    int last_step;
    void (*run)(c_base& app, int step);
};

constexpr BootStepWork boot_step_table[] = {
    {1, 1, [](c_base& app, int) { load_player_art(app); load_interface_art(app); }},
    {2, 2, [](c_base& app, int) { load_screen_art(app); }},
    {3, 3, [](c_base& app, int) { load_enemy_art(app); }},
    {4, 4, [](c_base& app, int) { load_boss_art(app); }},
    {5, 5, [](c_base& app, int) { load_area1_art(app); }},
    {6, 6, [](c_base& app, int) { load_area2_art(app); }},
    {7, 7, [](c_base& app, int) { load_area3_art(app); }},
    {8, 8, [](c_base& app, int) { load_area4_art(app); }},
    {9, 9, [](c_base& app, int) { load_area5_art(app); }},
    {10, 10, [](c_base& app, int) { load_area6_art(app); }},
    {11, 11, [](c_base& app, int) { load_area7_art(app); }},
    {12, 35, [](c_base& app, int step) { load_sound_batch(app, step - 12); }},
    {36, 51, [](c_base& app, int step) { load_music_track(app, step - 36); }},
};

// The loading work of one boot step: its loaders read their entries from `app.pack_stream` in
// pack order.
void load_step_assets(c_base& app, int step) {
    for (const BootStepWork& work : boot_step_table) {
        if (step >= work.first_step && step <= work.last_step) work.run(app, step);
    }
}

// Memory the decoding threads may hold ahead of the steps: decoded pictures and sounds not yet
// taken and the decoding in hand. What they hold is given back as the steps take it. The boot's
// peak comes in the art steps (about updates 9 to 12), while they make textures from what the
// threads hold; half this budget left that peak where it was and slowed the steps.
constexpr size_t k_decoding_budget = size_t{16} << 20;

// How long an update of the boot works at most when it makes surfaces ahead or textures left for
// later (its own step may take longer; one surface or texture band may run past it): a few times
// the loading screen's render, so that the loading bar keeps moving. The first updates, which
// only wait for the threads, make the empty run-time images a few at a time.
constexpr std::chrono::microseconds k_update_work{5000};

// How long an update gives at most to the textures left for later (one large texture may run past
// it). The updates after the art steps have nothing else to do, so the uploads can be spread thin:
// they are done by about update 25, long before the title takes over on update 70.
constexpr std::chrono::microseconds k_upload_work{4000};
// An update makes textures only when its own work has taken at most this long.
constexpr std::chrono::microseconds k_upload_after{1000};

// The decoding threads start with the first update, so that they are well ahead when step 1
// comes ten updates later.
void start_boot_decoding(c_base& app) {
    const std::optional<std::string> pack = fw_resolve_path(k_content_pack_path);
    if (!pack) return;  // step 1 finds no pack and says so
    app.boot_decoding = std::make_shared<BootDecoding>(
        *pack, fw_audio_available(), BootDecoding::threads_for(BootDecoding::usable_processors()), k_decoding_budget);
}

}  // namespace

void run_boot_step(c_base& app) {
    const auto start = std::chrono::steady_clock::now();
    ++app.boot_delay_frames;
    if (app.boot_delay_frames > 10) ++boot_step;

    if (app.boot_delay_frames == 1 && boot_step < k_first_step) start_boot_decoding(app);
    if (boot_step == k_first_step) app.pack_stream = fw_open_file_stream(k_content_pack_path, u"r");
    if (boot_step >= k_first_step && boot_step <= k_last_step) load_step_assets(app, boot_step);
    if (boot_step == k_last_step) {
        fw_stream_close(app.pack_stream);
        app.boot_decoding.reset();
    }
    // The rest of the update's share makes the textures of later steps, so that the steps of the
    // large atlases do not make all of theirs in their own update.
    if (boot_step < k_last_step) make_textures_ahead(app, start + k_update_work);
    // A few milliseconds of what is left make the textures of the pictures the steps have taken,
    // so that no step makes a burst of them in its own update. A turn always takes its first step,
    // which may be a large texture's storage (several milliseconds): an update whose own work
    // already took more than a little leaves the uploads to the next.
    const auto now = std::chrono::steady_clock::now();
    if (now - start <= k_upload_after) fw_upload_deferred_surfaces(std::min(start + k_update_work, now + k_upload_work));

    if (boot_step > 52) ++post_boot_frames;
    if (boot_step < 52) level_frame = 0;
}

}  // namespace zv
