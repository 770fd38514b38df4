// The game's Steam achievements: `CSteamAchievements`, the thin object that asks Steam for the
// player's stats, and `unlock_achievements`, the per-update hand-over of earned flags to Steam.
#pragma once

#include <array>
#include <cstdint>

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

struct CSteamAchievements {
    CSteamAchievements();

    uint64_t game_id = 0;                       // the application id
    AchievementRecord* achievements = nullptr;  // the achievement table
    int achievement_count = 0;                  // 35
    bool initialized = false;                   // the player's stats have arrived
};

// Once per update, Steam or not: derives the compound achievements and, while Steam runs, stores
// every earned flag with Steam and marks it sent.
void unlock_achievements();

}  // namespace zv
