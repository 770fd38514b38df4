// The content pack "pellox://data/content.pak": every image and sound file of the game back to
// back, in the order of the entry table, with no header, names or sizes. Each entry is stored in
// groups of five bytes counted from its first byte; inside a group the bytes stand in one fixed
// order of ours (pack_group_order). The game puts them back as it reads an entry
// (PackEntryReader; extract_pack_entry writes one out as a file); the pack builder uses the same
// order the other way round.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/runtime.h"

namespace zv {

class c_base;

inline constexpr const char16_t* k_content_pack_path = u"pellox://data/content.pak";

inline constexpr int k_pack_group_size = 5;

// Stored byte k of a full group is file byte pack_group_order[k] of that group. A last group of
// n < 5 bytes keeps the same order with the positions n and above left out: its stored bytes are
// the file bytes of the entries of pack_group_order that are below n, in that order.
inline constexpr std::array<int, k_pack_group_size> pack_group_order = {1, 3, 0, 4, 2};

// The stored order of a group of n bytes (1..5): element k is the file position of stored byte k.
std::array<int, k_pack_group_size> pack_group_order_for(int n);

// Puts size stored bytes back into file order, and the reverse (the pack builder's side).
void unscramble_entry(const uint8_t* stored, uint8_t* file, int size);
void scramble_entry(const uint8_t* file, uint8_t* stored, int size);

// Reads the next size bytes of app.pack_stream, puts them back into file order and writes them as
// the file at path (a "pellox://data/" path), replacing any file of that name; the stream is left
// just past the entry. One read and one write. A pack that is not open or ends before the entry,
// and a file that cannot be written, stop the game with a fatal error naming the pack or the file.
void extract_pack_entry(c_base& app, const String& path, int size);

// The fatal errors of a pack that is not open and of one that ends inside the entry at path (got
// of its size bytes there).
[[noreturn]] void fatal_pack_missing(const String& path);
[[noreturn]] void fatal_pack_ends(const String& path, int got, int size);

// One entry read from where the pack stands, a slice at a time, each slice put back into file
// order as it comes, so that a music file of several megabytes is never held whole.
class PackEntryReader {
public:
    PackEntryReader(std::FILE* pack, int size);

    // Up to count bytes of the file, in file order; fewer only at the end of the entry or where
    // the pack ends.
    size_t read(unsigned char* into, size_t count);
    // Reads whatever of the entry is still unread, so that the pack stands past it.
    void skip_rest();

    int got() const { return got_; }  // bytes of the entry read from the pack so far
    bool ended_short() const { return ended_short_; }  // the pack ended inside the entry

private:
    bool next_slice();

    std::FILE* pack_;
    int size_;
    int got_ = 0;
    bool ended_short_ = false;
    std::vector<uint8_t> stored_;
    std::vector<uint8_t> file_;
    size_t served_ = 0;  // bytes of file_ handed out
};

}  // namespace zv
