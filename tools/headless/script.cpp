/*
 * Turns a text script of timed input and world edits into a Script of ScriptEvents. parse_script
 * splits the text into lines, drops '#' comments and blank lines, and hands each line to
 * parse_line, which reads an update number and a verb and then checks every further word against
 * the tables here (pad buttons, stick axes, triggers, placement forms) or the game's own lookups
 * (module variables, actor fields, state keys). Any bad word throws ScriptError through
 * LineReader::fail, naming the source and line, so a script is either read whole or not at all.
 * The events are then stable-sorted by update, and every pad used by pad, stick and trigger lines
 * is recorded. load_script reads a file whole and parses it.
 */
#include "script.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <variant>

#include "actors/actor.h"
#include "platform/keycodes.h"
#include "state_json.h"

namespace zv::headless {

namespace {

// Each script name maps to its GLFW gamepad button and to one XInput mask bit; pad_buttons uses
// the masks to read a numeric mask as several buttons and to reject bits that no entry gives.
constexpr PadButtonName kPadButtons[] = {
    {"a", GLFW_GAMEPAD_BUTTON_A, 0x1000},
    {"b", GLFW_GAMEPAD_BUTTON_B, 0x2000},
    {"x", GLFW_GAMEPAD_BUTTON_X, 0x4000},
    {"y", GLFW_GAMEPAD_BUTTON_Y, 0x8000},
    {"lb", GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, 0x0100},
    {"rb", GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER, 0x0200},
    {"back", GLFW_GAMEPAD_BUTTON_BACK, 0x0020},
    {"start", GLFW_GAMEPAD_BUTTON_START, 0x0010},
    {"ls", GLFW_GAMEPAD_BUTTON_LEFT_THUMB, 0x0040},
    {"rs", GLFW_GAMEPAD_BUTTON_RIGHT_THUMB, 0x0080},
    {"up", GLFW_GAMEPAD_BUTTON_DPAD_UP, 0x0001},
    {"down", GLFW_GAMEPAD_BUTTON_DPAD_DOWN, 0x0002},
    {"left", GLFW_GAMEPAD_BUTTON_DPAD_LEFT, 0x0004},
    {"right", GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, 0x0008},
};

// A script word and the GLFW gamepad axis it drives; used for both the stick and the trigger
// tables.
struct AxisName {
    const char* name;
    int glfw_axis;
};
// Stick axes take values in -1..1 (checked by LineReader::value in parse_line).
constexpr AxisName kStickAxes[] = {
    {"lx", GLFW_GAMEPAD_AXIS_LEFT_X},
    {"ly", GLFW_GAMEPAD_AXIS_LEFT_Y},
    {"rx", GLFW_GAMEPAD_AXIS_RIGHT_X},
    {"ry", GLFW_GAMEPAD_AXIS_RIGHT_Y},
};
// Triggers are GLFW axes too, but parse_line only accepts 0..1 for them; "left" and "right" also
// name d-pad buttons, which does no harm because the verb decides which table is searched.
constexpr AxisName kTriggers[] = {
    {"left", GLFW_GAMEPAD_AXIS_LEFT_TRIGGER},
    {"right", GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER},
};

// One form per placement verb: the event kind, the verb, the field names (counted to fix how many
// numbers the line takes, and named in messages) and one type letter per field, 'i' for a whole
// number and any other letter for a float. The field and type counts must match, since
// parse_placement indexes types by word position. For example, "12 blast 40 80" gives numbers {40,
// 80}.
constexpr PlacementForm kPlacements[] = {
    {EventKind::place_actor, "actor", "X Y KIND FRAME STATE TIMER I1 I2 I3 I5 I6 F1 F2 F3", "iiiiiiiiiiifff"},
    {EventKind::place_shot, "shot", "TYPE X Y STATE FA FRAME VARIANT FB IA DIR IB", "iiiifiifiii"},
    {EventKind::place_player_shot, "pshot", "TYPE X Y STATE IA OWNER", "iffiii"},
    {EventKind::place_particle, "particle", "KIND X Y SUB FA FRAME", "iffifi"},
    {EventKind::place_player, "player", "INDEX X Y STATE LIVES DX DY W H", "iffiiiiii"},
    {EventKind::place_player2, "player2", "INDEX X Y LIVES WEAPON RAPID NOHIT", "iiiiiii"},
    {EventKind::place_box, "box", "X Y W H KIND ACTIVE", "iiiiii"},
    {EventKind::place_blast, "blast", "X Y", "ii"},
    {EventKind::place_burst, "burst", "X Y HEADING PROFILE LINK BURST OWNER", "ffiiiii"},
    {EventKind::place_fired_shot, "fire", "TYPE X Y CODE RAPID OWNER", "iiiiii"},
    {EventKind::place_powerup, "powerup", "X Y KIND STATE VY", "iiiif"},
    {EventKind::place_unit, "unit", "X Y SIDE WAKE", "iiii"},
    {EventKind::place_cells, "cells", "CX CY W H VALUE", "iiiii"},
    {EventKind::place_prop, "prop", "KIND X Y", "iii"},
};

// The area-6 grid: a unit stands in one of its usable cells (the path search looks at the cells
// round it); a cells line writes walk_grid, which has one spare column and row.
constexpr long long kUnitXLimit = 55 * 20 - 1;
// Together with the X limit above, a unit's x may run from 0 to 1099 and its y from 0 to 2819,
// both bounds included.
constexpr long long kUnitYLimit = 141 * 20 - 1;
// check_cells accepts cell columns 0..55 and rows 0..141.
constexpr long long kWalkColumns = 56;
constexpr long long kWalkRows = 142;

// The line without its comment: a '#' that starts a word (outside double quotes) and all after it.
std::string_view without_comment(std::string_view line) {
    // Flips on every double quote, with no escapes, so a '#' inside quoted text survives for set
    // and wait values; a '#' inside a word, as in "a#b", is not a comment either.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    }
    return line;
}

// '\r' counts as blank, so lines from CRLF files trim cleanly; '\n' never gets here because
// parse_script splits on it.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Splits off the next word; rest keeps what follows it.
std::string_view next_word(std::string_view& rest) {
    // Leading blanks are skipped first; when rest is empty or all blank the word comes back empty,
    // which callers take as "missing" or as the end of the line.
    rest = trim(rest);
    std::size_t end = 0;
    while (end < rest.size() && !blank(rest[end])) ++end;
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

// The whole text must be used, so "12x" fails, and out-of-range values fail through from_chars'
// error; a leading '-' is accepted but '+' and a "0x" prefix are not, which is why pad_buttons
// strips the prefix itself.
bool parse_int(std::string_view text, long long& value, int base = 10) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

// strtod needs a NUL-terminated string, hence the copy; trailing text, infinity and NaN are all
// rejected.
bool parse_float(std::string_view text, float& value) {
    if (text.empty()) return false;
    const std::string copy(text);
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(v)) return false;
    value = static_cast<float>(v);
    return true;
}

// Linear search through the keyboard translations; the first entry with the code wins, and 0 means
// none, which parse_line reports as an error.
int glfw_key_for_code(int code) {
    for (const c_KeyTranslation& k : fw_key_translations())
        if (k.code == code) return k.glfw_key;
    return 0;
}

// Carries the source name and line number so every check can fail with a "SOURCE line N: ..."
// message. It keeps the source by reference, so it must not outlive that string; in parse_script
// it is made from parse_script's own parameter.
class LineReader {
public:
    LineReader(const std::string& source, int line) : source_(source), line_(line) {}

