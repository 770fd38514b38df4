/*
 * Explosion, debris and scenery effect shots, driven by a table of type, motion and frame pacing.
 * Each update, a row's motion function moves the shot and returns whether pace_frames should then
 * run. pace_frames advances the frame from a counter field and removes the shot after its last
 * frame or after a linger count on frame 4. Type 406 is handled apart by behave_pattern_piece,
 * which applies one of seventeen pattern rows. Motions read the shared clocks, camera_y,
 * spray_curve and current_area, and spawn flash actors. camera_shake also writes camera_y.
 */
#include "actors/shots/effects.h"

#include <array>
#include <utility>

#include "actors/actor.h"
#include "actors/whole_pixels.h"
#include "data/progress.h"
#include "data/world.h"
#include "shell/geometry.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- Frame pacing --------------------------------------------------------------------------------
// A sub-counter runs 0 .. modulus - 1 round; when it reaches `advance_at` the frame moves on (only
// while below `frame_below`). A piece with a linger field then counts it up on its last frame and
// leaves when it equals `ib`; the others leave once the frame passes `last_frame`.

using IntField = int c_pats::*;

// Large enough that frame < bound always holds and frame > bound never does, so a bound of this
// value switches that check off.
constexpr int k_no_frame_bound = 0x7fffffff;
// Lingering pacings cap the frame below this value, so the frame stops on 4 and the linger count
// only runs there.
constexpr int k_linger_frame = 4;

// modulus must not be zero because pace_frames takes counter % modulus; advance_at must lie in 0
// .. modulus - 1 or the frame never moves.
struct FramePacing {
    IntField counter;  // null: the frame is left to the behaviour
    int modulus;
    int advance_at;
    int frame_below;
    IntField linger;   // null: removed once the frame passes last_frame
    int last_frame;
};

// No counter and no linger, and last_frame can never be passed, so pace_frames does nothing;
// removal is left to the motion.
constexpr FramePacing k_no_pacing{nullptr, 1, 0, k_no_frame_bound, nullptr, k_no_frame_bound};

// The frame moves each time the counter wraps to 0. For type 7 (modulus 5, last 4), with counts
// starting at 0 the frame moves every 5 updates and the shot goes on the 25th update, when the
// frame reaches 5.
constexpr FramePacing each_wrap(IntField counter, int modulus, int last_frame) {
    return {counter, modulus, 0, k_no_frame_bound, nullptr, last_frame};
}

// The frame climbs to 4 and stays; the linger field then counts updates there, so ib sets how long
// the last frame shows.
constexpr FramePacing lingering(IntField counter, int modulus, int advance_at, IntField linger) {
    return {counter, modulus, advance_at, k_linger_frame, linger, k_no_frame_bound};
}

void pace_frames(c_pats& shot, const FramePacing& pacing) {
    if (pacing.counter != nullptr) {
        int& counter = shot.*pacing.counter;
        // The modulo keeps the counter within 0 .. modulus - 1 after each step.
        counter = add_wrapped(counter, 1) % pacing.modulus;
        if (counter == pacing.advance_at && shot.frame < pacing.frame_below) shot.frame = add_wrapped(shot.frame, 1);
    }
    if (pacing.linger != nullptr) {
        // This counts only on frame 4, so a piece whose counter has not yet brought it there
        // cannot leave through the linger path.
        if (shot.frame == k_linger_frame) {
            int& linger = shot.*pacing.linger;
            linger = add_wrapped(linger, 1);
            if (linger == shot.ib) shot.remove = 1;
        }
    } else if (shot.frame > pacing.last_frame) {
        shot.remove = 1;
    }
}

// ---- Shared steps --------------------------------------------------------------------------------

constexpr int k_kind_flash = 112;
constexpr int k_flash_look_spark = 1;
constexpr int k_flash_look_puff = 2;

// The position is truncated to whole pixels and look is passed through as the flash actor's
// argument; all other arguments are zero.
void leave_flash(float x, float y, int look) {
    spawn_actor(trunc_to_int(x), trunc_to_int(y), k_kind_flash, 0, 0, 0, 0, 0, 0, 0, look, 0.0f, 0.0f, 0.0f);
}

