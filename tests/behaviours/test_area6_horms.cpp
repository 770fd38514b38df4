// Area 6's column triggers and the horms they lay, the burst trigger and the acid emitter, alone
// and through the actor and shot passes: the column's variant by its y and its start (at once, or
// after progress step 9), its seven segments one every five frames and its end at frame 31; the
// burst trigger's eight points, released once while it stays in the list; the emitter's twelve
// drops a cycle wherever it stands and its sound only near the view; the horm's blocking and
// freeing lines by variant, its sway, the head alone firing by difficulty, its hit limit, the
// chain of deaths that pays only the segment shot, the cells freed at death and leaving the area.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "behaviours/areas6to7/behaviour_frame.h"
#include "behaviours/behaviour_test_support.h"
#include "data/buffers.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area6_horms {

void set_clocks(int u) { set_clock_periods(u, {{&anim_clock_2, 2}, {&anim_clock_5, 5}}); }

struct Cell {
    int col, row;
    bool operator==(const Cell&) const = default;
};

int cell_at(const Cell& c) { return walk_grid[static_cast<size_t>(c.col)][static_cast<size_t>(c.row)]; }

void set_cell(const Cell& c, int value) { walk_grid[static_cast<size_t>(c.col)][static_cast<size_t>(c.row)] = value; }

// The cells whose value differs between two copies of the walk grid, column by column.
std::vector<Cell> changed_cells(const Array<Array<int>>& before) {
    std::vector<Cell> changed;
    for (size_t c = 0; c < walk_grid.size(); ++c)
        for (size_t r = 0; r < walk_grid[c].size(); ++r)
            if (walk_grid[c][r] != before[c][r]) changed.push_back({static_cast<int>(c), static_cast<int>(r)});
    return changed;
}

class Area6Horms : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        listen({&snd_acid2, &snd_attack3, &snd_explo2});
        camera_x = 0.0f;
        camera_y = 0.0f;
        set_clocks(1);
    }

    // A segment as a type-52 shot makes it: its frame (0 head, 1 body), its variant and its x.
    static c_med& segment(float x, float y, int frame, int variant) {
        c_med& s = place(0, 0, 61);
        s.x = x;
        s.y = y;
        s.frame = frame;
        s.i6 = variant;
        s.f2 = x;
        return s;
    }

    // One world update of the actor pass and the shot pass, clocks by update.
    static void world_update(int u) {
        set_clocks(u);
        update_actor_list();
        update_enemy_shot_list();
    }

    static std::vector<std::shared_ptr<c_med>> horm_segments() {
        std::vector<std::shared_ptr<c_med>> found;
        for (const auto& a : *actor_list)
            if (a->kind == 61) found.push_back(a);
        return found;
    }

    // The explosions of a dying segment: type 7 in state 2.
    static int explosions() {
        int n = 0;
        for (const auto& shot : shots_of_type(7))
            if (shot->state == 2) ++n;
        return n;
    }
};

// ---- Column trigger (kind 60) -------------------------------------------------------------------------

// The variant comes from the y the level gives it; a trigger anywhere else lays nothing, whatever
// the view and the progress.
TEST_F(Area6Horms, ColumnVariantByY) {
    struct Case {
        int x, y;
        int variant;
    };
    const Case cases[] = {{218, 227, 1}, {868, 2231, 2}, {218, 228, 0}, {868, 2230, 0}, {500, 1000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y);
        fresh({u"normal", 1});
        area_progress = 20;
        camera_y = static_cast<float>(c.y);  // well in view
        c_med& trigger = place(c.x, c.y, 60);
        behave(trigger);
        EXPECT_EQ(trigger.frame, c.variant);
        EXPECT_EQ(trigger.i14, 1);
        if (c.variant == 0) {
            run_updates(trigger, 2, 60, set_clocks);
            EXPECT_EQ(trigger.i6, 0);
            EXPECT_TRUE(shots_of_type(52).empty());
            EXPECT_EQ(trigger.remove, 0);
        } else {
            EXPECT_EQ(trigger.i6, 2);
            EXPECT_EQ(shots_of_type(52).size(), 1u);
        }
    }
}

