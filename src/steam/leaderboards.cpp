#include "steam/leaderboards.h"

namespace zv {

CSteamLeaderboards::CSteamLeaderboards() {
    // Filled by the leaderboard pass (the Steam call-result registrations).
}

void update_leaderboard(c_base& app) {
    // Filled by the leaderboard pass.
}

}  // namespace zv