// One step of `speed` along `heading` (the heading step with other fields than fb and fa).
void step_along(c_pats& shot, float heading, float speed) {
    // Sine feeds x and cosine feeds y, so heading 0 moves along +y and heading 90 with speed 2
    // moves x by 2.
    shot.x += sin_deg(heading) * speed;
    shot.y += cos_deg(heading) * speed;
}

// Takes the base point (fh, fi) once; `mark` records that it is taken.
void take_base_point(c_pats& shot, IntField mark) {
    // Once the mark is nonzero the base point stays fixed for the rest of the shot's life; the
    // mark field must be 0 at spawn for the base point to be taken at all.
    if (shot.*mark != 0) return;
    shot.fh = shot.x;
    shot.fi = shot.y;
    shot.*mark = 1;
}

// ---- Motions by type (each returns whether the frame pacing runs this update) --------------------

// The mine's blast: the half-size (sprite) and size (dir) of its square box by frame.
struct BlastBox {
    int half;
    int size;
};
// Indexed by frame 0 .. 4, and the last two boxes match, so the box stops growing at frame 3.
constexpr BlastBox k_mine_blast_boxes[] = {{7, 14}, {10, 20}, {12, 24}, {14, 28}, {14, 28}};

bool mine_blast(c_pats& shot) {
    // Frames outside the table leave the previous box in place.
    if (shot.frame >= 0 && shot.frame < static_cast<int>(std::size(k_mine_blast_boxes))) {
        const BlastBox& box = k_mine_blast_boxes[shot.frame];
        shot.sprite = box.half;
        shot.dir = box.size;
    }
    return true;
}

// The frame moves whenever anim_clock_5 is 0; type 109's pacing has no counter and only removes
// the shot past frame 4.
bool clocked_flash(c_pats& shot) {
    if (anim_clock_5 == 0) shot.frame = add_wrapped(shot.frame, 1);
    return true;
}

bool drifting_smoke(c_pats& shot) {
    shot.x += shot.fb;
    shot.y += shot.fa;
    return true;
}

// Gibs by `ia`: whether the piece is thrown up (y - fa) and how fast fa falls away.
struct GibThrow {
    bool upward;
    float gravity;
};
// Indexed by ia; an ia outside 0 .. 3 moves the piece only horizontally.
constexpr GibThrow k_gib_throws[] = {{true, 0.2f}, {false, 0.26f}, {false, 0.2f}, {true, 0.1f}};

bool thrown_gib(c_pats& shot) {
    // The piece stays still on frame 0 and is only moved once its pacing has advanced the frame.
    if (shot.frame > 0) {
        shot.x += shot.fb;
        if (shot.ia >= 0 && shot.ia < static_cast<int>(std::size(k_gib_throws))) {
            const GibThrow& gib = k_gib_throws[shot.ia];
            // When upward, y -= fa, so a positive fa rises until gravity makes fa negative;
            // otherwise the same fa moves the piece down first.
            shot.y += gib.upward ? -shot.fa : shot.fa;
            shot.fa -= gib.gravity;
        }
    }
    return true;
}

constexpr int k_turning_piece_straight_updates = 8;

// variant counts updates. For the first seven, the piece steps straight and returns false, so no
// frame pacing runs. From the eighth on, it steps only once its frame is above 0, and its heading
// turns by ia degrees each update, e.g. ia 5 adds 5 per update.
bool turning_piece(c_pats& shot) {
    shot.variant = add_wrapped(shot.variant, 1);
    if (shot.variant < k_turning_piece_straight_updates) step_along(shot, shot.fa, shot.fb);
    if (shot.frame > 0) step_along(shot, shot.fa, shot.fb);
    if (shot.variant < k_turning_piece_straight_updates) return false;
    shot.fa += static_cast<float>(shot.ia);
    return true;
}

bool sparking_chunk(c_pats& shot) {
    shot.x += shot.fb;
    shot.y -= shot.fa;
    shot.fa -= 0.13f;
    // A spark flash is left at each update where anim_clock_3 is 0, marking the chunk's path.
    if (anim_clock_3 == 0) leave_flash(shot.x, shot.y, k_flash_look_spark);
    // Removal is measured from camera_y, so the chunk goes 260 pixels below the camera's y.
    if (shot.y > camera_y + 260.0f) shot.remove = 1;
    return true;
}

