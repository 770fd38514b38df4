/*
 * Turns the headless runner's argument list into a CommandLine and writes its usage text.
 * parse_command_line makes one pass over the arguments, gathering the update numbers each
 * reporting option names into local lists. Once every option is read (and unless help was asked
 * for), it loads the script, fixes the run length from --updates or the largest update anything
 * names, and checks each list against that length before moving it into the run's sets. Requests
 * that need the render pass are then refused under --no-render. help_text splices the pad button
 * table, the placement forms and the state keys into a fixed text.
 */
#include "command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "state_json.h"

namespace zv::headless {

namespace {

// Upper bound for every update number; it fits in an int, so the casts of whole_number's result to
// int keep the value.
constexpr long long kMostUpdates = 100000000;

// Parses base-10 digits with std::from_chars, which takes no leading '+' or whitespace, and
// demands the whole text be used: "12x" stops at 'x', so end falls short and it throws. Both
// bounds are inclusive, and empty text is refused outright.
long long whole_number(const std::string& option, const std::string& text, long long low, long long high) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw UsageError(option + ": \"" + text + "\" is not a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return value;
}

// std::strtod accepts forms such as "2e1" or "inf"; the isfinite test refuses infinities and NaN,
// and the range keeps speeds in (0, 1000]. So "0.5" paces at half speed, while "0" and "-1" throw.
double speed_factor(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value <= 0.0 || value > 1000.0)
        throw UsageError("--realtime: \"" + text + "\" is not a speed above 0 (1 is real time)");
    return value;
}

// One item of an update list: U, or FIRST-LAST for every update from FIRST to LAST.
void add_updates(const std::string& option, const std::string& item, std::vector<int>& updates) {
    // Without a dash, dash is npos and substr(0, npos) is the whole item. "5-8" pushes 5, 6, 7 and
    // 8. "-3" leaves an empty first part and throws. Duplicates are pushed as they come; the
    // std::set inserts later fold them.
    const std::size_t dash = item.find('-');
    const int first = static_cast<int>(whole_number(option, item.substr(0, dash), 1, kMostUpdates));
    const int last = dash == std::string::npos ? first : static_cast<int>(whole_number(option, item.substr(dash + 1), 1, kMostUpdates));
    if (last < first) throw UsageError(option + ": \"" + item + "\" ends before it starts");
    for (int u = first; u <= last; ++u) updates.push_back(u);
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
    CommandLine line;
    RunOptions& run = line.run;
    // Kept optional so that "not given" differs from any value; the run length is derived only
    // when it is absent.
    std::optional<long long> updates;
    std::optional<std::string> input;
    // These lists hold raw update numbers until the run length is known; only then are they
    // checked and moved into the run's sets.
    std::vector<int> states;
    std::vector<int> draws;
    std::vector<int> actor_lists;
    std::vector<int> unit_lists;
    std::vector<int> grid_maps;
    std::vector<int> packets;

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        std::optional<std::string> attached;  // --option=value
        // Only arguments starting with "--" split at the first '=': "--updates=300" becomes option
        // "--updates" with attached "300". A short form such as "-h=x" is not split and ends as an
        // unknown option.
        if (const std::size_t eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
            attached = option.substr(eq + 1);
            option = option.substr(0, eq);
        }
        // An attached value wins. Otherwise the next argument is taken as the value even if it
        // starts with "--", and i is advanced past it so the loop does not read it again as an
        // option.
        const auto value = [&]() -> std::string {
            if (attached) return *attached;
            if (i + 1 >= args.size()) throw UsageError(option + " needs a value");
            return args[++i];
        };
        // Flags refuse an attached value, so "--detail=1" is an error rather than being silently
        // ignored.
        const auto no_value = [&] {
            if (attached) throw UsageError(option + " takes no value");
        };

        if (option == "--help" || option == "-h") {
            no_value();
            line.help = true;
        } else if (option == "--updates") {
            updates = whole_number(option, value(), 1, kMostUpdates);
        } else if (option == "--rate") {
            const std::string v = value();
            if (v != "50" && v != "60") throw UsageError("--rate: \"" + v + "\" is not 50 or 60");
            run.rate = v == "50" ? 50 : 60;
        } else if (option == "--input") {
            // --input is the only option refused when repeated; the other single-value options
            // simply keep their last value.
            if (input) throw UsageError("--input given twice");
            input = value();
        } else if (option == "--state") {
            const std::string list = value();
            std::size_t from = 0;
            // For the last item comma is npos, and npos - from makes substr take the rest of the
            // list. "3,10-12" adds 3, then 10, 11 and 12; an empty item, as in "3,,4", throws
            // through whole_number.
            while (true) {
                const std::size_t comma = list.find(',', from);
                add_updates(option, list.substr(from, comma - from), states);
                if (comma == std::string::npos) break;
                from = comma + 1;
            }
        } else if (option == "--state-every") {
            run.state_every = static_cast<int>(whole_number(option, value(), 1, kMostUpdates));
        } else if (option == "--state-from") {
            run.state_from = static_cast<int>(whole_number(option, value(), 1, kMostUpdates));
        } else if (option == "--shot") {
            const std::string v = value();
            const std::size_t colon = v.find(':');
            // The first colon splits the value, so the file name may itself hold colons:
            // "5:C:\p.png" gives update 5 and file "C:\p.png". A trailing colon means no file name
            // and is refused.
            if (colon == std::string::npos || colon + 1 == v.size())
                throw UsageError("--shot: \"" + v + "\" is not UPDATE:FILE.png");
            // Shots and draws accept update 0, meaning the first render; the other reporting
            // options start at 1.
            run.shots.push_back({static_cast<int>(whole_number(option, v.substr(0, colon), 0, kMostUpdates)), v.substr(colon + 1)});
        } else if (option == "--draws") {
            draws.push_back(static_cast<int>(whole_number(option, value(), 0, kMostUpdates)));
        } else if (option == "--actors") {
            // --actors takes one item through add_updates, so a range A-B works but a comma list
            // does not.
            add_updates(option, value(), actor_lists);
        } else if (option == "--units") {
            unit_lists.push_back(static_cast<int>(whole_number(option, value(), 1, kMostUpdates)));
        } else if (option == "--grid") {
            grid_maps.push_back(static_cast<int>(whole_number(option, value(), 1, kMostUpdates)));
        } else if (option == "--packet") {
            const std::string list = value();
            std::size_t from = 0;
            while (true) {
                const std::size_t comma = list.find(',', from);
                // Unlike --state, packet items take single updates only; "4-6" fails in
                // whole_number.
                packets.push_back(static_cast<int>(whole_number(option, list.substr(from, comma - from), 1, kMostUpdates)));
                if (comma == std::string::npos) break;
                from = comma + 1;
            }
        } else if (option == "--state-keys") {
            const std::string list = value();
            std::size_t from = 0;
            // Each --state-keys starts the list again from "update", so a later occurrence
            // replaces an earlier one and "update" always comes first.
            run.state_keys = {"update"};
            while (true) {
                const std::size_t comma = list.find(',', from);
                // The explicit npos case takes the rest of the list, as substr would with a
                // too-long count.
                const std::string key = list.substr(from, comma == std::string::npos ? comma : comma - from);
                if (!state_key_known(key)) throw UsageError("--state-keys: \"" + key + "\" is not a key of the state line");
                run.state_keys.push_back(key);
                if (comma == std::string::npos) break;
                from = comma + 1;
            }
        } else if (option == "--host-fill") {
            run.host_fill_file = value();
            if (run.host_fill_file.empty()) throw UsageError("--host-fill needs a file name");
        } else if (option == "--detail") {
            no_value();
            run.detail = true;
        } else if (option == "--no-render") {
            no_value();
            run.render = false;
        } else if (option == "--realtime") {
            // The speed is optional. A following argument counts as the speed unless it begins
            // with "--", so "--realtime --no-render" runs at 1.0, while a following "-h" is read
            // as a speed and throws.
            if (attached) {
                run.realtime = speed_factor(*attached);
            } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                run.realtime = speed_factor(args[++i]);
            } else {
                run.realtime = 1.0;
            }
        } else if (option.rfind("-", 0) == 0) {
            throw UsageError("unknown option \"" + args[i] + "\"");
        } else {
            throw UsageError("unexpected argument \"" + args[i] + "\"");
        }
    }
    // With help the parse stops here: no script is loaded and no update checks run. Malformed
    // option values met earlier in the loop have already thrown, though.
    if (line.help) return line;

    if (input) {
        // The script loads only after every option is read, so its events can take part in the run
        // length below.
        run.script = load_script(*input);
        run.input_name = *input;
    }

    // Without --updates the run lasts until the last update anything names.
    int last_named = 0;
    // Example: --state 40 --shot 0:a.png and a script whose last event is at update 120 give a run
    // length of 120.
    for (int s : states) last_named = std::max(last_named, s);
    for (const Shot& s : run.shots) last_named = std::max(last_named, s.update);
    for (int d : draws) last_named = std::max(last_named, d);
    for (int a : actor_lists) last_named = std::max(last_named, a);
    for (int u : unit_lists) last_named = std::max(last_named, u);
    for (int g : grid_maps) last_named = std::max(last_named, g);
    for (int p : packets) last_named = std::max(last_named, p);
    for (const ScriptEvent& e : run.script.events) last_named = std::max(last_named, e.update);
    // An explicit --updates overrides the derived length even when it is shorter; the checks below
    // then reject anything named past it.
    run.updates = updates ? static_cast<int>(*updates) : last_named;
    // This fires only without --updates, when nothing names an update above 0, e.g. a lone --shot
    // 0:a.png.
    if (run.updates < 1) throw UsageError("--updates is missing (nothing else names an update to run to)");

    for (int s : states) {
        if (s > run.updates) throw UsageError("--state " + std::to_string(s) + " is after the last update (" + std::to_string(run.updates) + ")");
        // The sets drop repeats: "--state 5 --state 3-6" prints update 5 once. Shots stay in their
        // vector, repeats included.
        run.state_updates.insert(s);
    }
    for (const Shot& s : run.shots) {
        if (s.update > run.updates)
            throw UsageError("--shot " + std::to_string(s.update) + " is after the last update (" + std::to_string(run.updates) + ")");
    }
    for (int d : draws) {
        if (d > run.updates)
            throw UsageError("--draws " + std::to_string(d) + " is after the last update (" + std::to_string(run.updates) + ")");
        run.draw_updates.insert(d);
    }
    for (int a : actor_lists) {
        if (a > run.updates)
            throw UsageError("--actors " + std::to_string(a) + " is after the last update (" + std::to_string(run.updates) + ")");
        run.actor_updates.insert(a);
    }
    for (int u : unit_lists) {
        if (u > run.updates)
            throw UsageError("--units " + std::to_string(u) + " is after the last update (" + std::to_string(run.updates) + ")");
        run.unit_updates.insert(u);
    }
    for (int g : grid_maps) {
        if (g > run.updates)
            throw UsageError("--grid " + std::to_string(g) + " is after the last update (" + std::to_string(run.updates) + ")");
        run.grid_updates.insert(g);
    }
    for (int p : packets) {
        if (p > run.updates)
            throw UsageError("--packet " + std::to_string(p) + " is after the last update (" + std::to_string(run.updates) + ")");
        run.packet_updates.insert(p);
    }
    // These checks come after the range checks, so a too-late --shot reports its update before the
    // render conflict.
    if (!run.render && !run.shots.empty()) throw UsageError("--shot needs the render pass: drop --no-render");
    if (!run.render && !run.draw_updates.empty()) throw UsageError("--draws needs the render pass: drop --no-render");
    for (const ScriptEvent& e : run.script.events) {
        // Any render line refuses --no-render, even "render on" or "render off", along with
        // picture and draws lines; the error names the first such line in event order.
        if (!run.render && (e.kind == EventKind::picture || e.kind == EventKind::draws || e.kind == EventKind::render))
            throw UsageError("the script's line " + std::to_string(e.line) + " (" + (e.kind == EventKind::picture ? "picture" : e.kind == EventKind::draws ? "draws" : "render") +
                             ") needs the render pass: drop --no-render");
    }
    return line;
}

