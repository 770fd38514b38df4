// The last boss's end (kind 98, states 17 to 19): the drool and the mouth's globs by mouth step,
// the mouth's stages, the crown, the geysers at last_boss_step 6, 7 and 8, the eyes at event timer
// 80 and 280 with their anchors and the counter at 100, the collapse on step 15 (the shake by
// clocks, rings of seven on clock 5, the growth falling from i1 250 to one ring of nineteen, the
// blasts at 430, 440 and 447, camera_y from 440 to 447), state 19 at 447 with the summoner and the
// music stopped, the achievement 0 -> 1 (2 kept) and last_boss_defeated in every dead update.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/projectile.h"
#include "behaviours/areas6to7/last_boss.h"
#include "behaviours/areas6to7/last_boss_death.h"
#include "behaviours/behaviour_test_support.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "platform/audio.h"
#include "shell/shell_test_support.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"
#include "support/test_host.h"

namespace zv::test {
namespace test_last_boss_death {

constexpr int k_juice = 91, k_glob = 95, k_eye = 103, k_summoner = 116, k_smoke = 401, k_gib = 402, k_piece = 406,
              k_last_ring = 419, k_spinning_ring = 420;
constexpr float k_fx = 8326.0f, k_fy = 1300.0f;
constexpr int k_x = 8326, k_y = 1300;

void quiet_clocks() {
    anim_clock_2 = anim_clock_3 = anim_clock_4 = anim_clock_5 = anim_clock_6 = anim_clock_7 = anim_clock_8 = 1;
    random_timer_a = random_timer_b = 1;
}

void set_clocks(int u) {
    set_clock_periods(u, {{&anim_clock_2, 2}, {&anim_clock_3, 3}, {&anim_clock_4, 4}, {&anim_clock_5, 5},
                          {&anim_clock_6, 6}, {&anim_clock_7, 7}, {&anim_clock_8, 8}, {&anim_clock_28, 28}});
    random_timer_a = random_timer_b = 1;
}

std::vector<std::shared_ptr<c_pats>> shots_at(int type, float x) {
    std::vector<std::shared_ptr<c_pats>> found;
    for (const auto& shot : *enemy_shot_list)
        if (shot->kind == type && static_cast<int>(shot->x) == static_cast<int>(x)) found.push_back(shot);
    return found;
}

class LastBossDeath : public ListeningWorld {
protected:
    void SetUp() override {
        ListeningWorld::SetUp();
        start_world();
    }
    void start_world() {
        listen({&snd_juice3, &snd_juice4, &snd_explo2, &snd_explo4});
        current_area = 7;
        area_progress = 20;
        quiet_clocks();
        for (int part = 6; part <= 16; ++part) *last_boss_part_state(part) = -1;
        camera_x = 8328.0f;
        camera_y = 1393.0f;
        music_fade_full = 100.0f;
        music_fade = 100.0f;
    }
    void fresh_boss_world() {
        fresh_world();
        start_world();
    }

