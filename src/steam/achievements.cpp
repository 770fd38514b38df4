/*
 * Hands the game's achievement flags to Steam. k_achievements pairs each of the 35 records with
 * its API name, English title and flag. achievement_records starts from those titles, and
 * OnUserStatsReceived later fills it with Steam's own state and texts. Play code raises a flag to
 * 1, or unlock_achievements raises it from a derived condition, and each update then walks
 * k_achievement_unlock_order. A flag at 1 becomes 2 only after Steam has sent this game's stats
 * and confirmed the store, so nothing is sent before CSteamAchievements has received its stats
 * callback.
 */
#include "steam/achievements.h"

#include <algorithm>
#include <cstring>

#include "data/progress.h"
#include "data/world.h"
#include "shell/game_flow.h"
#include "shell/shell_state.h"

namespace zv {

// The index in this table is the record number used by achievement_records and by the record field
// of k_achievement_unlock_order, so entries must not be reordered without renumbering those rows.
const std::array<AchievementInfo, k_achievement_count> k_achievements = {{
    {"Boss_1_killed", "Eye surgery", &ach_boss_1_killed},
    {"Boss_2_killed", "Heart attack", &ach_boss_2_killed},
    {"Miniboss_3_killed", "Out of misery", &ach_miniboss_3_killed},
    {"Boss_3_killed", "Insect control", &ach_boss_3_killed},
    {"Miniboss_4_killed", "Mekanox for dinner", &ach_miniboss_4_killed},
    {"Boss_4_killed", "Cure for arachnophobes", &ach_boss_4_killed},
    {"Miniboss_5_killed", "Intestinator", &ach_miniboss_5_killed},
    {"Boss_5_killed", "Disturbed symbiosis", &ach_boss_5_killed},
    {"Boss_6_killed", "Empty shell", &ach_boss_6_killed},
    {"Boss_7_killed", "Survival of the fittest", &ach_boss_7_killed},
    {"Boss_8_killed", "Total devastation", &ach_boss_8_killed},
    {"Beat_easy", "Savior of the universe", &ach_beat_easy},
    {"Beat_normal", "Hero for ages", &ach_beat_normal},
    {"Beat_hard", "Inhuman", &ach_beat_hard},
    {"Beat_no_deaths", "Godlike", &ach_beat_no_deaths},
    {"Beat_3_times", "Addicted to destruction", &ach_beat_3_times},
    {"Beat_alternate", "Gunslinger", &ach_beat_alternate},
    {"Beat_hard_default", "Ultra Ultimate Zentrovar", &ach_beat_hard_default},
    {"Beat_coop", "The ultimate team", &ach_beat_coop},
    {"Beat_no_shoot", "Bodyguard", &ach_beat_no_shoot},
    {"Die_100_times", "Super deadman", &ach_die_100_times},
    {"Hidden_weapons", "Explorer", &ach_hidden_weapons},
    {"Life_stealer", "Life stealer", &ach_life_stealer},
    {"Maximum_charge", "Real power", &ach_maximum_charge},
    {"Extra_life", "Award for effort", &ach_extra_life},
    {"Devil_colors", "Devil's colors", &ach_devil_colors},
    {"Collect_all", "Collector", &ach_collect_all},
    {"Million_points", "Golden Mekanox", &ach_million_points},
    {"Select_human", "Flesh and bones", &ach_select_human},
    {"Let_them_crawl", "Freedom to crawlers", &ach_let_them_crawl},
    {"quadropods", "Band of followers", &ach_quadropods},
    {"Lifting", "Heavy lifting", &ach_lifting},
    {"Hit_the_roof", "Squashed", &ach_hit_the_roof},
    {"Kill_10_enemies", "Sharpshooter", &ach_kill_10_enemies},
    {"Music_lover", "Good listener", &ach_music_lover},
}};

namespace {

// Copies text into a record field, cut to leave room for the terminating zero.
template <size_t N>
void copy_text(std::array<char, N>& field, const char* text) {
    // Zeroing first means a null text leaves an empty field. It also guarantees the terminator:
    // with N = 128 and a 200-character text, 127 bytes are copied and byte 127 stays zero.
    field.fill('\0');
    if (text == nullptr) return;
    const size_t length = std::min(std::strlen(text), N - 1);
    std::memcpy(field.data(), text, length);
}

// Sets each record's id to its index and shares the API name pointer with k_achievements. The name
// starts as the English title and the description stays empty until Steam's texts arrive.
std::array<AchievementRecord, k_achievement_count> make_records() {
    std::array<AchievementRecord, k_achievement_count> records;
    for (int i = 0; i < k_achievement_count; ++i) {
        const auto index = static_cast<size_t>(i);
        records[index].id = i;
        records[index].api_name = k_achievements[index].api_name;
        copy_text(records[index].name, k_achievements[index].title);
    }
    return records;
}

// ---- The derived achievements ----------------------------------------------------------------------

bool all_set(std::initializer_list<int> flags) {
    // Only the exact value 1 counts; 0, 2 or any other value makes the whole set fail, and an
    // empty list passes.
    return std::all_of(flags.begin(), flags.end(), [](int f) { return f == 1; });
}

// The threshold on beat_count is 2, so the second counted beat already satisfies it.
bool beaten_three_times() { return beat_count >= 2; }
bool died_100_times() { return death_count >= 100; }
bool found_every_hidden_weapon() {
    return all_set({hidden_weapon_found_1, hidden_weapon_found_2, hidden_weapon_found_3, hidden_weapon_found_4,
                    hidden_weapon_found_5});
}
bool charged_every_weapon() {
    return all_set({max_charge_weapon_1, max_charge_weapon_2, max_charge_weapon_3, max_charge_weapon_4,
                    max_charge_weapon_5});
}
// Every power-up of every stretch, counted exactly: a count above its stretch's number is not it.
bool collected_everything() {
    return pickups_area1 == 7 && pickups_area2 == 4 && pickups_area3 == 4 && pickups_area4 == 5 &&
           pickups_area5 == 5 && pickups_area6a == 5 && pickups_area6b == 1 && pickups_area7a == 6 &&
           pickups_area7b == 4;
}
// Named for a million, earned at half of it.
bool scored_enough() { return p1_score >= 500000 || p2_score >= 500000; }
// Ten followers tell the online partner too, every update they are there, whatever the flag.
bool led_ten_quadropods() {
    if (quadropod_kills < 10) return false;
    quadropods_event = 1;
    return true;
}
bool heard_every_track() {
    return all_set({music_heard_level_1, music_heard_level_2, music_heard_level_3, music_heard_level_4,
                    music_heard_level_5, music_heard_level_6, music_heard_level_7, music_heard_boss_1,
                    music_heard_boss_2, music_heard_miniboss, music_heard_last_boss_1, music_heard_last_boss_2,
                    music_heard_stage_clear, music_heard_last_boss_clear, music_heard_game_over, music_heard_title,
                    music_heard_ending, music_heard_boss_show});
}

}  // namespace

// Built during static initialisation from k_achievements, which is defined above in this file and
// so is ready first.
std::array<AchievementRecord, k_achievement_count> achievement_records = make_records();

// The options file's order: "Beat_no_shoot" (record 19) comes after "Select_human".
const std::array<AchievementUnlockRow, k_achievement_count> k_achievement_unlock_order = {{
    {0, nullptr},  {1, nullptr},  {2, nullptr},  {3, nullptr},  {4, nullptr},  {5, nullptr},
    {6, nullptr},  {7, nullptr},  {8, nullptr},  {9, nullptr},  {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, beaten_three_times},      {16, nullptr},
    {17, nullptr}, {18, nullptr}, {20, died_100_times},         {21, found_every_hidden_weapon},
    {22, nullptr}, {23, charged_every_weapon},                  {24, nullptr}, {25, nullptr},
    {26, collected_everything},   {27, scored_enough},          {28, nullptr}, {19, nullptr},
    {29, nullptr}, {30, led_ten_quadropods},                    {31, nullptr}, {32, nullptr},
    {33, nullptr}, {34, heard_every_track},
}};

// Points the object at the global records, so Steam's answers land in achievement_records rather
// than a copy.
CSteamAchievements::CSteamAchievements() {
    game_id = SteamUtils()->GetAppID();
    achievements = achievement_records.data();
    achievement_count = k_achievement_count;
    // The stats are asked for once, here; a bad answer leaves the achievements waiting for good.
    if (SteamUserStats() != nullptr && SteamUser() != nullptr && SteamUser()->BLoggedOn())
        SteamUserStats()->RequestCurrentStats();
}

// Returns false with no logged-on user; otherwise returns whatever Steam answers to the request.
bool CSteamAchievements::RequestStats() {
    if (SteamUser() == nullptr || !SteamUser()->BLoggedOn()) return false;
    return SteamUserStats()->RequestCurrentStats();
}

// Only StoreStats' result is returned, and that result alone decides whether unlock_achievements
// moves the flag from 1 to 2.
bool CSteamAchievements::SetAchievement(const char* api_name) {
    SteamUserStats()->SetAchievement(api_name);
    return SteamUserStats()->StoreStats();
}

void CSteamAchievements::OnUserStatsReceived(UserStatsReceived_t* callback) {
    // Callbacks for another game or with a failed result are ignored. In that case initialized
    // stays false, and every earned flag is held at 1.
    if (callback == nullptr || callback->m_nGameID != game_id || callback->m_eResult != k_EResultOK) return;
    initialized = true;
    for (int i = 0; i < achievement_count; ++i) {
        AchievementRecord& record = achievements[i];
        // Replaces the English title with Steam's display name. A null attribute leaves the field
        // empty, because copy_text clears it first.
        SteamUserStats()->GetAchievement(record.api_name, &record.achieved);
        copy_text(record.name, SteamUserStats()->GetAchievementDisplayAttribute(record.api_name, "name"));
        copy_text(record.description, SteamUserStats()->GetAchievementDisplayAttribute(record.api_name, "desc"));
    }
}

// Nothing is done on a store confirmation; the flag was already set from StoreStats' immediate
// result.
void CSteamAchievements::OnUserStatsStored(UserStatsStored_t*) {}

void CSteamAchievements::OnAchievementStored(UserAchievementStored_t*) {}

void unlock_achievements() {
    // Walks the options-file order, not record order, so record 19 is handled between records 28
    // and 29.
    for (const AchievementUnlockRow& row : k_achievement_unlock_order) {
        const AchievementInfo& info = k_achievements[static_cast<size_t>(row.record)];
        // Every table entry carries a flag pointer, so this dereference relies on none being null.
        int& flag = *info.flag;
        // A derived achievement is earned once; 1 stays while its condition lapses, 2 is never lowered.
        if (row.condition != nullptr && row.condition() && flag == 0) flag = 1;
        // A flag stays at 1 while Steam is not running or the stats have not arrived. It is
        // retried each update until a store succeeds.
        if (flag != 1 || steam_running != 1) continue;
        if (!steam_achievements || !steam_achievements->initialized) continue;
        // For example, when beat_count reaches 2, the derived condition first sets
        // ach_beat_3_times to 1. Once the stats have arrived, a successful store turns it into 2,
        // and it is never sent again.
        if (steam_achievements->SetAchievement(info.api_name)) flag = 2;
    }
}

}  // namespace zv