    // Always throws; [[noreturn]] lets down_or_up end after fail without a return.
    [[noreturn]] void fail(const std::string& what) const {
        throw ScriptError(source_ + " line " + std::to_string(line_) + ": " + what);
    }

    // Consumes the next word from rest and fails with "missing WHAT" when none is left.
    std::string_view word(std::string_view& rest, const char* what) const {
        const std::string_view w = next_word(rest);
        if (w.empty()) fail(std::string("missing ") + what);
        return w;
    }

    // Anything but blanks left on the line is an error, so stray extra words are never silently
    // ignored.
    void end(std::string_view rest) const {
        rest = trim(rest);
        if (!rest.empty()) fail("unexpected \"" + std::string(rest) + "\" at the end");
    }

    bool down_or_up(std::string_view& rest) const {
        const std::string_view w = word(rest, "down or up");
        if (w == "down") return true;
        if (w == "up") return false;
        fail("expected down or up, not \"" + std::string(w) + "\"");
    }

    // Pad numbers are 0 up to kScriptPadCount - 1, both included.
    int pad(std::string_view& rest) const {
        const std::string_view w = word(rest, "pad number");
        long long n = 0;
        if (!parse_int(w, n) || n < 0 || n >= kScriptPadCount)
            fail("pad number \"" + std::string(w) + "\" is not 0.." + std::to_string(kScriptPadCount - 1));
        return static_cast<int>(n);
    }

