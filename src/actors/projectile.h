// The projectile record `c_pats`: the players' shots and, on the enemy side, every bullet, bomb,
// beam segment, explosion, debris piece, trigger, event carrier, banner letter, game-over letter and
// ending sprite. A shot lives in exactly one of `player_shot_list` and `enemy_shot_list`; the
// comments give the enemy-side use first, the player-shot use after the bar.
#pragma once

#include <memory>
#include <span>

#include "actors/record_fields.h"

namespace zv {

// Construction leaves every field 0 except `scale`, which starts at 1.0.
struct c_pats {
    int kind = 0;       // type code selecting behaviour, contact and drawing | shot type 1..5, 429..433
    float x = 0.0f;     // position (whole pixel at spawn) | firing point x
    float y = 0.0f;     // | firing point y
    int state = 0;      // phase: 0..2 flying, 3 splashing or landing, 4 finished | 0 flying, 1 spent, 2 out of view
    float fa = 0.0f;    // speed along the heading, or vertical speed of lobbed types | current y
    int frame = 0;      // animation frame or frame counter | distance travelled
    int variant = 0;    // sub-kind, step counter or finishing flag | heading in whole degrees
    float fb = 0.0f;    // heading in degrees (0 down, 90 right), or horizontal speed | current x
    int ia = 0;         // splash counter or per-type integer | power used by the hit reactions
    int dir = 0;        // per-type integer | direction code 1..8 (1..40 for the spread shot)
    int ib = 0;         // eight-way direction code, marker or carrier sub-kind | speed class 0 or 1
    int sprite = 0;     // per-type integer (hit-box offset, linger counter) | age, or frame of type 432
    int hit = 0;        // per-type integer (hit-box size, base point taken) | 1 hit an actor, -1 wall hit of 432
    int remove = 0;     // 1: leaves its list at the end of this visit of the pass
    int ic = 0;         // per-type work integer | age counter in area 6
    float fc = 0.0f;    // per-type work float
    int id = 0;         // per-type work integer | animation counter modulo 3
    int ie = 0;         // per-type work integer | animation counter modulo 5
    int ig = 0;         // per-type work integer (often a hit-box size)
    int pierced = 0;    // no enemy-side use | pass-through actors crossed
    float fd = 0.0f;    // per-type work float
    float fe = 0.0f;    // per-type work float
    int owner = 0;      // per-type integer (bounce flag of type 44) | player who fired, 0 or 1
    float ff = 0.0f;    // per-type work float
    float fg = 0.0f;    // spin angle in degrees of tumbling bombs
    float scale = 1.0f; // draw scale or alpha of the sprite
    float fh = 0.0f;    // per-type work float (base point x of orbiting pieces)
    float fi = 0.0f;    // per-type work float (base point y of orbiting pieces)
};

// A new shot with these values at (x, y) stored as floats, linked nowhere yet; every other field
// keeps its constructor value. Both sides' spawns make their shots with it.
std::shared_ptr<c_pats> make_shot(int type, int x, int y, int state, float fa, int frame, int variant, float fb, int ia,
                                  int dir, int ib);

// Appends a new enemy-side shot with these values to `enemy_shot_list`; every other field keeps
// its constructor value. No current-object variable moves. Returns the new shot.
std::shared_ptr<c_pats> spawn_enemy_shot(int type, int x, int y, int state, float fa, int frame, int variant, float fb,
                                         int ia, int dir, int ib);

// Every field of the record by its name, in declaration order (for dumps of the world).
std::span<const RecordField<c_pats>> shot_fields();

// One update of every shot of `enemy_shot_list`: hits on players, movement, collision, removal.
void update_enemy_shot_list();

// Render layers: the enemy shots and effects, and the additive trail sparks.
void draw_shot_layer();
void draw_trail_sparks();

}  // namespace zv
