// The title's own update: the intro's hours at 50 and 60 updates a second, the widgets appearing on
// them, the landing, the title re-entered from a game, the game state held fresh behind the title,
// the random draws of the landing and the sparkles, and the full-screen size digits.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "actors/actor.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/globals.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "frontend/menu_dialogs.h"
#include "frontend/menu_widgets.h"
#include "frontend/title.h"
#include "shell/base.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"
#include "platform/host.h"

namespace zv {
namespace test_title_timeline {

// Every sound start the game reports, with its channel, in call order; SetUp empties it, so each
// test sees only the starts of its own updates.
std::vector<std::pair<std::shared_ptr<c_Sound>, int>> sounds_started;
// Installed as sound_start_watcher, so it must keep the watcher's signature of a shared sound and
// a channel number.
void note_sound(const std::shared_ptr<c_Sound>& sound, int channel) { sounds_started.emplace_back(sound, channel); }

// Each test starts from freshly reset globals and entity lists, with its own three sound objects;
// count_heard matches sounds by pointer, so these objects are what tells the jingle, the loop and
// the stomp apart.
class TitleWorld : public ::testing::Test {
protected:
    void SetUp() override {
        init_globals();
        create_entity_lists();
        music_title = std::make_shared<c_Sound>();
        music_title_intro = std::make_shared<c_Sound>();
        snd_stomp = std::make_shared<c_Sound>();
        sounds_started.clear();
        // The watcher is installed only after the record is cleared, so no start from an earlier
        // test can be counted.
        sound_start_watcher = note_sound;
    }
    void TearDown() override {
        // The watcher is removed before the globals are reset, so nothing started afterwards is
        // appended to sounds_started.
        sound_start_watcher = nullptr;
        init_globals();
    }

