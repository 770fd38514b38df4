// The area-4 scenery: the three walls (rows from the wave values, parallax, sway, the additive
// middle wall), the back and front painters' kind rows, the layer's order (walls, back props,
// glows, front props) and the miniboss waiting at the top while the climb lasts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/actor_draw_test_support.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/world.h"
#include "levels/area4_layers.h"
#include "levels/backdrops.h"
#include "levels/prop.h"
#include "shell/base.h"
#include "steam/netplay.h"

namespace zv {
namespace test_area4_layers {

using test::Lines;

constexpr size_t k_wall_tiles = 64;  // 8 columns of 8 rows

// These two lines end the layer's record whenever the miniboss waits at the top; the first stands
// at (153,70), the same place where the script test expects the called miniboss to appear.
const Lines k_waiting_miniboss = {"img_en_boss34_atlas_24 0 (153,70)", "img_en_boss5b 0 (152,128)"};

class Area4Layers : public test::ActorDrawWorld {
protected:
    // The setup returns early on a skipped or failed base so that no globals are set on a broken
    // world. Progress 2 means the default layer draws no waiting miniboss, so tests that want it
    // set progress 1 themselves.
    void SetUp() override {
        ActorDrawWorld::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        current_area = 4;
        level_frame = 400;
        area_progress = 2;  // the miniboss has left its place
        anim_step_5_5 = 2;
        anim_step_6_5 = 4;
    }
    // The waiting test changes the netplay role, the active flag and the incoming packet, so they
    // are cleared here before the next test runs.
    void TearDown() override {
        netplay_active = 0;
        netplay_role = 0;
        netplay_in_packet = NetplayFramePacket{};
        ActorDrawWorld::TearDown();
    }

    Lines layer_lines() {
        // The record is cleared on every call, so the loops below see only the current draw and
        // not the lines left over from earlier cases.
        fw_draw_record_clear();
        draw_area4_backdrop(app_);
        return drawn();
    }
    // What the layer draws after its three walls.
    Lines after_walls() {
        const Lines all = layer_lines();
        // A short record returns a single sentinel line instead of slicing, so the comparison
        // fails cleanly and the iterator is never moved past the end.
        if (all.size() < 3 * k_wall_tiles) return {"fewer than three walls"};
        return Lines(all.begin() + 3 * k_wall_tiles, all.end());
    }

