// The seven save slots "pellox://data/save_1.dat" .. "save_7.dat": little-endian 32-bit words, no
// header. An empty slot is the "short" record: the best-difficulty code and 0. A slot holding a
// game is the "full" record: the best-difficulty code, 1, the difficulty code (10 easy, 20 normal,
// 30 hard), 45 words of the run (area, checkpoints, both players' carried-over state, looks and
// colours, run statistics, pick-up counts, the online flags), then the online partner's name as
// UTF-8 running to the end of the file.
#pragma once

#include "platform/runtime.h"

namespace zv {

class c_base;

inline constexpr int k_save_slot_count = 7;
inline constexpr int k_short_slot_words = 2;
inline constexpr int k_full_slot_words = 48;
// The most of a full slot's partner name that is read back. The online layer caps persona names at
// 64 characters, which is 128 bytes of UTF-8 for names in Latin or Cyrillic letters; more than
// this is a damaged slot, whose tail is not read.
inline constexpr int k_partner_name_max_bytes = 128;

// The extra lives of the slot last read in full. A preview on the title leaves the running game's
// extra_lives alone; loading the slot to play copies this value into it.
extern int saved_extra_lives;

// "pellox://data/save_" + slot + ".dat".
String save_slot_path(int slot);

// mode "short" empties the slot (and clears any_save_exists and both area checkpoints); "full"
// writes the run into it (any_save_exists becomes 1); any other mode writes nothing. The old file
// is replaced only once the new one is whole.
void write_save_slot(c_base& app, const String& path, const String& mode);

// Sets any_save_exists from the slot's used word ("short" reads no more than that); "full" goes on,
// for a slot holding a game, to fill the run's globals, saved_extra_lives, app.netplay_load_action
// and app.partner_name (at most k_partner_name_max_bytes of it). A missing slot reads as empty and
// changes nothing else. A slot shorter than its record, or one that is there but cannot be read,
// reads as empty too, in both modes, with one line on stderr, and changes nothing else: it cannot
// be loaded, and it stays on disk as it is until the player saves over it. An area number or a
// look read from the slot that the game has no table for falls back to the first area, or the
// first look; a score or lives below 0 read as 0, a weapon outside 1..5 as the first weapon, a
// player count outside 1..2 as one player and players in play outside 1..2 as the player count.
void read_save_slot(c_base& app, const String& path, const String& mode);

// Reads the seven slots "short" and sets slot_used_1 .. slot_used_7 from them; any_save_exists is
// left as slot 7's.
void read_slot_summaries(c_base& app);

// Run first in every title update. Counts the updates the save-slot carousel has rested
// (slot_menu_timer; back to 0 while it turns) and on the 20th reads the current slot in full, so
// that the page can show it, then recolours player 1's sheets, and player 2's in a two-player
// game, with the slot's looks when it holds a game. Only once until the count starts again.
void preload_current_slot(c_base& app);

}  // namespace zv
