// Reading scripted input: every event kind, the mapping of the game's key codes and pad buttons
// back to what the window and GLFW deliver, and a message naming the line for every malformed one.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <sstream>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "data/world.h"
#include "module_registry.h"
#include "platform/keycodes.h"
#include "platform/xinput.h"
#include "script.h"

namespace zv::headless {
namespace test_script {

TEST(Script, ReadsEveryEventKind) {
    const Script s = parse_script(
        "# a comment line\n"
        "\n"
        "12 key 39 down   # right\n"
        "12 pad 1 a down\n"
        "13 pad 0 0x1001 up\n"
        "14 stick 1 ly 0.5\n"
        "15 trigger 0 right 1\n"
        "16 set difficulty  \"two  words # not a comment\"  \n"
        "16 set camera_x -4.5\n",
        "t.txt");
    // Nine text lines give seven events: the comment line and the empty line are skipped.
    ASSERT_EQ(s.events.size(), 7u);

    const ScriptEvent& key = s.events[0];
    EXPECT_EQ(key.kind, EventKind::key);
    EXPECT_EQ(key.update, 12);
    // Line numbers count every text line from 1, skipped ones included, so the key line is 3.
    EXPECT_EQ(key.line, 3);
    EXPECT_EQ(key.key_code, 39);
    EXPECT_EQ(key.glfw_key, GLFW_KEY_RIGHT);
    EXPECT_TRUE(key.down);

    const ScriptEvent& a = s.events[1];
    EXPECT_EQ(a.kind, EventKind::pad_button);
    EXPECT_EQ(a.pad, 1);
    EXPECT_EQ(a.glfw_buttons, std::vector<int>{GLFW_GAMEPAD_BUTTON_A});

    const ScriptEvent& mask = s.events[2];
    // The mask 0x1001 has two bits set, and the event presses both buttons at once, compared here
    // in this order.
    EXPECT_EQ(mask.glfw_buttons, (std::vector<int>{GLFW_GAMEPAD_BUTTON_A, GLFW_GAMEPAD_BUTTON_DPAD_UP}));
    EXPECT_FALSE(mask.down);

    EXPECT_EQ(s.events[3].kind, EventKind::stick);
    EXPECT_EQ(s.events[3].glfw_axis, GLFW_GAMEPAD_AXIS_LEFT_Y);
    EXPECT_FLOAT_EQ(s.events[3].value, 0.5f);
    EXPECT_EQ(s.events[4].kind, EventKind::trigger);
    EXPECT_EQ(s.events[4].glfw_axis, GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER);
    EXPECT_FLOAT_EQ(s.events[4].value, 1.0f);

    EXPECT_EQ(s.events[5].kind, EventKind::set);
    EXPECT_STREQ(s.events[5].variable->name, "difficulty");
    // Inside quotes, the doubled space and the '#' stay part of the value instead of starting a
    // comment; the spaces after the closing quote are dropped.
    EXPECT_EQ(s.events[5].text, "two  words # not a comment");
    // The value stays text, "-4.5", and is only turned into a number when the variable is set.
    EXPECT_EQ(s.events[6].text, "-4.5");

    // Pads 0 and 1 both appear among the pad, stick and trigger lines above, and the set holds
    // each only once.
    EXPECT_EQ(s.pads, (std::set<int>{0, 1}));
}

TEST(Script, EventsAreOrderedByUpdateKeepingTheOrderWithinOne) {
    const Script s = parse_script("20 key 65 down\n10 key 66 down\n20 key 65 up\n10 key 66 up\n", "t.txt");
    ASSERT_EQ(s.events.size(), 4u);
    EXPECT_EQ(s.events[0].line, 2);
    EXPECT_EQ(s.events[1].line, 4);
    EXPECT_EQ(s.events[2].line, 1);
    EXPECT_EQ(s.events[3].line, 3);
}

// Every code a key gives maps back to a key that gives that same code; codes no key gives are
// refused rather than pressed as something else.
TEST(Script, KeyCodesMapBackToAKeyOfTheSameCode) {
    // Counts the codes that a key gives and that map back; codes 1..255 are tried, so any code the
    // table leaves out must be refused.
    int mapped = 0;
    for (int code = 1; code <= 255; ++code) {
        bool some_key_gives_it = false;
        // The table is scanned in full because several keys may give the same code; the round trip
        // below checks only the code, not which key was chosen.
        for (const c_KeyTranslation& k : fw_key_translations()) some_key_gives_it = some_key_gives_it || k.code == code;
        const std::string line = "1 key " + std::to_string(code) + " down";
        if (!some_key_gives_it) {
            EXPECT_THROW(parse_script(line, "t.txt"), ScriptError) << code;
            continue;
        }
        const Script s = parse_script(line, "t.txt");
        // Mapping the chosen GLFW key forward again must give the code the line named.
        EXPECT_EQ(fw_key_code_for_glfw_key(s.events[0].glfw_key), code);
        ++mapped;
    }
    // The lower bound catches a translation table that has lost most of its keys.
    EXPECT_GT(mapped, 90);  // letters, digits, keypad, arrows, function keys and the rest
}

// Each name presses the button that XInput reports with that name's mask.
TEST(Script, PadButtonNamesMatchTheXInputMasks) {
    // Each named button is checked both ways: GLFW to XInput through the converter, and XInput
    // mask to GLFW through the parser.
    for (const PadButtonName& b : pad_button_names()) {
        GLFWgamepadstate pad{};
        // A zeroed state puts both triggers at 0, the middle of GLFW's -1..1 range, so they are
        // set to -1 so that only the one button is pressed.
        pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = -1.0f;
        pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = -1.0f;
        pad.buttons[b.glfw_button] = GLFW_PRESS;
        EXPECT_EQ(fw_xinput_from_gamepad(pad).wButtons, b.xinput_mask) << b.name;
        // The mask is written in decimal here, while other tests write it in hex, so both forms
        // must parse.
        const Script by_mask = parse_script("1 pad 0 " + std::to_string(b.xinput_mask) + " down", "t.txt");
        EXPECT_EQ(by_mask.events[0].glfw_buttons, std::vector<int>{b.glfw_button}) << b.name;
    }
}

// One refused line: its text, the line number the message must name, and a phrase the message must
// contain.
struct BadLine {
    const char* text;
    int line;
    const char* says;
};

// An ending line asks for the ending before its update's passes, as the last boss's defeat does:
// it sets ending_request to 1.
// The area-5 boss fight's globals can be poked from a script, each as the int it is.
TEST(Script, TheAreaFiveBossGlobalsCanBeSet) {
    // A script line, the global it must reach, and the int it must leave there.
    struct Case {
        const char* line;
        int* global;
        int value;
    };
    const Case cases[] = {
        {"7 set area5_boss_stage 13", &area5_boss_stage, 13},
        {"7 set area5_boss_opening_frame 7", &area5_boss_opening_frame, 7},
        {"7 set area5_boss_wounds 3", &area5_boss_wounds, 3},
        {"7 set area5_growths_alive 2", &area5_growths_alive, 2},
        {"7 set area5_growth_point 4", &area5_growth_point, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Script s = parse_script(std::string(c.line) + "\n", "t.txt");
        ASSERT_EQ(s.events.size(), 1u);
        ASSERT_EQ(s.events[0].kind, EventKind::set);
        *c.global = 0;
        // The event keeps the variable and its text, and set_module_variable converts the text and
        // writes the global, returning true on success.
        ASSERT_TRUE(set_module_variable(*s.events[0].variable, s.events[0].text));
        EXPECT_EQ(*c.global, c.value);
    }
}

// An ending line is not an event kind of its own: it becomes an ordinary set of ending_request to
// "1" at its update.
TEST(Script, AnEndingLineSetsTheEndingRequest) {
    const Script s = parse_script("40 ending\n", "t.txt");
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_EQ(s.events[0].kind, EventKind::set);
    EXPECT_EQ(s.events[0].update, 40);
    ASSERT_NE(s.events[0].variable, nullptr);
    EXPECT_STREQ(s.events[0].variable->name, "ending_request");
    EXPECT_EQ(s.events[0].text, "1");
}

TEST(Script, MalformedLinesAreErrorsNamingTheLine) {
    // Worked bounds: "cells 54 20 3 1" covers x 54..56, so (56, 20) is the first cell past 55;
    // "cells 10 140 2 3" reaches y 142; "cells 0 0 2147483647 1 1" names x 0 + 2147483647 - 1 =
    // 2147483646 without overflowing; 2147483648 is one past the int range; mask 0 holds no
    // button, so it is reported as an unknown name.
    const BadLine bad[] = {
        {"key 39 down", 1, "update \"key\""},
        {"0 key 39 down", 1, "update \"0\""},
        {"-3 key 39 down", 1, "update"},
        {"# fine\n5 press 39 down", 2, "unknown event \"press\""},
        {"5 key", 1, "missing key code"},
        {"5 key 999 down", 1, "key code \"999\""},
        {"5 key 7 down", 1, "no key of the keyboard gives code 7"},
        {"5 key 39 pressed", 1, "expected down or up"},
        {"5 key 39 down now", 1, "unexpected \"now\""},
        {"5 ending now", 1, "unexpected \"now\""},
        {"\n\n5 pad 4 a down", 3, "pad number \"4\""},
        {"5 pad 0 guide down", 1, "unknown pad button \"guide\""},
        {"5 pad 0 0x0400 down", 1, "has bits no button gives"},
        {"5 pad 0 0 down", 1, "unknown pad button \"0\""},
        {"5 stick 0 lz 0.5", 1, "stick axis \"lz\""},
        {"5 stick 0 lx 1.5", 1, "value \"1.5\""},
        {"5 stick 0 lx", 1, "missing value"},
        {"5 trigger 0 middle 1", 1, "trigger \"middle\""},
        {"5 trigger 0 left -0.1", 1, "value \"-0.1\""},
        {"5 trigger 0 left nan", 1, "value \"nan\""},
        {"5 set no_such_variable 1", 1, "unknown module variable \"no_such_variable\""},
        {"5 set game_state", 1, "missing value"},
        {"5 set game_state two", 1, "game_state (int)"},
        {"5 set pad0_xinput 256", 1, "outside 0..255"},
        {"5 actor 1 2 3", 1, "actor takes 14 numbers (X Y KIND"},
        {"5 actor 1 2 3 0 0 0 0 0 0 0 0 0 0 0 9", 1, "not 15"},
        {"5 actor 1.5 2 3 0 0 0 0 0 0 0 0 0 0 0", 1, "actor X: \"1.5\" is not a whole number"},
        {"5 actor 1 2 3 0 0 0 0 0 0 0 0 0 0 fast", 1, "actor F3: \"fast\" is not a number"},
        {"5 shot 44 1 2 0 2.5 0 0 90.0 0 0 1e3", 1, "shot IB: \"1e3\" is not a whole number"},
        {"5 shot 44 1 2 0 inf 0 0 90 0 0 0", 1, "shot FA: \"inf\""},
        {"5 pshot 1 10 20 0 2147483648 0", 1, "pshot IA: \"2147483648\""},
        {"5 pshot 1 10 20 0 1", 1, "pshot takes 6 numbers"},
        {"5 particle 1 10 20 0 0.5 +1", 1, "particle FRAME: \"+1\""},
        {"5 player 2 10 20 0 3 0 0 8 8", 1, "player INDEX: \"2\" is not 0 or 1"},
        {"5 player 0 10 20 0 3 0 0 8", 1, "player takes 9 numbers"},
        {"5 player2 2 150 2894 3 1 0 0", 1, "player2 INDEX: \"2\" is not 0 or 1"},
        {"5 player2 0 150.5 2894 3 1 0 0", 1, "player2 X: \"150.5\" is not a whole number"},
        {"5 player2 0 150 2894 3 1 0", 1, "player2 takes 7 numbers"},
        {"5 box 0 0 16 16 1 yes", 1, "box ACTIVE: \"yes\""},
        {"5 powerup 10 20 7.0 1 0.5", 1, "powerup KIND: \"7.0\" is not a whole number"},
        {"5 powerup 10 20 7 1", 1, "powerup takes 5 numbers"},
        {"5 spawn 1 2", 1, "unknown event \"spawn\""},
        {"5 field 12", 1, "missing field name"},
        {"5 field 12 i50 1", 1, "unknown actor field \"i50\""},
        {"5 field 12 X 1", 1, "unknown actor field \"X\""},
        {"\n5 field 12 label 1", 2, "actor field \"label\" is text"},
        {"5 field 1.5 i7 1", 1, "field KIND: \"1.5\" is not a whole number"},
        {"5 field 12 i7", 1, "missing value"},
        {"5 field 12 i7 fast", 1, "field i7: \"fast\" is not a number"},
        {"5 field 12 f2 inf", 1, "field f2: \"inf\" is not a number"},
        {"5 field 12 i7 3e10", 1, "field i7: \"3e10\" is outside the integer range"},
        {"5 field 12 i7 1 2", 1, "unexpected \"2\""},
        {"5 unit 100 2000 1", 1, "unit takes 4 numbers (X Y SIDE WAKE)"},
        {"5 unit 100.5 2000 1 0", 1, "unit X: \"100.5\" is not a whole number"},
        {"5 unit -1 2000 1 0", 1, "unit (-1, 2000) is off the grid (x 0..1099, y 0..2819)"},
        {"5 unit 1100 2000 1 0", 1, "unit (1100, 2000) is off the grid"},
        {"5 unit 100 2820 1 0", 1, "unit (100, 2820) is off the grid"},
        {"5 unit 100 -5 2 1", 1, "unit (100, -5) is off the grid"},
        {"5 cells 10 20 3 1", 1, "cells takes 5 numbers (CX CY W H VALUE)"},
        {"5 cells 10 20 3 1 one", 1, "cells VALUE: \"one\" is not a whole number"},
        {"\n\n5 cells 54 20 3 1 1", 3, "cells: cell (56, 20) is outside 0..55 x 0..141"},
        {"5 cells 10 140 2 3 1", 1, "cells: cell (10, 142) is outside 0..55 x 0..141"},
        {"5 cells -1 20 2 2 1", 1, "cells: cell (-1, 20) is outside"},
        {"5 cells 10 -2 2 2 1", 1, "cells: cell (10, -2) is outside"},
        {"5 cells 50 141 7 1 1", 1, "cells: cell (56, 141) is outside"},
        {"5 cells 10 20 0 2 1", 1, "cells W and H: 0 x 2 holds no cell"},
        {"5 cells 10 20 2 -1 1", 1, "cells W and H: 2 x -1 holds no cell"},
        {"5 cells 0 0 2147483647 1 1", 1, "cells: cell (2147483646, 0) is outside"},
        {"5 wait", 1, "missing state key"},
        {"5 wait game_state", 1, "missing value"},
        {"5 wait no_such_key 1", 1, "\"no_such_key\" is not a key of the state line"},
        {"5 wait no_such_key.net_state 1", 1, "\"no_such_key\" is not a key"},
        {"5 wait camera_x >= far", 1, "bound \"far\" is not a number"},
        {"5 wait camera_x >=", 1, "missing bound"},
        {"5 wait camera_x <= 1 2", 1, "unexpected \"2\""},
        {"5 picture", 1, "missing picture file"},
        {"5 picture title.jpg", 1, "picture \"title.jpg\" is not a .png file"},
        {"5 draws now", 1, "draw record count \"now\" is not 1..10000"},
        {"5 draws 3 4", 1, "unexpected \"4\""},
        {"5 picture a.png 0", 1, "picture count \"0\" is not 1..10000"},
        {"5 picture 12", 1, "picture \"12\" is not a .png file"},
    };
    for (const BadLine& b : bad) {
        SCOPED_TRACE(b.text);
        try {
            parse_script(b.text, "moves.txt");
            // Reached only if parsing returns; an exception other than ScriptError escapes the try
            // and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& e) {
            const std::string message = e.what();
            // The prefix includes the file name given to parse_script, so messages name the script
            // they came from.
            EXPECT_NE(message.find("moves.txt line " + std::to_string(b.line) + ":"), std::string::npos) << message;
            EXPECT_NE(message.find(b.says), std::string::npos) << message;
        }
    }
}

// Each placement line keeps its numbers in line order, exactly as written, for its kind.
TEST(Script, ReadsEveryPlacementLine) {
    // Each placement kind keeps all its numbers as doubles in line order, whole and fractional
    // alike, with trailing comments stripped.
    const struct {
        const char* text;
        EventKind kind;
        std::vector<double> numbers;
    } good[] = {
        {"71 actor 160 -8 12 1 2 3 4 5 6 7 8 0.5 -1.25 3", EventKind::place_actor,
         {160, -8, 12, 1, 2, 3, 4, 5, 6, 7, 8, 0.5, -1.25, 3}},
        {"71 shot 44 100 90 0 2.5 1 2 -90 3 4 5", EventKind::place_shot, {44, 100, 90, 0, 2.5, 1, 2, -90, 3, 4, 5}},
        {"72 pshot 1 10.5 20.25 0 3 1   # player 2's shot", EventKind::place_player_shot, {1, 10.5, 20.25, 0, 3, 1}},
        {"72 particle 4 -3 7.75 2 0.125 9", EventKind::place_particle, {4, -3, 7.75, 2, 0.125, 9}},
        {"73 player 1 150 120 0 3 -4 -20 8 20", EventKind::place_player, {1, 150, 120, 0, 3, -4, -20, 8, 20}},
        {"73 box 0 200 320 40 2 1", EventKind::place_box, {0, 200, 320, 40, 2, 1}},
        {"74 blast 250 -20", EventKind::place_blast, {250, -20}},
        {"74 burst 60.5 200 90 1 16 -2 1", EventKind::place_burst, {60.5, 200, 90, 1, 16, -2, 1}},
        {"75 fire 3 52 160 11 1 0", EventKind::place_fired_shot, {3, 52, 160, 11, 1, 0}},
        {"76 powerup 150 -40 7 -1 1.5", EventKind::place_powerup, {150, -40, 7, -1, 1.5}},
        {"77 unit 0 0 1 0", EventKind::place_unit, {0, 0, 1, 0}},
        {"77 unit 1099 2819 2 3", EventKind::place_unit, {1099, 2819, 2, 3}},
        {"78 cells 0 0 56 142 1", EventKind::place_cells, {0, 0, 56, 142, 1}},
        {"78 cells 55 141 1 1 0", EventKind::place_cells, {55, 141, 1, 1, 0}},
        {"79 prop 33 -14 3018", EventKind::place_prop, {33, -14, 3018}},
    };
    for (const auto& g : good) {
        SCOPED_TRACE(g.text);
        const Script s = parse_script(g.text, "t.txt");
        ASSERT_EQ(s.events.size(), 1u);
        EXPECT_EQ(s.events[0].kind, g.kind);
        EXPECT_EQ(s.events[0].numbers, g.numbers);
        // Leading numbers such as a player or shot index do not add to the pad set; only pad input
        // lines name pads.
        EXPECT_TRUE(s.pads.empty());
    }
    // Every form's type string has one letter a name, each 'i' or 'f'.
    for (const PlacementForm& f : placement_forms()) {
        // fields is a space-separated list of names, and each name needs exactly one type letter
        // at the same position.
        std::istringstream names(f.fields);
        std::size_t count = 0;
        for (std::string w; names >> w;) ++count;
        EXPECT_EQ(std::string(f.types).size(), count) << f.word;
        // 'i' marks a whole-number field and 'f' a float field, as the errors for each form show.
        EXPECT_EQ(std::string(f.types).find_first_not_of("if"), std::string::npos) << f.word;
    }
}

// A field line names the actor field by its --detail name and keeps the number as written; an
// integer field out of range is refused, a float field takes any finite number.
TEST(Script, ReadsAFieldLine) {
    // 3.9 for the integer field i7 is kept as written, and 3e10 is accepted for the float f2,
    // which the error table refuses for i7 as outside the integer range.
    const struct {
        const char* text;
        int kind;
        const char* field;
        double value;
    } good[] = {
        {"80 field 12 i7 3.9", 12, "i7", 3.9},
        {"80 field 9 x -40", 9, "x", -40},
        {"81 field -1 f29 0.125  # a comment", -1, "f29", 0.125},
        {"81 field 12 shot_through 1", 12, "shot_through", 1},
        {"82 field 0 f2 3e10", 0, "f2", 3e10},
    };
    for (const auto& g : good) {
        SCOPED_TRACE(g.text);
        const Script s = parse_script(g.text, "t.txt");
        ASSERT_EQ(s.events.size(), 1u);
        const ScriptEvent& e = s.events[0];
        EXPECT_EQ(e.kind, EventKind::set_field);
        EXPECT_EQ(e.actor_kind, g.kind);
        // field is an index into actor_fields(), so its bound is checked before the name is read.
        ASSERT_LT(e.field, actor_fields().size());
        EXPECT_STREQ(actor_fields()[e.field].name, g.field);
        EXPECT_EQ(e.field_value, g.value);
    }
}

// A wait line keeps its state key or path and the value, quotes removed, and holds its place among
// the lines of its update; a picture line keeps its file and count.
TEST(Script, ReadsWaitAndPictureLines) {
    // The wait at update 90 stays between the key down and the key up of the same update, so it
    // holds the place its line gives it.
    const Script s = parse_script("90 key 13 down\n90 wait lobby_panel.net_message \"Lobby created!\"\n90 key 13 up\n"
                                  "95 wait game_state 7\n",
                                  "t.txt");
    ASSERT_EQ(s.events.size(), 4u);
    EXPECT_EQ(s.events[1].kind, EventKind::wait);
    EXPECT_EQ(s.events[1].update, 90);
    EXPECT_EQ(s.events[1].state_key, "lobby_panel.net_message");
    EXPECT_EQ(s.events[1].text, "Lobby created!");
    EXPECT_EQ(s.events[2].kind, EventKind::key);
    EXPECT_EQ(s.events[3].state_key, "game_state");
    EXPECT_EQ(s.events[3].text, "7");
    // A bound wait stores its comparison (1 for >=, -1 for <=) and its number in field_value,
    // while an equality wait keeps compare 0 and its value as text.
    const Script bounds = parse_script("9 wait camera_x >= 600\n9 wait camera_y <= -2.5\n", "t.txt");
    ASSERT_EQ(bounds.events.size(), 2u);
    EXPECT_EQ(bounds.events[0].compare, 1);
    EXPECT_EQ(bounds.events[0].field_value, 600.0);
    EXPECT_EQ(bounds.events[1].compare, -1);
    EXPECT_EQ(bounds.events[1].field_value, -2.5);
    EXPECT_EQ(s.events[1].compare, 0);
    // A picture file may contain a space ("out/client 1.png" is kept whole), and a picture or
    // draws line without a count stores 0.
    const Script pictures = parse_script("7 picture out/client 1.png\n7 draws\n8 picture host.png 40\n8 draws 120\n", "t.txt");
    ASSERT_EQ(pictures.events.size(), 4u);
    EXPECT_EQ(pictures.events[0].kind, EventKind::picture);
    EXPECT_EQ(pictures.events[0].text, "out/client 1.png");
    EXPECT_EQ(pictures.events[0].count, 0);
    EXPECT_EQ(pictures.events[1].kind, EventKind::draws);
    EXPECT_EQ(pictures.events[1].update, 7);
    EXPECT_EQ(pictures.events[1].count, 0);
    EXPECT_EQ(pictures.events[2].text, "host.png");
    EXPECT_EQ(pictures.events[2].count, 40);
    EXPECT_EQ(pictures.events[3].count, 120);
}

// A file that cannot be opened is a ScriptError whose message holds the full path as given.
TEST(Script, AMissingFileIsAnErrorNamingIt) {
    try {
        load_script("/no/such/folder/moves.txt");
        ADD_FAILURE() << "accepted";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("/no/such/folder/moves.txt"), std::string::npos) << e.what();
    }
}

}  // namespace test_script
}  // namespace zv::headless
