/*
 * Builds, from the catalogue's rows, one decoding job for each pack entry a row extracts, decodes
 * such an entry from a pack stream, and runs the boot's decoding threads that do this ahead of the
 * steps. Each thread opens its own stream, claims jobs in pack order through `next_start_` and
 * stores each result in its job; `jobs_`, `next_start_`, `in_hand_`, `peak_in_hand_` and
 * `decodes_` are shared and guarded by `mutex_`. The steps take results in job order through
 * `take`, which moves `next_step_job_` on for `is_next`, while `take_finished_ahead` hands later
 * finished art to a texture maker early. `taken_ahead_` and `surfaces_ahead_` are touched without
 * the lock, only from the calling side.
 */
#include "content/boot_decoding.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <array>

#include "content/pack.h"
#include "players/image_pixels.h"

namespace zv {

namespace {

// Walks every call's rows in catalogue order. An extracting row opens a job at its entry's offset,
// which is the sum of the sizes of all earlier entries (sizes 100 and 50 give offsets 0, 100 and
// 150). Every later row of the same file, including the extracting row itself, sets what the job
// must decode. The rows of a file must follow the row that extracts it, since they write into
// `jobs.back()`. Only extracting rows are mapped in `job_of_row`; every other row maps to -1.
std::vector<EntryWork> make_entry_work(std::vector<int>& job_of_row) {
    std::vector<EntryWork> jobs;
    job_of_row.assign(asset_rows.size(), -1);
    long long offset = 0;
    std::array<long long, pack_entry_count> offsets{};
    for (int i = 0; i < pack_entry_count; ++i) {
        offsets[static_cast<size_t>(i)] = offset;
        offset += pack_entries[static_cast<size_t>(i)].size;
    }
    for (const BootCall& call : boot_calls) {
        for (const AssetRow& row : call.rows) {
            if (row.entry < 0) continue;
            if (row.extracts) {
                EntryWork work;
                work.entry = row.entry;
                work.step = call.step;
                work.first_row = row_index(row);
                work.offset = offsets[static_cast<size_t>(row.entry)];
                work.size = pack_entries[static_cast<size_t>(row.entry)].size;
                job_of_row[static_cast<size_t>(row_index(row))] = static_cast<int>(jobs.size());
                jobs.push_back(work);
            }
            // When a file has several pixels rows, the last one decides the rectangle that is cut.
            EntryWork& work = jobs.back();
            switch (row.op) {
                case AssetOp::whole:
                case AssetOp::cells: work.picture = true; break;
                case AssetOp::pixels:
                    work.pixels = true;
                    work.pixels_x = row.x;
                    work.pixels_y = row.y;
                    work.pixels_w = row.w;
                    work.pixels_h = row.h;
                    break;
                case AssetOp::sound: work.sound = true; break;
                case AssetOp::music: work.music = true; break;
                default: break;
            }
        }
    }
    return jobs;
}

// `job_of_row` is declared before `jobs`, so it is constructed before `make_entry_work` fills it.
// `first_boot` is the first job of a call with step 1 or more, or `jobs.size()` when there is
// none.
struct EntryWorkTable {
    std::vector<int> job_of_row;
    std::vector<EntryWork> jobs = make_entry_work(job_of_row);
    int first_boot = static_cast<int>(
        std::find_if(jobs.begin(), jobs.end(), [](const EntryWork& w) { return w.step >= 1; }) - jobs.begin());
};

// Never destroyed: a fatal error exits the program while the threads may still be reading it.
const EntryWorkTable& the_entry_work() {
    static const EntryWorkTable& work = *new EntryWorkTable;
    return work;
}

// The whole entry is read first; a short read or a failed PNG decode leaves `decoded` false.
void decode_picture(PackEntryReader& reader, const EntryWork& work, DecodedEntry& out) {
    std::vector<uint8_t> bytes(static_cast<size_t>(work.size));
    bytes.resize(reader.read(bytes.data(), bytes.size()));
    if (reader.ended_short()) return;
    c_DecodedPicture picture;
    if (!fw_decode_png(bytes.data(), bytes.size(), picture)) return;
    // Frees the stored bytes before the rectangle is cut and the picture prepared, so the two are
    // not held together.
    std::vector<uint8_t>().swap(bytes);
    out.decoded = true;
    out.width = picture.width;
    out.height = picture.height;
    if (work.pixels) {
        out.pixels_fit = rectangle_fits(picture.width, picture.height, work.pixels_x, work.pixels_y, work.pixels_w,
                                        work.pixels_h);
        out.pixels = rectangle_pixels(picture, work.pixels_x, work.pixels_y, work.pixels_w, work.pixels_h);
        // Numbered and checked here, so that the sheets' preparation in boot step 2 only compares
        // the working copies with the sheet and clears its background grey.
        if (!out.pixels.empty()) check_sheet_numbering(out.pixels, work.pixels_w, work.pixels_h, out.checked_sheet);
    }
    // Moved last, because the rectangle above still reads `picture`.
    if (work.picture) out.picture = fw_prepare_picture(std::move(picture));
}

// The sound counts as decoded only when the Ogg Vorbis decode of the full entry succeeds.
void decode_sound(PackEntryReader& reader, const EntryWork& work, DecodedEntry& out) {
    std::vector<unsigned char> bytes(static_cast<size_t>(work.size));
    bytes.resize(reader.read(bytes.data(), bytes.size()));
    if (reader.ended_short()) return;
    out.decoded = fw_decode_ogg_vorbis(bytes.data(), bytes.size(), out.sound);
}

// Music is pulled through the reader as the preparation asks for it, so the entry is never read
// whole into memory here.
void decode_music(PackEntryReader& reader, DecodedEntry& out) {
    out.music = fw_prepare_music([&reader](unsigned char* into, size_t count) { return reader.read(into, count); });
    out.decoded = out.music.ok;
}

}  // namespace

// Approximates the memory a result keeps. The threads charge it against the budget once a job is
// done, and `hand_over` gives it back.
size_t DecodedEntry::held_bytes() const {
    const size_t sheet = checked_sheet.picture ? checked_sheet.picture->bytes() + checked_sheet.colours.size() * sizeof(int) : 0;
    return picture.bytes() + pixels.size() * sizeof(int) + sheet + sound.samples.size() * sizeof(short) + music.pages.size();
}

const std::vector<EntryWork>& entry_work() { return the_entry_work().jobs; }

int first_boot_work() { return the_entry_work().first_boot; }

// Gives null for an out-of-range row and for any row that does not extract a file.
const EntryWork* entry_work_of_row(int row) {
    const EntryWorkTable& work = the_entry_work();
    if (row < 0 || static_cast<size_t>(row) >= work.job_of_row.size()) return nullptr;
    const int job = work.job_of_row[static_cast<size_t>(row)];
    return job < 0 ? nullptr : &work.jobs[static_cast<size_t>(job)];
}

// Pictures and pixels come before sounds. Sounds and music are decoded only with `with_sounds`;
// any other entry is only skipped over.
DecodedEntry decode_entry(std::FILE* pack, const EntryWork& work, bool with_sounds) {
    DecodedEntry out;
    out.entry = work.entry;
    PackEntryReader reader(pack, work.size);
    if (work.picture || work.pixels) {
        decode_picture(reader, work, out);
    } else if (work.sound && with_sounds) {
        decode_sound(reader, work, out);
    } else if (work.music && with_sounds) {
        decode_music(reader, out);
    }
    // Whatever the decoder left unread (an entry only skipped, a sound with no device to play it,
    // the padding after the last page) is read too, so that the pack stands past the entry.
    reader.skip_rest();
    out.got = reader.got();
    if (reader.ended_short()) out.decoded = false;
    return out;
}

// ---- The threads -------------------------------------------------------------------------------

BootDecoding::BootDecoding(std::string pack_file, bool with_sounds, int threads, size_t budget_bytes)
    : pack_file_(std::move(pack_file)), with_sounds_(with_sounds), budget_(budget_bytes) {
    // Jobs before the first boot job get no estimate and are never started, because the threads
    // begin at `next_start_`. At least one thread runs even when `threads` is 0 or less.
    const std::vector<EntryWork>& files = entry_work();
    jobs_.resize(files.size());
    next_start_ = static_cast<size_t>(first_boot_work());
    next_step_job_ = first_boot_work();
    for (size_t j = next_start_; j < files.size(); ++j) jobs_[j].estimate = estimate_of(files[j]);
    decodes_.assign(pack_entry_count, 0);
    for (int t = 0; t < std::max(threads, 1); ++t) threads_.emplace_back([this] { work(); });
}

// `stopping_` is set under the lock so that a thread waiting on the budget sees it when woken. A
// thread in the middle of a decode finishes that entry before `join` returns.
BootDecoding::~BootDecoding() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    started_or_taken_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

// Example: a 1000-byte picture on a 64 x 32 canvas gives 2000 + 64 * 32 * 5 = 12240 bytes. A
// 1000-byte sound with sounds on gives 2000 + 12000 = 14000 bytes.
size_t BootDecoding::estimate_of(const EntryWork& work) const {
    // A picture decodes into 4 bytes a pixel and is numbered into one more; the stored and the
    // unscrambled bytes are held while it decodes. A sound effect's samples are some ten times
    // its compressed size; music keeps little more than two slices of the pack in hand.
    size_t estimate = static_cast<size_t>(work.size) * 2;
    if (work.picture || work.pixels) {
        const Canvas canvas = file_canvas(work.entry);
        estimate += static_cast<size_t>(canvas.w) * static_cast<size_t>(canvas.h) * 5;
    } else if (work.sound && with_sounds_) {
        estimate += static_cast<size_t>(work.size) * 12;
    }
    return estimate;
}

void BootDecoding::work() {
    pthread_setname_np(pthread_self(), "zv boot decode");
    const std::vector<EntryWork>& files = entry_work();
    std::FILE* pack = std::fopen(pack_file_.c_str(), "rb");
    std::unique_lock<std::mutex> lock(mutex_);
    // Jobs are claimed strictly in order. A job that does not fit the budget holds back all later
    // ones until something is taken.
    while (!stopping_ && next_start_ < jobs_.size()) {
        Job& job = jobs_[next_start_];
        // The next entry starts when its work fits beside what is in hand, or when nothing is.
        if (in_hand_ > 0 && in_hand_ + job.estimate > budget_) {
            started_or_taken_.wait(lock);
            continue;
        }
        const size_t number = next_start_++;
        in_hand_ += job.estimate;
        peak_in_hand_ = std::max(peak_in_hand_, in_hand_);
        lock.unlock();

        DecodedEntry result;
        std::exception_ptr failure;
        const EntryWork& entry = files[number];
        try {
            // Without a stream the job is marked `pack_missing`, which makes the step drop the
            // threads and read the entry itself.
            if (pack == nullptr) {
                result.entry = entry.entry;
                result.pack_missing = true;
            } else if (std::fseek(pack, static_cast<long>(entry.offset), SEEK_SET) != 0) {
                result.entry = entry.entry;  // a pack shorter than the entry's start: nothing of it
            } else {
                result = decode_entry(pack, entry, with_sounds_);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        // Measured before the lock is retaken, so the mutex is not held while the result is sized.
        const size_t held = result.held_bytes();
        const bool decoded_something = (entry.picture || entry.pixels) || (with_sounds_ && (entry.sound || entry.music));

        lock.lock();
        // Counts only entries for which a decoder would actually have run.
        if (decoded_something && !result.pack_missing) ++decodes_[static_cast<size_t>(entry.entry)];
        job.result = std::move(result);
        job.failure = failure;
        job.held = held;
        job.done = true;
        // Swaps the job's estimate for what the result really keeps.
        in_hand_ = in_hand_ - job.estimate + held;
        peak_in_hand_ = std::max(peak_in_hand_, in_hand_);
        // `finished_` wakes `take`, and `started_or_taken_` wakes threads waiting for room in the
        // budget.
        finished_.notify_all();
        started_or_taken_.notify_all();
    }
    lock.unlock();
    if (pack) std::fclose(pack);
}

// Must be called with `mutex_` held. It returns the job's bytes to the budget; the result is moved
// out, so a job is handed over once.
DecodedEntry BootDecoding::hand_over(Job& job) {
    job.taken = true;
    in_hand_ -= job.held;
    job.held = 0;
    return std::move(job.result);
}

// Caller holds the lock. Scans only started jobs after `after` and stops with -1 at the first job
// of a step past `last_step`. Failed jobs are passed over.
int BootDecoding::finished_after(int after, int last_step) const {
    const std::vector<EntryWork>& files = entry_work();
    for (size_t j = static_cast<size_t>(after) + 1; j < jobs_.size() && j < next_start_; ++j) {
        if (files[j].step > last_step) return -1;
        const Job& job = jobs_[j];
        if (job.done && !job.taken && !job.failure) return static_cast<int>(j);
    }
    return -1;
}

DecodedEntry BootDecoding::take(int number, int last_step, const MakeAhead& make) {
    next_step_job_ = number + 1;
    // An entry already taken ahead is returned without touching the lock.
    if (auto ahead = taken_ahead_.find(number); ahead != taken_ahead_.end()) {
        DecodedEntry entry = std::move(ahead->second);
        taken_ahead_.erase(ahead);
        return entry;
    }
    const std::vector<EntryWork>& files = entry_work();
    std::unique_lock<std::mutex> lock(mutex_);
    Job& job = jobs_[static_cast<size_t>(number)];
    while (!job.done) {
        // The wait makes the textures of what the other threads finish meanwhile.
        const int later = make ? finished_after(number, last_step) : -1;
        if (later < 0) {
            finished_.wait(lock);
            continue;
        }
        DecodedEntry entry = hand_over(jobs_[static_cast<size_t>(later)]);
        // The lock is released while `make` runs, so that the threads can store their results
        // meanwhile.
        lock.unlock();
        started_or_taken_.notify_all();
        make(files[static_cast<size_t>(later)], entry);
        taken_ahead_.emplace(later, std::move(entry));
        lock.lock();
    }
    DecodedEntry result = hand_over(job);
    const std::exception_ptr failure = job.failure;
    lock.unlock();
    started_or_taken_.notify_all();
    // A decoder's exception reaches the step's thread here, rather than being lost on the worker.
    if (failure) std::rethrow_exception(failure);
    return result;
}

bool BootDecoding::is_next(int job) const { return job >= 0 && job == next_step_job_; }

void BootDecoding::take_finished_ahead(int last_step, std::chrono::steady_clock::time_point until, const MakeAhead& make) {
    const std::vector<EntryWork>& files = entry_work();
    // Scanning starts at `next_step_job_` itself, so the job the next step takes may also be
    // prepared early. Each turn resumes after the last job found.
    int after = next_step_job_ - 1;
    while (std::chrono::steady_clock::now() < until) {
        DecodedEntry entry;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // A failure is left for the step that takes the entry to meet.
            after = finished_after(after, last_step);
            if (after < 0) return;
            entry = hand_over(jobs_[static_cast<size_t>(after)]);
        }
        started_or_taken_.notify_all();
        make(files[static_cast<size_t>(after)], entry);
        taken_ahead_.emplace(after, std::move(entry));
    }
}

std::shared_ptr<c_Surface> BootDecoding::take_surface(int row) {
    // The surface is moved out and its entry left holding null. `has_surface` still reports the
    // row, so the surface is not made a second time.
    for (auto& [kept_row, surface] : surfaces_ahead_) {
        if (kept_row == row && surface) return std::move(surface);
    }
    return nullptr;
}

bool BootDecoding::has_surface(int row) const {
    return std::any_of(surfaces_ahead_.begin(), surfaces_ahead_.end(),
                       [row](const auto& kept) { return kept.first == row; });
}

int BootDecoding::decodes_of(int entry) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Any entry outside the pack's range counts 0.
    return entry >= 0 && entry < pack_entry_count ? decodes_[static_cast<size_t>(entry)] : 0;
}

size_t BootDecoding::peak_held_bytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return peak_in_hand_;
}

// Always one fewer than the processors, held between 2 and 3: 1 processor gives 2 threads, 4 give
// 3, and 8 give 3.
int BootDecoding::threads_for(int processors) { return std::clamp(processors - 1, 2, 3); }

int BootDecoding::usable_processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // If the affinity cannot be read, one processor is assumed.
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

}  // namespace zv