    // Both bounds are inclusive; a stick value of 1.5 fails with "is not a number in -1..1", the
    // bounds printed through a stream.
    float value(std::string_view& rest, float low, float high) const {
        const std::string_view w = word(rest, "value");
        float v = 0;
        if (!parse_float(w, v) || v < low || v > high) {
            std::ostringstream range;
            range << low << ".." << high;
            fail("value \"" + std::string(w) + "\" is not a number in " + range.str());
        }
        return v;
    }

private:
    const std::string& source_;
    int line_;
};

// The GLFW buttons of a button name or an XInput mask (decimal or 0x hex).
std::vector<int> pad_buttons(const LineReader& reader, std::string_view word) {
    // A button name yields exactly one button; anything else must be a mask.
    for (const PadButtonName& b : kPadButtons)
        if (word == b.name) return {b.glfw_button};
    long long mask = 0;
    // "0x" alone is too short to count as hex, so it falls to the decimal parse and fails there.
    const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    // The mask must be 1..0xFFFF; buttons come out in table order, so "0x3000" gives A then B.
    if (!(hex ? parse_int(word.substr(2), mask, 16) : parse_int(word, mask)) || mask <= 0 || mask > 0xFFFF)
        reader.fail("unknown pad button \"" + std::string(word) + "\"");
    std::vector<int> buttons;
    long long known = 0;
    for (const PadButtonName& b : kPadButtons) {
        if ((mask & b.xinput_mask) != 0) buttons.push_back(b.glfw_button);
        known |= b.xinput_mask;
    }
    if ((mask & ~known) != 0) reader.fail("pad mask \"" + std::string(word) + "\" has bits no button gives");
    return buttons;
}

// Collects every word, used both for a form's field list and for the line's numbers.
std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::string_view w = next_word(text); !w.empty(); w = next_word(text)) words.push_back(w);
    return words;
}

// A unit line's position lies on a usable cell of the area-6 grid.
void check_unit_place(const ScriptEvent& e, const LineReader& reader) {
    // Placement numbers are stored as doubles, but these fields were read as whole numbers, so the
    // casts are exact.
    const auto x = static_cast<long long>(e.numbers[0]);
    const auto y = static_cast<long long>(e.numbers[1]);
    if (x < 0 || x > kUnitXLimit || y < 0 || y > kUnitYLimit)
        reader.fail("unit (" + std::to_string(x) + ", " + std::to_string(y) + ") is off the grid (x 0.." +
                    std::to_string(kUnitXLimit) + ", y 0.." + std::to_string(kUnitYLimit) + ")");
}

// A cells line's rectangle holds at least one cell, and every cell of it lies in walk_grid; the
// message names a corner cell of it that lies outside.
void check_cells(const ScriptEvent& e, const LineReader& reader) {
    const auto cx = static_cast<long long>(e.numbers[0]);
    const auto cy = static_cast<long long>(e.numbers[1]);
    const auto w = static_cast<long long>(e.numbers[2]);
    const auto h = static_cast<long long>(e.numbers[3]);
    // An empty or negative size fails before any bounds check.
    if (w < 1 || h < 1) reader.fail("cells W and H: " + std::to_string(w) + " x " + std::to_string(h) + " holds no cell");
    const long long last_x = cx + w - 1;
    const long long last_y = cy + h - 1;
    // Every cell lies inside when both corners do.
    if (cx >= 0 && cy >= 0 && last_x < kWalkColumns && last_y < kWalkRows) return;
    // The message names the far corner on an axis whose far edge overflows, else the near one; cx
    // 50 with w 10 gives last_x 59 and names x 59, while cx 0, w 1, cy -2, h 3 names cell (0, -2).
    const long long bad_x = last_x >= kWalkColumns ? last_x : cx;
    const long long bad_y = last_y >= kWalkRows ? last_y : cy;
    reader.fail("cells: cell (" + std::to_string(bad_x) + ", " + std::to_string(bad_y) + ") is outside 0.." +
                std::to_string(kWalkColumns - 1) + " x 0.." + std::to_string(kWalkRows - 1));
}

