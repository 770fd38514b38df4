// What the players' shots and sparks do to an actor: `hit_actor_with_player_shots` applies every
// live shot (and every spark) inside one hit rectangle of the actor, `stop_player_shots_in_rect`
// spends every live shot inside an armoured rectangle without hurting anybody. Nothing is removed
// here: a used-up shot is marked spent (`state` 1), and the player-shot resolution later in the
// same update turns it into its impact and takes it off its list.
#pragma once

#include <string_view>

#include "actors/actor.h"
#include "actors/projectile.h"

namespace zv {

// The square a shot is tested with against actors: its corner is the shot's current point
// (fb, fa) minus `offset`, truncated to whole pixels, and it spans `side` pixels more.
struct ShotProbe {
    int offset;
    int side;
};
// The probe of a player-shot type; false for the types actors never test.
bool player_shot_probe(int type, ShotProbe& probe);

// Whether a probe with its corner at (px, py) touches the rectangle: both ranges are closed, so a
// probe on an edge counts and a rectangle covers w + 1 columns and h + 1 rows.
bool probe_touches(int px, int py, int side, int x, int y, int w, int h);

// Applies to `actor` every live player shot whose probe touches the rectangle and, when
// spark_gate is 0, every type-1 spark inside it: sounds by sound_mode ("play", "play2"; any
// other text plays nothing), the reaction of `reaction` (codes 1..19; any other changes nothing
// beyond the common effect), the damage and the credit to the shooter. Leaves
// `current_player_shot` (and, with sparks tested, `current_particle`) on the last element.
void hit_actor_with_player_shots(c_med& actor, int x, int y, int w, int h, int spark_gate, std::u16string_view sound_mode,
                                 int reaction);

// Spends every live player shot whose probe touches the rectangle; a type-432 bolt bounces off.
// Leaves `current_player_shot` on the last shot.
void stop_player_shots_in_rect(int x, int y, int w, int h);

// The player shots stand still while it lives: they fly in their own pass before the actor pass and
// are resolved after it, and nothing in an actor's turn moves one (a hit only spends a shot or turns
// a bolt back). Meanwhile the two calls above look the shots up by where their probes stand instead
// of testing every shot against every rectangle; the shots each call meets, their order and what it
// does to them are the same. The actor pass holds one for its whole walk; anything that moves a
// player shot must not run while one is held (the last one let go checks that none has moved, and
// ends the program if one has).
class PlayerShotsStandStill {
public:
    PlayerShotsStandStill();
    ~PlayerShotsStandStill();
    PlayerShotsStandStill(const PlayerShotsStandStill&) = delete;
    PlayerShotsStandStill& operator=(const PlayerShotsStandStill&) = delete;
};

}  // namespace zv
