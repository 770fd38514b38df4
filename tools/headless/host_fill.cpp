/*
 * Tracks, field by field, the values the online host writes into the frame packet across replays.
 * unmoved_fields builds rows in packet-table order, and read_host_fill merges a saved file into
 * them. After each update, note_host_fill widens the rows from a fresh host fill, and
 * write_host_fill saves the result. Reading matches rows by offset, but noting matches them by
 * index, so the rows must come from unmoved_fields.
 */
#include "host_fill.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "steam/netplay.h"

namespace zv::headless {

std::vector<FieldFill> unmoved_fields() {
    std::vector<FieldFill> fields;
    // Each row gets the field's offset and its global's name as label, with moved false, range
    // 0..0 and first "-".
    for (int i = 0; i < packet_field_count(); ++i) {
        FieldFill f;
        f.offset = packet_fields()[i].offset;
        f.label = packet_fields()[i].global;
        fields.push_back(f);
    }
    return fields;
}

bool read_host_fill(const std::string& path, std::vector<FieldFill>& fields) {
    std::ifstream in(path);
    // A file that cannot be opened leaves the rows untouched.
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        int offset = 0, moved = 0, low = 0, high = 0;
        std::string first;
        // Lines with fewer than five readable words are skipped. The label word is never read
        // back.
        if (!(words >> offset >> moved >> low >> high >> first)) continue;
        const auto row = std::find_if(fields.begin(), fields.end(), [&](const FieldFill& f) { return f.offset == offset; });
        if (row == fields.end() || moved == 0) continue;
        // The first moved line for an offset sets the range and first run. Later lines only widen
        // the range and keep that first run.
        if (!row->moved) {
            row->moved = true;
            row->low = low;
            row->high = high;
            row->first = first;
        } else {
            row->low = std::min(row->low, low);
            row->high = std::max(row->high, high);
        }
    }
    return true;
}

bool write_host_fill(const std::string& path, const std::vector<FieldFill>& fields) {
    // The rows are written to path plus ".new" and then renamed over path, so a failed write
    // leaves the existing file as it was.
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        if (!out) return false;
        out << "# offset moved low high first label\n";
        for (const FieldFill& f : fields)
            out << f.offset << ' ' << (f.moved ? 1 : 0) << ' ' << f.low << ' ' << f.high << ' ' << f.first << ' ' << f.label
                << '\n';
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

void note_host_fill(std::vector<FieldFill>& fields, const std::string& run_name, int update) {
    // This refreshes netplay_out_packet before its bytes are read.
    fill_host_block();
    const uint8_t* block = netplay_out_packet.bytes.data();
    for (int i = 0; i < packet_field_count() && i < static_cast<int>(fields.size()); ++i) {
        const int value = read_packet_field(block, packet_fields()[i]);
        FieldFill& f = fields[static_cast<size_t>(i)];
        if (!f.moved) {
            // A field still at 0 stays unmoved. Its first nonzero value makes a range that
            // includes the start value 0: for example, -5 gives low -5 and high 0.
            if (value == 0) continue;
            f.moved = true;
            f.low = std::min(0, value);
            f.high = std::max(0, value);
            f.first = run_name + "@" + std::to_string(update);
        }
        f.low = std::min(f.low, value);
        f.high = std::max(f.high, value);
    }
}

}  // namespace zv::headless
