/*
 * Runs the per-update behaviour of five Area 4 enemies: a swinging bat, a small bat that drops and
 * then sinks, a bobbing flyer, a wall mouth, and a hidden item that bursts into acid. Each public
 * behave_ function is called once per update for one actor. It runs its helpers in a fixed order,
 * and they share state only through the actor's generic fields (state, timer, i1, i6, i7, i12,
 * i14, f2, f3). Timed steps fire on updates where a global anim_clock_N reads zero. Per-difficulty
 * values come from DifficultyRow tables, and a step is skipped when by_difficulty yields null.
 */
#include "behaviours/areas1to5/area4_flyers.h"

#include <array>
#include <cmath>

#include "actors/powerups/powerup.h"
#include "actors/projectile.h"
#include "behaviours/areas1to5/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// True only when damage is strictly greater than the limit that hit_limit_for_players picks from
// the row. A null limit means the actor can never go beyond it.
bool beyond_limit(const c_med& actor, const DifficultyRow<int>& row) {
    const int* limit = hit_limit_for_players(row);
    return limit != nullptr && actor.damage > *limit;
}

// A swing that speeds up one way until it reaches its top speed, then turns: `direction` 0
// accelerates towards +top, 1 towards -top.
struct Swing {
    float step;
    float top;
};

// Example with the bat's {0.06, 3.5}: in direction 0 the speed rises by 0.06 per call until it
// passes 3.5. It is then clamped to 3.5 and the direction flips to 1, so it falls to -3.5 and
// flips back. A direction other than 0 or 1 leaves the speed unchanged.
void swing(float& speed, int& direction, const Swing& s) {
    if (direction == 0) speed += s.step;
    if (direction == 1) speed -= s.step;
    if (speed > s.top && direction == 0) {
        speed = s.top;
        direction = 1;
    }
    if (speed < -s.top && direction == 1) {
        speed = -s.top;
        direction = 0;
    }
}

constexpr int k_bob_step = 6;  // degrees per update of the bat's bob and the small bat's glow

// ---- Bat (kind 34) ------------------------------------------------------------------------------------

constexpr int k_bat_frames = 5;
constexpr int k_bat_dying = 2;
constexpr Swing k_bat_swing = {0.06f, 3.5f};

// Copied into i14 each update. The bat spits only while its y is more than this far below a line
// this far above the view's top edge.
const DifficultyRow<int> k_bat_spit_range{260, 260, 260, 260, 330, 330};
// Holds a pointer to the clock chosen for each difficulty, so the current clock value is read at
// spit time.
const DifficultyRow<const int*> k_bat_spit_clock{&anim_clock_55, &anim_clock_45, &anim_clock_50,
                                                 &anim_clock_40, &anim_clock_40, &anim_clock_30};
constexpr int k_small_bat_shot = 27;
constexpr float k_bat_spit_dy = 7.0f;
constexpr int k_bat_spit_state = 1;

// Damage must exceed the chosen entry before the bat starts dying.
const DifficultyRow<int> k_bat_hit_limit{9, 14, 13, 19, 18, 25};

// The death: a small blast on every seventh update before 38, the fan of pieces at 38, gone after 45.
constexpr int k_bat_blasts_before = 38;
// Equal to k_bat_blasts_before, so the random blasts stop on the update the pieces fan out.
constexpr int k_bat_breaks_at = 38;
constexpr int k_bat_gone_after = 45;
constexpr int k_bat_blast_shot = 402;
constexpr float k_bat_blast_dx = 16.0f;
constexpr float k_bat_blast_dy = 10.0f;
constexpr float k_bat_blast_fa = -0.2f;
constexpr float k_bat_blast_fb = 1.0f;
constexpr int k_bat_blast_dir = 2;
constexpr float k_bat_blast_life_low = 6.0f;
constexpr float k_bat_blast_life_high = 12.0f;
constexpr int k_bat_points = 300;

// The fan of nine pieces, by heading a: x - 20 + a/9, y - a/25, fb a/100 + 1, ia a/90 - 6.
struct BatPiece {
    int heading;
    int dx;
    int dy;
    int fb;
    int ia;
};
// The entries follow the formula with integer division. For example, heading 135 gives dx
// -20+135/9 = -5, dy -(135/25) = -5, fb 135/100+1 = 2 and ia 135/90-6 = -5.
constexpr std::array<BatPiece, 9> k_bat_pieces = {{
    {0, -20, 0, 1, -6},
    {45, -15, -1, 1, -6},
    {90, -10, -3, 1, -5},
    {135, -5, -5, 2, -5},
    {180, 0, -7, 2, -4},
    {225, 5, -9, 3, -4},
    {270, 10, -10, 3, -3},
    {315, 15, -12, 4, -3},
    {360, 20, -14, 4, -2},
}};
constexpr int k_bat_piece_shot = 403;
constexpr int k_bat_piece_variant = 2;
constexpr int k_bat_piece_ib = 10;

