// Drawing the particles: the pieces of puffs and charged bursts with their glows and fades, the
// charge sparks and the area-4 exit, the impact flashes and their jitter (drawn from the
// drawing's own generator, never the world's), and the trail layer. Every routine leaves the
// blend at 0, the alpha at 1.0 and the colour white.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actor_test_support.h"
#include "allocation_counter.h"
#include "actors/drawing/draw_random.h"
#include "actors/drawing/particle_drawing.h"
#include "actors/particle.h"
#include "actors/placement.h"
#include "actors/projectile.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "platform/graphics.h"
#include "shell/sprite_draw.h"
#include "support/recorded_drawing.h"
#include "support/test_host.h"

namespace zv {
namespace test_particle_drawing {

// What one sprite draw put on the device.
struct Drawn {
    const c_Image* image;
    int frame;
    float x, y;
    int blend;
    float alpha;
};

class ParticleDrawing : public test::ActorWorld {
protected:
    void SetUp() override {
        test::ActorWorld::SetUp();
        ZV_REQUIRE_TEST_HOST();
        // Recording starts before the strips are built, and the record is cleared at the end of
        // SetUp, so a test's first drawn() call sees only the draws the test itself made.
        test::start_plain_recording();
        // Strips of 4 x 4 frames with the handle on their corner, as many frames as the real
        // images have.
        struct Strip {
            std::shared_ptr<c_Image>* slot;
            int frames;
        };
        for (const Strip& s : {Strip{&img_player_effects_3, 24}, Strip{&img_player_effects_7, 5},
                               Strip{&img_player_effects_11, 6}, Strip{&img_explosion4, 10}, Strip{&img_e_shot, 15},
                               Strip{&img_a_shot2, 8}, Strip{&img_a_shot2b, 8}, Strip{&img_a_shot2c, 16},
                               Strip{&img_en_boss34_atlas_30, 1}}) {
            *s.slot = fw_image_from_surface(s.frames, 0, fw_create_surface(4 * s.frames, 4));
            // An ASSERT in SetUp ends the test before any routine can draw from a null image.
            ASSERT_NE(*s.slot, nullptr);
            // With the handle on the corner, the recorded x and y equal the particle's own point,
            // which is what the tests compare against directly.
            fw_set_image_handle(*s.slot, 0, 0);
        }
        fw_draw_record_clear();
    }
    void TearDown() override {
        // Recording stops before the base teardown, and the render device pointer is cleared last.
        test::stop_recording();
        test::ActorWorld::TearDown();
        fw_render_device = nullptr;
    }

