// Particles `c_pars`: sparks, the blast that kills side-view players, debris puffs, splash
// markers, shot-impact flashes and the carrier of a charged weapon-2 shot.
#pragma once

#include <span>

#include "actors/record_fields.h"

namespace zv {

// Construction leaves every field 0 except `alpha`, which starts at 1.0.
struct c_pars {
    int kind = 0;        // particle type 1, 2, 4, 5, 6 or 7
    float x = 0.0f;      // position in level pixels
    float y = 0.0f;
    int sub = 0;         // 1: owner; 4: look -1..5; 5: splash place; 7: flight heading
    int frame = 0;       // animation frame, counted up by the update
    int age = 0;         // 4: 0 until its drift is chosen, then counts up; 2: 1
    int variant = 0;     // 4: frame base of looks -1 and 2; 6: impact look 0..8; 7: acceleration profile
    float fa = 0.0f;     // 1: heading; 4: x drift per update; 7: start x
    int ia = 0;          // 1: spark frame 0..4; 7: owner
    int ib = 0;          // 1: trail alternation; 2: box offset; 7: burst tick 0..2
    int remove = 0;      // 1: leaves particle_list at the end of its turn in the pass
    int tick = 0;        // 2, 4, 6: sub-frame tick; 7: carrier phase
    int ic = 0;          // 2: box size; 7: end counter, 5 = gone
    float alpha = 1.0f;  // draw alpha of type 4
    float fb = 0.0f;     // 4: y drift per update; 7: start y
    int link = 0;        // 7: link id shared with its spark shots
    float speed = 0.0f;  // 7: speed along the heading
    float travel = 0.0f; // 7: distance travelled from the start point
    int life = 0;        // 7: updates counted in area 6
};

// Every field of the record by its name, in declaration order (for dumps of the world).
std::span<const RecordField<c_pars>> particle_fields();

// A blast (type 2) at (x, y): the expanding box that kills the side-view players it touches.
void spawn_blast(int x, int y);

// The carrier (type 7) of a charged weapon-2 shot: it flies from (x, y) along `heading` and
// rings itself with the spark shots that share its `link`; `burst` 0, -1 or -2 picks the ring.
void spawn_charged_burst(float x, float y, int heading, int profile, int link, int burst, int owner);

// One update of `current_particle` by its type.
void update_particle();

// One update of every particle of `particle_list`, with removal.
void update_particle_list();

// Render layer of the particles.
void draw_particles();

// Draws `current_particle` when it is a shot-impact flash (kind 6).
void draw_shot_impact();

}  // namespace zv
