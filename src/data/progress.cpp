// Definitions of the progress globals and the order of the achievement progress block; initial
// values are stored by init_globals.
#include "data/progress.h"

namespace zv {

// Defines the run's progress globals as plain namespace-scope ints and Strings, and a block of
// pointers that fixes where the achievement progress sits in "options.dat". Being static, every
// int starts at zero and every String starts default-constructed until init_globals stores the
// initial values. The block lets the 63 fields be reached by index instead of by name, so the
// block's order, not the order of these definitions, sets each field number.
int ach_boss_1_killed, ach_boss_2_killed, ach_miniboss_3_killed, ach_boss_3_killed,
    ach_miniboss_4_killed, ach_boss_4_killed, ach_miniboss_5_killed, ach_boss_5_killed,
    ach_boss_6_killed, ach_boss_7_killed, ach_boss_8_killed, ach_beat_easy, ach_beat_normal,
    ach_beat_hard, ach_beat_no_deaths, ach_beat_3_times, ach_beat_alternate, ach_beat_hard_default,
    ach_beat_coop, ach_die_100_times, ach_hidden_weapons;
int hidden_weapon_found_1, hidden_weapon_found_2, hidden_weapon_found_3, hidden_weapon_found_4,
    hidden_weapon_found_5;
int ach_life_stealer, ach_maximum_charge;
int max_charge_weapon_1, max_charge_weapon_2, max_charge_weapon_4, max_charge_weapon_3,
    max_charge_weapon_5;
int ach_extra_life, ach_devil_colors, ach_collect_all, ach_million_points, ach_select_human,
    ach_beat_no_shoot, ach_let_them_crawl, ach_quadropods, ach_lifting, ach_hit_the_roof,
    ach_kill_10_enemies, ach_music_lover;
int music_heard_level_1, music_heard_level_2, music_heard_level_3, music_heard_level_4,
    music_heard_level_5, music_heard_level_6, music_heard_level_7, music_heard_boss_1,
    music_heard_boss_2, music_heard_miniboss, music_heard_last_boss_1, music_heard_last_boss_2,
    music_heard_stage_clear, music_heard_last_boss_clear, music_heard_game_over, music_heard_title,
    music_heard_ending, music_heard_boss_show;

// Entry k is field 40 + k. So hidden_weapon_found_1 at entry 21 is field 61, max_charge_weapon_4
// at entry 30 is field 70 ahead of weapon 3 at field 71, and music_heard_boss_show at entry 62 is
// field 102. The groups of 21, 5, 2, 5, 12 and 18 sum to achievement_progress_count. A shorter
// list would leave the trailing entries null, and inserting a pointer shifts every later field.
const std::array<int*, achievement_progress_count> achievement_progress_block = {
    // The 21 achievement states.
    &ach_boss_1_killed, &ach_boss_2_killed, &ach_miniboss_3_killed, &ach_boss_3_killed,
    &ach_miniboss_4_killed, &ach_boss_4_killed, &ach_miniboss_5_killed, &ach_boss_5_killed,
    &ach_boss_6_killed, &ach_boss_7_killed, &ach_boss_8_killed, &ach_beat_easy, &ach_beat_normal,
    &ach_beat_hard, &ach_beat_no_deaths, &ach_beat_3_times, &ach_beat_alternate,
    &ach_beat_hard_default, &ach_beat_coop, &ach_die_100_times, &ach_hidden_weapons,
    // The hidden weapons found.
    &hidden_weapon_found_1, &hidden_weapon_found_2, &hidden_weapon_found_3, &hidden_weapon_found_4,
    &hidden_weapon_found_5,
    &ach_life_stealer, &ach_maximum_charge,
    // The fully charged shot of each weapon, weapon 4 before weapon 3.
    &max_charge_weapon_1, &max_charge_weapon_2, &max_charge_weapon_4, &max_charge_weapon_3,
    &max_charge_weapon_5,
    &ach_extra_life, &ach_devil_colors, &ach_collect_all, &ach_million_points, &ach_select_human,
    &ach_beat_no_shoot, &ach_let_them_crawl, &ach_quadropods, &ach_lifting, &ach_hit_the_roof,
    &ach_kill_10_enemies, &ach_music_lover,
    // The music tracks heard to their end.
    &music_heard_level_1, &music_heard_level_2, &music_heard_level_3, &music_heard_level_4,
    &music_heard_level_5, &music_heard_level_6, &music_heard_level_7, &music_heard_boss_1,
    &music_heard_boss_2, &music_heard_miniboss, &music_heard_last_boss_1, &music_heard_last_boss_2,
    &music_heard_stage_clear, &music_heard_last_boss_clear, &music_heard_game_over,
    &music_heard_title, &music_heard_ending, &music_heard_boss_show,
};

// Both start default-constructed and hold "none" and "easy" only after init_globals has run.
String best_difficulty;
String difficulty;
int player_count;
// Starting at 1, a player who has passed 50,000 points and been rewarded for both multiples of
// 25,000 holds 3.
int p1_next_life_step;
int p2_next_life_step;
int any_save_exists;
int current_area;
int area7_checkpoint;
int area6_checkpoint;
int players_in_play;
// The p1_ and p2_ lines hold the same six fields in the same order, one set per player.
int p1_sheet_variant, p1_waiting_rejoin, p1_weapon, p1_weapon_upgraded, p1_lives, p1_score;
int p2_sheet_variant, p2_waiting_rejoin, p2_weapon, p2_weapon_upgraded, p2_lives, p2_score;
int p1_colour_1, p1_colour_2, p1_colour_3, p1_colour_4;
int p2_colour_1, p2_colour_2, p2_colour_3, p2_colour_4;
int alt_sprites;
int additive_effects;
int death_count, player_died, weapon_changed;
// One count per area, with areas 6 and 7 each split into two parts, which gives nine counters in
// all.
int pickups_area1, pickups_area2, pickups_area3, pickups_area4, pickups_area5, pickups_area6a,
    pickups_area6b, pickups_area7a, pickups_area7b;
int shot_fired;

int random_seed;
int slot_is_netplay;
String flow_request;
int extra_lives;
int current_slot;
int start_area;
int boss_defeat_step;
int area_transition_frames;
int boss_phase;
int stage_select_active;
// Once secret_window runs out, the three step counters below are forgotten together, so each
// sequence must be entered within one window.
int secret_window;
int secret_lives_step;
int secret_stage_step;
int secret_weapon_step;

}  // namespace zv