// A nonzero i6 freezes everything here. Once the bat is dying it stops moving, but the swing and
// the bob angle keep advancing.
void bat_flies(c_med& actor) {
    if (actor.i6 != 0) return;
    if (actor.state < k_bat_dying) {
        actor.x += actor.f3;
        actor.y += cos_deg(actor.f2);
    }
    // The bat's timer doubles as the swing direction.
    swing(actor.f3, actor.timer, k_bat_swing);
    actor.f2 += static_cast<float>(k_bob_step);
}

void bat_spits(const c_med& actor) {
    // The bat does not spit if it is above the i14 line, if it is dying, or if i6 is set.
    if (actor.y <= camera_y - static_cast<float>(actor.i14) || actor.state >= k_bat_dying || actor.i6 != 0) return;
    const int* const* clock = by_difficulty(k_bat_spit_clock);
    if (clock == nullptr || **clock != 0) return;
    spawn_enemy_shot(k_small_bat_shot, trunc_to_int(actor.x), trunc_to_int(actor.y + k_bat_spit_dy), k_bat_spit_state,
                     0.0f, 0, 0, 0.0f, 0, 0, 0);
}

void bat_blast(const c_med& actor) {
    play_sfx(snd_explo2, sfx_channel_1, 0);
    const float life = math_rnd_range(k_bat_blast_life_low, k_bat_blast_life_high);
    const float fb = math_rnd_range(-k_bat_blast_fb, k_bat_blast_fb);
    const float dy = math_rnd_range(-k_bat_blast_dy, k_bat_blast_dy);
    const float dx = math_rnd_range(-k_bat_blast_dx, k_bat_blast_dx);
    spawn_enemy_shot(k_bat_blast_shot, trunc_to_int(actor.x + dx), trunc_to_int(actor.y + dy), 0, k_bat_blast_fa, 0,
                     0, fb, 0, k_bat_blast_dir, trunc_to_int(life));
}

// Sets i7 to each piece's heading in turn, which leaves i7 at 360 after the loop. Points are
// awarded once, after all nine pieces.
void bat_breaks_up(c_med& actor) {
    play_sfx(snd_explo2, sfx_channel_1, 0);
    for (const BatPiece& piece : k_bat_pieces) {
        actor.i7 = piece.heading;
        spawn_enemy_shot(k_bat_piece_shot, trunc_to_int(actor.x + static_cast<float>(piece.dx)),
                         trunc_to_int(actor.y + static_cast<float>(piece.dy)), 0, static_cast<float>(piece.heading),
                         0, k_bat_piece_variant, static_cast<float>(piece.fb), piece.ia, 0, k_bat_piece_ib);
    }
    award_points(actor, k_bat_points);
}

// i1 advances only while the state is dying. The break-up fires only on the single update where i1
// equals 38, and the actor is marked for removal once i1 reaches 46.
void bat_dies(c_med& actor) {
    if (actor.state == k_bat_dying) {
        actor.i1 = add_wrapped(actor.i1, 1);
        if (anim_clock_7 == 0 && actor.i1 < k_bat_blasts_before) bat_blast(actor);
    }
    if (actor.i1 == k_bat_breaks_at) bat_breaks_up(actor);
    if (actor.i1 > k_bat_gone_after) actor.remove = 1;
}

// ---- Small bat (kind 35) ------------------------------------------------------------------------------

constexpr int k_small_bat_dropping = 0;
// State 2 is handled in behave_small_bat, where it makes the bat blow up for points. State 3
// removes the bat.
constexpr int k_small_bat_sinking = 1;
constexpr int k_small_bat_hit = 2;
constexpr int k_small_bat_gone = 3;

