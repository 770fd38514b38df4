// What the shot drawing puts on screen, read from the render device's draw record: the pieces of
// each type with the options and clocks, the painters, the popup titles, the shot layer's walks in
// their order, and the drawing state every routine leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "actors/actor.h"
#include "actors/drawing/shot_drawing.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/globals.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "shell/shell_state.h"
#include "steam/netplay.h"
#include "support/recorded_drawing.h"
#include "support/test_host.h"

namespace zv {
namespace test_shot_drawing {

// Pairs the address of an image slot with the slot's printed name. `describe` uses it to turn a
// record's image pointer back into a readable name, and `SetUp` uses the address to give each slot
// its test image.
struct NamedSlot {
    std::shared_ptr<c_Image>* slot;
    const char* name;
};

// Pastes `img_` onto the argument to reach the global slot and turns the bare argument into the
// string. For example, `ZV_SLOT(splash)` becomes `{&img_splash, "splash"}`, so the expected lines
// name slots without the `img_` prefix.
#define ZV_SLOT(name) {&img_##name, #name}
// A slot that the shots draw but that is missing from this table gets no test image in `SetUp`,
// and any draw of it would be printed with the name "?". Every slot named in an expectation must
// therefore appear here.
const NamedSlot k_slots[] = {
    ZV_SLOT(ed_atlas_15),        ZV_SLOT(ed_atlas_16),        ZV_SLOT(ed_atlas_17),       ZV_SLOT(ed_atlas_18),
    ZV_SLOT(ed_atlas_19),        ZV_SLOT(ed_clouds3),         ZV_SLOT(ed_credits),        ZV_SLOT(ed_credits2),
    ZV_SLOT(en_boss10),          ZV_SLOT(en_boss10q),         ZV_SLOT(en_boss34_atlas_21), ZV_SLOT(en_boss34_atlas_27),
    ZV_SLOT(en_boss34_atlas_29), ZV_SLOT(en_boss34_atlas_33), ZV_SLOT(en_boss34_atlas_7), ZV_SLOT(en_boss6e),
    ZV_SLOT(en_boss6o),          ZV_SLOT(en_boss7exp),        ZV_SLOT(en_boss7glow2),     ZV_SLOT(en_boss8n),
    ZV_SLOT(en_boss8t),          ZV_SLOT(en_boss9_atlas_17),  ZV_SLOT(en_boss9_atlas_18), ZV_SLOT(en_boss9_atlas_26),
    ZV_SLOT(en_boss9_atlas_3),   ZV_SLOT(en_boss9_atlas_35),  ZV_SLOT(en_boss9_atlas_8),  ZV_SLOT(en_boss9k1),
    ZV_SLOT(en_bubble4),         ZV_SLOT(en_bubble5),         ZV_SLOT(en_bubble6),        ZV_SLOT(en_bulava),
    ZV_SLOT(en_humanparts),      ZV_SLOT(en_stones),          ZV_SLOT(enemy_atlas1_1),    ZV_SLOT(enemy_atlas1_16),
    ZV_SLOT(enemy_atlas1_18),    ZV_SLOT(enemy_atlas1_20),    ZV_SLOT(enemy_atlas1_21),   ZV_SLOT(enemy_atlas1_32),
    ZV_SLOT(enemy_atlas1_34),    ZV_SLOT(enemy_atlas1_39),    ZV_SLOT(enemy_atlas2_18),   ZV_SLOT(enemy_atlas2_19),
    ZV_SLOT(enemy_atlas2_24),    ZV_SLOT(enemy_atlas2_36),    ZV_SLOT(enemy_atlas2_41),   ZV_SLOT(enemy_atlas2_44),
    ZV_SLOT(enemy_atlas2_45),    ZV_SLOT(enemy_atlas2_47),    ZV_SLOT(enemy_atlas2_60),   ZV_SLOT(enemy_atlas2_67),
    ZV_SLOT(enemy_atlas2_82),    ZV_SLOT(level_7_atlas_60),   ZV_SLOT(parasite_atlas_11), ZV_SLOT(parasite_atlas_4),
    ZV_SLOT(parasite_atlas_5),   ZV_SLOT(player_effects_1),   ZV_SLOT(player_effects_24), ZV_SLOT(player_effects_3),
    ZV_SLOT(player_effects_5),   ZV_SLOT(player_effects_6),   ZV_SLOT(spark),             ZV_SLOT(splash),
};
#undef ZV_SLOT

// The number of one-pixel frames in each test strip. The frames the expectations use, up to
// `spark:23`, all fall inside it.
constexpr int k_test_frames = 64;

// `%g` prints at most six significant digits and drops trailing zeros. So 100.0f prints as "100",
// 0.5f as "0.5", and 203.01519 as "203.015". This is why the ship test checks its exact positions
// numerically instead of through this text.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// Formats the record's colour channels through `number`, so white comes out as "rgb(255,255,255)".
std::string colour_of(const c_DrawRecord& r) {
    return "rgb(" + number(r.color_r) + "," + number(r.color_g) + "," + number(r.color_b) + ")";
}

// One line per draw: "slot:frame (x,y)", then " add" for an additive draw, " a<alpha>" for a faded
// one and " turned <degrees>" for a rotated one; rectangles, lines and texts with their colour.
std::string describe(const c_DrawRecord& r) {
    std::string text;
    switch (r.kind) {
        case c_DrawRecord::Kind::surface_rect:
        case c_DrawRecord::Kind::surface:
        case c_DrawRecord::Kind::image_rotated: {
            // The name stays "?" unless some slot holds the drawn image. The loop does not stop at
            // a match, so if two slots ever shared one image, the later name in the table would be
            // printed.
            std::string name = "?";
            for (const NamedSlot& s : k_slots) {
                if (s.slot->get() == r.image) name = s.name;
            }
            // Each test image has its handle on its corner, so the x and y printed here are the
            // point the routine drew at, such as "player_effects_1:2 (100,50)".
            text = name + ":" + std::to_string(r.frame) + " (" + number(r.x) + "," + number(r.y) + ")";
            // Only rotated image draws carry an angle, which is printed as, for example, " turned
            // 45".
            if (r.kind == c_DrawRecord::Kind::image_rotated) text += " turned " + number(r.rotation);
            break;
        }
        case c_DrawRecord::Kind::rect:
            // For a rectangle, `x2` and `y2` are printed as width by height. The side-7 square
            // case expects "rect (97,47 7x7)".
            text = "rect (" + number(r.x) + "," + number(r.y) + " " + number(r.x2) + "x" + number(r.y2) + ") " + colour_of(r);
            break;
        case c_DrawRecord::Kind::line:
            // For a line, `x2` and `y2` are the far end point, unlike for a rectangle.
            text = "line (" + number(r.x) + "," + number(r.y) + ")-(" + number(r.x2) + "," + number(r.y2) + ") " +
                   colour_of(r);
            break;
        case c_DrawRecord::Kind::text: {
            // Each element of the record's text is converted to a `char`, which keeps the plain
            // ASCII popup titles readable in the expectations.
            std::string ascii(r.text.begin(), r.text.end());
            text = "text '" + ascii + "' (" + number(r.x) + "," + number(r.y) + ") " + colour_of(r);
            break;
        }
        case c_DrawRecord::Kind::clear: text = "clear"; break;
    }
    // The blend suffix is added before the alpha suffix, so a faded additive draw reads " add
    // a0.5". The alpha suffix appears only when alpha is not exactly 1.
    if (r.blend == 1) text += " add";
    if (r.alpha != 1.0f) text += " a" + number(r.alpha);
    return text;
}

class ShotDrawing : public test::RecordedDrawingTest {
protected:
    void SetUp() override {
        test::RecordedDrawingTest::SetUp();
        // If the base fixture skipped the test or failed fatally, no lists or images are prepared,
        // and the test body is left to deal with that.
        if (IsSkipped() || HasFatalFailure()) return;
        // Fresh entity lists for every test, so the layer tests start with empty shot and actor
        // lists unless they spawn into them.
        create_entity_lists();
        // Every slot the shots draw holds a strip of 64 one-pixel frames with its handle on the
        // corner, so that a record's position is the drawing point.
        for (const NamedSlot& s : k_slots) {
            *s.slot = fw_image_from_surface(k_test_frames, 0, fw_create_surface(k_test_frames, 1));
            fw_set_image_handle(*s.slot, 0, 0);
        }
    }

