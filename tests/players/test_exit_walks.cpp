// The stage-exit walks: which walk each area starts and from which states, the exit timer at 50
// and 60 updates a second, the stage-clear music started once, the walk off and the arrivals of one
// and two players, the area-4 waiting point and its closing effect, the area-7 places, and the
// shell's countdown each finished walk counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "player_world.h"

namespace zv {
namespace test_exit_walks {

class ExitWalks : public test::PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        fresh_world();
    }

    // A clean world for one case: one player in the game, at 50 updates a second, the boss of the
    // area wound down, the stage-clear music a sound of its own.
    void fresh_world() {
        init_globals();
        create_entity_lists();
        current_area = 1;
        give_sounds({&music_stageclear});
        clear_sounds();
        update_rate = 50;
        boss_defeat_step = 2;
        player_count = 1;
        players_in_play = 1;
    }

    // One frame of the exit walks as the update runs them, with the shared clocks advanced first.
    static void exit_frame(const std::vector<std::shared_ptr<c_player>>& walkers) {
        tick_global_clocks();
        for (const auto& p : walkers) {
            current_player = p;
            c_player::run_exit_walk(p);
        }
    }
    static void exit_frame(const std::shared_ptr<c_player>& p) { exit_frame(std::vector{p}); }

    int stage_clear_starts() const {
        int n = 0;
        for (const test::StartedSound& s : sounds())
            if (s.sound == music_stageclear && s.channel == music_channel) ++n;
        return n;
    }
};

// Each area starts its own walk from a standing, running, crouching or aiming player; the timer
// starts at 0 (area 5 at -90, area 7 at -40) and counts in the same frame.
TEST_F(ExitWalks, EachAreaStartsItsWalkWithItsTimer) {
    struct Case {
        int area, defeat_step, from_state;
        int state, timer_after_first_frame;
    };
    const Case cases[] = {
        {1, 2, 1, 17, 1},   {2, 2, 2, 19, 1},   {3, 2, 3, 21, 1},  {4, 2, 4, 23, 1},
        {5, 2, 5, 28, -89}, {7, 19, 6, 30, -39}, {1, 2, 9, 17, 1},  {2, 2, 10, 19, 1},
    };
    // Area 7's walk picks its way by the player's place in the final scene at once: player 1 standing
    // on its place (8555) stays in state 30.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " from state " << c.from_state);
        fresh_world();
        current_area = c.area;
        boss_defeat_step = c.defeat_step;
        stage_clear_music_started = 1;
        auto p = place_player(0, c.area == 7 ? 8555 : 3000, 100);
        p->state = c.from_state;
        exit_frame(p);
        EXPECT_EQ(p->state, c.state);
        EXPECT_EQ(p->state_timer, c.timer_after_first_frame);
        EXPECT_EQ(stage_clear_music_started, 0);
    }
}

// Airborne, wading, dying and dead players wait until they stand; area 7 leaves only on 19, the
// other areas only on 2; area 6 has no side-view walk.
TEST_F(ExitWalks, NoWalkStartsOutOfTheEntryStatesOrTheWrongStep) {
    struct Case {
        int area, defeat_step, state;
    };
    const Case cases[] = {{1, 2, 7}, {1, 2, 8}, {1, 2, 11}, {1, 2, 12}, {2, 2, 13},  {2, 2, 15},
                          {1, 1, 1}, {7, 2, 1}, {2, 19, 1}, {6, 2, 1},  {3, 0, 3},   {1, 2, 999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " step " << c.defeat_step << " state " << c.state);
        fresh_world();
        current_area = c.area;
        boss_defeat_step = c.defeat_step;
        auto p = place_player(0, 3000, 100);
        p->state = c.state;
        exit_frame(p);
        EXPECT_EQ(p->state, c.state);
        EXPECT_EQ(p->state_timer, 0);
        player_list->clear();
    }
    // The jumper starts its walk on the frame it stands again.
    current_area = 1;
    boss_defeat_step = 2;
    auto jumper = place_player(0, 3000, 100);
    jumper->state = 7;
    exit_frame(jumper);
    jumper->state = 1;
    exit_frame(jumper);
    EXPECT_EQ(jumper->state, 17);
}

