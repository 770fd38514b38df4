// What every fuzz target shares: a private working folder in which each input is put where the
// game would find it, the machine the reader needs (the hidden window and its GL context for
// images, the audio device for sounds), how a fatal error counts, and the seed corpus each target
// writes with the game's own writers.
//
// A target file holds three things:
//
//     extern "C" int LLVMFuzzerInitialize(int*, char***) {
//         zv::fuzz::start_target({.window = true, .fatal = zv::fuzz::FatalIs::handled}, write_seeds);
//         return 0;
//     }
//     extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
//         zv::fuzz::InputFolder folder;                 // fresh and empty, with data/
//         folder.put(u"pellox://data/options.dat", data, size);
//         zv::fuzz::run_reader([&] { ... the game's real reader ... });
//         return 0;
//     }
//     void write_seeds(zv::fuzz::SeedFolder& seeds) { ... the game's writers, then seeds.take(...) }
//
// Seeds: with ZV_FUZZ_WRITE_SEEDS=<folder> in the environment, start_target runs write_seeds in
// the private folder, stores each file it takes into <folder> and ends the process; the runner
// (run_fuzz_target.cmake) does that before every fuzz run, so the corpus is always made by the
// game as it is built, never kept as files of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace zv::fuzz {

// What a fatal error means for the target's reader.
enum class FatalIs {
    // A bad file stops the game on purpose (a broken pack or asset): the fatal throws and
    // run_reader counts it as handled.
    handled,
    // The file must never stop the game (settings, options, saves): a fatal, like an escaping
    // exception, aborts the run and libFuzzer keeps the input as a finding.
    finding,
};

struct TargetNeeds {
    bool window = false;  // the hidden window, its GL context and the display modes
    bool audio = false;   // the audio device (ALSOFT_DRIVERS=null gives a silent one)
    FatalIs fatal = FatalIs::finding;
};

// The files a seed writer leaves behind, gathered into the seed corpus.
class SeedFolder {
public:
    explicit SeedFolder(std::string out) : out_(std::move(out)) {}
    // Stores the file at the game path as the seed called name.
    void take(const String& game_path, const std::string& name);
    // Stores bytes made some other way (a cut from another seed) as the seed called name.
    void put(const std::string& name, const std::vector<uint8_t>& bytes);
    int count() const { return count_; }

private:
    std::string out_;
    int count_ = 0;
};

using SeedWriter = void (*)(SeedFolder&);

// Called once from LLVMFuzzerInitialize: makes the private folder, opens what the reader needs,
// sets the fatal rule, and writes the seeds instead when ZV_FUZZ_WRITE_SEEDS asks for them.
void start_target(const TargetNeeds& needs, SeedWriter write_seeds);

// While alive, the working folder is the target's private folder, emptied, with an empty data/;
// the game's world is clean (init_globals). The folder the fuzzer was started in comes back
// afterwards, so its corpus and artifact paths keep working.
class InputFolder {
public:
    InputFolder();
    ~InputFolder();
    InputFolder(const InputFolder&) = delete;
    InputFolder& operator=(const InputFolder&) = delete;

    // Writes the bytes as the file the game path names.
    void put(const String& game_path, const uint8_t* data, size_t size);
    void put(const String& game_path, const std::vector<uint8_t>& bytes);

private:
    std::string previous_;
};

// Tells what went wrong (on the standard error, even when libFuzzer has closed it for the
// target) and aborts, so that libFuzzer keeps the input. For the targets' own checks of what the
// reader left behind.
[[noreturn]] void finding(const std::string& what);

// Runs the reader; under FatalIs::handled a fatal error it raises is the expected end of a bad
// file and is swallowed here.
void run_reader(const std::function<void()>& reader);

// The bytes of a file of the working folder (empty when it is missing).
std::vector<uint8_t> file_bytes(const std::string& path);

}  // namespace zv::fuzz
