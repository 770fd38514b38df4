// A web (shot type 94) in the running game, through the built zentrovar_headless: it falls to rest
// on y 1602 and lays its strands (actors of kind 102) on y 1577, one where it lands, then a pair
// every 10 updates, 13 pixels further out each time, and goes after its 40th update at rest.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv::headless {
namespace test_web_script {

using test::states_by_update;
using test::JsonValue;
using test::read_text;

std::vector<int> strands_x(const JsonValue& state) {
    std::vector<int> xs;
    for (const JsonValue& a : state.at("detail").at("actors").items) {
        if (a.at("kind").as_int() != 102) continue;
        EXPECT_EQ(a.at("y").as_number(), 1577.0);
        xs.push_back(static_cast<int>(a.at("x").as_number()));
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

const JsonValue* web_of(const JsonValue& state) {
    for (const JsonValue& s : state.at("detail").at("enemy_shots").items) {
        if (s.at("kind").as_int() == 94) return &s;
    }
    return nullptr;
}

TEST(WebScript, TheWebRestsAndLaysItsStrandsOutwardInPairs) {
    test::PackWorkdir workdir;
    ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
    const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM +
                                "' --no-render --detail --updates 140 --state 86,96,106,116,140 --input '" +
                                ZV_ACTOR_SCRIPTS_DIR + "/web_strands.txt' > out.txt 2> err.txt";
    const int status = zv::test::run_tool(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
    std::map<int, JsonValue> at = states_by_update(read_text("out.txt"));
    ASSERT_EQ(at.size(), 5u);

    // Still falling, nothing laid.
    const JsonValue* falling = web_of(at[86]);
    ASSERT_NE(falling, nullptr);
    EXPECT_GT(falling->at("y").as_number(), 1590.0);
    EXPECT_LT(falling->at("y").as_number(), 1602.0);
    EXPECT_TRUE(strands_x(at[86]).empty());

    // At rest: the first strand under it, then a pair every 10 updates.
    ASSERT_NE(web_of(at[96]), nullptr);
    EXPECT_EQ(web_of(at[96])->at("y").as_number(), 1602.0);
    EXPECT_EQ(strands_x(at[96]), (std::vector<int>{200}));
    EXPECT_EQ(strands_x(at[106]), (std::vector<int>{187, 200, 213}));
    const std::vector<int> third = strands_x(at[116]);
    EXPECT_NE(std::find(third.begin(), third.end(), 174), third.end());
    EXPECT_NE(std::find(third.begin(), third.end(), 226), third.end());

    // Its 40 updates at rest are over.
    EXPECT_EQ(web_of(at[140]), nullptr);
}

}  // namespace test_web_script
}  // namespace zv::headless