// At 50 updates a second the area-1 walk starts on the walker's 451st frame, at 60 on its 511th:
// the same second. The music and the banner come at timer 301, once.
TEST_F(ExitWalks, TheWalkAndTheMusicStartOnTheSameSecondAtBothRates) {
    struct Case {
        int rate, area;
        int music_frame, walk_frame;
    };
    const Case cases[] = {
        {50, 1, 301, 451}, {60, 1, 361, 511}, {50, 2, 301, 451}, {60, 3, 361, 511}, {50, 5, 391, 541},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, area " << c.area);
        fresh_world();
        update_rate = c.rate;
        current_area = c.area;
        boss_defeat_step = 2;
        music_fade = 20.0f;
        auto p = place_player(0, 1000, 100);
        int music_frame = 0, walk_frame = 0, banner_frame = 0;
        for (int frame = 1; frame <= c.walk_frame + 5; ++frame) {
            const float x = p->x;
            const int starts = stage_clear_starts();
            exit_frame(p);
            if (banner_request && banner_frame == 0) banner_frame = frame;
            if (stage_clear_starts() != starts && music_frame == 0) music_frame = frame;
            if (p->x != x && walk_frame == 0) walk_frame = frame;
        }
        EXPECT_EQ(music_frame, c.music_frame);
        EXPECT_EQ(banner_frame, c.music_frame);
        EXPECT_EQ(walk_frame, c.walk_frame);
        EXPECT_EQ(stage_clear_starts(), 1);
        EXPECT_EQ(stage_clear_music_started, 1);
        EXPECT_EQ(music_fade, 100.0f);
    }
}

// Two walkers reaching timer 301 in the same frame: the music starts once; the second only sets the
// fade again, except in area 1, where the fade comes only with the music.
TEST_F(ExitWalks, TheSecondWalkerOnlyResetsTheFade) {
    struct Case {
        int area, state;
        float fade_after_second;
    };
    const Case cases[] = {{1, 17, 40.0f}, {2, 19, 100.0f}, {3, 21, 100.0f}, {4, 23, 100.0f}, {5, 28, 100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area);
        fresh_world();
        clear_sounds();
        current_area = c.area;
        stage_clear_music_started = 0;
        auto first = place_player(1, 1000, 100);
        auto second = place_player(0, 1010, 100);
        for (const auto& p : {first, second}) {
            p->state = c.state;
            p->state_timer = 300;
        }
        tick_global_clocks();
        c_player::run_exit_walk(first);
        EXPECT_EQ(stage_clear_starts(), 1);
        music_fade = 40.0f;
        c_player::run_exit_walk(second);
        EXPECT_EQ(stage_clear_starts(), 1);
        EXPECT_EQ(music_fade, c.fade_after_second);
        player_list->clear();
    }
}

// The walk off ends past the area's exit line; the leaving player then counts the transition every
// frame (one player). Areas 2, 3 and 5 carry the respawn point along; area 5 walks whole pixels.
TEST_F(ExitWalks, AWalkOffEndsAtItsLineAndCountsTheTransition) {
    struct Case {
        int area, walk_state, line, next_state;
        bool respawn_follows;
    };
    const Case cases[] = {
        {1, 17, 4460, 18, false}, {2, 19, 4030, 20, true}, {3, 21, 6100, 22, true}, {5, 28, 7000, 29, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area);
        fresh_world();
        current_area = c.area;
        auto p = place_player(0, c.line - 5, 161);
        p->state = c.walk_state;
        p->state_timer = 460;
        p->respawn_x = 100.0f;
        int frames = 0;
        while (p->state == c.walk_state && frames < 20) {
            exit_frame(p);
            ++frames;
        }
        EXPECT_EQ(p->state, c.next_state);
        EXPECT_GT(p->x, static_cast<float>(c.line));
        EXPECT_LE(p->x, static_cast<float>(c.line) + 2.0f);
        if (c.respawn_follows) {
            EXPECT_NEAR(p->respawn_x - 100.0f, p->x - static_cast<float>(c.line - 5), 1e-2f);
        } else {
            EXPECT_EQ(p->respawn_x, 100.0f);
        }
        if (c.area == 5) {
            EXPECT_EQ(p->x, std::floor(p->x)) << "the area-5 walk moves whole pixels";
        }
        EXPECT_EQ(area_transition_frames, 0);
        exit_frame(p);
        exit_frame(p);
        EXPECT_EQ(area_transition_frames, 2);
        EXPECT_EQ(players_exited, 0) << "a lone player is not counted as an arrival";
    }
}