constexpr int k_small_bat_frames = 5;
constexpr int k_small_bat_overlay_frames = 7;
constexpr int k_small_bat_flicker_frames = 2;
// Starting from f3 = 0, the drop covers 29 moving updates at speeds of 0.11 up to 3.19, which adds
// up to about 47.9 in y. The update where the timer reaches 30 only switches the state.
constexpr int k_small_bat_drop_for = 30;
constexpr int k_small_bat_sink_frame = 4;
constexpr float k_small_bat_drop_gravity = 0.11f;
const DifficultyRow<float> k_small_bat_sink{0.7f, 0.7f, 0.8f, 0.8f, 0.9f, 0.9f};
constexpr Swing k_small_bat_swing = {0.1f, 1.1f};
constexpr float k_small_bat_glow_depth = 1.4f;
constexpr float k_small_bat_lost_below = 260.0f;
constexpr int k_small_bat_points = 20;

// i18 toggles between 0 and 1, i14 cycles through 0 to 6, and the body frame advances only while
// sinking. Each of these is paced by its own clock.
void small_bat_animates(c_med& actor) {
    if (anim_clock_2 == 0) actor.i18 = (actor.i18 + 1) % k_small_bat_flicker_frames;
    if (anim_clock_3 == 0) actor.i14 = (actor.i14 + 1) % k_small_bat_overlay_frames;
    if (actor.state == k_small_bat_sinking && anim_clock_4 == 0)
        actor.frame = (actor.frame + 1) % k_small_bat_frames;
}

void small_bat_drops(c_med& actor) {
    if (actor.state != k_small_bat_dropping) return;
    actor.timer = add_wrapped(actor.timer, 1);
    if (actor.timer == k_small_bat_drop_for) {
        // Resetting f3 and the timer makes the sinking swing start from rest, heading towards
        // +top.
        actor.state = k_small_bat_sinking;
        actor.f3 = 0.0f;
        actor.frame = k_small_bat_sink_frame;
        actor.timer = 0;
        return;
    }
    actor.f3 += k_small_bat_drop_gravity;
    actor.y += actor.f3;
}

// Sinks at the difficulty's speed and drifts sideways. Alpha is 1 - |sin(f2)| / 1.4, so the glow
// dims from 1 down to about 0.29 and back as f2 rises by 6 degrees per update.
void small_bat_sinks(c_med& actor) {
    if (actor.state != k_small_bat_sinking) return;
    if (const float* sink = by_difficulty(k_small_bat_sink)) actor.y += *sink;
    actor.x += actor.f3;
    swing(actor.f3, actor.timer, k_small_bat_swing);
    actor.f2 += static_cast<float>(k_bob_step);
    actor.alpha = 1.0f - std::abs(sin_deg(actor.f2) / k_small_bat_glow_depth);
}

// ---- Bobbing flyer (kind 36) --------------------------------------------------------------------------

constexpr int k_flyer_hit = 2;
constexpr int k_flyer_frames = 2;
constexpr Swing k_flyer_bob = {0.09f, 1.8f};
constexpr int k_flyer_points = 50;
// Only the last two difficulty entries make the flyer burst.
const DifficultyRow<bool> k_flyer_bursts{false, false, false, false, true, true};
constexpr int k_pellet_shot = 436;
constexpr int k_pellet_headings[] = {10, -10, 30, -30};  // degrees, 0 straight down

// Fires one pellet for each heading, all from the flyer's position, with the heading passed as the
// last argument.
void flyer_bursts(const c_med& actor) {
    const bool* bursts = by_difficulty(k_flyer_bursts);
    if (bursts == nullptr || !*bursts) return;
    for (const int heading : k_pellet_headings)
        spawn_enemy_shot(k_pellet_shot, trunc_to_int(actor.x), trunc_to_int(actor.y), 0, 0.0f, 0, 0, 0.0f, 0, 0,
                         heading);
}

// ---- Mouth (kind 37) ----------------------------------------------------------------------------------

constexpr int k_mouth_opening = 0;
constexpr int k_mouth_shutting = 1;
constexpr int k_mouth_dying = 2;
constexpr int k_mouth_destroyed = 3;

constexpr float k_mouth_seen_below = 6.0f;   // the view counts once its top edge is above y + 6
constexpr int k_mouth_wakes_after = 120;
// The length of the jaw cycle in updates. With 160, the jaw opens at timer 1, spits at 30, shuts
// at 60, and stays shut until the timer wraps back to 0 and then reaches 1.
const DifficultyRow<int> k_mouth_cycle{160, 160, 150, 150, 140, 140};
constexpr int k_mouth_shuts_at = 60;
constexpr int k_mouth_opens_at = 1;
constexpr int k_mouth_spits_at = 30;
constexpr int k_mouth_open_frame = 2;
constexpr int k_mouth_wreck_frame = 3;
constexpr int k_mouth_wreck_timer = -2;
constexpr float k_mouth_spit_above = 15.0f;
constexpr float k_mouth_spit_below = 250.0f;
constexpr int k_mouth_spit_shot = 110;
const DifficultyRow<int> k_mouth_hit_limit{9, 13, 12, 17, 16, 22};
constexpr int k_mouth_points = 140;

