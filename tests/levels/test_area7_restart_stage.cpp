// Area 7's restart stage as the running game loads it: the area-7 slot
// tests/levels/data/area7_easy_1p_save_1.dat with its restart-stage word (word 5) changed, loaded
// from the title by the built zentrovar_headless. Area 7 builds its players and props for stages 0
// and 1 only, so a slot holding any other stage starts the area from its beginning.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "content/slot_fixture.h"
#include "headless/script_files.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv {
namespace test_area7_restart_stage {

const std::string k_slot_fixture = ZV_SCRIPTS_DIR "/../levels/data/area7_easy_1p_save_1.dat";

// Enter on the title's load entry, Enter on slot 1: its status panel is open by update 1100.
constexpr int k_in_area_7 = 1100;

TEST(Area7RestartStage, ASlotLoadsStage1AsItIsAndAnyOtherStageAsTheAreasStart) {
    std::vector<int32_t> words = test::slot_words(k_slot_fixture);
    ASSERT_EQ(words.size(), 48u);
    ASSERT_EQ(words[3], 7) << "an area-7 slot";
    ASSERT_EQ(words[4], 0) << "saved before the checkpoint";
    struct Case {
        int32_t stored;
        int want;
    };
    for (const Case c : {Case{1, 1}, Case{2, 0}}) {
        SCOPED_TRACE("stage " + std::to_string(c.stored));
        test::PackWorkdir workdir;
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        words[4] = c.stored;
        {
            std::ofstream slot("data/save_1.dat", std::ios::binary);
            slot.write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(words.size() * 4));
        }
        std::ofstream("load.input") << "700 key 13 down\n701 key 13 up\n880 key 13 down\n881 key 13 up\n";
        const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --input load.input --updates " +
                                    std::to_string(k_in_area_7) + " --state " + std::to_string(k_in_area_7) +
                                    " > out.txt 2> err.txt";
        const int status = test::run_tool(command);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << test::read_text("err.txt");
        const test::JsonValue state = test::JsonReader::parse(test::read_text("out.txt"));
        EXPECT_EQ(state.at("area").as_int(), 7);
        EXPECT_EQ(state.at("game_state").as_int(), 11) << "playing, behind the area's status panel";
        EXPECT_EQ(state.at("area7_checkpoint").as_int(), c.want);
    }
}

}  // namespace test_area7_restart_stage
}  // namespace zv