    // A title as the return to the title makes it: the skip flag and the clock's start value.
    std::shared_ptr<c_Intro> make_title(int skip, int clock) {
        auto intro = std::make_shared<c_Intro>();
        intro->skip_intro = skip;
        intro->intro_frame = clock;
        intro->page = -1;
        intro->backdrop_offset = 243;
        // Item 0 is the one that MainMenuArrival finds only with a save, so a title with a save
        // opens its cursor on it and one without opens on item 1.
        intro->main_choice = any_save_exists == 1 ? 0 : 1;
        // c_Intro::update and c_Intro::draw take no title argument, so the title has to be
        // reachable through intro_list and current_intro.
        intro_list->add_last(intro);
        current_intro = intro;
        return intro;
    }
    // One title update without the menu input: the title's own update, then the widget pass.
    void run_update() {
        c_Intro::update();
        // The menu input is not run, so any change of page here comes only from the title's own
        // timeline.
        update_menu_screens(app);
    }
    // Stops on the first update that brings the clock to or past the value asked for, so the
    // widget counts are taken on that update.
    void run_until_clock(const c_Intro& intro, int clock) {
        while (intro.intro_frame < clock) run_update();
    }
    // Counts the actors of one kind across the whole actor list, whatever their item or state.
    static int count_kind(int kind) {
        int n = 0;
        for (const auto& actor : *actor_list)
            if (actor->kind == kind) ++n;
        return n;
    }
    // Counts starts of this exact sound object on any channel.
    static int count_heard(const std::shared_ptr<c_Sound>& sound) {
        int n = 0;
        for (const auto& [heard, channel] : sounds_started)
            if (heard == sound) ++n;
        return n;
    }
    c_base app;
};

// ---- The widgets on the intro's hours --------------------------------------------------------------

struct WidgetHourCase {
    const char* name;
    // Copied into update_rate before the title is made; the cases use 50 and 60.
    int rate;
    int skip;
    int start_clock;
    // Sets slot_used_3; in the cases that set it, the update rate alone decides whether there are
    // 4 or 5 main items.
    bool with_save;
    int clock;             // the clock after the last update run
    int first_group;       // widgets of kinds 501..506 expected
    // How many kind-500 main items are expected; 5 means the load item is present as well as the
    // four others.
    int main_items;
};

// 11 controls rows, 2 test panels, 8 options rows, 17 dialogs, 11 online rows, 4 slot cards.
constexpr int k_first_group_size = 53;

class WidgetHours : public TitleWorld, public ::testing::WithParamInterface<WidgetHourCase> {};

TEST_P(WidgetHours, WidgetsAppearOnTheirHour) {
    const WidgetHourCase& c = GetParam();
    update_rate = c.rate;
    // Only the third slot's used flag is set, yet the with_save cases expect the load item to
    // appear.
    if (c.with_save) slot_used_3 = true;
    auto intro = make_title(c.skip, c.start_clock);
    run_until_clock(*intro, c.clock);
    // The first group is counted across kinds 501 to 506 as one total, so the check does not
    // depend on how it is split among those kinds.
    const int first_group = count_kind(501) + count_kind(502) + count_kind(503) + count_kind(504) +
                            count_kind(505) + count_kind(506);
    EXPECT_EQ(first_group, c.first_group);
    EXPECT_EQ(count_kind(500), c.main_items);
}

// At 50 the first group and the main items both appear on clock 460; at 60 the main items wait
// until 552, 92 updates later. Skipped titles already show everything one update after their start
// clock, and at clock 700 the counts are still 53 and 5, so nothing is spawned twice.
INSTANTIATE_TEST_SUITE_P(
    TitleClock, WidgetHours,
    ::testing::Values(WidgetHourCase{"rate50_before_460", 50, 0, 0, false, 459, 0, 0},
                      WidgetHourCase{"rate50_at_460_together", 50, 0, 0, false, 460, k_first_group_size, 4},
                      WidgetHourCase{"rate50_with_save_adds_load", 50, 0, 0, true, 460, k_first_group_size, 5},
                      WidgetHourCase{"rate60_first_group_at_460", 60, 0, 0, false, 460, k_first_group_size, 0},
                      WidgetHourCase{"rate60_main_items_wait", 60, 0, 0, false, 551, k_first_group_size, 0},
                      WidgetHourCase{"rate60_main_items_at_552", 60, 0, 0, false, 552, k_first_group_size, 4},
                      WidgetHourCase{"rate50_skipped_at_511", 50, 1, 510, false, 511, k_first_group_size, 4},
                      WidgetHourCase{"rate60_skipped_at_613", 60, 1, 612, true, 613, k_first_group_size, 5},
                      WidgetHourCase{"made_once_only", 50, 0, 0, true, 700, k_first_group_size, 5}),
    [](const ::testing::TestParamInfo<WidgetHourCase>& case_info) { return case_info.param.name; });

TEST_F(TitleWorld, SpawnTableGivesEachWidgetItsPlaceFrameAndMotion) {
    // The load item's widget depends on the save flag at spawn time, so it is set before spawning.
    any_save_exists = 1;
    // Called directly, with no title update, so only the spawn table decides the positions.
    spawn_menu_widgets();
    struct Expect {
        int kind, item, x, y, frame, motion;
        float extent;
    };
    // Each entry is kind, item, x, y, frame, motion (i2) and extent (f2). The kind-503 dialogs
    // wait off screen at x -170 with motion and extent 0, while all other widgets here start with
    // motion -1.
    const Expect expected[] = {
        {502, 11, 99, 191, 20, -1, 57}, {502, 1, 99, 191, 0, -1, 57},  {505, 1, 99, 210, 2, -1, 57},
        {505, 2, 99, 230, 1, -1, 57},   {501, 8, 59, 170, 12, -1, 59}, {501, 7, 59, 170, 14, -1, 59},
        {501, 6, 59, 170, 10, -1, 59},  {501, 1, 59, 170, 0, -1, 59},  {503, 0, -170, 375, 0, 0, 0},
        {503, 3, -170, 285, 0, 0, 0},   {503, 4, -170, 213, 0, 0, 0},  {503, 9, -170, 185, 0, 0, 0},
        {503, 14, -170, 213, 0, 0, 0},  {503, 16, -170, 213, 0, 0, 0}, {504, 3, 59, 190, 2, -1, 59},
        {504, 2, 59, 190, 1, -1, 59},   {504, 1, 59, 190, 0, -1, 59},
    };
    for (const Expect& e : expected) {
        auto w = find_widget(e.kind, e.item);
        ASSERT_NE(w, nullptr) << e.kind << "/" << e.item;
        EXPECT_EQ(w->x, e.x) << e.kind << "/" << e.item;
        EXPECT_EQ(w->y, e.y) << e.kind << "/" << e.item;
        EXPECT_EQ(w->frame, e.frame) << e.kind << "/" << e.item;
        EXPECT_EQ(w->i2, e.motion) << e.kind << "/" << e.item;
        EXPECT_EQ(w->f2, e.extent) << e.kind << "/" << e.item;
    }
    // Dialog 15 is only checked for existence; its place is not part of the table.
    EXPECT_EQ(find_widget(503, 15) != nullptr, true);
    // The overwrite question comes last of the first group; the card in the centre first of the cards.
    EXPECT_EQ(actor_list->last()->kind, 503);
    EXPECT_EQ(actor_list->last()->state, 14);
    auto centre = find_widget(506, 0);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->x, 63);
    // Only the centre card is checked for x 63 and i6 set to 1.
    EXPECT_EQ(centre->i6, 1);
}

// ---- The main items sliding in and the menu opening --------------------------------------------------

struct ArrivalCase {
    const char* name;
    int rate;
    bool with_save;
    // The clock reading on the first update whose page is 0.
    int open_clock;  // the clock at which the page becomes 0
};

class MainMenuArrival : public TitleWorld, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(MainMenuArrival, PageBecomesZeroWhenTheQuitItemArrives) {
    const ArrivalCase& c = GetParam();
    update_rate = c.rate;
    if (c.with_save) slot_used_7 = true;
    auto intro = make_title(0, 0);
    while (intro->page != 0 && intro->intro_frame < 1000) run_update();
    EXPECT_EQ(intro->intro_frame, c.open_clock);
    // With a save every row sits 20 pixels lower, because the load item takes the first row.
    const int s = c.with_save ? 20 : 0;
    for (int item = 1; item <= 4; ++item) {
        auto w = find_widget(500, item);
        ASSERT_NE(w, nullptr);
        // The quit item, item 4, rests at y 189, or 209 with a save.
        if (item == 4) { EXPECT_EQ(w->y, 109 + 20 * item + s); }
        if (item == 4) { EXPECT_EQ(w->i2, k_motion_widen); }
    }
    // Only a title with a save has the load item, item 0.
    EXPECT_EQ(find_widget(500, 0) != nullptr, c.with_save);
}

// At 50 the page opens on clock 485, or on 490 with a save; at 60 it opens on clock 577.
INSTANTIATE_TEST_SUITE_P(TitleClock, MainMenuArrival,
                         ::testing::Values(ArrivalCase{"rate50", 50, false, 485}, ArrivalCase{"rate50_save", 50, true, 490},
                                           ArrivalCase{"rate60", 60, false, 577}),
                         [](const ::testing::TestParamInfo<ArrivalCase>& case_info) { return case_info.param.name; });

// ---- Landing --------------------------------------------------------------------------------------------

struct LandingCase {
    int rate;
    // The clock on the update where flash_state goes from 0 to 1.
    int lands_at;       // flash state 1
    int shake_ends_at;  // flash state 2
    // The first update on which plate_x equals 91 exactly.
    int plate_rests_at; // plate x reaches 91
};

class TitleLanding : public TitleWorld, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(TitleLanding, PanelsLandWithOneStompAndTheShakeEndsAtTheView) {
    const LandingCase& c = GetParam();
    update_rate = c.rate;
    auto intro = make_title(0, 0);
    // -1 stays if the event is never seen, so the check then fails with -1.
    int landed = -1, shake_over = -1, plate_rest = -1;
    while (intro->intro_frame < 700) {
        // The state is read before the update, so a change is tied to the clock of the update that
        // made it.
        const int flash_before = intro->flash_state;
        run_update();
        if (flash_before == 0 && intro->flash_state == 1) landed = intro->intro_frame;
        if (flash_before == 1 && intro->flash_state == 2) shake_over = intro->intro_frame;
        if (plate_rest < 0 && intro->plate_x == 91.0f) plate_rest = intro->intro_frame;
        // While the shake lasts, camera_x must stay in the range 0 up to but not including 4.
        if (intro->flash_state == 1) {
            // The shake keeps the view within a few pixels of the top.
            EXPECT_GE(camera_x, 0.0f);
            EXPECT_LT(camera_x, 4.0f);
        }
    }
    EXPECT_EQ(landed, c.lands_at);
    EXPECT_EQ(shake_over, c.shake_ends_at);
    EXPECT_EQ(plate_rest, c.plate_rests_at);
    EXPECT_EQ(intro->panel_x, 0.0f);
    EXPECT_EQ(camera_x, 0.0f);
    // After clock 700 the stomp has been heard once and the jingle once, and the logo frames have
    // reached their final values.
    EXPECT_EQ(count_heard(snd_stomp), 1);
    EXPECT_EQ(intro->logo_frame, 4);
    EXPECT_EQ(intro->logo2_frame, 12);
    EXPECT_EQ(intro->mekanox_frame, 3);
    EXPECT_EQ(count_heard(music_title_intro), 1);
}

// At 50 the panels land on clock 385 and the shake ends on 404, 19 updates later, while the plate
// rests earlier, on 348. At 60 these are 455, 478 and 406.
INSTANTIATE_TEST_SUITE_P(TitleClock, TitleLanding,
                         ::testing::Values(LandingCase{50, 385, 404, 348}, LandingCase{60, 455, 478, 406}));

TEST_F(TitleWorld, JingleOnTheSecondUpdateThenTheLoopWithin30MillisecondsOfItsEnd) {
    // With the manual clock only fw_clock_advance moves the time, so the loop's start is tied to
    // the exact millisecond.
    fw_clock_set_manual(true);
    auto intro = make_title(0, 0);
    c_Intro::update();
    EXPECT_TRUE(sounds_started.empty());
    // The jingle starts on the second update, not the first, on music_channel and at full fade.
    c_Intro::update();
    ASSERT_EQ(sounds_started.size(), 1u);
    EXPECT_EQ(sounds_started[0].first, music_title_intro);
    EXPECT_EQ(sounds_started[0].second, music_channel);
    EXPECT_EQ(music_fade, music_fade_full);
    // 15329 ms in, 30 ms before the jingle's end as the test name gives it, the loop must not have
    // started yet.
    fw_clock_advance(15359 - 30);
    c_Intro::update();
    EXPECT_EQ(count_heard(music_title), 0);
    // One more millisecond, 15330, puts the clock within 30 ms of the end; the loop must be
    // started within the two updates that follow, and only once.
    fw_clock_advance(1);
    c_Intro::update();
    c_Intro::update();
    EXPECT_EQ(count_heard(music_title), 1);
    EXPECT_TRUE(intro->title_loop_started);
    EXPECT_EQ(count_heard(music_title_intro), 1);
}

TEST_F(TitleWorld, TitlePictureFollowsTheClockAtBothRates) {
    for (int rate : {50, 60}) {
        // The title is made again for each rate, so the lists and globals are reset first.
        init_globals();
        create_entity_lists();
        update_rate = rate;
        auto intro = make_title(0, 0);
        float lowest = 0.0f;
        while (intro->intro_frame < 600) {
            run_update();
            // The largest backdrop_y is the lowest point the picture reaches on the way down.
            lowest = std::max(lowest, intro->backdrop_y);
        }
        // Down to 215 (stopping at the first step past it), then up to 40.
        EXPECT_GE(lowest, 215.0f) << rate;
        // The picture must stop within 3 pixels past 215 and finish just above 40, at both rates.
        EXPECT_LT(lowest, 218.0f) << rate;
        EXPECT_LE(intro->backdrop_y, 40.0f) << rate;
        EXPECT_GT(intro->backdrop_y, 37.0f) << rate;
    }
}

// ---- A title re-entered from a game ---------------------------------------------------------------

struct SkippedCase {
    int rate;
    int start_clock;
};

class SkippedTitle : public TitleWorld, public ::testing::WithParamInterface<SkippedCase> {};

TEST_P(SkippedTitle, StandsFinishedAndStartsTheLoopOnItsSecondUpdateWithoutTheJingle) {
    const SkippedCase& c = GetParam();
    update_rate = c.rate;
    slot_used_2 = true;
    // The live binding and its working copy differ, so the final check can tell whether the copies
    // were taken again.
    p1_key_right = 77;  // a binding changed since the working copies were last taken
    edit_p1_key_right = 39;
    // Game choices that the skipped title's first update must put back to easy, one player and
    // area 1.
    difficulty = u"hard";
    player_count = 2;
    start_area = 5;
    auto intro = make_title(1, c.start_clock);
    // After one update the landing stands finished (flash 2, plate at 91, panels at 0) and no
    // music has started yet.
    run_update();
    EXPECT_EQ(count_heard(music_title), 0);
    EXPECT_EQ(difficulty, u"easy");
    EXPECT_EQ(player_count, 1);
    EXPECT_EQ(start_area, 1);
    EXPECT_EQ(intro->flash_state, 2);
    EXPECT_EQ(intro->plate_x, 91.0f);
    EXPECT_EQ(intro->panel_x, 0.0f);
    // Every main item stands at its row at once.
    for (int item = 0; item <= 4; ++item) {
        auto w = find_widget(500, item);
        ASSERT_NE(w, nullptr);
        // The five main items rest at y 129 to 209, 20 pixels apart, at once.
        EXPECT_EQ(w->y, 129 + 20 * item) << item;
    }
    // The second update starts the loop directly on music_channel, with no jingle first, and
    // closes the controls.
    run_update();
    ASSERT_EQ(sounds_started.size(), 1u);
    EXPECT_EQ(sounds_started[0].first, music_title);
    EXPECT_EQ(sounds_started[0].second, music_channel);
    EXPECT_EQ(intro->controls_closed, 1);
    // Over 200 more updates the jingle never plays and the loop is not started again.
    for (int k = 0; k < 200; ++k) run_update();
    EXPECT_EQ(count_heard(music_title_intro), 0);
    EXPECT_EQ(count_heard(music_title), 1);
    // The first-update defaults of a title after boot never ran.
    EXPECT_EQ(edit_p1_key_right, 39);
    EXPECT_EQ(intro->page, 0);
}

// 510 and 612 are the clock values a title re-entered after a game starts from at 50 and at 60.
INSTANTIATE_TEST_SUITE_P(TitleClock, SkippedTitle, ::testing::Values(SkippedCase{50, 510}, SkippedCase{60, 612}));

TEST_F(TitleWorld, TitleAfterBootTakesTheWorkingCopiesOnItsFirstUpdate) {
    p1_key_right = 77;
    p2_pad_jump = 6;
    update_rate = 50;
    edit_update_rate = 60;
    start_area = 4;
    make_title(0, 0);
    // One update after boot copies every live setting shown into its working copy, puts the start
    // area back to 1, sets plate_x to 320 and gives control to owner 1.
    c_Intro::update();
    EXPECT_EQ(edit_p1_key_right, 77);
    EXPECT_EQ(edit_p2_pad_jump, 6);
    EXPECT_EQ(edit_update_rate, 50);
    EXPECT_EQ(start_area, 1);
    EXPECT_EQ(current_intro->plate_x, 320.0f);
    EXPECT_EQ(current_intro->control_owner, 1);
}

// ---- The game held fresh behind the title ---------------------------------------------------------

struct ResetCase {
    int page;
    bool keeps_slot_state;
};

class ResetBehindTitle : public TitleWorld, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ResetBehindTitle, LivesAndScoresAlwaysSlotStateOnlyOffTheSlotPages) {
    const ResetCase& c = GetParam();
    // A skipped title at clock 700, so the landing and the widgets are settled and only the reset
    // is under test.
    auto intro = make_title(1, 700);
    intro->page = c.page;
    p1_lives = 1;
    p2_score = 5000;
    p1_weapon = 4;
    boss_phase = 3;
    start_area = 3;
    current_area = 6;
    slot_menu_timer = 40;
    slot_used_1 = true;
    any_save_exists = 0;  // the used flag of the slot last read
    // The single update after which both resets are checked.
    c_Intro::update();
    // Lives, scores, the weapon and the boss phase are reset on every page listed.
    EXPECT_EQ(p1_lives, 4);
    EXPECT_EQ(p2_score, 0);
    EXPECT_EQ(p1_weapon, 1);
    EXPECT_EQ(boss_phase, 0);
    // Off the slot pages the area goes back to start_area, the timer to 0, and any_save_exists is
    // read again from the slots (1 here, from slot 1). On the slot pages all three keep their
    // values.
    EXPECT_EQ(current_area, c.keeps_slot_state ? 6 : 3);
    EXPECT_EQ(slot_menu_timer, c.keeps_slot_state ? 40 : 0);
    EXPECT_EQ(any_save_exists, c.keeps_slot_state ? 0 : 1);
}

