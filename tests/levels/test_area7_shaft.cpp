// Area 7's lift shaft and final arena in the background layer, read from the render device's draw
// record: the eight sets of wall tiles row by row, the black band under the shaft, the arena's
// walls until the roof has come 196 pixels down, the roof picture and the bottom strip once it
// fills the view, the collapse's white flash, the falling debris, the moored escape ship and the
// defeat's flyers, the online client's own shaft, and where all of these lie in the layer's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor_draw_test_support.h"
#include "actors/drawing/shot_drawing.h"
#include "content/boot.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/backdrops.h"
#include "shell/sprite_draw.h"
#include "steam/netplay.h"

namespace zv {
namespace test_area7_shaft {

using Lines = std::vector<std::string>;

// The tiles of the shaft's four sets and the arena's four, and the frame's whole count.
constexpr size_t k_shaft_tiles = 74 + 72 + 68 + 64;
constexpr size_t k_arena_tiles = 78 + 106 + 102 + 88;
static_assert(k_shaft_tiles + k_arena_tiles == 652);

class Area7Shaft : public test::ActorDrawWorld {
protected:
    void SetUp() override {
        ActorDrawWorld::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        arena_world();
    }

    // The arena after the lift has stopped: the view over the shaft, the roof still high (r 126:
    // the shaft's sets slide 30, 52.5, 84 and 126 pixels), the arena's three offsets 10, 20 and 30.
    void arena_world() {
        fresh_world();
        current_area = 7;
        level_frame = 5000;
        post_boot_frames = 9000;
        area_progress = 14;
        ending_request = 0;
        camera_x = 8328.0f;
        camera_y = 1395.0f;
        arena_roof_distance = 126.0f;
        arena_backdrop_y1 = 10.0f;
        arena_backdrop_y2 = 20.0f;
        arena_backdrop_y3 = 30.0f;
    }

    // One line per draw: sprites as "slot frame (x,y)", a filled rectangle as "rect (x,y) w x h"
    // with its colour.
    static Lines layer_lines() {
        fw_draw_record_clear();
        draw_area7_backdrop();
        Lines lines;
        for (const c_DrawRecord& r : fw_draw_record()) {
            if (r.kind == c_DrawRecord::Kind::clear) continue;
            if (r.kind == c_DrawRecord::Kind::rect) {
                lines.push_back("rect (" + number(r.x) + "," + number(r.y) + ") " + number(r.x2) + " x " +
                                number(r.y2) + " colour " + number(r.color_r) + "," + number(r.color_g) + "," +
                                number(r.color_b));
                continue;
            }
            lines.push_back(slot_name(r.image) + " " + std::to_string(r.frame) + " (" + number(r.x) + "," +
                            number(r.y) + ")");
        }
        return lines;
    }

    static bool is_shaft_tile(const std::string& line) {
        return line.starts_with("img_level_7_atlas_49 ") || line.starts_with("img_level_7_atlas_50 ");
    }
    static bool is_arena_tile(const std::string& line) {
        return line.starts_with("img_level_7_atlas_55 ") || line.starts_with("img_level_7_atlas_56 ");
    }
    static size_t count_if(const Lines& lines, bool (*test)(const std::string&)) {
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), test));
    }
    static size_t count_of(const Lines& lines, const std::string& line) {
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
    static bool starts(const std::string& line, const std::string& prefix) { return line.starts_with(prefix); }

    static std::string band_at(float y) {
        return "rect (8328," + number(y) + ") 320 x 250 colour 0,0,0";
    }
};

// ---- The tiles ------------------------------------------------------------------------------------------

// A set of tiles as the picture lays it out: rows from `first` to `last` every `step` pixels at
// y = slide + i, each row's left tile (then its right one) at its x and frame.
struct TileSet {
    const char* image;
    int tiles;
    int left_frame, right_frame;
    int left_x, right_x;
    float slide;
    int first, last, step;
    size_t rows;
};

std::string y_text(float y) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(y));
    return text;
}

