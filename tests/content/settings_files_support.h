// Small helpers of the settings, options and save-slot tests: a clean world in a fresh working
// folder, and the bytes and words of the files the game writes.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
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

// Makes a FIFO (a named pipe) at the path: opening it for reading waits for a writer.
inline void put_fifo(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0) << path; }

inline bool is_fifo(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Runs a read that must not wait on the FIFO at fifo_path. False when it is still waiting after
// ten seconds; it is then let go by opening the FIFO's other end, so the test fails rather than
// hangs.
inline bool finishes_without_waiting(const std::string& fifo_path, const std::function<void()>& read) {
    auto done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
        done.get();
        return true;
    }
    const int writer = ::open(fifo_path.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    done.wait();
    return false;
}

// The lines a call wrote to stderr.
inline std::vector<std::string> stderr_lines_of(const std::function<void()>& call) {
    ::testing::internal::CaptureStderr();
    call();
    const std::string err = ::testing::internal::GetCapturedStderr();
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = err.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(err.substr(start, end - start));
    if (start < err.size()) lines.push_back(err.substr(start));
    return lines;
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
