// Small helpers of the settings, options and save-slot tests: a clean world in a fresh working
// folder, and the bytes and words of the files the game writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/globals.h"
#include "platform/error.h"
#include "support/test_host.h"

namespace zv::test {

inline std::vector<uint8_t> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string file_text(const std::string& path) {
    const auto bytes = file_bytes(path);
    return std::string(bytes.begin(), bytes.end());
}

inline void put_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void put_text(const std::string& path, const std::string& text) {
    put_file(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Little-endian 32-bit words, as the options file and the save slots keep them.
inline std::vector<uint8_t> word_bytes(const std::vector<uint32_t>& words) {
    std::vector<uint8_t> bytes;
    for (uint32_t w : words)
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(w >> shift));
    return bytes;
}

// The whole words of the bytes; a trailing part word is left out.
inline std::vector<uint32_t> words_of(const std::vector<uint8_t>& bytes) {
    std::vector<uint32_t> words;
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4)
        words.push_back(uint32_t(bytes[i]) | uint32_t(bytes[i + 1]) << 8 | uint32_t(bytes[i + 2]) << 16 |
                        uint32_t(bytes[i + 3]) << 24);
    return words;
}

inline uint32_t bits_of(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float float_of(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A fresh working folder with a data folder, fatal errors as exceptions, and a clean world.
class SettingsFilesTest : public ::testing::Test {
protected:
    TempWorkdir workdir;
    FatalErrorsThrow fatal_errors_throw;

    void SetUp() override {
        std::filesystem::create_directory("data");
        init_globals();
    }
};

}  // namespace zv::test