    c_base app_;
};

TEST_F(Area4Layers, NothingIsDrawnBeforeTheFourthFrameNorOutsideAreaFour) {
    // The prop gives the layer something to draw, so an empty record means the layer itself was
    // skipped. At area 4, frames 0 and 3 draw nothing and frame 4 does; areas 3 and 5 draw nothing
    // even at frame 400.
    place_prop(5, 100, 2000);
    struct Case {
        int area, frame;
        bool drawn;
    };
    const std::vector<Case> cases = {{4, 0, false}, {4, 3, false}, {4, 4, true}, {3, 400, false}, {5, 400, false}};
    for (const Case& c : cases) {
        current_area = c.area;
        level_frame = c.frame;
        EXPECT_EQ(layer_lines().empty(), !c.drawn) << "area " << c.area << ", frame " << c.frame;
    }
}

// camera_y 1001 as the script leaves the waves: [0] 22, [1] 15, [2] 11. The far wall's rows start
// at 1001 - floor(500.5) = 501, the middle wall's at 1001 - floor(667.33) = 334, the near wall's at 0.
struct WallCase {
    const char* name;
    int wave3, wave4;  // cos(wave3) sways up and down, sin(wave4) sideways
    // Each string is compared against a fixed record index in the loop below: 0, 7 and 8 for the
    // far wall, the first and last tile of the middle wall, and the first and last tile of the
    // near wall.
    std::string far_first, far_row_6, far_column_1, middle_first, middle_last, near_first, near_last;
};

TEST_F(Area4Layers, TheWallsFollowTheirRowsScrollAndSway) {
    camera_y = 1001.0f;
    // Against the still case, sin 1 moves the far wall 2 px left and the middle wall 3 px right,
    // and sin -1 does the reverse. Cos -1 lowers the far wall by 6 px and raises the middle wall
    // by 12 px. The near wall never moves. Within a wall, rows are 44 px apart (938 to 1246 is 7
    // rows) and columns 43 px apart.
    const std::vector<WallCase> cases = {
        {"still: cos 1, sin 0", 0, 0,
         "img_level_4_atlas_22 2 (-15,938)", "img_level_4_atlas_22 2 (-15,1246)", "img_level_4_atlas_22 2 (28,938)",
         "img_level_4_atlas_21 2 (-20,956)", "img_level_4_atlas_21 2 (281,1264)",
         "img_level_4_atlas_21 4 (0,924)", "img_level_4_atlas_21 4 (301,1232)"},
        {"swayed: cos -1, sin 1", 180, 90,
         "img_level_4_atlas_22 2 (-17,944)", "img_level_4_atlas_22 2 (-17,1252)", "img_level_4_atlas_22 2 (26,944)",
         "img_level_4_atlas_21 2 (-17,944)", "img_level_4_atlas_21 2 (284,1252)",
         "img_level_4_atlas_21 4 (0,924)", "img_level_4_atlas_21 4 (301,1232)"},
        {"the other way: sin -1", 0, 270,
         "img_level_4_atlas_22 2 (-13,938)", "img_level_4_atlas_22 2 (-13,1246)", "img_level_4_atlas_22 2 (30,938)",
         "img_level_4_atlas_21 2 (-23,956)", "img_level_4_atlas_21 2 (278,1264)",
         "img_level_4_atlas_21 4 (0,924)", "img_level_4_atlas_21 4 (301,1232)"},
    };
    for (const WallCase& c : cases) {
        // The angles read as degrees, as the case names show: 180 gives cos -1, and 90 and 270
        // give sin 1 and sin -1.
        app_.area4_wave = {22, 15, 11, c.wave3, c.wave4};
        const Lines lines = layer_lines();
        // This is an assert rather than an expect, so the fixed indexes below are never read from
        // a short record.
        ASSERT_EQ(lines.size(), 3 * k_wall_tiles) << c.name;
        EXPECT_EQ(lines[0], c.far_first) << c.name;
        EXPECT_EQ(lines[7], c.far_row_6) << c.name;
        EXPECT_EQ(lines[8], c.far_column_1) << c.name;
        EXPECT_EQ(lines[k_wall_tiles], c.middle_first) << c.name;
        EXPECT_EQ(lines[2 * k_wall_tiles - 1], c.middle_last) << c.name;
        EXPECT_EQ(lines[2 * k_wall_tiles], c.near_first) << c.name;
        EXPECT_EQ(lines[3 * k_wall_tiles - 1], c.near_last) << c.name;
    }
}

TEST_F(Area4Layers, OnlyTheMiddleWallIsAdditiveAndOnlyWithTheEffectsOption) {
    camera_y = 1001.0f;
    app_.area4_wave = {22, 15, 11, 0, 0};
    for (int option : {0, 1}) {
        additive_effects = option;
        const Lines lines = layer_lines();
        ASSERT_EQ(lines.size(), 3 * k_wall_tiles);
        for (size_t i = 0; i < lines.size(); ++i) {
            const bool middle = i >= k_wall_tiles && i < 2 * k_wall_tiles;
            const bool faded = lines[i].ends_with(" add a0.6");
            // With the option off no tile may carry the suffix, and with it on exactly tiles 64 to
            // 127 must carry it.
            EXPECT_EQ(faded, middle && option == 1) << "option " << option << ", tile " << i << ": " << lines[i];
        }
        // The check runs for both options, so the layer must leave the plain drawing state behind
        // whichever way it drew the middle wall.
        expect_plain_state();
    }
}

TEST_F(Area4Layers, EachKindHasItsPainterAndPicture) {
    // In each row the first list is what the back painter draws and the second what the front
    // painter draws, at (100,50). Kinds 21 to 24 borrow other pictures at frame 1; for example,
    // kind 21 draws atlas_3 frame 1.
    expect_prop_painters(draw_area4_back_prop, draw_area4_prop, {
        {1, {}, {"img_level_4_atlas_1 0 (100,50)"}},
        {5, {}, {"img_level_4_atlas_5 0 (100,50)"}},
        {9, {}, {"img_level_4_atlas_9 0 (100,50)"}},
        {10, {"img_level_4_atlas_10 0 (100,50)"}, {}},
        {13, {"img_level_4_atlas_13 0 (100,50)"}, {}},
        {17, {"img_level_4_atlas_17 0 (100,50)"}, {}},
        {18, {}, {"img_level_4_atlas_18 0 (100,50)"}},
        {19, {"img_level_4_atlas_19 0 (100,50)"}, {}},
        {20, {"img_level_4_atlas_20 0 (100,50)"}, {}},
        {21, {}, {"img_level_4_atlas_3 1 (100,50)"}},
        {22, {}, {"img_level_4_atlas_6 1 (100,50)"}},
        {23, {}, {"img_level_4_atlas_7 1 (100,50)"}},
        {24, {}, {"img_level_4_atlas_2 1 (100,50)"}},
        // No picture in either painter.
        {0, {}, {}},
        {25, {}, {}},
        {110, {}, {}},
    });
}

TEST_F(Area4Layers, BackPropsThenGlowsThenFrontPropsThenTheWaitingMiniboss) {
    // Progress 1 keeps the miniboss waiting, so its two lines must come last in the record.
    area_progress = 1;
    place_prop(3, 40, 2000);   // front
    place_prop(12, 60, 2100);  // back
    place_prop(21, 80, 2200);  // front
    place_prop(20, 90, 2300);  // back
    place_actor(110, 66, 1187)->frame = 3;
    place_actor(33, 150, 1200);  // a walker: drawn with the actors, not here
    place_actor(124, 274, 2681)->frame = 5;
    // The back props come first in placement order (kinds 12 and 20). Next come the glow kind 110
    // and hidden item kind 124, both drawn as the same enemy picture with their own frame. Then
    // come the front props 3 and 21, where kind 21 draws atlas_3 frame 1. The walker of kind 33 is
    // absent.
    Lines expected = {"img_level_4_atlas_12 0 (60,2100)",   "img_level_4_atlas_20 0 (90,2300)",
                      "img_enemy_atlas2_80 3 (66,1187)",    "img_enemy_atlas2_80 5 (274,2681)",
                      "img_level_4_atlas_3 0 (40,2000)",    "img_level_4_atlas_3 1 (80,2200)"};
    expected.insert(expected.end(), k_waiting_miniboss.begin(), k_waiting_miniboss.end());
    EXPECT_EQ(after_walls(), expected);
}

struct WaitingCase {
    const char* name;
    int role;  // 0 offline, 1 host, 2 client
    int own_progress;
    int host_progress;  // in the last frame packet
    bool waiting;
};

TEST_F(Area4Layers, TheMinibossWaitsWhileTheProgressIsOneByTheHostsProgress) {
    // Offline and host machines read their own progress, while the client reads the host's
    // progress from the packet. The miniboss waits only when the value read is 1; 0, 2 and 3 draw
    // nothing.
    const std::vector<WaitingCase> cases = {
        {"offline, 1", 0, 1, 2, true},         {"offline, 2", 0, 2, 1, false},
        {"offline, 0", 0, 0, 1, false},        {"host, 1", 1, 1, 3, true},
        {"host, 3", 1, 3, 1, false},           {"client follows the host: 1", 2, 2, 1, true},
        {"client follows the host: 2", 2, 1, 2, false},
    };
    for (const WaitingCase& c : cases) {
        netplay_active = c.role == 0 ? 0 : 1;
        netplay_role = c.role;
        area_progress = c.own_progress;
        // The packet is filled in every case, so the offline and host rows also show that the
        // packet is ignored there; for example, offline with own progress 2 and packet 1 does not
        // wait.
        netplay_in_packet.poke_u8(k_packet_area_progress, c.host_progress);
        EXPECT_EQ(after_walls(), c.waiting ? k_waiting_miniboss : Lines{}) << c.name;
    }
}

}  // namespace test_area4_layers
}  // namespace zv