Lines tiles_of(const TileSet& set) {
    Lines lines;
    for (int i = set.first; i <= set.last; i += set.step) {
        const std::string y = y_text(set.slide + static_cast<float>(i));
        lines.push_back(std::string(set.image) + " " + std::to_string(set.left_frame) + " (" +
                        std::to_string(set.left_x) + "," + y + ")");
        if (set.tiles == 2)
            lines.push_back(std::string(set.image) + " " + std::to_string(set.right_frame) + " (" +
                            std::to_string(set.right_x) + "," + y + ")");
    }
    return lines;
}

// With the roof 126 pixels down the shaft's sets slide by 126 / 4.2, / 2.4, / 1.5 and / 1; the
// arena's by their offsets 10, 20, 30 and 10 again.
const TileSet k_shaft_sets[] = {
    {"img_level_7_atlas_50", 1, 0, 0, 8416, 0, 30.0f, -800, 1609, 33, 74},
    {"img_level_7_atlas_49", 2, 2, 5, 8352, 8550, 52.5f, -600, 1465, 59, 36},
    {"img_level_7_atlas_49", 2, 1, 4, 8328, 8574, 84.0f, -600, 1347, 59, 34},
    {"img_level_7_atlas_49", 2, 0, 3, 8311, 8591, 126.0f, -800, 1246, 66, 32},
};
const TileSet k_arena_sets[] = {
    {"img_level_7_atlas_55", 2, 0, 5, 8380, 8549, 10.0f, -1000, 1584, 68, 39},
    {"img_level_7_atlas_55", 2, 1, 4, 8403, 8526, 20.0f, -800, 1592, 46, 53},
    {"img_level_7_atlas_55", 2, 2, 3, 8440, 8489, 30.0f, -800, 1600, 48, 51},
    {"img_level_7_atlas_56", 2, 0, 1, 8312, 8598, 10.0f, -800, 1608, 56, 44},
};

// Every set row by row from its first row to its last, the left tile of a row first, the shaft's
// four sets, the band under them, then the arena's four: 652 tiles.
TEST_F(Area7Shaft, EachSetOfTilesRowByRow) {
    Lines expected;
    for (const TileSet& set : k_shaft_sets) {
        SCOPED_TRACE(set.image);
        const Lines tiles = tiles_of(set);
        EXPECT_EQ(tiles.size(), set.rows * static_cast<size_t>(set.tiles));
        expected.insert(expected.end(), tiles.begin(), tiles.end());
    }
    expected.push_back(band_at(1388 + 126));
    for (const TileSet& set : k_arena_sets) {
        const Lines tiles = tiles_of(set);
        EXPECT_EQ(tiles.size(), set.rows * 2);
        expected.insert(expected.end(), tiles.begin(), tiles.end());
    }
    ASSERT_EQ(expected.size(), 652u + 1u);
    EXPECT_EQ(layer_lines(), expected);
    expect_plain_state();
}

