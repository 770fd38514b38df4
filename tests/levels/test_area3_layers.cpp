// The area-3 scenery: the prop painter's kind rows (image and frame of each kind, kinds without a
// picture) and the layer that paints every prop in list order from the area's first frame.
#include <gtest/gtest.h>

#include <vector>

#include "actors/actor_draw_test_support.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/world.h"
#include "levels/area3_layers.h"
#include "levels/backdrops.h"
#include "levels/prop.h"

namespace zv {
namespace test_area3_layers {

using test::Lines;

// Fixture on the shared actor-drawing world, set to area 3 and level frame 400 so every draw
// happens well after the area's first frame.
class Area3Layers : public test::ActorDrawWorld {
protected:
    void SetUp() override {
        ActorDrawWorld::SetUp();
        // If the base setup skipped or failed, the area and frame are not set.
        if (IsSkipped() || HasFatalFailure()) return;
        current_area = 3;
        level_frame = 400;
    }

    // Paints a single prop of the given kind through draw_area3_prop using the base helper, which
    // records each image, frame and position drawn; every expected line below puts the prop at
    // (100,50).
    static Lines painted(int kind) { return ActorDrawWorld::painted(draw_area3_prop, kind); }
    static Lines layer_lines() {
        // Clearing the record first keeps lines from earlier draws out of the result, so only this
        // layer call is compared.
        fw_draw_record_clear();
        draw_area3_props();
        return drawn();
    }
};

TEST_F(Area3Layers, EachKindHasItsPictureAndFrame) {
    // Kinds 24 to 27 expect frame 3 below, the value set here.
    anim_step_8_5 = 3;
    struct Case {
        int kind;
        Lines lines;  // with anim_step_8_5 at 3
    };
    // Kinds that share an image differ only in frame: kind 10 is kind 6's image at frame 4, and
    // kind 23 is kind 21's image at frame 2.
    const std::vector<Case> cases = {
        {5, {"img_level_3_atlas_1 0 (100,50)"}},
        {6, {"img_level_3_atlas_2 0 (100,50)"}},
        {10, {"img_level_3_atlas_2 4 (100,50)"}},
        {11, {"img_level_3_atlas_3 0 (100,50)"}},
        {14, {"img_level_3_atlas_3 3 (100,50)"}},
        {15, {"img_level_3_atlas_4 0 (100,50)"}},
        {17, {"img_level_3_atlas_6 0 (100,50)"}},
        {20, {"img_level_3_atlas_9 0 (100,50)"}},
        {21, {"img_c_ob14 0 (100,50)"}},
        {23, {"img_c_ob14 2 (100,50)"}},
        {24, {"img_c_ob15 3 (100,50)"}},
        {25, {"img_c_ob16 3 (100,50)"}},
        {26, {"img_level_3_atlas_10 3 (100,50)"}},
        {27, {"img_level_3_atlas_11 3 (100,50)"}},
        {28, {"img_level_3_atlas_12 0 (100,50)"}},
        {29, {"img_level_3_atlas_13 0 (100,50)"}},
        {33, {"img_level_3_atlas_13 4 (100,50)"}},
        {34, {"img_level_3_atlas_14 0 (100,50)"}},
        {35, {"img_level_3_atlas_15 0 (100,50)"}},
        {36, {"img_level_3_atlas_16 0 (100,50)"}},
        {37, {"img_level_3_atlas_13 5 (100,50)"}},
        {38, {"img_level_3_atlas_13 6 (100,50)"}},
        {39, {"img_level_3_atlas_13 6 (100,50)"}},
        {40, {"img_c_ob24 0 (100,50)"}},
        {99, {"img_level_3_atlas_17 0 (100,50)"}},
        // No picture: below the first row, between the rows, beyond them.
        {0, {}},
        {4, {}},
        {41, {}},
        {98, {}},
        {100, {}},
    };
    // Each kind is painted on its own, and the failure message names the kind.
    for (const Case& c : cases) EXPECT_EQ(painted(c.kind), c.lines) << "kind " << c.kind;
}

TEST_F(Area3Layers, LayerPaintsEveryPropInListOrderFromTheFirstFrame) {
    // Four props in list order; the expected lines show that the pictureless kind 3 draws nothing
    // and does not stop the props after it.
    place_prop(34, 700, 900);
    place_prop(3, 10, 20);  // no picture
    place_prop(6, 40, 880);
    place_prop(99, 2650, 735);
    const Lines all = {"img_level_3_atlas_14 0 (700,900)", "img_level_3_atlas_2 0 (40,880)",
                       "img_level_3_atlas_17 0 (2650,735)"};
    // Frame 0 against frame 1 brackets the start: no lines at all, then every pictured prop in the
    // order placed.
    level_frame = 0;
    EXPECT_TRUE(layer_lines().empty()) << "nothing before the area's first frame";
    level_frame = 1;
    EXPECT_EQ(layer_lines(), all);
    // Drawing the layer must leave the world in the plain state the base fixture checks.
    expect_plain_state();
}

}  // namespace test_area3_layers
}  // namespace zv