    // Copies the recorded draws and then clears the record, so each call in a loop sees only the
    // draws made since the previous call.
    static std::vector<Drawn> drawn() {
        std::vector<Drawn> out;
        for (const c_DrawRecord& r : fw_draw_record()) out.push_back({r.image, r.frame, r.x, r.y, r.blend, r.alpha});
        fw_draw_record_clear();
        return out;
    }
    // Reads the graphics context after a routine has run: blend 0, alpha 1.0 and 255 on each of
    // the three colour channels.
    static void expect_plain_state_left() {
        EXPECT_EQ(fw_graphics_context->blend, 0);
        EXPECT_FLOAT_EQ(fw_graphics_context->alpha, 1.0f);
        EXPECT_FLOAT_EQ(fw_graphics_context->color_r, 255.0f);
        EXPECT_FLOAT_EQ(fw_graphics_context->color_g, 255.0f);
        EXPECT_FLOAT_EQ(fw_graphics_context->color_b, 255.0f);
    }
    // The fifth argument of place_particle is fixed at 0.0f here. The variant is set after
    // placement because place_particle takes no variant, and the fourth argument carries the
    // puff's look.
    static std::shared_ptr<c_pars> particle(int kind, float x, float y, int sub, int variant, int frame) {
        auto p = place_particle(kind, x, y, sub, 0.0f, frame);
        p->variant = variant;
        return p;
    }
};

// ---- Puffs and charged bursts -------------------------------------------------------------------------

TEST_F(ParticleDrawing, PuffsAndCarriersDrawTheirPieceByLookAndPhase) {
    struct Case {
        const char* what;
        int kind, key, variant, frame, ic;  // key: the puff's look or the carrier's phase
        int effects;
        std::shared_ptr<c_Image>* image;  // null: nothing drawn
        int drawn_frame;
        // Offset of the drawn y from the particle's y, 30: only look 2 moves it, by -5, giving 25.
        float dy;
        int blend;
        float alpha;
    };
    // The effects-off rows show what additive_effects 0 changes: the blend falls to 0 and the
    // fading look draws at full opacity. The look -1 row with variant 100 shows that a frame past
    // the strip draws nothing.
    const Case cases[] = {
        {"look -1 glows", 4, -1, 2, 1, 0, 1, &img_player_effects_3, 11, 0, 1, 1.0f},
        {"look -1, effects off", 4, -1, 2, 1, 0, 0, &img_player_effects_3, 11, 0, 0, 1.0f},
        {"look 0 fades", 4, 0, 9, 2, 0, 1, &img_player_effects_3, 6, 0, 0, 0.4f},
        {"look 0, effects off: full opacity", 4, 0, 9, 2, 0, 0, &img_player_effects_3, 6, 0, 0, 1.0f},
        {"look 1 glows", 4, 1, 9, 3, 0, 1, &img_player_effects_3, 3, 0, 1, 1.0f},
        {"look 2 sits 5 higher, plain", 4, 2, 4, 1, 0, 1, &img_player_effects_3, 13, -5, 0, 1.0f},
        {"look 3 belongs to the foreground", 4, 3, 0, 0, 0, 1, nullptr, 0, 0, 0, 1.0f},
        {"look 5 belongs to the foreground", 4, 5, 0, 0, 0, 1, nullptr, 0, 0, 0, 1.0f},
        {"look -2 is no look", 4, -2, 0, 0, 0, 1, nullptr, 0, 0, 0, 1.0f},
        {"look -1 past the strip", 4, -1, 100, 0, 0, 1, nullptr, 0, 0, 0, 1.0f},
        {"carrier before its first update", 7, -2, 0, 0, 0, 1, &img_player_effects_11, 3, 0, 1, 1.0f},
        {"carrier flying", 7, 1, 0, 0, 0, 1, &img_player_effects_11, 3, 0, 1, 1.0f},
        {"carrier bursting", 7, 2, 0, 0, 2, 1, &img_explosion4, 7, 0, 1, 1.0f},
        {"carrier bursting, effects off", 7, 2, 0, 0, 4, 0, &img_explosion4, 9, 0, 0, 1.0f},
        {"carrier past its phases", 7, 3, 0, 0, 0, 1, nullptr, 0, 0, 0, 1.0f},
        {"spark", 1, 0, 0, 0, 0, 1, nullptr, 0, 0, 0, 1.0f},
        {"blast", 2, 0, 0, 0, 0, 1, nullptr, 0, 0, 0, 1.0f},
        {"impact flash", 6, 0, 0, 0, 0, 1, nullptr, 0, 0, 0, 1.0f},
    };
    // Held at 3 for the whole table, so no case's expected frame depends on a value left over from
    // an earlier test.
    anim_clock_5 = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied each round so a particle from an earlier case cannot linger in the list.
        particle_list->clear();
        additive_effects = c.effects;
        // Only puffs, kind 4, take the key as their look; every other kind gets look 0, and for
        // carriers the key becomes the phase in tick on the next line.
        auto p = particle(c.kind, 40.0f, 30.0f, c.kind == 4 ? c.key : 0, c.variant, c.frame);
        if (c.kind == 7) p->tick = c.key;
        p->ic = c.ic;
        // Every case carries alpha 0.4, but only the fading look at effects on shows it in the
        // recorded alpha; the other rows expect 1.0.
        p->alpha = 0.4f;
        // draw_debris_particle draws the current particle rather than walking the list, so the
        // case's particle is made current by hand.
        current_particle = p;
        draw_debris_particle();
        const auto d = drawn();
        expect_plain_state_left();
        // A row with no image expects an empty record, while the graphics state must still be left
        // plain.
        if (c.image == nullptr) {
            EXPECT_TRUE(d.empty());
            continue;
        }
        // ASSERT rather than EXPECT, so d[0] is never read from an empty record.
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].image, c.image->get());
        EXPECT_EQ(d[0].frame, c.drawn_frame);
        EXPECT_FLOAT_EQ(d[0].x, 40.0f);
        EXPECT_FLOAT_EQ(d[0].y, 30.0f + c.dy);
        EXPECT_EQ(d[0].blend, c.blend);
        EXPECT_FLOAT_EQ(d[0].alpha, c.alpha);
    }
}