// Pages 22 to 24, 50 and 52 keep the slot state; pages 0, 21, 25 and 49 do not.
INSTANTIATE_TEST_SUITE_P(Pages, ResetBehindTitle,
                         ::testing::Values(ResetCase{0, false}, ResetCase{21, false}, ResetCase{22, true},
                                           ResetCase{23, true}, ResetCase{24, true}, ResetCase{25, false},
                                           ResetCase{49, false}, ResetCase{50, true}, ResetCase{52, true}));

// ---- The title's random draws -----------------------------------------------------------------------

// A title mid-landing whose counters draw nothing else this update: no shake (cycle 4 wraps to 0),
// no sparkle re-armed.
std::shared_ptr<c_Intro> quiet_landing_title(TitleWorld& world) {
    auto intro = std::make_shared<c_Intro>();
    // Clock 400 at 50 lies between the landing at 385 and the end of the shake at 404.
    intro->intro_frame = 400;
    intro->page = -1;
    intro->flash_state = 1;
    intro->cycle_3 = 1;
    // After the wrap to 0 the view does not shake, so no shake draw comes before the dots.
    intro->cycle_4 = 3;
    // Each sparkle counter is far from its wrap, so no sparkle draws a new timer this update.
    intro->cycle_150 = intro->cycle_185 = intro->cycle_200 = 10;
    intro->intro_music_frames = 5;
    intro->title_loop_started = true;
    intro_list->add_last(intro);
    current_intro = intro;
    return intro;
}