    // Because this clears the record after reading it, each call returns only the draws made since
    // the previous call. The case loops depend on this to keep one case's pieces out of the next.
    static std::vector<std::string> drawn() {
        std::vector<std::string> lines;
        for (const c_DrawRecord& r : fw_draw_record()) lines.push_back(describe(r));
        fw_draw_record_clear();
        return lines;
    }

    // Draws one shot through draw_enemy_shot.
    static std::vector<std::string> draw_one(const c_pats& shot) {
        // `draw_enemy_shot` takes no argument and draws the current enemy shot. The shot is copied
        // into a new object so that whatever the routine does to the current shot never reaches
        // the caller's value.
        current_enemy_shot = std::make_shared<c_pats>(shot);
        draw_enemy_shot();
        return drawn();
    }

    // The state every routine must leave behind: blending off, full alpha and a white colour. A
    // routine that sets a glow or a fade and forgets to reset it fails here.
    static void expect_clean_state(const std::string& what) {
        const c_GraphicsContext& c = *fw_graphics_context;
        EXPECT_EQ(c.blend, 0) << what;
        EXPECT_EQ(c.alpha, 1.0f) << what;
        EXPECT_EQ(c.color_r, 255.0f) << what;
        EXPECT_EQ(c.color_g, 255.0f) << what;
        EXPECT_EQ(c.color_b, 255.0f) << what;
    }
};

// All expected positions such as (100,50) come from this default place; every other field keeps
// its default value.
c_pats shot_at(int type) {
    c_pats shot;
    shot.kind = type;
    shot.x = 100.0f;
    shot.y = 50.0f;
    return shot;
}

// One row of the piece table: a name for the trace, a setup that writes the shot's fields, and the
// exact lines expected in order.
struct DrawCase {
    const char* name;
    std::function<void(c_pats&)> setup;
    std::vector<std::string> expected;
    // Copied into `additive_effects` before the case runs; 0 turns the glows and fades off.
    int effects = 1;                         // additive_effects
    // Copied into `alt_sprites`; 1 selects the turned sprites with their marker piece.
    int turning = 0;                         // alt_sprites
    // Runs after the clocks and network flags are reset, so a case can set only what it needs.
    std::function<void()> world = nullptr;   // clocks and online flags
};

TEST_F(ShotDrawing, PiecesByTypeStateAndOptions) {
    const std::vector<DrawCase> cases = {
        // Bullets and their splashes.
        {"bullet flying", [](c_pats& s) { s.kind = 9, s.state = 1, s.frame = 2; }, {"player_effects_1:2 (100,50)"}},
        {"splash on nothing", [](c_pats& s) { s.kind = 51, s.state = 3, s.ia = 2; }, {"player_effects_3:6 (100,50)"}},
        {"splash on a hit", [](c_pats& s) { s.kind = 12, s.state = 3, s.ia = 2, s.hit = 1; }, {"player_effects_3:2 (100,50)"}},
        {"splash with another hit value", [](c_pats& s) { s.kind = 12, s.state = 3, s.hit = 2; }, {}},
        {"finished bullet", [](c_pats& s) { s.kind = 59, s.state = 4; }, {}},
        {"type 40 at fb, fa", [](c_pats& s) { s.kind = 40, s.fb = 30, s.fa = 40, s.frame = 1; }, {"player_effects_1:1 (30,40)"}},
        {"type 85's bullet glows", [](c_pats& s) { s.kind = 85, s.state = 2, s.frame = 1; }, {"player_effects_1:1 (100,50) add"}},
        {"type 85's splash does not", [](c_pats& s) { s.kind = 85, s.state = 3, s.ia = 1; }, {"player_effects_3:5 (100,50)"}},
        {"type 410's bullet", [](c_pats& s) { s.kind = 410, s.state = 1, s.frame = 3; }, {"player_effects_1:10 (100,50)"}},
        {"type 410's splash ignores the hit", [](c_pats& s) { s.kind = 410, s.state = 3, s.ia = 1, s.hit = 1; },
         {"player_effects_3:5 (100,50)"}},
        {"burst", [](c_pats& s) { s.kind = 57, s.state = 2, s.frame = 3; }, {"player_effects_6:3 (100,50) add"}},
        // The beam segment and its copy.
        {"beam direction 3: two sprites", [](c_pats& s) { s.kind = 49, s.dir = 3, s.fb = 30, s.fa = 40; },
         {"enemy_atlas2_36:3 (30,40) add", "enemy_atlas2_36:3 (30,36) add"}},
        {"beam direction 4: the copy only", [](c_pats& s) { s.kind = 49, s.dir = 4, s.fb = 30, s.fa = 40; },
         {"enemy_atlas2_36:1 (30,38) add"}},
        {"beam direction 14", [](c_pats& s) { s.kind = 49, s.dir = 14, s.fb = 30, s.fa = 40; },
         {"enemy_atlas2_36:7 (30,40) add", "enemy_atlas2_36:7 (33,41) add"}},
        {"beam direction 17", [](c_pats& s) { s.kind = 49, s.dir = 17; }, {}},
        {"beam direction 0", [](c_pats& s) { s.kind = 49, s.dir = 0; }, {}},
        {"beam burst", [](c_pats& s) { s.kind = 49, s.state = 1, s.ia = 2, s.fb = 30, s.fa = 40; },
         {"player_effects_3:18 (30,38) add"}},
        // Squares and popups.
        {"square of side 7", [](c_pats& s) { s.kind = 445, s.ib = 7; }, {"rect (97,47 7x7) rgb(0,0,0)"}},
        {"popup 18", [](c_pats& s) { s.kind = 460, s.ib = 18; },
         {"rect (100,50 110x15) rgb(255,255,255)", "text 'ULTIMATE ULTRA ZENTROVAR' (103,52) rgb(200,100,49)"}},
        {"popup 1", [](c_pats& s) { s.kind = 460, s.ib = 1; },
         {"rect (100,50 110x15) rgb(255,255,255)", "text 'Eye surgery' (103,52) rgb(200,100,49)"}},
        {"popup 35", [](c_pats& s) { s.kind = 460, s.ib = 35; },
         {"rect (100,50 110x15) rgb(255,255,255)", "text 'Music lover' (103,52) rgb(200,100,49)"}},
        {"popup 0", [](c_pats& s) { s.kind = 460, s.ib = 0; }, {"rect (100,50 110x15) rgb(255,255,255)"}},
        {"popup 36", [](c_pats& s) { s.kind = 460, s.ib = 36; }, {"rect (100,50 110x15) rgb(255,255,255)"}},
        // Turning sprites.
        {"body part upright", [](c_pats& s) { s.kind = 77, s.frame = 3, s.fg = 30; }, {"en_humanparts:3 (100,50)"}},
        {"body part turned offline", [](c_pats& s) { s.kind = 77, s.frame = 3, s.fg = 30; },
         {"player_effects_24:15 (100,50)", "en_humanparts:3 (100,50) turned 30"}, 1, 1},
        {"body part online", [](c_pats& s) { s.kind = 77, s.frame = 3, s.fg = 30; }, {"en_humanparts:3 (100,50)"}, 1, 1,
         [] { netplay_active = 1, steam_running = 1; }},
        {"body part online without Steam", [](c_pats& s) { s.kind = 77, s.frame = 3; }, {}, 1, 1,
         [] { netplay_active = 1, steam_running = 0; }},
        {"type 13 turned: marker first, frame 0", [](c_pats& s) { s.kind = 13, s.frame = 3, s.fg = 45; },
         {"player_effects_24:8 (100,50)", "enemy_atlas1_39:0 (100,50) turned 45"}, 1, 1},
        {"type 21 upright", [](c_pats& s) { s.kind = 21, s.frame = 2; }, {"enemy_atlas1_20:2 (100,50)"}},
        {"type 62 turned", [](c_pats& s) { s.kind = 62, s.state = 3, s.frame = 2, s.fg = 10; },
         {"player_effects_24:9 (100,50)", "enemy_atlas1_21:2 (100,50) turned 10"}, 1, 1},
        {"type 62 in state 4", [](c_pats& s) { s.kind = 62, s.state = 4; }, {}},
        {"type 62 splashing", [](c_pats& s) { s.kind = 62, s.state = 5, s.ia = 3; }, {"player_effects_3:3 (100,50)"}},
        // Glows left out with the effects off.
        {"type 32 with the effects", [](c_pats& s) { s.kind = 32, s.frame = 1; },
         {"en_boss34_atlas_27:1 (100,50)", "en_boss6o:1 (100,50) add"}},
        {"type 32 without", [](c_pats& s) { s.kind = 32, s.frame = 1; }, {"en_boss34_atlas_27:1 (100,50)"}, 0},
        {"type 41 with the effects", [](c_pats& s) { s.kind = 41, s.frame = 2; },
         {"parasite_atlas_5:2 (100,50)", "parasite_atlas_11:0 (110,59) add"}},
        {"type 41 without", [](c_pats& s) { s.kind = 41, s.frame = 2; }, {"parasite_atlas_5:2 (100,50)"}, 0},
        {"type 43 glows below frame 4", [](c_pats& s) { s.kind = 43, s.frame = 3; },
         {"en_boss7exp:3 (100,50)", "en_boss7glow2:3 (100,50) add"}},
        {"type 43 at frame 4", [](c_pats& s) { s.kind = 43, s.frame = 4; }, {"en_boss7exp:4 (100,50)"}},
        {"type 44 row 2", [](c_pats& s) { s.kind = 44, s.frame = 1, s.ia = 2; },
         {"parasite_atlas_5:5 (100,50)", "parasite_atlas_11:2 (110,59) add"}},
        {"type 44 without", [](c_pats& s) { s.kind = 44, s.frame = 1, s.ia = 2; }, {"parasite_atlas_5:5 (100,50)"}, 0},
        {"type 44 row 3", [](c_pats& s) { s.kind = 44, s.ia = 3; }, {}},
        {"additive piece without the effects", [](c_pats& s) { s.kind = 25, s.frame = 1; }, {"enemy_atlas1_16:1 (100,50)"}, 0},
        {"type 15 faded", [](c_pats& s) { s.kind = 15, s.frame = 5; }, {"enemy_atlas1_18:0 (100,50) a0.6"}},
        {"type 15 opaque without the effects", [](c_pats& s) { s.kind = 15; }, {"enemy_atlas1_18:0 (100,50)"}, 0},
        // Blinking and fading by clock and option.
        {"type 37 before state 9", [](c_pats& s) { s.kind = 37, s.state = 8; }, {"enemy_atlas2_19:0 (100,50)"}, 0, 0,
         [] { anim_clock_2 = 1; }},
        {"type 37 blinks off", [](c_pats& s) { s.kind = 37, s.state = 9; }, {}, 0, 0, [] { anim_clock_2 = 1; }},
        {"type 37 blinks on", [](c_pats& s) { s.kind = 37, s.state = 9; }, {"enemy_atlas2_19:0 (100,50)"}, 0},
        {"type 37 fades", [](c_pats& s) { s.kind = 37, s.state = 9, s.scale = 0.5f; }, {"enemy_atlas2_19:0 (100,50) add a0.5"}, 1,
         0, [] { anim_clock_2 = 1; }},
        {"type 82 blinks off", [](c_pats& s) { s.kind = 82, s.ib = 2; }, {}, 0},
        {"type 82 blinks on", [](c_pats& s) { s.kind = 82, s.ib = 2; }, {"enemy_atlas1_34:2 (100,50)"}, 0, 0,
         [] { anim_clock_3 = 2; }},
        {"type 82 fades by fh", [](c_pats& s) { s.kind = 82, s.ib = 2, s.fh = 0.25f; }, {"enemy_atlas1_34:2 (100,50) a0.25"}},
        {"type 427 fades by scale", [](c_pats& s) { s.kind = 427, s.ib = 3, s.frame = 2, s.scale = 0.5f; },
         {"splash:5 (100,50) a0.5"}},
        {"type 58 with its flash", [](c_pats& s) { s.kind = 58, s.state = 1, s.frame = 2, s.fa = 0.5f; },
         {"enemy_atlas2_44:2 (100,50)", "enemy_atlas2_44:4 (100,50) add"}},
        {"type 58 at fa 0.4", [](c_pats& s) { s.kind = 58, s.state = 2, s.frame = 2, s.fa = 0.4f; },
         {"enemy_atlas2_45:2 (100,50)"}},
        {"type 101 by clock", [](c_pats& s) { s.kind = 101; }, {"en_boss9_atlas_26:0 (100,50)"}, 1, 0,
         [] { anim_clock_6 = 3; }},
        {"type 101 by clock, low", [](c_pats& s) { s.kind = 101; }, {"en_boss9_atlas_26:1 (100,50)"}, 1, 0,
         [] { anim_clock_6 = 2; }},
        {"type 414 with its glow", [](c_pats& s) { s.kind = 414, s.frame = 1, s.state = 2; },
         {"en_boss8t:1 (100,50)", "en_boss9_atlas_8:2 (100,50) add"}, 1, 0, [] { anim_clock_2 = 1; }},
        {"type 414 ib 2", [](c_pats& s) { s.kind = 414, s.ib = 2; }, {}},
        // Places and frames from fields.
        {"type 104 keeps x in fa", [](c_pats& s) { s.kind = 104, s.dir = 2, s.fa = 7, s.fb = 9; },
         {"en_boss9_atlas_26:2 (7,9)"}},
        {"type 61 flying", [](c_pats& s) { s.kind = 61, s.frame = 1; }, {"en_boss9_atlas_3:1 (96,46)"}},
        {"type 115 sparks", [](c_pats& s) { s.kind = 115, s.ia = 4, s.dir = 2; }, {"en_boss9_atlas_35:2 (102,52)"}},
        {"type 115 ia 1", [](c_pats& s) { s.kind = 115, s.ia = 1, s.frame = 2; }, {"en_boss10q:10 (100,50)"}},
        {"type 428 dir 6 sprite 2", [](c_pats& s) { s.kind = 428, s.dir = 6, s.sprite = 2, s.frame = 1; },
         {"en_boss9k1:16 (100,50) add"}},
        {"type 428 dir 3", [](c_pats& s) { s.kind = 428, s.dir = 3; }, {}},
        {"type 435 by direction", [](c_pats& s) { s.kind = 435, s.dir = 2, s.frame = 1; }, {"en_boss9k1:11 (100,50)"}},
        {"type 435 past its image", [](c_pats& s) { s.kind = 435, s.dir = 1000; }, {}},
        {"type 436 variant 2", [](c_pats& s) { s.kind = 436, s.variant = 2, s.sprite = 7; }, {"en_boss9k1:7 (100,50)"}},
        {"type 105 from frame 21", [](c_pats& s) { s.kind = 105, s.frame = 21, s.ib = 3; }, {"en_boss10:3 (100,50)"}},
        {"type 108 row 2", [](c_pats& s) { s.kind = 108, s.frame = 1, s.ib = 2; }, {"en_bubble5:9 (100,50) add"}},
        {"type 110 both pieces", [](c_pats& s) { s.kind = 110, s.fe = 1, s.fd = 2, s.ff = 3, s.fc = 4; },
         {"enemy_atlas2_82:0 (1,2) add", "enemy_atlas2_82:0 (3,4) add"}},
        {"type 110 second piece only", [](c_pats& s) { s.kind = 110, s.ib = 1, s.ff = 3, s.fc = 4; },
         {"enemy_atlas2_82:0 (3,4) add"}},
        {"type 439 at fh, fi", [](c_pats& s) { s.kind = 439, s.state = 4, s.fh = 5, s.fi = 6; },
         {"player_effects_3:4 (5,6) add"}},
        {"type 449 dir 1", [](c_pats& s) { s.kind = 449, s.dir = 1, s.ib = 3; }, {"spark:23 (100,50) add"}},
        {"type 454 dir 3", [](c_pats& s) { s.kind = 454, s.dir = 3; }, {}},
        {"type 401 ib 0", [](c_pats& s) { s.kind = 401, s.frame = 2; }, {"player_effects_6:2 (100,50) add"}},
        {"type 401 ib 1", [](c_pats& s) { s.kind = 401, s.ib = 1; }, {}},
        {"type 419 before its hit", [](c_pats& s) { s.kind = 419; }, {}},
        {"type 93 dir 1", [](c_pats& s) { s.kind = 93, s.dir = 1; }, {}},
        {"type 94 variant 1", [](c_pats& s) { s.kind = 94, s.variant = 1; }, {}},
        // The painters called from here.
        {"acid drop, its own layer", [](c_pats& s) { s.kind = 91, s.dir = 1, s.ia = 1, s.state = 2, s.frame = 1; },
         {"en_bubble6:6 (100,50) add"}},
        {"acid drop, the actor layer's", [](c_pats& s) { s.kind = 91, s.dir = 0, s.state = 2; }, {}},
        {"type 92, its own layer", [](c_pats& s) { s.kind = 92, s.ia = 1, s.frame = 3; }, {"enemy_atlas2_24:3 (100,50) add"}},
        {"type 92, the actor layer's", [](c_pats& s) { s.kind = 92, s.ia = 0; }, {}},
        {"moored ship", [](c_pats& s) { s.kind = 446, s.ib = 1; }, {}},
        // Types without pieces.
        {"type 0", [](c_pats& s) { s.kind = 0; }, {}},
        {"type 14", [](c_pats& s) { s.kind = 14; }, {}},
        {"type 400", [](c_pats& s) { s.kind = 400; }, {}},
        {"type 441 (drawn by its screen)", [](c_pats& s) { s.kind = 441; }, {}},
        {"type 461", [](c_pats& s) { s.kind = 461; }, {}},
        {"type -5", [](c_pats& s) { s.kind = -5; }, {}},
        {"type 100000", [](c_pats& s) { s.kind = 100000; }, {}},
    };
    // Each case is drawn separately, and the whole list of lines is compared, so both the number
    // and the order of the pieces count.
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets every clock and network flag a case may set. Without this, a case such as "type
        // 37 blinks off" would carry `anim_clock_2 = 1` into the cases after it.
        anim_clock_2 = anim_clock_3 = anim_clock_4 = anim_clock_6 = 0;
        netplay_active = 0;
        netplay_role = 0;
        steam_running = 0;
        additive_effects = c.effects;
        alt_sprites = c.turning;
        if (c.world) c.world();
        // Starts from type 0 at (100,50). The setup lambdas use the comma operator to assign
        // several fields, including the type, in one statement.
        c_pats shot = shot_at(0);
        c.setup(shot);
        EXPECT_EQ(draw_one(shot), c.expected);
        // Checked after every case, including cases that draw nothing, so a routine that returns
        // early must still leave the state clean.
        expect_clean_state(c.name);
    }
}

// With x 10.7, the row starts at 10 and steps by 26 while the start is at most 296. That gives 10,
// 36, …, 296, which is 12 segments; the glowing check below expects this same count.
TEST_F(ShotDrawing, BarrierRowAndFallingColumnRepeatEvery26Pixels) {
    // The row starts at the whole part of x and runs while a segment stays within x + 300.
    c_pats row = shot_at(39);
    row.x = 10.7f;
    row.variant = 2;
    additive_effects = 0;
    std::vector<std::string> expected;
    for (int sx = 10; sx <= 296; sx += 26) expected.push_back("parasite_atlas_4:2 (" + std::to_string(sx) + ",50)");
    EXPECT_EQ(draw_one(row), expected);
    // With the effects off, the row blinks on `anim_clock_2`; a clock of 1 hides every segment.
    anim_clock_2 = 1;
    EXPECT_TRUE(draw_one(row).empty()) << "flickers off with the clock";

    // `anim_clock_2` is still 1 here. With the effects on, the row is drawn anyway, each segment
    // additive and faded to its scale of 0.5.
    additive_effects = 1;
    row.scale = 0.5f;
    const std::vector<std::string> glowing = draw_one(row);
    ASSERT_EQ(glowing.size(), 12u);
    for (const std::string& line : glowing) EXPECT_NE(line.find(" add a0.5"), std::string::npos) << line;

    // The column runs down from the whole part of y while a segment stays within y + 230.
    c_pats column = shot_at(60);
    // With y 5.5, the column starts at 5 and steps by 26 while the start is at most 235: 5, 31, …,
    // 213, which is 9 segments per case.
    column.y = 5.5f;
    column.dir = 1;
    column.frame = 3;
    struct ColumnCase {
        int effects;
        int clock4;
        int frame;  // -1: nothing drawn
    };
    // Without the effects, `anim_clock_4` values 1 and 3 hide the column, 0 draws frame 3 and 2
    // draws frame 4. With the effects on, clock 1 draws frame 3 and clocks 2 and 3 draw frame 4.
    const ColumnCase cases[] = {{0, 0, 3}, {0, 1, -1}, {0, 2, 4}, {0, 3, -1}, {1, 1, 3}, {1, 2, 4}, {1, 3, 4}};
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "effects " << c.effects << " clock " << c.clock4);
        additive_effects = c.effects;
        anim_clock_4 = c.clock4;
        // A scale of 1 keeps any fade at full alpha, so the expected lines need no " a" suffix.
        column.scale = 1.0f;
        std::vector<std::string> want;
        if (c.frame >= 0) {
            for (int sy = 5; sy <= 235; sy += 26) {
                want.push_back("en_boss8n:" + std::to_string(c.frame) + " (100," + std::to_string(sy) + ")");
            }
        }
        EXPECT_EQ(draw_one(column), want);
        expect_clean_state("column");
    }
}

