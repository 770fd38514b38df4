// The local store of achievements and leaderboards: one file, written whole through the platform's
// replace-on-close writes, so a crash leaves either the old file or the new one.
//
// Layout, little-endian: "ZVST", u32 version 1, u32 body length, u32 FNV-1a checksum of the body,
// then the body: u16 achievement count, each (text API name, u8 achieved, u32 unlock time); u16
// board count, each (text board name, u32 next upload order, u16 row count, each (text persona,
// i32 score, u32 upload order)). Texts are a u8 length and UTF-8 bytes (64 at most, no control
// characters). Anything that does not add up exactly is a damaged file, which reads as empty.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace zv {

inline constexpr int k_store_max_achievements = 128;
inline constexpr int k_store_max_boards = 16;
inline constexpr int k_store_max_rows = 256;
inline constexpr size_t k_store_max_file_bytes = 512 * 1024;

struct StoredAchievement {
    std::string name;
    bool achieved = false;
    uint32_t unlock_time = 0;  // seconds since 1970
};

struct StoredRow {
    std::string persona;
    int32_t score = 0;
    uint32_t order = 0;  // upload order: among equal scores the earlier ranks higher
};

struct StoredBoard {
    std::string name;
    uint32_t next_order = 1;
    std::vector<StoredRow> rows;  // best first
};

struct OnlineStore {
    std::vector<StoredAchievement> achievements;
    std::vector<StoredBoard> boards;
};

std::vector<uint8_t> serialize_store(const OnlineStore& store);
std::optional<OnlineStore> parse_store(const uint8_t* data, size_t size);

// Missing: empty, silently. Damaged or unreadable: empty, with one line on stderr.
OnlineStore load_store(const String& path);
// False when the file could not be written (the old one then stays as it was).
bool save_store(const String& path, const OnlineStore& store);

struct UploadOutcome {
    bool stored = false;     // false only when the board is full and the score too low to enter
    bool changed = false;    // the persona's row took the new score
    int rank_before = 0;     // 1-based; 0 when the persona had no row
    int rank_after = 0;
};

// Puts a score on a board for a persona: keep-best keeps the better of old and new, force-update
// takes the new one. A full board lets a new persona in only in place of its lowest row.
UploadOutcome store_upload_score(StoredBoard& board, const std::string& persona, int32_t score, bool keep_best);

// 1-based rank of a persona's row; 0 when it has none.
int store_rank_of(const StoredBoard& board, const std::string& persona);

}  // namespace zv