// The two mouths held shut until the view's top edge has stayed above y 1414 for 130 updates.
constexpr float k_held_mouths[] = {1404.0f, 1365.0f};
constexpr float k_held_until_view_above = 1414.0f;
constexpr int k_held_for = 130;

// i12 counts the updates in which the view's top edge is above y + 6. Below 120 the jaw is forced
// shut with timer 0. When i12 is exactly 120 neither branch runs. Above 120 the timer cycles,
// unless the mouth is held through i7.
void mouth_counts(c_med& actor) {
    if (camera_y < actor.y + k_mouth_seen_below) actor.i12 = add_wrapped(actor.i12, 1);
    if (actor.i12 < k_mouth_wakes_after && actor.state < k_mouth_dying) {
        actor.frame = 0;
        actor.timer = 0;
    }
    if (actor.i12 > k_mouth_wakes_after && actor.state < k_mouth_dying && actor.i7 == 0) {
        if (const int* cycle = by_difficulty(k_mouth_cycle)) actor.timer = add_wrapped(actor.timer, 1) % *cycle;
    }
    if (actor.timer == k_mouth_shuts_at) actor.state = k_mouth_shutting;
    if (actor.timer == k_mouth_opens_at) actor.state = k_mouth_opening;
}

// A mouth whose y exactly equals a listed value is held once, and only while i14 is still 0. i14
// then counts the held updates with the view above 1414, and the mouth is released at 130. After
// that, the nonzero i14 stops it from being held again.
void mouth_held(c_med& actor) {
    for (const float held_y : k_held_mouths)
        if (actor.y == held_y && actor.i7 == 0 && actor.i14 == 0) actor.i7 = 1;
    if (actor.i7 == 1 && camera_y < k_held_until_view_above) actor.i14 = add_wrapped(actor.i14, 1);
    if (actor.i14 == k_held_for && actor.i7 == 1) actor.i7 = 0;
}

void mouth_jaw(c_med& actor) {
    // The jaw does not move while the mouth is held, while the timer is 0 or negative, or between
    // ticks of anim_clock_7. It steps one frame per tick, towards frame 2 when opening or frame 0
    // when shutting.
    if (actor.i7 != 0 || actor.timer <= 0 || anim_clock_7 != 0) return;
    if (actor.state == k_mouth_opening && actor.frame < k_mouth_open_frame) actor.frame += 1;
    if (actor.state == k_mouth_shutting && actor.frame > 0) actor.frame -= 1;
}