// Variant 1 starts as soon as the view's top less 37 is above its foot (y + 138); variant 2 also
// needs progress above 9 and starts in the first frame in which both hold.
TEST_F(Area6Horms, ColumnStartsByViewAndVariant2WaitsForProgressAbove9) {
    struct Case {
        int y;
        float camera_y;
        int progress;
        bool starts;
    };
    const Case cases[] = {
        {227, 402.0f, 0, false},   {227, 401.0f, 0, true},     {227, 0.0f, 0, true},
        {2231, 2406.0f, 20, false}, {2231, 2405.0f, 20, true}, {2231, 2300.0f, 9, false},
        {2231, 2300.0f, 10, true},  {2231, 2300.0f, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " camera_y " << c.camera_y << " progress " << c.progress);
        fresh({u"easy", 1});
        camera_y = c.camera_y;
        area_progress = c.progress;
        c_med& trigger = place(100, c.y, 60);
        run_updates(trigger, 1, 20, set_clocks);
        EXPECT_EQ(trigger.i6, c.starts ? 2 : 0);
        EXPECT_EQ(trigger.i1, c.starts ? 20 : 0);
    }

    // Waiting in view at progress 9, it starts in the frame the script reaches 10.
    fresh({u"hard", 2});
    camera_y = 2200.0f;
    area_progress = 9;
    c_med& trigger = place(868, 2231, 60);
    run_updates(trigger, 1, 50, set_clocks);
    EXPECT_EQ(trigger.i6, 0);
    EXPECT_TRUE(shots_of_type(52).empty());
    area_progress = 10;
    behave(trigger);
    EXPECT_EQ(trigger.i6, 2);
    EXPECT_EQ(trigger.i1, 1);
    ASSERT_EQ(shots_of_type(52).size(), 1u);
    EXPECT_EQ(shots_of_type(52)[0]->dir, 2) << "the variant";
}

// Seven shots, one every five frames from the first, 23 pixels apart downwards: the six body
// segments (ib 1), then the head (ib 0) at the foot; the trigger is removed in the frame of the
// last one.
TEST_F(Area6Horms, ColumnLaysSevenSegmentsAndIsRemovedAt31) {
    c_med& trigger = place(218, 227, 60);
    trigger.x = 218.7f;  // whole pixels by truncation
    std::vector<int> laid_at;
    for (int u = 1; u <= 31; ++u) {
        set_clocks(u);
        const size_t before = shots_of_type(52).size();
        behave(trigger);
        if (shots_of_type(52).size() > before) laid_at.push_back(u);
        EXPECT_EQ(trigger.remove, u == 31 ? 1 : 0) << u;
    }
    EXPECT_EQ(laid_at, (std::vector<int>{1, 6, 11, 16, 21, 26, 31}));
    const auto shots = shots_of_type(52);
    ASSERT_EQ(shots.size(), 7u);
    for (size_t k = 0; k < shots.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(shots[k]->x, 218.0f);
        EXPECT_EQ(shots[k]->y, 227.0f + 23.0f * static_cast<float>(k));
        EXPECT_EQ(shots[k]->dir, 1);
        EXPECT_EQ(shots[k]->ib, k == 6 ? 0 : 1);
        EXPECT_EQ(shots[k]->state, 0);
        EXPECT_EQ(shots[k]->frame, 0);
        EXPECT_EQ(shots[k]->fa, 0.0f);
    }
}

// Through the passes: each shot becomes a segment of kind 61 with the head lowest, the variant
// and the x where it was laid; the trigger leaves the list.
TEST_F(Area6Horms, ColumnShotsBecomeTheHormsSegments) {
    place(218, 227, 60);
    for (int u = 1; u <= 32; ++u) world_update(u);
    const auto segments = horm_segments();
    ASSERT_EQ(segments.size(), 7u);
    for (const auto& a : *actor_list) EXPECT_NE(a->kind, 60);
    for (size_t k = 0; k < segments.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(segments[k]->frame, k == 6 ? 0 : 1);
        EXPECT_EQ(segments[k]->i6, 1);
        EXPECT_EQ(segments[k]->f2, 218.0f);
        EXPECT_EQ(segments[k]->state, 0);
    }
    // All crawl at one pace: 23 pixels apart as they were laid, less 0.4 for each five frames the
    // lower one was laid later.
    for (size_t k = 1; k < segments.size(); ++k)
        EXPECT_NEAR(segments[k]->y - segments[k - 1]->y, 23.0f - 5 * 0.4f, 1e-3f);
}

// ---- Burst trigger (kind 62) --------------------------------------------------------------------------