TEST_F(TitleWorld, LandingDotsDrawLifeRiseDriftDepthSpreadInThatOrder) {
    update_rate = 50;
    quiet_landing_title(*this);
    // The seed is set before the update and set again after it, so the replay below draws the same
    // numbers in the same order.
    random_seed = 98765;
    c_Intro::update();
    random_seed = 98765;
    std::vector<std::shared_ptr<c_pats>> dots;
    for (const auto& shot : *enemy_shot_list) dots.push_back(shot);
    // The landing releases 16 dots on this update.
    ASSERT_EQ(dots.size(), 16u);
    // Each dot takes five draws in order (life, rise, drift, depth, spread) before the next dot
    // draws, so a change of order moves every value.
    for (const auto& dot : dots) {
        const float life = math_rnd_range(0.0f, 35.0f);
        const float rise = math_rnd_range(1.0f, 4.0f);
        const float drift = math_rnd_range(-2.5f, 2.5f);
        const float depth = math_rnd_range(0.0f, 40.0f);
        const float spread = math_rnd_range(-4.0f, 4.0f);
        EXPECT_EQ(dot->kind, 84);
        // Positions are truncated: a spread of -3.7 gives x 151, from 155 - 3.7 = 151.3.
        EXPECT_EQ(dot->x, static_cast<int>(155.0f + spread));
        EXPECT_EQ(dot->y, static_cast<int>(80.0f + depth));
        EXPECT_EQ(dot->fa, drift);
        EXPECT_EQ(dot->fb, rise);
        EXPECT_EQ(dot->ib, static_cast<int>(life));
        EXPECT_EQ(dot->state, 0);
    }
}

