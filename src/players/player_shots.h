// The players' shots: every bullet, pellet, laser segment and charged projectile in
// `player_shot_list`. A shot is fired with `spawn_player_shot`; each update `move_player_shots`
// (player_passes.h) flies it and stops it at walls, area floors and the edge of the view, the actor
// and grid-unit passes mark the ones they hit, and `resolve_player_shots` turns every spent shot
// into its impact effect and takes it off the list.
#pragma once

namespace zv {

// Shot types (`c_pats.kind`) of the players.
inline constexpr int k_shot_default = 1;         // weapon 1 bullet
inline constexpr int k_shot_machine_gun = 2;     // weapon 2 bullet
inline constexpr int k_shot_spread = 3;          // weapon 3 pellet, one of five
inline constexpr int k_shot_fire = 4;            // weapon 4 fireball
inline constexpr int k_shot_laser = 5;           // weapon 5 laser segment
inline constexpr int k_shot_charged_fire = 429;  // weapon 4 charged fireball
inline constexpr int k_shot_wave_beam = 430;     // weapon 5 charged wave beam, fired in mirrored pairs
inline constexpr int k_shot_burst_spark = 431;   // weapon 2 charged burst spark (made by its carrier)
inline constexpr int k_shot_bolt = 432;          // weapon 1 charged bolt
inline constexpr int k_shot_orbiter = 433;       // weapon 3 charged orbiting shot, fired in pairs

// Shot states.
inline constexpr int k_shot_flying = 0;
inline constexpr int k_shot_spent = 1;        // hit an actor, a wall, an area floor, or ran out of range
inline constexpr int k_shot_left_view = 2;    // left the play window (a laser segment: impact over)
inline constexpr int k_shot_orbit_ended = 3;  // an orbiting shot that ended without a hit

// The placeholder heading the weapons fire straight shots with; their first move sets the real one.
inline constexpr int k_shot_heading_placeholder = 10300;

// Fires a shot: a new `c_pats` of that type with its firing point (x, y), current point (fb, fa)
// and the other values in the fields of the same names, state 0 (flying). A bolt takes its frame
// from its heading (`dir`); in area 6 the plain shots start their range counter near its end.
// The new shot goes to the end of `player_shot_list` and is left in `current_player_shot`, where
// the caller finds it.
void spawn_player_shot(int type, int x, int y, float fa, int frame, int variant, float fb, int ia, int dir, int ib,
                       int owner);

// The steps of the shot passes, each on `current_player_shot`.
void move_player_shot();                    // one move by its type, the view's edge, the area floors
void collide_player_shot_with_terrain();    // stopped by a wall or floor box
void resolve_player_shot_hit();             // impact effect of a spent shot; marks it for removal

}  // namespace zv