// Eight points at its place in its first frame, never again; the trigger stays in the list.
TEST_F(Area6Horms, BurstTriggerReleasesEightShotsOnceAndStays) {
    c_med& trigger = place(423, 173, 62);
    behave(trigger);
    struct Shot {
        int frame, ib;
    };
    const Shot expected[] = {{0, 3}, {10, 2}, {20, 2}, {30, 2}, {40, 2}, {50, 2}, {60, 1}, {0, 4}};
    auto shots = shots_of_type(53);
    ASSERT_EQ(shots.size(), 8u);
    for (size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shots[i]->x, 423.0f);
        EXPECT_EQ(shots[i]->y, 173.0f);
        EXPECT_EQ(shots[i]->state, 0);
        EXPECT_EQ(shots[i]->frame, expected[i].frame);
        EXPECT_EQ(shots[i]->ib, expected[i].ib);
    }
    run_updates(trigger, 2, 400, set_clocks);
    EXPECT_EQ(shots_of_type(53).size(), 8u);
    EXPECT_EQ(trigger.i1, 400);

    // Through the passes as well, it is still listed long after.
    fresh({u"easy", 1});
    place(688, 835, 62);
    for (int u = 1; u <= 200; ++u) world_update(u);
    std::vector<int> kinds;
    for (const auto& a : *actor_list) kinds.push_back(a->kind);
    EXPECT_EQ(kinds, (std::vector<int>{62}));
}

// ---- Acid emitter (kind 63) ---------------------------------------------------------------------------

// Whatever its phase and wherever the view is, each cycle of 194 frames gives twelve drops, in its
// first 60 frames on the beats of anim_clock_5, each with its speed drawn in [6, 8) and the
// emitter's direction.
TEST_F(Area6Horms, AcidEmitterDripsTwelveDropsEveryCycle) {
    struct Case {
        int x, y, state, timer;
        int clock_offset;
        float camera_x, camera_y;
    };
    const Case cases[] = {
        {111, 1259, 1, 95, 0, 0.0f, 1100.0f},   {857, 2891, 2, 133, 3, 0.0f, 0.0f},
        {939, 2964, 3, 167, 1, 780.0f, 2800.0f}, {430, 1349, 0, 31, 4, 0.0f, 0.0f},
        {430, 1246, 0, 50, 2, 400.0f, 1100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "timer " << c.timer << " clock offset " << c.clock_offset);
        fresh({u"normal", 2});
        camera_x = c.camera_x;
        camera_y = c.camera_y;
        c_med& emitter = place(c.x, c.y, 63, c.state, c.timer);
        std::vector<int> drops_by_cycle{0};
        for (int u = 1; u <= 194 * 4; ++u) {
            set_clocks(u + c.clock_offset);
            const size_t before = shots_of_type(54).size();
            const float speed = predicted([] { return math_rnd_range(6.0f, 8.0f); });
            behave(emitter);
            EXPECT_EQ(emitter.timer, (c.timer + u) % 194);
            if (emitter.timer == 0) drops_by_cycle.push_back(0);
            if (shots_of_type(54).size() == before) continue;
            ASSERT_EQ(shots_of_type(54).size(), before + 1);
            const auto drop = shots_of_type(54).back();
            EXPECT_LT(emitter.timer, 60);
            EXPECT_EQ(anim_clock_5, 0);
            EXPECT_EQ(drop->fa, speed);
            EXPECT_GE(drop->fa, 6.0f);
            EXPECT_LT(drop->fa, 8.0f);
            EXPECT_EQ(drop->ib, c.state);
            EXPECT_EQ(drop->x, static_cast<float>(c.x));
            EXPECT_EQ(drop->y, static_cast<float>(c.y));
            drops_by_cycle.back() += 1;
        }
        // The whole cycles between the first and the last return to 0.
        ASSERT_GE(drops_by_cycle.size(), 4u);
        for (size_t i = 1; i + 1 < drops_by_cycle.size(); ++i) EXPECT_EQ(drops_by_cycle[i], 12) << "cycle " << i;
    }
}

