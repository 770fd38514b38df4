/*
 * Turns short-lived carrier shots into other actors, and runs a few longer-lived emitters. The
 * plain carriers go through `carry`, which scans `k_carrier_rows` for the first row whose type and
 * both `Match` conditions fit the carrier. It builds the spawn values from that row's field rules
 * and calls `spawn_actor` at the carrier's truncated position. Some carriers first wait an update
 * or two, or bump a shared count, before doing the same. The web, drip, marker, embryo and
 * final-form emitters run their own timelines over many updates. `carrier_behaviour_rows` binds
 * each carrier type to its function for the dispatcher.
 */
#include "actors/shots/carriers.h"

#include <cstdint>

#include "actors/actor.h"
#include "actors/whole_pixels.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- Carrier rows ------------------------------------------------------------------------------------
// A carrier row names the actor a carrier makes and where each spawn value comes from: a constant,
// one of the carrier's own fields, or a random draw. The values are worked out in the order the row
// names them, so the draws happen in that order. Fields a row does not name are 0.

enum class From : uint8_t { zero, value, ia, ib, dir, fa, fb, x, y, draw };

// One spawn value's source; `low` doubles as the constant for `From::value`, so one struct serves
// constants, copied fields and draws.
struct FieldRule {
    From from = From::zero;
    float low = 0.0f;     // the constant, or the low end of the draw
    float high = 0.0f;    // the high end of the draw
    float offset = 0.0f;  // added to the draw before its whole part is taken
};

// In an integer slot the constant is truncated, so `value(0.3f)` would give 0; only float slots
// keep fractions.
constexpr FieldRule value(float v) { return {From::value, v, 0.0f, 0.0f}; }
constexpr FieldRule shot_field(From from) { return {from, 0.0f, 0.0f, 0.0f}; }
constexpr FieldRule its_ia = shot_field(From::ia);
constexpr FieldRule its_ib = shot_field(From::ib);
constexpr FieldRule its_dir = shot_field(From::dir);
constexpr FieldRule its_fa = shot_field(From::fa);
constexpr FieldRule its_fb = shot_field(From::fb);
constexpr FieldRule its_x = shot_field(From::x);
constexpr FieldRule its_y = shot_field(From::y);
// With an offset the whole part is taken after adding it: `draw(0, 80, 640)` for an integer slot
// gives a whole number from about 640 to 720.
constexpr FieldRule draw(float low, float high, float offset = 0.0f) { return {From::draw, low, high, offset}; }

// The spawn values a row fills; the others are 0.
enum class Slot : uint8_t { none, frame, state, timer, i3, i5, i6, f1, f2, f3 };

// Unused entries of a row's `fields` stay `Slot::none` and are skipped when spawning.
struct SetField {
    Slot slot = Slot::none;
    FieldRule rule;
};

// A row names at most this many spawn values; a shorter list leaves the remaining entries default.
constexpr int k_most_fields = 4;

// Which carriers a row is for, beside the type; `any` matches every carrier.
enum class Select : uint8_t { any, variant, dir, ib, easy_or_normal, hard };

struct Match {
    Select on = Select::any;
    int value = 0;
};

// Both `first` and `second` must match; `any` in either makes that condition always true.
struct CarrierRow {
    int type;
    Match first;
    Match second;
    int kind;
    SetField fields[k_most_fields];
};

constexpr Match variant_is(int v) { return {Select::variant, v}; }
constexpr Match dir_is(int v) { return {Select::dir, v}; }
constexpr Match ib_is(int v) { return {Select::ib, v}; }
constexpr Match any{};

