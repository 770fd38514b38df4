/*
 * Each entry of the pack table becomes a file of exactly its listed size: the name's extension
 * picks the image painter or the sound encoder, and a result of any other size is an error. Files
 * are made in parallel, scrambled one by one into a single buffer in table order, and written to
 * disk through a temporary file.
 */
#include "pack_builder.h"

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "content/asset_catalogue.h"
#include "content/pack.h"
#include "images.h"
#include "ogg_vorbis.h"
#include "sounds.h"

namespace zv::pack {

namespace {

bool ends_with(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Number n of the sound among the entries read by the same loader (effects, or music files).
int sound_number(int entry) {
    // Counts the earlier entries with the same loader string, so numbering follows table order. If
    // entries 2, 7 and 9 share a loader, entry 9 gets 2.
    std::string_view loader = pack_entries[static_cast<size_t>(entry)].loader;
    int n = 0;
    for (int e = 0; e < entry; ++e) {
        if (loader == pack_entries[static_cast<size_t>(e)].loader) ++n;
    }
    return n;
}

// Effects and music are encoded alike; a sound too long for its size is made shorter, then
// encoded at the lowest quality, until it fits.
std::vector<uint8_t> make_sound_file(int entry) {
    const PackEntry& e = pack_entries[static_cast<size_t>(entry)];
    const bool music = std::string_view(e.loader) == "load_music_track";
    const int n = sound_number(entry);
    VorbisSettings settings;
    settings.sample_rate = k_sound_rate;
    settings.serial = 0x5A560000u + static_cast<uint32_t>(entry);  // fixed, one per file
    // This makes up to eighteen attempts: nine scales (1, 0.7, 0.49 and so on, down to about
    // 0.058) at quality 0, then the same nine at the lowest quality. The first file that comes out
    // at exactly e.size is returned.
    for (float quality : {0.0f, -0.1f}) {
        settings.quality = quality;
        for (double scale = 1.0; scale > 0.05; scale *= 0.7) {
            std::vector<float> samples = music ? music_samples(n, scale) : effect_samples(n, e.name, scale);
            std::vector<uint8_t> file = encode_ogg_vorbis(samples, settings, e.size);
            if (!file.empty()) return file;
        }
    }
    return {};
}

}  // namespace

std::vector<uint8_t> make_entry_file(int entry) {
    const PackEntry& e = pack_entries[static_cast<size_t>(entry)];
    std::vector<uint8_t> file;
    if (ends_with(e.name, ".png")) {
        file = make_image_file(entry);
    } else if (ends_with(e.name, ".ogg")) {
        file = make_sound_file(entry);
    }
    // An entry that is neither .png nor .ogg yields an empty file, so it passes only when its
    // listed size is 0.
    if (static_cast<int>(file.size()) != e.size) {
        throw std::runtime_error(std::string("cannot make ") + e.name + " at " + std::to_string(e.size) + " bytes");
    }
    return file;
}

std::vector<std::vector<uint8_t>> make_all_files(int threads) {
    std::vector<std::vector<uint8_t>> files(pack_entries.size());
    std::vector<std::string> errors(pack_entries.size());
    std::atomic<int> next{0};
    auto work = [&] {
        // The atomic counter hands each index to exactly one thread, so files and errors are
        // written without a lock.
        for (int e; (e = next.fetch_add(1)) < pack_entry_count;) {
            try {
                files[static_cast<size_t>(e)] = make_entry_file(e);
            } catch (const std::exception& ex) {
                errors[static_cast<size_t>(e)] = ex.what();
            }
        }
    };
    // The largest files (the music) are last in the table; handing entries out one at a time
    // keeps every thread busy regardless.
    std::vector<std::thread> pool;
    // The calling thread is itself a worker, so a thread count of 1 or less starts no extra
    // thread.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    // This runs only after every worker has finished. The first failure in table order is rethrown
    // and the others are dropped.
    for (const std::string& error : errors) {
        if (!error.empty()) throw std::runtime_error(error);
    }
    return files;
}

std::vector<uint8_t> assemble_pack(const std::vector<std::vector<uint8_t>>& files) {
    size_t total = 0;
    for (const auto& f : files) total += f.size();
    std::vector<uint8_t> pack(total);
    size_t at = 0;
    for (const auto& f : files) {
        scramble_entry(f.data(), pack.data() + at, static_cast<int>(f.size()));
        at += f.size();
    }
    return pack;
}

void build_pack_file(const std::string& path, int threads) {
    std::vector<uint8_t> pack = assemble_pack(make_all_files(threads));
    const std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot create " + temp);
    bool ok = std::fwrite(pack.data(), 1, pack.size(), f) == pack.size();
    ok = std::fclose(f) == 0 && ok;
    // On any failure the temporary file is removed, so no partial pack is left under either name.
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace zv::pack