// snd_acid2 on channel 7 once a cycle, in the frame the timer is 1, only while the point box
// (x - 1, y - 1, 2 by 2) touches the view grown by 15 pixels (edges count).
TEST_F(Area6Horms, AcidSoundOnlyNearTheView) {
    // The emitter at (430, 1147): its box is x 429..431, y 1146..1148; the grown view is
    // (camera_x - 15, camera_y - 15, 350 by 270).
    struct Case {
        float camera_x, camera_y;
        bool heard;
    };
    const Case cases[] = {{200.0f, 1000.0f, true},  {446.0f, 1000.0f, true},  {447.0f, 1000.0f, false},
                          {94.0f, 1000.0f, true},   {93.0f, 1000.0f, false},  {200.0f, 1163.0f, true},
                          {200.0f, 1164.0f, false}, {200.0f, 891.0f, true},   {200.0f, 890.0f, false},
                          {93.5f, 890.5f, false},   {446.9f, 1163.9f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.camera_x << ", " << c.camera_y);
        fresh_world();
        listen({&snd_acid2});
        camera_x = c.camera_x;
        camera_y = c.camera_y;
        c_med& emitter = place(430, 1147, 63, 0, 0);
        std::vector<int> heard_at;
        for (int u = 1; u <= 2 * 194; ++u) {
            set_clocks(u);
            const size_t before = started.size();
            behave(emitter);
            if (started.size() > before) heard_at.push_back(u);
        }
        if (c.heard) {
            EXPECT_EQ(heard_at, (std::vector<int>{2, 196})) << "the frames that begin with the timer at 1";
        } else {
            EXPECT_TRUE(heard_at.empty());
        }
        EXPECT_EQ(heard(snd_acid2, sfx_channel_7), static_cast<int>(heard_at.size()));
        // It drips all the same: 11 drops in the first 59 frames (timer 1 to 59), 12 in the next cycle.
        EXPECT_EQ(shots_of_type(54).size(), 23u);
    }
}

// ---- Horm (kind 61) -----------------------------------------------------------------------------------

// A segment blocks the cell of (x - 9, y) above its variant's blocking line; the head alone frees
// the cell of (x - 9, y - 150 + 20 per segment lost) above the freeing line; a variant without a
// row does neither. Each row lists every cell the frame changes (the freed one is blocked first).
TEST_F(Area6Horms, HormBlocksAndFreesByVariant) {
    struct Case {
        int variant, frame;
        float x, y;
        int lost;
        std::vector<Cell> blocked;
        std::vector<Cell> freed;
    };
    const Case cases[] = {
        {1, 1, 218.0f, 639.5f, 0, {{10, 31}}, {}},
        {1, 1, 218.0f, 640.0f, 0, {}, {}},
        {1, 0, 218.0f, 639.5f, 0, {{10, 31}}, {{10, 24}}},
        {1, 0, 218.0f, 700.0f, 0, {}, {{10, 27}}},
        {1, 0, 218.0f, 759.5f, 2, {}, {{10, 32}}},
        {1, 0, 218.0f, 760.0f, 0, {}, {}},
        {1, 0, 229.5f, 400.0f, 3, {{11, 20}}, {{11, 15}}},
        {2, 1, 868.0f, 2659.5f, 0, {{42, 132}}, {}},
        {2, 1, 868.0f, 2660.0f, 0, {}, {}},
        {2, 0, 868.0f, 2779.0f, 0, {}, {{42, 131}}},
        {2, 0, 868.0f, 2500.0f, 1, {{42, 125}}, {{42, 118}}},
        {2, 0, 868.0f, 2780.0f, 0, {}, {}},
        {0, 0, 218.0f, 400.0f, 0, {}, {}},
        {3, 0, 868.0f, 2500.0f, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << " frame " << c.frame << " y " << c.y);
        fresh({u"normal", 1});
        // Every cell a head might free starts blocked.
        for (int row = 0; row < 142; ++row) {
            set_cell({10, row}, 1);
            set_cell({11, row}, 1);
            set_cell({42, row}, 1);
        }
        for (const Cell& b : c.blocked) set_cell(b, 0);
        const Array<Array<int>> before = walk_grid;
        c_med& s = segment(c.x, c.y, c.frame, c.variant);
        s.i4 = c.lost;
        behave(s);
        std::vector<Cell> expected = c.blocked;
        expected.insert(expected.end(), c.freed.begin(), c.freed.end());
        std::vector<Cell> changed = changed_cells(before);
        std::sort(expected.begin(), expected.end(), [](Cell a, Cell b) { return std::pair(a.col, a.row) < std::pair(b.col, b.row); });
        EXPECT_EQ(changed, expected);
        for (const Cell& b : c.blocked) EXPECT_EQ(cell_at(b), 1);
        for (const Cell& f : c.freed) EXPECT_EQ(cell_at(f), 0);
    }
}

