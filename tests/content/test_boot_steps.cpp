// The boot's loading work on the placeholder pack, step by step: which pack entries each step
// reads, which slots it fills, that it leaves no extracted file behind, and that after the last
// step every slot holds its image or sound.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/asset_catalogue.h"
#include "content/asset_loaders.h"
#include "content/boot.h"
#include "content/boot_test_support.h"
#include "data/buffers.h"
#include "data/globals.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/base.h"
#include "support/test_host.h"

namespace zv {
namespace test_boot_steps {

// The create operation's two loading-screen images are not the boot's, and the area-2 backdrop
// caches are drawn at run time.
bool boot_loads(const std::string& slot) {
    return slot != "img_loading" && slot != "img_loading2" && slot.rfind("img_area2_cache_", 0) != 0;
}

int loaded_images() {
    int n = 0;
    for (const ImageSlot& s : image_slots) n += *s.slot != nullptr ? 1 : 0;
    return n;
}

int loaded_sounds() {
    int n = 0;
    for (const SoundSlot& s : sound_slots) n += *s.slot != nullptr ? 1 : 0;
    return n;
}

int loaded_fields(c_base& app) {
    int n = 0;
    for (int row = 0; row < row_target_count(); ++row) {
        if (row_target(row).field != nullptr) n += (app.*row_target(row).field) != nullptr ? 1 : 0;
    }
    return n;
}

class BootSteps : public test::BootFixture {
protected:
    // The next update's boot work.
    void run_update() { run_boot_step(*app_); }

    long pack_position() const { return std::ftell(app_->pack_stream->file); }
};

// What one step does: the last pack entry it reads (entries count from 1, as in the pack table;
// step 1 reopens the pack and reads from entry 1 again) and how many slots it fills.
struct StepCase {
    int step;
    int last_entry;
    int images;  // image globals, the players' frame sets of step 2 included
    int sounds;
};

const StepCase step_cases[] = {
    {1, 89, 178, 0},   {2, 114, 124, 0},  {3, 155, 170, 0},  {4, 240, 181, 0},  {5, 245, 29, 0},
    {6, 248, 25, 0},   {7, 253, 22, 0},   {8, 254, 23, 0},   {9, 256, 45, 0},   {10, 259, 41, 0},
    {11, 268, 71, 0},  {12, 272, 0, 4},   {13, 276, 0, 4},   {14, 280, 0, 4},   {15, 284, 0, 4},
    {16, 288, 0, 4},   {17, 292, 0, 4},   {18, 296, 0, 4},   {19, 300, 0, 4},   {20, 304, 0, 4},
    {21, 308, 0, 4},   {22, 313, 0, 5},   {23, 317, 0, 4},   {24, 321, 0, 4},   {25, 325, 0, 4},
    {26, 329, 0, 4},   {27, 333, 0, 4},   {28, 337, 0, 4},   {29, 341, 0, 4},   {30, 345, 0, 4},
    {31, 349, 0, 4},   {32, 353, 0, 4},   {33, 357, 0, 4},   {34, 361, 0, 4},   {35, 364, 0, 3},
    {36, 365, 0, 1},   {37, 366, 0, 1},   {38, 367, 0, 1},   {39, 368, 0, 1},   {40, 369, 0, 1},
    {41, 371, 0, 2},   {42, 372, 0, 1},   {43, 373, 0, 1},   {44, 374, 0, 1},   {45, 375, 0, 1},
    {46, 377, 0, 2},   {47, 379, 0, 2},   {48, 382, 0, 3},   {49, 384, 0, 2},   {50, 385, 0, 1},
    {51, 386, 0, 1},
};

long long bytes_through(int last_entry) {
    long long bytes = 0;
    for (int i = 0; i < last_entry; ++i) bytes += pack_entries[static_cast<size_t>(i)].size;
    return bytes;
}

TEST_F(BootSteps, EachStepReadsItsEntriesFillsItsSlotsAndLeavesNoFileBehind) {
    for (int update = 1; update <= 10; ++update) run_update();
    EXPECT_EQ(loaded_images(), 0) << "nothing loads while the boot waits";

    for (const StepCase& c : step_cases) {
        SCOPED_TRACE(::testing::Message() << "step " << c.step);
        const int images_before = loaded_images();
        const int sounds_before = loaded_sounds();
        run_update();
        ASSERT_EQ(boot_step, c.step);
        if (c.step < 51) {
            EXPECT_EQ(pack_position(), bytes_through(c.last_entry)) << "the pack stands just past the step's last entry";
        } else {
            EXPECT_TRUE(app_->pack_stream->closed);
        }
        EXPECT_EQ(loaded_images() - images_before, c.images);
        EXPECT_EQ(loaded_sounds() - sounds_before, c.sounds);
        EXPECT_EQ(test::extracted_files_left(), std::vector<std::string>{});
        if (c.step == 1) {
            EXPECT_EQ(loaded_fields(*app_), 15) << "the online art lives in the application object";
        }
    }
}

// Every slot is filled by the step whose catalogue call names it, not before.
TEST_F(BootSteps, NoSlotIsFilledBeforeItsStep) {
    for (int update = 1; update <= 10; ++update) run_update();
    for (int step = 1; step <= 11; ++step) {
        run_update();
        for (const BootCall& call : boot_calls) {
            for (const AssetRow& row : call.rows) {
                const std::shared_ptr<c_Image>* image = row_target(row_index(row)).image;
                if (image == nullptr || call.step < 1) continue;
                EXPECT_EQ(*image != nullptr, call.step <= step) << row.name << " after step " << step;
            }
        }
    }
}

TEST_F(BootSteps, AfterTheBootEverySlotHoldsItsAsset) {
    for (int update = 1; update <= 70; ++update) run_update();
    std::vector<std::string> empty;
    for (const ImageSlot& s : image_slots) {
        if (boot_loads(s.name) && *s.slot == nullptr) empty.push_back(s.name);
    }
    for (const SoundSlot& s : sound_slots) {
        if (*s.slot == nullptr) empty.push_back(s.name);
    }
    EXPECT_EQ(empty, std::vector<std::string>{});
    EXPECT_EQ(loaded_fields(*app_), 15);
    // With the audio device of the tests every sound decoded into a sample.
    if (fw_audio_available()) {
        for (const SoundSlot& s : sound_slots) {
            if (*s.slot) {
                EXPECT_NE((*s.slot)->sample, nullptr) << s.name;
            }
        }
    }
    EXPECT_EQ(test::extracted_files_left(), std::vector<std::string>{});
}

TEST_F(BootSteps, LoaderOfANumberOutsideItsTableReadsNothing) {
    app_->pack_stream = fw_open_file_stream(k_content_pack_path, u"r");
    for (int batch : {-1, 24, 99}) load_sound_batch(*app_, batch);
    for (int track : {-1, 16, 40}) load_music_track(*app_, track);
    EXPECT_EQ(pack_position(), 0);
    EXPECT_EQ(loaded_sounds(), 0);
}

}  // namespace test_boot_steps
}  // namespace zv