constexpr float k_swelling_speed_top = 5.0f;
constexpr float k_swelling_speed_step = 0.7f;

// The speed rises by 0.7 per update until it passes 5, e.g. from 0 it reaches 5.6 after 8 updates.
// After that it falls by 0.7 per update with no lower limit, so it passes zero and the piece moves
// back along its heading.
bool swelling_piece(c_pats& shot) {
    step_along(shot, shot.fa, shot.fb);
    if (shot.variant == 0) {
        shot.fb += k_swelling_speed_step;
        if (shot.fb > k_swelling_speed_top) shot.variant = 1;
    } else {
        shot.fb -= k_swelling_speed_step;
    }
    return true;
}

bool falling_chip(c_pats& shot) {
    shot.y -= shot.fb;
    shot.x += shot.fa;
    // fb only decreases while above -4, so the fall speed stops growing at about 4.16 per update.
    if (shot.fb > -4.0f) shot.fb -= 0.16f;
    // dir 2 marks the chip for removal in the same update; a chip with dir 1 also ends once fe
    // drops below 0.4.
    if ((shot.dir == 1 && shot.fe < 0.4f) || shot.y > camera_y + 240.0f) shot.dir = 2;
    if (shot.dir == 2) shot.remove = 1;
    return true;
}

constexpr int k_shake_lift = 2;
constexpr int k_shake_drop = 0;

// The shake lifts camera_y by fa when variant is 2 and drops it by fa when 0, as count_round steps
// variant with 5. fa shrinks by 0.08 per update. When it goes negative, camera_y is set back to
// the value in ib, so the shake ends on that stored position.
bool camera_shake(c_pats& shot) {
    count_round(shot.variant, 5);
    if (shot.variant == k_shake_lift) camera_y -= shot.fa;
    if (shot.variant == k_shake_drop) camera_y += shot.fa;
    shot.fa -= 0.08f;
    if (shot.fa < 0.0f) {
        camera_y = static_cast<float>(shot.ib);
        shot.remove = 1;
    }
    return true;
}

bool falling_plank(c_pats& shot) {
    shot.y -= shot.fb;
    shot.x -= shot.fa;
    shot.fb -= 0.13f;
    // Like the sparking chunk, the limit is taken from camera_y, here 245 below it.
    if (shot.y > camera_y + 245.0f) shot.remove = 1;
    return true;
}

// fd grows by 1 per update and is added to or taken from the heading, so the turn tightens each
// update; e.g. fd 0 turns by 0, 1, 2 ... degrees. A variant other than 0 or 1 does not turn.
bool curling_piece(c_pats& shot) {
    step_along(shot, shot.fa, shot.fb);
    if (shot.variant == 0) shot.fa += shot.fd;
    if (shot.variant == 1) shot.fa -= shot.fd;
    shot.fd += 1.0f;
    shot.fb += 0.1f;
    return true;
}

// The first step uses the spawned fd; fd is then reset to 2.0 once, so from the second update the
// speed is 2.3, 2.6, 2.9 ... growing by 0.3.
bool widening_curl(c_pats& shot) {
    step_along(shot, shot.fa, shot.fd);
    shot.fa += shot.fb;
    if (shot.state == 0) {
        shot.fd = 2.0f;
        shot.state = 1;
    }
    shot.fd += 0.3f;
    return true;
}

// The ring is an ellipse around the base point, with its y radius divided by 1.3; the angle goes
// up 7 degrees and the radius by fb per update.
bool electric_ring(c_pats& shot) {
    take_base_point(shot, &c_pats::hit);
    shot.x = shot.fh + sin_deg(shot.fa) * shot.fd;
    shot.y = shot.fi + cos_deg(shot.fa) * shot.fd / 1.3f;
    shot.fa += 7.0f;
    shot.fd += shot.fb;
    return true;
}

