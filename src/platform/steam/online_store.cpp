/*
 * Keeps achievements and leaderboards in one binary file: a 16-byte header of magic, version, body
 * length and the body's FNV-1a hash, then counts, numbers and short texts, all little-endian.
 * serialize_store builds the body first, because the header needs its length and hash. parse_store
 * checks the header, then reads through a reader that stays failed once it fails, and refuses
 * anything out of bounds, duplicated or left over. load_store and save_store move these bytes
 * through the platform file streams. store_upload_score updates a board kept sorted by score.
 */
#include "platform/steam/online_store.h"

#include <algorithm>
#include <cstdio>

#include "platform/data_buffer.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/steam/online_settings.h"

namespace zv {

namespace {

constexpr uint8_t kMagic[4] = {'Z', 'V', 'S', 'T'};
constexpr uint32_t kVersion = 1;
constexpr size_t kHeader = 16;
constexpr size_t kMaxText = 64;

uint32_t fnv1a(const uint8_t* data, size_t size) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i) {
        hash ^= data[i];
        hash *= 16777619u;
    }
    return hash;
}

// Writes n little-endian bytes of v; text writes one length byte and at most 64 bytes, cutting
// longer strings.
struct Out {
    std::vector<uint8_t> bytes;
    void number(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void text(const std::string& s) {
        const size_t n = std::min(s.size(), kMaxText);
        number(n, 1);
        bytes.insert(bytes.end(), s.begin(), s.begin() + static_cast<long>(n));
    }
};

// Reads over a fixed span. Once bad is set, every later read returns 0 or empty, so callers check
// it once after a run of reads. size - pos cannot wrap, because pos never passes size.
struct In {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    bool bad = false;
    uint64_t number(int n) {
        if (bad || size - pos < static_cast<size_t>(n)) {
            bad = true;
            return 0;
        }
        uint64_t v = 0;
        // Little-endian: for bytes 34 12, v becomes 0x12 and then 0x1234.
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | data[pos + i];
        pos += n;
        return v;
    }
    std::string text() {
        const auto n = static_cast<size_t>(number(1));
        if (bad || size - pos < n) {
            bad = true;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(data + pos), n);
        pos += n;
        // Texts must be 1 to 64 bytes of valid UTF-8 without control characters, so an empty name
        // marks the file bad.
        if (!online_text_ok(s, kMaxText, false)) bad = true;
        return s;
    }
};

// Higher score first; on equal scores the lower order, the earlier upload, comes first.
bool row_before(const StoredRow& a, const StoredRow& b) {
    return a.score != b.score ? a.score > b.score : a.order < b.order;
}

}  // namespace

std::vector<uint8_t> serialize_store(const OnlineStore& store) {
    Out body;
    const size_t achievements = std::min(store.achievements.size(), static_cast<size_t>(k_store_max_achievements));
    body.number(achievements, 2);
    for (size_t i = 0; i < achievements; ++i) {
        const StoredAchievement& a = store.achievements[i];
        body.text(a.name);
        body.number(a.achieved ? 1 : 0, 1);
        body.number(a.unlock_time, 4);
    }
    const size_t boards = std::min(store.boards.size(), static_cast<size_t>(k_store_max_boards));
    body.number(boards, 2);
    for (size_t i = 0; i < boards; ++i) {
        const StoredBoard& b = store.boards[i];
        body.text(b.name);
        body.number(b.next_order, 4);
        const size_t rows = std::min(b.rows.size(), static_cast<size_t>(k_store_max_rows));
        body.number(rows, 2);
        for (size_t r = 0; r < rows; ++r) {
            body.text(b.rows[r].persona);
            // A score goes out as its 32-bit pattern, -1 as FF FF FF FF, and parse_store casts it
            // back.
            body.number(static_cast<uint32_t>(b.rows[r].score), 4);
            body.number(b.rows[r].order, 4);
        }
    }
    Out file;
    file.bytes.insert(file.bytes.end(), kMagic, kMagic + 4);
    file.number(kVersion, 4);
    file.number(body.bytes.size(), 4);
    file.number(fnv1a(body.bytes.data(), body.bytes.size()), 4);
    file.bytes.insert(file.bytes.end(), body.bytes.begin(), body.bytes.end());
    return std::move(file.bytes);
}