// The first row of the carrier's type that matches it makes the actor; a carrier no row matches
// makes nothing.
constexpr CarrierRow k_carrier_rows[] = {
    {8, variant_is(1), any, 6, {{Slot::state, value(3)}, {Slot::i3, its_ia}, {Slot::f1, its_fb}}},
    {8, variant_is(2), any, 6, {{Slot::state, value(4)}, {Slot::i3, its_ia}, {Slot::f1, its_fb}}},
    {16, any, any, 13, {}},
    {18, ib_is(0), any, 17, {{Slot::f2, draw(1.0f, -1.0f)}, {Slot::f3, draw(0.5f, 1.0f)}}},
    {18, ib_is(1), any, 17, 
     {{Slot::i5, value(1)}, {Slot::i6, value(1)}, {Slot::f2, draw(0.5f, 0.7f)}, {Slot::f3, value(0.3f)}}},
    {18, ib_is(2), any, 17, 
     {{Slot::i5, value(2)}, {Slot::i6, value(1)}, {Slot::f2, draw(0.5f, 0.7f)}, {Slot::f3, value(-0.6f)}}},
    {18, ib_is(3), any, 17, 
     {{Slot::i5, value(3)}, {Slot::i6, value(1)}, {Slot::f2, draw(0.5f, 0.7f)}, {Slot::f3, value(0.6f)}}},
    {18, ib_is(4), any, 17, 
     {{Slot::i5, value(4)}, {Slot::i6, value(1)}, {Slot::f2, draw(0.5f, 0.7f)}, {Slot::f3, value(-0.3f)}}},
    {18, ib_is(5), any, 17, {{Slot::i5, value(5)}, {Slot::f3, value(0.5f)}}},
    {26, dir_is(0), any, 32,
     {{Slot::timer, its_ib}, {Slot::i5, value(1)}, {Slot::i6, draw(0.0f, 80.0f, 640.0f)}, {Slot::f3, value(4.0f)}}},
    {26, dir_is(1), any, 32,
     {{Slot::timer, its_ib}, {Slot::i5, value(1)}, {Slot::i6, draw(0.0f, 80.0f, 640.0f)}, {Slot::f3, value(4.0f)}}},
    {26, any, any, 32, {{Slot::timer, its_ib}, {Slot::i5, value(1)}, {Slot::f3, value(4.0f)}}},
    {27, any, any, 35, {{Slot::frame, value(5)}}},
    {28, variant_is(1), any, 33, {{Slot::state, value(1)}}},
    {28, variant_is(2), any, 33, {{Slot::state, value(2)}}},
    {35, any, any, 43, {{Slot::f3, its_y}}},
    {38, dir_is(0), variant_is(1), 46, {{Slot::state, value(1)}}},
    {38, dir_is(0), variant_is(2), 46, {{Slot::state, value(2)}}},
    {38, dir_is(1), any, 46, {{Slot::state, its_ib}}},
    {42, any, any, 52, {{Slot::f2, its_fb}, {Slot::f3, its_fa}}},
    // The leech drop draws its fall speed, its crawl step, then its drift.
    {45, {Select::easy_or_normal, 0}, any, 54,
     {{Slot::i6, its_dir}, {Slot::f3, draw(1.6f, 3.0f)}, {Slot::f2, draw(0.4f, 0.7f)}, {Slot::f1, draw(-0.3f, 0.3f)}}},
    {45, {Select::hard, 0}, any, 54,
     {{Slot::i6, its_dir}, {Slot::f3, draw(1.6f, 3.0f)}, {Slot::f2, draw(0.5f, 0.9f)}, {Slot::f1, draw(-0.3f, 0.3f)}}},
    {46, any, any, 550, {{Slot::state, its_ib}}},
    {52, any, any, 61, {{Slot::frame, its_ib}, {Slot::i6, its_dir}, {Slot::f2, its_x}}},
    {64, variant_is(1), any, 72, {{Slot::state, value(1)}}},
    {64, variant_is(2), any, 72, {{Slot::state, value(2)}}},
    {65, any, any, 122, {{Slot::f2, its_fa}, {Slot::f3, its_fb}}},
    {88, any, any, 101,
     {{Slot::frame, its_dir}, {Slot::i5, its_ia}, {Slot::i6, its_ib}, {Slot::f3, its_fb}}},
    {111, any, any, 111, {}},
    {422, ib_is(0), any, 119, {{Slot::i6, draw(0.0f, 2.0f)}, {Slot::f1, its_fb}}},
    {422, ib_is(1), any, 119, {{Slot::i6, draw(1.0f, 3.0f)}, {Slot::f1, its_fb}}},
    {444, any, any, 123, {}},
};