// The order checked is shake x, shake y, then sparkles 1, 3 and 5.
TEST_F(TitleWorld, ShakeDrawsXThenYAndSparklesReArmInTheirOrder) {
    update_rate = 50;
    auto intro = quiet_landing_title(*this);
    intro->flash_frame = 4;   // the dots are over: only the shake and the sparkles draw
    intro->cycle_4 = 1;       // wraps to 2: the view shakes
    intro->cycle_150 = 149;   // sparkle 1 re-arms
    intro->cycle_185 = 89;    // sparkle 3
    intro->cycle_200 = 99;    // sparkle 5
    // Reset to the same seed after the update, so the replay draws the same five numbers.
    random_seed = 4242;
    c_Intro::update();
    random_seed = 4242;
    const float shake_x = math_rnd_range(2.0f, 4.0f);
    const float shake_y = math_rnd_range(2.0f, 4.0f);
    const float first = math_rnd_range(30.0f, 150.0f);
    const float third = math_rnd_range(30.0f, 150.0f);
    const float fifth = math_rnd_range(30.0f, 150.0f);
    EXPECT_EQ(camera_x, shake_x);
    EXPECT_EQ(camera_y, shake_y);
    // A re-armed timer has already been counted down once on the update that armed it: a draw of
    // 87.6 gives 87 - 1 = 86.
    EXPECT_EQ(intro->sparkle_timers[0], static_cast<int>(first) - 1);
    // Sparkles 2 and 4 were not re-armed and stay at 0.
    EXPECT_EQ(intro->sparkle_timers[1], 0);
    EXPECT_EQ(intro->sparkle_timers[2], static_cast<int>(third) - 1);
    EXPECT_EQ(intro->sparkle_timers[3], 0);
    EXPECT_EQ(intro->sparkle_timers[4], static_cast<int>(fifth) - 1);
}