// The numbers of a placement line, each read whole as its field's type.
void parse_placement(const PlacementForm& form, std::string_view rest, const LineReader& reader, ScriptEvent& e) {
    const std::vector<std::string_view> names = words_of(form.fields);
    const std::vector<std::string_view> words = words_of(rest);
    // The number count must equal the form's field count exactly.
    if (words.size() != names.size())
        reader.fail(std::string(form.word) + " takes " + std::to_string(names.size()) + " numbers (" + form.fields + "), not " +
                    std::to_string(words.size()));
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (form.types[i] == 'i') {
            long long v = 0;
            // Read as long long first, so "3000000000" fails the int range instead of wrapping.
            if (!parse_int(words[i], v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                reader.fail(std::string(form.word) + " " + std::string(names[i]) + ": \"" + std::string(words[i]) + "\" is not a whole number");
            e.numbers.push_back(static_cast<double>(v));
        } else {
            float v = 0;
            if (!parse_float(words[i], v))
                reader.fail(std::string(form.word) + " " + std::string(names[i]) + ": \"" + std::string(words[i]) + "\" is not a number");
            e.numbers.push_back(static_cast<double>(v));
        }
    }
    // The player INDEX (the first number) is checked only after every number has been read.
    if ((form.kind == EventKind::place_player || form.kind == EventKind::place_player2) && e.numbers[0] != 0 &&
        e.numbers[0] != 1)
        reader.fail(std::string(form.word) + " INDEX: \"" + std::string(words[0]) + "\" is not 0 or 1");
    // Position checks run last, once the numbers exist.
    if (form.kind == EventKind::place_unit) check_unit_place(e, reader);
    if (form.kind == EventKind::place_cells) check_cells(e, reader);
}

// A field line: the kind of actor, the field by the name --detail prints, and its number.
void parse_field(std::string_view rest, const LineReader& reader, ScriptEvent& e) {
    const std::string_view kind = reader.word(rest, "actor kind");
    long long k = 0;
    // The kind is range-checked to int the same way a placement's whole numbers are.
    if (!parse_int(kind, k) || k < std::numeric_limits<int>::min() || k > std::numeric_limits<int>::max())
        reader.fail("field KIND: \"" + std::string(kind) + "\" is not a whole number");
    e.actor_kind = static_cast<int>(k);

    const std::string_view name = reader.word(rest, "field name");
    // The field is stored by its position in actor_fields, so whoever applies the event must index
    // the same table.
    const std::span<const RecordField<c_med>> fields = actor_fields();
    const auto it = std::find_if(fields.begin(), fields.end(), [&](const RecordField<c_med>& f) { return name == f.name; });
    if (it == fields.end()) reader.fail("unknown actor field \"" + std::string(name) + "\"");
    // Only text members are refused; every other member type is taken as numeric.
    if (std::holds_alternative<String c_med::*>(it->member)) reader.fail("actor field \"" + std::string(name) + "\" is text, not a number");
    e.field = static_cast<std::size_t>(it - fields.begin());

    const std::string_view value = reader.word(rest, "value");
    // The value is kept as a double, not narrowed to float as in placements.
    const std::string copy(value);
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(v)) reader.fail("field " + std::string(name) + ": \"" + copy + "\" is not a number");
    // Only int members get a range check, made on the truncated value: 2.7 passes for an int
    // field, and so does 2147483647.9, which truncates to the int maximum.
    if (std::holds_alternative<int c_med::*>(it->member) &&
        (std::trunc(v) < std::numeric_limits<int>::min() || std::trunc(v) > std::numeric_limits<int>::max()))
        reader.fail("field " + std::string(name) + ": \"" + copy + "\" is outside the integer range");
    e.field_value = v;
    reader.end(rest);
}

