#include "steam/achievements.h"

namespace zv {

CSteamAchievements::CSteamAchievements() {
    // Filled by the achievements pass (the Steam callback registrations and the stats request).
}

void unlock_achievements() {
    // Filled by the achievements pass.
}

}  // namespace zv