TEST_F(TitleWorld, ASparkleTwinklesAtItsPlaceOnlyOnceTheCharacterStands) {
    for (int character : {2, 3}) {
        // Each character frame gets a fresh world, so the dots from the first pass cannot satisfy
        // the second.
        init_globals();
        create_entity_lists();
        auto intro = quiet_landing_title(*this);
        intro->flash_state = 2;
        intro->mekanox_frame = character;
        // Only the fourth sparkle is about to fire.
        intro->sparkle_timers = {0, 0, 0, 2, 0};
        c_Intro::update();
        // With character frame 2 no sparkle is made at all.
        if (character < 3) {
            EXPECT_TRUE(enemy_shot_list->empty());
            continue;
        }
        ASSERT_FALSE(enemy_shot_list->empty());
        const auto& sparkle = enemy_shot_list->first();
        // The fourth sparkle is a kind-68 shot at (271, 183).
        EXPECT_EQ(sparkle->kind, 68);
        EXPECT_EQ(sparkle->x, 271);
        EXPECT_EQ(sparkle->y, 183);
    }
}

// ---- Full-screen size digits -------------------------------------------------------------------------

struct DigitsCase {
    const char16_t* width;
    const char16_t* height;
    // The value both digit arrays hold in their fourth entry before the read.
    int old_fourth;  // the fourth entries before the read
    std::array<int, 4> width_digits;
    std::array<int, 4> height_digits;
};

