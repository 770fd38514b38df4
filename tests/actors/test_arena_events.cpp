// The boss-arena events through the enemy-shot pass: the area-1 stomps and their spacing, the boss
// and the music they bring, the music fade, and the area-7 music frame by updates a second.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "actors/actor.h"
#include "actors/shots/arena_events.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shot_behaviour_support.h"

namespace zv {
namespace test_arena_events {

struct Start {
    const c_Sound* sound;
    int channel;
};
std::vector<Start> g_starts;

void note_start(const std::shared_ptr<c_Sound>& sound, int channel) { g_starts.push_back({sound.get(), channel}); }

class ArenaEvents : public test::ShotWorld {
protected:
    void SetUp() override {
        ShotWorld::SetUp();
        for (std::shared_ptr<c_Sound>* slot : {&snd_stomp, &snd_blow, &snd_quake, &snd_attack, &music_boss_1,
                                               &music_boss_2, &music_lastboss, &music_lastboss_intro})
            *slot = std::make_shared<c_Sound>();
        g_starts.clear();
        sound_start_watcher = note_start;
        boss_phase = 0;
        update_rate = 50;
    }
    void TearDown() override {
        sound_start_watcher = nullptr;
        ShotWorld::TearDown();
    }
    // The updates (counted from 1) in which `sound` started on `channel`.
    using StartLog = std::vector<std::pair<int, Start>>;
    static std::vector<int> starts_of(const StartLog& log, const c_Sound* sound, int channel) {
        std::vector<int> at;
        for (const auto& [update, start] : log)
            if (start.sound == sound && start.channel == channel) at.push_back(update);
        return at;
    }
    static int count_kind(int kind) {
        int n = 0;
        for (const auto& a : *actor_list)
            if (a->kind == kind) ++n;
        return n;
    }
};

// The area-1 event from its first update: a stomp at its frame 130, and each later stomp 110 updates
// after the shake of the one before has died down (the shake puts the count back to 20); the boss
// comes 87 updates after the second shake ends, the boss music with the third stomp, and the event
// leaves 30 updates after it.
TEST_F(ArenaEvents, TheAreaOneStompsComeOnTheirFrames) {
    const auto event = spawn_enemy_shot(14, 4400, 60, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    std::vector<std::pair<int, Start>> log;
    std::vector<int> phase_changes;
    std::vector<int> shakes_ended;
    int boss_at = 0;
    int removed_at = 0;
    int last_dir = 0;
    for (int update = 1; update <= 600 && removed_at == 0; ++update) {
        const int phase = boss_phase;
        g_starts.clear();
        tick_global_clocks();
        pass();
        for (const Start& s : g_starts) log.push_back({update, s});
        if (boss_phase != phase) phase_changes.push_back(update);
        if (last_dir == 1 && event->dir == 2) shakes_ended.push_back(update);
        last_dir = event->dir;
        if (boss_at == 0 && count_kind(12) > 0) boss_at = update;
        if (!in_list(event)) removed_at = update;
    }
    ASSERT_EQ(phase_changes.size(), 3u);
    ASSERT_EQ(shakes_ended.size(), 2u);
    EXPECT_EQ(phase_changes[0], 130);
    EXPECT_EQ(phase_changes[1], shakes_ended[0] + 110);
    EXPECT_EQ(phase_changes[2], shakes_ended[1] + 110);
    // The shake fades by 0.08 an update from 3.0 and ends when below 0.
    EXPECT_EQ(shakes_ended[0] - phase_changes[0], 37);
    EXPECT_EQ(starts_of(log, snd_stomp.get(), sfx_channel_1), phase_changes);
    EXPECT_EQ(boss_phase, 3);
    EXPECT_EQ(boss_at, shakes_ended[1] + 87);
    ASSERT_EQ(count_kind(12), 1);
    for (const auto& a : *actor_list) {
        if (a->kind != 12) continue;
        EXPECT_EQ(a->x, 4560.0f);
        EXPECT_EQ(a->y, 59.0f);
    }
    EXPECT_EQ(starts_of(log, music_boss_1.get(), music_channel), std::vector<int>{phase_changes[2]});
    EXPECT_EQ(starts_of(log, snd_blow.get(), sfx_channel_2), std::vector<int>{phase_changes[2]});
    EXPECT_EQ(removed_at, phase_changes[2] + 30);
    EXPECT_EQ(music_fade, music_fade_full);
    // Rubble: 11 pieces on each of frames 130, 131 and 132 in phase 2, 21 on frames 130 and 131 in
    // phase 3; nine wall blocks.
    EXPECT_EQ(count_kind(200), 3 * 11 + 2 * 21);
    EXPECT_EQ(count_kind(201), 9);
}

// The music fades over the first 100 updates while no stomp has come, and the fade stops at 0.
TEST_F(ArenaEvents, TheFadeStepsSilenceTheMusicInAHundredUpdates) {
    struct Case {
        int type;
        int updates;
        float fade_after;
    };
    const Case cases[] = {{14, 50, 50.0f}, {14, 100, 0.0f}, {24, 120, 0.0f}, {63, 99, 1.0f}, {20, 79, 21.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        enemy_shot_list->clear();
        music_fade = music_fade_full;
        boss_phase = 0;
        spawn_enemy_shot(c.type, 4400, 60, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
        for (int i = 0; i < c.updates; ++i) pass();
        EXPECT_NEAR(music_fade, c.fade_after, 1e-3f);
        EXPECT_GT(music_fade, -1.0f);
    }
}

// The last-boss event starts the looped music on the frame of the rate in force when it gets there;
// a rate switched mid-fight leaves it waiting for the new rate's frame.
TEST_F(ArenaEvents, TheLastBossMusicWaitsForTheFrameOfTheRate) {
    struct Case {
        const char* what;
        int rate_at_start;
        int switch_at;  // 0: no switch
        int rate_after;
        int music_at;   // 0: not by update 3000
    };
    const Case cases[] = {
        {"50 a second", 50, 0, 50, 2446},
        {"60 a second", 60, 0, 60, 2934},
        {"50 switched to 60 early", 50, 1000, 60, 2934},
        {"60 switched to 50 early", 60, 1000, 50, 2446},
        {"60 switched to 50 after 2446", 60, 2447, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enemy_shot_list->clear();
        actor_list->clear();
        update_rate = c.rate_at_start;
        const auto event = spawn_enemy_shot(86, 8400, 300, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
        std::vector<std::pair<int, Start>> log;
        for (int update = 1; update <= 3000; ++update) {
            if (update == c.switch_at) update_rate = c.rate_after;
            g_starts.clear();
            pass();
            for (const Start& s : g_starts) log.push_back({update, s});
        }
        const std::vector<int> expected = c.music_at == 0 ? std::vector<int>{} : std::vector<int>{c.music_at};
        EXPECT_EQ(starts_of(log, music_lastboss.get(), music_channel), expected);
        EXPECT_EQ(starts_of(log, music_lastboss_intro.get(), music_channel), std::vector<int>{2});
        EXPECT_EQ(in_list(event), c.music_at == 0);
        EXPECT_EQ(last_boss_music_step, 2);
        // The boss and its five parts came on the first update.
        int parts = 0;
        for (const auto& a : *actor_list) parts += a != nullptr ? 1 : 0;
        EXPECT_EQ(parts, 6);
    }
}


// The area-7 event's first update brings the boss with its parts in this order; the two glands
// are told apart by their side (0 left, 1 right), the pods by theirs (1 left, 2 right).
TEST_F(ArenaEvents, TheLastBossArrivesWithEachPartOnItsSide) {
    struct Part {
        int kind, x, y, side;
    };
    const Part expected[] = {{98, 8326, 249, 0},  {99, 8384, 247, 0},   {99, 8513, 247, 1},
                             {100, 8368, 1150, 1}, {100, 8570, 1150, 2}, {107, 8487, 1350, 0}};
    spawn_enemy_shot(86, 8400, 300, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    pass();
    std::vector<Part> made;
    for (const auto& a : *actor_list)
        made.push_back({a->kind, static_cast<int>(a->x), static_cast<int>(a->y), a->i6});
    ASSERT_EQ(made.size(), std::size(expected));
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(made[i].kind, expected[i].kind);
        EXPECT_EQ(made[i].x, expected[i].x);
        EXPECT_EQ(made[i].y, expected[i].y);
        EXPECT_EQ(made[i].side, expected[i].side);
    }
}

// Each of the other arena events: the update it brings its boss in, where, and the update it leaves
// with the camera where it holds it and the boss music at full level.
TEST_F(ArenaEvents, EachEventBringsItsBossAndLeavesOnItsFrame) {
    struct Case {
        int type;
        int boss_frame, boss_kind, boss_y;
        int boss_x;  // -1: a draw
        int leave_frame;
        const std::shared_ptr<c_Sound>* music;
        float camera_x, camera_y;  // after it leaves; NAN: not held
        int parts;  // actors made in all
    };
    const Case cases[] = {
        {20, 80, 19, 617, 3671, 80, &music_boss_2, NAN, NAN, 5},
        {24, 220, 30, 600, 6050, 230, &music_boss_1, 5650.0f, NAN, 1},
        {31, 280, 40, -40, -1, 290, &music_boss_2, NAN, 15.0f, 1},
        {63, 280, 71, 1300, 847, 290, &music_boss_2, NAN, 1543.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        enemy_shot_list->clear();
        actor_list->clear();
        area_progress = 0;
        camera_x = 100.0f;
        camera_y = 50.0f;
        const auto event = spawn_enemy_shot(c.type, 300, 100, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
        std::vector<std::pair<int, Start>> log;
        int boss_at = 0;
        int left_at = 0;
        for (int update = 1; update <= 400 && left_at == 0; ++update) {
            g_starts.clear();
            tick_global_clocks();
            pass();
            for (const Start& s : g_starts) log.push_back({update, s});
            if (boss_at == 0 && count_kind(c.boss_kind) > 0) boss_at = update;
            if (!in_list(event)) left_at = update;
        }
        EXPECT_EQ(boss_at, c.boss_frame);
        EXPECT_EQ(left_at, c.leave_frame);
        EXPECT_EQ(starts_of(log, c.music->get(), music_channel), std::vector<int>{c.leave_frame});
        EXPECT_EQ(music_fade, music_fade_full);
        int parts = 0;
        for (const auto& a : *actor_list) {
            ++parts;
            if (a->kind != c.boss_kind) continue;
            EXPECT_EQ(a->y, static_cast<float>(c.boss_y));
            if (c.boss_x >= 0) {
                EXPECT_EQ(a->x, static_cast<float>(c.boss_x));
            } else {
                EXPECT_GE(a->x, 70.0f);
                EXPECT_LT(a->x, 250.0f);
            }
        }
        EXPECT_EQ(parts, c.parts);
        if (!std::isnan(c.camera_x)) {
            EXPECT_EQ(camera_x, c.camera_x);
        }
        if (!std::isnan(c.camera_y)) {
            EXPECT_EQ(camera_y, c.camera_y);
        }
        if (c.type == 31) {
            EXPECT_EQ(area_progress, 3);
        }
    }
}

// The area-4 exit's worm: it rises after frame 260, holds 10 updates once above y -10, then sinks,
// and never leaves by itself.
TEST_F(ArenaEvents, TheAreaFourExitWormRisesHoldsAndSinks) {
    const auto worm = spawn_enemy_shot(34, 62, -280, 0, 0.0f, 0, 0, 8.0f, 0, 0, 0);
    int surfaced = 0;
    int sinking = 0;
    for (int update = 1; update <= 600; ++update) {
        pass();
        if (update <= 260) {
            EXPECT_EQ(worm->y, -280.0f);
        }
        if (surfaced == 0 && worm->state == 1) surfaced = update;
        if (sinking == 0 && worm->state == 2) sinking = update;
    }
    ASSERT_GT(surfaced, 261);
    EXPECT_EQ(sinking, surfaced + 9);
    EXPECT_EQ(worm->ia, 51);
    EXPECT_TRUE(in_list(worm));
    EXPECT_LT(worm->y, -10.0f);
}

}  // namespace test_arena_events
}  // namespace zv
