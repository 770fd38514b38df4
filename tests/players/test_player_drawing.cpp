// What a side-view player puts on screen, read from the render device's draw record: the body a
// state and its fields show, the look's offsets, the blink, the turned poses of the alternate
// sprites, the muzzle sparks, the full-charge spark and the release flashes with their lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor_draw_test_support.h"
#include "content/asset_catalogue.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/world.h"
#include "players/player.h"
#include "players/player_drawing.h"
#include "players/player_passes.h"
#include "shell/hud.h"

namespace zv::test {
namespace test_player_drawing {

// Fixture whose helpers build a player, clear the render device's draw record, draw, and return
// the record as lines such as "img_player_atlas_p1_1 0 (100,49)". A line is image, frame and
// position, with " add" appended for additive blending and " turned" plus the angle for rotated
// poses.
class PlayerDrawing : public ActorDrawWorld {
protected:
    // Player 1 standing at (100, 50), weapon 1, nothing fired, in look 0.
    static std::shared_ptr<c_player> player_at(int index = 0, float x = 100.0f, float y = 50.0f) {
        // Only the fields below are set, and every other field keeps the c_player default. State 1
        // is "stand right" in the state table, so a bare player_at() draws one body line at
        // (100,49).
        auto p = std::make_shared<c_player>();
        p->player_index = index;
        p->state = 1;
        p->weapon = 1;
        p->x = x;
        p->y = y;
        return p;
    }
    // Sets current_player before drawing, as draw_players does: ThePlayersLayerDrawsPlayerTwoFirst
    // shows draw_players leaves current_player at the last player it drew.
    static Lines draw(const std::shared_ptr<c_player>& p) {
        // Cleared first so that drawn() returns this draw's lines only and nothing left by an
        // earlier case.
        fw_draw_record_clear();
        current_player = p;
        c_player::draw(p);
        return drawn();
    }
    // Calls draw_body alone, with a pose name and position given by the caller, so the state
    // table, the muzzle spark and the charge effects play no part in what comes back.
    static Lines body(const std::shared_ptr<c_player>& p, const char16_t* pose, float x = 100.0f,
                      float y = 50.0f) {
        fw_draw_record_clear();
        c_player::draw_body(p, pose, x, y);
        return drawn();
    }
};

// ---- The state table ---------------------------------------------------------------------

struct StateCase {
    // Shown by SCOPED_TRACE when a case fails.
    const char* name;
    int state;
    // sit_zone matters only in states 5 and 6: 1 is seated, 0 is lying, 2 draws nothing. fall_kind
    // matters only in 7 and 8: 0 somersault, 1 plain fall, 2 nothing. state_timer splits exit walk
    // 17 into standing at 450 and running at 451.
    int sit_zone, fall_kind, state_timer;
    // Empty when the case must draw nothing at all.
    Lines lines;
};

// Each case draws through c_player::draw, so the state picks the pose name and then the body row.
// For example, lying left (state 6, zone 0) and lying right (state 5, zone 0) both use image p1_5,
// with frames 1 and 0 at (90,67) and (89,67).
TEST_F(PlayerDrawing, EachStateShowsItsBodyAndItsMuzzleSpark) {
    // Firing weapon 1 (cadence 1) with gun pose 0, which no muzzle row names: a case's lines are
    // the body alone, so a muzzle spark drawn for a state without one would show.
    const StateCase cases[] = {
        {"stand right", 1, 0, 0, 0, {"img_player_atlas_p1_1 0 (100,49)"}},
        {"stand left", 2, 0, 0, 0, {"img_player_atlas_p1_2 0 (94,49)"}},
        {"run right", 3, 0, 0, 0, {"img_player_atlas_p1_3 2 (94,46)"}},
        {"run left", 4, 0, 0, 0, {"img_player_atlas_p1_4 2 (97,46)"}},
        {"seated right", 5, 1, 0, 0, {"img_player_atlas_p1_6 0 (100,56)"}},
        {"lying right", 5, 0, 0, 0, {"img_player_atlas_p1_5 0 (89,67)"}},
        {"state 5 out of the kneeling zones", 5, 2, 0, 0, {}},
        {"seated left", 6, 1, 0, 0, {"img_player_atlas_p1_7 0 (93,56)"}},
        {"lying left", 6, 0, 0, 0, {"img_player_atlas_p1_5 1 (90,67)"}},
        {"somersault right", 7, 0, 0, 0, {"img_player_atlas_p1_8 2 (109,68)"}},
        {"plain fall right", 7, 0, 1, 0, {"img_player_atlas_p1_3 1 (94,46)"}},
        {"unknown fall", 7, 0, 2, 0, {}},
        {"somersault left", 8, 0, 0, 0, {"img_player_atlas_p1_8 2 (109,68)"}},
        {"plain fall left", 8, 0, 1, 0, {"img_player_atlas_p1_4 1 (97,46)"}},
        {"aiming up right", 9, 0, 0, 0, {"img_player_atlas_p1_10 0 (104,38)"}},
        {"aiming up left", 10, 0, 0, 0, {"img_player_atlas_p1_11 0 (99,38)"}},
        {"water right", 11, 0, 0, 0, {"img_player_atlas_p1_18 2 (97,38)"}},
        {"water left", 12, 0, 0, 0, {"img_player_atlas_p1_19 2 (93,38)"}},
        {"dying right", 13, 0, 0, 0, {"img_player_atlas_p1_20 2 (110,67)"}},
        {"dying left", 14, 0, 0, 0, {"img_player_atlas_p1_21 2 (108,67)"}},
        {"dead right", 15, 0, 0, 0, {"img_player_atlas_p1_22 0 (94,66)"}},
        {"dead left", 16, 0, 0, 0, {"img_player_atlas_p1_22 1 (93,66)"}},
        {"exit walk standing", 17, 0, 0, 450, {"img_player_atlas_p1_1 0 (100,49)"}},
        {"exit walk running", 17, 0, 0, 451, {"img_player_atlas_p1_3 2 (94,46)"}},
        {"exit walk 19 running", 19, 0, 0, 451, {"img_player_atlas_p1_3 2 (94,46)"}},
        {"exit walk 21 standing", 21, 0, 0, 0, {"img_player_atlas_p1_1 0 (100,49)"}},
        {"exit walk 28 running", 28, 0, 0, 900, {"img_player_atlas_p1_3 2 (94,46)"}},
        {"exit jump", 18, 0, 0, 0, {"img_player_atlas_p1_8 2 (109,68)"}},
        {"exit stand", 23, 0, 0, 0, {"img_player_atlas_p1_1 0 (100,49)"}},
        {"exit run left", 24, 0, 0, 0, {"img_player_atlas_p1_4 2 (97,46)"}},
        {"exit run right", 25, 0, 0, 0, {"img_player_atlas_p1_3 2 (94,46)"}},
        {"exit 31", 31, 0, 0, 0, {"img_player_atlas_p1_3 2 (94,46)"}},
        {"exit 32", 32, 0, 0, 0, {"img_player_atlas_p1_4 2 (97,46)"}},
        {"exit 33", 33, 0, 0, 0, {"img_player_atlas_p1_2 0 (94,49)"}},
        {"exit 34", 34, 0, 0, 0, {"img_player_atlas_p1_3 2 (94,46)"}},
        {"exit 35", 35, 0, 0, 0, {"img_player_atlas_p1_4 2 (97,46)"}},
        {"exit 36", 36, 0, 0, 0, {"img_player_atlas_p1_2 0 (94,49)"}},
        {"state 20", 20, 0, 0, 0, {}},
        {"state 22", 22, 0, 0, 0, {}},
        {"state 27", 27, 0, 0, 0, {}},
        {"state 29", 29, 0, 0, 0, {}},
        {"state 30", 30, 0, 0, 0, {}},
        {"state 37", 37, 0, 0, 0, {}},
        {"out of the game", 999, 0, 0, 0, {}},
        {"state 0", 0, 0, 0, 0, {}},
    };
    // A new player each case, so no field set by one case leaks into the next.
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = player_at();
        p->state = c.state;
        p->sit_zone = c.sit_zone;
        p->fall_kind = c.fall_kind;
        p->state_timer = c.state_timer;
        // Step 2 shows as frame 2 in the running, somersault, water and dying rows. The standing,
        // seated, lying, aiming-up and dead rows ignore it and show frame 0.
        p->anim_step = 2;
        // The somersault body needs a spin direction: TheAlternateSpritesTurn... shows spin_dir 0
        // in state 7 drawing nothing.
        p->spin_dir = 1;
        p->gun_pose = 0;
        p->fire_cadence = 1;
        EXPECT_EQ(draw(p), c.lines);
        // Each state's draw must also leave the device in the state the base fixture's
        // expect_plain_state checks.
        expect_plain_state();
    }
}

// Like StateCase, with the gun fields that choose which muzzle row holds.
struct MuzzleNameCase {
    const char* name;
    int state, sit_zone, fall_kind, gun_pose, aim, aim_lock;
    Lines lines;
};

// The pose name the state gives is used twice, for the body and for the muzzle row. A state whose
// name has no body, such as state 5 in zone 7, therefore draws no spark either.
TEST_F(PlayerDrawing, TheStateChoosesTheMuzzleSparksPose) {
    const MuzzleNameCase cases[] = {
        {"standing", 1, 0, 0, 1, 0, 0, {"img_player_atlas_p1_1 0 (100,49)", "img_gun_spark 6 (129,61)"}},
        {"running left", 4, 0, 0, 6, 0, 0, {"img_player_atlas_p1_17 0 (93,46)", "img_gun_spark 9 (89,61)"}},
        {"seated uses the sit row", 5, 1, 0, 1, 0, 0, {"img_player_atlas_p1_6 0 (100,56)", "img_gun_spark 6 (129,69)"}},
        {"lying uses the lay row", 5, 0, 0, 1, 0, 0, {"img_player_atlas_p1_5 0 (89,67)", "img_gun_spark 6 (134,75)"}},
        {"no body, no spark", 5, 7, 0, 1, 0, 0, {}},
        // The somersault body with the somersault's gun.
        {"somersault", 7, 0, 0, 5, 0, 0, {"img_player_atlas_p1_8 0 (109,68)", "img_gun_spark 6 (119,66)"}},
        // "jump right" is asked for even when the fall kind gives no body; no row holds then.
        {"unknown fall", 7, 0, 3, 5, 0, 0, {}},
        {"plain fall left aiming up", 8, 0, 1, 14, 3, 0, {"img_player_atlas_p1_11 0 (99,38)", "img_gun_spark 18 (103,32)"}},
        {"water", 11, 0, 0, 7, 0, 0, {"img_player_atlas_p1_18 0 (97,38)"}},
        {"dying shows no spark", 13, 0, 0, 1, 0, 0, {"img_player_atlas_p1_20 0 (110,67)"}},
    };
    // Uses the default anim_step and the default fire counters, so only the muzzle spark joins the
    // body.
    for (const MuzzleNameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = player_at();
        p->state = c.state;
        p->sit_zone = c.sit_zone;
        p->fall_kind = c.fall_kind;
        p->gun_pose = c.gun_pose;
        p->aim = c.aim;
        p->aim_lock = c.aim_lock;
        p->spin_dir = 1;
        p->fire_cadence = 1;
        EXPECT_EQ(draw(p), c.lines);
    }
}

// State 26 is the finish pose. With two players in play, index 1 faces left (image p2_11 at
// (99,38)). Otherwise the player faces right (image _10 at (104,38)), including the case of 0
// players in play.
TEST_F(PlayerDrawing, AtTheFinishTwoPlayersFaceEachOtherAndOneFacesRight) {
    struct Case {
        int players, index;
        Lines lines;
    } cases[] = {
        {1, 0, {"img_player_atlas_p1_10 0 (104,38)"}},
        {1, 1, {"img_player_atlas_p2_10 0 (104,38)"}},
        {0, 1, {"img_player_atlas_p2_10 0 (104,38)"}},
        {2, 0, {"img_player_atlas_p1_10 0 (104,38)"}},
        {2, 1, {"img_player_atlas_p2_11 0 (99,38)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " players, index " + std::to_string(c.index));
        // A global read by the state choice, so each case sets it before drawing.
        players_in_play = c.players;
        const auto p = player_at(c.index);
        p->state = 26;
        // Also checks that state 26 never adds a spark.
        p->gun_pose = 3;  // an aiming-up gun: still no muzzle spark in the finish pose
        p->fire_cadence = 1;
        EXPECT_EQ(draw(p), c.lines);
    }
}

TEST_F(PlayerDrawing, TheLastExitWalksDrawAtWholePixels) {
    struct Case {
        int state;
        float x, y;
        Lines lines;
    } cases[] = {
        {31, 100.75f, 50.5f, {"img_player_atlas_p1_3 0 (94,46)"}},
        {32, 100.75f, 50.5f, {"img_player_atlas_p1_4 0 (97,46)"}},
        {33, 100.75f, 50.99f, {"img_player_atlas_p1_2 0 (94,49)"}},
        {36, -3.5f, -0.5f, {"img_player_atlas_p1_2 0 (-9,-1)"}},  // toward zero, not down
        // The other walks keep the fraction.
        {25, 100.75f, 50.5f, {"img_player_atlas_p1_3 0 (94.75,46.5)"}},
    };
    // State 25 keeps the fraction: 100.75 - 6 = 94.75 and 50.5 - 4 = 46.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        const auto p = player_at(0, c.x, c.y);
        p->state = c.state;
        EXPECT_EQ(draw(p), c.lines);
    }
}

// ---- Blink ----------------------------------------------------------------------------------

TEST_F(PlayerDrawing, ABlinkingPlayerShowsOnOneFrameInThreeButItsChargeAlways) {
    // Standing and firing weapon 1 with a full charge: body, muzzle spark, full-charge spark.
    const Lines body_and_spark = {"img_player_atlas_p1_1 0 (100,49)", "img_gun_spark 6 (129,61)"};
    // The full-charge spark at the stand-right place, drawn whatever the blink hides.
    const std::string charge = "img_player_effects_14 0 (126,61)";
    // no_hit 0 always shows the body. no_hit 1 shows it only when anim_clock_3 is 0. no_hit 2 and
    // -1 never show it.
    struct Case {
        int no_hit, clock;
        bool body;
    } cases[] = {
        {0, 0, true}, {0, 1, true}, {0, 2, true}, {1, 0, true}, {1, 1, false},
        {1, 2, false}, {2, 0, false}, {2, 1, false}, {-1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("no_hit " + std::to_string(c.no_hit) + ", clock " + std::to_string(c.clock));
        // A global clock, set before each draw.
        anim_clock_3 = c.clock;
        const auto p = player_at();
        p->no_hit = c.no_hit;
        p->gun_pose = 1;
        p->fire_cadence = 1;
        // 31 is past weapon 1's threshold: TheFullChargeSpark... draws nothing at 30 and the spark
        // at 31.
        p->fire_counter = 31;
        // The charge spark takes its place from prev_state, here 1 (stand right), and not from the
        // current state.
        p->prev_state = 1;
        // With no body, the muzzle spark goes too, so the charge line is the only one left.
        Lines expected = c.body ? body_and_spark : Lines{};
        expected.push_back(charge);
        EXPECT_EQ(draw(p), expected);
    }
}

// State 12 (water left) still shows the charge spark and the release flash. From state 13 (dying)
// up, including the out-of-game 999, the draw shows none of the gun's effects.
TEST_F(PlayerDrawing, NothingOfTheGunShowsFromTheFirstDyingFrame) {
    for (int state : {12, 13, 14, 15, 16, 17, 999}) {
        SCOPED_TRACE(state);
        const auto p = player_at();
        p->state = state;
        // With the body hidden, any line in the record can only come from the gun effects.
        p->no_hit = 2;  // no body either: only the gun effects could show
        p->fire_counter = 31;
        p->prev_state = 1;
        // Release pose 1 with the default release frame shows img_a_spark2 frame 0 at (132,61).
        p->release_pose = 1;
        const Lines lines = draw(p);
        if (state < 13) {
            // The charge spark at its stand-right place, and then the flash.
            EXPECT_EQ(lines, (Lines{"img_player_effects_14 0 (126,61)", "img_a_spark2 0 (132,61)"}));
        } else {
            EXPECT_EQ(lines, Lines{});
        }
    }
}

// With additive_effects at 1, the muzzle spark, the charge spark and the release flash gain "
// add", while the body stays plain.
TEST_F(PlayerDrawing, TheChargeAndFlashDrawAdditivelyWithTheOption) {
    additive_effects = 1;
    const auto p = player_at();
    p->gun_pose = 1;
    p->fire_cadence = 1;
    p->fire_counter = 31;
    p->prev_state = 1;
    p->release_pose = 1;
    EXPECT_EQ(draw(p), (Lines{"img_player_atlas_p1_1 0 (100,49)", "img_gun_spark 6 (129,61) add",
                              "img_player_effects_14 0 (126,61) add", "img_a_spark2 0 (132,61) add"}));
    // After the additive draws, the device must still pass expect_plain_state.
    expect_plain_state();
}

// ---- Body rows --------------------------------------------------------------------------------

struct BodyCase {
    // pose is the name given to draw_body. lock, aim and gun go to aim_lock, aim and gun_pose.
    // frame is the firing frame, step the animation step, and look the player's sheet variant.
    const char* name;
    const char16_t* pose;
    int lock, aim, gun, frame, step, look;
    Lines lines;
};

// A row is chosen by pose name, lock, aim and gun pose, and the frame comes from the step or the
// firing frame. Looks 1 and 2 move "stand right" one pixel left (100 to 99). When two rows hold,
// both draw in table order. A frame outside the image's range draws nothing.
TEST_F(PlayerDrawing, TheBodyRowsPickFrameAndOffsetByLockAimGunAndLook) {
    const BodyCase cases[] = {
        {"stand right, firing frame", u"stand right", 0, 0, 0, 1, 0, 0, {"img_player_atlas_p1_1 1 (100,49)"}},
        {"stand right, look 1", u"stand right", 0, 0, 0, 0, 0, 1, {"img_player_atlas_p1_1 0 (99,49)"}},
        {"stand right, look 2", u"stand right", 0, 0, 0, 0, 0, 2, {"img_player_atlas_p1_1 0 (99,49)"}},
        {"simple stand ignores the firing frame", u"simple stand right", 0, 0, 0, 1, 0, 1, {"img_player_atlas_p1_1 0 (99,49)"}},
        {"run right", u"run right", 0, 0, 0, 0, 5, 0, {"img_player_atlas_p1_3 5 (94,46)"}},
        {"run right aiming up-forward, firing", u"run right", 0, 1, 11, 1, 3, 0, {"img_player_atlas_p1_12 9 (94,45)"}},
        {"run right aiming down-forward", u"run right", 0, 2, 9, 0, 4, 0, {"img_player_atlas_p1_14 4 (94,46)"}},
        {"run right firing forward", u"run right", 0, 0, 5, 1, 1, 0, {"img_player_atlas_p1_16 7 (95,46)"}},
        // Two lines hold: both frames, in table order.
        {"run right aiming up with gun pose 5", u"run right", 0, 1, 5, 0, 1, 0,
         {"img_player_atlas_p1_12 1 (94,45)", "img_player_atlas_p1_16 1 (95,46)"}},
        {"locked run right stands", u"run right", 1, 0, 0, 0, 3, 0, {"img_player_atlas_p1_1 0 (100,49)"}},
        {"locked run right stands, look 1", u"run right", 1, 0, 0, 0, 3, 1, {"img_player_atlas_p1_1 0 (99,49)"}},
        {"locked up-forward", u"run right", 1, 1, 0, 1, 0, 0, {"img_player_atlas_p1_23 1 (98,44)"}},
        {"locked down-forward, look 2", u"run right", 1, 2, 0, 0, 0, 2, {"img_player_atlas_p1_23 2 (97,44)"}},
        {"locked firing forward", u"run right", 1, 0, 5, 1, 0, 0, {"img_player_atlas_p1_1 1 (100,49)"}},
        {"lock 2 draws nothing", u"run right", 2, 0, 0, 0, 0, 0, {}},
        {"gun pose 7 while running draws nothing", u"run right", 0, 0, 7, 0, 0, 0, {}},
        {"run left firing forward", u"run left", 0, 0, 6, 1, 2, 0, {"img_player_atlas_p1_17 8 (93,46)"}},
        {"locked run left up-forward, look 1", u"run left", 1, 1, 0, 0, 0, 1, {"img_player_atlas_p1_23 6 (96,44)"}},
        {"locked run left down-forward", u"run left", 1, 2, 0, 1, 0, 0, {"img_player_atlas_p1_23 9 (95,44)"}},
        {"locked run left firing", u"run left", 1, 0, 6, 0, 0, 0, {"img_player_atlas_p1_2 0 (94,49)"}},
        {"simple run left", u"simple run left", 1, 1, 6, 1, 4, 0, {"img_player_atlas_p1_4 4 (97,46)"}},
        {"sit right, look 1", u"sit right", 0, 0, 0, 1, 0, 1, {"img_player_atlas_p1_6 1 (99,56)"}},
        {"locked sit right", u"sit right", 1, 0, 0, 1, 0, 0, {"img_player_atlas_p1_23 5 (98,44)"}},
        {"lay right firing", u"lay right", 0, 0, 0, 1, 0, 0, {"img_player_atlas_p1_5 2 (89,67)"}},
        {"locked lay right", u"lay right", 1, 0, 0, 0, 0, 1, {"img_player_atlas_p1_23 4 (97,44)"}},
        {"lock down right", u"lock down right", 1, 0, 0, 1, 0, 0, {"img_player_atlas_p1_23 13 (98,44)"}},
        {"lock down right unlocked", u"lock down right", 0, 0, 0, 1, 0, 0, {}},
        {"sit left, look 2", u"sit left", 0, 0, 0, 0, 0, 2, {"img_player_atlas_p1_7 0 (94,56)"}},
        {"locked sit left", u"sit left", 1, 0, 0, 1, 0, 0, {"img_player_atlas_p1_23 11 (95,44)"}},
        {"lay left firing", u"lay left", 0, 0, 0, 1, 0, 0, {"img_player_atlas_p1_5 3 (90,67)"}},
        {"locked lay left, look 1", u"lay left", 1, 0, 0, 0, 0, 1, {"img_player_atlas_p1_23 10 (96,44)"}},
        {"lock down left", u"lock down left", 1, 0, 0, 0, 0, 2, {"img_player_atlas_p1_23 14 (96,44)"}},
        {"fall right", u"fall right", 0, 0, 0, 1, 4, 0, {"img_player_atlas_p1_3 1 (94,46)"}},
        {"fall right up-forward firing", u"fall right", 0, 1, 11, 1, 4, 0, {"img_player_atlas_p1_12 7 (94,45)"}},
        {"fall right down-forward", u"fall right", 0, 2, 9, 0, 4, 0, {"img_player_atlas_p1_14 1 (94,46)"}},
        {"fall right aiming up", u"fall right", 0, 3, 13, 1, 4, 0, {"img_player_atlas_p1_10 1 (104,38)"}},
        {"fall right firing forward", u"fall right", 0, 0, 5, 1, 4, 0, {"img_player_atlas_p1_16 7 (95,46)"}},
        {"fall left", u"fall left", 0, 0, 0, 0, 4, 0, {"img_player_atlas_p1_4 1 (97,46)"}},
        {"fall left up-forward", u"fall left", 0, 1, 12, 0, 4, 0, {"img_player_atlas_p1_13 1 (97,45)"}},
        {"fall left down-forward firing", u"fall left", 0, 2, 10, 1, 4, 0, {"img_player_atlas_p1_15 7 (97,46)"}},
        {"fall left aiming up", u"fall left", 0, 3, 14, 0, 4, 0, {"img_player_atlas_p1_11 0 (99,38)"}},
        {"fall left firing forward", u"fall left", 0, 0, 6, 0, 4, 0, {"img_player_atlas_p1_17 1 (93,46)"}},
        {"shotup right firing", u"shotup right", 0, 3, 3, 1, 0, 0, {"img_player_atlas_p1_10 1 (104,38)"}},
        {"shotup left", u"shotup left", 0, 3, 4, 0, 0, 0, {"img_player_atlas_p1_11 0 (99,38)"}},
        {"water right firing", u"water right", 0, 0, 7, 1, 3, 0, {"img_player_atlas_p1_18 7 (97,38)"}},
        {"water left", u"water left", 0, 0, 0, 0, 3, 0, {"img_player_atlas_p1_19 3 (93,38)"}},
        {"water left firing", u"water left", 0, 0, 8, 1, 1, 0, {"img_player_atlas_p1_19 5 (93,38)"}},
        {"water right, wrong gun", u"water right", 0, 0, 8, 1, 1, 0, {}},
        {"dead right", u"dead right", 1, 1, 1, 1, 1, 1, {"img_player_atlas_p1_22 0 (94,66)"}},
        {"dead left", u"dead left", 1, 1, 1, 1, 1, 1, {"img_player_atlas_p1_22 1 (93,66)"}},
        {"a muzzle-only name has no body", u"jump right", 0, 0, 0, 0, 0, 0, {}},
        {"an unknown name", u"Stand right", 0, 0, 0, 0, 0, 0, {}},
        {"the empty name", u"", 0, 0, 0, 0, 0, 0, {}},
        {"a runaway step asks for no frame", u"run right", 0, 1, 0, 1, 1 << 30, 0, {}},
        {"a runaway firing frame", u"run left", 0, 2, 0, -(1 << 30), 0, 0, {}},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Player 1's look is a global, and draw_body copies it into the player's colour.
        p1_sheet_variant = c.look;
        const auto p = player_at();
        p->aim_lock = c.lock;
        p->aim = c.aim;
        p->gun_pose = c.gun;
        p->anim_frame = c.frame;
        p->anim_step = c.step;
        EXPECT_EQ(body(p, c.pose), c.lines);
        // The look is written to colour even when no body row holds.
        EXPECT_EQ(p->colour, c.look);
    }
}

// Each index has its own image set (p1_ or p2_) and its own look. Look 2 gives player 2 the same
// one-pixel shift, (99,49).
TEST_F(PlayerDrawing, EachPlayerDrawsFromItsOwnSetsInItsOwnLook) {
    p1_sheet_variant = 0;
    p2_sheet_variant = 2;
    const auto one = player_at(0);
    const auto two = player_at(1);
    EXPECT_EQ(body(one, u"stand right"), Lines{"img_player_atlas_p1_1 0 (100,49)"});
    EXPECT_EQ(one->colour, 0);
    EXPECT_EQ(body(two, u"stand right"), Lines{"img_player_atlas_p2_1 0 (99,49)"});
    EXPECT_EQ(two->colour, 2);
    // Any other index draws nothing and keeps its colour.
    const auto stray = player_at(2);
    stray->colour = 7;
    EXPECT_EQ(body(stray, u"stand right"), Lines{});
    EXPECT_EQ(stray->colour, 7);
}

// A dive_timer of 4 or more hides the water body. The muzzle spark still draws, at (129,61), in
// every case.
TEST_F(PlayerDrawing, ADiveOfFourFramesHidesTheWaterBodyButNotTheGun) {
    for (int dive : {0, 3, 4, 5}) {
        SCOPED_TRACE(dive);
        const auto p = player_at();
        p->state = 11;
        p->dive_timer = dive;
        p->gun_pose = 7;
        p->anim_step = 3;
        p->fire_cadence = 1;
        Lines expected;
        if (dive < 4) expected.push_back("img_player_atlas_p1_18 3 (97,38)");
        expected.push_back("img_gun_spark 6 (129,61)");
        EXPECT_EQ(draw(p), expected);
    }
}

// The lock frame (p1_23 frame 13) is drawn by draw_particles_and_player_shots, and the body (p1_23
// frame 5) by draw_players. Calling them in this order puts the lock frame under the body.
TEST_F(PlayerDrawing, TheLockedCrouchShowsItsLockFrameUnderTheBody) {
    // Both layer passes read player_list, so the player must be in the list, not only passed in.
    player_list->add_last(player_at());
    const auto p = player_list->last();
    p->state = 5;
    p->sit_zone = 1;
    p->aim_lock = 1;
    p->anim_frame = 1;
    fw_draw_record_clear();
    draw_particles_and_player_shots();
    draw_players();
    EXPECT_EQ(drawn(), (Lines{"img_player_atlas_p1_23 13 (98,44)", "img_player_atlas_p1_23 5 (98,44)"}));
}

// Player two is placed at the head of the list and is drawn first. current_player is left at
// player one, the last player drawn.
TEST_F(PlayerDrawing, ThePlayersLayerDrawsPlayerTwoFirst) {
    auto one = player_at(0, 10.0f, 20.0f);
    auto two = player_at(1, 30.0f, 40.0f);
    player_list->add_last(one);
    player_list->add_first(two);
    fw_draw_record_clear();
    draw_players();
    EXPECT_EQ(drawn(), (Lines{"img_player_atlas_p2_1 0 (30,39)", "img_player_atlas_p1_1 0 (10,19)"}));
    EXPECT_EQ(current_player, one);
}

// ---- Turned poses -------------------------------------------------------------------------------

struct TurnCase {
    // alt is the alt_sprites option, and spin_dir the somersault direction.
    const char* name;
    int index, state, spin_dir, alt;
    Lines lines;
};

// With alt_sprites at 1, somersault (7, 8) and dying (13, 14) draw img_player_effects_24 first,
// with frame 0 to 7 by pose and player. The body follows at frame 0, turned by spin_angle. With 0,
// the body uses anim_step as its frame. A value of 2 draws no dying body.
TEST_F(PlayerDrawing, TheAlternateSpritesTurnOneFrameAfterAMarkerForTheClient) {
    const TurnCase cases[] = {
        {"somersault right, frames", 0, 7, 1, 0, {"img_player_atlas_p1_8 5 (109,68)"}},
        {"somersault right, p1", 0, 7, 1, 1, {"img_player_effects_24 0 (109,68)", "img_player_atlas_p1_8 0 (109,68) turned -42"}},
        {"somersault right, p2", 1, 7, 1, 1, {"img_player_effects_24 1 (109,68)", "img_player_atlas_p2_8 0 (109,68) turned -42"}},
        {"somersault left, p1", 0, 8, 2, 1, {"img_player_effects_24 2 (109,68)", "img_player_atlas_p1_9 0 (109,68) turned -42"}},
        {"somersault left, p2", 1, 8, 2, 1, {"img_player_effects_24 3 (109,68)", "img_player_atlas_p2_9 0 (109,68) turned -42"}},
        {"no spin direction", 0, 7, 0, 1, {}},
        {"dying right, p1", 0, 13, 0, 1, {"img_player_effects_24 4 (110,67)", "img_player_atlas_p1_20 0 (110,67) turned -42"}},
        {"dying right, p2", 1, 13, 0, 1, {"img_player_effects_24 5 (110,67)", "img_player_atlas_p2_20 0 (110,67) turned -42"}},
        {"dying left, p1", 0, 14, 0, 1, {"img_player_effects_24 6 (108,67)", "img_player_atlas_p1_21 0 (108,67) turned -42"}},
        {"dying left, p2", 1, 14, 0, 1, {"img_player_effects_24 7 (108,67)", "img_player_atlas_p2_21 0 (108,67) turned -42"}},
        {"dying left, frames", 1, 14, 0, 0, {"img_player_atlas_p2_21 5 (108,67)"}},
        {"another option value", 0, 13, 0, 2, {}},
        // The other poses never turn.
        {"standing with the option", 0, 1, 1, 1, {"img_player_atlas_p1_1 0 (100,49)"}},
        {"dead with the option", 0, 15, 1, 1, {"img_player_atlas_p1_22 0 (94,66)"}},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        alt_sprites = c.alt;
        const auto p = player_at(c.index);
        p->state = c.state;
        p->spin_dir = c.spin_dir;
        // Shows in the record as "turned -42".
        p->spin_angle = -42;
        // Seen only in the frame-animation cases, as frame 5.
        p->anim_step = 5;
        EXPECT_EQ(draw(p), c.lines);
        expect_plain_state();
    }
}

// ---- Muzzle sparks ---------------------------------------------------------------------------

struct SparkCase {
    // The last group is the firing timing: cadence and laser_cadence, the fire counter, and
    // charge_phase.
    const char* name;
    const char16_t* pose;
    int weapon, gun, aim, lock, fall_kind, step;
    int cadence, laser_cadence, fire_counter, charge_phase;
    Lines lines;
};

// The frame is spark_base plus a per-pose base plus anim_step_3_3. Run right with weapon 1: 0 + 6
// + 1 = 7. With weapon 4: 24 + 6 + 1 = 31 on img_gun_spark2. A gun pose whose aim does not match,
// a cadence of 2 or charge_phase 2 all draw nothing.
TEST_F(PlayerDrawing, TheMuzzleSparkSitsAtTheGunOfThePose) {
    anim_step_3_3 = 1;
    const SparkCase cases[] = {
        {"weapon 1 running right", u"run right", 1, 5, 0, 0, 0, 0, 1, 0, 0, 0, {"img_gun_spark 7 (129,61)"}},
        {"weapon 1 between shots", u"run right", 1, 5, 0, 0, 0, 0, 2, 0, 0, 0, {}},
        {"weapon 4 running right", u"run right", 4, 5, 0, 0, 0, 0, 1, 0, 0, 0, {"img_gun_spark2 31 (129,61)"}},
        {"weapon 2 down-forward", u"run right", 2, 9, 2, 0, 0, 0, 1, 0, 0, 0, {"img_gun_spark2 1 (123,69)"}},
        {"aim not matching the gun pose", u"run right", 2, 9, 1, 0, 0, 0, 1, 0, 0, 0, {}},
        {"weapon 3 up-forward left", u"run left", 3, 12, 1, 0, 0, 0, 1, 0, 0, 0, {"img_gun_spark2 16 (96,43)"}},
        {"stand left", u"stand left", 1, 2, 0, 0, 0, 0, 1, 0, 0, 0, {"img_gun_spark 10 (89,61)"}},
        {"locked sit right points down", u"sit right", 1, 1, 0, 1, 0, 0, 1, 0, 0, 0, {"img_gun_spark 22 (107,81)"}},
        {"lay left", u"lay left", 1, 2, 0, 0, 0, 0, 1, 0, 0, 0, {"img_gun_spark 10 (84,75)"}},
        {"locked lay left", u"lay left", 1, 2, 0, 1, 0, 0, 1, 0, 0, 0, {"img_gun_spark 22 (110,81)"}},
        {"plain fall up", u"jump right", 1, 13, 3, 0, 1, 0, 1, 0, 0, 0, {"img_gun_spark 19 (114,32)"}},
        {"somersault up", u"jump right", 1, 13, 3, 0, 0, 0, 1, 0, 0, 0, {"img_gun_spark 19 (107,52)"}},
        {"somersault down left", u"jump left", 1, 16, 4, 0, 0, 0, 1, 0, 0, 0, {"img_gun_spark 22 (107,81)"}},
        {"somersault forward left", u"jump left", 1, 6, 0, 0, 0, 0, 1, 0, 0, 0, {"img_gun_spark 10 (98,66)"}},
        {"fall kind 2", u"jump left", 1, 6, 0, 0, 2, 0, 1, 0, 0, 0, {}},
        {"shotup left", u"shotup left", 1, 4, 3, 0, 0, 0, 1, 0, 0, 0, {"img_gun_spark 19 (103,32)"}},
        {"water right, step 2", u"water right", 1, 7, 0, 0, 0, 2, 1, 0, 0, 0, {"img_gun_spark 13 (124,43)"}},
        {"water left, step 1", u"water left", 1, 8, 0, 0, 0, 1, 1, 0, 0, 0, {"img_gun_spark 19 (104,32)"}},
        {"water, step 0", u"water left", 1, 8, 0, 0, 0, 0, 1, 0, 0, 0, {}},
        {"while a charged shot is delivered", u"run right", 1, 5, 0, 0, 0, 0, 1, 0, 0, 2, {}},
        {"laser standing, charging", u"stand right", 5, 1, 0, 0, 0, 0, 0, 14, 30, 0, {"img_laser_spark 3 (125,61)"}},
        {"laser cadence 15", u"stand right", 5, 1, 0, 0, 0, 0, 0, 15, 0, 0, {}},
        {"laser running, charging", u"run right", 5, 5, 0, 0, 0, 0, 0, 0, 1, 0, {}},
        {"laser running", u"run right", 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, {"img_laser_spark 3 (125,61)"}},
        {"laser somersault down-forward", u"jump right", 5, 9, 2, 0, 0, 0, 0, 0, 0, 0, {"img_laser_spark 3 (115,74)"}},
        {"laser locked sit left", u"sit left", 5, 2, 0, 1, 0, 0, 0, 0, 9, 0, {"img_laser_spark 3 (111,77)"}},
        {"weapon 6", u"stand right", 6, 1, 0, 0, 0, 0, 1, 0, 0, 0, {}},
        {"a body-only name", u"dead right", 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, {}},
    };
    for (const SparkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = player_at();
        p->weapon = c.weapon;
        // Weapon 4's offset into img_gun_spark2. Weapons 2 and 3 use the same image from 0.
        p->spark_base = c.weapon == 4 ? 24 : 0;
        p->gun_pose = c.gun;
        p->aim = c.aim;
        p->aim_lock = c.lock;
        p->fall_kind = c.fall_kind;
        p->anim_step = c.step;
        // Weapons 1 to 4 show the spark at cadence 1. The laser shows it at cadence 14 but not at
        // 15, and running with a counter of 1 shows nothing.
        p->fire_cadence = c.cadence;
        p->laser_cadence = c.laser_cadence;
        p->fire_counter = c.fire_counter;
        p->charge_phase = c.charge_phase;
        // The laser spark's frame is this field as it stands: every laser line reads frame 3.
        p->laser_spark_frame = 3;
        fw_draw_record_clear();
        // Called with an explicit position, so only the pose name and the fields decide the place.
        c_player::draw_muzzle_spark(p, c.pose, 100.0f, 50.0f);
        EXPECT_EQ(drawn(), c.lines);
        expect_plain_state();
    }
}

// Weapon 4 run right over anim_step_3_3 0, 1 and 2 gives 24 + 6 + step, so frames 30, 31 and 32.
// Each line must carry additive blend 1.
TEST_F(PlayerDrawing, TheMuzzleSparkFlickersThroughItsThreeFrames) {
    const auto p = player_at();
    p->weapon = 4;
    p->spark_base = 24;
    p->gun_pose = 5;
    p->fire_cadence = 1;
    additive_effects = 1;
    std::vector<int> frames;
    for (int step = 0; step < 3; ++step) {
        anim_step_3_3 = step;
        fw_draw_record_clear();
        c_player::draw_muzzle_spark(p, u"run right", 100.0f, 50.0f);
        for (const c_DrawRecord& r : fw_draw_record()) {
            frames.push_back(r.frame);
            // additive_effects 1 is recorded as blend 1.
            EXPECT_EQ(r.blend, 1);
        }
    }
    EXPECT_EQ(frames, (std::vector<int>{30, 31, 32}));
    expect_plain_state();
}

// ---- Full-charge spark ------------------------------------------------------------------------

struct ChargeCase {
    // The prev_ fields and fall_kind, lock and sit_zone choose the place from the pose the frame
    // began in.
    const char* name;
    int weapon, rapid, counter;
    int prev_state, prev_aim, prev_step, fall_kind, lock, sit_zone;
    Lines lines;
};

// The charge frame comes from a shared step counter. The expected frames show weapons 1 and 4
// reading anim_step_2_4 (1), weapons 2 and 5 anim_step_2_5 (2), and weapon 3 anim_step_2_8 (7).
TEST_F(PlayerDrawing, TheFullChargeSparkShowsAboveTheThresholdAtThePoseTheFrameBeganIn) {
    anim_step_2_4 = 1;
    anim_step_2_5 = 2;
    anim_step_2_8 = 7;
    // Thresholds as the cases show them: weapon 1 past 30, or past 20 rapid. Weapon 2 past 40.
    // Weapon 3 rapid past 70, and non-rapid 71 shows nothing. Weapon 4 past 50, with rapid 41
    // showing. Weapon 5 past 90, with rapid 80 showing nothing.
    const ChargeCase cases[] = {
        {"weapon 1 at 30", 1, 0, 30, 1, 0, 0, 0, 0, 0, {}},
        {"weapon 1 at 31", 1, 0, 31, 1, 0, 0, 0, 0, 0, {"img_player_effects_14 1 (126,61)"}},
        {"weapon 1 rapid at 21", 1, 1, 21, 2, 0, 0, 0, 0, 0, {"img_player_effects_14 1 (94,61)"}},
        {"weapon 2 at 40", 2, 0, 40, 1, 0, 0, 0, 0, 0, {}},
        {"weapon 2 at 41", 2, 0, 41, 3, 1, 0, 0, 0, 0, {"img_player_effects_12 2 (121,44)"}},
        {"weapon 3 rapid at 70", 3, 1, 70, 1, 0, 0, 0, 0, 0, {}},
        {"weapon 3 rapid at 71", 3, 1, 71, 4, 2, 0, 0, 0, 0, {"img_s_spark 7 (97,70)"}},
        {"weapon 3 at 71", 3, 0, 71, 1, 0, 0, 0, 0, 0, {}},
        {"weapon 4 at 51", 4, 0, 51, 5, 0, 0, 0, 0, 0, {"img_player_effects_8 1 (130,75)"}},
        {"weapon 4 rapid at 41 seated", 4, 1, 41, 5, 0, 0, 0, 0, 1, {"img_player_effects_8 1 (126,69)"}},
        // Locked: the gun points down whatever the zone.
        {"weapon 5 at 91 locked", 5, 0, 91, 5, 0, 0, 0, 1, 2, {"img_player_effects_10 2 (108,76)"}},
        {"weapon 5 rapid at 80", 5, 1, 80, 5, 0, 0, 0, 1, 0, {}},
        {"left, locked", 1, 0, 31, 6, 0, 0, 0, 1, 0, {"img_player_effects_14 1 (111,76)"}},
        {"left, lying", 1, 0, 31, 6, 0, 0, 0, 0, 0, {"img_player_effects_14 1 (90,75)"}},
        {"lock 2 has no place", 1, 0, 31, 6, 0, 0, 0, 2, 0, {}},
        {"plain fall, up", 1, 0, 31, 7, 3, 0, 1, 0, 0, {"img_player_effects_14 1 (115,38)"}},
        {"plain fall, down has no place", 1, 0, 31, 7, 4, 0, 1, 0, 0, {}},
        {"somersault, down", 1, 0, 31, 7, 4, 0, 0, 0, 0, {"img_player_effects_14 1 (109,76)"}},
        {"somersault left, down-forward", 1, 0, 31, 8, 2, 0, 0, 0, 0, {"img_player_effects_14 1 (101,73)"}},
        {"plain fall left, up-forward", 1, 0, 31, 8, 1, 0, 1, 0, 0, {"img_player_effects_14 1 (99,44)"}},
        {"fall kind 2", 1, 0, 31, 8, 1, 0, 2, 0, 0, {}},
        {"aiming up left", 1, 0, 31, 10, 0, 0, 0, 0, 0, {"img_player_effects_14 1 (104,38)"}},
        {"water right, step 2", 1, 0, 31, 11, 0, 2, 0, 0, 0, {"img_player_effects_14 1 (121,46)"}},
        {"water left, step 3", 1, 0, 31, 12, 0, 3, 0, 0, 0, {"img_player_effects_14 1 (94,61)"}},
        {"water, step 0", 1, 0, 31, 12, 0, 0, 0, 0, 0, {}},
        {"began dying", 1, 0, 31, 13, 0, 0, 0, 0, 0, {}},
        {"weapon 0", 0, 0, 99, 1, 0, 0, 0, 0, 0, {}},
    };
    for (const ChargeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = player_at();
        p->weapon = c.weapon;
        p->rapid = c.rapid;
        p->fire_counter = c.counter;
        p->prev_state = c.prev_state;
        p->prev_aim = c.prev_aim;
        p->prev_step = c.prev_step;
        p->fall_kind = c.fall_kind;
        p->aim_lock = c.lock;
        p->sit_zone = c.sit_zone;
        // The state the update has moved on to does not matter.
        p->state = 3;
        p->aim = 3;
        p->anim_step = 5;
        fw_draw_record_clear();
        c_player::draw_charge_spark(p);
        EXPECT_EQ(drawn(), c.lines);
    }
}

// ---- Release flashes ------------------------------------------------------------------------

struct FlashCase {
    // pose is release_pose. 0 means no release yet, and 31 is past the table.
    const char* name;
    int weapon, pose;
    Lines lines;
};

// A weapon 1 flash keeps the release point. Weapon 3 follows the player: 123 - 83 = 40 = 100 - 60
// and 40 - 10 = 30 = 50 - 20. Weapon 2 takes x from the player but keeps y from the release point
// (14 = 20 - 6).
TEST_F(PlayerDrawing, TheReleaseFlashSitsAtTheLivePositionOrTheReleasePoint) {
    // The player has moved from the release point (60, 20) to (100, 50); flash frame 1.
    const FlashCase cases[] = {
        {"weapon 1, up-forward: stays", 1, 19, {"img_a_spark4 1 (83,10)"}},
        {"weapon 3, up-forward: follows", 3, 19, {"img_s_spark4 1 (123,40)"}},
        {"weapon 2, up-forward: height stays", 2, 19, {"img_player_effects_13 1 (121,14)"}},
        {"weapon 4, up-forward", 4, 19, {"img_f_spark3 1 (127,38)"}},
        {"weapon 1, running left: height stays", 1, 4, {"img_a_spark2 6 (86,31)"}},
        {"weapon 1, somersault down: x stays", 1, 18, {"img_a_spark3 1 (69,85)"}},
        {"weapon 1, water up-forward left", 1, 22, {"img_a_spark4 6 (53,41)"}},
        {"weapon 2, water up-forward left", 2, 22, {"img_player_effects_13 1 (99,46)"}},
        {"weapon 1, down-forward left", 1, 26, {"img_a_spark4 16 (54,43)"}},
        {"weapon 3, down-forward left", 3, 26, {"img_s_spark4 25 (94,73)"}},
        {"weapon 4, somersault down-forward left", 4, 28, {"img_f_spark3 25 (94,80)"}},
        {"weapon 3, locked crouch left", 3, 30, {"img_s_spark3 9 (111,85)"}},
        {"weapon 1, locked crouch left", 1, 30, {"img_a_spark3 1 (71,85)"}},
        {"weapon 2, lying left", 2, 7, {"img_player_effects_13 1 (90,75)"}},
        {"weapon 5's flash is its own", 5, 1, {}},
        {"no release yet", 1, 0, {}},
        {"pose 31", 1, 31, {}},
        {"weapon 0", 0, 1, {}},
    };
    for (const FlashCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = player_at();
        p->weapon = c.weapon;
        p->release_pose = c.pose;
        // Frame 1 of the flash, which is inside every weapon's length.
        p->release_frame = 1;
        p->release_x = 60.0f;
        p->release_y = 20.0f;
        fw_draw_record_clear();
        c_player::draw_charge_spark(p);
        EXPECT_EQ(drawn(), c.lines);
    }
}

// draw_laser_flash places the flash from the position passed in. The player is put at (7, 8) so
// that using its own position would show.
TEST_F(PlayerDrawing, TheLaserFlashFollowsThePositionItIsGiven) {
    const FlashCase cases[] = {
        {"standing left", 5, 2, {"img_l_spark2 7 (82,61)"}},
        {"somersault up", 5, 17, {"img_l_spark2 13 (109,47)"}},
        {"down-forward left", 5, 26, {"img_l_spark2 43 (87,80)"}},
        {"locked crouch right", 5, 29, {"img_l_spark2 19 (108,90)"}},
        {"weapon 1", 1, 2, {}},
        {"no release yet", 5, 0, {}},
    };
    for (const FlashCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = player_at(0, 7.0f, 8.0f);  // the position passed in counts, not the player's
        p->weapon = c.weapon;
        p->release_pose = c.pose;
        p->release_frame = 1;
        p->release_x = 60.0f;
        p->release_y = 20.0f;
        fw_draw_record_clear();
        c_player::draw_laser_flash(p, 100.0f, 50.0f);
        EXPECT_EQ(drawn(), c.lines);
    }
}

// Over release_frame 0 to 20, the flash must show on frames 0 up to its length minus one and on no
// later frame. This gives weapon 1 five frames, 2 six, 3 and 4 eight, and 5 six.
TEST_F(PlayerDrawing, EachWeaponsReleaseFlashLastsItsLength) {
    struct Case {
        int weapon;
        int frames;
    } cases[] = {{1, 5}, {2, 6}, {3, 8}, {4, 8}, {5, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        const auto p = player_at();
        p->weapon = c.weapon;
        // Pose 13 has a flash for every weapon here, since each shows at least one frame.
        p->release_pose = 13;
        int shown = 0;
        // A respawn sets the counter to 20: nothing shows there either.
        for (int frame = 0; frame <= 20; ++frame) {
            p->release_frame = frame;
            fw_draw_record_clear();
            c_player::draw_gun_effects(p);
            if (!fw_draw_record().empty()) {
                // A frame shown after a gap makes frame differ from the count shown so far.
                EXPECT_EQ(frame, shown) << "the flash shows from its first frame without a gap";
                ++shown;
            }
        }
        EXPECT_EQ(shown, c.frames);
    }
}

// ---- The frames exist ----------------------------------------------------------------------------

// How many frames an image slot has in the asset catalogue.
int catalogue_frames(const std::string& slot) {
    // An image slot the catalogue lacks gives -1, so every frame drawn from it is reported as
    // outside.
    const AssetRow* row = find_row(slot);
    return row == nullptr ? -1 : row->frames;
}

// Draws every combination through c_player::draw and lists each frame that is negative or at or
// past the catalogue's frame count for its image.
TEST_F(PlayerDrawing, EveryFrameTheBodyAndItsGunAskForLiesInsideItsImage) {
    // Every state, pose field and counter over the ranges the update keeps them in, drawn from
    // strips of 64 frames, so that a frame past the real image's end still shows in the record.
    std::vector<std::string> outside;
    int draws = 0;
    for (int state = 1; state <= 36; ++state)
        for (int lock = 0; lock <= 1; ++lock)
            for (int aim = 0; aim <= 4; ++aim)
                for (int gun = 0; gun <= 16; ++gun)
                    for (int frame = 0; frame <= 1; ++frame)
                        for (int step = 0; step <= 7; ++step) {
                            // Running covers 3, 4 and the exit walks from 17 up, whose steps stop
                            // at 5. Water steps stop at 4.
                            const bool running = state == 3 || state == 4 || state >= 17;
                            const bool water = state == 11 || state == 12;
                            if (running && step > 5) continue;
                            if (water && step > 4) continue;
                            // Weapons 2 and 3 ask for the same frames as weapon 4 less its 24.
                            for (int weapon : {1, 4, 5}) {
                                const auto p = player_at();
                                p->state = state;
                                p->aim_lock = lock;
                                p->aim = aim;
                                p->gun_pose = gun;
                                p->anim_frame = frame;
                                p->anim_step = step;
                                // Derived from the frame loop, so both spin directions, both sit
                                // zones and both fall kinds are reached without more nested loops.
                                p->spin_dir = 1 + frame;
                                p->sit_zone = frame;
                                p->fall_kind = step & 1;
                                p->weapon = weapon;
                                p->spark_base = weapon == 4 ? 24 : 0;
                                p->fire_cadence = 1;
                                p->laser_spark_frame = 6;
                                // A counter of 0 keeps the full-charge spark off. Its frames are
                                // checked in the next test.
                                p->fire_counter = 0;
                                fw_draw_record_clear();
                                c_player::draw(p);
                                for (const c_DrawRecord& r : fw_draw_record()) {
                                    ++draws;
                                    const std::string slot = slot_name(r.image);
                                    // The image slot's name is used in the report of each frame
                                    // outside.
                                    if (r.frame < 0 || r.frame >= catalogue_frames(slot))
                                        outside.push_back(slot + " " + std::to_string(r.frame));
                                }
                            }
                        }
    // Fails if no combination drew anything, which would otherwise pass with an empty list.
    EXPECT_GT(draws, 0);
    EXPECT_EQ(outside, std::vector<std::string>{});
}

// Weapons 1 to 5, release poses 1 to 30 and flash frames 0 to 7. With fire_counter 999 and
// prev_state 1, the full-charge spark draws too, so its frames are also checked.
TEST_F(PlayerDrawing, EveryReleaseFlashFrameLiesInsideItsImage) {
    anim_step_2_4 = 3;
    anim_step_2_5 = 4;
    anim_step_2_8 = 7;
    std::vector<std::string> outside;
    int draws = 0;
    for (int weapon = 1; weapon <= 5; ++weapon)
        for (int pose = 1; pose <= 30; ++pose)
            for (int frame = 0; frame < 8; ++frame) {
                const auto p = player_at();
                p->weapon = weapon;
                p->release_pose = pose;
                p->release_frame = frame;
                p->fire_counter = 999;
                p->prev_state = 1;
                fw_draw_record_clear();
                c_player::draw_gun_effects(p);
                for (const c_DrawRecord& r : fw_draw_record()) {
                    ++draws;
                    const std::string slot = slot_name(r.image);
                    if (r.frame < 0 || r.frame >= catalogue_frames(slot))
                        outside.push_back(slot + " " + std::to_string(r.frame) + " (pose " + std::to_string(pose) + ")");
                }
            }
    // More than one draw per weapon and pose pair on average, so most pairs must draw something.
    EXPECT_GT(draws, 5 * 30);
    EXPECT_EQ(outside, std::vector<std::string>{});
}

// ---- The tables ------------------------------------------------------------------------------

// Two tests of one field can both hold unless both name a value and the values differ.
bool may_both_hold(int a, int b) { return a == k_any || b == k_any || a == b; }

// Two muzzle rows for one pose overlap when every field could match the same player, with k_any
// matching any value. An overlap would draw two sparks.
TEST(PlayerDrawingTables, AtMostOneMuzzleRowHoldsForAPose) {
    const auto rows = muzzle_rows();
    std::vector<std::string> overlapping;
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j) {
            const MuzzleRow& a = rows[i];
            const MuzzleRow& b = rows[j];
            if (a.pose == b.pose && may_both_hold(a.gun, b.gun) && may_both_hold(a.aim, b.aim) &&
                may_both_hold(a.lock, b.lock) && may_both_hold(a.fall_kind, b.fall_kind) &&
                may_both_hold(a.step, b.step))
                overlapping.push_back(std::to_string(i) + " and " + std::to_string(j));
        }
    EXPECT_EQ(overlapping, std::vector<std::string>{});
}

// The same check for the full-charge places, keyed by prev_state.
TEST(PlayerDrawingTables, AtMostOneFullChargePlaceHoldsForAState) {
    const auto rows = full_charge_rows();
    std::vector<std::string> overlapping;
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j) {
            const FullChargeRow& a = rows[i];
            const FullChargeRow& b = rows[j];
            if (a.prev_state == b.prev_state && may_both_hold(a.fall_kind, b.fall_kind) &&
                may_both_hold(a.prev_aim, b.prev_aim) && may_both_hold(a.prev_step, b.prev_step) &&
                may_both_hold(a.aim_lock, b.aim_lock) && may_both_hold(a.sit_zone, b.sit_zone))
                overlapping.push_back(std::to_string(i) + " and " + std::to_string(j));
        }
    EXPECT_EQ(overlapping, std::vector<std::string>{});
}

// Each state appears once, and its first pose is a real code. A fixed pick has no second pose, and
// any other pick has one.
TEST(PlayerDrawingTables, EveryStateHasOneRowAndEveryRowNamesKnownPoses) {
    std::vector<int> seen;
    for (const StateDrawRow& row : state_draw_rows()) {
        SCOPED_TRACE(row.state);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), row.state), 0);
        seen.push_back(row.state);
        EXPECT_GE(row.first, 0);
        EXPECT_LT(row.first, k_pose_count);
        EXPECT_EQ(row.second == k_pose_none, row.pick == k_pick_fixed);
    }
    for (const BodyLine& line : body_lines()) {
        EXPECT_GE(line.pose, 0);
        // Poses from k_pose_jump_right up are gun-only names, so no body line may use them.
        EXPECT_LT(line.pose, k_pose_jump_right);  // the gun's airborne names have no body
        // Body sets run from 1 to 23, as the p1_1 to p1_23 images in the lines above.
        EXPECT_GE(line.set, 1);
        EXPECT_LE(line.set, 23);
    }
    // Eleven flash images: A2, A3, A4, E13, S2, S3, S4, F1, F2, F3, L2.
    ASSERT_EQ(release_flash_rows().size(), static_cast<size_t>(k_release_pose_count));
    for (const ReleaseFlashRow& row : release_flash_rows())
        for (const ReleaseFlashCell& cell : row) {
            // Each flash cell names one of the eleven images listed above.
            EXPECT_GE(cell.image, 0);
            EXPECT_LT(cell.image, 11);
        }
}

// ---- Names ------------------------------------------------------------------------------------

TEST(PlayerPoseNames, EveryNameMapsToItsOwnCodeAndBack) {
    // Every code below k_pose_count has a non-empty name that maps back to the same code.
    for (int code = 0; code < k_pose_count; ++code) {
        const String name = pose_name(code);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(pose_code(name), code);
    }
    // Names match exactly: a doubled or trailing space gives k_pose_none.
    EXPECT_EQ(pose_code(u"stand  right"), k_pose_none);
    EXPECT_EQ(pose_code(u"stand right "), k_pose_none);
    // k_pose_none and k_pose_count, the value one past the last code, both name nothing.
    EXPECT_TRUE(pose_name(k_pose_none).empty());
    EXPECT_TRUE(pose_name(k_pose_count).empty());
}

}  // namespace test_player_drawing
}  // namespace zv::test
