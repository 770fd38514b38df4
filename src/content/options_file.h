// The options file "pellox://data/options.dat": 104 little-endian 32-bit words, no header: the
// update rate, the two volumes (float bit patterns), both players' key and pad bindings, input
// devices, lock modes and stick inversions, the 63 words of achievement progress, the total play
// time in seconds and the best difficulty finished.
#pragma once

#include <memory>

#include "platform/files.h"
#include "platform/runtime.h"

namespace zv {

class c_base;

inline constexpr const char16_t* k_options_path = u"pellox://data/options.dat";
inline constexpr int k_options_word_count = 104;

// Best difficulty finished, as stored: 0 "none", 1 "easy", 2 "normal", 3 "hard"; -1 for any other
// text (nothing is then written).
int best_difficulty_code(const String& name);

// The 63 words of achievement progress, in the order the file keeps them.
void write_achievement_progress(const std::shared_ptr<c_FileStream>& stream);
// Reads them back; a file that ends inside the block raises c_StreamError after storing the
// words read so far.
void read_achievement_progress(const std::shared_ptr<c_FileStream>& stream);

// The options the game starts with before the file is read (both players' pads on buttons 2, 3, 0,
// 7, 5 for fire, charge, jump, pause and lock), and best difficulty "none".
void set_option_defaults();

// Writes the whole file from the live options, the achievement progress, app.play_seconds and
// the best difficulty. Replaces the old file only once it is whole.
void write_options_file(c_base& app);

// Start-up: the defaults, then the file over them, then, with no game pad found, both players on
// the keyboard whatever the file said. A missing file keeps the defaults; one that is there but
// cannot be read keeps them too, and says so in one line on stderr. A file that ends early keeps
// every word read before its end and the defaults for the rest, and says so in one line on
// stderr; the next save writes it whole again. A value the game cannot use falls back to that
// option's default with one line on stderr each: an update rate other than 50 or 60, a volume
// outside 0..100, a key code or an input device outside what the game can read, a negative play
// time (read as 0).
void read_options_file(c_base& app);

}  // namespace zv
