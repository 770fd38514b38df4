// What the players' shots put on screen, read from the render device's draw record: image, frame,
// position and blend of every piece by type and state, the additive-effects option, the charged
// fireball's dancing flames, and the plain drawing state every shot leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/actor_draw_test_support.h"
#include "actors/drawing/draw_random.h"
#include "data/progress.h"
#include "data/world.h"
#include "players/player_passes.h"
#include "players/player_shots.h"

namespace zv::test {
namespace test_player_shot_drawing {

// Fixture for drawing one shot at a time. shot_at appends each shot it makes to player_shot_list
// and returns it. Its firing point (x, y) = (7, 9) is far from where it stands, so a drawn
// position of (100, 50) shows the drawing reads fb and fa. draw clears the draw record, makes the
// shot current and draws it, so drawn() holds that shot's pieces alone. draw_player_shot takes no
// argument and works on current_player_shot.
class PlayerShotDrawing : public ActorDrawWorld {
protected:
    // A shot standing at (fb, fa) = (100, 50), its firing point elsewhere, drawn once by itself.
    static std::shared_ptr<c_pats> shot_at(int type, int state = 0) {
        auto shot = std::make_shared<c_pats>();
        shot->kind = type;
        shot->x = 7.0f;
        shot->y = 9.0f;
        shot->fb = 100.0f;
        shot->fa = 50.0f;
        shot->state = state;
        player_shot_list->add_last(shot);
        return shot;
    }
    // Setting current_player_shot is what selects the shot, so it must come before
    // draw_player_shot.
    static Lines draw(const std::shared_ptr<c_pats>& shot) {
        fw_draw_record_clear();
        current_player_shot = shot;
        draw_player_shot();
        return drawn();
    }
};

// anim_a goes into the shot's id and anim_b into its ie; dir, frame, ia, ib and sprite go into the
// fields of those names. effects sets additive_effects. lines lists the expected pieces in drawing
// order as "image frame (x,y)", with " add" for an additive blend; an empty list means nothing is
// drawn.
struct DrawCase {
    const char* name;
    int type, state;
    int dir, frame, ia, ib, sprite, anim_a, anim_b;
    int effects;
    Lines lines;
};

TEST_F(PlayerShotDrawing, EachTypeIsDrawnFromItsRows) {
    // Held at one value for the whole table, so every case draws with the same clock.
    anim_clock_5 = 3;
    // A bullet's frame follows its direction (dir 3 gives 2, dir 8 gives 7). With additive_effects
    // at 0 the same piece is drawn without the additive blend. Spent bullets, spent charged
    // fireballs, lasers in state 2, burst sparks and unknown types draw nothing, while a wave beam
    // draws in every state. A fireball gains a second piece, drawn first, once frame reaches 16. A
    // straight laser adds a piece 4 pixels along its flight; a diagonal one is a single piece 2
    // pixels up. An orbiter whose heading is not a multiple of 45 draws nothing.
    const DrawCase cases[] = {
        {"bullet", 1, 0, 3, 0, 0, 0, 0, 0, 0, 1, {"img_def_shot 2 (100,50) add"}},
        {"bullet plain", 1, 0, 8, 0, 0, 0, 0, 0, 0, 0, {"img_def_shot 7 (100,50)"}},
        {"spent bullet", 1, 1, 3, 0, 0, 0, 0, 0, 0, 1, {}},
        {"machine gun", 2, 0, 1, 0, 0, 0, 0, 0, 0, 1, {"img_player_effects_1 4 (100,50)"}},
        {"spread", 3, 0, 1, 0, 0, 0, 0, 0, 0, 1, {"img_player_effects_1 9 (100,50)"}},
        {"fireball near", 4, 0, 1, 15, 0, 0, 0, 2, 3, 1, {"img_e_shot 3 (100,50) add"}},
        {"fireball clear", 4, 0, 1, 16, 0, 0, 0, 2, 3, 1, {"img_e_shot 7 (100,50) add", "img_e_shot 3 (100,50) add"}},
        {"laser right", 5, 0, 1, 0, 0, 0, 0, 0, 0, 1, {"img_player_effects_2 0 (100,50) add", "img_player_effects_2 0 (104,50) add"}},
        {"laser left", 5, 0, 5, 0, 0, 0, 0, 0, 0, 1, {"img_player_effects_2 0 (100,50) add", "img_player_effects_2 0 (96,50) add"}},
        {"laser up", 5, 0, 3, 0, 0, 0, 0, 0, 0, 1, {"img_player_effects_2 3 (100,50) add", "img_player_effects_2 3 (100,46) add"}},
        {"laser down", 5, 0, 7, 0, 0, 0, 0, 0, 0, 1, {"img_player_effects_2 3 (100,50) add", "img_player_effects_2 3 (100,54) add"}},
        {"laser up-right", 5, 0, 2, 0, 0, 0, 0, 0, 0, 1, {"img_player_effects_2 2 (100,48) add"}},
        {"laser down-left", 5, 0, 6, 0, 0, 0, 0, 0, 0, 1, {"img_player_effects_2 2 (100,48) add"}},
        {"laser up-left", 5, 0, 4, 0, 0, 0, 0, 0, 0, 1, {"img_player_effects_2 1 (100,48) add"}},
        {"laser down-right", 5, 0, 8, 0, 0, 0, 0, 0, 0, 0, {"img_player_effects_2 1 (100,48)"}},
        {"laser impact", 5, 1, 1, 0, 2, 0, 0, 0, 0, 1, {"img_player_effects_3 14 (100,48) add"}},
        {"laser out", 5, 2, 1, 0, 2, 0, 0, 0, 0, 1, {}},
        {"charged fireball", 429, 0, 1, 16, 0, 0, 0, 3, 1, 1, {"img_player_effects_9 3 (100,50) add"}},
        {"spent charged fireball", 429, 1, 1, 40, 0, 0, 0, 3, 1, 1, {}},
        {"wave beam", 430, 0, 1, 0, 0, 0, 0, 0, 0, 1, {"img_laser_spark 3 (100,50) add"}},
        {"spent wave beam", 430, 1, 1, 0, 0, 0, 0, 0, 0, 1, {"img_laser_spark 3 (100,50) add"}},
        {"wave beam out", 430, 2, 1, 0, 0, 0, 0, 0, 0, 0, {"img_laser_spark 3 (100,50)"}},
        {"half bolt", 432, 0, 90, 0, 0, 0, 3, 0, 0, 1, {"img_a_shot 3 (100,50) add"}},
        {"full bolt", 432, 0, 90, 0, 1, 0, 3, 0, 0, 1, {"img_a_shot 11 (100,50) add"}},
        {"orbiter 90 wide", 433, 0, 1, 90, 0, 0, 2, 0, 0, 1, {"img_s_shot 2 (100,50) add"}},
        {"orbiter 270 narrow", 433, 0, 1, 270, 0, 1, 2, 0, 0, 1, {"img_s_shot 5 (100,50) add"}},
        {"orbiter 135 wide", 433, 0, 1, 135, 0, 0, 1, 0, 0, 1, {"img_s_shot2 1 (100,50) add"}},
        {"orbiter 315 narrow", 433, 0, 1, 315, 0, 1, 1, 0, 0, 1, {"img_s_shot2 7 (100,50) add"}},
        {"orbiter 45 wide", 433, 0, 1, 45, 0, 0, 1, 0, 0, 1, {"img_s_shot2 4 (100,50) add"}},
        {"orbiter 225 narrow", 433, 0, 1, 225, 0, 1, 1, 0, 0, 1, {"img_s_shot2 10 (100,50) add"}},
        {"orbiter 0 wide", 433, 0, 1, 0, 0, 0, 0, 0, 0, 1, {"img_player_effects_15 0 (100,50) add"}},
        {"orbiter 180 narrow", 433, 0, 1, 180, 0, 1, 0, 0, 0, 0, {"img_player_effects_15 3 (100,50)"}},
        {"orbiter off the eight headings", 433, 0, 1, 100, 0, 0, 0, 0, 0, 1, {}},
        {"orbiter ended", 433, 3, 1, 90, 0, 0, 0, 0, 0, 1, {}},
        {"burst spark (the particle layer's)", 431, 0, 0, 0, 0, 0, 0, 0, 0, 1, {}},
        {"unknown type", 77, 0, 1, 0, 0, 0, 0, 0, 0, 1, {}},
    };
    // The cases share one fixture, so each case's shot is appended to the list after the earlier
    // ones; only the shot handed to draw is drawn.
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        additive_effects = c.effects;
        const auto shot = shot_at(c.type, c.state);
        shot->dir = c.dir;
        shot->frame = c.frame;
        shot->ia = c.ia;
        shot->ib = c.ib;
        shot->sprite = c.sprite;
        shot->id = c.anim_a;
        shot->ie = c.anim_b;
        EXPECT_EQ(draw(shot), c.lines);
        // Checked after every case, including those that draw nothing, so that no type leaves a
        // blend or other drawing state behind.
        expect_plain_state();
    }
}

// Seeds both generators with the same value so the check after the loop can tell which one the
// drawing used.
TEST_F(PlayerShotDrawing, TheChargedFireballsFlamesDanceFromTheDrawingsOwnGenerator) {
    additive_effects = 1;
    const auto shot = shot_at(k_shot_charged_fire);
    shot->frame = 17;
    shot->id = 1;
    shot->ie = 2;
    random_seed = 1234;
    draw_random_seed = 1234;
    for (int frame = 0; frame < 20; ++frame) {
        fw_draw_record_clear();
        current_player_shot = shot;
        draw_player_shot();
        const std::vector<c_DrawRecord>& record = fw_draw_record();
        // One steady piece at the shot's point, then a second that is offset by random amounts.
        ASSERT_EQ(record.size(), 2u);
        EXPECT_EQ(record[0].frame, 1);
        EXPECT_FLOAT_EQ(record[0].x, 100.0f);
        EXPECT_EQ(record[1].frame, 11);
        EXPECT_EQ(record[1].blend, 1);
        // Within (-6, 6] of the shot on both axes.
        EXPECT_GT(record[1].x, 94.0f);
        EXPECT_LE(record[1].x, 106.0f);
        EXPECT_GT(record[1].y, 44.0f);
        EXPECT_LE(record[1].y, 56.0f);
        expect_plain_state();
    }
    // Drawing moved only the drawing's generator: the world plays the same drawn or not.
    EXPECT_EQ(random_seed, 1234);
    EXPECT_NE(draw_random_seed, 1234);

    // The same draws of the drawing's generator give the same dance.
    draw_random_seed = 1234;
    // Two draws in the order the drawing makes them, x first and then y, each in (-6, 6].
    // Reseeding afterwards replays the same two draws inside draw_player_shot.
    const float rx = draw_rnd_range(6.0f, -6.0f);
    const float ry = draw_rnd_range(6.0f, -6.0f);
    draw_random_seed = 1234;
    fw_draw_record_clear();
    current_player_shot = shot;
    draw_player_shot();
    ASSERT_EQ(fw_draw_record().size(), 2u);
    EXPECT_FLOAT_EQ(fw_draw_record()[1].x, 100.0f + rx);
    EXPECT_FLOAT_EQ(fw_draw_record()[1].y, 50.0f + ry);
}

// The segment is moved once so that it stands at a point, then marked as hit and resolved the way
// an actor hit would do it. The loop then draws, moves and resolves it until it leaves the list,
// with a cap of 20 updates.
TEST_F(PlayerShotDrawing, ALaserSegmentThatHitsShowsItsImpactFramesTwelveToFifteen) {
    additive_effects = 1;
    const auto segment = shot_at(k_shot_laser);
    segment->x = 100.0f;
    segment->y = 50.0f;
    segment->dir = 1;
    segment->frame = 0;
    move_player_shots();
    segment->state = 1;  // as the actor pass marks a hit
    segment->hit = 1;
    resolve_player_shots();
    std::vector<int> frames;
    for (int update = 0; update < 20 && player_shot_list->count() == 1; ++update) {
        fw_draw_record_clear();
        current_player_shot = segment;
        draw_player_shot();
        for (const c_DrawRecord& r : fw_draw_record()) frames.push_back(r.frame);
        move_player_shots();
        resolve_player_shots();
    }
    // Each impact frame is shown for four updates, and the segment leaves the list after the
    // sixteenth, which ends the loop.
    const std::vector<int> expected = {12, 12, 12, 12, 13, 13, 13, 13, 14, 14, 14, 14, 15, 15, 15, 15};
    EXPECT_EQ(frames, expected);
}

// The layer draws by walking player_shot_list. The spent third shot is skipped, and the two others
// keep their list order with their own x.
TEST_F(PlayerShotDrawing, TheLayerDrawsEveryShotInListOrder) {
    additive_effects = 0;
    shot_at(k_shot_machine_gun)->fb = 10.0f;
    shot_at(k_shot_spread)->fb = 20.0f;
    shot_at(k_shot_machine_gun, 1)->fb = 30.0f;  // spent: not drawn
    fw_draw_record_clear();
    for (const std::shared_ptr<c_pats>& shot : *player_shot_list) {
        current_player_shot = shot;
        draw_player_shot();
    }
    EXPECT_EQ(drawn(), (Lines{"img_player_effects_1 4 (10,50)", "img_player_effects_1 9 (20,50)"}));
    expect_plain_state();
}

}  // namespace test_player_shot_drawing
}  // namespace zv::test
