/*
 * Gives every fuzz target its shared harness. start_target makes one private scratch folder,
 * removed at normal exit, then opens a hidden window or the audio device and installs the fatal
 * handler the target chose. When ZV_FUZZ_WRITE_SEEDS is set, it runs the seed writer and ends the
 * process. Each InputFolder then moves into that folder, empties it, makes a fresh data/ and
 * resets the game's globals, and goes back to the old folder when destroyed. Game paths go through
 * fw_resolve_path, and a refused path ends the run through give_up.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <unistd.h>

#include "data/globals.h"
#include "platform/audio.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/host.h"

namespace zv::fuzz {

namespace fs = std::filesystem;

namespace {

// Empty until start_target fills it; the removal at exit checks for that.
std::string private_folder;
// Copied from the target's needs in start_target; run_reader reads it to decide whether a
// c_FatalError is swallowed or thrown on.
FatalIs fatal_rule = FatalIs::finding;
// A copy of the standard error taken before libFuzzer may close it (-close_fd_mask), so that a
// finding of the target's own checks is always told.
int finding_fd = 2;

void remove_private_folder() {
    std::error_code ignored;
    if (!private_folder.empty()) fs::remove_all(private_folder, ignored);
}

// Installed as the fatal handler under FatalIs::finding, so any fatal raised by a reader aborts
// and the input is kept.
[[noreturn]] void abort_on_fatal(const std::string& message) {
    finding("a fatal error stopped the game on a file it must read through: " + message);
}

// For faults of the harness setup rather than of the input: it exits with status 1 instead of
// going through std::abort as finding does.
[[noreturn]] void give_up(const std::string& why) {
    std::fprintf(stderr, "fuzz target: %s\n", why.c_str());
    std::exit(1);
}

// The game syncs every file it writes to disk; in a memory file system that costs nothing, where
// on a disk it made the writers' inputs twenty times slower.
fs::path scratch_parent() {
    std::error_code error;
    // Uses /dev/shm only when it is a directory this process can write to and enter; otherwise it
    // falls back to the system's temporary directory.
    if (fs::is_directory("/dev/shm", error) && access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
    return fs::temp_directory_path();
}

void write_file(const std::string& path, const uint8_t* data, size_t size) {
    // trunc replaces any earlier file of the same name whole. A failed open and a failed write
    // both leave the stream failed, and that is what the check below catches.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) give_up("could not write " + path);
}

}  // namespace

void SeedFolder::take(const String& game_path, const std::string& name) {
    const auto path = fw_resolve_path(game_path);
    if (!path) give_up("a seed names a refused path: " + string_to_utf8(game_path));
    const std::vector<uint8_t> bytes = file_bytes(*path);
    // A missing file also reads as empty, so an absent file and a zero-length one are both refused
    // as a seed.
    if (bytes.empty()) give_up("the game wrote nothing at " + string_to_utf8(game_path) + " for seed " + name);
    put(name, bytes);
}

void SeedFolder::put(const std::string& name, const std::vector<uint8_t>& bytes) {
    write_file((fs::path(out_) / name).string(), bytes.data(), bytes.size());
    ++count_;
}

[[noreturn]] void finding(const std::string& what) {
    const std::string line = "FINDING: " + what + "\n";
    // Uses the raw descriptor rather than stdio so the line reaches the saved copy of standard
    // error; the process aborts whether or not it was written.
    [[maybe_unused]] const ssize_t written = ::write(finding_fd, line.data(), line.size());
    std::abort();
}

void start_target(const TargetNeeds& needs, SeedWriter write_seeds) {
    // If dup fails, finding_fd stays 2.
    if (const int copy = ::dup(2); copy >= 0) finding_fd = copy;
    // mkdtemp rewrites the XXXXXX in place, so after the call pattern holds the folder's real
    // name.
    std::string pattern = (scratch_parent() / "zv-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) give_up("could not make a private working folder");
    private_folder = pattern;
    std::atexit(remove_private_folder);

    // With a window, fw_audio_init is not called here, but the availability check below still
    // applies whenever audio is asked for.
    if (needs.window) {
        HostOptions options;
        options.hidden = true;
        options.manual_clock = true;
        if (!fw_host_open_retrying(options)) give_up("no display for the hidden window: run under xvfb-run");
    } else if (needs.audio) {
        fw_audio_init();
    }
    if (needs.audio && !fw_audio_available())
        give_up("no audio device: run with ALSOFT_DRIVERS=null for OpenAL Soft's silent output");

    fatal_rule = needs.fatal;
    fw_set_fatal_handler(needs.fatal == FatalIs::handled ? fw_throw_fatal : abort_on_fatal);

    if (const char* out = std::getenv("ZV_FUZZ_WRITE_SEEDS")) {
        std::error_code error;
        fs::create_directories(out, error);
        SeedFolder seeds(fs::absolute(out).string());
        {
            // The writers run inside an InputFolder so they start from an emptied folder and fresh
            // globals, and the working folder is restored before the exit.
            InputFolder folder;
            write_seeds(seeds);
        }
        if (seeds.count() == 0) give_up("the seed writer took no seed");
        std::printf("%d seeds written to %s\n", seeds.count(), out);
        std::exit(0);
    }
}

InputFolder::InputFolder() : previous_(fs::current_path().string()) {
    fs::current_path(private_folder);
    // Clears what the previous input or its reader left, so nothing carries over between runs.
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    fs::create_directory("data");
    init_globals();
}

InputFolder::~InputFolder() {
    std::error_code ignored;
    // The error_code form keeps the destructor from throwing.
    fs::current_path(previous_, ignored);
}

void InputFolder::put(const String& game_path, const uint8_t* data, size_t size) {
    const auto path = fw_resolve_path(game_path);
    if (!path) give_up("an input names a refused path: " + string_to_utf8(game_path));
    write_file(*path, data, size);
}

void InputFolder::put(const String& game_path, const std::vector<uint8_t>& bytes) {
    put(game_path, bytes.data(), bytes.size());
}

void run_reader(const std::function<void()>& reader) {
    try {
        reader();
    } catch (const c_FatalError&) {
        // Only thrown under FatalIs::handled: the game stops here with its message, as it should.
        if (fatal_rule != FatalIs::handled) throw;
    }
}

std::vector<uint8_t> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file leaves the stream failed, so both iterators compare equal and the vector is
    // empty.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zv::fuzz