class ResolutionDigits : public TitleWorld, public ::testing::WithParamInterface<DigitsCase> {};

TEST_P(ResolutionDigits, DigitsAreFramesZeroIsTenShortTextsReadAsZero) {
    const DigitsCase& c = GetParam();
    auto intro = make_title(0, 0);
    // Only the fourth entry is given an earlier value, since the cases show it is the one entry a
    // short text leaves alone.
    intro->width_digits = {0, 0, 0, c.old_fourth};
    intro->height_digits = {0, 0, 0, c.old_fourth};
    fullscreen_width_text = c.width;
    fullscreen_height_text = c.height;
    c_Intro::read_resolution_digits(intro);
    EXPECT_EQ(intro->width_digits, c.width_digits);
    EXPECT_EQ(intro->height_digits, c.height_digits);
}

// The first three entries come from the first three characters, with a 0, a non-digit or a
// character past the text's end all giving frame 10. The fourth is read only from a four-character
// text; otherwise the earlier entry stays, and an earlier 0 shows as 10. For example, 64 with 5
// before gives 6, 4, 10, 5.
INSTANTIATE_TEST_SUITE_P(
    Texts, ResolutionDigits,
    ::testing::Values(DigitsCase{u"1920", u"1080", 7, {1, 9, 2, 10}, {1, 10, 8, 10}},
                      DigitsCase{u"1024", u"768", 7, {1, 10, 2, 4}, {7, 6, 8, 7}},
                      DigitsCase{u"800", u"600", 0, {8, 10, 10, 10}, {6, 10, 10, 10}},
                      DigitsCase{u"64", u"48", 5, {6, 4, 10, 5}, {4, 8, 10, 5}},
                      DigitsCase{u"", u"9", 0, {10, 10, 10, 10}, {9, 10, 10, 10}},
                      DigitsCase{u"8x0", u"60", 3, {8, 10, 10, 3}, {6, 10, 10, 3}}));

TEST_F(TitleWorld, DigitsAreReadEveryUpdateOnlyInFullScreenWithTheResolutionSections) {
    fullscreen_width_text = u"1280";
    fullscreen_height_text = u"1024";
    // With mode 1 the update reads 1 from 1280 into the first width digit; with mode 2 that digit
    // stays 0.
    for (int mode : {1, 2}) {
        init_globals();
        create_entity_lists();
        graphics_mode = mode;
        // init_globals runs inside the loop, so the width text is set again after it.
        fullscreen_width_text = u"1280";
        auto intro = make_title(1, 700);
        c_Intro::update();
        EXPECT_EQ(intro->width_digits[0], mode == 1 ? 1 : 0) << mode;
    }
}

}  // namespace test_title_timeline
}  // namespace zv