// Area 1's walker passing the line before its timer is past 450 walks on; after it, it leaps: a
// somersault that rises and comes down on y 161 at the lowest, moving on to the right.
TEST_F(ExitWalks, TheAreaOneLeapNeverSinksBelowTheQuay) {
    current_area = 1;
    auto p = place_player(0, 4470, 161);
    p->state = 17;
    p->state_timer = 449;
    exit_frame(p);
    EXPECT_EQ(p->state, 17) << "the timer is at 450, not past it";
    exit_frame(p);
    ASSERT_EQ(p->state, 18);
    EXPECT_EQ(p->vy, 4.1f);
    EXPECT_EQ(p->anim_step, 0);
    EXPECT_EQ(p->spin_dir, 1);
    float highest = p->y;
    int spin = p->spin_angle;
    for (int frame = 0; frame < 200; ++frame) {
        const float x = p->x;
        exit_frame(p);
        EXPECT_LE(p->y, 161.0f);
        EXPECT_GT(p->x, x);
        EXPECT_EQ(p->spin_angle, spin - 14);
        EXPECT_LT(p->anim_step, 8);
        spin = p->spin_angle;
        highest = std::min(highest, p->y);
    }
    EXPECT_LT(highest, 161.0f - 50.0f) << "the leap rises";
    EXPECT_EQ(p->y, 161.0f) << "and comes down on the quay's height";
    EXPECT_EQ(area_transition_frames, 200);
}

// Two players in play: the first across the line waits without counting; once the second arrives
// both count on every second frame, one a frame between them.
TEST_F(ExitWalks, TwoPlayersCountOnlyOnceBothHaveArrived) {
    current_area = 2;
    player_count = 2;
    players_in_play = 2;
    auto p2 = place_player(1, 4028, 150);
    auto p1 = place_player(0, 3990, 150);
    for (const auto& p : {p1, p2}) {
        p->state = 19;
        p->state_timer = 460;
    }
    const std::vector<std::shared_ptr<c_player>> both = {p2, p1};
    exit_frame(both);
    exit_frame(both);
    ASSERT_EQ(p2->state, 20);
    EXPECT_EQ(players_exited, 1);
    for (int frame = 0; frame < 20; ++frame) exit_frame(both);
    EXPECT_EQ(p1->state, 19);
    EXPECT_EQ(area_transition_frames, 0) << "the first arrival waits";
    while (p1->state == 19) exit_frame(both);
    EXPECT_EQ(players_exited, 2);
    const int counted = area_transition_frames;
    for (int frame = 0; frame < 10; ++frame) exit_frame(both);
    EXPECT_EQ(area_transition_frames - counted, 10) << "two each second frame";
}

// With one of two players left in play, the walker counts every frame and is no arrival.
TEST_F(ExitWalks, TheLastPlayerInPlayCountsAlone) {
    current_area = 3;
    player_count = 2;
    players_in_play = 1;
    auto p = place_player(0, 6099, 150);
    p->state = 21;
    p->state_timer = 460;
    exit_frame(p);
    ASSERT_EQ(p->state, 22);
    for (int frame = 0; frame < 7; ++frame) exit_frame(p);
    EXPECT_EQ(area_transition_frames, 7);
    EXPECT_EQ(players_exited, 0);
}

