// The players' shots in flight: firing, the move of each type, the edge of the view, the water
// lines of areas 1 and 7, walls and floors, and the impact each spent shot bursts into.
//
// Everything that differs by shot type is a row: how a type flies (its step, the range counter
// and where that range ends, how far past the view it may go, the square it meets walls with),
// how it lands on an area's water line, and what it leaves behind when it is spent. A type
// without a row does not move, is never stopped, and leaves nothing.
#include "players/player_shots.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "actors/current_objects.h"
#include "actors/particle.h"
#include "actors/player_shot_hits.h"
#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/box_index.h"
#include "levels/colbox.h"
#include "players/player_passes.h"
#include "shell/game_flow.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"
#include "shell/geometry.h"

namespace zv {

namespace {


// Particle kinds the impacts leave.
constexpr int k_spark = 1;
constexpr int k_puff = 4;
constexpr int k_splash = 5;
constexpr int k_flash = 6;

// ---- Headings ----------------------------------------------------------------------------------------

// The eight aims as headings: code 1 right, 3 up, 5 left, 7 down, the even codes between.
constexpr std::array<int, 8> k_aim_headings = {90, 135, 180, 225, 270, 315, 0, 45};

// The spread gun fans five pellets around each aim, in this order.
constexpr std::array<int, 5> k_spread_fan = {0, 12, 24, -12, -24};
constexpr int k_spread_codes = 40;

// The heading of a direction code; false for a code outside 1..8.
bool aim_heading(int code, int& heading) {
    if (code < 1 || code > static_cast<int>(k_aim_headings.size())) return false;
    heading = k_aim_headings[static_cast<size_t>(code - 1)];
    return true;
}

// The heading of a spread code 1..40: five codes per aim, centre first.
bool spread_heading(int code, int& heading) {
    if (code < 1 || code > k_spread_codes) return false;
    const int aim = (code - 1) / static_cast<int>(k_spread_fan.size());
    const int pellet = (code - 1) % static_cast<int>(k_spread_fan.size());
    heading = k_aim_headings[static_cast<size_t>(aim)] + k_spread_fan[static_cast<size_t>(pellet)];
    return true;
}

// A bolt's frame by its heading: one frame per eighth of a turn, from 90 round.
struct BoltFrame {
    int heading;
    int frame;
};
constexpr BoltFrame k_bolt_frames[] = {{90, 0}, {135, 1}, {180, 2}, {225, 3}, {270, 4}, {315, 5}, {0, 6}, {45, 7}};

// In area 6 the plain shots start their range counter near its end, so they carry only a short way.
struct Area6Range {
    int type;
    int counter_start;
};
constexpr Area6Range k_area6_ranges[] = {
    {k_shot_default, 282}, {k_shot_machine_gun, 282}, {k_shot_laser, 282}, {k_shot_fire, 285}, {k_shot_spread, 280},
};
constexpr int k_area6 = 6;

// ---- Flight rows -------------------------------------------------------------------------------------

// How a type moves.
enum class Motion {
    straight,  // along its heading from the firing point, placed by distance so rounding never adds up
    wave,      // a straight line with a swing across it
    orbit,     // circling a centre that speeds away along its heading
    none,      // moved by someone else (the burst sparks, by their carrier)
};

// Where the heading comes from.
enum class HeadingFrom {
    aim,     // direction code 1..8 in dir
    spread,  // spread code 1..40 in dir
    dir,     // dir holds the heading itself
    kept,    // variant holds it from the spawn
};

// Which counter measures the range, and when it counts.
enum class RangeCounter {
    none,
    sprite_always,        // c_pats.sprite every move
    sprite_area6_flying,  // c_pats.sprite, in area 6, while flying
    tick_area6,           // c_pats.ic, in area 6, every move
};

// The edge of the play window, around the camera: a flying shot past it leaves the view.
struct PlayWindow {
    float right;
    float left;
    float bottom;
    float top;
};
constexpr PlayWindow k_view_window = {330.0f, 10.0f, 250.0f, 10.0f};
constexpr PlayWindow k_wide_window = {340.0f, 20.0f, 260.0f, 20.0f};

struct FlightRow {
    int type;
    Motion motion;
    HeadingFrom heading;
    std::array<int, 2> step;          // distance per move without / with the rapid flag
    RangeCounter counter;
    std::array<int, 2> range_end;     // counter value that spends the shot, without / with rapid fire
    int range_state;                  // state given when the range ends
    const PlayWindow* window;         // null: never leaves the view by itself
    ShotProbe probe;                  // the square it meets walls with
};

constexpr FlightRow k_flight_rows[] = {
    {k_shot_default, Motion::straight, HeadingFrom::aim, {7, 9}, RangeCounter::sprite_always, {300, 296}, k_shot_spent, &k_view_window, {3, 5}},
    {k_shot_machine_gun, Motion::straight, HeadingFrom::aim, {7, 9}, RangeCounter::sprite_always, {300, 296}, k_shot_spent, &k_view_window, {3, 5}},
    {k_shot_spread, Motion::straight, HeadingFrom::spread, {5, 7}, RangeCounter::sprite_always, {300, 294}, k_shot_spent, &k_view_window, {3, 5}},
    {k_shot_fire, Motion::straight, HeadingFrom::aim, {7, 9}, RangeCounter::sprite_always, {299, 295}, k_shot_spent, &k_view_window, {3, 5}},
    {k_shot_laser, Motion::straight, HeadingFrom::aim, {12, 12}, RangeCounter::sprite_always, {291, 292}, k_shot_spent, &k_view_window, {3, 5}},
    {k_shot_charged_fire, Motion::straight, HeadingFrom::aim, {7, 9}, RangeCounter::sprite_area6_flying, {15, 12}, k_shot_spent, &k_wide_window, {6, 12}},
    {k_shot_wave_beam, Motion::wave, HeadingFrom::kept, {10, 10}, RangeCounter::tick_area6, {12, 12}, k_shot_spent, &k_view_window, {3, 6}},
    {k_shot_burst_spark, Motion::none, HeadingFrom::kept, {0, 0}, RangeCounter::none, {0, 0}, k_shot_spent, nullptr, {3, 5}},
    {k_shot_bolt, Motion::straight, HeadingFrom::dir, {8, 10}, RangeCounter::tick_area6, {13, 11}, k_shot_spent, &k_view_window, {3, 6}},
    {k_shot_orbiter, Motion::orbit, HeadingFrom::kept, {0, 0}, RangeCounter::tick_area6, {17, 17}, k_shot_orbit_ended, &k_view_window, {3, 6}},
};

const FlightRow* flight_row(int type) {
    for (const FlightRow& row : k_flight_rows)
        if (row.type == type) return &row;
    return nullptr;
}

// Only a rapid flag of exactly 1 is the rapid-fire upgrade.
size_t rapid_column(const c_pats& shot) { return shot.ib == 1 ? 1 : 0; }

// ---- Area floors -------------------------------------------------------------------------------------

// The water lines that end shots: area 1's everywhere, area 7's left of its shore. Each has its
// column in the landing rows below.
struct AreaFloor {
    int area;
    float y;
    bool has_shore;
    float shore_x;  // with a shore, the water holds only left of this x
    size_t column;
};
constexpr AreaFloor k_area_floors[] = {
    {1, 220.0f, false, 0.0f, 0},
    {7, 1630.0f, true, 8100.0f, 1},
};

// What a type does on an area's water line, per floor column (area 1, area 7).
enum class FloorSink {
    none,    // the point stays where it is
    random,  // the floor plus 0 up to (not including) 3
    exact,   // on the floor itself
};
struct FloorLanding {
    int type;
    int state;
    bool sets_hit;
    std::array<int, 2> hit;
    std::array<float, 2> impact;  // the look handed to the impact; 0 leaves the shot's own
    FloorSink sink;
};
constexpr float k_area7_floor_look = 12.0f;
constexpr float k_floor_sink_range = 3.0f;

constexpr FloorLanding k_floor_landings[] = {
    {k_shot_default, k_shot_spent, true, {2, 2}, {0.0f, k_area7_floor_look}, FloorSink::random},
    {k_shot_machine_gun, k_shot_spent, true, {2, 2}, {0.0f, k_area7_floor_look}, FloorSink::random},
    {k_shot_spread, k_shot_spent, true, {2, 2}, {0.0f, k_area7_floor_look}, FloorSink::random},
    {k_shot_fire, k_shot_spent, true, {2, 2}, {0.0f, k_area7_floor_look}, FloorSink::random},
    {k_shot_bolt, k_shot_spent, true, {2, 2}, {0.0f, k_area7_floor_look}, FloorSink::random},
    {k_shot_laser, k_shot_spent, true, {1, 1}, {0.0f, 0.0f}, FloorSink::random},
    {k_shot_charged_fire, k_shot_spent, true, {2, 9}, {0.0f, 0.0f}, FloorSink::exact},
    {k_shot_wave_beam, k_shot_spent, false, {0, 0}, {0.0f, 0.0f}, FloorSink::none},
    {k_shot_orbiter, k_shot_orbit_ended, false, {0, 0}, {0.0f, 0.0f}, FloorSink::none},
};

const FloorLanding* floor_landing(int type) {
    for (const FloorLanding& row : k_floor_landings)
        if (row.type == type) return &row;
    return nullptr;
}

// ---- Type steps --------------------------------------------------------------------------------------

constexpr int k_wave_step = 10;
constexpr int k_wave_phase_step = 20;

// The wave beam swings across its flight: the offset at full swing, by its axis code.
struct WaveAxis {
    int code;
    float dx;
    float dy;
};
constexpr WaveAxis k_wave_axes[] = {
    {1, 0.0f, 16.0f}, {5, 0.0f, 16.0f},     // right, left
    {2, 11.0f, 11.0f}, {6, 11.0f, 11.0f},   // up-right, down-left
    {3, 16.0f, 0.0f},                       // up and down
    {4, -11.0f, 11.0f}, {8, -11.0f, 11.0f}, // up-left, down-right
};

constexpr float k_orbit_start_speed = 2.0f;
constexpr float k_orbit_top_speed = 11.0f;
constexpr float k_orbit_speed_step = 0.45f;
constexpr int k_orbit_turn = 10;
constexpr float k_orbit_wide_radius = 60.0f;
constexpr float k_orbit_wide_step = 2.0f;
constexpr float k_orbit_narrow_radius = 24.0f;
constexpr float k_orbit_narrow_step = 1.0f;
constexpr int k_orbit_frames = 6;
constexpr int k_orbit_last_frame = 2;

constexpr int k_laser_impact_ticks = 4;
constexpr int k_laser_impact_steps = 3;  // the animation ends once its step passes this

constexpr int k_pierce_achievement = 10;
constexpr float k_bolt_stop_look = 8.0f;

void spend_bolt(c_pats& bolt) {
    bolt.state = k_shot_spent;
    bolt.hit = -1;
    bolt.fc = k_bolt_stop_look;
}

void fly_straight(c_pats& shot, const FlightRow& row) {
    int heading = shot.variant;
    bool known = true;
    switch (row.heading) {
        case HeadingFrom::aim: known = aim_heading(shot.dir, heading); break;
        case HeadingFrom::spread: known = spread_heading(shot.dir, heading); break;
        case HeadingFrom::dir: heading = shot.dir; break;
        case HeadingFrom::kept: break;
    }
    // An unknown direction code keeps the heading the shot had.
    if (known && row.heading != HeadingFrom::dir) shot.variant = heading;

    shot.frame = add_wrapped(shot.frame, row.step[rapid_column(shot)]);
    const float angle = static_cast<float>(heading);
    const float distance = static_cast<float>(shot.frame);
    shot.fb = shot.x + sin_deg(angle) * distance;
    shot.fa = shot.y + cos_deg(angle) * distance;
}

void fly_wave(c_pats& shot) {
    shot.frame = add_wrapped(shot.frame, k_wave_step);
    const float angle = static_cast<float>(shot.variant);
    const float distance = static_cast<float>(shot.frame);
    const float swing = cos_deg(static_cast<float>(shot.ia));
    float dx = 0.0f;
    float dy = 0.0f;
    for (const WaveAxis& axis : k_wave_axes) {
        if (axis.code == shot.dir) {
            dx = axis.dx * swing;
            dy = axis.dy * swing;
            break;
        }
    }
    shot.fb = shot.x + sin_deg(angle) * distance + dx;
    shot.fa = shot.y + cos_deg(angle) * distance + dy;
    shot.ia = add_wrapped(shot.ia, k_wave_phase_step);
}

// The orbiting shot's frame turns over every sixth move, up to its last frame, whatever its state.
void turn_orbit_frame(c_pats& shot) {
    if (shot.dir == 0) {
        shot.dir = 1;
        shot.fd = k_orbit_start_speed;
    }
    shot.hit = add_wrapped(shot.hit, 1) % k_orbit_frames;
    if (shot.hit == 0 && shot.sprite < k_orbit_last_frame) shot.sprite += 1;
}

void fly_orbit(c_pats& shot) {
    const float heading = static_cast<float>(shot.frame);
    const float around = static_cast<float>(shot.variant);
    shot.fb = shot.x + sin_deg(around) * shot.fe;
    shot.fa = shot.y + cos_deg(around) * shot.fe;
    shot.x += sin_deg(heading) * shot.fd;
    shot.y += cos_deg(heading) * shot.fd;
    if (shot.fd < k_orbit_top_speed) shot.fd += k_orbit_speed_step;
    // The pair swings apart: the wide shot one way round, the narrow one the other.
    const bool first_half = shot.frame <= 180;
    if (shot.ib == 0) {
        shot.variant = first_half ? sub_wrapped(shot.variant, k_orbit_turn) : add_wrapped(shot.variant, k_orbit_turn);
        if (shot.fe < k_orbit_wide_radius) shot.fe += k_orbit_wide_step;
    } else if (shot.ib == 1) {
        shot.variant = first_half ? add_wrapped(shot.variant, k_orbit_turn) : sub_wrapped(shot.variant, k_orbit_turn);
        if (shot.fe < k_orbit_narrow_radius) shot.fe += k_orbit_narrow_step;
    }
}

// The fireballs' flicker, while they fly.
void animate_fireball(c_pats& shot) {
    if (shot.kind == k_shot_fire) {
        if (anim_clock_2 == 0) shot.id = add_wrapped(shot.id, 1) % 3;
        shot.ie = add_wrapped(shot.ie, 1) % 5;
    } else if (shot.kind == k_shot_charged_fire) {
        shot.ic = add_wrapped(shot.ic, 1) % 3;
        if (anim_clock_2 == 0) shot.id = add_wrapped(shot.id, 1) % 4;
        if (anim_clock_3 == 0) shot.ie = add_wrapped(shot.ie, 1) % 4;
    }
}

// A spent laser segment stays where it stopped and plays its impact: four ticks a step, and
// after its last step it is over.
void play_laser_impact(c_pats& shot) {
    shot.ig = add_wrapped(shot.ig, 1) % k_laser_impact_ticks;
    if (shot.ig == 0) shot.ia = add_wrapped(shot.ia, 1);
    if (shot.ia > k_laser_impact_steps) shot.state = k_shot_left_view;
}

void leave_view(c_pats& shot, const PlayWindow& window) {
    if (shot.fb > camera_x + window.right || shot.fb < camera_x - window.left || shot.fa > camera_y + window.bottom ||
        shot.fa < camera_y - window.top)
        shot.state = k_shot_left_view;
}

void land_on_area_floor(c_pats& shot) {
    const FloorLanding* landing = floor_landing(shot.kind);
    if (landing == nullptr) return;
    for (const AreaFloor& floor : k_area_floors) {
        if (floor.area != current_area) continue;
        if (!(shot.fa > floor.y) || (floor.has_shore && !(shot.fb < floor.shore_x))) continue;
        shot.state = landing->state;
        if (landing->sets_hit) shot.hit = landing->hit[floor.column];
        if (landing->impact[floor.column] != 0.0f) shot.fc = landing->impact[floor.column];
        if (landing->sink == FloorSink::random) {
            const float sink = math_rnd(k_floor_sink_range);
            shot.fa = floor.y + sink;
        } else if (landing->sink == FloorSink::exact) {
            shot.fa = floor.y;
        }
        return;
    }
}

void count_range(c_pats& shot, const FlightRow& row, bool flying_at_start) {
    int c_pats::*counter = nullptr;
    switch (row.counter) {
        case RangeCounter::none: return;
        case RangeCounter::sprite_always: counter = &c_pats::sprite; break;
        case RangeCounter::sprite_area6_flying:
            if (current_area != k_area6 || !flying_at_start) return;
            counter = &c_pats::sprite;
            break;
        case RangeCounter::tick_area6:
            if (current_area != k_area6) return;
            counter = &c_pats::ic;
            break;
    }
    shot.*counter = add_wrapped(shot.*counter, 1);
    // Only a flying shot ends at its range: one that left the view this move vanishes as such.
    if (shot.state != k_shot_flying || shot.*counter != row.range_end[rapid_column(shot)]) return;
    shot.state = row.range_state;
    if (shot.kind == k_shot_laser) shot.hit = 1;
    if (shot.kind == k_shot_bolt) spend_bolt(shot);
}

// A charged shot that has passed through ten actors earns the achievement.
void count_pierced(const c_pats& shot) {
    if (shot.kind != k_shot_charged_fire && shot.kind != k_shot_bolt) return;
    if (shot.pierced < k_pierce_achievement) return;
    if (ach_kill_10_enemies == 0) ach_kill_10_enemies = 1;
    kill_10_enemies_event = 1;
}

void move_shot(c_pats& shot) {
    const FlightRow* row = flight_row(shot.kind);
    if (row == nullptr) return;
    const bool flying = shot.state == k_shot_flying;

    if (shot.kind == k_shot_laser && shot.state == k_shot_spent) play_laser_impact(shot);
    if (row->motion == Motion::orbit) turn_orbit_frame(shot);

    if (flying) {
        switch (row->motion) {
            case Motion::straight: fly_straight(shot, *row); break;
            case Motion::wave: fly_wave(shot); break;
            case Motion::orbit: fly_orbit(shot); break;
            case Motion::none: break;
        }
        animate_fireball(shot);
        if (row->window != nullptr) leave_view(shot, *row->window);
        if (shot.state == k_shot_flying) land_on_area_floor(shot);
    }
    count_range(shot, *row, flying);
    count_pierced(shot);
}

// ---- Terrain -----------------------------------------------------------------------------------------

// Walls and floors stop shots; platforms (kind 1) never do.
bool stops_shots(const c_colbox& box) { return box.active == 1 && (box.box_kind == 0 || box.box_kind == 2); }

// The terrain test names every box in turn, so the box variable is left on the last one.
void leave_box_variable_on_last() {
    if (colbox_list != nullptr) leave_current_on_last(*colbox_list, current_colbox);
}

void stop_at_terrain(c_pats& shot) {
    const FlightRow* row = flight_row(shot.kind);
    if (row == nullptr || shot.state != k_shot_flying) return;
    const ShotProbe probe = row->probe;
    const float offset = static_cast<float>(probe.offset);
    const int px = trunc_to_int(shot.fb - offset);
    const int py = trunc_to_int(shot.fa - offset);
    // Both ranges closed: a probe touching a box only along an edge is stopped by it (the same
    // rule as the actors' hit rectangles, written out here so that the tight loop stays inline).
    const int right = add_wrapped(px, probe.side);
    const int bottom = add_wrapped(py, probe.side);
    // Only the boxes near the shot; all of them when the probe's edge wraps.
    BoxesAcross boxes = right < px ? BoxesAcross::all() : BoxesAcross(px, right);
    while (const std::shared_ptr<c_colbox>* held = boxes.next()) {
        const c_colbox& box = **held;
        if (!stops_shots(box)) continue;
        if (px > add_wrapped(box.x, box.w) || right < box.x || py > add_wrapped(box.y, box.h) || bottom < box.y) continue;
        if (shot.kind == k_shot_bolt) {
            spend_bolt(shot);
        } else {
            shot.state = k_shot_spent;
        }
        return;
    }
}

// ---- Impacts -----------------------------------------------------------------------------------------

// Every impact particle: all fields 0 but its alpha, at the shot's point, added last to the
// particle list and left as the current particle.
c_pars& new_impact_particle(int kind, float x, float y) {
    auto particle = std::make_shared<c_pars>();
    particle->kind = kind;
    particle->x = x;
    particle->y = y;
    if (particle_list != nullptr) particle_list->add_last(particle);
    current_particle = particle;
    return *particle;
}

void leave_puff(const c_pats& shot, int sub) {
    c_pars& puff = new_impact_particle(k_puff, shot.fb, shot.fa);
    puff.sub = sub;
    puff.variant = trunc_to_int(shot.fc);
}

// A ring of sparks that fly out from the shot's point, credited to its owner.
struct SparkRing {
    int level;
    int count;
    int first;
    int spacing;
};
constexpr SparkRing k_fireball_ring = {0, 4, 45, 90};
constexpr SparkRing k_charged_fire_rings[] = {
    {0, 8, 0, 45},
    {1, 6, 0, 60},
    {2, 4, 45, 90},
};

void throw_sparks(const c_pats& shot, const SparkRing& ring) {
    for (int i = 0; i < ring.count; ++i) {
        c_pars& spark = new_impact_particle(k_spark, shot.fb, shot.fa);
        spark.fa = static_cast<float>(ring.first + i * ring.spacing);
        spark.frame = 0;
        spark.sub = shot.owner;
    }
}

// The fireballs burst with a roar on the fire gun's channel.
void roar() { play_sfx(snd_fire2, sfx_channel_14, 0); }

void resolve_fireball(const c_pats& shot) {
    if (shot.state != k_shot_spent) return;
    if (shot.hit < 2) {
        roar();
        throw_sparks(shot, k_fireball_ring);
    } else if (shot.hit == 2) {
        leave_puff(shot, shot.hit);
    }
}

// The charged fireball trails flames once it is clear of the muzzle (only at the lowest charge
// level), and bursts into a ring of sparks, or splashes into the water.
constexpr int k_charged_fire_trail_from = 30;

void resolve_charged_fireball(const c_pats& shot) {
    if (shot.state == k_shot_flying) {
        if (shot.ic == 0 && shot.frame >= k_charged_fire_trail_from && shot.ia == 0)
            new_impact_particle(k_flash, shot.fb, shot.fa);
        return;
    }
    if (shot.state != k_shot_spent) return;
    if (shot.hit < 2) {
        roar();
        for (const SparkRing& ring : k_charged_fire_rings)
            if (ring.level == shot.ia) throw_sparks(shot, ring);
        new_impact_particle(k_flash, shot.fb, shot.fa);
    } else if (shot.hit == 2 || shot.hit == 9) {
        c_pars& splash = new_impact_particle(k_splash, shot.fb, shot.fa);
        splash.sub = shot.hit;
    }
}

// The bolt's trail: a flash of the look of its heading every move, shaken across its flight.
struct BoltTrail {
    int heading;
    int look;
    bool shakes_x;  // vertical flights shake sideways, the others up and down
};
constexpr BoltTrail k_bolt_trails[] = {
    {90, 1, false}, {270, 2, false}, {180, 3, true}, {0, 4, true},
    {135, 5, false}, {225, 6, false}, {45, 7, false}, {315, 8, false},
};
constexpr float k_bolt_trail_shake = 2.0f;

void resolve_bolt(const c_pats& shot) {
    if (shot.state == k_shot_flying) {
        for (const BoltTrail& trail : k_bolt_trails) {
            if (trail.heading != shot.dir) continue;
            const float shake = math_rnd_range(-k_bolt_trail_shake, k_bolt_trail_shake);
            const float x = trail.shakes_x ? shot.fb + shake : shot.fb;
            const float y = trail.shakes_x ? shot.fa : shot.fa + shake;
            c_pars& flash = new_impact_particle(k_flash, x, y);
            flash.variant = trail.look;
            return;
        }
        return;
    }
    if (shot.state == k_shot_spent) leave_puff(shot, shot.hit);
}

// The orbiting shots leave a still puff of their own look, with or without a hit.
constexpr int k_orbit_puff_look = 4;
constexpr int k_still_puff = 3;

void resolve_orbiter(const c_pats& shot) {
    if (shot.state != k_shot_spent && shot.state != k_shot_orbit_ended) return;
    c_pars& puff = new_impact_particle(k_puff, shot.fb, shot.fa);
    puff.sub = add_wrapped(shot.ib, k_orbit_puff_look);
    puff.variant = trunc_to_int(shot.fc);
    puff.age = k_still_puff;
}

void resolve_bullet(const c_pats& shot) {
    if (shot.state == k_shot_spent) leave_puff(shot, shot.hit);
}

constexpr int k_wave_puff_look = 3;
void resolve_wave_beam(const c_pats& shot) {
    if (shot.state == k_shot_spent) leave_puff(shot, k_wave_puff_look);
}

// What a type leaves when it is resolved, and the state from which it leaves the list.
struct ImpactRow {
    int type;
    void (*impact)(const c_pats& shot);
    int removed_from_state;  // the shot goes once its state is at least this
    bool only_that_state;    // ... or exactly this
};
constexpr ImpactRow k_impact_rows[] = {
    {k_shot_default, resolve_bullet, 1, false},
    {k_shot_machine_gun, resolve_bullet, 1, false},
    {k_shot_spread, resolve_bullet, 1, false},
    {k_shot_burst_spark, resolve_bullet, 1, false},
    {k_shot_fire, resolve_fireball, 1, false},
    // A spent laser segment plays its impact in place and goes when that is over.
    {k_shot_laser, nullptr, k_shot_left_view, true},
    {k_shot_charged_fire, resolve_charged_fireball, 1, false},
    {k_shot_wave_beam, resolve_wave_beam, 1, false},
    {k_shot_bolt, resolve_bolt, 1, false},
    {k_shot_orbiter, resolve_orbiter, 1, false},
};

void resolve_shot(c_pats& shot) {
    for (const ImpactRow& row : k_impact_rows) {
        if (row.type != shot.kind) continue;
        if (row.impact != nullptr) row.impact(shot);
        const bool goes = row.only_that_state ? shot.state == row.removed_from_state : shot.state >= row.removed_from_state;
        if (goes) shot.remove = 1;
        return;
    }
}

}  // namespace

void spawn_player_shot(int type, int x, int y, float fa, int frame, int variant, float fb, int ia, int dir, int ib,
                       int owner) {
    auto shot = make_shot(type, x, y, k_shot_flying, fa, frame, variant, fb, ia, dir, ib);
    shot->owner = owner;
    if (type == k_shot_bolt) {
        for (const BoltFrame& f : k_bolt_frames)
            if (f.heading == dir) shot->sprite = f.frame;
    }
    if (current_area == k_area6) {
        for (const Area6Range& range : k_area6_ranges)
            if (range.type == type) shot->sprite = range.counter_start;
    }
    if (player_shot_list != nullptr) player_shot_list->add_last(shot);
    current_player_shot = std::move(shot);
}

void move_player_shot() {
    if (current_player_shot != nullptr) move_shot(*current_player_shot);
}

void collide_player_shot_with_terrain() {
    if (current_player_shot != nullptr) stop_at_terrain(*current_player_shot);
    leave_box_variable_on_last();
}

void resolve_player_shot_hit() {
    if (current_player_shot != nullptr) resolve_shot(*current_player_shot);
}

void move_player_shots() {
    if (player_shot_list == nullptr) return;
    if (!player_shot_list->empty()) leave_box_variable_on_last();
    // Moving adds nothing to the shot list and takes nothing off it, so the walk borrows it.
    player_shot_list->walk_borrowed([](const std::shared_ptr<c_pats>& shot) {
        move_shot(*shot);
        stop_at_terrain(*shot);
    });
    leave_current_on_last(*player_shot_list, current_player_shot);
}

void resolve_player_shots() {
    if (player_shot_list == nullptr) return;
    for (auto it = player_shot_list->begin(); it != player_shot_list->end(); ++it) {
        current_player_shot = *it;
        resolve_shot(**it);
        if (current_player_shot->remove == 1) player_shot_list->unlink(it.node());
    }
}

}  // namespace zv
