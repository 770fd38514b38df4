// The arena gate (kind 97): it counts the updates of the lift ride only, adds its solid box
// (8280, 1450, 94 by 97) once, as its count reaches 4, and stomps once at 15; a ride that stops and
// resumes makes it wait at its count, and a ride that stops on a mark neither adds a second box nor
// stomps again. The box pass then treats the box like any other.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "behaviours/behaviour_test_support.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/colbox.h"
#include "shell/sound_channels.h"

namespace zv::test {
namespace test_area7_gate {

constexpr int k_gate = 97;

class Area7Gate : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        hear();
    }

    void hear() {
        listen({&snd_stomp});
        current_area = 7;
        camera_x = 8328.0f;
        camera_y = 1401.0f;
    }

    static std::vector<std::shared_ptr<c_colbox>> boxes() {
        std::vector<std::shared_ptr<c_colbox>> all;
        for (const auto& box : *colbox_list) all.push_back(box);
        return all;
    }

    // Runs the gate once per entry of `progress` (the ride's step in that update) and notes, per
    // update, the boxes in the list and the stomps heard so far.
    struct Trace {
        std::vector<size_t> boxes;
        std::vector<int> stomps;
    };
    static Trace run(c_med& gate, const std::vector<int>& progress) {
        Trace t;
        for (int p : progress) {
            area_progress = p;
            behave(gate);
            t.boxes.push_back(boxes().size());
            t.stomps.push_back(heard(snd_stomp, sfx_channel_1));
        }
        return t;
    }
};

// Through a ride: nothing before step 6; the box in update 4 of the ride, the stomp in update 15,
// and then only the count.
TEST_F(Area7Gate, ShutsAtFourAndStompsAtFifteenOnce) {
    c_med& gate = place(8488, 1580, k_gate);
    std::vector<int> progress(10, 5);
    progress.resize(210, 6);
    const Trace t = run(gate, progress);
    for (int u = 0; u < 210; ++u) {
        const int ride = u - 9;  // the ride's update, 1 = the first
        const size_t want_boxes = ride >= 4 ? 1u : 0u;
        const int want_stomps = ride >= 15 ? 1 : 0;
        if (t.boxes[static_cast<size_t>(u)] != want_boxes) {
            EXPECT_EQ(t.boxes[static_cast<size_t>(u)], want_boxes) << "update " << u + 1;
        }
        if (t.stomps[static_cast<size_t>(u)] != want_stomps) {
            EXPECT_EQ(t.stomps[static_cast<size_t>(u)], want_stomps) << "update " << u + 1;
        }
    }
    EXPECT_EQ(gate.timer, 200);
    EXPECT_EQ(gate.remove, 0);
    const auto all = boxes();
    ASSERT_EQ(all.size(), 1u);
    const c_colbox& box = *all[0];
    EXPECT_EQ(box.x, 8280);
    EXPECT_EQ(box.y, 1450);
    EXPECT_EQ(box.w, 94);
    EXPECT_EQ(box.h, 97);
    EXPECT_EQ(box.box_kind, 0);
    EXPECT_EQ(box.active + box.flag + box.remove + box.expire, 0);
}

// The count moves only at step 6: a ride that leaves 6 and comes back waits at its count, and one
// that leaves 6 on a mark (4 or 15) adds no second box and stomps no second time.
TEST_F(Area7Gate, WaitsAtItsCountWhileTheRideIsNotRunning) {
    struct Case {
        const char* what;
        std::vector<int> progress;
        int timer;
        size_t boxes;
        int stomps;
    };
    const Case cases[] = {
        {"two of the ride, then 7", {6, 6, 7, 7, 7, 7, 7, 7}, 2, 0, 0},
        {"two, a pause, two more", {6, 6, 7, 7, 7, 6, 6}, 4, 1, 0},
        {"stopped on 4", {6, 6, 6, 6, 7, 7, 7, 7, 7}, 4, 1, 0},
        {"stopped on 15",
         {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 8, 8, 8, 8, 8, 8, 5, 5, 5},
         15,
         1,
         1},
        {"before the ride", {0, 1, 2, 3, 4, 5, 7, 24}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_world();
        hear();
        c_med& gate = place(8488, 1580, k_gate);
        const Trace t = run(gate, c.progress);
        EXPECT_EQ(gate.timer, c.timer);
        EXPECT_EQ(t.boxes.back(), c.boxes);
        EXPECT_EQ(t.stomps.back(), c.stomps);
    }
}

// The box is a box like the level's: the box pass makes it active while it lies in the camera
// window and idle once the view has moved away.
TEST_F(Area7Gate, ItsBoxJoinsTheTerrain) {
    c_med& gate = place(8488, 1580, k_gate);
    area_progress = 6;
    for (int u = 0; u < 4; ++u) behave(gate);
    update_collision_boxes();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->active, 1);
    camera_x = 9000.0f;
    update_collision_boxes();
    EXPECT_EQ(boxes()[0]->active, 0);
}

}  // namespace test_area7_gate
}  // namespace zv::test