// It moves by its sideways speed first, then the speed gains or loses 0.1 by the sway's direction
// and turns at 1.5 either way; it crawls 0.4 down every frame.
TEST_F(Area6Horms, HormSwaysBetweenPlusAndMinus1Point5) {
    struct Case {
        float f3;
        int timer;
        float new_f3;
        int new_timer;
    };
    const Case cases[] = {{0.0f, 0, 0.1f, 0},    {1.45f, 0, 1.5f, 1},   {1.5f, 1, 1.4f, 1},
                          {-1.45f, 1, -1.5f, 0}, {-1.5f, 0, -1.4f, 0}, {0.5f, 7, 0.5f, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f3 << " " << c.timer);
        fresh({u"easy", 1});
        c_med& s = segment(300.0f, 300.0f, 1, 1);
        s.f3 = c.f3;
        s.timer = c.timer;
        behave(s);
        EXPECT_FLOAT_EQ(s.x, 300.0f + c.f3);
        EXPECT_FLOAT_EQ(s.f3, c.new_f3);
        EXPECT_EQ(s.timer, c.new_timer);
        EXPECT_FLOAT_EQ(s.y, 300.4f);
    }
    // Over a long crawl the speed stays in its band and the segment swings out to the right of
    // where it was laid and back, again and again (the sway starts at rest, speeding right).
    fresh({u"easy", 1});
    c_med& s = segment(300.0f, 300.0f, 1, 1);
    int swings_out = 0, swings_back = 0;
    bool out = false;
    for (int u = 1; u <= 200; ++u) {
        behave(s);
        EXPECT_LE(s.f3, 1.5f);
        EXPECT_GE(s.f3, -1.5f);
        EXPECT_GE(s.x, 300.0f - 1e-3f);
        EXPECT_LE(s.x, 325.0f);
        if (!out && s.x > 320.0f) {
            out = true;
            ++swings_out;
        } else if (out && s.x < 301.0f) {
            out = false;
            ++swings_back;
        }
    }
    EXPECT_GE(swings_out, 3);
    EXPECT_GE(swings_back, 2);
    EXPECT_NEAR(s.y, 380.0f, 0.01f);
}

// The head fires two shots each time its counter comes round (easy 90, normal 80, hard 60 for one
// or two players), the body segments never; a game with no column neither counts nor fires.
TEST_F(Area6Horms, OnlyTheHeadFiresByDifficulty) {
    struct Case {
        GameSetup setup;
        int period;  // 0: none
    };
    const Case cases[] = {{{u"easy", 1}, 90},   {{u"easy", 2}, 90}, {{u"normal", 1}, 80}, {{u"normal", 2}, 80},
                          {{u"hard", 1}, 60},   {{u"hard", 2}, 60}, {{u"Normal", 1}, 0},  {{u"hard", 3}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.setup));
        fresh(c.setup);
        listen({&snd_attack3});
        start_game(c.setup);
        camera_x = 200.0f;
        camera_y = 200.0f;
        c_med& body = segment(300.0f, 300.0f, 1, 1);
        c_med& head = segment(360.0f, 323.0f, 0, 1);
        std::vector<int> fired_at;
        for (int u = 1; u <= 200; ++u) {
            const size_t before = shots_of_type(48).size();
            behave(body);
            EXPECT_EQ(shots_of_type(48).size(), before) << "a body segment fired at " << u;
            behave(head);
            if (shots_of_type(48).size() == before) continue;
            fired_at.push_back(u);
            const auto shots = shots_of_type(48);
            ASSERT_EQ(shots.size(), before + 2);
            EXPECT_EQ(shots[before]->x, static_cast<float>(static_cast<int>(head.x + 18.0f)));
            EXPECT_EQ(shots[before + 1]->x, static_cast<float>(static_cast<int>(head.x - 17.0f)));
            EXPECT_EQ(shots[before]->y, static_cast<float>(static_cast<int>(head.y + 9.0f)));
            EXPECT_EQ(shots[before]->ib, 2);
            EXPECT_EQ(shots[before + 1]->ib, 3);
        }
        std::vector<int> expected;
        for (int u = c.period; c.period > 0 && u <= 200; u += c.period) expected.push_back(u);
        EXPECT_EQ(fired_at, expected);
        EXPECT_EQ(heard(snd_attack3, sfx_channel_6), static_cast<int>(expected.size()));
        if (c.period == 0) {
            EXPECT_EQ(head.i14, 0);
        }
    }
}