std::optional<OnlineStore> parse_store(const uint8_t* data, size_t size) {
    if (data == nullptr || size < kHeader || size > k_store_max_file_bytes) return std::nullopt;
    if (!std::equal(kMagic, kMagic + 4, data)) return std::nullopt;
    In header{data + 4, 12};
    const uint64_t version = header.number(4);
    const uint64_t length = header.number(4);
    const uint64_t checksum = header.number(4);
    // The stated body length must match the bytes given exactly.
    if (version != kVersion || length != size - kHeader) return std::nullopt;
    if (checksum != fnv1a(data + kHeader, size - kHeader)) return std::nullopt;

    In in{data + kHeader, size - kHeader};
    OnlineStore store;
    const auto achievements = static_cast<size_t>(in.number(2));
    if (achievements > static_cast<size_t>(k_store_max_achievements)) return std::nullopt;
    // The loop stops at the first bad read, and the check after the boards rejects the file.
    for (size_t i = 0; i < achievements && !in.bad; ++i) {
        StoredAchievement a;
        a.name = in.text();
        const uint64_t achieved = in.number(1);
        a.unlock_time = static_cast<uint32_t>(in.number(4));
        // Only 0 or 1 is a valid achieved byte, and achievement names must be unique within the
        // store.
        if (achieved > 1) return std::nullopt;
        a.achieved = achieved == 1;
        for (const StoredAchievement& other : store.achievements)
            if (other.name == a.name) return std::nullopt;
        store.achievements.push_back(std::move(a));
    }
    const auto boards = static_cast<size_t>(in.number(2));
    if (boards > static_cast<size_t>(k_store_max_boards)) return std::nullopt;
    for (size_t i = 0; i < boards && !in.bad; ++i) {
        StoredBoard b;
        b.name = in.text();
        b.next_order = static_cast<uint32_t>(in.number(4));
        const auto rows = static_cast<size_t>(in.number(2));
        if (rows > static_cast<size_t>(k_store_max_rows)) return std::nullopt;
        for (size_t r = 0; r < rows && !in.bad; ++r) {
            StoredRow row;
            row.persona = in.text();
            row.score = static_cast<int32_t>(static_cast<uint32_t>(in.number(4)));
            row.order = static_cast<uint32_t>(in.number(4));
            // Every stored order lies below next_order, so the next upload's order is later than
            // all of them.
            if (row.order >= b.next_order) return std::nullopt;
            for (const StoredRow& other : b.rows)
                if (other.persona == row.persona) return std::nullopt;
            b.rows.push_back(std::move(row));
        }
        for (const StoredBoard& other : store.boards)
            if (other.name == b.name) return std::nullopt;
        store.boards.push_back(std::move(b));
    }
    // Bytes left after the last board also reject the file.
    if (in.bad || in.pos != in.size) return std::nullopt;
    // Rows are re-sorted so rank lookups hold whatever order the file kept them in.
    for (StoredBoard& b : store.boards) std::stable_sort(b.rows.begin(), b.rows.end(), row_before);
    return store;
}

// A path the platform cannot resolve, or a damaged file, gives an empty store and a stderr line; a
// file that cannot be opened gives one silently.
OnlineStore load_store(const String& path) {
    const std::string shown = string_to_utf8(path);
    if (!fw_resolve_path(path)) {
        std::fprintf(stderr, "%s: not a path the store can use; achievements and scores start empty\n", shown.c_str());
        return {};
    }
    auto stream = fw_open_file_stream(path, u"r");
    if (!stream) return {};  // no store yet
    // One byte beyond the limit, so an oversize file reads past k_store_max_file_bytes and
    // parse_store rejects it.
    c_DataBuffer buffer(static_cast<int>(k_store_max_file_bytes + 1));
    int total = 0;
    while (total < buffer.length()) {
        const int got = fw_stream_read(stream, buffer, total, buffer.length() - total);
        if (got <= 0) break;
        total += got;
    }
    fw_stream_close(stream);
    auto store = parse_store(buffer.data(), static_cast<size_t>(total));
    if (!store) {
        std::fprintf(stderr, "%s: damaged; achievements and scores start empty\n", shown.c_str());
        return {};
    }
    return *store;
}

// Returns false when the stream cannot be opened, a write comes up short, or closing throws
// c_StreamError.
bool save_store(const String& path, const OnlineStore& store) {
    const std::vector<uint8_t> bytes = serialize_store(store);
    auto stream = fw_open_file_stream(path, u"w");
    if (!stream) return false;
    c_DataBuffer buffer(static_cast<int>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), buffer.bytes.begin());
    if (fw_stream_write(stream, buffer, 0, buffer.length()) != buffer.length()) return false;  // dropped: old file stays
    try {
        fw_stream_close(stream);
    } catch (const c_StreamError&) {
        return false;
    }
    return true;
}

// Rank is the 1-based position in the sorted rows, and 0 when the persona has no row.
int store_rank_of(const StoredBoard& board, const std::string& persona) {
    for (size_t i = 0; i < board.rows.size(); ++i)
        if (board.rows[i].persona == persona) return static_cast<int>(i) + 1;
    return 0;
}

// An existing row is replaced unless keep_best is set and the score is not higher. It takes a new
// order number even when the score is unchanged: with A at 100, order 0, and B at 100, order 1, A
// uploading 100 again without keep_best gets order 2 and ranks below B, while changed stays false.
UploadOutcome store_upload_score(StoredBoard& board, const std::string& persona, int32_t score, bool keep_best) {
    UploadOutcome outcome;
    outcome.rank_before = store_rank_of(board, persona);
    if (outcome.rank_before > 0) {
        StoredRow& row = board.rows[static_cast<size_t>(outcome.rank_before - 1)];
        if (!keep_best || score > row.score) {
            outcome.changed = row.score != score;
            row.score = score;
            row.order = board.next_order++;
        }
    } else {
        // A newcomer enters a full board only with a score strictly above the last row, which is
        // then evicted; otherwise it returns before stored is set true.
        if (board.rows.size() >= static_cast<size_t>(k_store_max_rows)) {
            if (score <= board.rows.back().score) {
                outcome.rank_after = 0;
                return outcome;  // not good enough to enter a full board
            }
            board.rows.pop_back();
        }
        board.rows.push_back({persona, score, board.next_order++});
        outcome.changed = true;
    }
    // Re-sorting puts the changed row in place before rank_after is looked up.
    std::stable_sort(board.rows.begin(), board.rows.end(), row_before);
    outcome.stored = true;
    outcome.rank_after = store_rank_of(board, persona);
    return outcome;
}

}  // namespace zv