// The x radius is scaled by sin(fd), which turns faster than the angle, so the circle narrows and
// widens as if tumbling while its radius grows by 2 per update.
bool tumbling_ring(c_pats& shot) {
    take_base_point(shot, &c_pats::hit);
    shot.x = shot.fh + sin_deg(shot.fd) * sin_deg(shot.fa) * shot.fb;
    shot.y = shot.fi + cos_deg(shot.fa) * shot.fb;
    shot.fa += 3.0f;
    shot.fd += 5.0f;
    shot.fb += 2.0f;
    return true;
}

bool curving_spray(c_pats& shot) {
    take_base_point(shot, &c_pats::hit);
    shot.x = shot.fh + sin_deg(shot.fa) * shot.fd;
    shot.y = shot.fi + cos_deg(shot.fa) * shot.fd;
    shot.fa -= 8.0f;
    shot.fd += shot.fb;
    // spray_curve is a shared value added to fb each update, so it bends how fast the spray's
    // radius grows.
    shot.fb += spray_curve;
    return true;
}

bool spiralling_spark(c_pats& shot) {
    step_along(shot, shot.fa, shot.fd);
    shot.fd += shot.fb;
    shot.fb -= 0.1f;
    shot.fa += 4.0f;
    if (count_round(shot.state, 3)) leave_flash(shot.x, shot.y, k_flash_look_spark);
    // fb drops by 0.1 per update, so fd goes from rising to falling; removal waits until fd is
    // below -17.
    if (shot.fd < -17.0f) shot.remove = 1;
    return true;
}

bool drifting_ash(c_pats& shot) {
    shot.x += shot.fa;
    shot.y -= shot.fb;
    // The rise slows by 0.03 per update until fb reaches about -0.3, after which the ash sinks at
    // that steady rate.
    if (shot.fb > -0.3f) shot.fb -= 0.03f;
    // Unlike the falling pieces, this limit is a fixed y of 60, not one relative to camera_y.
    if (shot.y > 60.0f) shot.remove = 1;
    return true;
}

// The returning piece slows by this much a update, by `ib`.
constexpr float k_return_pull[] = {0.35f, 0.4f};

bool returning_piece(c_pats& shot) {
    take_base_point(shot, &c_pats::variant);
    step_along(shot, shot.fa, shot.fb);
    if (shot.ib >= 0 && shot.ib < static_cast<int>(std::size(k_return_pull))) shot.fb -= k_return_pull[shot.ib];
    if (count_round(shot.state, 3)) leave_flash(shot.x, shot.y, k_flash_look_spark);
    // The 14 by 14 box around the piece is tested against an 8 by 8 box around the base point.
    const bool home = rects_overlap(trunc_to_int(shot.x - 7.0f), trunc_to_int(shot.y - 7.0f), 14, 14,
                                    trunc_to_int(shot.fh - 4.0f), trunc_to_int(shot.fi - 4.0f), 8, 8);
    // A piece starting at its base point overlaps it at once; requiring fb < 0 means it only
    // leaves after turning back home.
    if (home && shot.fb < 0.0f) shot.remove = 1;
    return true;
}

bool widening_spiral(c_pats& shot) {
    take_base_point(shot, &c_pats::variant);
    shot.x = shot.fh + sin_deg(shot.fa) * shot.fb;
    shot.y = shot.fi + cos_deg(shot.fa) * shot.fb;
    shot.fb += 1.4f;
    shot.fa += 7.0f;
    return true;
}

// Each update on which anim_clock_2 is 0 leaves a puff up to 10 pixels to either side and up to 15
// above the spore.
bool popping_spore(c_pats& shot) {
    shot.x += shot.fa;
    shot.y -= shot.fb;
    shot.fb -= 0.24f;
    if (anim_clock_2 == 0) {
        const float off_x = math_rnd_range(-10.0f, 10.0f);
        const float off_y = math_rnd(15.0f);
        leave_flash(shot.x + off_x, shot.y - off_y, k_flash_look_puff);
    }
    if (shot.y > camera_y + 300.0f) shot.remove = 1;
    return true;
}

