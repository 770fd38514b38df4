// The particles on screen: the puffs and charged bursts with the charge sparks under the players,
// the impact flashes with the player shots, the sparks, blasts and spark trails over the props.
// Glows go additive and puffs fade only while the additive-effects option is on; every routine
// leaves the blend at 0 and the alpha at 1.0.
#include "actors/drawing/particle_drawing.h"

#include <climits>
#include <memory>

#include "actors/current_objects.h"
#include "actors/drawing/draw_random.h"
#include "actors/particle.h"
#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "platform/graphics.h"
#include "shell/sprite_draw.h"

namespace zv {

namespace {

constexpr int k_spark_particle = 1;
constexpr int k_blast_particle = 2;
constexpr int k_puff_particle = 4;
constexpr int k_impact_particle = 6;
constexpr int k_burst_particle = 7;

constexpr int k_charge_spark_shot = 431;
constexpr int k_area4_exit_shot = 34;
constexpr int k_spark_trail_shot = 450;

// How a piece meets the blend: drawn as it is, as an additive glow, or (a puff) faded by its
// alpha. Glows and fades apply only while the additive-effects option is on.
enum class Piece { plain, glow, fade };

// Where a piece takes its frame from, before its constant is added.
enum class FrameFrom { frame, variant_and_frame, clock_5, end_counter };

// One piece of the debris-and-burst drawing: drawn for a particle of this type whose key field
// (the puff's look, the carrier's phase) lies in lo..hi.
struct DebrisPiece {
    int kind;
    int c_pars::*key;
    int lo;
    int hi;
    const std::shared_ptr<c_Image>* image;
    float dy;
    FrameFrom frame_from;
    int frame_add;
    Piece piece;
};

const DebrisPiece k_debris_pieces[] = {
    {k_puff_particle, &c_pars::sub, -1, -1, &img_player_effects_3, 0.0f, FrameFrom::variant_and_frame, 8, Piece::glow},
    {k_puff_particle, &c_pars::sub, 0, 0, &img_player_effects_3, 0.0f, FrameFrom::frame, 4, Piece::fade},
    {k_puff_particle, &c_pars::sub, 1, 1, &img_player_effects_3, 0.0f, FrameFrom::frame, 0, Piece::glow},
    {k_puff_particle, &c_pars::sub, 2, 2, &img_player_effects_3, -5.0f, FrameFrom::variant_and_frame, 8, Piece::plain},
    // The carrier in flight, then its burst.
    {k_burst_particle, &c_pars::tick, INT_MIN, 1, &img_player_effects_11, 0.0f, FrameFrom::clock_5, 0, Piece::glow},
    {k_burst_particle, &c_pars::tick, 2, 2, &img_explosion4, 0.0f, FrameFrom::end_counter, 5, Piece::glow},
};

int piece_frame(FrameFrom from, const c_pars& particle) {
    switch (from) {
        case FrameFrom::frame: return particle.frame;
        case FrameFrom::variant_and_frame: return add_wrapped(particle.variant, particle.frame);
        case FrameFrom::clock_5: return anim_clock_5;
        case FrameFrom::end_counter: return particle.ic;
    }
    return 0;
}

void draw_piece(const DebrisPiece& piece, const c_pars& particle) {
    const int frame = add_wrapped(piece_frame(piece.frame_from, particle), piece.frame_add);
    const bool fades = piece.piece == Piece::fade && additive_effects == 1;
    if (piece.piece == Piece::glow) set_effect_blend(1);
    if (fades) fw_set_alpha(particle.alpha);
    draw_image_frame(*piece.image, particle.x, particle.y + piece.dy, frame);
    if (fades) fw_set_alpha(1.0f);
    if (piece.piece == Piece::glow) set_effect_blend(0);
}

void draw_debris(const c_pars& particle) {
    for (const DebrisPiece& piece : k_debris_pieces) {
        if (piece.kind != particle.kind) continue;
        const int key = particle.*piece.key;
        if (key >= piece.lo && key <= piece.hi) draw_piece(piece, particle);
    }
}

// The impact flash by its look: the image and the first frame of the look's strip. The big flash
// of look 0 throws a jittering spark over its first two frames.
struct ImpactLook {
    const std::shared_ptr<c_Image>* image;
    int frame_add;
    bool jitter_spark;
};
const ImpactLook k_impact_looks[] = {
    {&img_explosion4, 0, true},
    {&img_a_shot2, 0, false},
    {&img_a_shot2, 4, false},
    {&img_a_shot2b, 0, false},
    {&img_a_shot2b, 4, false},
    {&img_a_shot2c, 0, false},
    {&img_a_shot2c, 4, false},
    {&img_a_shot2c, 8, false},
    {&img_a_shot2c, 12, false},
};
constexpr int k_impact_look_count = static_cast<int>(sizeof(k_impact_looks) / sizeof(k_impact_looks[0]));

void draw_impact(const c_pars& flash) {
    if (flash.kind != k_impact_particle || flash.variant < 0 || flash.variant >= k_impact_look_count) return;
    const ImpactLook& look = k_impact_looks[flash.variant];
    set_effect_blend(1);
    draw_image_frame(*look.image, flash.x, flash.y, add_wrapped(flash.frame, look.frame_add));
    if (look.jitter_spark && flash.frame < 2) {
        // The jitter is the picture's own: it comes from the drawing's generator, so the world
        // plays the same however many frames get drawn.
        const float ry = draw_rnd_range(6.0f, -6.0f);
        const float rx = draw_rnd_range(6.0f, -6.0f);
        draw_image_frame(img_e_shot, flash.x + rx, flash.y + ry, anim_clock_4 + 9);
    }
    set_effect_blend(0);
}

// The particles of the trail layer: the flying spark and the blast, by their own frame counter.
struct TrailPiece {
    int kind;
    const std::shared_ptr<c_Image>* image;
    int c_pars::*frame;
};
const TrailPiece k_trail_pieces[] = {
    {k_spark_particle, &img_e_shot, &c_pars::ia},
    {k_blast_particle, &img_player_effects_7, &c_pars::frame},
};

}  // namespace

void draw_debris_particle() {
    if (current_particle != nullptr) draw_debris(*current_particle);
}

void draw_shot_impact() {
    if (current_particle != nullptr) draw_impact(*current_particle);
}

void draw_particles() {
    if (particle_list != nullptr) {
        particle_list->walk_borrowed([](const std::shared_ptr<c_pars>& particle) { draw_debris(*particle); });
        leave_current_on_last(*particle_list, current_particle);
    }

    // The charge sparks still flying, at the point they circle to.
    set_effect_blend(1);
    if (player_shot_list != nullptr) {
        player_shot_list->walk_borrowed([](const std::shared_ptr<c_pats>& shot) {
            if (shot->kind == k_charge_spark_shot && shot->state == 0)
                draw_image_frame(img_player_effects_11, shot->fb, shot->fa, 5);
        });
        leave_current_on_last(*player_shot_list, current_player_shot);
    }
    set_effect_blend(0);

    if (enemy_shot_list != nullptr) {
        enemy_shot_list->walk_borrowed([](const std::shared_ptr<c_pats>& shot) {
            if (shot->kind == k_area4_exit_shot)
                draw_image_frame(img_en_boss34_atlas_30, shot->x + 80.0f, shot->y + 230.0f, 0);
        });
        leave_current_on_last(*enemy_shot_list, current_enemy_shot);
    }
}

void draw_trail_sparks() {
    set_effect_blend(1);
    if (enemy_shot_list != nullptr) {
        enemy_shot_list->walk_borrowed([](const std::shared_ptr<c_pats>& shot) {
            if (shot->kind == k_spark_trail_shot)
                draw_image_frame(img_e_shot, shot->x, shot->y, add_wrapped(shot->variant, 7));
        });
        leave_current_on_last(*enemy_shot_list, current_enemy_shot);
    }
    if (particle_list != nullptr) {
        particle_list->walk_borrowed([](const std::shared_ptr<c_pars>& particle) {
            for (const TrailPiece& piece : k_trail_pieces)
                if (piece.kind == particle->kind)
                    draw_image_frame(*piece.image, particle->x, particle->y, (*particle).*piece.frame);
        });
        leave_current_on_last(*particle_list, current_particle);
    }
    set_effect_blend(0);
}

}  // namespace zv