    // A boss past its set-up in `state`, its jaw at its top (so the jaw's limits leave f1 to the
    // drool), its blink cycles far from a restart and its web counters idle.
    static c_med& boss(int state, float x = k_fx) {
        c_med& b = place(0, 0, 98);
        b.x = x;
        b.y = k_fy;
        b.timer = 10;
        b.state = state;
        b.i14 = b.i18 = -100000;
        b.p1_hits = b.p2_hits = -1;
        b.f2 = b.y + 80.0f;
        b.f3 = b.y + 111.0f;
        return b;
    }
};

// ---- State 17 -------------------------------------------------------------------------------------------

// The drool from the mouth's corners while i4 is below 150 and 220 (clock 3); the glob on clock 5
// carrying the mouth step as ib and the lip's juice on clock 3 while the mouth step is below 2.
TEST_F(LastBossDeath, DroolAndGlobsByMouthStep) {
    struct Case {
        int mouth_step, i4;
        bool clock3, clock5;
        int left_corner, right_corner, globs, lips;
    };
    const Case cases[] = {
        {0, 0, true, true, 1, 1, 1, 2},     {1, 149, true, false, 1, 1, 0, 2}, {1, 150, false, true, 0, 0, 1, 0},
        {1, 150, true, true, 0, 1, 1, 2},   {2, 150, true, true, 0, 1, 0, 0},  {2, 219, true, false, 0, 1, 0, 0},
        {3, 220, true, true, 0, 0, 0, 0},   {0, 10, false, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mouth step " << c.mouth_step << " i4 " << c.i4 << " clock3 " << c.clock3
                                        << " clock5 " << c.clock5);
        fresh_boss_world();
        c_med& b = boss(17);
        b.i23 = c.mouth_step;
        b.i4 = c.i4;
        b.f1 = 12.5f;
        anim_clock_3 = c.clock3 ? 0 : 1;
        anim_clock_5 = c.clock5 ? 0 : 1;
        last_boss_drool(b);
        const auto left = shots_at(k_juice, k_fx + 125.0f);
        const auto lip_left = shots_at(k_juice, k_fx + 135.0f);
        const auto lip_right = shots_at(k_juice, k_fx + 183.0f);
        EXPECT_EQ(left.size(), static_cast<size_t>(c.left_corner));
        EXPECT_EQ(count_shots(k_juice), c.left_corner + c.right_corner + c.lips);
        EXPECT_EQ(lip_left.size() + lip_right.size(), static_cast<size_t>(c.lips));
        const auto globs = shots_of_type(k_glob);
        ASSERT_EQ(globs.size(), static_cast<size_t>(c.globs));
        for (const auto& g : globs) {
            EXPECT_EQ(static_cast<int>(g->x), k_x + 133);
            EXPECT_EQ(static_cast<int>(g->y), k_y + 49 + 12);
            EXPECT_EQ(g->ib, c.mouth_step);
        }
        for (const auto& s : left) {
            EXPECT_GE(s->y, k_fy + 32.0f);
            EXPECT_LT(s->y, k_fy + 38.0f);
            EXPECT_GE(s->fa, 0.4f);
            EXPECT_LT(s->fa, 0.9f);
            EXPECT_EQ(s->dir, 1);
        }
        for (const auto& s : *enemy_shot_list) {
            if (s->kind != k_juice || s->y > k_fy + 20.0f) continue;  // the right corner's drool, y + 9
            EXPECT_EQ(static_cast<int>(s->y), k_y + 9);
            EXPECT_GE(s->x, k_fx + 230.0f);
            EXPECT_LT(s->x, k_fx + 236.0f);
            EXPECT_LT(s->fa, -0.3f + 1e-6f);
            EXPECT_GE(s->fb, 0.5f);
        }
        for (const auto* lips : {&lip_left, &lip_right}) {
            for (const auto& s : *lips) {
                EXPECT_EQ(static_cast<int>(s->y), k_y + 105);
                EXPECT_EQ(s->dir, 3);
                EXPECT_GE(s->ib, 15);
                EXPECT_LE(s->ib, 25);
                if (lips == &lip_left) {
                    EXPECT_LE(s->fa, 0.0f);
                } else {
                    EXPECT_GE(s->fa, 0.0f);
                }
            }
        }
    }
}

// The left corner's drop draws its y offset, fa, frame, fb and ib in that order.
TEST_F(LastBossDeath, TheCornerDroolDrawsInItsOrder) {
    c_med& b = boss(17);
    b.i4 = 180;  // only the right corner: x offset first
    b.i23 = 2;
    anim_clock_3 = 0;
    random_seed = 1234;
    Generator g{1234};
    const float dx = g.next(-3.0f, 3.0f);
    const float fa = g.next(-1.0f, -0.3f);
    const int frame = static_cast<int>(g.next(0.0f, 3.0f));
    const float fb = g.next(0.5f, 1.0f);
    const int ib = static_cast<int>(g.next(10.0f, 26.0f));
    last_boss_drool(b);
    const auto drops = shots_of_type(k_juice);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(static_cast<int>(drops[0]->x), static_cast<int>(k_fx + 233.0f + dx));
    EXPECT_FLOAT_EQ(drops[0]->fa, fa);
    EXPECT_EQ(drops[0]->frame, frame);
    EXPECT_FLOAT_EQ(drops[0]->fb, fb);
    EXPECT_EQ(drops[0]->ib, ib);
}

// The crown keeps falling; while the stream runs (step 7) with the mouth below step 2 it stops.
TEST_F(LastBossDeath, TheCrownFallsUntilTheStream) {
    struct Case {
        float speed;
        int step, mouth_step;
        float speed_after, y_after;
    };
    const Case cases[] = {
        {1.0f, 5, 0, 1.12f, 101.0f}, {3.95f, 6, 0, 4.07f, 103.95f}, {4.0f, 5, 0, 4.0f, 104.0f},
        {2.0f, 7, 0, 0.0f, 102.0f},  {2.0f, 7, 1, 0.0f, 102.0f},    {2.0f, 7, 2, 2.12f, 102.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " step " << c.step << " mouth " << c.mouth_step);
        fresh_boss_world();
        c_med& b = boss(17);
        b.f9 = c.speed;
        b.f10 = 100.0f;
        b.i23 = c.mouth_step;
        last_boss_step = c.step;
        last_boss_drool(b);
        EXPECT_FLOAT_EQ(b.f9, c.speed_after);
        EXPECT_FLOAT_EQ(b.f10, c.y_after);
    }
}

// The mouth's stages: the drool grows by 0.1 while closed and loosens past 40 with snd_juice3; the
// stage moves on at the next i24 0; then a step each time i1 comes round to 4, open at the fourth.
TEST_F(LastBossDeath, TheMouthsStages) {
    struct Case {
        int stage;
        float drool;
        int i24, i1, steps;
        int stage_after;
        float drool_after;
        int i1_after, steps_after, juice3;
    };
    const Case cases[] = {
        {0, 39.85f, 1, 0, 0, 0, 39.95f, 0, 0, 0}, {0, 39.95f, 1, 0, 0, 1, 40.05f, 0, 0, 1},
        {1, 40.05f, 3, 0, 0, 1, 40.05f, 0, 0, 0}, {1, 40.05f, 0, 0, 0, 2, 40.05f, 0, 0, 0},
        {2, 40.05f, 0, 2, 0, 2, 40.05f, 3, 0, 0}, {2, 40.05f, 0, 3, 1, 2, 40.05f, 4, 2, 0},
        {2, 40.05f, 0, 3, 3, 3, 40.05f, 4, 4, 0}, {2, 40.05f, 0, 4, 2, 2, 40.05f, 0, 2, 0},
        {3, 50.0f, 0, 3, 4, 3, 50.0f, 3, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " drool " << c.drool << " i1 " << c.i1);
        fresh_boss_world();
        c_med& b = boss(17);
        b.i9 = c.stage;
        b.f1 = c.drool;
        b.i24 = c.i24;
        b.i1 = c.i1;
        b.i23 = c.steps;
        last_boss_mouth_stage(b);
        EXPECT_EQ(b.i9, c.stage_after);
        EXPECT_NEAR(b.f1, c.drool_after, 1e-4f);
        EXPECT_EQ(b.i1, c.i1_after);
        EXPECT_EQ(b.i23, c.steps_after);
        EXPECT_EQ(heard(snd_juice3, sfx_channel_9), c.juice3);
    }
}

// Played whole from state 17's start: the globs carry ib 0, then 1, and stop once the mouth has
// taken its second step; the mouth ends open.
TEST_F(LastBossDeath, TheGlobsFollowTheMouthWholeBoss) {
    c_med& b = boss(17);
    last_boss_step = 4;
    std::vector<int> ibs;
    int u = 1;
    for (; u <= 2000 && b.i9 != 3; ++u) {
        set_clocks(u);
        const int steps_before = b.i23;
        const int globs_before = count_shots(k_glob);
        behave_last_boss(b);
        if (count_shots(k_glob) > globs_before) {
            ibs.push_back(shots_of_type(k_glob).back()->ib);
            EXPECT_LT(steps_before, 2) << "a glob at mouth step " << steps_before;
        }
    }
    ASSERT_EQ(b.i9, 3) << "the mouth never opened";
    EXPECT_EQ(b.i23, 4);
    EXPECT_EQ(heard(snd_juice3, sfx_channel_9), 1);
    ASSERT_FALSE(ibs.empty());
    EXPECT_EQ(ibs.front(), 0);
    EXPECT_EQ(ibs.back(), 1);
    EXPECT_TRUE(std::is_sorted(ibs.begin(), ibs.end()));
}

// ---- Geysers ------------------------------------------------------------------------------------------

// Step 6: a wall of fifteen and one of nine, then the stream's two in the same update, and step 7;
// step 7: two a update; step 8: a wall of fifteen and step 9. Other steps and other states: none.
TEST_F(LastBossDeath, GeysersByStep) {
    struct Case {
        int state, step;
        int drops, step_after;
    };
    const Case cases[] = {{17, 6, 26, 7}, {17, 7, 2, 7}, {17, 8, 15, 9}, {17, 5, 0, 5},
                          {17, 9, 0, 9},  {17, 10, 0, 10}, {18, 6, 0, 6}, {16, 8, 0, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " step " << c.step);
        fresh_boss_world();
        camera_x = 8320.5f;
        camera_y = 1390.0f;
        c_med& b = boss(c.state);
        last_boss_step = c.step;
        last_boss_geysers(b);
        EXPECT_EQ(last_boss_step, c.step_after);
        const auto drops = shots_of_type(k_juice);
        ASSERT_EQ(static_cast<int>(drops.size()), c.drops);
        for (const auto& d : drops) {
            EXPECT_EQ(d->dir, 1);
            EXPECT_GE(d->fa, -1.0f);
            EXPECT_LT(d->fa, 1.0f);
            EXPECT_GE(d->fb, 1.6f);
            EXPECT_LT(d->fb, 3.0f + 1e-6f);
            EXPECT_GE(d->ib, 25);
            EXPECT_LE(d->ib, 29);
            EXPECT_GE(d->frame, 0);
            EXPECT_LE(d->frame, 2);
            EXPECT_GE(d->x, 8452.0f);
            EXPECT_LT(d->x, 8509.0f);
        }
        // The walls: x camera_x + 132 + d, d = 0, 4, .., 56 (y + 225 + rnd(7 or 8) - 5), and on
        // step 6 then d = 0, 7, .., 56 (y + 210 + rnd(7)).
        if (c.drops == 26 || c.drops == 15) {
            const float spread = c.step == 8 ? 8.0f : 7.0f;
            for (int k = 0; k < 15; ++k) {
                EXPECT_EQ(static_cast<int>(drops[static_cast<size_t>(k)]->x), 8320 + 132 + 4 * k) << k;
                EXPECT_GE(drops[static_cast<size_t>(k)]->y, 1390.0f + 220.0f) << k;
                EXPECT_LT(drops[static_cast<size_t>(k)]->y, 1390.0f + 220.0f + spread) << k;
            }
        }
        if (c.drops == 26) {
            for (int k = 0; k < 9; ++k) {
                const c_pats& d = *drops[static_cast<size_t>(15 + k)];
                EXPECT_EQ(static_cast<int>(d.x), 8320 + 132 + 7 * k) << k;
                EXPECT_GE(d.y, 1390.0f + 210.0f) << k;
                EXPECT_LT(d.y, 1390.0f + 217.0f) << k;
            }
        }
        if (c.step == 7 || c.drops == 26) {
            for (size_t k = drops.size() - 2; k < drops.size(); ++k) {
                EXPECT_GE(drops[k]->y, 1390.0f + 222.0f);
                EXPECT_LT(drops[k]->y, 1390.0f + 228.0f);
            }
        }
    }
}

// A stream drop draws its x, its y, then fa, frame, fb and ib.
TEST_F(LastBossDeath, AStreamDropDrawsInItsOrder) {
    c_med& b = boss(17);
    last_boss_step = 7;
    random_seed = 1234;
    Generator g{1234};
    const float dx = g.next(0.0f, 56.0f);
    const float dy = g.next(0.0f, 6.0f);
    const float fa = g.next(0.0f, 2.0f) - 1.0f;
    const int frame = static_cast<int>(g.next(0.0f, 3.0f));
    const float fb = g.next(0.0f, 1.4f) + 1.6f;
    const int ib = static_cast<int>(g.next(0.0f, 5.0f) + 25.0f);
    last_boss_geysers(b);
    const auto drops = shots_of_type(k_juice);
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(static_cast<int>(drops[0]->x), static_cast<int>(8328.0f + 132.0f + dx));
    EXPECT_EQ(static_cast<int>(drops[0]->y), static_cast<int>(1393.0f + 225.0f + dy - 3.0f));
    EXPECT_FLOAT_EQ(drops[0]->fa, fa);
    EXPECT_EQ(drops[0]->frame, frame);
    EXPECT_FLOAT_EQ(drops[0]->fb, fb);
    EXPECT_EQ(drops[0]->ib, ib);
}

// ---- The eyes -----------------------------------------------------------------------------------------

// While step 9 the timer counts: the left eye at 80 (anchor b), its socket dripping 81 to 129; the
// right eye at 280 (anchor a, counter 100), dripping 281 to 329. The anchors keep the boss's
// fraction, the actors stand on whole pixels.
TEST_F(LastBossDeath, TheEyesDropOutAt80And280) {
    c_med& b = boss(17, 8326.5f);
    last_boss_step = 9;
    last_boss_part_counter = 26;
    struct Seen {
        int eyes, drops, counter, juice4;
    };
    std::vector<Seen> seen;
    for (int u = 1; u <= 340; ++u) {
        last_boss_release_eyes(b);
        seen.push_back({static_cast<int>(actors_of_kind(k_eye).size()), count_shots(k_juice), last_boss_part_counter,
                        heard(snd_juice4, sfx_channel_6)});
    }
    EXPECT_EQ(last_boss_event_timer, 340);
    auto at = [&](int t) { return seen[static_cast<size_t>(t - 1)]; };
    EXPECT_EQ(at(79).eyes, 0);
    EXPECT_EQ(at(80).eyes, 1);
    EXPECT_EQ(at(80).juice4, 1);
    EXPECT_EQ(at(80).drops, 0);
    EXPECT_EQ(at(129).drops, 49);
    EXPECT_EQ(at(130).drops, 49);
    EXPECT_EQ(at(279).eyes, 1);
    EXPECT_EQ(at(279).counter, 26);
    EXPECT_EQ(at(280).eyes, 2);
    EXPECT_EQ(at(280).counter, 100);
    EXPECT_EQ(at(280).juice4, 2);
    EXPECT_EQ(at(280).drops, 49);
    EXPECT_EQ(at(329).drops, 98);
    EXPECT_EQ(at(340).drops, 98);

    const auto eyes = actors_of_kind(k_eye);
    ASSERT_EQ(eyes.size(), 2u);
    EXPECT_FLOAT_EQ(eyes[0]->x, 8414.0f);
    EXPECT_FLOAT_EQ(eyes[0]->y, k_fy + 77.0f);
    EXPECT_EQ(eyes[0]->i6, 0);
    EXPECT_FLOAT_EQ(eyes[1]->x, 8529.0f);
    EXPECT_FLOAT_EQ(eyes[1]->y, k_fy + 82.0f);
    EXPECT_EQ(eyes[1]->i6, 1);
    for (const auto& e : eyes) {
        EXPECT_EQ(e->state, 0);
        EXPECT_EQ(e->frame, 0);
        EXPECT_EQ(e->timer, 0);
    }
    EXPECT_FLOAT_EQ(boss_part_b_x, 8414.5f);
    EXPECT_FLOAT_EQ(boss_part_b_y, k_fy + 77.0f);
    EXPECT_FLOAT_EQ(boss_part_a_x, 8529.5f);
    EXPECT_FLOAT_EQ(boss_part_a_y, k_fy + 82.0f);

    const auto drops = shots_of_type(k_juice);
    for (size_t k = 0; k < drops.size(); ++k) {
        const float cx = 8326.5f + (k < 49 ? 103.0f : 218.0f);
        const float cy = k_fy + (k < 49 ? 93.0f : 97.0f);
        EXPECT_GE(drops[k]->x, std::floor(cx - 10.0f)) << k;
        EXPECT_LT(drops[k]->x, cx + 10.0f) << k;
        EXPECT_GE(drops[k]->y, cy - 10.0f) << k;
        EXPECT_LT(drops[k]->y, cy + 10.0f) << k;
        EXPECT_LE(drops[k]->fa, 0.0f);
        EXPECT_GE(drops[k]->fa, -0.4f);
        EXPECT_GE(drops[k]->ib, 15);
        EXPECT_LE(drops[k]->ib, 24);
    }
}

// The timer runs only at step 9 and in state 17: the right eye's step 10 stops it.
TEST_F(LastBossDeath, TheEyeTimerRunsOnlyAtStep9) {
    struct Case {
        int state, step, timer, timer_after, eyes;
    };
    const Case cases[] = {{17, 9, 79, 80, 1},  {17, 10, 79, 79, 0}, {17, 8, 79, 79, 0},
                          {18, 9, 79, 79, 0},  {17, 9, 279, 280, 1}, {17, 10, 280, 280, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " step " << c.step << " timer " << c.timer);
        fresh_boss_world();
        c_med& b = boss(c.state);
        last_boss_step = c.step;
        last_boss_event_timer = c.timer;
        last_boss_release_eyes(b);
        EXPECT_EQ(last_boss_event_timer, c.timer_after);
        EXPECT_EQ(static_cast<int>(actors_of_kind(k_eye).size()), c.eyes);
        EXPECT_EQ(count_shots(k_juice), 0);
    }
}

// ---- The collapse -------------------------------------------------------------------------------------

// Step 15 in state 17 starts the collapse; both eyes gone before it changes nothing.
TEST_F(LastBossDeath, TheCollapseWaitsForStep15) {
    struct Case {
        int state, step;
        bool eyes_gone;
        int state_after;
    };
    const Case cases[] = {{17, 15, true, 18}, {17, 14, true, 17}, {17, 13, true, 17}, {16, 15, true, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " step " << c.step);
        fresh_boss_world();
        c_med& b = boss(c.state);
        b.i1 = 3;
        b.i4 = 900;
        left_eye_destroyed = right_eye_destroyed = c.eyes_gone ? 1 : 0;
        last_boss_step = c.step;
        last_boss_start_collapse(b);
        EXPECT_EQ(b.state, c.state_after);
        if (c.state_after == 18) {
            EXPECT_FLOAT_EQ(spray_curve, 1.0f);
            EXPECT_EQ(b.i1, 0);
        } else {
            EXPECT_FLOAT_EQ(spray_curve, 0.0f);
            EXPECT_EQ(b.i1, 3);
        }
    }
}

// The shake from i1 141 while the growth is above 0: clock 7 at 2 and 6 nudges camera_x by 2 to 4,
// at 4 and 0 puts it back at 8328; clock 3 at 0 puts camera_y at 1393, at 2 lifts it by 2 to 4.
TEST_F(LastBossDeath, TheShakeByClocks) {
    enum Move { none, rest, up, down };
    struct Case {
        int i1;
        float growth;
        int clock7, clock3;
        Move x, y;
        bool fades;
    };
    const Case cases[] = {
        {200, 0.5f, 2, 1, up, none, true},    {200, 0.5f, 4, 1, rest, none, true}, {200, 0.5f, 6, 1, down, none, true},
        {200, 0.5f, 0, 1, rest, none, true},  {200, 0.5f, 1, 1, none, none, true}, {200, 0.5f, 3, 0, none, rest, true},
        {200, 0.5f, 5, 2, none, down, true},  {200, 0.5f, 2, 2, up, down, true},   {140, 1.0f, 2, 2, up, down, true},
        {139, 1.0f, 2, 2, none, none, false}, {200, 0.0f, 2, 2, none, none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "i1 " << c.i1 << " growth " << c.growth << " clocks " << c.clock7 << ","
                                        << c.clock3);
        fresh_boss_world();
        c_med& b = boss(18);
        b.i1 = c.i1;
        b.i15 = 1;
        spray_curve = c.growth;
        camera_x = 8330.5f;
        camera_y = 1390.0f;
        anim_clock_7 = c.clock7;
        anim_clock_3 = c.clock3;
        last_boss_collapse(b);
        EXPECT_EQ(b.i1, c.i1 + 1);
        switch (c.x) {
            case none: EXPECT_FLOAT_EQ(camera_x, 8330.5f); break;
            case rest: EXPECT_FLOAT_EQ(camera_x, 8328.0f); break;
            case up:
                EXPECT_GE(camera_x, 8332.5f);
                EXPECT_LT(camera_x, 8334.5f);
                break;
            case down:
                EXPECT_LE(camera_x, 8328.5f);
                EXPECT_GT(camera_x, 8326.5f);
                break;
        }
        switch (c.y) {
            case none: EXPECT_FLOAT_EQ(camera_y, 1390.0f); break;
            case rest: EXPECT_FLOAT_EQ(camera_y, 1393.0f); break;
            case up: break;
            case down:
                EXPECT_LE(camera_y, 1388.0f);
                EXPECT_GT(camera_y, 1386.0f);
                break;
        }
        EXPECT_FLOAT_EQ(music_fade, c.fades ? 99.0f : 100.0f);
    }
}

// One collapse played whole, through the boss's own update, with the clocks of a game.
class Collapse : public LastBossDeath {
protected:
    struct Update {
        int i1, state;
        int spinning, last_ring, pieces, smokes, gibs, summoners;
        float camera_x, camera_y, growth, fade, ring_angle;
        int explo2, explo4;
        bool defeated;
    };
    std::vector<Update> updates;
    std::vector<std::vector<std::shared_ptr<c_pats>>> new_shots;