ScriptEvent parse_line(std::string_view line, const LineReader& reader, int line_number) {
    ScriptEvent e;
    e.line = line_number;
    std::string_view rest = line;
    const std::string_view update = reader.word(rest, "update number");
    long long u = 0;
    // Update numbers run from 1 to 1000000000.
    if (!parse_int(update, u) || u < 1 || u > 1000000000) reader.fail("update \"" + std::string(update) + "\" is not a number from 1");
    e.update = static_cast<int>(u);

    const std::string_view verb = reader.word(rest, "event");
    if (verb == "key") {
        e.kind = EventKind::key;
        const std::string_view code = reader.word(rest, "key code");
        long long c = 0;
        // A key code must be 1..255 and must also be in the keyboard translations.
        if (!parse_int(code, c) || c < 1 || c > 255) reader.fail("key code \"" + std::string(code) + "\" is not 1..255");
        e.key_code = static_cast<int>(c);
        e.glfw_key = glfw_key_for_code(e.key_code);
        if (e.glfw_key == 0) reader.fail("no key of the keyboard gives code " + std::string(code));
        e.down = reader.down_or_up(rest);
    } else if (verb == "pad") {
        e.kind = EventKind::pad_button;
        e.pad = reader.pad(rest);
        e.glfw_buttons = pad_buttons(reader, reader.word(rest, "pad button"));
        e.down = reader.down_or_up(rest);
    } else if (verb == "stick") {
        e.kind = EventKind::stick;
        e.pad = reader.pad(rest);
        const std::string_view axis = reader.word(rest, "stick axis");
        const auto it = std::find_if(std::begin(kStickAxes), std::end(kStickAxes), [&](const AxisName& a) { return axis == a.name; });
        if (it == std::end(kStickAxes)) reader.fail("stick axis \"" + std::string(axis) + "\" is not lx, ly, rx or ry");
        e.glfw_axis = it->glfw_axis;
        e.value = reader.value(rest, -1.0f, 1.0f);
    } else if (verb == "trigger") {
        e.kind = EventKind::trigger;
        e.pad = reader.pad(rest);
        const std::string_view side = reader.word(rest, "trigger side");
        const auto it = std::find_if(std::begin(kTriggers), std::end(kTriggers), [&](const AxisName& a) { return side == a.name; });
        if (it == std::end(kTriggers)) reader.fail("trigger \"" + std::string(side) + "\" is not left or right");
        e.glfw_axis = it->glfw_axis;
        e.value = reader.value(rest, 0.0f, 1.0f);
    } else if (verb == "set") {
        e.kind = EventKind::set;
        const std::string_view name = reader.word(rest, "variable name");
        // An unknown variable name comes back as nullptr.
        e.variable = find_module_variable(name);
        if (e.variable == nullptr) reader.fail("unknown module variable \"" + std::string(name) + "\"");
        // The value is the rest of the line, trimmed; one pair of enclosing quotes is stripped so
        // inner spaces stay, and "" gives empty text, which check_module_value then judges.
        std::string_view value = trim(rest);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        } else if (value.empty()) {
            reader.fail("missing value");
        }
        e.text = std::string(value);
        const std::string problem = check_module_value(*e.variable, e.text);
        if (!problem.empty()) reader.fail(std::string(e.variable->name) + " (" + var_type_word(e.variable->type) + "): " + problem);
        // Returns at once because the value used up the line, so no end() check is needed.
        return e;
    } else if (verb == "ending") {
        // What the last boss's defeat does: the ending is asked for before this update's passes.
        e.kind = EventKind::set;
        // ending_request is looked up by name, so a game without it makes every ending line fail.
        e.variable = find_module_variable("ending_request");
        if (e.variable == nullptr) reader.fail("the game has no ending_request");
        // No value is read here; the code falls through to reader.end, so any extra word on an
        // ending line is an error.
        e.text = "1";
    } else if (verb == "wait") {
        e.kind = EventKind::wait;
        e.state_key = std::string(reader.word(rest, "state key"));
        // Only the part before the first '.' is checked: "player.x" is accepted when "player" is a
        // state key.
        const std::string top = e.state_key.substr(0, e.state_key.find('.'));
        if (!state_key_known(top)) reader.fail("\"" + top + "\" is not a key of the state line");
        std::string_view value = trim(rest);
        // rfind with position 0 tests for a prefix; ">=5" and ">= 5" both parse, since word skips
        // leading blanks.
        if (value.rfind(">=", 0) == 0 || value.rfind("<=", 0) == 0) {
            // A bound: the key's number at least (>=) or at most (<=) it.
            e.compare = value[0] == '>' ? 1 : -1;
            std::string_view bound = value.substr(2);
            const std::string_view word = reader.word(bound, "bound");
            reader.end(bound);
            char* end = nullptr;
            const std::string text(word);
            e.field_value = std::strtod(text.c_str(), &end);
            if (end != text.c_str() + text.size() || !std::isfinite(e.field_value))
                reader.fail("bound \"" + text + "\" is not a number");
            // The bound's text is kept as written beside its parsed number.
            e.text = text;
            return e;
        }
        // A plain wait value is unquoted the same way as a set value.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        } else if (value.empty()) {
            reader.fail("missing value");
        }
        e.text = std::string(value);
        return e;
    } else if (verb == "picture") {
        e.kind = EventKind::picture;
        std::string_view file = trim(rest);
        // An optional count after the file: that many renders, each picture named FILE_UPDATE.png.
        const std::size_t space = file.find_last_of(' ');
        long long count = 0;
        if (space != std::string_view::npos && parse_int(file.substr(space + 1), count)) {
            if (count < 1 || count > 10000) reader.fail("picture count \"" + std::string(file.substr(space + 1)) + "\" is not 1..10000");
            e.count = static_cast<int>(count);
            file = trim(file.substr(0, space));
        }
        e.text = std::string(file);
        if (e.text.empty()) reader.fail("missing picture file");
        // ".png" alone, with no name before it, is too short and fails.
        if (e.text.size() < 5 || e.text.substr(e.text.size() - 4) != ".png") reader.fail("picture \"" + e.text + "\" is not a .png file");
        return e;
    } else if (verb == "draws") {
        e.kind = EventKind::draws;
        // The count is optional; without one, e.count keeps its default.
        if (!trim(rest).empty()) {
            long long count = 0;
            const std::string_view word = reader.word(rest, "draw record count");
            if (!parse_int(word, count) || count < 1 || count > 10000) reader.fail("draw record count \"" + std::string(word) + "\" is not 1..10000");
            e.count = static_cast<int>(count);
        }
    } else if (verb == "render") {
        e.kind = EventKind::render;
        const std::string_view word = reader.word(rest, "render on or off");
        if (word != "on" && word != "off") reader.fail("render \"" + std::string(word) + "\" is not on or off");
        // The on/off switch is stored in down.
        e.down = word == "on";
    } else if (verb == "field") {
        e.kind = EventKind::set_field;
        parse_field(rest, reader, e);
        return e;
    } else {
        // Any other verb must name a placement form, or the line fails with the list of verbs.
        const auto form = std::find_if(std::begin(kPlacements), std::end(kPlacements), [&](const PlacementForm& f) { return verb == f.word; });
        if (form == std::end(kPlacements))
            reader.fail("unknown event \"" + std::string(verb) + "\" (key, pad, stick, trigger, set, ending, wait, picture, draws, render, field, actor, shot, pshot, particle, player, player2, box, blast, burst, fire, powerup, unit or cells)");
        e.kind = form->kind;
        parse_placement(*form, rest, reader, e);
        return e;
    }
    // Verbs that did not return early must have nothing left after their words.
    reader.end(rest);
    return e;
}

}  // namespace