bool falling_leaf(c_pats& shot) {
    shot.x += shot.fb;
    shot.y -= shot.fa;
    shot.fa -= 0.15f;
    // A fixed y of 260, not measured from camera_y.
    if (shot.y > 260.0f) shot.remove = 1;
    return true;
}

// The glass shard's box by `ib`: offset (variant, sprite) and size (dir).
struct ShardBox {
    int dx;
    int dy;
    int size;
};
constexpr ShardBox k_shard_boxes[] = {{-3, -2, 8}, {-2, -5, 9}, {-5, -5, 9}, {-2, -2, 9}, {-4, -2, 9}};

// The box in variant, sprite and dir is written from the table every update; an ib outside 0 .. 4
// keeps whatever those fields held.
bool glass_shard(c_pats& shot) {
    shot.x += shot.fb;
    shot.y -= shot.fa;
    shot.fa -= 0.16f;
    if (shot.ib >= 0 && shot.ib < static_cast<int>(std::size(k_shard_boxes))) {
        const ShardBox& box = k_shard_boxes[shot.ib];
        shot.variant = box.dx;
        shot.sprite = box.dy;
        shot.dir = box.size;
    }
    if (shot.y > 2000.0f) shot.remove = 1;
    return true;
}

// Spores and seeds: three frames on the clock, a spare 0 .. 3 counter, and a burst of four steps
// once they land.
constexpr int k_seed_burst_steps = 4;

void seed_animation(c_pats& shot) {
    frame_cycle(shot, anim_clock_2, 3);
    count_round(shot.dir, 4);
}

// Once variant reaches the bursting value, sprite is counted up on each update where anim_clock_2
// is 0; each seed type removes itself when sprite reaches 4.
void seed_burst(c_pats& shot, int bursting_variant) {
    if (shot.variant == bursting_variant && anim_clock_2 == 0) shot.sprite = add_wrapped(shot.sprite, 1);
}

constexpr float k_spore_floor = 742.0f;

// The fall speed grows by 0.05 per update while under 1, ending at about 1.05. Only a spore with
// ib 1 lands at the floor and bursts; the others fall until 250 below the camera.
bool falling_spore(c_pats& shot) {
    seed_animation(shot);
    if (shot.variant == 0) {
        shot.y += shot.fb;
        if (shot.fb < 1.0f) shot.fb += 0.05f;
        if (shot.ib == 1 && shot.y > k_spore_floor) {
            shot.variant = 1;
            shot.sprite = 0;
        }
    }
    seed_burst(shot, 1);
    if (shot.sprite == k_seed_burst_steps || shot.y > camera_y + 250.0f) shot.remove = 1;
    return true;
}

// Set up on the first update: heading fi from ib, a random sway phase fh, and a push fe. The push
// adds 0.2, 0.16, 0.12, 0.08 and 0.04 to fd before it reaches 0, so the speed settles near 0.6.
// The heading sways by cos(fh) each update, and fh moves 6 degrees, so one sway cycle takes 60
// updates.
bool drifting_seed(c_pats& shot) {
    if (shot.variant == 0) {
        shot.variant = 1;
        shot.fe = 0.2f;
        shot.fi = static_cast<float>(shot.ib);
        const float sway = math_rnd(360.0f);
        shot.fh = sway;
        shot.fd = 0.0f;
    }
    seed_animation(shot);
    if (shot.variant == 1) {
        step_along(shot, shot.fi, shot.fd);
        shot.fd += shot.fe;
        shot.fe -= 0.04f;
        if (shot.fe < 0.0f) shot.fe = 0.0f;
        shot.fi += cos_deg(shot.fh);
        shot.fh += 6.0f;
        shot.y += 0.2f;
        // Landing is only checked in area 1; elsewhere the seed drifts with no landing or removal
        // check.
        if (current_area == 1 && shot.y > 220.0f) {
            shot.variant = 2;
            shot.sprite = 0;
        }
    }
    seed_burst(shot, 2);
    if (shot.sprite == k_seed_burst_steps) shot.remove = 1;
    return true;
}

