#include "content/pack.h"

#include <algorithm>
#include <memory>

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

// Walks the entry group by group: visit(stored index, file index) for every byte.
template <class Visit>
void for_each_group_byte(int size, Visit visit) {
    const auto full = pack_group_order_for(k_pack_group_size);
    for (int g = 0; g < size; g += k_pack_group_size) {
        int n = size - g < k_pack_group_size ? size - g : k_pack_group_size;
        const auto order = n == k_pack_group_size ? full : pack_group_order_for(n);
        for (int k = 0; k < n; ++k) visit(g + k, g + order[k]);
    }
}

}  // namespace

void unscramble_entry(const uint8_t* stored, uint8_t* file, int size) {
    for_each_group_byte(size, [&](int s, int f) { file[f] = stored[s]; });
}

void scramble_entry(const uint8_t* file, uint8_t* stored, int size) {
    for_each_group_byte(size, [&](int s, int f) { stored[s] = file[f]; });
}

void extract_pack_entry(c_base& app, const String& path, int size) {
    const std::string pack_name = string_to_utf8(k_content_pack_path);
    const std::string file_name = string_to_utf8(path);
    if (!app.pack_stream || app.pack_stream->closed) {
        fw_fatal("Content pack " + pack_name + " is missing or could not be opened (needed for " + file_name + ")");
    }

    app.extract_stream = fw_open_file_stream(path, u"w");
    if (!app.extract_stream) fw_fatal("Could not create " + file_name + " from the content pack");
    // The entry is read, unscrambled and written a slice at a time, so a music file of several
    // megabytes is never held whole. Each slice is whole groups, so it unscrambles on its own.
    constexpr int k_slice = k_pack_group_size * 13107;
    auto scrambled = fw_allocate_data_buffer(std::min(size, k_slice));
    auto slice = fw_allocate_data_buffer(std::min(size, k_slice));
    // A short read or write leaves the stream unclosed, so the half file is dropped rather than
    // put in place.
    bool written = true;
    for (int at = 0; written && at < size; at += k_slice) {
        const int n = std::min(size - at, k_slice);
        const int got = fw_stream_read(app.pack_stream, *scrambled, 0, n);
        if (got != n) {
            fw_fatal("Content pack " + pack_name + " ends before the end of " + file_name + " (" +
                     std::to_string(at + std::max(got, 0)) + " of " + std::to_string(size) + " bytes)");
        }
        unscramble_entry(scrambled->data(), slice->data(), n);
        written = fw_stream_write(app.extract_stream, *slice, 0, n) == n;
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