// The draws each set makes: 74, 72, 68 and 64 for the shaft, 78, 106, 102 and 88 for the arena,
// and the first and last row of each.
TEST_F(Area7Shaft, TheDrawsOfEachSet) {
    struct Case {
        const char* image;
        int frame;
        size_t draws;
        const char* first;  // the tile of the first row, then of the last
        const char* last;
    };
    const Case cases[] = {
        {"img_level_7_atlas_50", 0, 74, "(8416,-770)", "(8416,1639)"},
        {"img_level_7_atlas_49", 2, 36, "(8352,-547.5)", "(8352,1517.5)"},
        {"img_level_7_atlas_49", 5, 36, "(8550,-547.5)", "(8550,1517.5)"},
        {"img_level_7_atlas_49", 1, 34, "(8328,-516)", "(8328,1431)"},
        {"img_level_7_atlas_49", 4, 34, "(8574,-516)", "(8574,1431)"},
        {"img_level_7_atlas_49", 0, 32, "(8311,-674)", "(8311,1372)"},
        {"img_level_7_atlas_49", 3, 32, "(8591,-674)", "(8591,1372)"},
        {"img_level_7_atlas_55", 0, 39, "(8380,-990)", "(8380,1594)"},
        {"img_level_7_atlas_55", 5, 39, "(8549,-990)", "(8549,1594)"},
        {"img_level_7_atlas_55", 1, 53, "(8403,-780)", "(8403,1612)"},
        {"img_level_7_atlas_55", 4, 53, "(8526,-780)", "(8526,1612)"},
        {"img_level_7_atlas_55", 2, 51, "(8440,-770)", "(8440,1630)"},
        {"img_level_7_atlas_55", 3, 51, "(8489,-770)", "(8489,1630)"},
        {"img_level_7_atlas_56", 0, 44, "(8312,-790)", "(8312,1618)"},
        {"img_level_7_atlas_56", 1, 44, "(8598,-790)", "(8598,1618)"},
    };
    const Lines lines = layer_lines();
    size_t tiles = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.image << " frame " << c.frame);
        const std::string prefix = std::string(c.image) + " " + std::to_string(c.frame) + " ";
        Lines of_set;
        for (const std::string& line : lines)
            if (line.starts_with(prefix)) of_set.push_back(line.substr(prefix.size()));
        EXPECT_EQ(of_set.size(), c.draws);
        tiles += of_set.size();
        if (!of_set.empty()) {
            EXPECT_EQ(of_set.front(), c.first);
            EXPECT_EQ(of_set.back(), c.last);
        }
    }
    EXPECT_EQ(tiles, 652u);
    EXPECT_EQ(count_if(lines, is_shaft_tile), k_shaft_tiles);
    EXPECT_EQ(count_if(lines, is_arena_tile), k_arena_tiles);
}

// Nothing is left out for lying outside the view: the same 652 tiles with the view far away.
TEST_F(Area7Shaft, NoTileIsCulledToTheView) {
    for (float view_x : {0.0f, 8328.0f, 20000.0f}) {
        for (float view_y : {-5000.0f, 1395.0f, 9000.0f}) {
            SCOPED_TRACE(testing::Message() << "view " << view_x << ", " << view_y);
            arena_world();
            camera_x = view_x;
            camera_y = view_y;
            const Lines lines = layer_lines();
            EXPECT_EQ(count_if(lines, is_shaft_tile) + count_if(lines, is_arena_tile), 652u);
        }
    }
}

