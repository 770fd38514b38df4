/*
 * Builds the shared pieces behaviours call: boxes from positions truncated once, scores routed
 * through the actor's last hitter, the type-7 explosion, and view shaking driven by clock phases.
 */
#include "behaviours/areas1to5/behaviour_frame.h"

#include "actors/projectile.h"
#include "data/progress.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

PixelRect actor_box(const c_med& actor, float dx, float dy, int w, int h) {
    return {trunc_to_int(actor.x + dx), trunc_to_int(actor.y + dy), w, h};
}

PixelRect view_box(float dx, float dy, int w, int h) {
    return {trunc_to_int(camera_x + dx), trunc_to_int(camera_y + dy), w, h};
}

const int* hit_limit_for_players(const DifficultyRow<int>& row) { return by_difficulty_and_players(row); }

// A 350 by 270 box starting 15 up and left covers a 320 by 240 view widened by 15 on each side.
PixelRect view_with_margin() { return view_box(-15.0f, -15.0f, 350, 270); }

namespace {

int* hitter_score(const c_med& actor) {
    // Any last_hitter other than 0 or 1 yields null, so neither award function scores.
    if (actor.last_hitter == 0) return &p1_score;
    if (actor.last_hitter == 1) return &p2_score;
    return nullptr;
}

}  // namespace

void award_points(const c_med& actor, int points) {
    if (int* score = hitter_score(actor)) *score = add_wrapped(*score, points);
}

void award_scaled_points(const c_med& actor, int points) {
    if (int* score = hitter_score(actor)) {
        // Summed in float and truncated: score 1000, factor 1.5 and 170 points give 1255.
        const float sum = static_cast<float>(*score) + kill_score_factor * static_cast<float>(points);
        *score = trunc_to_int(sum);
    }
}

void spawn_explosion(int x, int y, int strip) { spawn_enemy_shot(7, x, y, strip, 0.0f, 0, 0, 0.0f, 0, 0, 0); }

void blow_up(const c_med& actor, const DeathBlast& blast) {
    if (blast.sound != nullptr && blast.channel != nullptr) play_sfx(*blast.sound, *blast.channel, 0);
    spawn_explosion(trunc_to_int(actor.x), trunc_to_int(actor.y), blast.strip);
    if (blast.scaled) {
        award_scaled_points(actor, blast.points);
    } else {
        award_points(actor, blast.points);
    }
}

int aimed_shot_target() {
    // Any count of 1 or less, including 0, gives 3.
    if (players_in_play <= 1) return 3;
    const float draw = math_rnd(2.0f);
    return trunc_to_int(draw);
}

void shake_view(std::span<const ShakeStep> steps) {
    for (const ShakeStep& step : steps) {
        // Steps run in span order and several may act on one axis in one update; a step whose
        // clock is off its phase does nothing.
        if (*step.clock != step.phase) continue;
        if (step.move == 0) {
            *step.axis = step.pinned;
        } else {
            const float jolt = math_rnd_range(2.0f, 3.0f);
            *step.axis += static_cast<float>(step.move) * jolt;
        }
    }
}

}  // namespace zv
