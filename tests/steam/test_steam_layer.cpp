// The Steam layer the shell starts every 30 updates: on by default, answering with a persona name.
#include <gtest/gtest.h>

#include <string>

#include "platform/steam/online_backend.h"
#include "platform/steam/steam_api.h"

namespace zv {
namespace test_steam_layer {

TEST(SteamLayer, StartUpSucceedsOnEveryAttemptWithTheDefaultSettings) {
    OnlineSettings settings = default_online_settings();
    online_use_process_settings(settings);
    // The shell retries every 30 updates; each retry answers the same way, and cheaply.
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_TRUE(SteamAPI_Init()) << "attempt " << attempt;
        SteamAPI_RunCallbacks();
    }
    SteamAPI_Shutdown();
    EXPECT_TRUE(SteamAPI_Init()) << "a shutdown does not keep it down";
    SteamAPI_Shutdown();
}

TEST(SteamLayer, TheOwnPersonaNameIsTheLoginNameByDefault) {
    online_use_process_settings(default_online_settings());
    ASSERT_TRUE(SteamAPI_Init());
    ISteamFriends* friends = SteamFriends();
    ASSERT_NE(friends, nullptr);
    const char* name = friends->GetPersonaName();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::string(name), online_login_name());
    EXPECT_FALSE(std::string(name).empty());
    SteamAPI_Shutdown();
}

}  // namespace test_steam_layer
}  // namespace zv
