// Scripted input for the headless runner: one event a line, each tied to the update it comes
// before.
//
//   UPDATE key CODE down|up          a keyboard key, by the game's key code (Windows virtual-key
//                                    number: 13 Enter, 27 Escape, 37..40 the arrows, 65..90 A..Z)
//   UPDATE pad N BUTTON down|up      a button of XInput pad N (0..3), by name or XInput mask
//   UPDATE stick N AXIS VALUE        lx, ly, rx or ry of pad N, -1..1 (x to the right, y upward)
//   UPDATE trigger N left|right VALUE   0 released .. 1 fully pressed
//   UPDATE set NAME VALUE            a module variable, before that update's passes
//
// Placement lines put one record into the world before that update's passes, made by the game's
// own spawn and placement functions (every other field at its starting value):
//
//   UPDATE actor X Y KIND FRAME STATE TIMER I1 I2 I3 I5 I6 F1 F2 F3    spawn_actor
//   UPDATE shot TYPE X Y STATE FA FRAME VARIANT FB IA DIR IB           spawn_enemy_shot
//   UPDATE pshot TYPE X Y STATE IA OWNER                               place_player_shot (fb = X, fa = Y)
//   UPDATE particle KIND X Y SUB FA FRAME                              place_particle
//   UPDATE player INDEX X Y STATE LIVES DX DY W H                      place_player, hit box DX DY W H
//   UPDATE player2 INDEX X Y LIVES WEAPON RAPID NOHIT                  spawn_player2 (the area-6 player)
//   UPDATE box X Y W H KIND ACTIVE                                     place_box
//   UPDATE blast X Y                                                   spawn_blast
//   UPDATE burst X Y HEADING PROFILE LINK BURST OWNER                  spawn_charged_burst
//   UPDATE fire TYPE X Y CODE RAPID OWNER                              spawn_player_shot, as a weapon
//                                                                      fires it (CODE the aim or spread code)
//   UPDATE powerup X Y KIND STATE VY                                   spawn_powerup
//   UPDATE unit X Y SIDE WAKE                                          spawn_unit (an area-6 grid unit;
//                                                                      X 0..1099, Y 0..2819: on the grid)
//   UPDATE cells CX CY W H VALUE                                       walk_grid over the W x H cells from
//                                                                      (CX, CY), every cell in 0..55 x 0..141
//   UPDATE prop KIND X Y                                               a level prop at the end of prop_list
//                                                                      (base_y = Y), as the props builders make them
//
// An ending line asks for the ending before that update's passes, as the last boss's defeat does:
//
//   UPDATE ending                     sets ending_request to 1
//
// A wait line holds the script until the game reaches a state, for runs whose pace another
// program sets (two copies online):
//
//   UPDATE wait KEY VALUE             from that update on, no later line runs until the state line's
//                                     KEY (a key of the line, or a dotted path into its objects:
//                                     lobby_panel.net_state) reads VALUE after an update (a string
//                                     without its quotes); each update waited moves every later
//                                     line one update on. A wait never met holds the rest to the end.
//   UPDATE wait KEY >= NUMBER         likewise, until KEY reads a number at least (or, with <=, at
//   UPDATE wait KEY <= NUMBER         most) NUMBER
//
// Picture lines, for the renders of a run whose updates a wait may move (they need the render pass):
//
//   UPDATE picture FILE.png [COUNT]   a picture of the render after that update, as --shot takes;
//                                     with COUNT, one of each of COUNT renders, FILE_UPDATE.png
//   UPDATE draws [COUNT]              the draw record of the render after that update (of COUNT
//                                     renders), as --draws
//
// Their updates are fixed when the script comes to the line: a later wait does not move them.
//
//   UPDATE render on|off              the render pass from that update on (off: no render and no
//                                     present, as --no-render; pictures and draw records need it on),
//                                     so that a long run renders only around the moments it shows
//
// A field line changes records already in the world, before that update's passes:
//
//   UPDATE field KIND NAME VALUE      sets field NAME (as --detail names the actor's fields) of every
//                                     actor of that kind; an integer field takes VALUE truncated, a
//                                     float field takes it as a float, a bool field 1 when not 0
//
// Each number must read whole as its field's type: a whole number for an integer field, a decimal
// for a float field.
//
// UPDATE counts from 1 (the first update). Blank lines and lines starting with '#' are skipped; a
// '#' that starts a word begins a comment to the end of the line. A text VALUE is the rest of the
// line; double quotes around it are removed (so "" is the empty text).
//
// Keys and pads reach the game through the platform's injection path, exactly as the window and
// the pads would deliver them. A pad that a script names is plugged in from the start, at rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "module_registry.h"

namespace zv::headless {

// A script line that cannot be read: the message names the script and the line.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class EventKind { key, pad_button, stick, trigger, set, place_actor, place_shot, place_player_shot, place_particle, place_player, place_player2, place_box,
                       place_blast, place_burst, place_fired_shot, place_powerup, place_unit, place_cells, place_prop, set_field, wait, picture, draws, render };

// A placement line's form: its word, the names of its numbers and, for each, 'i' (a whole number)
// or 'f' (a float).
struct PlacementForm {
    EventKind kind;
    const char* word;
    const char* fields;  // space-separated names, for messages and the help text
    const char* types;   // one 'i' or 'f' a number
};
std::span<const PlacementForm> placement_forms();

struct ScriptEvent {
    int update = 0;
    int line = 0;  // 1-based line of the script
    EventKind kind = EventKind::key;
    bool down = false;               // key, pad_button
    int key_code = 0;                // key: the game's code
    int glfw_key = 0;                // key: the window key that gives it
    int pad = 0;                     // pad_button, stick, trigger
    std::vector<int> glfw_buttons;   // pad_button: GLFW gamepad buttons (a mask may name several)
    int glfw_axis = 0;               // stick, trigger: GLFW gamepad axis
    float value = 0.0f;              // stick, trigger: as the script wrote it
    const ModuleVariable* variable = nullptr;  // set
    std::string text;                          // set: the value, checked against the variable; wait: the value
                                               // awaited; picture: its file
    std::string state_key;                     // wait: the state line's key or dotted path
    int count = 0;                             // picture, draws: renders asked for (0: one, FILE as it is)
    int compare = 0;                           // wait: 0 the value itself, 1 at least, -1 at most field_value
    std::vector<double> numbers;               // placements: the numbers in line order (exact for int and float)
    int actor_kind = 0;                        // set_field: the kind of actor changed
    std::size_t field = 0;                     // set_field: index into actor_fields()
    double field_value = 0;                    // set_field: the number as written; wait: the bound
};

struct Script {
    std::vector<ScriptEvent> events;  // sorted by update; lines of one update keep their order
    std::set<int> pads;               // pads the script names
};

constexpr int kScriptPadCount = 4;  // XInput user indices 0..3

// Reads a script; source names it in messages. Throws ScriptError.
Script parse_script(std::string_view text, const std::string& source);
// Reads the file; a file that cannot be read is a ScriptError too.
Script load_script(const std::string& path);

// The accepted pad button names with their XInput masks, for the help text and the tests.
struct PadButtonName {
    const char* name;
    int glfw_button;
    std::uint16_t xinput_mask;
};
std::span<const PadButtonName> pad_button_names();

}  // namespace zv::headless
