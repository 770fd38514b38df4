#include "actors/player_shot_hits.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "actors/current_objects.h"
#include "actors/list_census.h"
#include "actors/particle.h"
#include "actors/whole_pixels.h"
#include "data/entities.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"

namespace zv {

namespace {

// The weapon shots and charged shots, by type.
constexpr int k_weapon_shot_below = 7;  // types below 7: the five weapons' plain shots
constexpr int k_full_charge = 429;      // the charged blast that passes through armour-less actors
constexpr int k_charged_430 = 430;
constexpr int k_burst_spark = 431;      // the sparks of a charged weapon-2 burst
constexpr int k_bolt = 432;             // the bouncing bolt; ia 0 half charge, 1 full charge
constexpr int k_charged_433 = 433;
constexpr int k_spark_particle = 1;
constexpr int k_spent = 1;

// Pass-through actors that the piercing count leaves out.
constexpr int k_uncounted_pass_through[] = {94, 101};

// How hard one shot or spark hits: n raises the counters of the reaction codes (`counts` false:
// a bolt of another charge raises none), and the two steps by which code 10 slows the actor.
struct HitPower {
    int n = 1;
    bool counts = true;
    float slow = 0.0f;
    float slow_more = 0.0f;
};

HitPower shot_power(const c_pats& shot) {
    const int type = shot.kind;
    if (type < k_weapon_shot_below || type == k_burst_spark) {
        // The spread and machine-gun shots slow a slowable actor twice as much.
        const float more = type == 1 ? 0.6f : type == 2 ? 0.4f : 0.0f;
        return {1, true, 0.6f, more};
    }
    if (type == k_full_charge) return {sub_wrapped(3, shot.ia), true, 3.0f, 0.0f};
    if (type == k_bolt) {
        if (shot.ia == 0) return {5, true, 5.0f, 0.0f};
        if (shot.ia == 1) return {7, true, 7.0f, 0.0f};
        return {0, false, 0.0f, 0.0f};
    }
    return {1, true, 0.6f, 0.0f};  // 430 and 433
}

constexpr HitPower k_spark_power = {1, true, 0.1f, 0.0f};

// Code 9, the final arena's bosses: a hit counts for the player the boss deals with while that
// player's part is open, up to six; then the boss's own counter and its flash.
void count_final_arena_hit(c_med& actor, const HitPower& power) {
    if ((actor.i7 == 0 || actor.i7 == 5) && actor.p1_hits < 6 && actor.target_player == 1) actor.p1_hits += 1;
    if ((actor.i22 == 0 || actor.i22 == 5) && actor.p2_hits < 6 && actor.target_player == 2) actor.p2_hits += 1;
    if (!power.counts) return;
    actor.hit_count = add_wrapped(actor.hit_count, power.n);
    actor.i34 = 7;
}

// Code 10: the hit slows the actor down (f1 is its speed).
void slow_down(c_med& actor, const HitPower& power) {
    if (power.slow != 0.0f) actor.f1 -= power.slow;
    if (power.slow_more != 0.0f) actor.f1 -= power.slow_more;
}

// Code 18: the hit starts a two-update recoil.
void start_recoil(c_med& actor, const HitPower&) { actor.f2 = 2.0f; }

// One reaction code: the counter raised by the hit's power and the flash timer it sets, or a step
// of its own. The behaviours read these fields as hit flashes and per-part hit counters.
struct Reaction {
    int c_med::*raise = nullptr;
    int c_med::*flash = nullptr;
    int flash_value = 0;
    void (*step)(c_med&, const HitPower&) = nullptr;
};

const Reaction k_reactions[] = {
    /* 0 */ {},
    /* 1 */ {nullptr, &c_med::i3, 7},
    /* 2 */ {nullptr, &c_med::i5, 8},
    /* 3 */ {&c_med::i5, &c_med::i6, 7},
    /* 4 */ {&c_med::i11, &c_med::i6, 7},  // the area-3 boss's second weak spot: its stage ends on i11
    /* 5 */ {&c_med::hit_count, &c_med::i6, 7},
    /* 6 */ {nullptr, &c_med::i4, 7},
    /* 7 */ {nullptr, &c_med::i1, 7},
    /* 8 */ {&c_med::i3, &c_med::i1, 7},
    /* 9 */ {nullptr, nullptr, 0, count_final_arena_hit},
    /* 10 */ {nullptr, nullptr, 0, slow_down},
    /* 11 */ {&c_med::i3, &c_med::i4, 7},
    /* 12 */ {&c_med::i14, &c_med::i12, 7},
    /* 13 */ {&c_med::i18, &c_med::i13, 7},
    /* 14 */ {&c_med::i19, &c_med::i16, 7},
    /* 15 */ {&c_med::i20, &c_med::i17, 7},
    /* 16 */ {&c_med::hit_count, &c_med::i26, 7},
    /* 17 */ {&c_med::i34, &c_med::i27, 7},
    /* 18 */ {nullptr, nullptr, 0, start_recoil},
    /* 19 */ {&c_med::i2, &c_med::i5, 7},
};
constexpr int k_reaction_count = static_cast<int>(sizeof(k_reactions) / sizeof(k_reactions[0]));

void apply_reaction(c_med& actor, int code, const HitPower& power) {
    if (code < 1 || code >= k_reaction_count) return;
    const Reaction& reaction = k_reactions[code];
    if (reaction.step != nullptr) {
        reaction.step(actor, power);
        return;
    }
    // A counted hit raises the counter and flashes; a hit that counts nothing leaves both, but the
    // codes that only flash still flash.
    if (reaction.raise != nullptr) {
        if (!power.counts) return;
        actor.*reaction.raise = add_wrapped(actor.*reaction.raise, power.n);
    }
    actor.*reaction.flash = reaction.flash_value;
}

// A charged shot crossing a pass-through actor counts it once in the actor's whole life; the
// spore and the last boss's fragments are never counted.
void count_pierce(c_pats& shot, c_med& actor) {
    if (!actor.shot_through || actor.pierce_counted) return;
    for (int kind : k_uncounted_pass_through)
        if (actor.kind == kind) return;
    shot.pierced = add_wrapped(shot.pierced, 1);
    actor.pierce_counted = true;
}

void bounce(c_pats& bolt) {
    bolt.state = k_spent;
    bolt.hit = -1;
    bolt.fc = 8.0f;
}

// What the hit does to the shot and the actor's damage, by shot type.
void land_shot(c_pats& shot, c_med& actor, const HitPower& power) {
    const int type = shot.kind;
    if (type == k_full_charge) {
        actor.damage = add_wrapped(actor.damage, power.n);
        actor.last_hitter = shot.owner;
        count_pierce(shot, actor);
        if (!actor.shot_through) shot.state = k_spent;
        return;
    }
    if (type == k_bolt) {
        if (power.counts) actor.damage = add_wrapped(actor.damage, power.n);
        actor.last_hitter = shot.owner;
        if (shot.ia == 0) bounce(shot);  // a half-charged bolt bounces off anything
        count_pierce(shot, actor);
        if (!actor.shot_through) bounce(shot);
        return;
    }
    shot.state = k_spent;
    actor.damage = add_wrapped(actor.damage, 1);
    if (type < k_weapon_shot_below || type == k_burst_spark) shot.hit = 1;
    actor.last_hitter = shot.owner;
}

bool is_sound(std::u16string_view mode, std::u16string_view which) { return mode == which; }

// A large boss tests thirty rectangles an update, each against the whole shot and particle lists;
// the walks below read the shots and sparks from a census of each list (`ListCensus`).

// The player shots of the types actors test.
const std::vector<c_pats*>& testable_shots() {
    static ListCensus<c_pats> census;
    ShotProbe probe{};
    return census.of(*player_shot_list, [&](const c_pats& shot) { return player_shot_probe(shot.kind, probe); });
}

// The sparks (type-1 particles).
const std::vector<c_pars*>& sparks() {
    static ListCensus<c_pars> census;
    return census.of(*particle_list, [](const c_pars& particle) { return particle.kind == k_spark_particle; });
}

// Where a shot's probe stands (its top-left corner and side); false for a type actors don't test.
struct ProbePlace {
    int left;
    int top;
    int side;
};
bool probe_place(const c_pats& shot, ProbePlace& place) {
    ShotProbe probe{};
    if (!player_shot_probe(shot.kind, probe)) return false;
    const float offset = static_cast<float>(probe.offset);
    place = {trunc_to_int(shot.fb - offset), trunc_to_int(shot.fa - offset), probe.side};
    return true;
}

// Where the probes of the testable player shots stood when they were gathered, for the hit tests of
// one actor pass, while the shots stand still (`PlayerShotsStandStill`). In a crowd every actor tests
// its rectangles against every shot in flight, a few hundred of each, and nearly every test misses.
// The places keep list order; a copy sorted by cell (32-pixel squares of the probes' corners) lets a
// rectangle read only the places of the cells its probes could stand in, and the shots it meets are
// then taken in list order. The places are gathered again whenever the list gains or loses a shot.
class ShotPlaces {
public:
    void forget() { made_ = false; }