TEST_F(ParticleDrawing, TheParticleLayerDrawsDebrisThenFlyingChargeSparksThenTheArea4Exit) {
    additive_effects = 1;
    // Look 1 with frame 2; this is the first of the three expected draws.
    auto puff = particle(4, 10.0f, 20.0f, 1, 0, 2);
    auto spark_particle = particle(1, 10.0f, 20.0f, 0, 0, 0);  // drawn by the trail layer, not here
    auto flying = place_player_shot(431, 50.0f, 60.0f, 0, 0, 0);
    flying->fb = 57.0f;  // the point it circles to
    flying->fa = 66.0f;
    place_player_shot(431, 50.0f, 60.0f, 1, 0, 0);  // spent: no longer drawn
    auto other_shot = place_player_shot(2, 50.0f, 60.0f, 0, 0, 0);
    // Two enemy shots of kinds 34 and 35 at one point; only one draw from them appears, the exit
    // at (142, -50).
    spawn_enemy_shot(34, 62, -280, 0, 0.0f, 0, 0, 8.0f, 0, 0, 0);
    spawn_enemy_shot(35, 62, -280, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);

    draw_particles();
    const auto d = drawn();
    expect_plain_state_left();
    // The order is fixed: debris first, then the flying charge spark, then the area-4 exit. The
    // spark particle, the spent shot and the kind-2 shot add no draws.
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].image, img_player_effects_3.get());
    EXPECT_EQ(d[0].frame, 2);
    EXPECT_EQ(d[1].image, img_player_effects_11.get());
    EXPECT_EQ(d[1].frame, 5);
    EXPECT_FLOAT_EQ(d[1].x, 57.0f);
    EXPECT_FLOAT_EQ(d[1].y, 66.0f);
    EXPECT_EQ(d[1].blend, 1);
    EXPECT_EQ(d[2].image, img_en_boss34_atlas_30.get());
    EXPECT_FLOAT_EQ(d[2].x, 142.0f);
    EXPECT_FLOAT_EQ(d[2].y, -50.0f);
    EXPECT_EQ(d[2].blend, 0);
    // Each walk leaves its current-object variable on its list's last element.
    EXPECT_EQ(current_particle, spark_particle);
    // other_shot was placed last, so the player-shot walk ends on it.
    EXPECT_EQ(current_player_shot, other_shot);
    EXPECT_EQ(current_enemy_shot, enemy_shot_list->last());
}

// ---- Impact flashes ------------------------------------------------------------------------------------

TEST_F(ParticleDrawing, AnImpactFlashDrawsItsLooksStripFrame) {
    struct Case {
        int look;
        std::shared_ptr<c_Image>* image;  // null: nothing drawn
        int first_frame;
    };
    // Looks 1 to 8 share three strips, four frames per look: two looks in each 8-frame strip and
    // four in the 16-frame strip. Looks 9 and -1 have no strip and draw nothing.
    const Case cases[] = {
        {1, &img_a_shot2, 0},   {2, &img_a_shot2, 4},   {3, &img_a_shot2b, 0},  {4, &img_a_shot2b, 4},
        {5, &img_a_shot2c, 0},  {6, &img_a_shot2c, 4},  {7, &img_a_shot2c, 8},  {8, &img_a_shot2c, 12},
        {9, nullptr, 0},        {-1, nullptr, 0},
    };
    additive_effects = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        particle_list->clear();
        // Every case passes frame 3, so the drawn frame is the look's first frame plus 3. For
        // example, look 2 draws frame 4 + 3 = 7, the last frame of its 8-frame strip.
        current_particle = particle(6, 70.0f, 80.0f, 0, c.look, 3);
        draw_shot_impact();
        const auto d = drawn();
        expect_plain_state_left();
        if (c.image == nullptr) {
            EXPECT_TRUE(d.empty());
            continue;
        }
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].image, c.image->get());
        EXPECT_EQ(d[0].frame, c.first_frame + 3);
        EXPECT_FLOAT_EQ(d[0].x, 70.0f);
        EXPECT_FLOAT_EQ(d[0].y, 80.0f);
        // Blend 1 comes from additive_effects being set to 1 above the loop.
        EXPECT_EQ(d[0].blend, 1);
    }
    // Only a flash draws here.
    current_particle = particle(4, 70.0f, 80.0f, 0, 1, 0);
    draw_shot_impact();
    EXPECT_TRUE(drawn().empty());
}

