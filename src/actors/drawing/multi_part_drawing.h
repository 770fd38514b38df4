// The draw routines of the actors whose picture is made of many pieces: the big bosses and their
// parts, and the few kinds whose pieces lie at different depths of the actor layer. Each draws
// `current_actor`; the routines that take a layer draw only the pieces of that depth, so that the
// passes of the actor layer can put other things between them.
#pragma once

namespace zv {

// Called by `draw_actor`.
void draw_mine();                         // kind 67
void draw_breather(int layer);            // kind 89: 0 pre pass, 1 draw_actor
void draw_breather_shot(int layer);       // kind 90: 1 draw_actor
void draw_grower(int layer);              // kind 93: 0 draw_actor, 1 area-7 scenery, 2 post pass
void draw_small_mutant();                 // kind 72, while the area-7 scenery does not show it; else by that scenery
void draw_parasite_chain(int layer);      // kind 51's chain: 0 its links, 1 their glow
void draw_area6_boss(int layer);          // kind 71: 0 area-6 floor layer, 1 draw_actor
void draw_last_boss(int layer);           // kind 98: 0 and 3 pre pass, 1, 4 and 5 draw_actor, 2 post pass
void draw_last_boss_side_pod();           // kind 100
void draw_last_boss_fragment(int layer);  // kind 101: 0 draw_actor
void draw_last_boss_swarmer();            // kind 119

// Called by the passes of the actor layer.
void draw_area5_runner();                 // kind 46, post pass
void draw_parasite_spawn();               // kind 52, pre pass
void draw_kind_78();                      // kind 78, pre pass
void draw_falling_glass();                // kind 84, post pass
void draw_last_boss_final_form(int layer);  // kind 108: 0 pre pass, 1 post pass
void draw_last_boss_dripper();            // kind 99, post pass
void draw_last_boss_eye();                // kind 103, post pass
void draw_last_boss_eye_front();          // kind 103, late pass of area 7

// Called by the foreground actor layer.
void draw_biogun();                       // kind 57, the biogun laser sparks
void draw_worb();                         // kind 83

// Called by the area-6 and area-7 scenery layers.
void draw_eye_wall();                     // kind 80, area-7 scenery
void draw_acid_emitter(int layer);        // kind 63: 0 on the floor, 1 hanging, area-6 foreground props
void draw_drifting_puff();                // kind 116, area-7 scenery

}  // namespace zv