// The difficulty is compared as a UTF-16 string, so a difficulty other than "easy", "normal" or
// "hard" matches neither selector, and a type-45 carrier then makes nothing.
bool matches(const Match& match, const c_pats& shot) {
    switch (match.on) {
        case Select::any: return true;
        case Select::variant: return shot.variant == match.value;
        case Select::dir: return shot.dir == match.value;
        case Select::ib: return shot.ib == match.value;
        case Select::easy_or_normal: return difficulty == u"easy" || difficulty == u"normal";
        case Select::hard: return difficulty == u"hard";
    }
    return false;
}

// A field's value for an integer spawn value: the carrier's integers pass as they are, floats and
// draws by their whole part.
int int_value(const FieldRule& rule, const c_pats& shot) {
    // Each draw call consumes one random value, so the order of a row's fields fixes which draw
    // lands in which slot.
    switch (rule.from) {
        case From::zero: return 0;
        case From::value: return trunc_to_int(rule.low);
        case From::ia: return shot.ia;
        case From::ib: return shot.ib;
        case From::dir: return shot.dir;
        case From::fa: return trunc_to_int(shot.fa);
        case From::fb: return trunc_to_int(shot.fb);
        case From::x: return trunc_to_int(shot.x);
        case From::y: return trunc_to_int(shot.y);
        case From::draw: {
            const float drawn = math_rnd_range(rule.low, rule.high);
            return trunc_to_int(rule.offset + drawn);
        }
    }
    // Reached only for a `from` value outside the enum.
    return 0;
}

float float_value(const FieldRule& rule, const c_pats& shot) {
    switch (rule.from) {
        case From::zero: return 0.0f;
        case From::value: return rule.low;
        case From::ia: return static_cast<float>(shot.ia);
        case From::ib: return static_cast<float>(shot.ib);
        case From::dir: return static_cast<float>(shot.dir);
        case From::fa: return shot.fa;
        case From::fb: return shot.fb;
        case From::x: return shot.x;
        case From::y: return shot.y;
        case From::draw: {
            const float drawn = math_rnd_range(rule.low, rule.high);
            return rule.offset + drawn;
        }
    }
    return 0.0f;
}

void spawn_from_row(const CarrierRow& row, const c_pats& shot) {
    int ints[6] = {};  // frame, state, timer, i3, i5, i6
    float floats[3] = {};  // f1, f2, f3
    for (const SetField& set : row.fields) {
        const int slot = static_cast<int>(set.slot);
        // This relies on f1, f2 and f3 being the last three `Slot` values; a new slot must keep
        // that order and the two array sizes in step.
        if (set.slot >= Slot::f1) {
            floats[slot - static_cast<int>(Slot::f1)] = float_value(set.rule, shot);
        } else if (set.slot != Slot::none) {
            ints[slot - static_cast<int>(Slot::frame)] = int_value(set.rule, shot);
        }
    }
    // The new actor starts at the carrier's position truncated to whole pixels, whatever the row
    // fills.
    const int x = trunc_to_int(shot.x);
    const int y = trunc_to_int(shot.y);
    spawn_actor(x, y, row.kind, ints[0], ints[1], ints[2], 0, 0, ints[3], ints[4], ints[5], floats[0], floats[1],
                floats[2]);
}

// The actor of the carrier's first matching row, if any.
void carry(const c_pats& shot) {
    // The first match wins, so row order matters. A type-26 carrier with `dir` 0 or 1 takes the
    // rows that draw an i6; any other `dir` falls to the later `any` row, which leaves i6 at 0.
    for (const CarrierRow& row : k_carrier_rows) {
        if (row.type != shot.kind || !matches(row.first, shot) || !matches(row.second, shot)) continue;
        spawn_from_row(row, shot);
        return;
    }
}

// ---- Constants of the longer-lived carriers and the emitters ------------------------------------------

constexpr int k_soldier_forced_marker = -1000;
constexpr int k_late_carrier_frame = 2;

constexpr int k_timed_kind = 59;
constexpr int k_timed_step = 5150;
constexpr int k_timed_last = 37999;

constexpr int k_final_form_wait = 1000;
constexpr float k_final_form_start_high = 300.0f;
constexpr int k_final_form_kind = 108;
constexpr int k_final_form_x = 8487;
constexpr int k_final_form_y = 1260;