// The big flash throws a spark over its first two frames, jittered by up to 6 pixels, y first; the
// jitter comes from the drawing's generator and leaves the world's alone.
TEST_F(ParticleDrawing, TheBigFlashJittersItsSparkFromTheDrawingsOwnGenerator) {
    additive_effects = 1;
    anim_clock_4 = 2;
    for (int frame : {0, 1, 2, 4}) {
        SCOPED_TRACE(frame);
        particle_list->clear();
        // Variant 0 selects the big flash. Frames 0 and 1 get the spark; frames 2 and 4 do not.
        current_particle = particle(6, 70.0f, 80.0f, 0, 0, frame);
        // Both seeds are taken before the draw: the world's seed must come out unchanged, and the
        // drawing's seed predicts the jitter.
        const int world_seed = random_seed;
        const uint32_t seed = static_cast<uint32_t>(draw_random_seed);
        // Two steps of the same 32-bit linear congruential generator. Unsigned arithmetic makes
        // the wraparound well defined.
        const uint32_t s1 = seed * 1664525u + 1013904223u;
        const uint32_t s2 = s1 * 1664525u + 1013904223u;
        // The top 24 bits become a fraction u in [0, 1), and 6 - 12u maps it onto (-6, 6]. For
        // example, u = 0 gives +6, and u just under 1 gives just over -6. The first draw goes to
        // y, the second to x.
        const float ry = 6.0f + static_cast<float>(s1 >> 8) / 16777216.0f * -12.0f;
        const float rx = 6.0f + static_cast<float>(s2 >> 8) / 16777216.0f * -12.0f;

        draw_shot_impact();
        const auto d = drawn();
        expect_plain_state_left();
        EXPECT_EQ(random_seed, world_seed);
        ASSERT_EQ(d.size(), frame < 2 ? 2u : 1u);
        EXPECT_EQ(d[0].image, img_explosion4.get());
        EXPECT_EQ(d[0].frame, frame);
        if (frame >= 2) {
            // With no spark drawn, the drawing's seed is not advanced at all.
            EXPECT_EQ(draw_random_seed, static_cast<int>(seed));
            continue;
        }
        // After a spark, the seed has advanced exactly two steps, one for each axis.
        EXPECT_EQ(draw_random_seed, static_cast<int>(s2));
        EXPECT_EQ(d[1].image, img_e_shot.get());
        EXPECT_EQ(d[1].frame, 11);
        EXPECT_FLOAT_EQ(d[1].x, 70.0f + rx);
        EXPECT_FLOAT_EQ(d[1].y, 80.0f + ry);
        EXPECT_EQ(d[1].blend, 1);
    }
}

// However many frames get drawn between updates, the world plays the same.
TEST_F(ParticleDrawing, TheWorldDoesNotDependOnHowManyFramesWereDrawn) {
    struct Run {
        int seed;
        std::vector<float> xs;
    };
    // Plays the same twelve updates with a given number of renders after each, and returns the
    // world's seed and the particles' x positions.
    auto play = [](int renders_per_update) {
        particle_list->clear();
        enemy_shot_list->clear();
        // Reseeded and put in the same area for every run, so only the render count differs
        // between the runs.
        random_seed = 1234;
        current_area = 2;
        for (int i = 0; i < 4; ++i) {
            // Four big flashes, which take jitter from the drawing's generator when drawn,
            // alongside four puffs, which take the world's generator when updated.
            auto flash = place_particle(6, 10.0f * static_cast<float>(i), 50.0f, 0, 0.0f, 0);
            flash->variant = 0;
            place_particle(4, 10.0f * static_cast<float>(i), 50.0f, 0, 0.0f, 0);  // draws its drift
        }
        for (int u = 0; u < 12; ++u) {
            // A look-3 puff joins halfway through, so world draws from a new puff fall between
            // renders.
            if (u == 5) place_particle(4, 99.0f, 50.0f, 3, 0.0f, 0);
            update_particle_list();
            for (int r = 0; r < renders_per_update; ++r) {
                // Drives all three draw routines the way a frame does, with each particle made
                // current before the flash routine.
                for (const auto& p : *particle_list) {
                    current_particle = p;
                    draw_shot_impact();
                }
                draw_particles();
                draw_trail_sparks();
            }
        }
        Run run{random_seed, {}};
        for (const auto& p : *particle_list) run.xs.push_back(p->x);
        return run;
    };
    const Run none = play(0);
    const Run one = play(1);
    const Run three = play(3);
    // The record is still enabled, so draws from all three plays have built up and are dropped
    // here.
    fw_draw_record_clear();
    EXPECT_EQ(one.seed, none.seed);
    EXPECT_EQ(three.seed, none.seed);
    EXPECT_EQ(one.xs, none.xs);
    EXPECT_EQ(three.xs, none.xs);
    // Guards against a vacuous pass: the lists must still hold particles after twelve updates for
    // the x comparison to mean anything.
    EXPECT_FALSE(none.xs.empty());
}

