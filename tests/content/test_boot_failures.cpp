// A pack file that does not decode: its slot stays null, the file is reported once on stderr, the
// strips of an atlas that stayed null stay null, and the loader goes on with the next entry. A
// player sheet too small for its rectangle stops the game with a message that names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/asset_loaders.h"
#include "content/boot_test_support.h"
#include "data/buffers.h"
#include "data/globals.h"
#include "data/slots.h"
#include "platform/audio.h"
#include "platform/error.h"
#include "platform/files.h"
#include "shell/base.h"
#include "support/test_host.h"

namespace zv {
namespace test_boot_failures {

// Finds a slot by its name in image_slots and returns what the slot holds. An unknown name records
// a non-fatal failure and returns null, so a misspelt name fails the test instead of passing an
// EXPECT_EQ against nullptr.
std::shared_ptr<c_Image> slot(const std::string& name) {
    for (const ImageSlot& s : image_slots) {
        if (name == s.name) return *s.slot;
    }
    ADD_FAILURE() << "no slot " << name;
    return nullptr;
}

// One loader call run on a pack of just its own entries, some of them replaced.
class DamagedPack : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_TEST_HOST();
        ASSERT_TRUE(workdir_.has_pack()) << "build the content pack first";
        init_globals();
        // A fresh application object for each test. make_pack sets its pack_stream, and the
        // loaders are handed this object.
        app_ = std::make_shared<c_base>();
    }

    // Writes the entries of that call, the named one replaced (by zeros unless given), as the
    // pack, and opens it.
    void make_pack(const char* loader, int arg, const char* damaged, std::vector<uint8_t> replacement = {}) {
        const BootCall* call = find_boot_call(loader, arg);
        ASSERT_NE(call, nullptr);
        std::vector<std::vector<uint8_t>> files;
        for (const AssetRow& row : call->rows) {
            // Rows that extract nothing are skipped, so the written pack holds only the entries
            // this call reads, in row order.
            if (!row.extracts) continue;
            const PackEntry& entry = pack_entries[static_cast<size_t>(row.entry)];
            // Entries are matched by name, so every row of a file that is loaded twice gets the
            // replacement.
            if (std::string(entry.name) != damaged) {
                files.push_back(test::pack_file_bytes(workdir_.pack(), row.entry));
            } else if (!replacement.empty()) {
                files.push_back(replacement);
            } else {
                // Zeros of the entry's recorded size, so the entry keeps its size but its bytes do
                // not decode.
                files.emplace_back(static_cast<size_t>(entry.size), 0);
            }
        }
        test::write_pack("data/damaged.pak", files);
        // The loaders read from app_->pack_stream, so the damaged pack must be opened here before
        // the loader call.
        app_->pack_stream = fw_open_file_stream(u"pellox://data/damaged.pak", u"r");
        ASSERT_NE(app_->pack_stream, nullptr);
    }

    test::PackWorkdir workdir_;
    std::shared_ptr<c_base> app_;
};

// Zeroing level_1_atlas.png must produce exactly one stderr line naming it. The atlas and all 24
// of its strips stay null, while the area's other images still load.
TEST_F(DamagedPack, AnAtlasThatDoesNotDecodeLeavesItsStripsNullAndTheRestLoads) {
    make_pack("load_area1_art", -1, "level_1_atlas.png");
    ::testing::internal::CaptureStderr();
    load_area1_art(*app_);
    const std::vector<std::string> report = test::lines_of(::testing::internal::GetCapturedStderr());

    ASSERT_EQ(report.size(), 1u);
    EXPECT_NE(report[0].find("level_1_atlas.png"), std::string::npos) << report[0];
    EXPECT_EQ(img_level_1_atlas, nullptr);
    for (int n = 1; n <= 24; ++n) EXPECT_EQ(slot("img_level_1_atlas_" + std::to_string(n)), nullptr) << n;
    for (const char* name : {"img_a_ob21", "img_a_ob22", "img_a_ob23", "img_a_ob26"}) EXPECT_NE(slot(name), nullptr) << name;
    // The helper's list of extracted files must be empty: neither the failed file nor the good
    // ones are left behind.
    EXPECT_EQ(test::extracted_files_left(), std::vector<std::string>{});
}

