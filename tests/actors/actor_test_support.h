// A clean world for the actor and shot passes: every list made and empty, offline play, and the
// sounds the passes play made observable through the host's record of sound events for the online
// client (the same record the game fills; each sound slot holds a sound without samples, so nothing
// is heard).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/entities.h"
#include "data/globals.h"
#include "platform/audio.h"
#include "shell/shell_state.h"
#include "steam/netplay.h"

namespace zv::test {

// The sound-event ids of the sounds these passes play.
inline constexpr int k_sound_dead = 1;
inline constexpr int k_sound_explo5 = 14;
inline constexpr int k_sound_damage = 5;
inline constexpr int k_sound_damage2 = 28;

class ActorWorld : public ::testing::Test {
protected:
    void SetUp() override {
        init_globals();
        create_entity_lists();
        netplay_active = 0;
        netplay_role = 1;  // the host role records every sound event; offline play is unchanged by it
        steam_running = 1;
        kind124_marker_seen = 0;
        for (std::shared_ptr<c_Sound>* slot : {&snd_dead, &snd_damage, &snd_damage2, &snd_explo5, &snd_eyes4})
            *slot = std::make_shared<c_Sound>();
        clear_sounds();
    }
    void TearDown() override {
        steam_running = 0;
        netplay_role = 0;
        netplay_active = 0;
        init_globals();
    }

    static void clear_sounds() {
        netplay_sound_count = 0;
        netplay_out_packet = NetplayFramePacket{};
    }
    // The sound-event ids played since the last clear, in order (at most 10 are kept).
    static std::vector<int> sounds() {
        std::vector<int> ids;
        for (int i = 0; i < netplay_sound_count; ++i) ids.push_back(netplay_out_packet.peek_u8(k_packet_sound_ids + i));
        return ids;
    }
};

}  // namespace zv::test