bool blown_seed(c_pats& shot) {
    // Only marks the seed as started; the other fields keep their spawned values.
    if (shot.variant == 0) shot.variant = 1;
    seed_animation(shot);
    if (shot.variant == 1) {
        shot.x -= shot.fa;
        shot.y -= shot.fb;
        shot.fb -= 0.06f;
    }
    seed_burst(shot, 2);
    if (shot.sprite == k_seed_burst_steps || shot.y > camera_y + 250.0f) shot.remove = 1;
    return true;
}

// ---- Pattern shards ------------------------------------------------------------------------------
// The bosses' bursts throw pieces along one of seventeen patterns (`ia`): a position rule from the
// base point (or from the piece's own place), then the steps of the pattern's fields.

using FloatField = float c_pats::*;
using PatternPosition = void (*)(c_pats&);

// field += constant + sign * source (a null source adds the constant alone).
struct PatternStep {
    // The step adds constant plus the source field's value as it stands, with no sign applied.
    FloatField field;
    float constant;
    FloatField source;
};

struct PatternRow {
    PatternPosition position;
    // A list with fewer than four entries leaves the rest value-initialised, which makes their
    // field null and stops the loop.
    std::array<PatternStep, 4> steps;  // null fields end the list
    // Passed as the modulus of the piece's frame counter.
    int counter_modulus;
};

// Pattern 6 adds fd to fb and lowers fd by 0.7 each update, so from 8 its radius growth slows and
// turns negative after about 12 updates.
constexpr float k_pattern_6_first_fd = 8.0f;
constexpr int k_pattern_6 = 6;
constexpr int k_piece_counter_modulus = 6;

