// The scan that lists the game's module variables from its headers: what it takes, and every shape
// of declaration it must pass over without listing a wrong variable (a wrong type or a pointer
// listed as a number would have scripts write through the wrong kind of memory).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "declaration_scan.h"

namespace zv::headless {
namespace test_declaration_scan {

// The scope, name and type a found declaration must have, compared through the operator below.
struct Expected {
    std::string scope;
    std::string name;
    VarType type;
};

// Compares just these three fields.
bool operator==(const VariableDeclaration& a, const Expected& b) {
    return a.scope == b.scope && a.name == b.name && a.type == b.type;
}

// Lists every found declaration as "scope::name:type" so a failed assertion shows what the scan
// returned; a global one prints as "::name".
std::string describe(const std::vector<VariableDeclaration>& found) {
    std::string s;
    for (const auto& d : found) s += d.scope + "::" + d.name + ":" + var_type_word(d.type) + " ";
    return s;
}

struct ScanCase {
    const char* what;
    const char* header;
    std::vector<Expected> expected;
};

TEST(DeclarationScan, TakesPlainVariablesAndPassesOverEverythingElse) {
    // Only plain names are kept: arrays, pointers, references, function pointers and initialised
    // names are dropped, while the plain names around them in the same declaration survive. Any
    // qualifier (const, constexpr, volatile, thread_local) and any type outside the listed ones
    // drops the whole declaration. Names inside classes, function bodies, extern "C" and anonymous
    // namespaces are skipped. A nested namespace scope is joined with "::", and the global scope
    // is "". A bare String counts only inside zv, while zv::String counts anywhere.
    const ScanCase cases[] = {
        {"one of each kind",
         "namespace zv {\n"
         "extern int a;\nextern float b;\nextern double c;\nextern bool d;\nextern String e;\n"
         "extern std::string f;\nextern uint8_t g;\nextern std::int16_t h;\nextern int8_t i;\n}\n",
         {{"zv", "a", VarType::i32}, {"zv", "b", VarType::f32}, {"zv", "c", VarType::f64}, {"zv", "d", VarType::boolean},
          {"zv", "e", VarType::text16}, {"zv", "f", VarType::text8}, {"zv", "g", VarType::u8}, {"zv", "h", VarType::i16},
          {"zv", "i", VarType::i8}}},
        {"several names over several lines, with comments between",
         "namespace zv {\nextern int ach_a, ach_b, // first row\n    ach_c, /* more */ ach_d,\n    ach_e;\n}\n",
         {{"zv", "ach_a", VarType::i32}, {"zv", "ach_b", VarType::i32}, {"zv", "ach_c", VarType::i32},
          {"zv", "ach_d", VarType::i32}, {"zv", "ach_e", VarType::i32}}},
        {"arrays, pointers and references beside plain names",
         "namespace zv {\nextern int a, b[3], *c, &d, e;\nextern float (*f)(int), g;\n}\n",
         {{"zv", "a", VarType::i32}, {"zv", "e", VarType::i32}, {"zv", "g", VarType::f32}}},
        {"const before or after the type covers every name",
         "namespace zv {\nextern const int a, b;\nextern int const c, d;\nextern constexpr int e = 1;\n"
         "extern volatile int f;\nextern thread_local int g;\n}\n",
         {}},
        {"functions and definitions",
         "namespace zv {\nextern int f(int a, int b);\nextern int g = 3;\nextern int h{4};\n"
         "extern int k() { return 1; }\nextern int after;\n}\n",
         {{"zv", "after", VarType::i32}}},
        {"other types, templates and aliases",
         "namespace zv {\nextern std::array<int, 3> a, b;\nextern Array<int> c;\nextern long long d;\n"
         "extern unsigned int e;\nextern c_player f;\nextern std::shared_ptr<c_med> g;\n}\n",
         {}},
        {"macro bodies and strings are not declarations",
         "namespace zv {\n#define ZV_X(a) extern int a;\n#define ZV_Y(a) \\\n    extern int a;\n"
         "const char* t = \"extern int in_text;\";\n// extern int in_comment;\n/* extern int in_block; */\n}\n",
         {}},
        {"inside classes, functions, extern \"C\" blocks and anonymous namespaces",
         "namespace zv {\nstruct S { int x; static int y; };\ninline void f() { extern int local; }\n"
         "extern \"C\" {\nextern int c_linkage;\n}\nextern \"C\" int c_single;\nnamespace {\nextern int hidden;\n}\n"
         "extern int kept;\n}\n",
         {{"zv", "kept", VarType::i32}}},
        {"nested and global namespaces",
         "extern int at_global;\nnamespace zv::inner {\nextern int deep;\n}\nnamespace zv {\nnamespace more {\n"
         "extern float deeper;\n}\nextern int back_out;\n}\n",
         {{"", "at_global", VarType::i32}, {"zv::inner", "deep", VarType::i32}, {"zv::more", "deeper", VarType::f32},
          {"zv", "back_out", VarType::i32}}},
        {"the game's String only in the game's namespace",
         "extern String outside;\nnamespace other {\nextern String elsewhere;\nextern zv::String qualified;\n}\n",
         {{"other", "qualified", VarType::text16}}},
        {"an unterminated declaration at the end of the text",
         "namespace zv {\nextern int fine;\n}\nextern int broken",
         {{"zv", "fine", VarType::i32}}},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The scan returns declarations in header order, and the loop below compares them position
        // by position, so order matters.
        const std::vector<VariableDeclaration> found = scan_declarations(c.header);
        // Checking the size first keeps the indexing below inside both vectors.
        ASSERT_EQ(found.size(), c.expected.size()) << describe(found);
        for (std::size_t i = 0; i < found.size(); ++i) EXPECT_TRUE(found[i] == c.expected[i]) << describe(found);
    }
}

// The shape the game's progress header uses, taken whole: 21 names over four lines.
TEST(DeclarationScan, ReadsTheProgressHeaderShape) {
    // 21 names plus best_difficulty make 22. The inline constexpr count and the const array of int
    // pointers must both be passed over.
    const char* header =
        "namespace zv {\n"
        "// ---- Achievement progress --------\n"
        "extern int ach_boss_1_killed, ach_boss_2_killed, ach_miniboss_3_killed, ach_boss_3_killed,\n"
        "    ach_miniboss_4_killed, ach_boss_4_killed, ach_miniboss_5_killed, ach_boss_5_killed,\n"
        "    ach_boss_6_killed, ach_boss_7_killed, ach_boss_8_killed, ach_beat_easy, ach_beat_normal,\n"
        "    ach_beat_hard, ach_beat_no_deaths, ach_beat_3_times, ach_beat_alternate, ach_beat_hard_default,\n"
        "    ach_beat_coop, ach_die_100_times, ach_hidden_weapons;\n"
        "inline constexpr int achievement_progress_count = 63;\n"
        "extern const std::array<int*, achievement_progress_count> achievement_progress_block;\n"
        "extern String best_difficulty;  // \"none\"\n"
        "}  // namespace zv\n";
    const std::vector<VariableDeclaration> found = scan_declarations(header);
    ASSERT_EQ(found.size(), 22u) << describe(found);
    EXPECT_EQ(found.front().name, "ach_boss_1_killed");
    // Index 13 is the fourteenth name, which checks that the wrapped lines were read without
    // skipping or repeating a name.
    EXPECT_EQ(found[13].name, "ach_beat_hard");
    EXPECT_EQ(found[20].name, "ach_hidden_weapons");
    EXPECT_EQ(found[21].name, "best_difficulty");
    // The trailing comment after best_difficulty must not disturb the declaration before it.
    EXPECT_EQ(found[21].type, VarType::text16);
}

}  // namespace test_declaration_scan
}  // namespace zv::headless
