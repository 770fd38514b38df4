// The boot loader's counters: one step per update from the eleventh update on, the title's cue
// on the 70th, the level frame held at 0 while the steps run, and the pack open from step 1 to
// step 51. The loaders' own work is tested with the loaders.
#include <gtest/gtest.h>

#include <memory>

#include "content/boot.h"
#include "content/boot_test_support.h"
#include "data/globals.h"
#include "data/world.h"
#include "shell/base.h"
#include "support/test_host.h"

namespace zv {
namespace test_boot {

class BootLoader : public ::testing::Test {
protected:
    void SetUp() override {
        // The steps load the placeholder pack for real, into GL surfaces.
        ZV_REQUIRE_TEST_HOST();
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        init_globals();
        post_boot_frames = 0;
        app = std::make_shared<c_base>();
    }

    // Runs update number `update` (counted from 1) with the world having moved the level frame on,
    // as a level in play would.
    void run_update() {
        level_frame = 99;
        run_boot_step(*app);
    }

    test::PackWorkdir workdir;
    std::shared_ptr<c_base> app;
};

// What the counters read after the update of that number.
struct BootCase {
    int update;
    int boot_step;
    int post_boot_frames;
    bool level_frame_held;
};

TEST_F(BootLoader, CountersFollowTheUpdateNumber) {
    const BootCase cases[] = {
        {1, 0, 0, true},    {10, 0, 0, true},   // waiting: nothing loads
        {11, 1, 0, true},   {12, 2, 0, true},   // step 1 in the 11th update, then one a step
        {61, 51, 0, true},                      // the last step: the level frame is still held
        {62, 52, 0, false},                     // settling: the level frame runs free
        {63, 53, 1, false},                     // the first update counted after the boot
        {70, 60, 8, false},                     // the shell opens the title on this one
        {71, 61, 9, false},                     // both go on rising
    };
    int update = 0;
    for (const BootCase& c : cases) {
        while (update < c.update) {
            ++update;
            run_update();
        }
        SCOPED_TRACE(::testing::Message() << "update " << c.update);
        EXPECT_EQ(app->boot_delay_frames, c.update);
        EXPECT_EQ(boot_step, c.boot_step);
        EXPECT_EQ(post_boot_frames, c.post_boot_frames);
        EXPECT_EQ(level_frame, c.level_frame_held ? 0 : 99);
    }
}

TEST_F(BootLoader, PostBootFramesIsEightInExactlyOneUpdate) {
    int updates_at_eight = 0;
    int first_at_eight = 0;
    for (int update = 1; update <= 200; ++update) {
        run_update();
        if (post_boot_frames == 8) {
            ++updates_at_eight;
            if (first_at_eight == 0) first_at_eight = update;
        }
    }
    EXPECT_EQ(updates_at_eight, 1);
    EXPECT_EQ(first_at_eight, 70);
}

TEST_F(BootLoader, ThePackIsOpenFromStepOneAndClosedAfterStepFiftyOne) {
    for (int update = 1; update <= 10; ++update) run_update();
    EXPECT_EQ(app->pack_stream, nullptr) << "no step before the 11th update";

    run_update();  // step 1
    ASSERT_NE(app->pack_stream, nullptr);
    const std::shared_ptr<c_FileStream> pack = app->pack_stream;
    EXPECT_FALSE(pack->closed);

    for (int update = 12; update <= 60; ++update) run_update();
    EXPECT_EQ(app->pack_stream, pack) << "one opening for the whole boot";
    EXPECT_FALSE(pack->closed);

    run_update();  // step 51
    EXPECT_TRUE(pack->closed);

    for (int update = 62; update <= 120; ++update) run_update();
    EXPECT_EQ(app->pack_stream, pack) << "no update after step 51 touches the pack";
}

}  // namespace test_boot
}  // namespace zv
