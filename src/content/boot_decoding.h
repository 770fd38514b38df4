// The boot's decoding threads: they read the pack's entries and decode their pictures and sounds
// ahead of the boot's steps, in the steps' order, so that a step only hands the results to the GPU
// and the audio device.
//
// What one entry becomes is decided by the catalogue rows of its file (EntryWork): a picture
// prepared for its texture (whole and cells rows, however many share the file: it is decoded
// once), the ARGB rectangle of a player sheet (pixels rows) with its colours numbered and checked
// and the colour-number picture the images show it by, a sound's samples, or a music file's pages.
// decode_entry does that from a pack stream and touches neither GL, OpenAL nor the game's state, so
// the same function serves the threads and a loader called with no threads running.
//
// The threads (BootDecoding) take the entries in boot order. They keep what they have decoded and
// not yet handed over within a memory budget: a result waits in memory only until its step takes
// it, and a thread starts on the next entry only when that entry's decoding fits beside what is
// held (or nothing is held at all). A damaged or short entry is not an error on a thread: the
// result says so, and the step that takes it stops the game with the same message as ever.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "content/asset_catalogue.h"
#include "platform/audio.h"
#include "platform/image.h"
#include "platform/runtime.h"
#include "players/palettes.h"

namespace zv {

// What the rows of one file want made of its entry.
struct EntryWork {
    int entry = -1;
    int step = 0;          // the boot step that reads it (0: the create operation, before the boot)
    int first_row = -1;    // the catalogue row that starts the file
    long long offset = 0;  // where the entry starts in the pack
    int size = 0;
    bool picture = false;  // whole or cells rows: the picture prepared for its texture
    bool pixels = false;   // a pixels row: its rectangle as ARGB
    int pixels_x = 0, pixels_y = 0, pixels_w = 0, pixels_h = 0;
    bool sound = false;    // a sound row: the decoded samples
    bool music = false;    // a music row: the pages
};

// The entry as decode_entry leaves it.
struct DecodedEntry {
    int entry = -1;
    int got = 0;              // bytes of the entry the pack held (its size unless the pack is short)
    bool pack_missing = false;  // the pack could not be opened to read it
    bool decoded = false;     // the picture, sound or music decoded
    int width = 0, height = 0;  // of a decoded picture
    c_PreparedPicture picture;
    bool pixels_fit = false;  // the pixels row's rectangle lies inside the picture
    Array<int> pixels;
    CheckedSheet checked_sheet;  // the pixels numbered and checked, for the sheets' preparation (empty for more than 256 colours)
    c_DecodedSound sound;
    c_PreparedMusic music;
    // Made on the main thread ahead of the step: the surface of each whole or cells row of the
    // file, in row order (the prepared picture is let go then).
    bool surfaces_made = false;
    std::vector<std::shared_ptr<c_Surface>> surfaces;

    size_t held_bytes() const;
};

// The work of every file the loaders read, in the order they read them: the create operation's
// two, then the 386 of the boot's steps.
const std::vector<EntryWork>& entry_work();
// The index in entry_work() of the boot's first file.
int first_boot_work();

// The work of the file a catalogue row starts (a row that extracts); null for any other row.
const EntryWork* entry_work_of_row(int row);

// Reads the entry from where `pack` stands (just past it afterwards, unless the pack ends
// first) and decodes what its work asks for; sounds and music are decoded only with_sounds (no
// audio device: they load without a sample, as from a file). A picture that does not decode, or
// a rectangle outside its picture, is said in the result, never stopped on.
DecodedEntry decode_entry(std::FILE* pack, const EntryWork& work, bool with_sounds);

class BootDecoding {
public:
    // Starts `threads` threads reading the pack at the file path pack_file (their own streams)
    // from the boot's first entry on, holding at most about budget_bytes of results and work in
    // hand at a time.
    BootDecoding(std::string pack_file, bool with_sounds, int threads, size_t budget_bytes);
    ~BootDecoding();  // stops the threads after the entries they are on and waits for them
    BootDecoding(const BootDecoding&) = delete;
    BootDecoding& operator=(const BootDecoding&) = delete;

    // ---- On the main thread ----
    using MakeAhead = std::function<void(const EntryWork&, DecodedEntry&)>;
    // The entry of entry_work()[job], waiting until it is decoded; the steps take each once, in
    // order. While it waits, the later entries of steps up to last_step that the threads finish
    // are taken ahead and handed to `make` (when given), so that the wait does their work. A
    // failure on the thread (memory) is thrown here.
    DecodedEntry take(int job, int last_step = 0, const MakeAhead& make = {});
    // Whether entry_work()[job] is the next one the steps take.
    bool is_next(int job) const;
    // Takes the entries of steps up to last_step that the threads have finished and the steps
    // have not yet taken, in order, passing over those not finished, until the time `until`, and
    // hands each to `make` (which makes its textures); they wait for their steps' take.
    void take_finished_ahead(int last_step, std::chrono::steady_clock::time_point until, const MakeAhead& make);

    // Run-time surfaces (the images of a catalogue row that are made empty, or every pixel their
    // fill) made ahead on the main thread, fill written, and kept for the row's step: kept under the
    // row's index, taken once (null when none was made).
    void keep_surface(int row, std::shared_ptr<c_Surface> surface) { surfaces_ahead_.emplace_back(row, std::move(surface)); }
    std::shared_ptr<c_Surface> take_surface(int row);
    bool has_surface(int row) const;

    // Entries taken ahead and waiting for their steps.
    int taken_ahead() const { return static_cast<int>(taken_ahead_.size()); }
    // How often each entry was decoded (pictures, sounds and music), for the tests: 1 for each.
    int decodes_of(int entry) const;
    size_t peak_held_bytes() const;
    int threads() const { return static_cast<int>(threads_.size()); }

    // Threads for a machine of this many usable processors: one fewer than it has, at least two and
    // at most three (each thread's heap keeps some of what it decoded: more threads, more memory).
    static int threads_for(int processors);
    // The processors this process may run on.
    static int usable_processors();

private:
    struct Job {
        size_t estimate = 0;  // memory the decoding may take, counted until the result is taken
        size_t held = 0;
        bool done = false;
        bool taken = false;  // handed to the main thread, by a step or ahead of it
        DecodedEntry result;
        std::exception_ptr failure;
    };

    void work();
    size_t estimate_of(const EntryWork& work) const;
    // Moves a finished job's result out (the mutex held); the failure is left in the job.
    DecodedEntry hand_over(Job& job);
    // The first finished job after `after`, not taken, of a step up to last_step and not failed;
    // -1 when none (the mutex held).
    int finished_after(int after, int last_step) const;

    const std::string pack_file_;
    const bool with_sounds_;
    const size_t budget_;
    mutable std::mutex mutex_;
    std::condition_variable started_or_taken_;  // a thread may start the next job
    std::condition_variable finished_;          // a job is done
    std::vector<Job> jobs_;
    std::vector<int> decodes_;  // per pack entry
    size_t next_start_ = 0;
    int next_step_job_ = 0;  // the job the steps take next; the main thread's alone
    size_t in_hand_ = 0;  // estimates of running jobs and sizes of results not yet taken
    size_t peak_in_hand_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
    std::map<int, DecodedEntry> taken_ahead_;  // by job; the main thread's alone
    std::vector<std::pair<int, std::shared_ptr<c_Surface>>> surfaces_ahead_;  // the main thread's alone
};

}  // namespace zv