// Area 4: at the decision frame each player walks to its waiting point from either side and stops
// just past it; a lone player waits at 150, two at 155 (player 1) and 145 (player 2).
TEST_F(ExitWalks, AreaFourPlayersWalkToTheirWaitingPoint) {
    struct Case {
        int index, in_play;
        float x;
        int walking_state, point;
    };
    const Case cases[] = {
        {0, 1, 100.0f, 25, 150}, {0, 1, 300.0f, 24, 150}, {1, 1, 120.0f, 25, 150},
        {0, 2, 300.0f, 24, 155}, {0, 2, 150.0f, 25, 155}, {1, 2, 100.0f, 25, 145}, {1, 2, 150.0f, 24, 145},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << c.index + 1 << ", " << c.in_play << " in play, x " << c.x);
        fresh_world();
        current_area = 4;
        players_in_play = c.in_play;
        player_count = c.in_play;
        area_progress = 7;
        auto p = place_player(c.index, static_cast<int>(c.x), 150);
        p->x = c.x;
        p->state = 23;
        p->state_timer = 448;
        exit_frame(p);
        EXPECT_EQ(p->state, 23);
        exit_frame(p);
        ASSERT_EQ(p->state, c.walking_state);
        EXPECT_EQ(p->exit_target_x, c.point);
        int frames = 0;
        while (p->state == c.walking_state && frames < 300) {
            exit_frame(p);
            ++frames;
        }
        ASSERT_EQ(p->state, 26);
        if (c.walking_state == 25) {
            EXPECT_GT(p->x, static_cast<float>(c.point));
            EXPECT_LE(p->x, static_cast<float>(c.point) + 1.2f + 1e-3f);
        } else {
            EXPECT_LT(p->x, static_cast<float>(c.point));
            EXPECT_GE(p->x, static_cast<float>(c.point) - 1.2f - 1e-3f);
        }
        const float stop = p->x;
        p->anim_frame = 1;
        exit_frame(p);
        EXPECT_EQ(p->x, stop) << "the waiting player stands";
        EXPECT_EQ(p->anim_frame, 0);
        EXPECT_TRUE(enemy_shot_list->empty()) << "the area was not at progress 3";
        player_list->clear();
    }
}

// At progress 3 the decision frame moves the area on and sends in its closing effect, once.
TEST_F(ExitWalks, AreaFourClosesOnTheDecisionFrame) {
    current_area = 4;
    area_progress = 3;
    auto p = place_player(0, 100, 150);
    p->state = 23;
    p->state_timer = 449;
    exit_frame(p);
    EXPECT_EQ(area_progress, 4);
    ASSERT_EQ(enemy_shot_list->count(), 1);
    const auto shot = enemy_shot_list->first();
    EXPECT_EQ(shot->kind, 34);
    EXPECT_EQ(shot->x, 62.0f);
    EXPECT_EQ(shot->y, -280.0f);
    EXPECT_EQ(shot->fb, 8.0f);
    EXPECT_EQ(shot->state, 0);
    for (int frame = 0; frame < 10; ++frame) exit_frame(p);
    EXPECT_EQ(enemy_shot_list->count(), 1);
}

// The closing effect puts a touched player into state 27: it counts the transition every frame
// alone, every second frame with two players in play.
TEST_F(ExitWalks, TheClosedAreaFourCountsByPlayersInPlay) {
    struct Case {
        int in_play, frames, counted;
    };
    const Case cases[] = {{1, 10, 10}, {2, 10, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in_play);
        fresh_world();
        current_area = 4;
        area_transition_frames = 0;
        players_in_play = c.in_play;
        player_count = c.in_play;
        auto p = place_player(0, 150, 150);
        p->state = 27;
        for (int frame = 0; frame < c.frames; ++frame) exit_frame(p);
        EXPECT_EQ(area_transition_frames, c.counted);
        EXPECT_EQ(p->state, 27);
        player_list->clear();
    }
}

