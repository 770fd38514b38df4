// Helpers of the boot tests: a clean working folder whose data folder holds the build's
// placeholder pack, the fixture that boots a new application from it, the pack's files put back
// into file order, small packs made of chosen files, and what the data folder holds beside the pack.
#pragma once

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/asset_catalogue.h"
#include "content/boot.h"
#include "content/pack.h"
#include "data/globals.h"
#include "data/world.h"
#include "shell/base.h"
#include "support/test_host.h"

namespace zv::test {

// The build folder's placeholder pack (the tests start in the build folder).
inline std::filesystem::path built_pack() { return std::filesystem::absolute("data/content.pak"); }

// While alive: a fresh working folder whose data/content.pak is the built pack.
class PackWorkdir {
public:
    PackWorkdir() : pack_(built_pack()) {
        workdir_ = std::make_unique<TempWorkdir>();
        std::filesystem::create_directory("data");
        if (std::filesystem::exists(pack_)) std::filesystem::create_symlink(pack_, "data/content.pak");
    }
    bool has_pack() const { return std::filesystem::exists(pack_); }
    const std::filesystem::path& pack() const { return pack_; }

private:
    std::filesystem::path pack_;
    std::unique_ptr<TempWorkdir> workdir_;
};

// The boot tests' fixture: the pack's working folder, a fresh world and a new application whose
// updates run the boot.
class BootFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_TEST_HOST();
        ASSERT_TRUE(workdir_.has_pack()) << "build the content pack first";
        init_globals();
        post_boot_frames = 0;
        app_ = std::make_shared<c_base>();
    }

    // Runs the updates up to and including the one of that boot step.
    void boot_through_step(int step) {
        while (boot_step < step) run_boot_step(*app_);
    }

    PackWorkdir workdir_;
    std::shared_ptr<c_base> app_;
};

// Pack files the loaders extracted and left in the data folder.
inline std::vector<std::string> extracted_files_left() {
    std::vector<std::string> left;
    for (const auto& item : std::filesystem::directory_iterator("data")) {
        const std::string name = item.path().filename().string();
        if (find_entry(name) >= 0) left.push_back(name);
    }
    return left;
}

// The file of pack entry `entry` in file order, read from the pack at `pack`.
inline std::vector<uint8_t> pack_file_bytes(const std::filesystem::path& pack, int entry) {
    long long offset = 0;
    for (int i = 0; i < entry; ++i) offset += pack_entries[static_cast<size_t>(i)].size;
    const int size = pack_entries[static_cast<size_t>(entry)].size;
    std::ifstream in(pack, std::ios::binary);
    in.seekg(offset);
    std::vector<uint8_t> stored(static_cast<size_t>(size)), file(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(stored.data()), size);
    unscramble_entry(stored.data(), file.data(), size);
    return file;
}

// Writes the files one after another, scrambled as the pack stores them.
inline void write_pack(const std::filesystem::path& path, const std::vector<std::vector<uint8_t>>& files) {
    std::ofstream out(path, std::ios::binary);
    for (const std::vector<uint8_t>& file : files) {
        std::vector<uint8_t> stored(file.size());
        scramble_entry(file.data(), stored.data(), static_cast<int>(file.size()));
        out.write(reinterpret_cast<const char*>(stored.data()), static_cast<std::streamsize>(stored.size()));
    }
}

// The lines of a text (what a loader said on stderr).
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A PNG of w x h grey pixels, padded with zeros to `size` bytes (the decoder stops at its end).
inline std::vector<uint8_t> png_of_size(int w, int h, int size) {
    std::vector<uint8_t> file;
    const std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0x80);
    stbi_write_png_to_func(
        [](void* context, void* data, int n) {
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + n);
        },
        &file, w, h, 4, pixels.data(), w * 4);
    file.resize(static_cast<size_t>(size), 0);
    return file;
}

}  // namespace zv::test