// Views of the tables above, for code elsewhere that needs the same names.
std::span<const PadButtonName> pad_button_names() { return kPadButtons; }

std::span<const PlacementForm> placement_forms() { return kPlacements; }

// Splits on '\n'; a last line without a newline is still read, and a trailing newline adds no
// extra line.
Script parse_script(std::string_view text, const std::string& source) {
    Script script;
    int line_number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Blank and comment lines are counted too, so messages give the line numbers of the file.
        ++line_number;
        const std::string_view line = trim(without_comment(raw));
        if (line.empty()) continue;
        const LineReader reader(source, line_number);
        ScriptEvent e = parse_line(line, reader, line_number);
        // Only pad, stick and trigger lines add to pads.
        if (e.kind == EventKind::pad_button || e.kind == EventKind::stick || e.kind == EventKind::trigger) script.pads.insert(e.pad);
        script.events.push_back(std::move(e));
    }
    // Stable, so lines for the same update keep their file order.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.update < b.update; });
    return script;
}

Script load_script(const std::string& path) {
    // Opened in binary so bytes arrive unchanged; any '\r' is removed by trim.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError("cannot read the input script " + path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // bad() catches a read error during the whole-file read; reaching the end of the file is not
    // one.
    if (in.bad()) throw ScriptError("cannot read the input script " + path);
    return parse_script(text, path);
}

}  // namespace zv::headless