constexpr int k_drip_kind = 116;
constexpr int k_drip_updates = 40;

constexpr int k_web_strand_kind = 102;
constexpr float k_web_rest_y = 1602.0f;
constexpr int k_web_strand_y = 1577;
constexpr float k_web_gravity = 0.17f;
constexpr float k_web_top_speed = 3.0f;
constexpr int k_web_strand_gap = 13;
constexpr int k_web_pair_every = 10;
constexpr int k_web_updates = 40;

constexpr float k_marker_gravity = 0.12f;
constexpr float k_marker_top_speed = 4.0f;
constexpr float k_marker_landing = 195.0f;
constexpr float k_marker_gone = 200.0f;

constexpr int k_embryo_bits_kind = 117;
constexpr int k_embryo_end_kind = 118;
constexpr int k_embryo_wait_at_60 = 80;
constexpr int k_embryo_last_dir = 12;

}  // namespace

// Every type here appears once. The types bound to `behave_carrier` and its wrappers need rows in
// `k_carrier_rows`; the emitters do not use that table.
std::span<const ShotBehaviourRow> carrier_behaviour_rows() {
    static constexpr ShotBehaviourRow rows[] = {
        {8, behave_soldier_carrier},   {16, behave_carrier},          {18, behave_two_step_carrier},
        {26, behave_carrier},          {27, behave_carrier},          {28, behave_carrier},
        {35, behave_late_carrier},     {38, behave_carrier},          {42, behave_carrier},
        {45, behave_carrier},          {46, behave_growth_carrier},   {50, behave_timed_carrier},
        {52, behave_carrier},          {64, behave_carrier},          {65, behave_carrier},
        {88, behave_carrier},          {94, behave_web},              {95, behave_falling_marker},
        {111, behave_carrier},         {115, behave_embryo},          {116, behave_final_form_carrier},
        {417, behave_drip_emitter},    {422, behave_swarmer_carrier}, {444, behave_carrier},
    };
    return rows;
}

// The carrier is removed on its first update whether or not a row matched.
void behave_carrier(c_pats& shot) {
    carry(shot);
    shot.remove = 1;
}

// `state` is counted before the test, so a carrier starting at 0 carries on its first update and
// is removed on that update too. With `ib` 1, `ia` becomes -1000 before carrying, so the spawned
// actor's i3, copied from `ia`, is -1000.
void behave_soldier_carrier(c_pats& shot) {
    shot.state = add_wrapped(shot.state, 1);
    if (shot.ib == 1) shot.ia = k_soldier_forced_marker;
    if (shot.state == 1) carry(shot);
    shot.remove = 1;
}

// Carries on the first update and is removed on the next, so the carrier lingers one extra update.
void behave_two_step_carrier(c_pats& shot) {
    if (shot.state == 0) {
        carry(shot);
        shot.state = 1;
    } else if (shot.state == 1) {
        shot.remove = 1;
    }
}

// With `frame` starting at 0, it carries and is removed on its second update.
void behave_late_carrier(c_pats& shot) {
    shot.frame = add_wrapped(shot.frame, 1);
    if (shot.frame == k_late_carrier_frame) {
        carry(shot);
        shot.remove = 1;
    }
}

// The seed counts its growth among those alive on the boss.
void behave_growth_carrier(c_pats& shot) {
    area5_growths_alive = add_wrapped(area5_growths_alive, 1);
    behave_carrier(shot);
}

// The shared swarmer count rises once per carrier, on the update it spawns.
void behave_swarmer_carrier(c_pats& shot) {
    swarmer_count = add_wrapped(swarmer_count, 1);
    behave_carrier(shot);
}

// Spawns one actor per timer step: timers 0, 5150, 10300 and so on up to 36050, eight actors in
// all, each given its timer, all on this one update.
void behave_timed_carrier(c_pats& shot) {
    for (int timer = 0; timer <= k_timed_last; timer += k_timed_step)
        spawn_actor(trunc_to_int(shot.x), trunc_to_int(shot.y), k_timed_kind, 0, 0, timer, 0, 0, 0, 0, 0, 0.0f, 0.0f,
                    0.0f);
    shot.remove = 1;
}

