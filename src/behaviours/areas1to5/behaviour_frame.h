// What every enemy behaviour of areas 1 to 5 shares: the difficulty row of the running game, the
// whole-pixel boxes around an actor and the view, points to the player who hit last, and the
// explosion that ends most enemies. Each behaviour works on the actor it is given.
#pragma once

#include <memory>
#include <span>

#include "actors/actor.h"
#include "actors/difficulty_rows.h"
#include "actors/whole_pixels.h"
#include "platform/audio.h"

namespace zv {

// The box (int(x + dx), int(y + dy), w by h) around an actor: its position truncated once.
PixelRect actor_box(const c_med& actor, float dx, float dy, int w, int h);

// The box (int(camera_x + dx), int(camera_y + dy), w by h) placed against the view: the strips an
// actor wakes on and the rectangles it fires in.
PixelRect view_box(float dx, float dy, int w, int h);

// The hit limit of the running game for the kinds that die of their hits only in a one- or
// two-player game: none for an unknown difficulty or any other player count.
const int* hit_limit_for_players(const DifficultyRow<int>& row);

// The view with a 15-pixel margin on every side (350 by 270), where soldier sources count as seen.
PixelRect view_with_margin();

// Adds points to the score of the actor's last hitter (0 player 1, 1 player 2; any other value
// scores nothing).
void award_points(const c_med& actor, int points);

// As award_points, for kinds that keep coming: the score becomes the whole part of
// score + kill_score_factor x points.
void award_scaled_points(const c_med& actor, int points);

// An explosion, shot type 7, at (x, y); state 1 or 2 picks its strip.
void spawn_explosion(int x, int y, int strip);

// The end of most enemies: a sound on a channel, one explosion at the actor's whole-pixel
// position, and its points to the last hitter, scaled by the kill-score factor when `scaled`.
struct DeathBlast {
    const std::shared_ptr<c_Sound>* sound;  // the sound slot (snd_explo2 and the like); null plays nothing
    const int* channel;                     // the channel variable (sfx_channel_1 and the like)
    int strip;                              // the explosion's strip, 1 or 2
    int points;
    bool scaled;
};
void blow_up(const c_med& actor, const DeathBlast& blast);

// The target of an aimed shot: 3 (the first player) while one player takes part, else a player
// index drawn as int(rnd(2)).
int aimed_shot_target();

// A dying boss shakes the view: each step, on its clock's phase, pins an axis at `pinned` (move 0)
// or moves it by rnd(2, 3) one way (+1) or the other (-1).
struct ShakeStep {
    const int* clock;
    int phase;
    float* axis;
    int move;
    float pinned;
};
void shake_view(std::span<const ShakeStep> steps);

}  // namespace zv