void mouth_spits(const c_med& actor) {
    // The mouth spits only when it lies between 15 above the view's top edge and 250 below it.
    const bool in_band = camera_y - k_mouth_spit_above < actor.y && actor.y < camera_y + k_mouth_spit_below;
    if (!in_band || actor.timer != k_mouth_spits_at || actor.i6 != 0 || actor.i7 != 0) return;
    spawn_enemy_shot(k_mouth_spit_shot, trunc_to_int(actor.x), trunc_to_int(actor.y), 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    play_sfx(snd_orbs5, sfx_channel_7, 0);
}

// i1 counts the updates spent over the hit limit, so the dying setup happens only on the first of
// them. The timer of -2 stops mouth_jaw from moving the wreck frame. On that same update the mouth
// blows up once and becomes destroyed, which keeps blow_up from repeating.
void mouth_dies(c_med& actor) {
    if (beyond_limit(actor, k_mouth_hit_limit)) {
        actor.i1 = add_wrapped(actor.i1, 1);
        if (actor.i1 == 1) {
            actor.state = k_mouth_dying;
            actor.frame = k_mouth_wreck_frame;
            actor.timer = k_mouth_wreck_timer;
        }
    }
    if (actor.state == k_mouth_dying) {
        blow_up(actor, {&snd_explo2, &sfx_channel_1, 2, k_mouth_points, false});
        actor.state = k_mouth_destroyed;
    }
}

// ---- Hidden item (kind 124) ---------------------------------------------------------------------------

constexpr int k_item_frames = 8;
constexpr int k_item_bursting = 1;
constexpr int k_item_hit_limit = 22;  // the same on every difficulty and for any number of players
constexpr int k_acid_drops = 13;
constexpr int k_acid_shot = 91;
constexpr float k_acid_dx = 10.0f;
constexpr float k_acid_dy = 5.0f;
constexpr float k_acid_fa = 1.0f;
constexpr float k_acid_frames = 3.0f;
constexpr float k_acid_fb_low = 1.0f;
constexpr float k_acid_fb_high = 2.0f;
constexpr int k_acid_dir = 1;
// The random ib ranges from 0 to 15 and is truncated to an int when the shot is spawned.
constexpr float k_acid_ib_high = 15.0f;
constexpr int k_item_powerup = 4;
constexpr int k_item_powerup_state = 1;

void acid_drop(const c_med& actor) {
    const float ib = math_rnd_range(0.0f, k_acid_ib_high);
    const float fb = math_rnd_range(k_acid_fb_low, k_acid_fb_high);
    const float frame = math_rnd(k_acid_frames);
    const float fa = math_rnd_range(-k_acid_fa, k_acid_fa);
    const float dy = math_rnd_range(-k_acid_dy, k_acid_dy);
    const float dx = math_rnd_range(-k_acid_dx, k_acid_dx);
    spawn_enemy_shot(k_acid_shot, trunc_to_int(actor.x + dx), trunc_to_int(actor.y + dy), 0, fa, trunc_to_int(frame),
                     0, fb, 0, k_acid_dir, trunc_to_int(ib));
}

// Sets the global found flag, then sprays 13 acid drops using i14 as the loop counter, which
// leaves i14 at 13. It then drops powerup 4 with an explosion and removes the item, all within one
// update.
void item_bursts(c_med& actor) {
    hidden_weapon_found_2 = 1;
    for (actor.i14 = 0; actor.i14 < k_acid_drops; ++actor.i14) acid_drop(actor);
    play_sfx(snd_acidb, sfx_channel_7, 0);
    spawn_powerup(trunc_to_int(actor.x), trunc_to_int(actor.y), k_item_powerup, k_item_powerup_state, 0.0f);
    spawn_explosion(trunc_to_int(actor.x), trunc_to_int(actor.y), 2);
    actor.remove = 1;
}

}  // namespace

// i14 is written before bat_spits reads it. The dying check runs before bat_dies, so the death
// count starts on the same update the limit is passed.
void behave_bat(c_med& actor) {
    if (anim_clock_5 == 0) actor.frame = (actor.frame + 1) % k_bat_frames;
    bat_flies(actor);
    if (const int* range = by_difficulty(k_bat_spit_range)) actor.i14 = *range;
    bat_spits(actor);
    if (beyond_limit(actor, k_bat_hit_limit)) actor.state = k_bat_dying;
    bat_dies(actor);
}

// When the state reads 2, the small bat blows up once and is removed on the same update. Falling
// more than 260 below the view's top edge removes it without awarding points.
void behave_small_bat(c_med& actor) {
    small_bat_animates(actor);
    small_bat_drops(actor);
    small_bat_sinks(actor);
    actor.shot_through = true;
    if (actor.state == k_small_bat_hit) {
        blow_up(actor, {&snd_explo5, &sfx_channel_6, 1, k_small_bat_points, true});
        actor.state = k_small_bat_gone;
    }
    if (actor.y > camera_y + k_small_bat_lost_below) actor.state = k_small_bat_gone;
    if (actor.state == k_small_bat_gone) actor.remove = 1;
}

void behave_bobbing_flyer(c_med& actor) {
    if (anim_clock_8 == 0) actor.frame = (actor.frame + 1) % k_flyer_frames;
    // A nonzero i6 stops the vertical bob, but the frame keeps animating.
    if (actor.i6 == 0) {
        actor.y += actor.f3;
        swing(actor.f3, actor.timer, k_flyer_bob);
    }
    actor.shot_through = true;
    if (actor.state == k_flyer_hit) {
        blow_up(actor, {&snd_explo5, &sfx_channel_6, 1, k_flyer_points, false});
        flyer_bursts(actor);
        actor.remove = 1;
    }
}

void behave_mouth(c_med& actor) {
    mouth_counts(actor);
    mouth_held(actor);
    mouth_jaw(actor);
    mouth_spits(actor);
    mouth_dies(actor);
}

void behave_hidden_weapon_area4(c_med& actor) {
    if (anim_clock_4 == 0) actor.frame = (actor.frame + 1) % k_item_frames;
    // Damage must exceed 22, and the item bursts on the same update it does.
    if (actor.damage > k_item_hit_limit) actor.state = k_item_bursting;
    if (actor.state == k_item_bursting) item_bursts(actor);
}

}  // namespace zv
