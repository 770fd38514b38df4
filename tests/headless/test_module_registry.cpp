// The registry made from the game's own headers at build time: names resolve to the variables the
// game uses, with their kinds; names it must not offer are refused; values are checked against the
// variable's kind before anything is written.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/globals.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/world.h"
#include "module_registry.h"
#include "shell/pads.h"
#include "shell/render_target.h"
#include "shell/shell_state.h"

namespace zv::headless {
namespace test_module_registry {

// Pairs a registry name with the kind and the address of the game variable it must resolve to.
struct Known {
    const char* name;
    VarType type;
    const void* address;
};

// The names span the 8-, 16- and 32-bit integers, both floating kinds, boolean and both text
// kinds. Matching addresses show the entry points at the game's own variable.
TEST(ModuleRegistry, KnownNamesResolveToTheGameVariablesWithTheirKinds) {
    const Known known[] = {
        {"game_state", VarType::i32, &game_state},
        {"camera_x", VarType::f32, &camera_x},
        {"difficulty", VarType::text16, &difficulty},
        {"ach_beat_hard", VarType::i32, &ach_beat_hard},                  // inside a multi-line list
        {"music_heard_boss_show", VarType::i32, &music_heard_boss_show},  // last of a multi-line list
        {"ini_layout", VarType::boolean, &ini_layout},
        {"gl_version", VarType::f64, &gl_version},
        {"pad0_xinput", VarType::u8, &pad0_xinput},
        {"pad0_dpad_x", VarType::i8, &pad0_dpad_x},
        {"partner_hard_notice_frames", VarType::i16, &partner_hard_notice_frames},
        {"steam_persona_name", VarType::text8, &steam_persona_name},
    };
    for (const Known& k : known) {
        SCOPED_TRACE(k.name);
        const ModuleVariable* v = find_module_variable(k.name);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->type, k.type);
        EXPECT_EQ(v->address, k.address);
        // Every entry that is found must carry a non-empty header string.
        EXPECT_STRNE(v->header, "");
    }
}

// Lookup is exact: a different case or a trailing space finds nothing, and the annotated names are
// refused because of what they are, not how they are spelled.
TEST(ModuleRegistry, RefusesNamesItDoesNotOffer) {
    const char* refused[] = {
        "no_such_variable", "", "GAME_STATE", "game_state ",
        "pad0_button_down",            // an array
        "steam_start_up",              // a function pointer
        "achievement_progress_block",  // const
        "fw_game",                     // a pointer
        "player_list",                 // an object
        "update_actor_list",           // a function
    };
    for (const char* name : refused) EXPECT_EQ(find_module_variable(name), nullptr) << '"' << name << '"';
}

// A strict less-than between neighbours checks two things at once: the list is in ascending order
// and no name appears twice.
TEST(ModuleRegistry, ListIsSortedAndEveryEntryHasAnAddress) {
    const auto all = module_variables();
    ASSERT_GT(all.size(), 300u);  // the globals of data/ alone number several hundred
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_NE(all[i].address, nullptr) << all[i].name;
        if (i > 0) {
            EXPECT_LT(std::string(all[i - 1].name), std::string(all[i].name));
        }
    }
}

// An empty message from check_module_value counts as accepted.
struct ValueCase {
    const char* variable;
    const char* text;
    bool accepted;
};

// Integers must fit their width exactly: i32 takes 2147483647 but not 2147483648, u8 takes 0 to
// 255, and i8 takes -128 to 127. The whole text must be the number, so a leading space, trailing
// letters or a fraction is refused. 1e39 overflows f32 but fits f64. nan and inf are refused.
// Booleans accept true or 0, but not yes or 2. Text takes anything, even empty.
TEST(ModuleRegistry, ChecksValuesAgainstTheKind) {
    const ValueCase cases[] = {
        {"game_state", "42", true},           {"game_state", "-7", true},
        {"game_state", "2147483647", true},   {"game_state", "2147483648", false},
        {"game_state", "4.5", false},         {"game_state", "", false},
        {"game_state", "12abc", false},       {"game_state", " 3", false},
        {"pad0_xinput", "255", true},         {"pad0_xinput", "256", false},
        {"pad0_xinput", "-1", false},         {"pad0_dpad_x", "-128", true},
        {"pad0_dpad_x", "128", false},        {"partner_hard_notice_frames", "-32769", false},
        {"camera_x", "1.5", true},            {"camera_x", "-3", true},
        {"camera_x", "1e39", false},          {"camera_x", "nan", false},
        {"camera_x", "inf", false},           {"camera_x", "one", false},
        {"gl_version", "1e39", true},         {"ini_layout", "true", true},
        {"ini_layout", "0", true},            {"ini_layout", "yes", false},
        {"ini_layout", "2", false},           {"difficulty", "hard", true},
        {"difficulty", "", true},
    };
    for (const ValueCase& c : cases) {
        const ModuleVariable* v = find_module_variable(c.variable);
        ASSERT_NE(v, nullptr) << c.variable;
        EXPECT_EQ(check_module_value(*v, c.text).empty(), c.accepted) << c.variable << " = \"" << c.text << '"';
    }
}

TEST(ModuleRegistry, SetWritesTheVariableAndARefusedValueChangesNothing) {
    // Starts from the initial values, so writes from other tests cannot mask a write that fails
    // here.
    init_globals();
    EXPECT_TRUE(set_module_variable(*find_module_variable("camera_y"), "-12.25"));
    EXPECT_EQ(camera_y, -12.25f);
    EXPECT_TRUE(set_module_variable(*find_module_variable("difficulty"), "Жук hard"));
    // The UTF-8 text, Cyrillic included, arrives in the 16-bit text variable as the same
    // characters.
    EXPECT_EQ(difficulty, u"Жук hard");
    EXPECT_TRUE(set_module_variable(*find_module_variable("ini_layout"), "false"));
    EXPECT_FALSE(ini_layout);
    EXPECT_TRUE(set_module_variable(*find_module_variable("pad0_dpad_x"), "-1"));
    EXPECT_EQ(pad0_dpad_x, -1);

    // Each variable is set to a known value first, so the equality check afterwards proves that a
    // refused write left it untouched.
    player_count = 1;
    EXPECT_FALSE(set_module_variable(*find_module_variable("player_count"), "2x"));
    EXPECT_EQ(player_count, 1);
    pad0_xinput = 0;
    EXPECT_FALSE(set_module_variable(*find_module_variable("pad0_xinput"), "300"));
    EXPECT_EQ(pad0_xinput, 0);
    // Resets the values this test wrote, so the tests after it see initial globals.
    pad0_dpad_x = 0;
    init_globals();
}

}  // namespace test_module_registry
}  // namespace zv::headless