    // Calls visit(shot) for every gathered shot whose probe touches the rectangle, in list order.
    template <class Visit>
    void each_touching(const List<c_pats>& list, int x, int y, int w, int h, Visit&& visit) {
        if (!made_ || list.identity() != identity_ || list.changes() != changes_) gather(list);
        const int64_t right = static_cast<int64_t>(x) + w;
        const int64_t bottom = static_cast<int64_t>(y) + h;
        // A probe touches when its corner lies within the widest probe's side left of or above the
        // rectangle, up to its far edges, as long as no edge wraps round the int range. A probe's
        // never does (a corner is at most 2147483520, the last float below 2^31); where the
        // rectangle's does, every place is tested as the walk tests it.
        bool every_place = right != add_wrapped(x, w) || bottom != add_wrapped(y, h);
        int64_t first_row = 0, last_row = -1, first_column = 0, last_column = -1;
        if (!every_place) {
            first_row = (static_cast<int64_t>(y) - k_widest_probe) >> k_cell_shift;
            last_row = bottom >> k_cell_shift;
            first_column = (static_cast<int64_t>(x) - k_widest_probe) >> k_cell_shift;
            last_column = right >> k_cell_shift;
            // A rectangle many cells high reads each row's cells apart: past a point every place is cheaper.
            if ((last_row - first_row + 1) * k_row_cost > static_cast<int64_t>(places_.size())) every_place = true;
        }
        if (every_place) {
            for (const Place& place : places_)
                if (probe_touches(place.left, place.top, place.side, x, y, w, h)) visit(*place.shot);
            return;
        }
        met_.clear();
        for (int64_t row = first_row; row <= last_row; ++row) {
            const Cell from{static_cast<int>(row), static_cast<int>(first_column), 0};
            for (auto cell = std::lower_bound(cells_.begin(), cells_.end(), from); cell != cells_.end(); ++cell) {
                if (cell->row != row || cell->column > last_column) break;
                const Place& place = places_[static_cast<size_t>(cell->index)];
                if (probe_touches(place.left, place.top, place.side, x, y, w, h)) met_.push_back(cell->index);
            }
        }
        if (met_.size() > 1) std::sort(met_.begin(), met_.end());
        for (int index : met_) visit(*places_[static_cast<size_t>(index)].shot);
    }

