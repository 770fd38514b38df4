// The run's progress: the achievement progress block, the players' carried-over state and
// statistics, and the run state the stage flow keeps.
#pragma once

#include <array>

#include "platform/runtime.h"

namespace zv {

// ---- Achievement progress (the 63 ints of "options.dat" fields 40 to 102) -------------------------
// An achievement state is 0 not earned, 1 earned and not yet sent, 2 sent; a part flag is 0 or 1.
extern int ach_boss_1_killed, ach_boss_2_killed, ach_miniboss_3_killed, ach_boss_3_killed,
    ach_miniboss_4_killed, ach_boss_4_killed, ach_miniboss_5_killed, ach_boss_5_killed,
    ach_boss_6_killed, ach_boss_7_killed, ach_boss_8_killed, ach_beat_easy, ach_beat_normal,
    ach_beat_hard, ach_beat_no_deaths, ach_beat_3_times, ach_beat_alternate, ach_beat_hard_default,
    ach_beat_coop, ach_die_100_times, ach_hidden_weapons;
extern int hidden_weapon_found_1, hidden_weapon_found_2, hidden_weapon_found_3,
    hidden_weapon_found_4, hidden_weapon_found_5;
extern int ach_life_stealer, ach_maximum_charge;
// Stored with weapon 4 before weapon 3.
extern int max_charge_weapon_1, max_charge_weapon_2, max_charge_weapon_4, max_charge_weapon_3,
    max_charge_weapon_5;
extern int ach_extra_life, ach_devil_colors, ach_collect_all, ach_million_points, ach_select_human,
    ach_beat_no_shoot, ach_let_them_crawl, ach_quadropods, ach_lifting, ach_hit_the_roof,
    ach_kill_10_enemies, ach_music_lover;
// One per music track, set once the music test has played it to its end.
extern int music_heard_level_1, music_heard_level_2, music_heard_level_3, music_heard_level_4,
    music_heard_level_5, music_heard_level_6, music_heard_level_7, music_heard_boss_1,
    music_heard_boss_2, music_heard_miniboss, music_heard_last_boss_1, music_heard_last_boss_2,
    music_heard_stage_clear, music_heard_last_boss_clear, music_heard_game_over, music_heard_title,
    music_heard_ending, music_heard_boss_show;

// The block in the order "options.dat" stores it: entry k is field 40 + k.
inline constexpr int achievement_progress_count = 63;
extern const std::array<int*, achievement_progress_count> achievement_progress_block;

// ---- Run progress --------------------------------------------------------------------------------
extern String best_difficulty;  // "none": hardest difficulty finished, "none", "easy", "normal", "hard"
extern String difficulty;       // "easy": "easy", "normal" or "hard"
extern int player_count;        // 1: players in the game, 1 or 2
extern int p1_next_life_step;   // 1: multiples of 25,000 points already rewarded, plus one
extern int p2_next_life_step;   // 1
extern int any_save_exists;
extern int current_area;        // 1..7 in play
extern int area7_checkpoint;    // 1 once the mid-area checkpoint was reached
extern int area6_checkpoint;
extern int players_in_play;
extern int p1_sheet_variant, p1_waiting_rejoin, p1_weapon, p1_weapon_upgraded, p1_lives, p1_score;
extern int p2_sheet_variant, p2_waiting_rejoin, p2_weapon, p2_weapon_upgraded, p2_lives, p2_score;
extern int p1_colour_1, p1_colour_2, p1_colour_3, p1_colour_4;
extern int p2_colour_1, p2_colour_2, p2_colour_3, p2_colour_4;
extern int alt_sprites;       // status-panel option: alternate sprites
extern int additive_effects;  // status-panel option: effects blend additively
extern int death_count, player_died, weapon_changed;
extern int pickups_area1, pickups_area2, pickups_area3, pickups_area4, pickups_area5,
    pickups_area6a, pickups_area6b, pickups_area7a, pickups_area7b;
extern int shot_fired;

// ---- Run state -------------------------------------------------------------------------------------
extern int random_seed;             // 1234: the one seed of every random draw
extern int slot_is_netplay;         // 1 when the current slot belongs to an online game
extern String flow_request;         // "none"; the players set "over" when nobody is left
extern int extra_lives;             // lives added to each player's four at a new game
extern int current_slot;            // save slot 1..7 in use
extern int start_area;              // 1: the area a new game begins in
extern int boss_defeat_step;        // 0 fighting, 1 boss just defeated, 2 wound down
extern int area_transition_frames;  // the stage-clear countdown
extern int boss_phase;
extern int stage_select_active;
// The hidden press sequences: updates left before the progress of every sequence is forgotten, and
// the presses entered of the extra-lives, stage-select and weapon-choice sequences.
extern int secret_window;
extern int secret_lives_step;
extern int secret_stage_step;
extern int secret_weapon_step;

}  // namespace zv