// ---- The trail layer -----------------------------------------------------------------------------------

TEST_F(ParticleDrawing, TheTrailLayerDrawsTrailShotsThenSparksAndBlastsAllAglow) {
    // Run with effects on and then off; the blend of all three draws must match additive_effects
    // each time.
    for (int effects : {1, 0}) {
        SCOPED_TRACE(effects);
        additive_effects = effects;
        particle_list->clear();
        enemy_shot_list->clear();
        // Of the two enemy shots, only the kind-450 trail shot draws here, at its x of 30.
        spawn_enemy_shot(450, 30, 40, 0, 0.0f, 0, 3, 0.0f, 0, 0, 0);
        spawn_enemy_shot(427, 30, 40, 0, 0.0f, 0, 3, 0.0f, 0, 0, 0);
        // The spark has ia 4 and frame 5, and is expected to draw e_shot frame 4 at its x.
        auto spark = place_particle(1, 11.0f, 12.0f, 0, 90.0f, 5);
        spark->ia = 4;
        place_particle(2, 21.0f, 22.0f, 0, 0.0f, 3);
        // The puff draws nothing in this layer, but it is placed last, so the particle walk still
        // ends with it current.
        auto puff = place_particle(4, 21.0f, 22.0f, 0, 0.0f, 3);

        draw_trail_sparks();
        const auto d = drawn();
        expect_plain_state_left();
        ASSERT_EQ(d.size(), 3u);
        EXPECT_EQ(d[0].image, img_e_shot.get());
        EXPECT_EQ(d[0].frame, 10);
        EXPECT_FLOAT_EQ(d[0].x, 30.0f);
        EXPECT_EQ(d[1].image, img_e_shot.get());
        EXPECT_EQ(d[1].frame, 4);
        EXPECT_FLOAT_EQ(d[1].x, 11.0f);
        EXPECT_EQ(d[2].image, img_player_effects_7.get());
        EXPECT_EQ(d[2].frame, 3);
        EXPECT_FLOAT_EQ(d[2].y, 22.0f);
        // Glow in this layer follows additive_effects alone: blend 1 with effects on, 0 with them
        // off.
        for (const Drawn& one : d) EXPECT_EQ(one.blend, effects);
        EXPECT_EQ(current_particle, puff);
        EXPECT_EQ(current_enemy_shot, enemy_shot_list->last());
    }
}

// ---- Cost -------------------------------------------------------------------------------------------

TEST_F(ParticleDrawing, AFrameOfTheParticleLayersAllocatesNothing) {
    additive_effects = 1;
    // Twenty of each particle kind, plus charge sparks, trail shots and kind-34 enemy shots. The
    // varying arguments reach many branches of the draw routines.
    for (int i = 0; i < 20; ++i) {
        const float x = static_cast<float>(10 * i);
        for (int kind : {1, 2, 4, 5, 6, 7}) {
            // i % 7 - 1 runs through looks -1 to 5, i % 9 through variants 0 to 8, and i % 2
            // alternates frames 0 and 1.
            auto p = particle(kind, x, 40.0f, i % 7 - 1, i % 9, i % 2);
            p->tick = i % 3;
        }
        place_player_shot(431, x, 60.0f, i % 2, 0, 0);
        spawn_enemy_shot(450, static_cast<int>(x), 70, 0, 0.0f, 0, i % 3, 0.0f, 0, 0, 0);
        spawn_enemy_shot(34, static_cast<int>(x), 70, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    }
    // One render of the particle layers, in the same order as the world-independence test uses.
    auto frame = [] {
        particle_list->walk_borrowed([](const std::shared_ptr<c_pars>& p) {
            if (current_particle != p) current_particle = p;
            draw_shot_impact();
        });
        draw_particles();
        draw_trail_sparks();
    };
    // Recording is disabled so that the draw record cannot grow and add to the count being
    // measured.
    fw_draw_record_enable(false);
    frame();  // the render queue takes the room it needs on the first frame
    fw_flush_graphics();  // and hands it to GL at the end of the frame, as every render does
    // Counts allocations made during the second frame only, after the first frame and its flush
    // have taken the room they need.
    const long long before = test::allocations_so_far();
    frame();
    EXPECT_EQ(test::allocations_so_far() - before, 0);
    fw_flush_graphics();
}

}  // namespace test_particle_drawing
}  // namespace zv