    // Whether every shot gathered still stands where it was gathered (while the list has not changed
    // since: a change gathers them again at the next test).
    bool still_where_gathered(const List<c_pats>& list) const {
        if (!made_ || list.identity() != identity_ || list.changes() != changes_) return true;
        for (const Place& place : places_) {
            ProbePlace now{};
            probe_place(*place.shot, now);
            if (now.left != place.left || now.top != place.top) return false;
        }
        return true;
    }

private:
    static constexpr int k_widest_probe = 12;  // the full charge's side
    static constexpr int k_cell_shift = 5;     // cells of 32 pixels
    static constexpr int64_t k_row_cost = 8;   // one row's search, in places read

    struct Place : ProbePlace {
        c_pats* shot;
    };
    struct Cell {
        int row;
        int column;
        int index;  // into places_, so list order
        bool operator<(const Cell& other) const {
            if (row != other.row) return row < other.row;
            if (column != other.column) return column < other.column;
            return index < other.index;
        }
    };

    void gather(const List<c_pats>& list) {
        made_ = true;
        identity_ = list.identity();
        changes_ = list.changes();
        places_.clear();
        cells_.clear();
        list.walk_borrowed([&](const std::shared_ptr<c_pats>& held) {
            Place place{};
            if (!probe_place(*held, place)) return;
            place.shot = held.get();
            cells_.push_back({place.top >> k_cell_shift, place.left >> k_cell_shift, static_cast<int>(places_.size())});
            places_.push_back(place);
        });
        std::sort(cells_.begin(), cells_.end());
    }