// The shots go out wherever the head is; the sound needs its box (x - 14, y - 10, 28 by 20) to
// touch the view grown by 15 pixels.
TEST_F(Area6Horms, HeadIsHeardOnlyNearTheView) {
    struct Case {
        float camera_y;
        bool heard;
    };
    // The head at y 499.9 after its crawl: its box is y 489..509; the grown view's top is
    // camera_y - 15 and its bottom 270 lower.
    const Case cases[] = {{234.0f, true}, {233.0f, false}, {524.0f, true}, {525.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camera_y);
        fresh_world();
        listen({&snd_attack3});
        camera_x = 200.0f;
        camera_y = c.camera_y;
        c_med& head = segment(300.0f, 499.5f, 0, 1);
        head.i14 = 89;
        behave(head);
        EXPECT_EQ(shots_of_type(48).size(), 2u);
        EXPECT_EQ(heard(snd_attack3, sfx_channel_6), c.heard ? 1 : 0);
    }
}

// A segment keeps crawling with hits equal to its limit and dies with one more: the sound, the
// explosion, 100 points to the hitter (none for a chain death or a hitter who is no player), the
// death effect, and removal.
TEST_F(Area6Horms, SegmentHitLimitAndPoints) {
    const int limits[] = {15, 24, 22, 30, 28, 38};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(describe(k_six_columns[i]));
        fresh(k_six_columns[i]);
        listen({&snd_explo2});
        start_game(k_six_columns[i]);
        c_med& s = segment(300.0f, 300.0f, 1, 1);
        s.damage = limits[i];
        behave(s);
        EXPECT_EQ(s.state, 0);
        EXPECT_EQ(s.remove, 0);
        s.damage = limits[i] + 1;
        behave(s);
        EXPECT_EQ(s.state, 3);
        EXPECT_EQ(s.remove, 1);
        EXPECT_EQ(p1_score, 100);
    }
    struct Case {
        int hitter, chained;
        int p1, p2;
    };
    const Case cases[] = {{0, 0, 100, 0}, {1, 0, 0, 100}, {2, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hitter " << c.hitter << " chained " << c.chained);
        fresh_world();
        listen({&snd_explo2});
        c_med& s = segment(300.0f, 300.0f, 1, 1);
        s.last_hitter = c.hitter;
        s.i7 = c.chained;
        if (c.chained == 1) {
            s.state = 3;
        } else {
            s.damage = 16;
        }
        behave(s);
        EXPECT_EQ(p1_score, c.p1);
        EXPECT_EQ(p2_score, c.p2);
        EXPECT_EQ(s.remove, 1);
        EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 1);
        ASSERT_EQ(explosions(), 1);
        EXPECT_EQ(shots_of_type(7)[0]->x, 300.0f);
        EXPECT_EQ(shots_of_type(7)[0]->y, 300.0f);
        ASSERT_EQ(shots_of_type(411).size(), 1u);
        EXPECT_EQ(shots_of_type(411)[0]->y, 300.0f);
    }
    // An unknown difficulty tests no limit.
    fresh({u"extreme", 1});
    c_med& s = segment(300.0f, 300.0f, 1, 1);
    s.damage = 1000;
    behave(s);
    EXPECT_EQ(s.remove, 0);
}

// At its death a segment frees the cells at x - 9, + 11 and + 31 from where it was laid (variant
// 1) or - 9 and + 11 (variant 2), on its row and the row above, wherever it has swayed to.
TEST_F(Area6Horms, CellsFreedAtDeathByVariant) {
    struct Case {
        int variant;
        float laid_x, x, y;
        std::vector<Cell> freed;
    };
    const Case cases[] = {
        {1, 218.0f, 238.0f, 400.0f, {{10, 19}, {10, 20}, {11, 19}, {11, 20}, {12, 19}, {12, 20}}},
        {1, 218.0f, 210.0f, 700.0f, {{10, 34}, {10, 35}, {11, 34}, {11, 35}, {12, 34}, {12, 35}}},
        {2, 868.0f, 868.0f, 2700.0f, {{42, 134}, {42, 135}, {43, 134}, {43, 135}}},
        {0, 218.0f, 218.0f, 400.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << " y " << c.y);
        fresh({u"normal", 1});
        const int row = static_cast<int>((c.y + 0.4f) / 20.0f);
        for (int col = 9; col <= 45; ++col)
            for (int r = row - 2; r <= row + 1; ++r) set_cell({col, r}, 1);
        const Array<Array<int>> before = walk_grid;
        c_med& s = segment(c.laid_x, c.y, 1, c.variant);
        s.x = c.x;
        s.state = 3;
        s.i7 = 1;
        behave(s);
        std::vector<Cell> changed = changed_cells(before);
        EXPECT_EQ(changed, c.freed);
    }
}