// The hook and its five lines are always drawn. The two end markers come before them only when
// netplay is active with role 1, and only for the `ib` values 60 and 100 in the cases, not for 80.
TEST_F(ShotDrawing, TetherShowsItsEndMarkersOnlyOnTheOnlineHost) {
    c_pats tether = shot_at(112);
    tether.fb = 140;
    tether.fa = 90;
    tether.sprite = 1;
    // The hook is drawn at (`fb`, `fa`). The lines fan out from the shot's place to points around
    // the hook, white in the middle and greyer toward the outer pair.
    const std::vector<std::string> hook_and_lines = {
        "en_boss34_atlas_33:1 (140,90)",
        "line (100,50)-(140,90) rgb(255,255,255)",
        "line (100,50)-(143,88) rgb(188,188,188)",
        "line (100,50)-(137,88) rgb(188,188,188)",
        "line (100,50)-(146,86) rgb(120,120,120)",
        "line (100,50)-(134,86) rgb(120,120,120)",
    };
    struct Case {
        int active, role, ib;
        std::vector<std::string> markers;
    };
    // Role 2 with netplay active draws no markers, just as netplay off does. For 60 and 100, the
    // markers' frames differ by `ib`: frames 0 and 2 for 60, frames 1 and 3 for 100.
    const Case cases[] = {
        {0, 0, 60, {}},
        {1, 2, 60, {}},
        {1, 1, 60, {"enemy_atlas1_1:0 (100,50)", "enemy_atlas1_1:2 (140,90)"}},
        {1, 1, 100, {"enemy_atlas1_1:1 (100,50)", "enemy_atlas1_1:3 (140,90)"}},
        {1, 1, 80, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << c.active << " role " << c.role << " ib " << c.ib);
        netplay_active = static_cast<uint8_t>(c.active);
        netplay_role = c.role;
        tether.ib = c.ib;
        std::vector<std::string> want = c.markers;
        want.insert(want.end(), hook_and_lines.begin(), hook_and_lines.end());
        EXPECT_EQ(draw_one(tether), want);
        expect_clean_state("tether");
    }
    // The flags are reset here because this test sets them outside the shared reset of the piece
    // table.
    netplay_active = 0;
    netplay_role = 0;
}

