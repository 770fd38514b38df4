// The placeholder content pack: every entry of the pack table made as a file of exactly its size,
// scrambled group by group and written in table order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zv::pack {

// The file of pack entry e (0-based, table order). Throws std::runtime_error naming the file when
// it cannot be made at its size.
std::vector<uint8_t> make_entry_file(int entry);

// Every entry's file, made on `threads` threads (the result does not depend on the count).
std::vector<std::vector<uint8_t>> make_all_files(int threads);

// The pack's bytes from the entries' files, in table order.
std::vector<uint8_t> assemble_pack(const std::vector<std::vector<uint8_t>>& files);

// Builds the pack and writes it to path through a temporary file beside it, so that a pack is
// either complete or absent. Throws std::runtime_error on failure.
void build_pack_file(const std::string& path, int threads);

}  // namespace zv::pack