// Past its variant's leaving line a segment is gone, without sound, explosion or points; a
// variant without a row never leaves.
TEST_F(Area6Horms, HormLeavesTheAreaByVariant) {
    struct Case {
        int variant;
        float y;  // before the frame's crawl of 0.4
        bool gone;
    };
    const Case cases[] = {{1, 759.5f, false}, {1, 760.0f, true}, {2, 2779.5f, false},
                          {2, 2780.0f, true}, {0, 5000.0f, false}, {4, 5000.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << " y " << c.y);
        fresh_world();
        listen({&snd_explo2});
        c_med& s = segment(300.0f, c.y, 0, c.variant);
        behave(s);
        EXPECT_EQ(s.state, c.gone ? 5 : 0);
        EXPECT_EQ(s.remove, c.gone ? 1 : 0);
        EXPECT_EQ(p1_score, 0);
        EXPECT_TRUE(started.empty());
        EXPECT_EQ(explosions(), 0);
        EXPECT_TRUE(shots_of_type(411).empty());
    }
}

// Through the passes, from the column trigger: shooting the head pays 100 once and the six body
// segments explode in the next frame without points; shooting a body segment takes the segments
// above it along, each death counting one more segment lost to those below, and the head frees
// the cell 20 pixels nearer for each one lost.
TEST_F(Area6Horms, ChainOfDeathsPaysOnlyTheSegmentShot) {
    struct Case {
        size_t shot;  // 0 the top segment .. 6 the head
        int hitter;
        std::vector<size_t> survivors;
    };
    const Case cases[] = {{6, 0, {}}, {3, 1, {4, 5, 6}}, {0, 0, {1, 2, 3, 4, 5, 6}}, {5, 1, {6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "segment " << c.shot << " shot");
        fresh({u"easy", 1});
        listen({&snd_explo2});
        camera_y = 200.0f;
        place(218, 227, 60);
        int u = 1;
        for (; u <= 40; ++u) world_update(u);
        auto segments = horm_segments();
        ASSERT_EQ(segments.size(), 7u);
        segments[c.shot]->damage = 16;
        segments[c.shot]->last_hitter = c.hitter;
        const size_t dying = c.shot;  // the segments above the one shot die in the frame after it
        world_update(u++);
        EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 1);
        EXPECT_EQ(c.hitter == 0 ? p1_score : p2_score, 100);
        for (size_t k = 0; k < dying; ++k) {
            EXPECT_EQ(segments[k]->state, 3) << k;
            EXPECT_EQ(segments[k]->i7, 1) << k;
        }
        for (size_t k : c.survivors) EXPECT_EQ(segments[k]->i4, 1) << k;
        world_update(u++);
        EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 1 + static_cast<int>(dying));
        EXPECT_EQ(p1_score + p2_score, 100) << "the chain pays nothing";
        const auto left = horm_segments();
        ASSERT_EQ(left.size(), c.survivors.size());
        for (size_t i = 0; i < left.size(); ++i) EXPECT_EQ(left[i], segments[c.survivors[i]]);
        for (const auto& s : left) {
            EXPECT_EQ(s->state, 0);
            EXPECT_EQ(s->i4, static_cast<int>(dying) + 1);
        }
        if (c.survivors.empty()) continue;
        // The head now frees the cell of (x - 9, y - 150 + 20 per segment lost).
        const auto& head = left.back();
        const float tail_y = head->y - 150.0f + 20.0f * static_cast<float>(dying + 1);
        const Cell tail{static_cast<int>((head->x - 9.0f) / 20.0f), static_cast<int>(tail_y / 20.0f)};
        set_cell(tail, 1);
        world_update(u++);
        EXPECT_EQ(cell_at(tail), 0);
    }
}

}  // namespace test_area6_horms
}  // namespace zv::test