TEST_F(ShotDrawing, AcidDropAndType92DrawOnTheLayerTheyNameOnly) {
    additive_effects = 1;
    c_pats drop = shot_at(91);
    drop.state = 1;
    drop.frame = 2;
    struct Case {
        int dir, ia, layer;
        std::vector<std::string> expected;
    };
    // Each drop draws only when the layer argument matches the layer its fields select: `dir` 0
    // with `ia` 0 on layer 0 draws `en_bubble4`, and `dir` 3 with `ia` 1 on layer 3 draws
    // `en_bubble6`. The wrong layer, `dir` 1, or `ia` 2 draws nothing.
    const Case cases[] = {
        {0, 0, 0, {"en_bubble4:9 (100,50) add"}},
        {3, 1, 3, {"en_bubble6:9 (100,50) add"}},
        {3, 1, 0, {}},
        {1, 1, 3, {}},
        {0, 2, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dir " << c.dir << " ia " << c.ia << " layer " << c.layer);
        drop.dir = c.dir;
        drop.ia = c.ia;
        draw_acid_drop(drop, c.layer);
        EXPECT_EQ(drawn(), c.expected);
        expect_clean_state("acid drop");
    }
    // Back on the layer-0 drop, only the frame is moved past the range that has rows.
    drop.dir = 0;
    drop.ia = 0;
    drop.frame = 3;  // rows 0..2 only
    draw_acid_drop(drop, 0);
    EXPECT_TRUE(drawn().empty());

    c_pats blob = shot_at(92);
    blob.frame = 4;
    additive_effects = 0;
    // With the effects off, the type-92 piece is drawn without blending. With `ia` 0 it is drawn
    // on layer 0 and not on layer 1.
    draw_shot_type_92(blob, 0);
    EXPECT_EQ(drawn(), std::vector<std::string>{"enemy_atlas2_24:4 (100,50)"});
    draw_shot_type_92(blob, 1);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(ShotDrawing, BulavaFrameFollowsItsPhase) {
    struct Case {
        int ib;
        int frame;  // -1: nothing
    };
    // Phases 1 to 4 draw frames 3 to 6, that is `ib` + 2. Phases 0 and 5 draw nothing.
    const Case cases[] = {{1, 3}, {2, 4}, {3, 5}, {4, 6}, {0, -1}, {5, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ib);
        c_pats shot = shot_at(53);
        shot.ib = c.ib;
        shot.state = 3;
        shot.fb = 12;
        shot.fa = 34;
        // `draw_bulava_shot` reads the current enemy shot, so the case's shot is installed there.
        // The piece is drawn at (`fb`, `fa`), not at (x, y).
        current_enemy_shot = std::make_shared<c_pats>(shot);
        draw_bulava_shot();
        std::vector<std::string> want;
        if (c.frame >= 0) want.push_back("en_bulava:" + std::to_string(c.frame) + " (12,34)");
        EXPECT_EQ(drawn(), want);
    }
}

TEST_F(ShotDrawing, ShipRocksWhileSailingAndHoldsItsHullMoored) {
    // Phases 0: the hull and the flag sit one pixel low while sailing; the sails sway by the
    // sines and cosines of their offset phases.
    c_pats ship = shot_at(446);
    ship.frame = 2;
    struct Expected {
        const char* slot;
        int frame;
        float x, y;
    };
    // The first piece sits at y 51, one below the shot's 50, and the last at 91. The mooring check
    // below expects these same two pieces at 50 and 90.
    const Expected sailing[] = {
        {"ed_atlas_15", 0, 216.0f, 51.0f},
        {"ed_atlas_16", 0, 203.01519f, 66.17365f},
        {"ed_atlas_17", 0, 181.23396f, 72.53209f},
        {"ed_atlas_18", 0, 100.0f, 60.0f},
        {"ed_atlas_19", 2, 362.0f, 91.0f},
    };
    // Drawn through the type dispatch for type 446, so this checks that `draw_enemy_shot` reaches
    // the ship painter with the sailing phase.
    current_enemy_shot = std::make_shared<c_pats>(ship);
    draw_enemy_shot();
    const Array<c_DrawRecord>& records = fw_draw_record();
    ASSERT_EQ(records.size(), std::size(sailing));
    for (size_t i = 0; i < std::size(sailing); ++i) {
        SCOPED_TRACE(sailing[i].slot);
        // Only the "slot:frame" text before the first space is compared. The positions carry more
        // digits than `number` prints, so they are checked with a tolerance on the next lines.
        EXPECT_EQ(describe(records[i]).substr(0, describe(records[i]).find(' ')),
                  std::string(sailing[i].slot) + ":" + std::to_string(sailing[i].frame));
        EXPECT_NEAR(records[i].x, sailing[i].x, 1e-3);
        EXPECT_NEAR(records[i].y, sailing[i].y, 1e-3);
    }
    fw_draw_record_clear();

    // Moored, the hull and the last piece lose their one-pixel drop (50 and 90). The second piece
    // still sits at its swayed height.
    ship.ib = 1;
    draw_ship(ship);
    const Array<c_DrawRecord>& moored = fw_draw_record();
    ASSERT_EQ(moored.size(), 5u);
    EXPECT_FLOAT_EQ(moored[0].y, 50.0f);
    EXPECT_FLOAT_EQ(moored[4].y, 90.0f);
    EXPECT_NEAR(moored[1].y, 66.17365f, 1e-3);
}

TEST_F(ShotDrawing, EveryTypeLeavesTheDrawingStateAndTheShotAsTheyWere) {
    // Each setting fixes the effects option, the turned sprites, netplay, the network role and the
    // Steam flag for the whole sweep.
    struct Setting {
        int effects, turning, active, role, steam;
    };
    const Setting settings[] = {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 1, 0, 0, 1}, {1, 1, 1, 1, 1}, {0, 1, 1, 2, 1}};
    for (const Setting& s : settings) {
        additive_effects = s.effects;
        alt_sprites = s.turning;
        netplay_active = static_cast<uint8_t>(s.active);
        netplay_role = s.role;
        steam_running = s.steam;
        // 5 settings × 472 types × 6 states × 3 values gives 42,480 draws. Each draw is checked
        // for a clean drawing state, an unchanged random seed and every field of the current shot
        // left as it was set.
        for (int type = -1; type <= 470; ++type) {
            for (int state = 0; state <= 5; ++state) {
                for (int value = 0; value <= 2; ++value) {
                    c_pats shot = shot_at(type);
                    shot.state = state;
                    shot.frame = value;
                    // One value fills every small selector field together, so each type is drawn
                    // once with all of them at 0, once at 1 and once at 2.
                    shot.ia = shot.ib = shot.dir = shot.variant = shot.sprite = shot.hit = value;
                    // Half values for the fade and placement fields, so routines that fade or
                    // scale by them take their partial-alpha paths.
                    shot.fa = 0.5f;
                    shot.scale = 0.5f;
                    shot.fh = 0.5f;
                    current_enemy_shot = std::make_shared<c_pats>(shot);
                    const int seed = random_seed;
                    draw_enemy_shot();
                    const std::string what = "type " + std::to_string(type) + " state " + std::to_string(state);
                    expect_clean_state(what);
                    EXPECT_EQ(random_seed, seed) << what;
                    for (const RecordField<c_pats>& field : shot_fields()) {
                        std::visit(
                            [&](auto member) { EXPECT_EQ(shot.*member, (*current_enemy_shot).*member) << what << " " << field.name; },
                            field.member);
                    }
                    // Stops at the first failing draw, so a broken routine reports once instead of
                    // tens of thousands of times.
                    if (::testing::Test::HasFailure()) return;
                }
            }
        }
    }
    // The sweep's draws are dropped before the painters are called directly. Nothing below reads
    // the record; only the state check follows.
    fw_draw_record_clear();
    for (int ib : {0, 1, 2}) {
        c_pats shot = shot_at(446);
        shot.ib = ib;
        draw_ship(shot);
        current_enemy_shot = std::make_shared<c_pats>(shot);
        draw_bulava_shot();
        // Layer 1 is included along with 0 and 3, so each painter is also called on a layer it has
        // no piece for.
        for (int layer : {0, 1, 3}) {
            draw_acid_drop(shot, layer);
            draw_shot_type_92(shot, layer);
        }
        expect_clean_state("painters");
    }
    netplay_active = 0;
    netplay_role = 0;
    steam_running = 0;
}

// ---- The layer ---------------------------------------------------------------------------------------

std::shared_ptr<c_pats> add_shot(int type, int state, int variant, int frame) {
    // The x is ten times the frame, so every shot in the layer test can be told apart in the
    // record by its x: frame 1 is at 10 and frame 9 at 90.
    std::shared_ptr<c_pats> shot = spawn_enemy_shot(type, 10 * frame, 5, state, 0.0f, frame, variant, 0.0f, 0, 0, 0);
    return shot;
}

TEST_F(ShotDrawing, LayerDrawsEveryShotThenTheCoveringGlowsWalkByWalk) {
    // The effects are on, so every glow in the walks is drawn additively. The last part of this
    // test switches them off.
    additive_effects = 1;
    // Listed so that list order and walk order disagree: the record must follow the walks.
    add_shot(406, 0, 0, 1);
    add_shot(403, 0, 8, 2);
    // A type-403 shot with variant 7 draws nothing, while the one with variant 8, at x 20, appears
    // in the fifth walk.
    add_shot(403, 0, 7, 3);   // hidden: its first eight steps
    add_shot(402, 0, 1, 4);
    add_shot(402, 2, 0, 5);   // landed: the foreground actor layer draws it
    // Type 109 at x 60 appears only in the second walk, as its flash.
    add_shot(109, 1, 0, 6);
    add_shot(100, 0, 0, 7);
    add_shot(7, 1, 0, 8);
    const std::shared_ptr<c_pats> last = add_shot(9, 1, 0, 9);
    spawn_actor(1, 2, 112, 10, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0);
    // The third walk draws a glow only for these actors with 1 or 2 in this field; the actor with
    // 3 is skipped.
    spawn_actor(1, 2, 112, 11, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0);  // neither 1 nor 2: nothing
    const std::shared_ptr<c_med> last_actor = spawn_actor(3, 4, 117, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

    // The expected record follows the order of the walks, not the order of the list. Type 406 was
    // added first but is drawn last, and types 7 and 9 from the end of the list come first.
    draw_shot_layer();
    const std::vector<std::string> want = {
        // 1: every shot by its type
        "player_effects_5:8 (80,5) add",
        "player_effects_1:9 (90,5)",
        // 2: type 109's flash, type 100
        "player_effects_5:6 (60,5) add",
        "en_boss9_atlas_26:7 (70,5)",
        // 3: the actor glows
        "player_effects_5:10 (1,2) add",
        "enemy_atlas2_47:12 (3,4) add",
        // 4: type 402 in flight
        "player_effects_5:4 (40,5) add",
        // 5: type 403 from its eighth step
        "player_effects_6:2 (20,5) add",
        // 6: type 406
        "player_effects_6:1 (10,5) add",
    };
    EXPECT_EQ(drawn(), want);
    expect_clean_state("layer");
    // The walks leave the current shot and the current actor on the last ones in their lists. Code
    // that runs after the layer sees these objects, not whatever was current before.
    EXPECT_EQ(current_enemy_shot, last);
    EXPECT_EQ(current_actor, last_actor);

    // The same layer with the effects off must still draw, but no record may be additive.
    additive_effects = 0;
    draw_shot_layer();
    for (const std::string& line : drawn()) EXPECT_EQ(line.find(" add"), std::string::npos) << line;
}

// With nothing in the lists, no walk visits an object, so the current shot set before the call is
// still current afterward.
TEST_F(ShotDrawing, LayerOverEmptyListsDrawsNothingAndMovesNoCurrentObject) {
    const auto before = std::make_shared<c_pats>();
    current_enemy_shot = before;
    draw_shot_layer();
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(current_enemy_shot, before);
}

}  // namespace test_shot_drawing
}  // namespace zv
