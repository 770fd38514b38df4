// The per-frame render: the world layers in their order and areas, the camera translation (the
// online client's from the host's camera), the client's blanking, the front-end screens, the
// loading screen from the boot step, the online banners, the contrast overlay, and the steps of
// the render operation around them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/entities.h"
#include "data/globals.h"
#include "frontend/ending.h"
#include "frontend/game_over.h"
#include "frontend/status_panel.h"
#include "frontend/title.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "shell/base.h"
#include "shell/game_flow.h"
#include "shell/render.h"
#include "shell/render_target.h"
#include "shell/shell_state.h"
#include "shell/shell_test_support.h"
#include "shell/sprite_draw.h"
#include "steam/netplay.h"
#include "support/test_host.h"

namespace zv {
namespace test_render {

using Passes = std::vector<std::string>;

// The 21 world layers back to front, each with the one area it is limited to (0: every area).
struct Layer {
    const char* name;
    // An area of 0 means the layer draws in every area. Any other value limits the layer to that
    // single area.
    int area;
};
// The order of this array is the exact order in which draw_frame_layers must record the passes.
const Layer world_layers[] = {
    {"draw_area1_backdrop", 0},  {"draw_area2_backdrop", 2},     {"draw_area3_props", 3},
    {"draw_area4_backdrop", 0},  {"draw_area5_backdrop", 0},     {"draw_area6_backdrop", 6},
    {"draw_area7_backdrop", 7},  {"draw_ending", 0},             {"draw_area6_depth_sorted", 6},
    {"draw_actor_layer", 0},     {"draw_particles_and_player_shots", 0}, {"draw_particles", 0},
    {"draw_players", 0},         {"draw_powerup_list", 0},       {"draw_area3_miniboss", 0},
    {"draw_foreground_props", 0}, {"draw_trail_sparks", 0},      {"draw_shot_layer", 0},
    {"draw_foreground_actors", 0}, {"draw_player_hud", 0},       {"draw_host_sprite_list", 0},
};
// These screen passes follow the world layers in every area, always in this order, even when their
// lists are empty.
const Passes front_end_screens = {"draw_pause_menu", "draw_status_panels", "draw_game_over_screen", "c_Intro::draw"};

// Counts records of one kind across the whole draw record. Callers that need a fresh count must
// clear the record first.
int count_of(c_DrawRecord::Kind kind) {
    int n = 0;
    for (const c_DrawRecord& r : fw_draw_record()) n += r.kind == kind ? 1 : 0;
    return n;
}

// A clean world after the boot with the lists made, the render device set as in the host's render
// pass and the draw record on.
class RenderTest : public test::RecordedDrawingTest {
protected:
    // The host's level-frame byte is set to 50, well past the client's blanking threshold of below
    // 8. Boot step 60 is past the loading screen, which ends at step 50. Together these keep the
    // plain layer tests free of blanking and loading draws.
    void SetUp() override {
        RecordedDrawingTest::SetUp();
        // If the base fixture already failed fatally, the rest of the setup is skipped.
        if (HasFatalFailure()) return;
        game_state = 11;
        steam_running = 0;
        netplay_active = 0;
        netplay_role = 0;
        netplay_silence_frames = 0;
        netplay_draw_count = 0;
        handover_status = 0;
        partner_left = 0;
        cannot_continue = 0;
        netplay_in_packet = NetplayFramePacket{};
        netplay_out_packet = NetplayFramePacket{};
        netplay_in_packet.poke_u8(k_packet_level_frame, 50);
        create_entity_lists();
        boot_step = 60;
        current_area = 1;
    }

    void go_online(int role) {
        steam_running = 1;
        netplay_active = 1;
        netplay_role = role;
    }

