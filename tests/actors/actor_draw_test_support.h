// A clean world for the actor drawing: every list made and empty, every image slot holding its
// own strip of 64 one-pixel frames (all cut from one surface), the window's render device in
// plain state with its draw record on. What was drawn reads back as one line per draw, so a
// case compares whole pictures at once.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/drawing/actor_drawing.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/globals.h"
#include "data/slots.h"
#include "levels/prop.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "support/recorded_drawing.h"
#include "support/test_host.h"

namespace zv::test {

inline constexpr int k_strip_frames = 64;

class ActorDrawWorld : public RecordedDrawingTest {
protected:
    void SetUp() override {
        RecordedDrawingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        strip_ = fw_create_surface(k_strip_frames, 1);
        ASSERT_NE(strip_, nullptr);
        fresh_world();
    }
    // A clean world again: globals, lists, drawing state, the image strips and an empty record.
    void fresh_world() {
        init_globals();
        create_entity_lists();
        start_plain_recording();
        for (const ImageSlot& s : image_slots) *s.slot = fw_image_from_surface(k_strip_frames, 0, strip_);
    }

    std::shared_ptr<c_Surface> strip_;

    static std::shared_ptr<c_med> place_actor(int kind, float x = 100.0f, float y = 60.0f) {
        auto actor = std::make_shared<c_med>();
        actor->kind = kind;
        actor->x = x;
        actor->y = y;
        actor_list->add_last(actor);
        return actor;
    }
    static std::shared_ptr<c_dun> place_prop(int kind, float x, float y) {
        auto prop = std::make_shared<c_dun>();
        prop->kind = kind;
        prop->x = x;
        prop->y = y;
        prop->base_y = y;
        prop_list->add_last(prop);
        return prop;
    }
    static std::shared_ptr<c_pats> place_shot(int type, float x = 40.0f, float y = 30.0f) {
        auto shot = std::make_shared<c_pats>();
        shot->kind = type;
        shot->x = x;
        shot->y = y;
        enemy_shot_list->add_last(shot);
        return shot;
    }

    static std::string slot_name(const c_Image* image) {
        for (const ImageSlot& s : image_slots)
            if (s.slot->get() == image) return s.name;
        return "?";
    }
    static std::string number(float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
        return text;
    }

    // One line per draw: "slot frame (x,y)", then " turned <degrees>" for a rotated draw, " add"
    // for an additive one and " a<alpha>" for a faded one; anything but sprites as its kind.
    static std::vector<std::string> drawn() {
        std::vector<std::string> lines;
        for (const c_DrawRecord& r : fw_draw_record()) {
            if (r.kind == c_DrawRecord::Kind::clear) continue;
            if (r.kind != c_DrawRecord::Kind::surface_rect && r.kind != c_DrawRecord::Kind::image_rotated) {
                lines.push_back("other draw");
                continue;
            }
            std::string line = slot_name(r.image) + " " + std::to_string(r.frame) + " (" + number(r.x) + "," +
                               number(r.y) + ")";
            if (r.kind == c_DrawRecord::Kind::image_rotated) line += " turned " + number(r.rotation);
            if (r.blend == 1) line += " add";
            if (r.alpha != 1.0f) line += " a" + number(r.alpha);
            lines.push_back(line);
        }
        return lines;
    }

    // What `painter` draws for a lone current prop of `kind` at (100, 50).
    static std::vector<std::string> painted(void (*painter)(), int kind) {
        prop_list->clear();
        current_prop = place_prop(kind, 100, 50);
        fw_draw_record_clear();
        painter();
        return drawn();
    }

    // A prop kind and what an area's back and front painters draw for it alone at (100, 50).
    struct PropPaintCase {
        int kind;
        std::vector<std::string> back;
        std::vector<std::string> front;
    };
    static void expect_prop_painters(void (*back_painter)(), void (*front_painter)(),
                                     const std::vector<PropPaintCase>& cases) {
        for (const PropPaintCase& c : cases) {
            EXPECT_EQ(painted(back_painter, c.kind), c.back) << "back painter, kind " << c.kind;
            EXPECT_EQ(painted(front_painter, c.kind), c.front) << "front painter, kind " << c.kind;
        }
    }

    // The drawing state every routine must leave behind.
    static void expect_plain_state() {
        EXPECT_EQ(fw_graphics_context->blend, 0);
        EXPECT_FLOAT_EQ(fw_graphics_context->alpha, 1.0f);
        EXPECT_FLOAT_EQ(fw_graphics_context->color_r, 255.0f);
        EXPECT_FLOAT_EQ(fw_graphics_context->color_g, 255.0f);
        EXPECT_FLOAT_EQ(fw_graphics_context->color_b, 255.0f);
    }

    // One case of a kind's picture: the name, the kind, what the case sets on the actor and the
    // draws it must make.
    struct KindCase {
        const char* name;
        int kind;
        std::function<void(c_med&)> setup;
        std::vector<std::string> expected;
    };
    // Each case in a fresh world: one current actor of the kind at (100, 60), set up by the case,
    // drawn by draw_actor, leaving the drawing state plain.
    void run_cases(const std::vector<KindCase>& cases) {
        for (const KindCase& c : cases) {
            SCOPED_TRACE(c.name);
            fresh_world();
            current_actor = std::make_shared<c_med>();
            current_actor->kind = c.kind;
            current_actor->x = 100.0f;
            current_actor->y = 60.0f;
            if (c.setup) c.setup(*current_actor);
            draw_actor();
            EXPECT_EQ(drawn(), c.expected);
            expect_plain_state();
        }
    }
};

using Lines = std::vector<std::string>;

}  // namespace zv::test
