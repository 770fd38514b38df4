// The boot's decoding threads: what the steps make from the threads' results is what the loaders
// make from the files themselves (every picture's texture byte for byte, the sheets' pixels, the
// sounds' shape and the music's pages), every entry is decoded once however many slots it fills,
// a damaged, short or missing pack still stops the boot at the step that reads the entry, with the
// same message, however far ahead the threads are, and the threads keep to their memory budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "content/asset_loaders.h"
#include "content/boot.h"
#include "content/boot_decoding.h"
#include "content/boot_test_support.h"
#include "content/pack.h"
#include "data/globals.h"
#include "data/world.h"
#include "platform/audio.h"
#include "platform/error.h"
#include "platform/image.h"
#include "players/image_pixels.h"
#include "shell/base.h"
#include "support/test_host.h"

namespace zv {
namespace test_boot_decoding {

String data_path(const char* file) { return u"pellox://data/" + utf8_to_string(file); }

// The pack file of that entry written into the data folder, as the extraction writes it.
void write_entry_file(const std::filesystem::path& pack, int entry) {
    const std::vector<uint8_t> bytes = test::pack_file_bytes(pack, entry);
    std::ofstream out(std::string("data/") + pack_entries[static_cast<size_t>(entry)].name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class BootDecodingTest : public test::BootFixture {
protected:
    void boot_and_compare_with_the_files(bool textures_ahead);
};

// Runs the boot and compares every slot it fills with what the loaders make of the file itself.
void BootDecodingTest::boot_and_compare_with_the_files(bool textures_ahead) {
    run_boot_step(*app_);
    ASSERT_NE(app_->boot_decoding, nullptr) << "the threads run from the first update";
    EXPECT_GE(app_->boot_decoding->threads(), 2);
    if (textures_ahead) {
        // Every art entry's textures made before its step, as a paced boot makes them.
        const auto art = std::count_if(entry_work().begin(), entry_work().end(),
                                       [](const EntryWork& w) { return w.step >= 1 && w.step <= 11; });
        for (int tries = 0; tries < 2000 && app_->boot_decoding->taken_ahead() < art; ++tries) {
            make_textures_ahead(*app_, std::chrono::steady_clock::now() + std::chrono::seconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(app_->boot_decoding->taken_ahead(), art) << "the art was not all made ahead";
        for (const BootCall& call : boot_calls) {
            if (call.step < 1 || call.step > 11) continue;
            for (const AssetRow& row : call.rows) {
                if (row.op == AssetOp::surface) {
                    EXPECT_TRUE(app_->boot_decoding->has_surface(row_index(row))) << row.name;
                }
            }
        }
    }
    boot_through_step(1);
    // The first step's run-time images, made ahead or in the step: empty, or every pixel their fill.
    for (const AssetRow& row : find_boot_call("load_player_art")->rows) {
        if (row.op != AssetOp::surface) continue;
        SCOPED_TRACE(row.name);
        const std::shared_ptr<c_Image>& booted = *row_target(row_index(row)).image;
        ASSERT_NE(booted, nullptr);
        ASSERT_EQ(booted->surface->width, row.w);
        ASSERT_EQ(booted->surface->height, row.h);
        const std::shared_ptr<c_Surface> made_now = fw_create_surface(row.w, row.h);
        if (row.fill != 0) {
            const Array<int> fill(static_cast<size_t>(row.w) * static_cast<size_t>(row.h), static_cast<int>(row.fill));
            fw_write_pixels(*made_now, fill, 0, 0, row.w, row.h, 0, row.w);
        }
        EXPECT_TRUE(test::texture_bytes(*booted->surface) == test::texture_bytes(*made_now));
    }
    // The sheets as loaded, before step 2 clears their background.
    int sheets = 0;
    for (const AssetRow& row : find_boot_call("load_player_art")->rows) {
        if (row.op != AssetOp::pixels) continue;
        SCOPED_TRACE(row.name);
        write_entry_file(workdir_.pack(), row.entry);
        const Array<int> from_file = load_image_pixels(utf8_to_string(row.file), row.x, row.y, row.w, row.h);
        const RowTarget& target = row_target(row_index(row));
        EXPECT_EQ(*target.pixels, from_file);
        EXPECT_EQ(*target.pixels_p1, from_file);
        EXPECT_EQ(*target.pixels_p2, from_file);
        ++sheets;
    }
    EXPECT_EQ(sheets, 7);
    boot_through_step(51);
    EXPECT_EQ(app_->boot_decoding, nullptr) << "the threads are gone once step 51 has taken the last entry";

    int pictures = 0, sounds = 0, tracks = 0;
    for (const BootCall& call : boot_calls) {
        if (call.step < 1) continue;
        for (const AssetRow& row : call.rows) {
            const RowTarget& target = row_target(row_index(row));
            SCOPED_TRACE(row.name);
            if (row.op == AssetOp::whole || row.op == AssetOp::cells) {
                const std::shared_ptr<c_Image>& booted = target.field ? app_.get()->*target.field : *target.image;
                write_entry_file(workdir_.pack(), row.entry);
                const std::shared_ptr<c_Image> from_file =
                    row.op == AssetOp::whole
                        ? fw_load_image(data_path(row.file), 1, fw_default_image_flags)
                        : fw_load_image_cells(data_path(row.file), row.w, row.h, row.frames, fw_default_image_flags);
                ASSERT_NE(booted, nullptr);
                ASSERT_NE(from_file, nullptr);
                EXPECT_EQ(booted->surface->width, from_file->surface->width);
                EXPECT_EQ(booted->surface->height, from_file->surface->height);
                EXPECT_EQ(booted->frames.size(), from_file->frames.size());
                EXPECT_TRUE(test::texture_bytes(*booted->surface) == test::texture_bytes(*from_file->surface));
                ++pictures;
            } else if (row.op == AssetOp::sound || row.op == AssetOp::music) {
                write_entry_file(workdir_.pack(), row.entry);
                const std::shared_ptr<c_Sound> from_file =
                    row.op == AssetOp::music ? fw_load_music(data_path(row.file)) : fw_load_sound(data_path(row.file));
                ASSERT_TRUE(*target.sound && (*target.sound)->sample);
                ASSERT_TRUE(from_file && from_file->sample);
                const c_SoundSample& a = *(*target.sound)->sample;
                const c_SoundSample& b = *from_file->sample;
                EXPECT_EQ(a.channels, b.channels);
                EXPECT_EQ(a.rate, b.rate);
                EXPECT_EQ(a.frames, b.frames);
                EXPECT_EQ(a.encoded, b.encoded);
                ++(row.op == AssetOp::music ? tracks : sounds);
            }
            if (row.deletes && row.entry >= 0) {
                std::filesystem::remove(std::string("data/") + pack_entries[static_cast<size_t>(row.entry)].name);
            }
        }
    }
    EXPECT_GT(pictures, 250);
    EXPECT_EQ(sounds, 96);
    EXPECT_EQ(tracks, 22);
}

TEST_F(BootDecodingTest, StepsMakeFromTheThreadsWhatTheLoadersMakeFromTheFiles) {
    boot_and_compare_with_the_files(false);
}

TEST_F(BootDecodingTest, TexturesMadeAheadOfTheirStepsAreTheSame) {
    boot_and_compare_with_the_files(true);
}

// Each player sheet's colours are numbered where it is decoded, as the preparation in step 2 would
// number them, and checked there: each number's colour is the sheet's at its first pixel with the
// background grey cleared, and the picture of the numbers is the sheet's size with those colours, so
// that the step only compares the working copies with the sheet.
TEST_F(BootDecodingTest, EachSheetIsNumberedAndCheckedWhereItIsDecoded) {
    std::FILE* pack = std::fopen(workdir_.pack().string().c_str(), "rb");
    ASSERT_NE(pack, nullptr);
    int sheets = 0;
    for (const EntryWork& work : entry_work()) {
        if (!work.pixels) continue;
        SCOPED_TRACE(pack_entries[static_cast<size_t>(work.entry)].name);
        ASSERT_EQ(std::fseek(pack, static_cast<long>(work.offset), SEEK_SET), 0);
        const DecodedEntry entry = decode_entry(pack, work, false);
        ASSERT_FALSE(entry.pixels.empty());
        SheetNumbering own;
        ASSERT_TRUE(number_sheet_colours(entry.pixels, own));
        const CheckedSheet& checked = entry.checked_sheet;
        ASSERT_NE(checked.picture, nullptr);
        ASSERT_TRUE(checked.picture->indexed());
        ASSERT_EQ(checked.picture->width, work.pixels_w);
        ASSERT_EQ(checked.picture->height, work.pixels_h);
        EXPECT_TRUE(std::equal(own.numbers.begin(), own.numbers.end(), checked.picture->numbers.get()));
        EXPECT_EQ(checked.first_pixel, own.first_pixel);
        Array<int> colours;
        for (const int first : own.first_pixel) {
            const int colour = entry.pixels[static_cast<size_t>(first)];
            colours.push_back(colour == static_cast<int>(k_sheet_background) ? static_cast<int>(k_sheet_background_clear) : colour);
        }
        EXPECT_EQ(checked.colours, colours);
        ++sheets;
    }
    std::fclose(pack);
    EXPECT_EQ(sheets, 7);
}

// A file loaded twice (as pixels and whole, as cells and whole, as a grid and its first frame) is
// still decoded once; the two entries the first step passes over are not decoded at all.
TEST_F(BootDecodingTest, EveryEntryIsDecodedOnce) {
    boot_through_step(50);
    ASSERT_NE(app_->boot_decoding, nullptr);
    for (const EntryWork& work : entry_work()) {
        if (work.step < 1 || work.step > 50) continue;
        const bool decodes = work.picture || work.pixels || work.sound || work.music;
        EXPECT_EQ(app_->boot_decoding->decodes_of(work.entry), decodes ? 1 : 0) << pack_entries[static_cast<size_t>(work.entry)].name;
    }
    for (const char* twice : {"life.png", "ed_water.png", "en_boss5b.png"}) {
        EXPECT_EQ(app_->boot_decoding->decodes_of(find_entry(twice)), 1) << twice;
    }
    EXPECT_EQ(app_->boot_decoding->decodes_of(find_entry("loading.png")), 0);
}

// A pack of its own in the working folder: the built pack's entries up to and including the
// last one of step `last_step`, with one entry replaced by zeros, or cut inside it.
class OwnPack : public ::testing::Test {
public:
    // cut_at of write_pack: the pack ends that many bytes into the damaged entry; k_zeros: the
    // entry is zeros; k_small_sheet: a player sheet 14 rows short.
    static constexpr int k_zeros = -1;
    static constexpr int k_small_sheet = -2;

protected:
    void SetUp() override {
        ZV_REQUIRE_TEST_HOST();
        ASSERT_TRUE(std::filesystem::exists(test::built_pack())) << "build the content pack first";
        built_ = std::filesystem::absolute(test::built_pack());
        workdir_ = std::make_unique<test::TempWorkdir>();
        std::filesystem::create_directory("data");
        init_globals();
        post_boot_frames = 0;
        app_ = std::make_shared<c_base>();
    }

    void write_pack(int last_step, const char* damaged, int cut_at = k_zeros) {
        std::vector<std::vector<uint8_t>> files;
        for (int entry = 0; entry < pack_entry_count; ++entry) {
            const PackEntry& e = pack_entries[static_cast<size_t>(entry)];
            if (e.step > last_step) break;
            std::vector<uint8_t> file = test::pack_file_bytes(built_, entry);
            if (std::string(e.name) == damaged) {
                if (cut_at >= 0) {
                    file.resize(static_cast<size_t>(cut_at));
                    files.push_back(file);
                    break;
                }
                file = cut_at == k_small_sheet ? test::png_of_size(431, 400, e.size) : std::vector<uint8_t>(file.size(), 0);
            }
            files.push_back(file);
        }
        test::write_pack("data/content.pak", files);
    }

    // Runs the updates one by one up to the one of that step (at most), each one's stderr kept.
    std::vector<std::string> boot_through_step(int step) {
        std::vector<std::string> said;
        while (boot_step < step) {
            ::testing::internal::CaptureStderr();
            try {
                run_boot_step(*app_);
            } catch (...) {
                ::testing::internal::GetCapturedStderr();
                throw;
            }
            said.push_back(::testing::internal::GetCapturedStderr());
        }
        return said;
    }

    std::filesystem::path built_;
    std::unique_ptr<test::TempWorkdir> workdir_;
    std::shared_ptr<c_base> app_;
};

TEST_F(OwnPack, APictureThatDoesNotDecodeIsReportedByItsOwnStep) {
    write_pack(5, "en_boss3.png");
    const std::vector<std::string> said = boot_through_step(5);
    ASSERT_EQ(said.size(), 15u);
    for (size_t update = 1; update <= said.size(); ++update) {
        SCOPED_TRACE(::testing::Message() << "update " << update);
        const std::vector<std::string> lines = test::lines_of(said[update - 1]);
        if (update == 14) {  // step 4, the boss art
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find("en_boss3.png"), std::string::npos) << lines[0];
        } else {
            EXPECT_EQ(lines, std::vector<std::string>{});
        }
    }
    EXPECT_EQ(img_en_boss3, nullptr);
    EXPECT_NE(img_en_boss3b, nullptr) << "the step goes on with the next file";
    EXPECT_NE(img_level_1_atlas, nullptr) << "and the boot with the next step";
}

// The fatal error of each case, and the update whose step reads the entry.
struct FatalCase {
    const char* name;
    int last_step;        // the pack holds the entries through this step
    const char* damaged;  // the entry damaged or cut
    int cut_at;           // where the pack ends inside it, or OwnPack::k_zeros / k_small_sheet
    int fatal_update;
    std::vector<std::string> said;  // the message holds each
};

class OwnPackFatal : public OwnPack, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(OwnPackFatal, StopsTheBootAtTheStepThatReadsTheEntry) {
    const FatalCase& c = GetParam();
    if (c.last_step > 0) {
        write_pack(c.last_step, c.damaged, c.cut_at);
    }
    test::FatalErrorsThrow fatal_errors_throw;
    std::string message = "no fatal error";
    try {
        boot_through_step(c.last_step + 1);
    } catch (const c_FatalError& e) {
        message = e.what();
    }
    EXPECT_EQ(app_->boot_delay_frames, c.fatal_update) << message;
    for (const std::string& part : c.said) EXPECT_NE(message.find(part), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OwnPackFatal,
    ::testing::Values(
        FatalCase{"no_pack", 0, "", OwnPack::k_zeros, 11, {"pellox://data/content.pak", "is missing", "loading.png"}},
        FatalCase{"cut_in_step_7", 7, "c_ob15.png", 1000, 17,
                  {"pellox://data/content.pak", "ends before the end of pellox://data/c_ob15.png", "(1000 of 4403 bytes)"}},
        FatalCase{"cut_in_a_music_track", 37, "area-2.ogg", 123456, 47,
                  {"ends before the end of pellox://data/area-2.ogg", "(123456 of 2008285 bytes)"}},
        FatalCase{"sheet_too_small", 1, "player_atlas_v2.png", OwnPack::k_small_sheet, 11,
                  {"player_atlas_v2.png", "431 x 400", "431 x 414"}}),
    [](const ::testing::TestParamInfo<FatalCase>& param) { return std::string(param.param.name); });

}  // namespace test_boot_decoding
}  // namespace zv
