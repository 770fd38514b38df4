// The content pack "pellox://data/content.pak": every image and sound file of the game back to
// back, in the order of the entry table, with no header, names or sizes. Each entry is stored in
// groups of five bytes counted from its first byte; inside a group the bytes stand in one fixed
// order of ours (pack_group_order). The game puts them back with extract_pack_entry; the pack
// builder uses the same order the other way round.
#pragma once

#include <array>
#include <cstdint>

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

}  // namespace zv
