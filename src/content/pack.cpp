#include "content/pack.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/data_buffer.h"
#include "platform/error.h"
#include "platform/files.h"
#include "shell/base.h"

namespace zv {

std::array<int, k_pack_group_size> pack_group_order_for(int n) {
    std::array<int, k_pack_group_size> order{};
    int k = 0;
    for (int position : pack_group_order) {
        if (position < n) order[k++] = position;
    }
    return order;
}

namespace {

// Moves size bytes between the stored order and the file's, group by group: stored byte k of a group
// is byte order[k] of the file's group. Every group but a short last one has the one whole order,
// known when this is compiled, so its five moves are plain: the walk over every byte of the pack
// was most of the boot's decoding in the checked build, each byte's place worked out and checked.
template <bool to_file>
void regroup(const uint8_t* from, uint8_t* to, int size) {
    const int whole = size - size % k_pack_group_size;
    constexpr auto order = pack_group_order;
    static_assert(order.size() == 5);
    for (int g = 0; g < whole; g += k_pack_group_size) {
        const uint8_t* in = from + g;
        uint8_t* out = to + g;
        if constexpr (to_file) {
            out[order[0]] = in[0], out[order[1]] = in[1], out[order[2]] = in[2], out[order[3]] = in[3];
            out[order[4]] = in[4];
        } else {
            out[0] = in[order[0]], out[1] = in[order[1]], out[2] = in[order[2]], out[3] = in[order[3]];
            out[4] = in[order[4]];
        }
    }
    if (whole == size) return;
    const auto short_order = pack_group_order_for(size - whole);
    for (int k = 0; k < size - whole; ++k) {
        const int place = whole + short_order[static_cast<size_t>(k)];
        if constexpr (to_file) {
            to[place] = from[whole + k];
        } else {
            to[whole + k] = from[place];
        }
    }
}

}  // namespace

void unscramble_entry(const uint8_t* stored, uint8_t* file, int size) { regroup<true>(stored, file, size); }

void scramble_entry(const uint8_t* file, uint8_t* stored, int size) { regroup<false>(file, stored, size); }

void fatal_pack_missing(const String& path) {
    fw_fatal("Content pack " + string_to_utf8(k_content_pack_path) + " is missing or could not be opened (needed for " +
             string_to_utf8(path) + ")");
}

void fatal_pack_ends(const String& path, int got, int size) {
    fw_fatal("Content pack " + string_to_utf8(k_content_pack_path) + " ends before the end of " + string_to_utf8(path) +
             " (" + std::to_string(got) + " of " + std::to_string(size) + " bytes)");
}

namespace {

// A slice is whole groups, so it unscrambles on its own.
constexpr int k_slice = k_pack_group_size * 13107;

}  // namespace

PackEntryReader::PackEntryReader(std::FILE* pack, int size) : pack_(pack), size_(std::max(size, 0)) {}

bool PackEntryReader::next_slice() {
    if (ended_short_ || got_ >= size_ || pack_ == nullptr) return false;
    const int n = std::min(size_ - got_, k_slice);
    stored_.resize(static_cast<size_t>(n));
    file_.resize(static_cast<size_t>(n));
    const size_t read = std::fread(stored_.data(), 1, static_cast<size_t>(n), pack_);
    got_ += static_cast<int>(read);
    served_ = 0;
    if (read < static_cast<size_t>(n)) {
        ended_short_ = true;
        file_.clear();
        return false;
    }
    unscramble_entry(stored_.data(), file_.data(), n);
    return true;
}

size_t PackEntryReader::read(unsigned char* into, size_t count) {
    size_t given = 0;
    while (given < count) {
        if (served_ == file_.size() && !next_slice()) break;
        const size_t n = std::min(count - given, file_.size() - served_);
        std::memcpy(into + given, file_.data() + served_, n);
        served_ += n;
        given += n;
    }
    return given;
}

void PackEntryReader::skip_rest() {
    while (next_slice()) {
    }
    served_ = file_.size();
}

void extract_pack_entry(c_base& app, const String& path, int size) {
    const std::string file_name = string_to_utf8(path);
    if (!app.pack_stream || app.pack_stream->closed) fatal_pack_missing(path);

    app.extract_stream = fw_open_file_stream(path, u"w");
    if (!app.extract_stream) fw_fatal("Could not create " + file_name + " from the content pack");
    PackEntryReader reader(app.pack_stream->file, size);
    auto slice = fw_allocate_data_buffer(std::min(size, k_slice));
    // A short read or write leaves the stream unclosed, so the half file is dropped rather than
    // put in place.
    bool written = true;
    for (int at = 0; written && at < size;) {
        const int n = static_cast<int>(reader.read(slice->data(), static_cast<size_t>(std::min(size - at, k_slice))));
        if (reader.ended_short() || n == 0) fatal_pack_ends(path, reader.got(), size);
        written = fw_stream_write(app.extract_stream, *slice, 0, n) == n;
        at += n;
    }
    if (written) {
        try {
            fw_stream_close(app.extract_stream);
        } catch (const c_StreamError&) {
            written = false;
        }
    }
    if (!written) fw_fatal("Could not write " + file_name + " from the content pack");
}

}  // namespace zv