// Indexed by ia. Most rows place the piece on a squashed circle around the base point (fh, fi).
// Rows 12, 14 and 15 move it from its own place. Steps on fh or fi drift the centre itself.
const PatternRow k_pattern_rows[] = {
    // 0
    {[](c_pats& s) { s.x = s.fh + sin_deg(s.fa) * s.fb; s.y = s.fi + cos_deg(s.fa) * s.fb; },
     {{{&c_pats::fa, 6.0f, nullptr}, {&c_pats::fb, 3.0f, nullptr}}}, 6},
    // 1
    {[](c_pats& s) { s.x = s.fh + sin_deg(s.fa) * s.fb; s.y = s.fi + cos_deg(s.fa) * s.fb / 3.0f; },
     {{{&c_pats::fa, 5.0f, nullptr}, {&c_pats::fb, 3.0f, nullptr}}}, 6},
    // 2
    {[](c_pats& s) { s.x = s.fh + sin_deg(s.fa) * s.fb / 3.0f; s.y = s.fi + cos_deg(s.fa) * s.fb; },
     {{{&c_pats::fa, -16.0f, nullptr}, {&c_pats::fb, 3.0f, nullptr}, {&c_pats::fh, 3.0f, nullptr}}}, 6},
    // 3
    {[](c_pats& s) { s.x = s.fh + sin_deg(s.fa) * s.fb; s.y = s.fi + cos_deg(s.fa) * s.fb; },
     {{{&c_pats::fa, 4.0f, nullptr}, {&c_pats::fb, 5.0f, nullptr}}}, 6},
    // 4
    {[](c_pats& s) { s.x = s.fh + sin_deg(s.fa) * s.fb; s.y = s.fi + cos_deg(s.fa) * s.fb / 3.0f; },
     {{{&c_pats::fa, 9.0f, nullptr}, {&c_pats::fb, 3.0f, nullptr}}}, 6},
    // 5
    {[](c_pats& s) { s.x = s.fh + sin_deg(s.fa) * s.fb; s.y = s.fi + cos_deg(s.fa) * s.fb / 3.0f; },
     {{{&c_pats::fb, 0.0f, &c_pats::fe}}}, 6},
    // 6 (fd starts at 8 on its first pass)
    {[](c_pats& s) { s.x = s.fh + sin_deg(s.fa) * s.fb; s.y = s.fi + cos_deg(s.fa) * s.fb / 5.0f; },
     {{{&c_pats::fa, 7.0f, nullptr},
       {&c_pats::fb, 0.0f, &c_pats::fd},
       {&c_pats::fi, -3.0f, nullptr},
       {&c_pats::fd, -0.7f, nullptr}}},
     6},
    // 7
    {[](c_pats& s) { s.x = s.fh + sin_deg(s.fa) * s.fd; s.y = s.fi + cos_deg(s.fa) * s.fd / s.fb; },
     {{{&c_pats::fa, 10.0f, nullptr}, {&c_pats::fd, 3.0f, nullptr}}}, 6},
    // 8
    {[](c_pats& s) { s.x = s.fh + sin_deg(s.fa) * s.fd; s.y = s.fi + cos_deg(s.fa) * s.fd * 0.5f; },
     {{{&c_pats::fa, 17.0f, nullptr}, {&c_pats::fd, 2.0f, nullptr}, {&c_pats::fi, -2.0f, nullptr}}}, 6},
    // 9
    {[](c_pats& s) { s.x = s.fh + sin_deg(s.fa) * s.fb; s.y = s.fi + cos_deg(s.fa) * s.fb / 1.5f; },
     {{{&c_pats::fa, 5.0f, nullptr}, {&c_pats::fb, 2.0f, nullptr}}}, 6},
    // 10 (its counter runs 0 .. 4)
    {[](c_pats& s) { s.x = s.fh + sin_deg(s.fa) * s.fb / 1.5f; s.y = s.fi + cos_deg(s.fa) * s.fb; },
     {{{&c_pats::fa, 5.0f, nullptr}, {&c_pats::fb, 2.0f, nullptr}, {&c_pats::fh, -3.0f, nullptr}}}, 5},
    // 11
    {[](c_pats& s) { s.x = s.fh + sin_deg(s.fa) * s.fd; s.y = s.fi + cos_deg(s.fa) * s.fd * 0.5f; },
     {{{&c_pats::fa, 10.0f, nullptr}, {&c_pats::fd, 0.0f, &c_pats::fb}}}, 6},
    // 12
    {[](c_pats& s) { s.x = s.x - s.fb; s.y = s.y - cos_deg(s.fa) * s.fd; },
     {{{&c_pats::fa, 20.0f, nullptr}, {&c_pats::fd, 0.4f, nullptr}}}, 6},
    // 13
    {[](c_pats& s) { s.x = s.fh + sin_deg(s.fa) * s.fd * 0.5f; s.y = s.fi + cos_deg(s.fa) * s.fd; },
     {{{&c_pats::fa, -11.0f, nullptr}, {&c_pats::fd, 2.0f, nullptr}}}, 6},
    // 14
    {[](c_pats& s) { s.x = s.x - sin_deg(s.fa) * s.fb; s.y = s.y + 2.0f * cos_deg(s.fa); },
     {{{&c_pats::fa, 11.0f, nullptr}}}, 6},
    // 15
    {[](c_pats& s) { s.x = s.x - sin_deg(s.fa) * s.fb; s.y = s.y + cos_deg(s.fa) * s.fb; },
     {{{&c_pats::fa, 11.0f, nullptr}}}, 6},
    // 16
    {[](c_pats& s) { s.x = s.fh + sin_deg(s.fa) * s.fb / 3.0f; s.y = s.fi + cos_deg(s.fa) * s.fb; },
     {{{&c_pats::fa, -16.0f, nullptr}, {&c_pats::fb, 3.0f, nullptr}, {&c_pats::fh, -3.0f, nullptr}}}, 6},
};

// first_pass is read before take_base_point sets hit. After that, hit is 1, and pattern 6 would no
// longer get its starting fd.
void behave_pattern_piece(c_pats& shot) {
    const bool first_pass = shot.hit == 0;
    take_base_point(shot, &c_pats::hit);
    int modulus = k_piece_counter_modulus;
    if (shot.ia >= 0 && shot.ia < static_cast<int>(std::size(k_pattern_rows))) {
        const PatternRow& row = k_pattern_rows[shot.ia];
        if (shot.ia == k_pattern_6 && first_pass) shot.fd = k_pattern_6_first_fd;
        // The position runs before the steps, so each update places the piece with the values the
        // previous update left.
        row.position(shot);
        for (const PatternStep& step : row.steps) {
            if (step.field == nullptr) break;
            shot.*step.field += step.constant + (step.source != nullptr ? shot.*step.source : 0.0f);
        }
        // An ia outside the table leaves the piece unmoved and paced with the default modulus of
        // 6.
        modulus = row.counter_modulus;
    }
    // The frame moves when the dir counter reaches 3 and stops on 4. The piece is then removed
    // after state has counted up to ib.
    pace_frames(shot, lingering(&c_pats::dir, modulus, 3, &c_pats::state));
}

