// Our Steam stand-in answers "Steam is not running" every time it is asked.
#include <gtest/gtest.h>

#include <string>

#include "platform/steam/steam_api.h"

namespace zv {
namespace {

TEST(SteamLayer, StartUpFailsOnEveryAttempt) {
    // The shell retries every 30 updates; each retry must fail the same way.
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_FALSE(SteamAPI_Init()) << "attempt " << attempt;
        SteamAPI_RunCallbacks();
    }
    SteamAPI_Shutdown();
    EXPECT_FALSE(SteamAPI_Init()) << "a shutdown does not bring Steam up";
}

TEST(SteamLayer, TheOwnPersonaNameIsEmpty) {
    ISteamFriends* friends = SteamFriends();
    ASSERT_NE(friends, nullptr);
    const char* name = friends->GetPersonaName();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::string(name), "");
}

}  // namespace
}  // namespace zv