// Lays out the pad buttons as "name 0xMMMM" entries, the mask in four upper-case hex digits. When
// the current line already holds more than 70 characters, the next entry starts a new line
// indented four spaces; otherwise entries are joined with ", ".
std::string help_text() {
    std::string pads;
    std::size_t line_start = 0;
    for (const PadButtonName& b : pad_button_names()) {
        char mask[16];
        std::snprintf(mask, sizeof mask, "0x%04X", b.xinput_mask);
        // The check runs before the entry is added, so a line may run past 70 by the length of its
        // last entry.
        if (!pads.empty() && pads.size() - line_start > 70) {
            pads += ",\n    ";
            line_start = pads.size();
        } else if (!pads.empty()) {
            pads += ", ";
        }
        pads += std::string(b.name) + " " + mask;
    }
    std::string placements;
    // One indented "UPDATE word fields" line per placement form, in the order placement_forms
    // returns them.
    for (const PlacementForm& f : placement_forms()) placements += std::string("  UPDATE ") + f.word + " " + f.fields + "\n";
    // A fixed text with three generated parts spliced in: the placement lines, the pad list and
    // state_keys_help.
    return "Usage: zentrovar_headless [options]\n"
           "\n"
           "Runs the game in a hidden window on a manual clock, from the working folder (which holds\n"
           "data/content.pak; a missing pack is built first). Every update runs at once, without waiting.\n"
           "Silent: OpenAL's null output unless ALSOFT_DRIVERS names another.\n"
           "\n"
           "Options:\n"
           "  --updates N         updates to run (default: the last update any option or script line names)\n"
           "  --rate 50|60        update rate, as if the options file said so\n"
           "  --input FILE        scripted input (below)\n"
           "  --state U[,U...]    print the state as one JSON line after update U (may be repeated);\n"
           "                      an item A-B is every update from A to B\n"
           "  --state-every K     print the state after every K-th update\n"
           "  --state-from U      ... but only from update U on\n"
           "  --state-keys K[,K...]  state lines hold only these keys (and update), in the line's order\n"
           "  --shot U:FILE.png   write the window's picture after the render that follows update U\n"
           "                      (0: the first render; may be repeated)\n"
           "  --draws U           print the draw record of the render after update U as one JSON line\n"
           "                      {\"draws_after_update\":U,\"draws\":[...]} (0: the first render; may be\n"
           "                      repeated): kind (sprite, rotated, rect, line, text, clear), a sprite's\n"
           "                      image slot, frame, x, y (its handle's place), rotation; a rect's x, y,\n"
           "                      w, h; a line's x, y, x2, y2; a text's text and place; and for every\n"
           "                      entry blend, alpha and colour [r,g,b]\n"
           "  --actors U          print every actor after update U as one JSON line\n"
           "  --actors A-B        the same after every update from A to B\n"
           "                      {\"actors_after_update\":U,\"actors\":[...]} in list order: kind, x, y,\n"
           "                      state, frame, timer, damage (may be repeated)\n"
           "  --units U           print every area-6 grid unit after update U as one JSON line\n"
           "                      {\"units_after_update\":U,\"units\":[...]} in list order: x, y, side, wake,\n"
           "                      speed, state, facing, angle, step, frame, hits, dead, killer, roaming,\n"
           "                      fire_cycle, no_move, on_screen, path_index, path_length, path (points 0 to\n"
           "                      path_length as [cx, cy]), target_x, target_y, waypoint_x, waypoint_y,\n"
           "                      blocker (its list index, -1 none) (may be repeated)\n"
           "  --grid U            print the area-6 walls after update U as one JSON line\n"
           "                      {\"grid_after_update\":U,\"rows\":[...]}: 141 strings of 55 characters,\n"
           "                      '#' a wall (walk_grid 1), '.' floor; character c of row r is cell (c, r)\n"
           "                      (may be repeated)\n"
           "  --packet U[,U...]   print the online frame packets after update U as one JSON line\n"
           "                      {\"packet_after_update\":U,\"out\":HEX,\"in\":HEX}: the block this side\n"
           "                      sends and the fields it last took, 2,160 hex digits each\n"
           "  --host-fill FILE    watch the online host's fill of the frame packet, as if this game were\n"
           "                      the host, and merge what every field of the packet held into FILE:\n"
           "                      one line per field, \"offset moved low high first label\" (moved 1 once\n"
           "                      it left its start value 0, first as INPUT@UPDATE); a list of runs adds\n"
           "                      up in one file (tools/dead_fields.sh)\n"
           "  --detail            state lines also hold \"detail\": actors, enemy_shots, player_shots,\n"
           "                      particles and powerups, every record in list order with every field by name;\n"
           "                      and props, every level prop in list order: kind, x, y, base_y\n"
           "  --no-render         skip the render pass (simulation only)\n"
           "  --realtime [F]      pace the updates on the wall clock at F times real speed (default 1)\n"
           "  --help              this text\n"
           "\n"
           "Script lines (UPDATE counts from 1; the event comes before that update's passes):\n"
           "  UPDATE key CODE down|up            a key by the game's code (Windows virtual-key number:\n"
           "                                     13 Enter, 27 Escape, 37..40 left up right down, 65..90 A..Z)\n"
           "  UPDATE pad N BUTTON down|up        XInput pad N (0..3), BUTTON a name or an XInput mask\n"
           "  UPDATE stick N lx|ly|rx|ry VALUE   -1..1, x to the right, y upward\n"
           "  UPDATE trigger N left|right VALUE  0..1\n"
           "  UPDATE set NAME VALUE              a module variable (int, float, double, bool or text)\n"
           "  UPDATE ending                      ask for the ending (ending_request 1), as the last\n"
           "                                     boss's defeat does\n"
           "  UPDATE field KIND NAME VALUE       set field NAME (as --detail names it) of every actor of KIND:\n"
           "                                     integer fields take VALUE truncated, float fields as a float,\n"
           "                                     bool fields 1 when VALUE is not 0\n"
           "  UPDATE wait KEY VALUE              hold the later lines until the state line's KEY (or a dotted\n"
           "                                     path, lobby_panel.net_state) reads VALUE after an update;\n"
           "                                     each update held moves them one update on\n"
           "  UPDATE wait KEY >= NUMBER          the same until KEY reads at least (<=: at most) NUMBER\n"
           "  UPDATE picture FILE.png [COUNT]    a picture of the render after that update (as --shot); with\n"
           "                                     COUNT, of COUNT renders on, each FILE_UPDATE.png\n"
           "  UPDATE draws [COUNT]               the draw record of the render after that update (as --draws),\n"
           "                                     or of COUNT renders on\n"
           "  UPDATE render on|off               the render pass from that update on (off: as --no-render);\n"
           "                                     pictures and draw records need it on\n"
           "  Placement lines put one record into the world before the update's passes (numbers read\n"
           "  strictly: whole numbers for integer fields):\n" + placements +
           "  # comment (also after a line, where '#' starts a word); a text VALUE may be \"quoted\"\n"
           "  Pad buttons (name and XInput mask):\n    " + pads + "\n"
           "  A pad a script names is plugged in, at rest, before the game starts.\n"
           "\n"
           "State keys:\n" +
           state_keys_help() +
           "\n"
           "Exit: 0 done; 1 no window, no pack or a picture not written; 2 a bad option or script line;\n"
           "a fatal error inside the game prints its message and exits with the game's code.\n";
}

}  // namespace zv::headless