    void play(c_med& b, int first_update, int most) {
        for (int u = first_update; u < first_update + most && b.state != 19; ++u) {
            set_clocks(u);
            size_t before = 0;
            for (const auto& s : *enemy_shot_list) before += s != nullptr ? 1 : 0;
            const int explo2 = heard(snd_explo2, sfx_channel_1);
            const int explo4 = heard(snd_explo4, sfx_channel_10);
            behave_last_boss(b);
            std::vector<std::shared_ptr<c_pats>> fresh;
            size_t k = 0;
            for (const auto& s : *enemy_shot_list)
                if (k++ >= before) fresh.push_back(s);
            auto n = [&](int type) {
                const auto of_type = [&](const auto& s) { return s->kind == type; };
                return static_cast<int>(std::count_if(fresh.begin(), fresh.end(), of_type));
            };
            updates.push_back({b.i1, b.state, n(k_spinning_ring), n(k_last_ring), n(k_piece), n(k_smoke), n(k_gib),
                               n(k_summoner), camera_x, camera_y, spray_curve, music_fade, last_boss_ring_angle,
                               heard(snd_explo2, sfx_channel_1) - explo2, heard(snd_explo4, sfx_channel_10) - explo4,
                               last_boss_defeated});
            new_shots.push_back(std::move(fresh));
        }
    }
};

TEST_F(Collapse, FromStep15ToTheDeadBoss) {
    c_med& b = boss(17);
    last_boss_step = 15;
    b.i9 = 3;
    b.i23 = 4;
    ach_boss_7_killed = 0;
    play(b, 1, 600);
    ASSERT_EQ(b.state, 19) << "the collapse never ended";
    ASSERT_EQ(updates.size(), 447u) << "the collapse lasts 447 updates";
    EXPECT_EQ(updates[0].state, 18);
    EXPECT_EQ(updates[0].i1, 1);  // the collapse's first step runs in the update it starts
    for (size_t k = 0; k + 1 < updates.size(); ++k) {
        if (updates[k].i1 != static_cast<int>(k) + 1) {
            ADD_FAILURE() << "i1 " << updates[k].i1 << " in the collapse's update " << k + 1;
            break;
        }
    }
    // The rings turn 6 a update from 0.
    EXPECT_FLOAT_EQ(updates[99].ring_angle, 600.0f);

    // The growth: 1 up to i1 250, then 0.01 less each update until the first update below 0 fires
    // the ring of nineteen, once.
    EXPECT_FLOAT_EQ(updates[249].growth, 1.0f);
    EXPECT_NEAR(updates[250].growth, 0.99f, 1e-6f);
    int burst = -1;
    int nineteen = 0;
    for (size_t k = 0; k < updates.size(); ++k) {
        nineteen += updates[k].last_ring;
        if (updates[k].last_ring > 0 && burst < 0) burst = static_cast<int>(k);
    }
    ASSERT_GE(burst, 0) << "no last ring";
    EXPECT_EQ(nineteen, 19);
    EXPECT_EQ(updates[static_cast<size_t>(burst)].last_ring, 19);
    EXPECT_LT(updates[static_cast<size_t>(burst)].growth, 0.0f);
    EXPECT_GE(updates[static_cast<size_t>(burst) - 1].growth, 0.0f);
    EXPECT_GE(burst + 1, 350);
    EXPECT_LE(burst + 1, 352);
    EXPECT_EQ(updates[static_cast<size_t>(burst)].explo4, 1);
    EXPECT_FLOAT_EQ(updates[static_cast<size_t>(burst)].camera_x, 8328.0f);
    EXPECT_FLOAT_EQ(updates[static_cast<size_t>(burst)].camera_y, 1393.0f);
    const auto& ring = new_shots[static_cast<size_t>(burst)];
    for (int a = 0; a <= 360; a += 20) {
        const c_pats& s = *ring[static_cast<size_t>(a / 20)];
        EXPECT_EQ(s.kind, k_last_ring);
        EXPECT_FLOAT_EQ(s.fa, static_cast<float>(a));
        EXPECT_EQ(s.ib, a / 20 + 20);
        EXPECT_EQ(static_cast<int>(s.x), k_x + 160);
        EXPECT_EQ(static_cast<int>(s.y), k_y + 94);
    }

    // Rings of seven on clock 5 (and explo2 on clock 6) from i1 141 up to the burst's update; the
    // fade with them; nothing of it after.
    for (size_t k = 0; k < updates.size(); ++k) {
        const int u = static_cast<int>(k) + 1;
        const bool shaking = u > 140 && u <= burst + 1;
        SCOPED_TRACE(testing::Message() << "update " << u);
        EXPECT_EQ(updates[k].spinning, shaking && u % 5 == 0 ? 7 : 0);
        if (u != 430 && u != 440) {
            EXPECT_EQ(updates[k].explo2, shaking && u % 6 == 0 ? 1 : 0);
        }
        if (shaking && u % 5 == 0) {
            const auto& fresh = new_shots[k];
            for (int a = 0; a <= 360; a += 60) {
                const c_pats& s = *fresh[static_cast<size_t>(a / 60)];
                EXPECT_FLOAT_EQ(s.fa, static_cast<float>(a) + 6.0f * static_cast<float>(u));
                EXPECT_EQ(static_cast<int>(s.x), k_x + 160);
                EXPECT_EQ(static_cast<int>(s.y), k_y + 94);
            }
        }
        if (!shaking && u > burst + 1 && u < 440) {
            EXPECT_FLOAT_EQ(updates[k].camera_x, 8328.0f);
            EXPECT_FLOAT_EQ(updates[k].camera_y, 1393.0f);
        }
        if (u <= 140) {
            EXPECT_FLOAT_EQ(updates[k].fade, 100.0f);
        }
    }
    EXPECT_FLOAT_EQ(updates[static_cast<size_t>(burst)].fade, 0.0f);  // 100 steps of 1 before it

    // The blasts: at 430 nine smokes and two pieces a side (ia 2 left, 16 right); at 440 seven
    // pairs of gibs and the columns' 26 pieces (ia 8); at 447 the columns again.
    for (size_t k = 0; k < updates.size(); ++k) {
        const int u = static_cast<int>(k) + 1;
        SCOPED_TRACE(testing::Message() << "update " << u);
        EXPECT_EQ(updates[k].smokes, u == 430 ? 18 : 0);
        EXPECT_EQ(updates[k].gibs, u == 440 ? 14 : 0);
        EXPECT_EQ(updates[k].pieces, u == 430 ? 18 : u == 440 || u == 447 ? 26 : 0);
    }
    EXPECT_EQ(updates[429].explo2, 1);
    EXPECT_EQ(updates[439].explo2, 1);
    const auto& sides = new_shots[429];
    int side_piece = 0;
    for (const auto& s : sides) {
        if (s->kind != k_piece) continue;
        const bool left = static_cast<int>(s->x) == k_x + 45;
        EXPECT_TRUE(left || static_cast<int>(s->x) == k_x + 278);
        EXPECT_EQ(static_cast<int>(s->y), k_y + 76);
        EXPECT_EQ(s->ia, left ? 2 : 16);
        EXPECT_FLOAT_EQ(s->fa, static_cast<float>(45 * (side_piece / 2)));
        EXPECT_EQ(s->variant, 2);
        EXPECT_FLOAT_EQ(s->fb, 2.0f);
        EXPECT_EQ(s->ib, 10);
        ++side_piece;
    }
    int smoke = 0;
    for (const auto& s : sides) {
        if (s->kind != k_smoke) continue;
        const int a = 45 * (smoke / 2);
        EXPECT_EQ(static_cast<int>(s->y), k_y + 72 + a / 35) << a;
        EXPECT_EQ(s->dir, a / 90) << a;
        if (smoke % 2 == 0) {
            EXPECT_GE(s->fb, 3.0f);
        } else {
            EXPECT_LE(s->fb, -3.0f);
        }
        ++smoke;
    }
    for (int u : {440, 447}) {
        int column = 0;
        for (const auto& s : new_shots[static_cast<size_t>(u - 1)]) {
            if (s->kind != k_piece) continue;
            const int k = column / 2;
            EXPECT_EQ(static_cast<int>(s->x), column % 2 == 0 ? k_x + 21 : k_x + 302) << u;
            EXPECT_EQ(static_cast<int>(s->y), k_y + 33 + 10 * k) << u;
            EXPECT_FLOAT_EQ(s->fa, static_cast<float>(60 * k)) << u;
            EXPECT_EQ(s->ia, 8) << u;
            ++column;
        }
    }
    for (const auto& s : new_shots[439]) {
        if (s->kind != k_gib) continue;
        EXPECT_EQ(s->dir, 1);
        EXPECT_GE(s->fa, 0.5f);
        const bool left = s->x < k_fx + 100.0f;
        if (left) {
            EXPECT_GE(s->fb, 2.0f);
        } else {
            EXPECT_LE(s->fb, -2.0f);
        }
    }

    // camera_y as the body settles.
    const float settle[] = {1396.0f, 1393.0f, 1396.0f, 1393.0f, 1395.0f, 1393.0f, 1394.0f, 1393.0f};
    for (int k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(updates[static_cast<size_t>(439 + k)].camera_y, settle[k]) << 440 + k;

    // 447: dead, the summoner sent once at (0, 0), the web counters past their ball.
    const Update& last = updates.back();
    EXPECT_EQ(last.state, 19);
    EXPECT_EQ(last.summoners, 1);
    const auto summoners = shots_of_type(k_summoner);
    ASSERT_EQ(summoners.size(), 1u);
    EXPECT_FLOAT_EQ(summoners[0]->x, 0.0f);
    EXPECT_FLOAT_EQ(summoners[0]->y, 0.0f);
    EXPECT_EQ(b.p1_hits, 9);
    EXPECT_EQ(b.p2_hits, 9);
    for (size_t k = 0; k + 1 < updates.size(); ++k) {
        if (updates[k].defeated || updates[k].summoners != 0) {
            ADD_FAILURE() << "defeated or summoned in update " << k + 1;
            break;
        }
    }
    // The dead state's first update runs in the update of 447.
    EXPECT_EQ(b.i1, 1);
    EXPECT_TRUE(last.defeated);
    EXPECT_EQ(ach_boss_7_killed, 1);
}

// The music channel stops at 447 and not before.
TEST_F(LastBossDeath, TheMusicStopsAt447) {
    ZV_REQUIRE_TEST_HOST();
    if (!fw_audio_available()) fw_audio_init();
    ASSERT_TRUE(fw_audio_available()) << "OpenAL Soft's null output did not open";
    const std::string pack = content_pack_file();
    TempWorkdir workdir;
    ASSERT_TRUE(copy_pack_entry(pack, "snd_dead.ogg", "music.ogg"));
    const std::shared_ptr<c_Sound> music = fw_load_sound(u"music.ogg");
    ASSERT_NE(music, nullptr);
    fw_play_sound(music->sample, music_channel, 1);
    c_med& b = boss(18);
    b.i1 = 445;
    b.i15 = 1;
    spray_curve = -0.5f;
    behave_last_boss(b);
    EXPECT_EQ(b.state, 18);
    EXPECT_EQ(fw_channel_state(music_channel), 1);
    behave_last_boss(b);
    EXPECT_EQ(b.state, 19);
    EXPECT_EQ(fw_channel_state(music_channel), 0);
    fw_stop_channel(music_channel);
}

// ---- State 19 -----------------------------------------------------------------------------------------

// The achievement goes 0 -> 1 and a sent 2 stays; last_boss_defeated is set again in every update.
TEST_F(LastBossDeath, TheAchievementAndTheDefeatFlag) {
    struct Case {
        int state, before, after;
        bool defeated;
    };
    const Case cases[] = {{19, 0, 1, true}, {19, 1, 1, true}, {19, 2, 2, true}, {18, 0, 0, false}, {17, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " achievement " << c.before);
        fresh_boss_world();
        c_med& b = boss(c.state);
        b.i1 = 5;
        ach_boss_7_killed = c.before;
        for (int u = 0; u < 3; ++u) {
            last_boss_defeated = false;  // as the area start leaves it
            last_boss_lies_dead(b);
            EXPECT_EQ(last_boss_defeated, c.defeated) << u;
            EXPECT_EQ(ach_boss_7_killed, c.after) << u;
        }
        EXPECT_EQ(b.i1, c.state == 19 ? 8 : 5);
    }
}

// Dead, it bleeds from four wounds on clock 3: each drop draws its y offset, fa, frame, fb, ib.
TEST_F(LastBossDeath, TheDeadBossBleedsOnClock3) {
    struct Wound {
        float dx, dy, fa_from, fa_to;
    };
    const Wound wounds[] = {{43.0f, 128.0f, 0.4f, 0.9f},
                            {280.0f, 128.0f, -0.9f, -0.4f},
                            {46.0f, 78.0f, 0.4f, 1.2f},
                            {278.0f, 78.0f, -1.2f, -0.4f}};
    c_med& b = boss(19);
    anim_clock_3 = 1;
    last_boss_lies_dead(b);
    EXPECT_EQ(count_shots(k_juice), 0);
    anim_clock_3 = 0;
    random_seed = 1234;
    Generator g{1234};
    last_boss_lies_dead(b);
    const auto drops = shots_of_type(k_juice);
    ASSERT_EQ(drops.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        const Wound& w = wounds[k];
        const float dy = g.next(-3.0f, 3.0f);
        const float fa = g.next(w.fa_from, w.fa_to);
        const int frame = static_cast<int>(g.next(0.0f, 3.0f));
        const float fb = g.next(-0.4f, 0.0f);
        const int ib = static_cast<int>(g.next(15.0f, 25.0f));
        SCOPED_TRACE(testing::Message() << "wound " << k);
        EXPECT_EQ(static_cast<int>(drops[k]->x), static_cast<int>(k_fx + w.dx));
        EXPECT_EQ(static_cast<int>(drops[k]->y), static_cast<int>(k_fy + w.dy + dy));
        EXPECT_FLOAT_EQ(drops[k]->fa, fa);
        EXPECT_EQ(drops[k]->frame, frame);
        EXPECT_FLOAT_EQ(drops[k]->fb, fb);
        EXPECT_EQ(drops[k]->ib, ib);
        EXPECT_EQ(drops[k]->dir, 1);
    }
}

}  // namespace test_last_boss_death
}  // namespace zv::test
