// The host's fill of the online frame packet, watched over a replay: for the dead-field check.
//
// A run with a host-fill file plays its input as it always does, not online, while the game's
// passes write their packet fields as the online host's do (host_fill_watch); after every update
// the host's fill for the next block is made and every field of the packet table is read from it.
// What was seen goes into a small text file, merged with what the file already holds, so that a
// list of replays (the kept area runs, the whole-game chain) adds up in one file:
//
//   # offset moved low high first label
//   58 1 0 3213 tests/levels/last_boss_victory.input@12031 arena_roof_distance
//
// one line per field of the table, in its order: whether the field ever left its start value (0,
// as the packet starts), the lowest and highest values it held, and the first run and update where
// it left 0 ("-" while it has not). Fields never filled (moved 0) are the dead ones.
#pragma once

#include <string>
#include <vector>

namespace zv::headless {

struct FieldFill {
    int offset = 0;
    bool moved = false;
    int low = 0, high = 0;
    std::string first = "-";
    std::string label;
};

// Rows in the packet table's order, all at their start value.
std::vector<FieldFill> unmoved_fields();

// Reads a host-fill file over `fields` (rows by offset; lines of other offsets or malformed lines
// are ignored). False when the file cannot be read.
bool read_host_fill(const std::string& path, std::vector<FieldFill>& fields);
// Writes them (through a temporary file). False when it cannot be written.
bool write_host_fill(const std::string& path, const std::vector<FieldFill>& fields);

// After an update of a watched run: makes the host's fill and notes every field of it.
void note_host_fill(std::vector<FieldFill>& fields, const std::string& run_name, int update);

}  // namespace zv::headless