    bool made_ = false;
    uint64_t identity_ = 0;
    uint32_t changes_ = 0;
    std::vector<Place> places_;
    std::vector<Cell> cells_;
    std::vector<int> met_;
};

ShotPlaces shot_places;
int standing_still = 0;  // PlayerShotsStandStill objects alive

// Calls visit(shot) for every live testable shot whose probe touches the rectangle, in list order.
// Neither way adds to or takes from the list: a hit only changes the records and plays sounds.
template <class Visit>
void each_live_shot_touching(int x, int y, int w, int h, Visit&& visit) {
    if (standing_still > 0) {
        shot_places.each_touching(*player_shot_list, x, y, w, h, [&](c_pats& shot) {
            if (shot.state == 0) visit(shot);
        });
        return;
    }
    for (c_pats* held : testable_shots()) {
        c_pats& shot = *held;
        ProbePlace place{};
        if (!probe_place(shot, place) || shot.state != 0) continue;
        if (!probe_touches(place.left, place.top, place.side, x, y, w, h)) continue;
        visit(shot);
    }
}

}  // namespace

bool player_shot_probe(int type, ShotProbe& probe) {
    if (type < k_weapon_shot_below || type == k_burst_spark) {
        probe = {3, 5};
        return true;
    }
    if (type == k_full_charge) {
        probe = {6, 12};
        return true;
    }
    if (type == k_charged_430 || type == k_bolt || type == k_charged_433) {
        probe = {3, 6};
        return true;
    }
    return false;
}

bool probe_touches(int px, int py, int side, int x, int y, int w, int h) {
    return px <= add_wrapped(x, w) && add_wrapped(px, side) >= x && py <= add_wrapped(y, h) && add_wrapped(py, side) >= y;
}

void hit_actor_with_player_shots(c_med& actor, int x, int y, int w, int h, int spark_gate, std::u16string_view sound_mode,
                                 int reaction) {
    const bool play = is_sound(sound_mode, u"play");
    const bool play2 = is_sound(sound_mode, u"play2");

    // The hit sound plays for every shot that lands; the second sound and the reaction wait for
    // the final-arena gate of code 9.
    auto hit_with = [&](bool code9_gate_open, const HitPower& power) {
        if (play) play_sfx(snd_damage, sfx_channel_0, 0);
        if (reaction == 9 && !code9_gate_open) return;
        if (play2) play_sfx(snd_damage2, sfx_channel_0, 0);
        apply_reaction(actor, reaction, power);
    };

    // Neither walk adds to or takes from its list: a hit only changes the records and plays sounds.
    if (player_shot_list != nullptr) {
        each_live_shot_touching(x, y, w, h, [&](c_pats& shot) {
            const HitPower power = shot_power(shot);
            hit_with(actor.y + 102.0f > actor.f2, power);
            land_shot(shot, actor, power);
        });
        leave_current_on_last(*player_shot_list, current_player_shot);
    }

    if (spark_gate != 0 || particle_list == nullptr) return;
    for (const c_pars* held : sparks()) {
        const c_pars& spark = *held;
        if (!probe_touches(trunc_to_int(spark.x - 3.0f), trunc_to_int(spark.y - 3.0f), 5, x, y, w, h)) continue;
        // A spark is never used up: it hits again on every update it stays inside.
        hit_with(spark.y > actor.f2 + 38.0f, k_spark_power);
        actor.damage = add_wrapped(actor.damage, 1);
        actor.last_hitter = spark.sub;
    }
    leave_current_on_last(*particle_list, current_particle);
}

void stop_player_shots_in_rect(int x, int y, int w, int h) {
    if (player_shot_list == nullptr) return;
    each_live_shot_touching(x, y, w, h, [](c_pats& shot) {
        // The shot ends as one that hit nothing; the bolt bounces off.
        if (shot.kind == k_bolt) {
            bounce(shot);
        } else {
            shot.state = k_spent;
        }
    });
    leave_current_on_last(*player_shot_list, current_player_shot);
}

PlayerShotsStandStill::PlayerShotsStandStill() {
    if (standing_still++ == 0) shot_places.forget();
}

PlayerShotsStandStill::~PlayerShotsStandStill() {
    // A shot moved while the shots stood still: the tests after it may have missed it or met it
    // where it no longer was. End the program rather than go on with hits that differ from the walk.
    if (--standing_still == 0 && player_shot_list != nullptr && !shot_places.still_where_gathered(*player_shot_list)) {
        std::fputs("a player shot moved while the shots stood still\n", stderr);
        std::abort();
    }
}

}  // namespace zv