// `frame` marks whether the start has been drawn. The count begins at a random whole number below
// 300 and spawns at 1000, so a start of 250 waits 750 updates. `arena_roof_distance` is zeroed
// just before the final form appears.
void behave_final_form_carrier(c_pats& shot) {
    if (shot.frame == 0) {
        shot.frame = 1;
        const float start = math_rnd_range(0.0f, k_final_form_start_high);
        shot.variant = trunc_to_int(start);
    }
    shot.variant = add_wrapped(shot.variant, 1);
    if (shot.variant == k_final_form_wait) {
        arena_roof_distance = 0.0f;
        spawn_actor(k_final_form_x, k_final_form_y, k_final_form_kind, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        shot.remove = 1;
    }
}

// Only `ib` 0 and 1 emit, once every time `anim_clock_5` passes 0, up to 3 pixels to either side.
// `ib` 0 gives an f3 of 3 to 4, and `ib` 1 gives -4 to -3. Any `ib` still expires after 40
// updates.
void behave_drip_emitter(c_pats& shot) {
    if (anim_clock_5 == 0 && (shot.ib == 0 || shot.ib == 1)) {
        const float dx = math_rnd_range(-3.0f, 3.0f);
        const float f2 = math_rnd_range(-0.8f, 0.8f);
        const float f3 = shot.ib == 0 ? math_rnd_range(3.0f, 4.0f) : math_rnd_range(-4.0f, -3.0f);
        spawn_actor(trunc_to_int(shot.x + dx), trunc_to_int(shot.y), k_drip_kind, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, f2, f3);
    }
    shot.variant = add_wrapped(shot.variant, 1);
    if (shot.variant == k_drip_updates) shot.remove = 1;
}

// `variant` 0 means falling, with speed in `fb` growing by 0.17 per update to about 3, until the
// web is clamped to its rest height. `variant` 1 then counts `state` for the strands.
void behave_web(c_pats& shot) {
    if (shot.variant == 0) {
        shot.y += shot.fb;
        if (shot.fb < k_web_top_speed) shot.fb += k_web_gravity;
        if (shot.y > k_web_rest_y) {
            shot.y = k_web_rest_y;
            shot.variant = 1;
        }
    }
    if (shot.variant != 1) return;
    shot.state = add_wrapped(shot.state, 1);
    // State 1 places the middle strand. States 10, 20, 30 and 40 each add a pair at ±13, ±26, ±39
    // and ±52 pixels, and state 40 both adds the last pair and removes the web.
    if (shot.state == 1) {
        spawn_actor(trunc_to_int(shot.x), k_web_strand_y, k_web_strand_kind, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        play_sfx(snd_web, sfx_channel_9, 0);
    } else if (shot.state > 1 && shot.state <= k_web_updates && shot.state % k_web_pair_every == 0) {
        const int reach = k_web_strand_gap * (shot.state / k_web_pair_every);
        spawn_actor(trunc_to_int(shot.x + static_cast<float>(reach)), k_web_strand_y, k_web_strand_kind, 0, 0, 0, 0, 0,
                    0, 0, 0, 0.0f, 0.0f, 0.0f);
        spawn_actor(trunc_to_int(shot.x - static_cast<float>(reach)), k_web_strand_y, k_web_strand_kind, 0, 0, 0, 0, 0,
                    0, 0, 0, 0.0f, 0.0f, 0.0f);
        play_sfx(snd_web, sfx_channel_9, 0);
    }
    if (shot.state == k_web_updates) shot.remove = 1;
}

// Falls with the same growing-speed scheme as the web. It is tested against the camera every
// update, so once past the landing line it keeps setting the boss step.
void behave_falling_marker(c_pats& shot) {
    shot.y += shot.fb;
    if (shot.fb < k_marker_top_speed) shot.fb += k_marker_gravity;
    if (shot.y >= camera_y + k_marker_landing) {
        // Only a step of exactly 5 moves on to 6; a marker with `ib` 1 forces 8 whatever the step
        // was.
        if (last_boss_step == 5) last_boss_step = 6;
        if (shot.ib == 1) last_boss_step = 8;
    }
    if (shot.y > camera_y + k_marker_gone) shot.remove = 1;
}

// `hit` flags the first update, which saves the anchor in `fh` and `fi`. `ia` runs the phases: 0
// waiting, 1 after 100, 2 opening `dir` to 4, 3 pulsing, 4 bursting. The body wobbles around the
// anchor until phase 4.
void behave_embryo(c_pats& shot) {
    if (shot.hit == 0) {
        shot.fh = shot.x;
        shot.fi = shot.y;
        shot.hit = 1;
    }
    frame_cycle(shot, anim_clock_3, 4);
    if (shot.ia < 4) {
        shot.x = shot.fh + 5.0f * sin_deg(shot.fb);
        shot.y = shot.fi + 8.0f * cos_deg(shot.fa);
        shot.fa += 6.0f;
        shot.fb += 3.0f;
    }
    // The sequence clock: at 60 updates a second it waits 80 updates before it starts.
    if (update_rate == 60 && shot.ig < k_embryo_wait_at_60) {
        shot.ig = add_wrapped(shot.ig, 1);
    } else {
        shot.variant = add_wrapped(shot.variant, 1);
    }
    // Sounds at counts 50, 100 and 150, but only before phase 2.
    if ((shot.variant == 50 || shot.variant == 100 || shot.variant == 150) && shot.ia < 2)
        play_sfx(snd_embryo, sfx_channel_6, 0);
    if (shot.variant == 100 && shot.ia == 0) shot.ia = 1;
    // The opening waits for animation frame 0, so it may start a little after count 180.
    if (shot.variant > 180 && shot.ia == 1 && shot.frame == 0) {
        shot.ia = 2;
        play_sfx(snd_eyes, sfx_channel_7, 0);
    }
    if (shot.ia == 2) {
        if (anim_clock_5 == 0) shot.dir = add_wrapped(shot.dir, 1);
        // Reaching `dir` 4 restarts `variant`, so the blow count in phase 3 runs from 0.
        if (shot.dir == 4) {
            shot.ia = 3;
            shot.variant = 0;
        }
    }
    if (shot.ia == 3) {
        if (anim_clock_10 == 0) shot.dir = 5;
        if (anim_clock_10 == 5) shot.dir = 4;
        // 150 at 60 updates a second and 100 otherwise.
        const int blow_at = update_rate == 60 ? 150 : 100;
        if (shot.variant == blow_at) {
            shot.ia = 4;
            play_sfx(snd_blow, sfx_channel_7, 0);
            play_sfx(snd_juice, sfx_channel_8, 0);
        }
    }
    if (shot.ia == 4 && anim_clock_3 == 0 && shot.dir < k_embryo_last_dir) shot.dir = add_wrapped(shot.dir, 1);
    // `dir` only passes 6 in phase 4, because phase 3 keeps it at 4 or 5. From then on, bits
    // scatter within 8 pixels of a point 5 pixels up-left of the embryo, one per update.
    if (shot.dir > 6) {
        const float dx = math_rnd_range(-8.0f, 8.0f);
        const float dy = math_rnd_range(-8.0f, 8.0f);
        const float f2 = math_rnd_range(0.0f, 1.5f);
        const float f3 = math_rnd_range(-2.0f, 2.0f);
        spawn_actor(trunc_to_int(shot.x - 5.0f + dx), trunc_to_int(shot.y - 5.0f + dy), k_embryo_bits_kind, 0, 0, 0, 0,
                    0, 0, 0, 0, 0.0f, f2, f3);
    }
    // Once `dir` holds at 12, three updates later the end actor appears at the camera's x and 240
    // below its top, and the embryo is removed.
    if (shot.dir == k_embryo_last_dir) {
        shot.state = add_wrapped(shot.state, 1);
        if (shot.state > 2) {
            spawn_actor(trunc_to_int(camera_x), trunc_to_int(camera_y + 240.0f), k_embryo_end_kind, 0, 0, 0, 0, 0, 0, 0,
                        0, 0.0f, 0.0f, 0.0f);
            shot.remove = 1;
        }
    }
}

}  // namespace zv
