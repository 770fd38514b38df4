// The generic actor `c_med`: every enemy, boss part, hazard, trigger, carrier, animated piece of
// scenery and title-menu widget. Its kind selects everything that differs between actors; the
// work fields i1..i49 and f1..f29 mean what each kind's behaviour makes them mean.
#pragma once

#include <memory>
#include <span>

#include "actors/record_fields.h"
#include "platform/runtime.h"

namespace zv {

// Construction leaves every number 0, every flag false, the label empty and alpha 1.0.
struct c_med {
    float x = 0.0f;             // world position; set from whole numbers at spawn
    float y = 0.0f;
    int kind = 0;               // actor kind: selects behaviour, probes, hit boxes and drawing
    int frame = 0;              // animation frame of most kinds; spawn value
    int state = 0;              // behaviour state or variant; spawn value (a spawn record's p1)
    int timer = 0;              // frame counter of most kinds; spawn value (a spawn record's p2)
    // Work integers 1 to 6: i1, i2, i3, i5, i6 are spawn values, i4 is always 0 at spawn.
    int i1 = 0;
    int i2 = 0;
    int i3 = 0;
    int i4 = 0;
    int i5 = 0;
    int i6 = 0;
    // Work floats 1 to 3: spawn values (most kinds keep velocities here).
    float f1 = 0.0f;
    float f2 = 0.0f;
    float f3 = 0.0f;
    int i7 = 0;
    int i8 = 0;
    int i9 = 0;
    int i10 = 0;
    int i11 = 0;
    int i12 = 0;
    int i13 = 0;
    int i14 = 0;
    float f4 = 0.0f;
    float f5 = 0.0f;
    int i15 = 0;
    int i16 = 0;
    int i17 = 0;
    float f6 = 0.0f;
    float f7 = 0.0f;
    float f8 = 0.0f;
    String label;               // text of some title-menu widgets; empty for every other actor
    float f9 = 0.0f;
    int i18 = 0;
    int i19 = 0;
    int i20 = 0;
    int i21 = 0;
    int i22 = 0;
    int i23 = 0;
    int i24 = 0;
    int i25 = 0;
    int i26 = 0;
    int i27 = 0;
    int i28 = 0;
    int i29 = 0;
    float f10 = 0.0f;
    int remove = 0;             // 1: leaves actor_list at the end of its turn in the actor pass
    bool shot_through = false;  // player shots pass through: a hit does not spend the shot
    int last_hitter = 0;        // player (0 or 1) whose shot hit last; credited with the kill
    int damage = 0;             // hits taken from player shots
    float f11 = 0.0f;
    float f12 = 0.0f;
    float alpha = 1.0f;         // draw alpha
    int i30 = 0;
    int i31 = 0;
    int i32 = 0;
    int i33 = 0;
    int hit_count = 0;          // second hit counter raised by some hit reactions
    int i34 = 0;
    int i35 = 0;
    int i36 = 0;
    float f13 = 0.0f;
    float f14 = 0.0f;
    float f15 = 0.0f;
    float f16 = 0.0f;
    int i37 = 0;
    int i38 = 0;
    int i39 = 0;
    int i40 = 0;
    int i41 = 0;
    int i42 = 0;
    int p1_hits = 0;            // hits credited to player 1 / player 2 by final-arena actors
    int p2_hits = 0;
    float f17 = 0.0f;
    float f18 = 0.0f;
    int i43 = 0;
    float f19 = 0.0f;
    int i44 = 0;
    int i45 = 0;
    int i46 = 0;
    int i47 = 0;
    int i48 = 0;
    int i49 = 0;
    int target_player = 0;      // player (1 or 2) a final-arena actor deals with
    float f20 = 0.0f;
    float f21 = 0.0f;
    float f22 = 0.0f;
    float f23 = 0.0f;
    float f24 = 0.0f;
    float f25 = 0.0f;
    float f26 = 0.0f;
    float f27 = 0.0f;
    float f28 = 0.0f;
    float f29 = 0.0f;
    bool pierce_counted = false; // a pass-through shot has counted this actor
};

// Makes one actor at (x, y) (stored as floats) with the given spawn values, i4 = 0, and appends it
// to the tail of `actor_list`. No current-object variable moves: a behaviour that spawns goes on
// working on itself. Returns the new actor.
std::shared_ptr<c_med> spawn_actor(int x, int y, int kind, int frame, int state, int timer, int i1, int i2, int i3,
                                   int i5, int i6, float f1, float f2, float f3);

// One update of every actor of `actor_list`: its behaviour by kind, then the terrain, enemy-shot,
// player and player-shot passes; removes the actors flagged for removal.
void update_actor_list();

// Every field of the record by its name, in declaration order (for dumps of the world).
std::span<const RecordField<c_med>> actor_fields();

// Render layers over `actor_list`, each through the current transform.
void draw_actor_layer();
void draw_foreground_actors();
void draw_area3_miniboss();

}  // namespace zv