// ---- The type table ------------------------------------------------------------------------------

using EffectMotion = bool (*)(c_pats&);

// A motion of null runs the pacing on every update; a motion returning false skips it for that
// update.
struct EffectRow {
    int type;
    EffectMotion motion;  // null: the pacing alone
    FramePacing pacing;
};

// Type 406 is not here; make_behaviour_rows appends it with its own behaviour.
constexpr EffectRow k_effect_rows[] = {
    {7, nullptr, each_wrap(&c_pats::dir, 5, 4)},
    {57, mine_blast, each_wrap(&c_pats::ib, 5, 4)},
    {87, nullptr, each_wrap(&c_pats::state, 4, 4)},
    {109, clocked_flash, {nullptr, 1, 0, k_no_frame_bound, nullptr, 4}},
    {401, drifting_smoke, each_wrap(&c_pats::dir, 5, 4)},
    {402, thrown_gib, {&c_pats::dir, 6, 0, k_linger_frame, &c_pats::sprite, k_no_frame_bound}},
    {403, turning_piece, lingering(&c_pats::dir, 6, 3, &c_pats::state)},
    {404, sparking_chunk, k_no_pacing},
    {405, swelling_piece, each_wrap(&c_pats::dir, 5, 4)},
    {407, falling_chip, k_no_pacing},
    {408, camera_shake, k_no_pacing},
    {409, falling_plank, k_no_pacing},
    {413, curling_piece, lingering(&c_pats::dir, 5, 3, &c_pats::state)},
    {415, widening_curl, lingering(&c_pats::dir, 5, 2, &c_pats::state)},
    {416, electric_ring, lingering(&c_pats::dir, 6, 3, &c_pats::state)},
    {419, tumbling_ring, lingering(&c_pats::dir, 13, 0, &c_pats::state)},
    {420, curving_spray, each_wrap(&c_pats::dir, 5, 4)},
    {421, spiralling_spark, k_no_pacing},
    {423, nullptr, each_wrap(&c_pats::dir, 3, 4)},
    {424, drifting_ash, k_no_pacing},
    {425, returning_piece, k_no_pacing},
    {426, widening_spiral, each_wrap(&c_pats::dir, 6, 4)},
    {435, falling_spore, k_no_pacing},
    {436, drifting_seed, k_no_pacing},
    {437, blown_seed, k_no_pacing},
    {447, popping_spore, k_no_pacing},
    {451, falling_leaf, k_no_pacing},
    {452, glass_shard, k_no_pacing},
};

// One instantiation per row index gives each row a plain function with no captures, which the
// dispatcher's rows can hold.
template <size_t I>
void run_effect_row(c_pats& shot) {
    const EffectRow& row = k_effect_rows[I];
    if (row.motion == nullptr || row.motion(shot)) pace_frames(shot, row.pacing);
}

template <size_t... I>
constexpr auto make_behaviour_rows(std::index_sequence<I...>) {
    // The array is one longer than the table, so the final element can hold the 406 row.
    return std::array<ShotBehaviourRow, sizeof...(I) + 1>{
        ShotBehaviourRow{k_effect_rows[I].type, run_effect_row<I>}..., ShotBehaviourRow{406, behave_pattern_piece}};
}

// Built at compile time from the table, so every effect row becomes a dispatcher row in the same
// order.
constexpr auto k_behaviour_rows = make_behaviour_rows(std::make_index_sequence<std::size(k_effect_rows)>{});

}  // namespace

// Returns every table type plus type 406 as one span for the dispatcher.
std::span<const ShotBehaviourRow> explosion_effect_behaviour_rows() { return k_behaviour_rows; }

}  // namespace zv
