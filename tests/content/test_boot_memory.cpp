// What the boot leaves in memory on the placeholder pack. The pictures are held only on the GPU
// side (with Mesa's software renderer that is the game's own memory), few-colour ones as colour
// numbers; no decoded picture, sound or pack entry outlives its load, and music stays compressed. Guarded two ways: the GPU
// storage of every image the loaders made, and the growth of the process's peak resident size
// over the boot, each with a wide margin over what it is now.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "content/asset_loaders.h"
#include "content/boot.h"
#include "content/boot_test_support.h"
#include "data/globals.h"
#include "data/world.h"
#include "platform/audio.h"
#include "platform/image.h"
#include "shell/base.h"
#include "support/test_host.h"

namespace zv {
namespace test_boot_memory {

// A line of /proc/self/status in kB ("VmHWM", "VmRSS"), or -1 when it cannot be read.
long status_kb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    }
    return -1;
}

// Starts the peak resident size again from the present size (Linux 4.0 and later).
bool reset_peak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

class BootMemory : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_TEST_HOST();
        ASSERT_TRUE(workdir_.has_pack()) << "build the content pack first";
        init_globals();
        post_boot_frames = 0;
    }

    // The create operation and every update up to the title's cue, as the game boots.
    void boot() {
        app_ = std::make_shared<c_base>();
        app_->on_create();
        for (int update = 0; update < 200 && post_boot_frames < 8; ++update) {
            level_frame = 0;
            app_->on_update();
            app_->on_render();
        }
        ASSERT_EQ(post_boot_frames, 8);
    }

    test::PackWorkdir workdir_;
    std::shared_ptr<c_base> app_;
};

TEST_F(BootMemory, PicturesAreHeldOnceAndFewColourOnesAsColourNumbers) {
    boot();
    std::set<const c_Surface*> surfaces;
    for (int row = 0; row < row_target_count(); ++row) {
        const RowTarget& target = row_target(row);
        const std::shared_ptr<c_Image>* image = target.image;
        if (target.field) image = &(app_.get()->*target.field);
        if (image && *image && (*image)->surface) surfaces.insert((*image)->surface.get());
    }
    long long bytes = 0;
    int indexed = 0;
    for (const c_Surface* s : surfaces) {
        // A slow build may reach the title before every texture left for later is made.
        fw_upload_surface(*s);
        const long long pixels = static_cast<long long>(s->width) * s->height;
        bytes += s->palette != 0 ? pixels + 256 * 4 : pixels * 4;
        if (s->palette != 0) ++indexed;
    }
    // All at four bytes a pixel they would be some 76 MB; as colour numbers they are about 22.
    EXPECT_LT(bytes, 30LL * 1024 * 1024);
    EXPECT_GT(indexed, 200);
}

// Music is held as the pages of its Vorbis stream, decoded while it plays: a small part of each
// file (the placeholder files are mostly padding), and never its length in samples.
TEST_F(BootMemory, MusicIsHeldAsItsPagesNotAsSamples) {
    if (!fw_audio_available()) fw_audio_init();
    if (!fw_audio_available()) GTEST_SKIP() << "no audio device: sounds load without samples";
    boot();
    int tracks = 0;
    for (int row = 0; row < row_target_count(); ++row) {
        const AssetRow& asset = asset_rows[static_cast<size_t>(row)];
        if (asset.op != AssetOp::music) continue;
        ++tracks;
        const std::shared_ptr<c_Sound>* sound = row_target(row).sound;
        ASSERT_TRUE(sound && *sound && (*sound)->sample) << asset.name;
        const c_SoundSample& sample = *(*sound)->sample;
        EXPECT_TRUE(sample.streamed()) << asset.name;
        EXPECT_EQ(sample.buffer, 0u) << asset.name;
        const int file_size = pack_entries[static_cast<size_t>(find_entry(asset.file))].size;
        EXPECT_LT(sample.encoded.size(), static_cast<size_t>(file_size) / 4) << asset.name;
    }
    EXPECT_EQ(tracks, 22);
}

// Measured in a fresh process: memory a boot in an earlier test left behind would hide this one's.
TEST_F(BootMemory, TheBootsPeakStaysWithinItsBudget) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory swells every resident size";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    GTEST_SKIP() << "a sanitizer's shadow memory swells every resident size";
#endif
#endif
    if (status_kb("VmRSS") < 0 || !reset_peak()) GTEST_SKIP() << "this system cannot restart the peak resident size";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Let the renderer and the loading screen settle first, so that the boot's own growth
            // is what is measured.
            app_ = std::make_shared<c_base>();
            app_->on_create();
            app_->on_render();
            const long before = status_kb("VmRSS");
            reset_peak();
            for (int update = 0; update < 200 && post_boot_frames < 8; ++update) {
                level_frame = 0;
                app_->on_update();
                app_->on_render();
            }
            const long growth_kb = status_kb("VmHWM") - before;
            std::fprintf(stderr, "boot peak growth %ld kB\n", growth_kb);
            // About 36 MB now (pictures, the sheets' pixel arrays, the effects, the music's pages,
            // the renderer's own memory); with every picture at four bytes a pixel it is over 90.
            std::_Exit(post_boot_frames == 8 && growth_kb < 60 * 1024 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "boot peak growth");
}

}  // namespace test_boot_memory
}  // namespace zv
