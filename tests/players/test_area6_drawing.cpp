// What the area-6 players put on screen, read from the draw record: the body sheet a state and aim
// show, the blink, the exit walk's sheets, the effects over the body, and the depth-sorted layer's
// order and window: players, then legs, then actors and shots in each row, lower rows on top.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/actor_draw_test_support.h"
#include "actors/unit_grid.h"
#include "data/entities.h"
#include "data/world.h"
#include "players/area6_player_drawing.h"
#include "players/player.h"
#include "players/player_passes.h"
#include "players/player_spawn.h"

namespace zv::test {
namespace test_area6_drawing {

using Lines = std::vector<std::string>;

// Each helper clears the draw record before drawing, so the lines it returns come from that one
// call and nothing drawn earlier leaks into a comparison.
class Area6Drawing : public ActorDrawWorld {
protected:
    // The player is built directly and added to no list, so only the direct draw_body and
    // draw_effects calls see it. Its defaults are state 0, aim 2, weapon 1 at (100, 50), and each
    // case overrides only the fields it tests.
    static std::shared_ptr<c_player2> player_at(int index = 0, float x = 100.0f, float y = 50.0f) {
        auto p = std::make_shared<c_player2>();
        p->player_index = index;
        p->state = 0;
        p->aim_dir = 2;
        p->weapon = 1;
        p->x = x;
        p->y = y;
        return p;
    }
    static Lines body(const std::shared_ptr<c_player2>& p) {
        fw_draw_record_clear();
        c_player2::draw_body(p);
        return drawn();
    }
    static Lines effects(const std::shared_ptr<c_player2>& p) {
        fw_draw_record_clear();
        c_player2::draw_effects(p);
        return drawn();
    }
    static Lines layer() {
        fw_draw_record_clear();
        draw_area6_depth_sorted();
        return drawn();
    }
    // Unlike player_at, the unit goes onto unit_list, so the depth-sorted layer finds it; the
    // default side 1 is one of the two sides that get legs.
    static std::shared_ptr<c_unit> place_unit(float x, float y, int side = 1, int frame = 3) {
        auto u = std::make_shared<c_unit>();
        u->x = x;
        u->y = y;
        u->side = side;
        u->frame = frame;
        unit_list->add_last(u);
        return u;
    }
};

// blink feeds blink_timer, which the exit states also read as their timer (450 against 451). An
// empty lines vector means the call draws nothing.
struct SheetCase {
    const char* name;
    int index, state, aim, firing_pose, blink, frame;
    Lines lines;
};

// In these cases a plain pose picks sheets 1 to 4 and a firing pose sheets 6 to 9, with state 9 on
// sheet 5. The frame passes through as the drawn frame. Blink phases below 3 show the body and
// phases 3 to 6 hide it, except in the exit states. Aim 0, state 999, state 13, the state-9 case
// at frame 2 and player index 2 all draw nothing.
TEST_F(Area6Drawing, BodySheetsByStateAndAim) {
    const SheetCase cases[] = {
        {"walking down", 0, 1, 1, 0, 0, 2, {"img_player_up_atlas_p1_1 2 (100,50)"}},
        {"walking up, firing", 0, 2, 2, 1, 0, 5, {"img_player_up_atlas_p1_6 5 (100,50)"}},
        {"standing aiming down", 0, 0, 1, 0, 0, 0, {"img_player_up_atlas_p1_1 0 (100,50)"}},
        {"walking right", 0, 3, 3, 0, 0, 1, {"img_player_up_atlas_p1_2 1 (100,50)"}},
        {"standing aiming left, firing", 0, 0, 4, 1, 0, 4, {"img_player_up_atlas_p1_7 4 (100,50)"}},
        {"walking down-right", 0, 5, 5, 0, 0, 3, {"img_player_up_atlas_p1_3 3 (100,50)"}},
        {"standing aiming down-left, firing", 0, 0, 6, 1, 0, 4, {"img_player_up_atlas_p1_8 4 (100,50)"}},
        {"walking up-right", 0, 7, 7, 0, 0, 0, {"img_player_up_atlas_p1_4 0 (100,50)"}},
        {"walking up-left, firing", 0, 8, 8, 1, 0, 6, {"img_player_up_atlas_p1_9 6 (100,50)"}},
        {"struck", 0, 9, 0, 0, 0, 0, {"img_player_up_atlas_p1_5 0 (100,50)"}},
        {"thrown up", 0, 9, 0, 1, 0, 1, {"img_player_up_atlas_p1_5 1 (100,50)"}},
        {"lying after the throw", 0, 9, 0, 0, 0, 2, {}},
        {"blink phase 2 shows", 0, 1, 1, 0, 2, 0, {"img_player_up_atlas_p1_1 0 (100,50)"}},
        {"blink phase 3 hides", 0, 1, 1, 0, 3, 0, {}},
        {"blink phase 6 hides", 0, 0, 3, 0, 6, 0, {}},
        {"exit west at timer 450", 0, 10, 0, 0, 450, 2, {"img_player_up_atlas_p1_1 2 (100,50)"}},
        {"exit west at timer 451", 0, 10, 0, 0, 451, 5, {"img_player_up_atlas_p1_4 5 (100,50)"}},
        {"exit east at timer 5 (a blink phase that would hide)", 0, 11, 0, 0, 5, 1,
         {"img_player_up_atlas_p1_1 1 (100,50)"}},
        {"exit north", 0, 12, 0, 1, 6, 7, {"img_player_up_atlas_p1_1 7 (100,50)"}},
        {"exit reached", 0, 13, 0, 0, 0, 4, {}},
        {"out of the game", 0, 999, 0, 0, 0, 0, {}},
        {"standing with no aim", 0, 0, 0, 0, 0, 0, {}},
        {"player 2's sheets", 1, 3, 3, 1, 0, 2, {"img_player_up_atlas_p2_7 2 (100,50)"}},
        {"no such player", 2, 3, 3, 0, 0, 2, {}},
    };
    // A fresh player per case keeps fields set by one row from carrying into the next.
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = player_at(c.index);
        p->state = c.state;
        p->aim_dir = c.aim;
        p->firing_pose = c.firing_pose;
        p->blink_timer = c.blink;
        p->anim_frame = c.frame;
        EXPECT_EQ(body(p), c.lines);
    }
}

// Over phases 0 to 6 the body shows only below phase 3, but the gun spark stays at (136, 67) every
// time, which is 36 right of and 17 below the player's (100, 50) for aim 3.
TEST_F(Area6Drawing, ABlinkingPlayerKeepsItsGunEffects) {
    auto p = player_at();
    p->aim_dir = 3;
    p->fire_cadence = 1;
    for (int phase = 0; phase < 7; ++phase) {
        SCOPED_TRACE(phase);
        p->blink_timer = phase;
        EXPECT_EQ(body(p).size(), phase < 3 ? 1u : 0u);
        EXPECT_EQ(effects(p), (Lines{"img_gun_spark 6 (136,67)"}));
    }
}

struct EffectCase {
    const char* name;
    int weapon, rapid, state, aim, fire_cadence, laser_cadence, charge_phase, fire_counter, release_pose,
        release_frame;
    Lines lines;
};

// Charge sparks need fire_counter above a threshold: 81 shows for weapon 3 and 80 does not, while
// rapid weapon 1 shows at 21. Release flashes end at a frame limit that depends on the weapon: 4
// shows and 5 does not for weapon 1, and 5 shows and 6 does not for the laser. State 9 suppresses
// both kinds.
TEST_F(Area6Drawing, EffectsOverTheBody) {
    // anim_step_3_3, anim_step_2_x and laser_spark_frame are 0, spark_base 0 but for weapon 4.
    const EffectCase cases[] = {
        {"weapon 1 firing down", 1, 0, 1, 1, 1, 0, 0, 0, 0, 9, {"img_gun_spark 21 (113,81)"}},
        {"weapon 1 between shots", 1, 0, 1, 1, 2, 0, 0, 0, 0, 9, {}},
        {"weapon 2 firing up", 2, 0, 2, 2, 1, 0, 0, 0, 0, 9, {"img_gun_spark2 18 (121,46)"}},
        {"weapon 4 firing left: the strip's second half", 4, 0, 4, 4, 1, 0, 0, 0, 0, 9,
         {"img_gun_spark2 33 (100,63)"}},
        {"laser down-right in its window", 5, 0, 5, 5, 0, 14, 0, 0, 0, 9, {"img_laser_spark 0 (131,73)"}},
        {"laser past its window", 5, 0, 5, 5, 0, 15, 0, 0, 0, 9, {}},
        {"no muzzle spark while delivering", 1, 0, 6, 6, 1, 0, 2, 0, 0, 9, {}},
        {"full charge of weapon 3 up-left", 3, 0, 8, 8, 0, 0, 0, 81, 0, 9, {"img_s_spark 0 (108,57)"}},
        {"weapon 3 at its threshold: no spark", 3, 0, 8, 8, 0, 0, 0, 80, 0, 9, {}},
        {"full charge of rapid weapon 1", 1, 1, 7, 7, 0, 0, 0, 21, 0, 9, {"img_player_effects_14 0 (128,57)"}},
        {"weapon 1 release flash right, frame 4", 1, 0, 0, 3, 0, 0, 0, 0, 1, 4, {"img_a_spark2 4 (137,67)"}},
        {"weapon 1 release flash over at 5", 1, 0, 0, 3, 0, 0, 0, 0, 1, 5, {}},
        {"weapon 2 release flash down-left", 2, 0, 0, 6, 0, 0, 0, 0, 8, 5, {"img_player_effects_13 5 (109,71)"}},
        {"weapon 3 release flash down-right", 3, 0, 0, 5, 0, 0, 0, 0, 7, 7, {"img_s_spark4 23 (132,75)"}},
        {"weapon 4 release flash up", 4, 0, 0, 2, 0, 0, 0, 0, 3, 2, {"img_f_spark2 2 (122,43)"}},
        {"laser release flash left", 5, 0, 0, 4, 0, 0, 0, 0, 2, 5, {"img_l_spark2 11 (92,64)"}},
        {"laser release flash over at 6", 5, 0, 0, 4, 0, 0, 0, 0, 2, 6, {}},
        {"no release yet", 1, 0, 0, 3, 0, 0, 0, 0, 0, 0, {}},
        {"dying: no flash, no charge spark", 1, 0, 9, 0, 0, 0, 0, 31, 1, 0, {}},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = player_at();
        p->weapon = c.weapon;
        p->rapid = c.rapid;
        p->state = c.state;
        p->aim_dir = c.aim;
        p->fire_cadence = c.fire_cadence;
        p->laser_cadence = c.laser_cadence;
        p->charge_phase = c.charge_phase;
        p->fire_counter = c.fire_counter;
        p->release_pose = c.release_pose;
        p->release_frame = c.release_frame;
        // Only weapon 4 gets spark_base 24; its left-facing case, named for the strip's second
        // half, expects that offset.
        p->spark_base = c.weapon == 4 ? 24 : 0;
        EXPECT_EQ(effects(p), c.lines);
        EXPECT_EQ(p->firing, 0);  // the drawing writes nothing
    }
}

TEST_F(Area6Drawing, TheLaserFlashPlaysAtTheGunOneFrameEverySecondUpdate) {
    auto p = player_at();
    p->weapon = 5;
    p->aim_dir = 3;
    p->release_pose = 1;
    Lines all;
    // Seven release frames give six lines, because frame 6 draws nothing. The drawn frame equals
    // release_frame, and the position stays (143, 67) throughout.
    for (int c = 0; c <= 6; ++c) {
        p->release_frame = c;
        for (const std::string& line : effects(p)) all.push_back(line);
    }
    EXPECT_EQ(all, (Lines{"img_l_spark2 0 (143,67)", "img_l_spark2 1 (143,67)", "img_l_spark2 2 (143,67)",
                          "img_l_spark2 3 (143,67)", "img_l_spark2 4 (143,67)", "img_l_spark2 5 (143,67)"}));
}

// ---- The depth-sorted layer -----------------------------------------------------------------------

TEST_F(Area6Drawing, LowerBodiesCoverHigherOnesAndUnitsFollowPlayersInTheirRow) {
    // With the camera at the origin, a player's row is its y plus 17 and a unit's row is its y,
    // while actors use their own offsets. The expected order runs row 75, then 76, then 77 with
    // the player before the unit, then 87 with the player before the actor. The player at (40, 60)
    // is drawn with player 2's sheet.
    camera_x = 0.0f;
    camera_y = 0.0f;
    spawn_player2(40, 60, 3, 1, 0, 1, 0)->state = 0;  // row 77
    spawn_player2(60, 70, 3, 1, 0, 0, 0)->state = 0;  // row 87: ten pixels lower
    place_unit(80, 77, 2, 5);   // the upper player's row
    place_unit(80, 76, 1, 1);   // the row above it
    place_actor(66, 10, 90);    // row 87
    place_actor(57, 10, 40);    // row 75
    EXPECT_EQ(layer(), (Lines{"img_en_biogun 0 (10,40)", "img_en_legs 1 (80,76)",
                              "img_player_up_atlas_p2_1 0 (40,60)", "img_en_legs2 5 (80,77)",
                              "img_player_up_atlas_p1_1 0 (60,70)", "img_enemy_atlas2_42 0 (7,83)"}));
}

// The row comes from fa plus 2.5 rather than from the shot's x and y. With camera_y 0 the window's
// last row is 270, so 267.5 is drawn and 268 is not.
TEST_F(Area6Drawing, TheMaceShotKeysOnItsCurrentY) {
    camera_y = 0.0f;
    auto shot = place_shot(53, 0, 0);
    shot->ib = 2;
    shot->fb = 30.0f;
    shot->fa = 267.5f;  // row 270, the window's last
    EXPECT_EQ(layer(), (Lines{"img_en_bulava 4 (30,267.5)"}));
    shot->fa = 268.0f;  // row 271
    EXPECT_TRUE(layer().empty());
}

// The window spans rows camera_y minus 40 to camera_y plus 270, and a player's row is y plus 17
// with the fraction dropped. For example, y 942 gives row 959, which is out; 943 gives 960, which
// is in; 1253.9 gives 1270, which is in; 1254 gives 1271, which is out.
TEST_F(Area6Drawing, TheWindowOfRows) {
    struct Case {
        float y;
        bool drawn;
    } cases[] = {
        {942.0f, false}, {943.0f, true}, {1253.0f, true}, {1253.9f, true}, {1254.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        // The world is reset per case so only this case's player is in the layer.
        fresh_world();
        camera_y = 1000.0f;  // rows 960 to 1270
        spawn_player2(100, 0, 3, 1, 0, 0, 0)->y = c.y;
        EXPECT_EQ(layer().size(), c.drawn ? 1u : 0u);
    }
}

// With camera_x 500, a unit is drawn only strictly between x 420 and 900: 420 and 900 fail, while
// 420.5 and 899.5 pass. Side 3 draws nothing even inside the band.
TEST_F(Area6Drawing, UnitsOnlyInsideTheBandAroundTheView) {
    struct Case {
        float x;
        int side;
        bool drawn;
    } cases[] = {
        {420.0f, 1, false}, {420.5f, 1, true}, {899.5f, 2, true}, {900.0f, 2, false}, {600.0f, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        fresh_world();
        camera_x = 500.0f;
        camera_y = 0.0f;
        place_unit(c.x, 100.0f, c.side);
        EXPECT_EQ(layer().size(), c.drawn ? 1u : 0u);
    }
}

// The actor 63 at y 2891 comes first although row 2891 lies far outside the window from camera_y
// 0, while the same actor at 2890 is not drawn. Within row 47 the player precedes actor 68.
TEST_F(Area6Drawing, TheGateOnRow2891IsDrawnFirstWhereverTheView) {
    camera_y = 0.0f;
    place_actor(68, 30, 40);          // row 47
    place_actor(63, 200, 2891);
    place_actor(63, 200, 2890);
    spawn_player2(50, 30, 3, 1, 0, 0, 0)->state = 0;  // row 47, before the actor
    EXPECT_EQ(layer(), (Lines{"img_enemy_atlas2_47 7 (200,2891)", "img_player_up_atlas_p1_1 0 (50,30)",
                              "img_enemy_atlas2_43 0 (30,40)"}));
}

// draw_unit reads current_unit, and the record is cleared once, so the three calls accumulate.
// Side 1 draws en_legs, side 2 draws en_legs2, and side 0 adds nothing.
TEST_F(Area6Drawing, UnitLegsBySide) {
    current_unit = place_unit(10, 20, 1, 7);
    fw_draw_record_clear();
    draw_unit();
    current_unit->side = 2;
    draw_unit();
    current_unit->side = 0;
    draw_unit();
    EXPECT_EQ(drawn(), (Lines{"img_en_legs 7 (10,20)", "img_en_legs2 7 (10,20)"}));
}

}  // namespace test_area6_drawing
}  // namespace zv::test