// The shaft's sets slide at their parallax with the roof's distance, the arena's with their
// offsets alone: the first row of each set for a few distances.
TEST_F(Area7Shaft, TheSetsSlideWithTheRoofAndTheOffsets) {
    struct Case {
        float roof;
        float y1, y2, y3;
        const char* shaft[4];  // the first row's tile of each shaft set
        const char* arena[4];
    };
    const Case cases[] = {
        {0, 0, 0, 0,
         {"img_level_7_atlas_50 0 (8416,-800)", "img_level_7_atlas_49 2 (8352,-600)", "img_level_7_atlas_49 1 (8328,-600)",
          "img_level_7_atlas_49 0 (8311,-800)"},
         {"img_level_7_atlas_55 0 (8380,-1000)", "img_level_7_atlas_55 1 (8403,-800)", "img_level_7_atlas_55 2 (8440,-800)",
          "img_level_7_atlas_56 0 (8312,-800)"}},
        {-42, 100, -50, 7.5f,
         {"img_level_7_atlas_50 0 (8416,-810)", "img_level_7_atlas_49 2 (8352,-617.5)", "img_level_7_atlas_49 1 (8328,-628)",
          "img_level_7_atlas_49 0 (8311,-842)"},
         {"img_level_7_atlas_55 0 (8380,-900)", "img_level_7_atlas_55 1 (8403,-850)", "img_level_7_atlas_55 2 (8440,-792.5)",
          "img_level_7_atlas_56 0 (8312,-700)"}},
        {195, 1, 2, 3,
         {"img_level_7_atlas_50 0 (8416,-753.571)", "img_level_7_atlas_49 2 (8352,-518.75)", "img_level_7_atlas_49 1 (8328,-470)",
          "img_level_7_atlas_49 0 (8311,-605)"},
         {"img_level_7_atlas_55 0 (8380,-999)", "img_level_7_atlas_55 1 (8403,-798)", "img_level_7_atlas_55 2 (8440,-797)",
          "img_level_7_atlas_56 0 (8312,-799)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "roof " << c.roof);
        arena_world();
        arena_roof_distance = c.roof;
        arena_backdrop_y1 = c.y1;
        arena_backdrop_y2 = c.y2;
        arena_backdrop_y3 = c.y3;
        const Lines lines = layer_lines();
        ASSERT_EQ(lines.size(), 653u);
        const size_t shaft_firsts[] = {0, 74, 74 + 72, 74 + 72 + 68};
        const size_t arena_firsts[] = {279, 279 + 78, 279 + 78 + 106, 279 + 78 + 106 + 102};
        for (size_t s = 0; s < 4; ++s) {
            EXPECT_EQ(lines[shaft_firsts[s]], c.shaft[s]);
            EXPECT_EQ(lines[arena_firsts[s]], c.arena[s]);
        }
    }
}

// ---- The band, the arena's walls, the roof ----------------------------------------------------------------

// Black, across the view at 1388 pixels under the roof's line, 320 x 250; the colour is white again
// after it.
TEST_F(Area7Shaft, TheBlackBandUnderTheShaft) {
    struct Case {
        float roof;
        float view_x;
        std::string band;
    };
    const Case cases[] = {
        {0, 8328, "rect (8328,1388) 320 x 250 colour 0,0,0"},
        {126, 8328.75f, "rect (8328.75,1514) 320 x 250 colour 0,0,0"},
        {2900.5f, 8300, "rect (8300,4288.5) 320 x 250 colour 0,0,0"},
        {-12, 8000, "rect (8000,1376) 320 x 250 colour 0,0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roof);
        arena_world();
        arena_roof_distance = c.roof;
        camera_x = c.view_x;
        const Lines lines = layer_lines();
        ASSERT_GT(lines.size(), k_shaft_tiles);
        EXPECT_EQ(lines[k_shaft_tiles], c.band);
        EXPECT_EQ(count_if(lines, [](const std::string& l) { return l.starts_with("rect"); }), 1u);
        expect_plain_state();
    }
}

// The arena's walls show only while the roof's distance is below 196; the shaft and the band stay.
TEST_F(Area7Shaft, TheArenasWallsOnlyBelowADistanceOf196) {
    struct Case {
        float roof;
        bool walls;
    };
    const Case cases[] = {{-100, true}, {0, true}, {195, true},  {195.9f, true},
                          {196, false}, {196.5f, false}, {1000, false}, {2800, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roof);
        arena_world();
        arena_roof_distance = c.roof;
        const Lines lines = layer_lines();
        EXPECT_EQ(count_if(lines, is_shaft_tile), k_shaft_tiles);
        EXPECT_EQ(count_if(lines, is_arena_tile), c.walls ? k_arena_tiles : 0u);
        EXPECT_EQ(count_if(lines, [](const std::string& l) { return l.starts_with("rect"); }), 1u);
    }
}

// Past a distance of 2760 the roof picture covers the view (at its corner in whole pixels) over the
// shaft and the band, and the bottom strip lies along the view's bottom, under every prop.
TEST_F(Area7Shaft, TheRoofAndTheBottomStripPastADistanceOf2760) {
    struct Case {
        float roof;
        bool roof_shown;
    };
    const Case cases[] = {{196, false}, {2000, false}, {2760, false}, {2760.5f, true}, {2761, true}, {3300, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roof);
        arena_world();
        arena_roof_distance = c.roof;
        camera_x = 8328.9f;
        camera_y = 1395.7f;
        place_prop(42, 8400, 1500);  // a back prop: the bottom strip lies under it
        const Lines lines = layer_lines();
        const std::string roof = "img_level_7_atlas_53 0 (8328,1395)";
        const std::string bottom = "img_level_7_atlas_57 0 (8328,1602)";  // 1395.7 + 207, in whole pixels
        EXPECT_EQ(count_of(lines, roof), c.roof_shown ? 1u : 0u);
        EXPECT_EQ(count_of(lines, bottom), c.roof_shown ? 1u : 0u);
        if (c.roof_shown) {
            ASSERT_EQ(lines.size(), k_shaft_tiles + 4);
            EXPECT_EQ(lines[k_shaft_tiles + 1], roof);
            EXPECT_EQ(lines[k_shaft_tiles + 2], bottom);
            EXPECT_EQ(lines.back(), "img_level_7_atlas_32 0 (8400,1500)");
        }
    }
}

// The roof, the bottom strip and the flash take the view's corner toward zero in whole pixels; the
// bottom strip's y is the view's top + 207 taken so, not the whole top + 207.
TEST_F(Area7Shaft, TheViewsCornerInWholePixels) {
    struct Case {
        float view_x, view_y;
        const char* roof;
        const char* bottom;
        const char* flash;
    };
    const Case cases[] = {
        {8328.9f, 1395.7f, "img_level_7_atlas_53 0 (8328,1395)", "img_level_7_atlas_57 0 (8328,1602)",
         "img_fullscreen_white 0 (8328,1395)"},
        {8328, 1395.5f, "img_level_7_atlas_53 0 (8328,1395)", "img_level_7_atlas_57 0 (8328,1602)",
         "img_fullscreen_white 0 (8328,1395)"},
        {-3.5f, -0.5f, "img_level_7_atlas_53 0 (-3,0)", "img_level_7_atlas_57 0 (-3,206)",
         "img_fullscreen_white 0 (-3,0)"},
        {-0.25f, -207.5f, "img_level_7_atlas_53 0 (0,-207)", "img_level_7_atlas_57 0 (0,0)",
         "img_fullscreen_white 0 (0,-207)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view_x << ", " << c.view_y);
        arena_world();
        arena_roof_distance = 2800;
        camera_x = c.view_x;
        camera_y = c.view_y;
        auto body = place_actor(98, 8400, 1300);
        body->state = 18;
        body->i1 = 444;
        const Lines lines = layer_lines();
        ASSERT_EQ(lines.size(), k_shaft_tiles + 4);
        EXPECT_EQ(lines[k_shaft_tiles + 1], c.roof);
        EXPECT_EQ(lines[k_shaft_tiles + 2], c.flash);
        EXPECT_EQ(lines[k_shaft_tiles + 3], c.bottom);
    }
}

// The bottom strip asks only for the roof's distance, area 7 and no ending: it shows even while
// the arena's shaft does not (before the lift's arrival, before the boot has settled).
TEST_F(Area7Shaft, TheBottomStripHasItsOwnConditions) {
    struct Case {
        const char* name;
        int progress, boot_frames, ending;
        bool shaft, bottom;
    };
    const Case cases[] = {
        {"the arena", 14, 9000, 0, true, true},
        {"before the lift's arrival", 6, 9000, 0, false, true},
        {"the boot still settling", 14, 7, 0, false, true},
        {"the ending asked for", 14, 9000, 1, false, false},
        {"the ending started", 14, 9000, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arena_world();
        arena_roof_distance = 2800;
        area_progress = c.progress;
        post_boot_frames = c.boot_frames;
        ending_request = c.ending;
        const Lines lines = layer_lines();
        EXPECT_EQ(count_if(lines, is_shaft_tile), c.shaft ? k_shaft_tiles : 0u);
        EXPECT_EQ(count_of(lines, "img_level_7_atlas_53 0 (8328,1395)"), c.shaft ? 1u : 0u);
        EXPECT_EQ(count_of(lines, "img_level_7_atlas_57 0 (8328,1602)"), c.bottom ? 1u : 0u);
    }
}

// The arena's shaft shows from the lift's arrival (progress 7), once the boot has run 8 frames,
// and not once the ending has been asked for.
TEST_F(Area7Shaft, WhenTheArenasShaftShows) {
    struct Case {
        int progress, boot_frames, ending;
        bool shown;
    };
    const Case cases[] = {{7, 8, 0, true},  {6, 9000, 0, false}, {7, 7, 0, false},   {20, 9000, 0, true},
                          {24, 9000, 0, true}, {14, 9000, 1, false}, {14, 9000, 2, false}, {0, 9000, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "progress " << c.progress << ", boot " << c.boot_frames << ", ending "
                                        << c.ending);
        arena_world();
        area_progress = c.progress;
        post_boot_frames = c.boot_frames;
        ending_request = c.ending;
        const Lines lines = layer_lines();
        EXPECT_EQ(lines.size(), c.shown ? 653u : 0u);
    }
}

// Nothing at all on the area's first update, nor in another area.
TEST_F(Area7Shaft, NothingBeforeTheFirstFrameOrElsewhere) {
    level_frame = 0;
    place_shot(107, 8400, 1500);
    EXPECT_EQ(layer_lines(), Lines{});
    arena_world();
    current_area = 6;
    EXPECT_EQ(layer_lines(), Lines{});
}

// ---- The collapse's flash ------------------------------------------------------------------------------------

// The white view for every collapsing body (kind 98 in state 18) whose count is 440, 442, 444 or
// 446, over the roof and under the arena's walls.
TEST_F(Area7Shaft, TheCollapseFlashesOnFourCountsOnly) {
    struct Case {
        int kind, state, count;
        bool flash;
    };
    const Case cases[] = {
        {98, 18, 439, false}, {98, 18, 440, true},  {98, 18, 441, false}, {98, 18, 442, true},
        {98, 18, 443, false}, {98, 18, 444, true},  {98, 18, 445, false}, {98, 18, 446, true},
        {98, 18, 447, false}, {98, 18, 448, false}, {98, 18, 0, false},   {98, 17, 440, false},
        {98, 19, 442, false}, {99, 18, 440, false}, {97, 18, 444, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", state " << c.state << ", count " << c.count);
        arena_world();
        camera_x = 8328.6f;
        camera_y = 1401.2f;
        auto body = place_actor(c.kind, 8400, 1300);
        body->state = c.state;
        body->i1 = c.count;
        const Lines lines = layer_lines();
        const std::string flash = "img_fullscreen_white 0 (8328,1401)";
        EXPECT_EQ(count_of(lines, flash), c.flash ? 1u : 0u);
        if (c.flash) {
            ASSERT_GT(lines.size(), k_shaft_tiles + 2);
            EXPECT_EQ(lines[k_shaft_tiles + 1], flash);
            EXPECT_TRUE(is_arena_tile(lines[k_shaft_tiles + 2]));
        }
    }
}

// Two bodies on a flashing count flash twice; the roof comes before the flashes.
TEST_F(Area7Shaft, EveryFlashingBodyFlashes) {
    arena_roof_distance = 2800;
    for (int count : {440, 445, 446}) {
        auto body = place_actor(98, 8400, 1300);
        body->state = 18;
        body->i1 = count;
    }
    const Lines lines = layer_lines();
    ASSERT_GE(lines.size(), k_shaft_tiles + 4);
    EXPECT_EQ(lines[k_shaft_tiles + 1], "img_level_7_atlas_53 0 (8328,1395)");
    EXPECT_EQ(lines[k_shaft_tiles + 2], "img_fullscreen_white 0 (8328,1395)");
    EXPECT_EQ(lines[k_shaft_tiles + 3], "img_fullscreen_white 0 (8328,1395)");
    EXPECT_EQ(count_of(lines, "img_fullscreen_white 0 (8328,1395)"), 2u);
}

// ---- Debris, the ship and the flyers ---------------------------------------------------------------------------

// The debris (type 107) at its own frame ib, in list order, after the shaft and before the bottom
// strip, whatever the script's step, until the ending is asked for.
TEST_F(Area7Shaft, TheDebrisFallsUntilTheEnding) {
    struct Case {
        int progress, ending;
        float roof;
        bool debris;
    };
    const Case cases[] = {{22, 0, 3000, true}, {3, 0, 0, true}, {22, 1, 3000, false}, {22, 2, 3000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "progress " << c.progress << ", ending " << c.ending);
        arena_world();
        area_progress = c.progress;
        ending_request = c.ending;
        arena_roof_distance = c.roof;
        place_shot(107, 8400, 1350)->ib = 2;
        place_shot(106, 8410, 1360)->ib = 1;  // not debris
        place_shot(107, 8420.5f, 1370)->ib = 0;
        const Lines lines = layer_lines();
        const Lines debris = {"img_h_ob67 2 (8400,1350)", "img_h_ob67 0 (8420.5,1370)"};
        Lines drawn_debris;
        for (const std::string& l : lines)
            if (l.starts_with("img_h_ob67")) drawn_debris.push_back(l);
        EXPECT_EQ(drawn_debris, c.debris ? debris : Lines{});
        if (c.debris && c.progress == 22) {
            // shaft, band, roof, the debris, the bottom strip
            ASSERT_EQ(lines.size(), k_shaft_tiles + 5);
            EXPECT_EQ(lines[k_shaft_tiles + 2], debris[0]);
            EXPECT_EQ(lines[k_shaft_tiles + 3], debris[1]);
            EXPECT_TRUE(starts(lines.back(), "img_level_7_atlas_57 "));
        }
        if (c.debris && c.progress == 3) {
            EXPECT_EQ(lines, debris);
        }
    }
}

// From the last scene (progress 20) the moored ship (type 446 with ib 1) is drawn as the ship's
// own drawing draws it, and the flyers (type 448) at frame sprite + frame; after the pieces behind
// the props and before the back props.
TEST_F(Area7Shaft, TheShipAndTheFlyersFromTheLastScene) {
    auto expected_ship = [](const c_pats& ship) {
        fw_draw_record_clear();
        draw_ship(ship);
        Lines lines;
        for (const c_DrawRecord& r : fw_draw_record())
            lines.push_back(slot_name(r.image) + " " + std::to_string(r.frame) + " (" + number(r.x) + "," +
                            number(r.y) + ")");
        return lines;
    };
    for (int progress : {14, 19, 20, 21, 24}) {
        SCOPED_TRACE(progress);
        arena_world();
        area_progress = progress;
        arena_roof_distance = 300;  // no arena walls: fewer lines to read
        auto eye = place_actor(88, 8400, 1400);
        eye->f5 = 8410;
        eye->f4 = 1410;
        place_prop(42, 8450, 1500);
        auto moored = place_shot(446, 8350, 1450);
        moored->ib = 1;
        moored->fa = 30;
        moored->fe = 60;
        moored->frame = 2;
        place_shot(446, 8360, 1460)->ib = 0;  // sailing: drawn with the shots
        auto flyer = place_shot(448, 8370.5f, 1470);
        flyer->sprite = 4;
        flyer->frame = 3;
        place_shot(447, 8380, 1480);  // no type of the last scene
        const Lines ship = expected_ship(*moored);
        ASSERT_EQ(ship.size(), 5u);
        fw_draw_record_clear();

        Lines expected = {"img_enemy_atlas2_69 1 (8400,1400)", "img_enemy_atlas2_70 0 (8410,1410)",
                          "img_enemy_atlas2_69 0 (8400,1400)"};
        if (progress >= 20) {
            expected.insert(expected.end(), ship.begin(), ship.end());
            expected.push_back("img_ed_atlas_20 7 (8370.5,1470)");
        }
        expected.push_back("img_level_7_atlas_32 0 (8450,1500)");
        const Lines lines = layer_lines();
        ASSERT_EQ(lines.size(), k_shaft_tiles + 1 + expected.size());
        EXPECT_EQ(Lines(lines.begin() + static_cast<std::ptrdiff_t>(k_shaft_tiles + 1), lines.end()), expected);
        EXPECT_EQ(current_enemy_shot, enemy_shot_list->last_borrowed());
    }
}

// ---- The online client -------------------------------------------------------------------------------------

// The client draws the shaft itself from the host's offsets once the first of them has arrived
// (above 0): the shaft, the band, and the arena's walls while the roof is below 196. Its own
// script's step and the boot do not matter; a host or a game without a partner draws none of it.
TEST_F(Area7Shaft, TheOnlineClientsOwnShaft) {
    struct Case {
        const char* name;
        int active, role;
        float y1, roof;
        size_t lines;
        const char* first_tile;  // of the shaft, then of the arena's walls
        const char* first_wall;
        const char* band;
    };
    const Case cases[] = {
        {"client, offsets arrived", 1, 2, 10, 126, 653, "img_level_7_atlas_50 0 (8416,-770)",
         "img_level_7_atlas_55 0 (8380,-990)", "rect (8328,1514) 320 x 250 colour 0,0,0"},
        {"client, roof at 196", 1, 2, 10, 196, k_shaft_tiles + 1, "img_level_7_atlas_50 0 (8416,-753.333)", "",
         "rect (8328,1584) 320 x 250 colour 0,0,0"},
        {"client, offset just above 0", 1, 2, 0.25f, 0, 653, "img_level_7_atlas_50 0 (8416,-800)",
         "img_level_7_atlas_55 0 (8380,-999.75)", "rect (8328,1388) 320 x 250 colour 0,0,0"},
        {"client, offset 0", 1, 2, 0, 126, 0, "", "", ""},
        {"client, offset below 0", 1, 2, -4, 126, 0, "", "", ""},
        {"host", 1, 1, 10, 126, 0, "", "", ""},
        {"no partner", 0, 2, 10, 126, 0, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arena_world();
        area_progress = 0;
        post_boot_frames = 0;
        netplay_active = static_cast<uint8_t>(c.active);
        netplay_role = c.role;
        arena_backdrop_y1 = c.y1;
        arena_roof_distance = c.roof;
        const Lines lines = layer_lines();
        EXPECT_EQ(lines.size(), c.lines);
        if (c.lines > k_shaft_tiles && lines.size() == c.lines) {
            EXPECT_EQ(lines.front(), c.first_tile);
            EXPECT_EQ(lines[k_shaft_tiles], c.band);
            if (c.lines == 653) {
                EXPECT_EQ(lines[k_shaft_tiles + 1], c.first_wall);
            }
        }
        expect_plain_state();
    }
}

// A client whose received step is past the lift's arrival meets both steps: its own shaft, then
// the arena's shaft over it, each with its band.
TEST_F(Area7Shaft, AClientInTheArenaDrawsTheShaftTwice) {
    netplay_active = 1;
    netplay_role = 2;
    const Lines lines = layer_lines();
    ASSERT_EQ(lines.size(), 2 * 653u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 653), Lines(lines.begin() + 653, lines.end()));
    EXPECT_EQ(count_of(lines, band_at(1514)), 2u);
}

// The host sends the client its roof, bottom strip, flash and debris among its recorded draws, but
// none of the wall tiles (the client draws those itself), so the 652 tiles take nothing of the
// frame's 190 draw words.
TEST_F(Area7Shaft, TheHostRecordsTheRoofFlashAndDebrisButNoTile) {
    struct Case {
        float roof;
        int recorded;
    };
    // Under the roof: the roof, one flash, two debris, the bottom strip. With the walls: the flash
    // and the debris.
    const Case cases[] = {{2800, 5}, {100, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roof);
        arena_world();
        steam_running = 1;
        netplay_active = 1;
        netplay_role = 1;
        arena_roof_distance = c.roof;
        auto body = place_actor(98, 8400, 1300);
        body->state = 18;
        body->i1 = 442;
        place_shot(107, 8400, 1350);
        place_shot(107, 8450, 1380);
        netplay_out_packet = NetplayFramePacket{};
        netplay_draw_count = 0;
        const Lines lines = layer_lines();
        EXPECT_EQ(count_if(lines, is_shaft_tile), k_shaft_tiles);
        EXPECT_EQ(netplay_draw_count, c.recorded);
    }
    // The packet is the program's own: leave it empty for the next test.
    netplay_out_packet = NetplayFramePacket{};
    netplay_draw_count = 0;
}

}  // namespace test_area7_shaft
}  // namespace zv
