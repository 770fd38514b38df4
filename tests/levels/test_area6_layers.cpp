// Area 6's scenery, read from the render device's draw record: when the floor layer starts, the
// back and front painters by kind, the ground pieces of units, enemies, shots and players, the
// layer's order, the props drawn again over the players and the hanging acid emitters, and the
// props left undrawn far from the view: the same picture and the same record for the client.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor_draw_test_support.h"
#include "actors/unit_grid.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/area6_layers.h"
#include "levels/backdrops.h"
#include "levels/prop.h"
#include "players/player.h"
#include "shell/shell_state.h"
#include "shell/sprite_draw.h"
#include "steam/netplay.h"

namespace zv {
namespace test_area6_layers {

using test::Lines;

class Area6Layers : public test::ActorDrawWorld {
protected:
    void SetUp() override {
        ActorDrawWorld::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        area6_world();
    }
    void area6_world() {
        fresh_world();
        current_area = 6;
        level_frame = 400;
    }

    static Lines floor_lines() {
        fw_draw_record_clear();
        draw_area6_backdrop();
        return drawn();
    }
    static Lines foreground_lines() {
        fw_draw_record_clear();
        draw_foreground_props();
        return drawn();
    }
    static std::shared_ptr<c_player2> place_player(int index, float x, float y, int state) {
        auto p = std::make_shared<c_player2>();
        p->player_index = index;
        p->x = x;
        p->y = y;
        p->base_y = y;
        p->state = state;
        area6_player_list->add_last(p);
        return p;
    }
    static std::shared_ptr<c_unit> place_unit(float x, float y) {
        auto u = std::make_shared<c_unit>();
        u->x = x;
        u->y = y;
        u->side = 1;
        unit_list->add_last(u);
        return u;
    }
};

// ---- When the layer draws ------------------------------------------------------------------------

TEST_F(Area6Layers, TheFloorShowsFromTheFirstFrameOfAreaSix) {
    struct Case {
        int area, frame;
        bool drawn;
    };
    const Case cases[] = {{6, 0, false}, {6, 1, true}, {6, 2, true}, {6, 900, true}, {5, 400, false}, {7, 400, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << ", frame " << c.frame);
        area6_world();
        current_area = c.area;
        level_frame = c.frame;
        place_prop(2, 100, 50);
        place_prop(27, 110, 50);
        place_unit(120, 60);
        place_actor(58, 100, 60);
        place_shot(55, 40, 30)->fc = 20;
        place_player(0, 130, 70, 0);
        const Lines expected = c.drawn ? Lines{"img_level_6_atlas_1 1 (100,50)", "img_en_legs 35 (120,60)",
                                               "img_enemy_atlas2_37 5 (106,71)", "img_en_boss34_atlas_27 4 (40,28)",
                                               "img_player_up_atlas_p1_5 4 (138,80)", "img_level_6_atlas_6 0 (110,50)"}
                                       : Lines{};
        EXPECT_EQ(floor_lines(), expected);
    }
}

// ---- The painters ------------------------------------------------------------------------------------

TEST_F(Area6Layers, EachKindHasItsPainterAndPicture) {
    anim_step_5_8 = 6;
    anim_step_8_4 = 2;
    expect_prop_painters(draw_area6_back_prop, draw_area6_prop, {
        {1, {"img_level_6_atlas_1 0 (100,50)"}, {}},
        {5, {"img_level_6_atlas_1 4 (100,50)"}, {}},
        {6, {"img_level_6_atlas_2 6 (100,50)"}, {}},
        {7, {"img_f_ob3 6 (100,50)"}, {}},
        {8, {"img_level_6_atlas_1 5 (100,50)"}, {}},
        {10, {"img_level_6_atlas_1 7 (100,50)"}, {}},
        {11, {"img_f_ob4 0 (100,50)"}, {}},
        {23, {"img_f_ob4 12 (100,50)"}, {}},
        {24, {"img_level_6_atlas_3 2 (100,50)"}, {}},
        {25, {}, {"img_level_6_atlas_4 2 (100,50)"}},
        {26, {}, {"img_level_6_atlas_5 2 (100,50)"}},
        {33, {"img_level_6_atlas_12 3 (100,50)"}, {"img_level_6_atlas_12 0 (100,50)"}},
        {34, {"img_level_6_atlas_13 3 (100,50)"}, {"img_level_6_atlas_13 0 (100,50)"}},
        {47, {"img_level_6_atlas_26 0 (100,50)"}, {}},
        {51, {"img_level_6_atlas_26 4 (100,50)"}, {}},
        {53, {"img_level_6_atlas_26 5 (100,50)"}, {}},
        {54, {"img_level_6_atlas_26 6 (100,50)"}, {}},
        {55, {}, {"img_level_6_atlas_27 0 (100,50)"}},
        {60, {}, {"img_level_6_atlas_32 0 (100,50)"}},
        {62, {}, {"img_level_6_atlas_33 0 (100,50)"}},
        {63, {}, {"img_level_6_atlas_34 0 (100,50)"}},
        {65, {"img_level_6_atlas_36 0 (100,50)"}, {}},
        {66, {}, {"img_level_6_atlas_37 0 (100,50)"}},
        {67, {"img_level_6_atlas_1 10 (100,50)"}, {}},
        // Foreground only, or nowhere.
        {30, {}, {}},
        {36, {}, {}},
        {52, {}, {}},
        {61, {}, {}},
        {64, {}, {}},
        {68, {}, {}},
        {0, {}, {}},
        {69, {}, {}},
        {-1, {}, {}},
        {1000, {}, {}},
    });
}

// Kinds 27 to 46 but the foreground's 30 and 36 show the atlas piece numbered 21 below; 55 to 60
// the piece 28 below; 11 to 23 the frames of img_f_ob4, 47 to 51 those of img_level_6_atlas_26.
TEST_F(Area6Layers, TheNumberedRunsOfKinds) {
    struct Run {
        int first, last, minus;
        const char* image;
        bool numbered_image;
    };
    const Run runs[] = {{27, 46, 21, "img_level_6_atlas_", true},
                        {55, 60, 28, "img_level_6_atlas_", true},
                        {11, 23, 11, "img_f_ob4", false},
                        {47, 51, 47, "img_level_6_atlas_26", false}};
    for (const Run& run : runs) {
        for (int kind = run.first; kind <= run.last; ++kind) {
            SCOPED_TRACE(kind);
            if (kind == 30 || kind == 36) {
                EXPECT_EQ(painted(draw_area6_prop, kind), Lines{});
                continue;
            }
            const std::string piece = run.numbered_image
                                          ? std::string(run.image) + std::to_string(kind - run.minus) + " 0 (100,50)"
                                          : std::string(run.image) + " " + std::to_string(kind - run.minus) + " (100,50)";
            const bool back = !run.numbered_image;
            const bool pillar = kind == 33 || kind == 34;  // on the floor too, at another frame
            if (!pillar) {
                EXPECT_EQ(painted(draw_area6_back_prop, kind), back ? Lines{piece} : Lines{});
            }
            EXPECT_EQ(painted(draw_area6_prop, kind), back ? Lines{} : Lines{piece});
        }
    }
}

// The pillars 33 and 34 show their foot on the floor, their middle over the ground pieces and their
// top over the players; kinds 52 and 61 are built but drawn by no layer.
TEST_F(Area6Layers, PillarsInAllThreeLayersAndTwoKindsInNone) {
    struct Case {
        int kind;
        Lines floor;
        Lines foreground;
    };
    const Case cases[] = {
        {33, {"img_level_6_atlas_12 3 (200,150)", "img_level_6_atlas_12 0 (200,150)"}, {"img_level_6_atlas_12 4 (200,150)"}},
        {34, {"img_level_6_atlas_13 3 (200,150)", "img_level_6_atlas_13 0 (200,150)"}, {"img_level_6_atlas_13 4 (200,150)"}},
        {52, {}, {}},
        {61, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        area6_world();
        place_prop(c.kind, 200, 150);
        EXPECT_EQ(floor_lines(), c.floor);
        EXPECT_EQ(foreground_lines(), c.foreground);
    }
}

// ---- The ground pieces ---------------------------------------------------------------------------------

TEST_F(Area6Layers, TheGroundPiecesOfEnemiesAndShots) {
    struct Case {
        const char* name;
        int kind;  // an actor kind, or a shot type when shot
        bool shot;
        int ib, frame;
        Lines expected;
    };
    const Case cases[] = {
        {"biogun", 57, false, 0, 0, {"img_en_biogun 17 (100,85)"}},
        {"grid blocker gun", 58, false, 0, 0, {"img_enemy_atlas2_37 5 (106,71)"}},
        {"orb shooter's base at its placing point", 59, false, 0, 0, {"img_enemy_atlas2_37 6 (292,396)"}},
        {"horm", 61, false, 0, 0, {"img_en_horm 3 (105,63)"}},
        {"crate", 66, false, 0, 0, {"img_enemy_atlas2_40 0 (100,60)"}},
        {"mine, by its frame", 67, false, 0, 3, {"img_en_mine 13 (105,70)"}},
        {"kind 68", 68, false, 0, 0, {"img_enemy_atlas2_43 3 (111,70)"}},
        {"boss: its own routine, empty until it is drawn", 71, false, 0, 0, {}},
        {"wreck on its ground line", 115, false, 0, 0, {"img_en_boss8v 1 (100,306)"}},
        {"acid emitter: not on the floor", 63, false, 0, 0, {}},
        {"kind 60: none", 60, false, 0, 0, {}},
        {"mace, small", 53, true, 1, 0, {"img_en_bulava 7 (303,407)"}},
        {"mace, middle", 53, true, 2, 0, {"img_en_bulava 8 (303,407)"}},
        {"mace, large", 53, true, 3, 0, {"img_en_bulava 9 (300,400)"}},
        {"mace, no size", 53, true, 0, 0, {}},
        {"lobbed bomb on its throwing line", 55, true, 0, 0, {"img_en_boss34_atlas_27 4 (40,308)"}},
        {"shot type 54: none", 54, true, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        area6_world();
        if (c.shot) {
            auto s = place_shot(c.kind, 40, 30);
            s->ib = c.ib;
            s->fb = 300;
            s->fa = 400;
            s->fc = 300;
        } else {
            auto a = place_actor(c.kind, 100, 60);
            a->frame = c.frame;
            a->f2 = 300;
            a->f3 = 397;
        }
        EXPECT_EQ(floor_lines(), c.expected);
        expect_plain_state();
    }
}

// A player's shadow follows it; while it dies the shadow stays on the line where it was hit while
// the body is thrown up, and once landed the body lies on the floor over the front props.
TEST_F(Area6Layers, PlayersShadowsAndAFallenBody) {
    struct Case {
        const char* name;
        int index, state, anim_frame;
        float y, base_y;
        Lines expected;
    };
    const std::string shadow = "img_player_up_atlas_p1_5 4 ";
    const Case cases[] = {
        {"standing", 0, 0, 0, 500, 500, {shadow + "(108,510)"}},
        {"walking, player 2: player 1's shadow", 1, 3, 5, 500, 500, {shadow + "(108,510)"}},
        {"thrown up", 0, 9, 1, 470, 500, {shadow + "(108,510)"}},
        {"struck", 1, 9, 0, 500, 512, {shadow + "(108,522)"}},
        {"landed, player 1", 0, 9, 2, 503, 500, {shadow + "(108,510)", "img_level_6_atlas_6 0 (50,50)",
                                                 "img_player_up_atlas_p1_5 2 (100,503)"}},
        {"landed, player 2", 1, 9, 2, 503, 500, {shadow + "(108,510)", "img_level_6_atlas_6 0 (50,50)",
                                                 "img_player_up_atlas_p2_5 2 (100,503)"}},
        {"phase 2 but not dying", 0, 0, 2, 503, 500, {shadow + "(108,513)"}},
        {"in the exit walk", 0, 10, 2, 480, 500, {shadow + "(108,490)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        area6_world();
        place_prop(27, 50, 50);
        auto p = place_player(c.index, 100, c.y, c.state);
        p->anim_frame = c.anim_frame;
        p->base_y = c.base_y;
        Lines expected = c.expected;
        if (std::find(expected.begin(), expected.end(), "img_level_6_atlas_6 0 (50,50)") == expected.end())
            expected.push_back("img_level_6_atlas_6 0 (50,50)");
        EXPECT_EQ(floor_lines(), expected);
    }
}

// Back props, unit feet, actors, shots, players' shadows, front props, fallen bodies; each list in
// its order, and the walks leave each current object on its list's last element.
TEST_F(Area6Layers, TheLayersOrder) {
    place_prop(27, 10, 10);  // front
    place_prop(1, 20, 20);   // back
    place_prop(62, 30, 30);  // front
    place_prop(2, 40, 40);   // back
    place_unit(300, 310);
    place_unit(320, 330);
    place_actor(66, 400, 410);
    place_actor(61, 420, 430);
    place_shot(53, 500, 510)->ib = 3;
    place_player(0, 600, 610, 0);
    auto fallen = place_player(1, 700, 710, 9);
    fallen->anim_frame = 2;
    const Lines expected = {
        "img_level_6_atlas_1 0 (20,20)",      "img_level_6_atlas_1 1 (40,40)",   "img_en_legs 35 (300,310)",
        "img_en_legs 35 (320,330)",           "img_enemy_atlas2_40 0 (400,410)", "img_en_horm 3 (425,433)",
        "img_en_bulava 9 (0,0)",              "img_player_up_atlas_p1_5 4 (608,620)",
        "img_player_up_atlas_p1_5 4 (708,720)", "img_level_6_atlas_6 0 (10,10)",  "img_level_6_atlas_33 0 (30,30)",
        "img_player_up_atlas_p2_5 2 (700,710)",
    };
    EXPECT_EQ(floor_lines(), expected);
    EXPECT_EQ(current_prop, prop_list->last_borrowed());
    EXPECT_EQ(current_unit, unit_list->last_borrowed());
    EXPECT_EQ(current_actor, actor_list->last_borrowed());
    EXPECT_EQ(current_enemy_shot, enemy_shot_list->last_borrowed());
    EXPECT_EQ(current_area6_player, fallen);
}

// ---- Over the players ------------------------------------------------------------------------------

TEST_F(Area6Layers, ForegroundPiecesByKind) {
    struct Case {
        int area, kind;
        Lines expected;
    };
    const Case cases[] = {
        {6, 30, {"img_level_6_atlas_9 0 (100,50)"}},  {6, 36, {"img_level_6_atlas_15 0 (100,50)"}},
        {6, 64, {"img_level_6_atlas_35 0 (100,50)"}}, {6, 68, {"img_level_6_atlas_38 0 (100,50)"}},
        {6, 27, {}},                                  {6, 2, {}},
        {6, 3, {}},  // an area-1 kind with a foreground row there
        {1, 30, {}},                                  {7, 64, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << ", kind " << c.kind);
        area6_world();
        current_area = c.area;
        place_prop(c.kind, 100, 50);
        EXPECT_EQ(foreground_lines(), c.expected);
    }
}

// The acid emitters hang over the players by their state, after the props; the one set into the
// floor at y 2891 is not drawn here. The foreground draws in every frame, the first too.
TEST_F(Area6Layers, HangingAcidEmittersOverThePlayers) {
    struct Case {
        const char* name;
        float y;
        int state;
        Lines expected;
    };
    const Case cases[] = {
        {"state 0", 300, 0, {"img_level_6_atlas_9 0 (10,10)", "img_enemy_atlas2_47 5 (100,300)"}},
        {"state 3", 300, 3, {"img_level_6_atlas_9 0 (10,10)", "img_enemy_atlas2_47 8 (100,300)"}},
        {"state 4: nothing", 300, 4, {"img_level_6_atlas_9 0 (10,10)"}},
        {"state -1: nothing", 300, -1, {"img_level_6_atlas_9 0 (10,10)"}},
        {"on the floor", 2891, 1, {"img_level_6_atlas_9 0 (10,10)"}},
        {"just off the floor", 2891.5f, 1, {"img_level_6_atlas_9 0 (10,10)", "img_enemy_atlas2_47 6 (100,2891.5)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        area6_world();
        level_frame = 0;
        place_actor(63, 100, c.y)->state = c.state;
        place_actor(57, 100, 300);
        place_prop(30, 10, 10);
        EXPECT_EQ(foreground_lines(), c.expected);
    }
    // Only in area 6.
    area6_world();
    current_area = 7;
    place_actor(63, 100, 300);
    EXPECT_EQ(foreground_lines(), Lines{});
}

// ---- Props far from the view --------------------------------------------------------------------------

// With the view at (1000, 1000) and the layers drawing as the online host, a prop is left out only
// when its point lies outside the recording window and its piece misses the view. Pillars (33)
// have been made 400 pixels wide, so from 300 pixels left of the view they still reach into it.
// What is drawn into the view and what is recorded for the client are the same as when every
// piece is drawn.
TEST_F(Area6Layers, PropsFarFromTheViewAreLeftOutWithTheSamePictureAndRecord) {
    struct Place {
        const char* name;
        float x, y;
        bool drawn;       // a 1-pixel piece
        bool wide_drawn;  // the 400-pixel pillar
    };
    const Place places[] = {
        {"in the view", 1100, 1100, true, true},
        {"in the window left of the view", 800, 1100, true, true},
        {"in the window below the view", 1100, 1490, true, true},
        {"on the window's left edge", 750, 1100, false, true},
        {"left of the window", 700, 1100, false, true},
        {"below the window", 1100, 1510, false, false},
        {"above the window", 1100, 740, false, false},
        {"right of the window", 1580, 1100, false, false},
    };
    // The kinds, and the layers they are drawn in: 2 floor, 62 front (recorded), 30 foreground
    // (recorded), 33 all three (its foreground piece recorded).
    const int kinds[] = {2, 62, 30, 33};
    for (const Place& at : places) {
        for (int kind : kinds) {
            SCOPED_TRACE(testing::Message() << at.name << ", kind " << kind);
            area6_world();
            img_level_6_atlas_12->width = 400;
            camera_x = 1000;
            camera_y = 1000;
            steam_running = 1;
            netplay_active = 1;
            netplay_role = 1;
            auto prop = place_prop(kind, at.x, at.y);
            const bool shown = kind == 33 ? at.wide_drawn : at.drawn;

            // Every piece drawn, straight through the painters and the foreground's own picture.
            netplay_out_packet = NetplayFramePacket{};
            netplay_draw_count = 0;
            fw_draw_record_clear();
            current_prop = prop;
            draw_area6_back_prop();
            draw_area6_prop();
            if (kind == 30) draw_image_frame(img_level_6_atlas_9, at.x, at.y, 0);
            if (kind == 33) draw_image_frame(img_level_6_atlas_12, at.x, at.y, 4);
            const Lines every_piece = drawn();
            const int every_count = netplay_draw_count;
            const auto every_words = netplay_out_packet.bytes;
            ASSERT_FALSE(every_piece.empty());

            // The layers.
            netplay_out_packet = NetplayFramePacket{};
            netplay_draw_count = 0;
            fw_draw_record_clear();
            draw_area6_backdrop();
            draw_foreground_props();
            const Lines layers = drawn();
            EXPECT_EQ(netplay_draw_count, every_count);
            EXPECT_EQ(netplay_out_packet.bytes, every_words);
            EXPECT_EQ(layers, shown ? every_piece : Lines{});
        }
    }
}

}  // namespace test_area6_layers
}  // namespace zv