// Area 7's last walk: each player walks to its own place and counts on there.
TEST_F(ExitWalks, AreaSevenPlayersWalkToTheirPlacesInTheFinalScene) {
    struct Case {
        int index;
        float x;
        int walking_state, place, resting_state;
    };
    const Case cases[] = {
        {0, 8500.0f, 31, 8555, 33}, {0, 8600.0f, 32, 8555, 33}, {1, 8400.0f, 34, 8516, 36}, {1, 8530.0f, 35, 8516, 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << c.index + 1 << " from " << c.x);
        fresh_world();
        current_area = 7;
        boss_defeat_step = 19;
        auto p = place_player(c.index, static_cast<int>(c.x), 1500);
        exit_frame(p);
        ASSERT_EQ(p->state, c.walking_state);
        int frames = 0;
        while (p->state == c.walking_state && frames < 300) {
            exit_frame(p);
            ++frames;
        }
        ASSERT_EQ(p->state, c.resting_state);
        EXPECT_EQ(p->state_timer, 0);
        if (c.walking_state == 31 || c.walking_state == 34) {
            EXPECT_GT(p->x, static_cast<float>(c.place));
        } else {
            EXPECT_LT(p->x, static_cast<float>(c.place));
        }
        const float rest = p->x;
        for (int frame = 0; frame < 5; ++frame) exit_frame(p);
        EXPECT_EQ(p->state_timer, 5);
        EXPECT_EQ(p->x, rest);
        player_list->clear();
    }
}

}  // namespace test_exit_walks
}  // namespace zv

namespace zv {
namespace test_exit_walks {

// Through the whole world update: a player standing on the quay when the boss is wound down stands
// in state 17 on the ground until its 451st frame, then walks right; the area-1 music comes once.
TEST_F(ExitWalks, OnTheQuayThePlayerStandsThenWalksOff) {
    boss_defeat_step = 0;
    add_box(test::k_area1_start_floor);
    auto p = place_player_on(0, 300, test::k_area1_start_floor.y, 3);
    step(5);
    ASSERT_EQ(p->state, 1);
    boss_defeat_step = 2;
    for (int frame = 1; frame <= 450; ++frame) {
        step();
        ASSERT_EQ(p->state, 17) << frame;
        ASSERT_EQ(p->x, 300.0f) << frame;
        ASSERT_EQ(p->y, 161.0f) << frame;
    }
    step();
    EXPECT_GT(p->x, 300.0f);
    EXPECT_EQ(p->y, 161.0f);
    EXPECT_EQ(stage_clear_starts(), 1);
}

}  // namespace test_exit_walks
}  // namespace zv

namespace zv {
namespace test_exit_walks {

// A partner still in the air when the boss is wound down starts its walk later; the music the first
// walker started is not started again when the latecomer's timer reaches 301.
TEST_F(ExitWalks, ALateStartingPartnerDoesNotStartTheMusicAgain) {
    current_area = 2;
    player_count = 2;
    players_in_play = 2;
    auto late = place_player(1, 1000, 100);
    auto first = place_player(0, 1100, 100);
    late->state = 7;
    const std::vector<std::shared_ptr<c_player>> both = {late, first};
    for (int frame = 1; frame <= 40; ++frame) exit_frame(both);
    ASSERT_EQ(first->state, 19);
    late->state = 1;  // landed
    for (int frame = 41; frame <= 400; ++frame) exit_frame(both);
    ASSERT_EQ(late->state, 19);
    EXPECT_EQ(late->state_timer, 360);
    EXPECT_EQ(stage_clear_starts(), 1);
    EXPECT_EQ(stage_clear_music_started, 1);
}

// The first walker of a new area readies the music again.
TEST_F(ExitWalks, EachAreasFirstWalkerReadiesTheMusic) {
    current_area = 3;
    stage_clear_music_started = 1;  // left from the area before
    auto p = place_player(0, 1000, 100);
    exit_frame(p);
    EXPECT_EQ(stage_clear_music_started, 0);
}

}  // namespace test_exit_walks
}  // namespace zv
