// The game's boot as the player sees it: the create operation, then one update after another on
// the placeholder pack. One step per update from the eleventh, the pack closed after step 51, the
// level frame held meanwhile, no extracted file left lying about, and the title created once, in
// the 70th update, never again by the boot.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/boot.h"
#include "content/boot_test_support.h"
#include "data/entities.h"
#include "data/globals.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/base.h"
#include "shell/shell_state.h"
#include "shell/shell_test_support.h"
#include "support/test_host.h"

namespace zv {
namespace test_boot_timeline {

class BootTimeline : public test::BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        if (!HasFatalFailure() && !IsSkipped()) app_->on_create();
    }
};

// What one update leaves behind.
struct UpdateRecord {
    int boot_step = 0;
    bool pack_open = false;
    const c_FileStream* pack = nullptr;
    int level_frame = 0;
    int title_hand_offs = 0;  // calls of the return to the title in this update
    int titles = 0;           // title objects in the world
    int game_state = 0;
    std::vector<std::string> files_left;
};

TEST_F(BootTimeline, StepsPackLevelFrameAndTitleFollowTheUpdateCount) {
    test::PassRecorder recorder;
    std::vector<UpdateRecord> updates(1);  // updates[k] is update k; 0 is the create operation
    for (int k = 1; k <= 100; ++k) {
        level_frame = 99;  // as if a level had moved it on
        recorder.passes.clear();
        app_->on_update();
        UpdateRecord r;
        r.boot_step = boot_step;
        r.pack_open = app_->pack_stream && !app_->pack_stream->closed;
        r.pack = app_->pack_stream.get();
        r.level_frame = level_frame;
        r.title_hand_offs = static_cast<int>(std::count(recorder.passes.begin(), recorder.passes.end(), "return_to_title"));
        r.titles = intro_list->count();
        r.game_state = game_state;
        r.files_left = test::extracted_files_left();
        updates.push_back(r);
    }

    for (int k = 1; k <= 100; ++k) {
        SCOPED_TRACE(::testing::Message() << "update " << k);
        const UpdateRecord& r = updates[static_cast<size_t>(k)];
        EXPECT_EQ(r.boot_step, std::max(0, k - 10)) << "one step an update, the first in the eleventh";
        EXPECT_EQ(r.pack_open, k >= 11 && k <= 60) << "open from step 1, closed by step 51";
        if (k >= 61) {
            EXPECT_EQ(r.pack, updates[61].pack) << "no update after step 51 touches the pack";
        }
        if (k <= 61) {
            EXPECT_EQ(r.level_frame, 0) << "held while the steps run";
        }
        EXPECT_EQ(r.title_hand_offs, k == 70 ? 1 : 0);
        EXPECT_EQ(r.titles, k >= 70 ? 1 : 0) << "one title object, from the 70th update on";
        EXPECT_EQ(r.game_state, k >= 70 ? 1 : 0) << "the title state from the hand-off on";
        EXPECT_EQ(r.files_left, std::vector<std::string>{});
    }
}

TEST_F(BootTimeline, EverySlotIsLoadedWhenTheTitleOpens) {
    for (int k = 1; k <= 69; ++k) app_->on_update();
    EXPECT_EQ(post_boot_frames, 7);
    std::vector<std::string> empty;
    for (const ImageSlot& s : image_slots) {
        if (std::string(s.name).rfind("img_area2_cache_", 0) != 0 && *s.slot == nullptr) empty.push_back(s.name);
    }
    for (const SoundSlot& s : sound_slots) {
        if (*s.slot == nullptr) empty.push_back(s.name);
    }
    EXPECT_EQ(empty, std::vector<std::string>{});
}

}  // namespace test_boot_timeline
}  // namespace zv