// ed_water.png feeds both img_ed_water and img_ed_water_whole. make_pack replaces both rows, yet
// only one line may reach stderr, and the ed_water2 pair and later files still load.
TEST_F(DamagedPack, AFileLoadedTwiceIsReportedOnceAndBothSlotsStayNull) {
    make_pack("load_screen_art", -1, "ed_water.png");
    ::testing::internal::CaptureStderr();
    // This step is run through its boot call's rows rather than through a named loader function.
    run_asset_call(*app_, *find_boot_call("load_screen_art"));
    const std::vector<std::string> report = test::lines_of(::testing::internal::GetCapturedStderr());

    ASSERT_EQ(report.size(), 1u) << "the interface atlas's strips of this step stay null without a word";
    EXPECT_NE(report[0].find("ed_water.png"), std::string::npos) << report[0];
    EXPECT_EQ(img_ed_water, nullptr);
    EXPECT_EQ(img_ed_water_whole, nullptr);
    EXPECT_NE(img_ed_water2, nullptr);
    EXPECT_NE(img_ed_water2_whole, nullptr);
    EXPECT_NE(img_ed_ship3, nullptr) << "the step goes on to its last file";
    EXPECT_EQ(test::extracted_files_left(), std::vector<std::string>{});
}

TEST_F(DamagedPack, ASoundThatDoesNotDecodeStaysNull) {
    ASSERT_TRUE(fw_audio_available()) << "the tests run with an audio device (ALSOFT_DRIVERS=null)";
    // The argument 0 selects which sound batch is loaded and which boot call's entries go into the
    // pack.
    make_pack("load_sound_batch", 0, "snd_foot.ogg");
    ::testing::internal::CaptureStderr();
    load_sound_batch(*app_, 0);
    const std::vector<std::string> report = test::lines_of(::testing::internal::GetCapturedStderr());

    ASSERT_EQ(report.size(), 1u);
    EXPECT_NE(report[0].find("snd_foot.ogg"), std::string::npos) << report[0];
    EXPECT_EQ(snd_foot, nullptr);
    // Each of the other sounds in the batch must exist and carry a decoded sample.
    for (const std::shared_ptr<c_Sound>* loaded : {&snd_dead, &snd_powblow, &snd_powerup}) {
        ASSERT_NE(*loaded, nullptr);
        EXPECT_NE((*loaded)->sample, nullptr);
    }
}

TEST_F(DamagedPack, APlayerSheetThatDoesNotDecodeKeepsItsArraysClear) {
    make_pack("load_player_art", -1, "player_up_atlas_v2.png");
    ::testing::internal::CaptureStderr();
    load_player_art(*app_);
    const std::vector<std::string> report = test::lines_of(::testing::internal::GetCapturedStderr());

    ASSERT_EQ(report.size(), 1u);
    EXPECT_NE(report[0].find("player_up_atlas_v2.png"), std::string::npos) << report[0];
    // A failed sheet leaves its loaded array and both working copies at the full 288 x 390 size.
    // Every entry in them is zero.
    for (const Array<int>* a : {&player_up_atlas_v2_pixels, &player_up_atlas_v2_pixels_p1, &player_up_atlas_v2_pixels_p2}) {
        EXPECT_EQ(a->size(), 288u * 390u);
        EXPECT_EQ(std::count(a->begin(), a->end(), 0), 288 * 390);
    }
    // The next sheet, v3, must hold some non-zero pixel, which shows the loader carried on after
    // the failure.
    EXPECT_NE(std::count(player_up_atlas_v3_pixels.begin(), player_up_atlas_v3_pixels.end(), 0), 288 * 390)
        << "the next sheet loads";
    EXPECT_NE(img_bonus_c, nullptr) << "the loader goes on to its last file";
}

TEST_F(DamagedPack, APlayerSheetTooSmallForItsRectangleIsRefused) {
    // The replacement is a valid 431 x 400 PNG built to the original entry's size. It decodes, but
    // it is 14 rows short of the rectangle the loader cuts from it.
    const int size = pack_entries[static_cast<size_t>(find_entry("player_atlas_v2.png"))].size;
    make_pack("load_player_art", -1, "player_atlas_v2.png", test::png_of_size(431, 400, size));
    // Kept alive across the loader call; the test relies on the refusal arriving as a c_FatalError
    // that it can catch.
    test::FatalErrorsThrow fatal_errors_throw;
    try {
        load_player_art(*app_);
        // Reaching this line means the loader returned normally after reading the short sheet.
        FAIL() << "a short sheet was read";
    } catch (const c_FatalError& e) {
        const std::string message = e.what();
        // The message must name the file, the size it has (431 x 400) and the size it needs (431 x
        // 414).
        EXPECT_NE(message.find("player_atlas_v2.png"), std::string::npos) << message;
        EXPECT_NE(message.find("431 x 400"), std::string::npos) << message;
        EXPECT_NE(message.find("431 x 414"), std::string::npos) << message;
    }
}

}  // namespace test_boot_failures
}  // namespace zv