    // The application object that every render call in these tests draws through.
    c_base app;
};

// For each area, the expected list keeps the layers tagged 0 or that area, then adds the screens.
// For example, area 3 gains draw_area3_props but not draw_area2_backdrop. draw_area3_miniboss is
// tagged 0, so it appears in every area.
TEST_F(RenderTest, WorldLayersRunInOrderEachLimitedToItsArea) {
    for (int area = 1; area <= 7; ++area) {
        SCOPED_TRACE("area " + std::to_string(area));
        current_area = area;
        Passes expected;
        for (const Layer& layer : world_layers) {
            if (layer.area == 0 || layer.area == area) expected.emplace_back(layer.name);
        }
        expected.insert(expected.end(), front_end_screens.begin(), front_end_screens.end());
        test::PassRecorder recorder;
        draw_frame_layers(app);
        EXPECT_EQ(recorder.passes, expected);
    }
}

// The camera is cut toward zero and then negated, so -3.5 and 7.9 give 3 and -7. A client in play
// states 8 or 14 uses the host's packet camera. In states 1 and 16 it uses its own. In state 17 it
// adds both: -(5 + 500) = -505 and -(6 + 40) = -46.
TEST_F(RenderTest, CameraTranslationInWholePixelsAndTheClientsFromTheHostCamera) {
    struct Case {
        const char* what;
        int role;  // 0 one machine
        int state;
        float own_x, own_y;
        int host_x, host_y;
        float tx, ty;  // translation in force while the layers draw
    };
    const Case cases[] = {
        {"one machine, cut toward zero", 0, 11, -3.5f, 7.9f, 0, 0, 3, -7},
        {"online host uses its own camera", 1, 7, 120.7f, 30.2f, 900, 900, -120, -30},
        {"client in play follows the host", 2, 8, 5.5f, 6.5f, 500, 40, -500, -40},
        {"client on its title", 2, 1, 5.5f, 6.5f, 500, 40, -5, -6},
        {"client in the ending", 2, 16, 5.5f, 6.5f, 500, 40, -5, -6},
        {"client in game over: both", 2, 17, 5.5f, 6.5f, 500, 40, -505, -46},
        {"client, negative host camera", 2, 14, 0, 0, -20, -300, 20, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.role != 0) go_online(c.role);
        game_state = c.state;
        camera_x = c.own_x;
        camera_y = c.own_y;
        netplay_in_packet.poke_s16(k_packet_camera_x, c.host_x);
        netplay_in_packet.poke_s16(k_packet_camera_y, c.host_y);
        // The matrix is reset to identity so the captured translation is only what the render set.
        // The 1e9 values below make the check fail if draw_actor_layer never ran.
        fw_set_matrix(1, 0, 0, 1, 0, 0);
        float tx = 1e9f, ty = 1e9f;
        test::PassRecorder recorder;
        recorder.stand_in = [&](const std::string& pass) {
            if (pass == "draw_actor_layer") tx = fw_graphics_context->tx, ty = fw_graphics_context->ty;
        };
        draw_frame_layers(app);
        EXPECT_EQ(tx, c.tx);
        EXPECT_EQ(ty, c.ty);
    }
}

// A client blanks when the host's level-frame byte, read as signed, is below 8 (0xF0 reads as
// -16), unless a front-end screen exists. It also blanks when the host reports game over, even
// under a panel. A host or a single machine never blanks.
TEST_F(RenderTest, TheOnlineClientBlanksTheWorldWhileTheHostLevelStartsOrIsOver) {
    struct Case {
        const char* what;
        int role;
        int host_level_frame;  // the byte as received
        const char* screen;    // a front-end object that exists, or ""
        int host_game_over;
        int clears;
    };
    const Case cases[] = {
        {"client, host level frame 7", 2, 7, "", 0, 1},
        {"client, host level frame 8", 2, 8, "", 0, 0},
        {"client, host level frame read signed", 2, 0xF0, "", 0, 1},
        {"client, frame 3 under a status panel", 2, 3, "panel", 0, 0},
        {"client, frame 3 under a game-over screen", 2, 3, "game over", 0, 0},
        {"client, frame 3 under the title", 2, 3, "title", 0, 0},
        {"client, frame 3 under the ending", 2, 3, "ending", 0, 0},
        {"client, host in game over", 2, 60, "", 1, 1},
        {"client, host in game over under a panel", 2, 60, "panel", 1, 1},
        {"host never blanks", 1, 3, "", 1, 0},
        {"one machine never blanks", 0, 3, "", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp is rerun for each case to rebuild the lists and packets, so screens added in one
        // case do not carry into the next.
        SetUp();
        level_frame = 50;  // this machine's own level is past its first, black frames
        if (c.role != 0) go_online(c.role);
        netplay_in_packet.poke_u8(k_packet_level_frame, c.host_level_frame);
        netplay_in_packet.poke_u8(k_packet_gameover_started, c.host_game_over);
        const std::string screen = c.screen;
        if (screen == "panel") status_panel_list->add_last(std::make_shared<c_sov>());
        if (screen == "game over") gameover_list->add_last(std::make_shared<c_gamo>());
        if (screen == "title") intro_list->add_last(std::make_shared<c_Intro>());
        if (screen == "ending") ending_list->add_last(std::make_shared<c_Ending>());
        std::map<std::string, int> clears_before;
        test::PassRecorder recorder;
        recorder.stand_in = [&](const std::string& pass) { clears_before[pass] = count_of(c_DrawRecord::Kind::clear); };
        draw_frame_layers(app);
        // The ending's layer, among the world's layers, starts its picture black before the
        // blanking; the title's and the game-over screen's passes start theirs black after it.
        const int ending_clear = screen == "ending" ? 1 : 0;
        EXPECT_EQ(clears_before["draw_host_sprite_list"], ending_clear);
        const int screen_clear = screen == "title" || screen == "game over" ? 1 : 0;
        EXPECT_EQ(clears_before["draw_pause_menu"], c.clears + ending_clear)
            << "the blanking stands between the layers and the screens";
        EXPECT_EQ(count_of(c_DrawRecord::Kind::clear), c.clears + ending_clear + screen_clear);
    }
}

// The bar draws step + 1 cells, at x = 80 + 3i and y 140, using frames 0 to i. Step 49 gives 50
// cells, with the last at 80 + 147 = 227. From step 50 on, neither the bar nor its background
// draws.
TEST_F(RenderTest, LoadingBarHasOneCellPerBootStepUntilStep50) {
    img_loading = fw_image_from_surface(50, 0, fw_create_surface(150, 10));
    img_loading2 = fw_image_from_surface(1, 0, fw_create_surface(320, 240));
    ASSERT_NE(img_loading, nullptr);
    ASSERT_NE(img_loading2, nullptr);
    struct Case {
        int step;
        int cells;
        float last_x;
    };
    const Case cases[] = {{0, 1, 80}, {1, 2, 83}, {49, 50, 227}, {50, 0, 0}, {51, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        boot_step = c.step;
        fw_draw_record_clear();
        draw_frame_layers(app);
        std::vector<const c_DrawRecord*> cells;
        int backgrounds = 0;
        for (const c_DrawRecord& r : fw_draw_record()) {
            // A background record found after any cell would mean the background covered the bar,
            // which the check below rejects.
            if (r.image == img_loading.get()) cells.push_back(&r);
            if (r.image == img_loading2.get()) {
                EXPECT_TRUE(cells.empty()) << "the background goes under the bar";
                EXPECT_EQ(r.x, 0);
                EXPECT_EQ(r.y, 0);
                ++backgrounds;
            }
        }
        EXPECT_EQ(backgrounds, c.cells > 0 ? 1 : 0);
        ASSERT_EQ(static_cast<int>(cells.size()), c.cells);
        for (int i = 0; i < c.cells; ++i) {
            EXPECT_EQ(cells[static_cast<size_t>(i)]->frame, i);
            EXPECT_EQ(cells[static_cast<size_t>(i)]->x, 80 + 3 * i);
            EXPECT_EQ(cells[static_cast<size_t>(i)]->y, 140);
        }
        if (c.cells > 0) {
            EXPECT_EQ(cells.back()->x, c.last_x);
        }
    }
}

// With both loading images left null, a loading-screen step must draw no surface at all, instead
// of trying to draw the missing images.
TEST_F(RenderTest, LoadingScreenWithSlotsNotLoadedDrawsNothing) {
    boot_step = 10;  // the two images are null, as when their files did not decode
    draw_frame_layers(app);
    EXPECT_EQ(count_of(c_DrawRecord::Kind::surface_rect) + count_of(c_DrawRecord::Kind::surface), 0);
}

// The grey is 60 + 7 times the contrast, and the alpha is 0.5 - 0.05 times the contrast. For
// example, contrast 4 gives grey 88 and alpha 0.3. The overlay is the single rect, drawn last over
// the full 320 by 240 screen.
TEST_F(RenderTest, ContrastOverlayGreyAndAlphaPerContrastValue) {
    struct Case {
        int contrast;
        float grey;
        float alpha;
    };
    const Case cases[] = {{0, 60, 0.5f},   {1, 67, 0.45f}, {2, 74, 0.4f},  {3, 81, 0.35f}, {4, 88, 0.3f}, {5, 95, 0.25f},
                          {6, 102, 0.2f}, {7, 109, 0.15f}, {8, 116, 0.1f}, {9, 123, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contrast);
        contrast = c.contrast;
        // A camera of 40 paired with an expected translation of 0 shows that the overlay is drawn
        // in screen space.
        camera_x = 40;  // the overlay ignores the camera
        fw_set_matrix(1, 0, 0, 1, 0, 0);
        fw_draw_record_clear();
        draw_frame_layers(app);
        ASSERT_EQ(count_of(c_DrawRecord::Kind::rect), 1);
        const c_DrawRecord& r = fw_draw_record().back();
        EXPECT_EQ(r.kind, c_DrawRecord::Kind::rect);
        EXPECT_EQ(r.x, 0);
        EXPECT_EQ(r.y, 0);
        EXPECT_EQ(r.x2, 320);
        EXPECT_EQ(r.y2, 240);
        EXPECT_EQ(r.tx, 0);
        EXPECT_EQ(r.color_r, c.grey);
        EXPECT_EQ(r.color_g, c.grey);
        EXPECT_EQ(r.color_b, c.grey);
        EXPECT_FLOAT_EQ(r.alpha, c.alpha);
        // And the drawing state is left white and opaque.
        EXPECT_EQ(fw_graphics_context->color_r, 255);
        EXPECT_EQ(fw_graphics_context->alpha, 1.0f);
    }
}

// At contrast 10 no overlay is drawn, and the colour and alpha set before the render survive
// unchanged.
TEST_F(RenderTest, ContrastTenDrawsNoOverlayAndLeavesColourAndAlpha) {
    contrast = 10;
    fw_set_color(10, 20, 30);
    fw_set_alpha(0.6f);
    draw_frame_layers(app);
    EXPECT_EQ(count_of(c_DrawRecord::Kind::rect), 0);
    EXPECT_EQ(fw_graphics_context->color_r, 10);
    EXPECT_EQ(fw_graphics_context->color_b, 30);
    EXPECT_FLOAT_EQ(fw_graphics_context->alpha, 0.6f);
}

// ---- Online banners ------------------------------------------------------------------------------

struct Line {
    float first_x;  // left edge of the first glyph
    float y;
    std::u16string text;
    // Lines compare by start position and text only, which is what the banner expectations
    // describe.
    bool operator==(const Line& o) const { return first_x == o.first_x && y == o.y && text == o.text; }
};
// Lets gtest print a Line in failure messages, narrowing each UTF-16 unit to char.
void PrintTo(const Line& l, std::ostream* os) {
    *os << "{" << l.first_x << "," << l.y << " \"" << std::string(l.text.begin(), l.text.end()) << "\"}";
}

// The lines of bitmap-font text in the draw record, glyph by glyph.
std::vector<Line> text_lines() {
    // Glyphs are identified by the symbols image. Frame plus 32 turns a glyph index back into its
    // character, so frame 0 is code 32. A new line starts when y changes or a glyph lands left of
    // the current line's start.
    std::vector<Line> lines;
    for (const c_DrawRecord& r : fw_draw_record()) {
        if (r.image != img_symbols.get()) continue;
        if (lines.empty() || lines.back().y != r.y || r.x < lines.back().first_x) lines.push_back({r.x, r.y, u""});
        lines.back().text += static_cast<char16_t>(r.frame + 32);
    }
    return lines;
}

class BannerTest : public RenderTest {
protected:
    // The symbols image is built with 96 frames, so banner glyphs have an image to draw and
    // text_lines can find them.
    void SetUp() override {
        RenderTest::SetUp();
        img_symbols = fw_image_from_surface(96, 0, fw_create_surface(96, 1));
        ASSERT_NE(img_symbols, nullptr);
    }
};

// From these cases: the pause banner needs a paused game, and the silence banner needs more than
// 500 frames of silence. A host reads partner status 2 or 3 as continued, while a client reads 1.
// "Left" needs a panel or game-over screen and wins over "continued". cannot_continue adds a
// second line at y 205.
TEST_F(BannerTest, BannersByPauseSilenceAndHandOver) {
    struct Case {
        const char* what;
        int role;  // 0 one machine
        int paused, silence;
        const char* screen;  // "panel", "game over", "both" or ""
        int handover, partner_status, left, cannot;
        std::vector<Line> lines;
    };
    const Case cases[] = {
        {"one machine shows none", 0, 1, 900, "panel", 1, 3, 1, 1, {}},
        {"host paused", 1, 1, 0, "", 0, 0, 0, 0, {{68, 220, u"Press M to send a message"}}},
        {"host, no word from the client", 1, 0, 501, "", 0, 0, 0, 0, {{75, 30, u"No response from player 2"}}},
        {"client, no word from the host", 2, 0, 501, "", 0, 0, 0, 0, {{75, 30, u"No response from player 1"}}},
        {"silence of 500 is still quiet", 2, 0, 500, "", 0, 0, 0, 0, {}},
        {"host waits on its panel", 1, 0, 0, "panel", 1, 0, 0, 0, {{99, 220, u"Waiting for player 2"}}},
        {"client waits on its panel", 2, 0, 0, "panel", 2, 0, 0, 0, {{99, 220, u"Waiting for player 1"}}},
        {"waiting needs a panel", 1, 0, 0, "game over", 1, 0, 0, 0, {}},
        {"host sees the client continue", 1, 0, 0, "game over", 0, 3, 0, 0, {{57, 220, u"Player 2 has continued the game"}}},
        {"host sees the client's panel waiting", 1, 0, 0, "game over", 0, 2, 0, 0, {{57, 220, u"Player 2 has continued the game"}}},
        {"host: partner status 1 is not a continue", 1, 0, 0, "game over", 0, 1, 0, 0, {}},
        {"client sees the host's panel waiting", 2, 0, 0, "game over", 0, 1, 0, 0, {{57, 220, u"Player 1 has continued the game"}}},
        {"client: partner status 2 is not a continue", 2, 0, 0, "game over", 0, 2, 0, 0, {}},
        {"host: the client left", 1, 0, 0, "panel", 0, 4, 1, 0, {{68, 220, u"Player 2 has left the game"}}},
        {"client: the host left, no continue", 2, 0, 0, "game over", 0, 4, 1, 1,
         {{68, 220, u"Player 1 has left the game"}, {62, 205, u"You can't continue the game!"}}},
        {"left wins over continued", 1, 0, 0, "game over", 0, 3, 1, 0, {{68, 220, u"Player 2 has left the game"}}},
        {"left needs a panel or game-over screen", 1, 0, 0, "", 0, 4, 1, 1, {}},
        {"paused and silent at once", 1, 1, 600, "", 0, 0, 0, 0,
         {{68, 220, u"Press M to send a message"}, {75, 30, u"No response from player 2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.role != 0) go_online(c.role);
        paused = c.paused;
        netplay_silence_frames = c.silence;
        const std::string screen = c.screen;
        if (screen == "panel" || screen == "both") status_panel_list->add_last(std::make_shared<c_sov>());
        if (screen == "game over" || screen == "both") gameover_list->add_last(std::make_shared<c_gamo>());
        handover_status = c.handover;
        // The partner's hand-over status travels in the incoming packet as a 32-bit value.
        netplay_in_packet.poke_s32(k_packet_handover_status, c.partner_status);
        partner_left = static_cast<uint8_t>(c.left);
        cannot_continue = static_cast<uint8_t>(c.cannot);
        // A camera of 300 paired with an expected glyph translation of 0 checks that banners are
        // placed on the screen.
        camera_x = 300;  // banners stand on the screen, not in the level
        draw_frame_layers(app);
        EXPECT_EQ(text_lines(), c.lines);
        for (const c_DrawRecord& r : fw_draw_record()) {
            if (r.image == img_symbols.get()) {
                EXPECT_EQ(r.tx, 0);
            }
        }
    }
}

// The pause box and the silence box each sit one pixel left of their text and are filled black.
// The "Waiting for player 2" glyphs, drawn after both, must come out white rather than in the 200
// set before the render.
TEST_F(BannerTest, OnlyThePauseAndSilenceBannersSetTheirColours) {
    go_online(1);
    paused = 1;
    netplay_silence_frames = 501;
    status_panel_list->add_last(std::make_shared<c_sov>());
    handover_status = 1;
    fw_set_color(200, 100, 50);
    draw_frame_layers(app);
    struct Expected {
        float x, y, w, h;
    };
    // Expected boxes: x and y are the corner, and the record's x2 and y2 hold the width and
    // height.
    const Expected boxes[] = {{67, 220, 177, 13}, {74, 30, 170, 13}};
    int box = 0;
    for (const c_DrawRecord& r : fw_draw_record()) {
        if (r.kind != c_DrawRecord::Kind::rect) continue;
        ASSERT_LT(box, 2);
        EXPECT_EQ(r.x, boxes[box].x);
        EXPECT_EQ(r.y, boxes[box].y);
        EXPECT_EQ(r.x2, boxes[box].w);
        EXPECT_EQ(r.y2, boxes[box].h);
        EXPECT_EQ(r.color_r, 0);
        ++box;
    }
    EXPECT_EQ(box, 2);
    // "Waiting for player 2" comes after both and takes the white they left.
    ASSERT_FALSE(fw_draw_record().empty());
    const c_DrawRecord& last_glyph = fw_draw_record().back();
    EXPECT_EQ(last_glyph.y, 220);
    EXPECT_EQ(last_glyph.color_r, 255);
}

// The hand-over text sets no colour of its own, so its glyphs keep the red of 200 set before the
// render.
TEST_F(BannerTest, HandOverTextKeepsTheColourThePassesLeft) {
    go_online(2);
    status_panel_list->add_last(std::make_shared<c_sov>());
    handover_status = 2;
    fw_set_color(200, 100, 50);
    draw_frame_layers(app);
    ASSERT_EQ(text_lines().size(), 1u);
    for (const c_DrawRecord& r : fw_draw_record()) {
        if (r.image == img_symbols.get()) {
            EXPECT_EQ(r.color_r, 200);
        }
    }
}

// ---- The render operation --------------------------------------------------------------------------

class RenderOperationTest : public RenderTest {
protected:
    // Gives the app a 320 by 240 screen image attached to a new FBO, with the
    // framebuffer-extension state cleared and no FBO target active, so each render starts from the
    // same device state.
    void SetUp() override {
        RenderTest::SetUp();
        forget_framebuffer_extension();
        fbo_target_active = false;
        app.screen_image = fw_image_from_surface(1, fw_default_image_flags, fw_create_surface(320, 240));
        ASSERT_NE(app.screen_image, nullptr);
        app.fbo = std::make_shared<c_FBO>();
        app.fbo->create();
        app.fbo->set_image(app.screen_image);
    }
    // As the host runs it: the window's begin-render, the render, the flush.
    void render() {
        // The same order the host uses: select the graphics device, begin rendering, run
        // on_render, then flush.
        fw_render_device = fw_graphics_device;
        fw_begin_render();
        app.on_render();
        fw_flush_graphics();
    }
};

// Without a title, the render starts with cache_area2_backdrops and draw_boss_parade before the
// first layer, and ends at c_Intro::draw. Once a title object exists, apply_screen_filter runs
// after everything else.
TEST_F(RenderOperationTest, CapturePassesComeBeforeTheLayersAndTheFilterOnlyWithATitle) {
    {
        test::PassRecorder recorder;
        render();
        ASSERT_GE(recorder.passes.size(), 3u);
        EXPECT_EQ(recorder.passes[0], "cache_area2_backdrops");
        EXPECT_EQ(recorder.passes[1], "draw_boss_parade");
        EXPECT_EQ(recorder.passes[2], "draw_area1_backdrop");
        EXPECT_EQ(recorder.passes.back(), "c_Intro::draw");
    }
    intro_list->add_last(std::make_shared<c_Intro>());
    test::PassRecorder recorder;
    render();
    EXPECT_EQ(recorder.passes.back(), "apply_screen_filter");
}

// The screen image must be drawn exactly once per render, at the origin with no shear. In mode 1
// with ini_layout, it uses the full-screen x and y scales and the x offset. In mode 1 without
// ini_layout, the case expects 2 with no offset. In mode 2, the window scale applies to both axes
// and the offset is kept.
TEST_F(RenderOperationTest, ThePreviousPictureIsScaledOntoTheWindowByTheDisplayMode) {
    struct Case {
        const char* what;
        int mode;
        bool ini_layout;
        float full_x, full_y, window;
        int offset;
        float ix, jy, tx;
    };
    const Case cases[] = {
        // 1280 x 1024: stretched to the full width, the height by its own scale.
        {"full screen, 1280 x 1024", 1, true, 4.0f, 1024.0f / 240.0f, 2.0f, 0, 4.0f, 1024.0f / 240.0f, 0.0f},
        {"full screen, centred 4:3", 1, true, 3.0f, 3.0f, 2.0f, 160, 3.0f, 3.0f, 160.0f},
        {"full screen, old settings layout", 1, false, 3.0f, 3.0f, 5.0f, 160, 2.0f, 2.0f, 0.0f},
        {"automatic window", 2, true, 3.0f, 3.0f, 1030.0f / 240.0f, 273, 1030.0f / 240.0f, 1030.0f / 240.0f, 273.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        graphics_mode = c.mode;
        ini_layout = c.ini_layout;
        fullscreen_scale = c.full_x;
        fullscreen_height_scale = c.full_y;
        window_scale = c.window;
        fullscreen_x_offset = c.offset;
        fw_draw_record_clear();
        render();
        int blits = 0;
        for (const c_DrawRecord& r : fw_draw_record()) {
            if (r.image != app.screen_image.get()) continue;
            ++blits;
            EXPECT_FLOAT_EQ(r.ix, c.ix);
            EXPECT_FLOAT_EQ(r.iy, 0.0f);
            EXPECT_FLOAT_EQ(r.jx, 0.0f);
            EXPECT_FLOAT_EQ(r.jy, c.jy);
            EXPECT_FLOAT_EQ(r.tx, c.tx);
            EXPECT_FLOAT_EQ(r.ty, 0.0f);
            EXPECT_FLOAT_EQ(r.x, 0.0f);
            EXPECT_FLOAT_EQ(r.y, 0.0f);
        }
        EXPECT_EQ(blits, 1);
    }
}

// The local draw count always returns to 0. The outgoing packet's draw-count byte is cleared only
// when Steam is running and netplay is active; in the other cases it stays at 37.
TEST_F(RenderOperationTest, EachRenderStartsTheDrawListAfresh) {
    struct Case {
        const char* what;
        int steam, active;
        int packet_count_after;
    };
    const Case cases[] = {
        {"online with Steam", 1, 1, 0},
        {"Steam down: the packet is left alone", 0, 1, 37},
        {"one machine", 1, 0, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        steam_running = c.steam;
        netplay_active = static_cast<uint8_t>(c.active);
        netplay_role = 1;
        netplay_draw_count = 37;
        netplay_out_packet.poke_u8(k_packet_draw_count, 37);
        render();
        EXPECT_EQ(netplay_draw_count, 0);
        EXPECT_EQ(netplay_out_packet.peek_u8(k_packet_draw_count), c.packet_count_after);
    }
}

// On the host, a HUD draw during the render becomes the first word of the outgoing list even
// though 5 words were counted before. The test expects 501 in bits 20 to 28 and 260 in the low ten
// bits.
TEST_F(RenderOperationTest, TheLayersDrawsFillTheHostsListFromItsFirstSlot) {
    // A HUD lock marker (id 501) drawn by a layer stand-in, after an earlier render left 5 words.
    img_lock = fw_image_from_surface(3, 0, fw_create_surface(3, 1));
    go_online(1);
    netplay_draw_count = 5;
    // The camera is set to zero so the drawn position is not shifted by a leftover camera.
    camera_x = 0;
    camera_y = 0;
    test::PassRecorder recorder;
    recorder.stand_in = [](const std::string& pass) {
        if (pass == "draw_player_hud") draw_image_frame(img_lock, 10, 20, 2);
    };
    render();
    ASSERT_EQ(netplay_draw_count, 1);
    // The word is read from the first slot, which shows that the earlier count of 5 was discarded.
    const uint32_t word = netplay_out_packet.peek_u32(k_packet_draw_words);
    EXPECT_EQ((word >> 20) & 0x1FFu, 501u);
    EXPECT_EQ(word & 0x3FFu, 260u);
    EXPECT_EQ(netplay_out_packet.peek_u8(k_packet_draw_count), 1);
}

}  // namespace test_render
}  // namespace zv
