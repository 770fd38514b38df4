// The game's Steam achievements: `CSteamAchievements`, the thin object that asks Steam for the
// player's stats, and `unlock_achievements`, the per-update hand-over of earned flags to Steam.
#pragma once

#include <array>
#include <cstdint>

#include "platform/steam/steam_api.h"

namespace zv {

// One of the 35 achievements as Steam knows it.
struct AchievementRecord {
    int id = 0;                         // 0..34
    const char* api_name = "";          // Steam's API name
    std::array<char, 128> name{};       // display title
    std::array<char, 256> description{};
    bool achieved = false;              // as Steam reports it
    int icon = 0;
};

inline constexpr int k_achievement_count = 35;

// What the game knows of each achievement, in record order: the API name, the English title the
// record starts with, and the flag play code raises (0 not earned, 1 earned, 2 stored with Steam).
struct AchievementInfo {
    const char* api_name;
    const char* title;
    int* flag;
};
extern const std::array<AchievementInfo, k_achievement_count> k_achievements;

// The records Steam's answers fill; names start as the English titles.
extern std::array<AchievementRecord, k_achievement_count> achievement_records;

// The order unlock_achievements works in (the order of the options file's block): record numbers,
// each with its derived condition, or none for an achievement play code earns directly.
struct AchievementUnlockRow {
    int record;
    bool (*condition)();  // null: not derived
};
extern const std::array<AchievementUnlockRow, k_achievement_count> k_achievement_unlock_order;

struct CSteamAchievements {
    CSteamAchievements();
    CSteamAchievements(const CSteamAchievements&) = delete;
    CSteamAchievements& operator=(const CSteamAchievements&) = delete;

    // Asks Steam for the player's stats when a user is logged on.
    bool RequestStats();
    // Sets the achievement and stores the stats; true when Steam stored them.
    bool SetAchievement(const char* api_name);

    void OnUserStatsReceived(UserStatsReceived_t* callback);
    void OnUserStatsStored(UserStatsStored_t* callback);
    void OnAchievementStored(UserAchievementStored_t* callback);

    uint64_t game_id = 0;                       // the application id
    AchievementRecord* achievements = nullptr;  // the achievement table
    int achievement_count = 0;                  // 35
    bool initialized = false;                   // the player's stats have arrived

    CCallback<CSteamAchievements, UserStatsReceived_t> user_stats_received{
        this, &CSteamAchievements::OnUserStatsReceived};
    CCallback<CSteamAchievements, UserStatsStored_t> user_stats_stored{this, &CSteamAchievements::OnUserStatsStored};
    CCallback<CSteamAchievements, UserAchievementStored_t> achievement_stored{
        this, &CSteamAchievements::OnAchievementStored};
};

// Once per update, Steam or not: derives the compound achievements and, while Steam runs, stores
// every earned flag with Steam and marks it sent.
void unlock_achievements();

}  // namespace zv
