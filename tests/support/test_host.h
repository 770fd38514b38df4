// The test host: the same platform the game runs on, with a hidden window under Xvfb (Mesa's
// software OpenGL), a manual millisecond clock and in-process fatal errors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/runtime.h"

namespace zv::test {

// Opens the hidden 640x480 window with its GL context once per process, with the manual clock.
// Returns false when no display is available (tests then fail with a clear message).
bool open_test_host();

// Opens the test host or fails the current test.
#define ZV_REQUIRE_TEST_HOST() \
    do { \
        if (!::zv::test::open_test_host()) GTEST_FAIL() << "no display: run the tests under xvfb-run"; \
    } while (0)

// Draws the surface whole at 1:1 into the cleared window at (10, 20) and reads it back as ARGB,
// row after row.
Array<int> drawn_and_read_back(const c_Surface& surface);

// What a texture holds, as GL gives it back: its colour table and colour numbers, or its four bytes
// a pixel. A texture left for later is made first.
struct TextureBytes {
    bool indexed = false;
    std::vector<uint8_t> table;
    std::vector<uint8_t> pixels;
    bool operator==(const TextureBytes&) const = default;
};
TextureBytes texture_bytes(const c_Surface& surface);

// While alive, a fatal error throws zv::c_FatalError instead of ending the process.
class FatalErrorsThrow {
public:
    FatalErrorsThrow();
    ~FatalErrorsThrow();
    FatalErrorsThrow(const FatalErrorsThrow&) = delete;
    FatalErrorsThrow& operator=(const FatalErrorsThrow&) = delete;

private:
    void (*previous_)(const std::string&);
};

// While alive, the working folder is a fresh empty temporary folder (removed afterwards).
class TempWorkdir {
public:
    TempWorkdir();
    ~TempWorkdir();
    TempWorkdir(const TempWorkdir&) = delete;
    TempWorkdir& operator=(const TempWorkdir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string previous_;
    std::string path_;
};

}  // namespace zv::test
