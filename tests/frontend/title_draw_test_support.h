// A clean title for the drawing tests: the actor drawing's world (every image slot a strip of
// one-pixel frames with its handle at the corner, so a recorded corner is the point drawn at),
// strips long enough for the sound names, one title object as the current one, and an
// application object whose glyphs advance 5 pixels (9 for the Cyrillic sheet). What was drawn
// reads back one line per draw; a filled rectangle reads "rect (x,y) w x h rgb r,g,b".
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor_draw_test_support.h"
#include "data/entities.h"
#include "data/globals.h"
#include "data/slots.h"
#include "data/world.h"
#include "frontend/title.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "shell/base.h"

namespace zv::test {

inline constexpr int k_title_strip_frames = 128;

class TitleDrawWorld : public ActorDrawWorld {
protected:
    void SetUp() override {
        ActorDrawWorld::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        long_strip_ = fw_create_surface(k_title_strip_frames, 1);
        ASSERT_NE(long_strip_, nullptr);
        for (const ImageSlot& s : image_slots) *s.slot = fw_image_from_surface(k_title_strip_frames, 0, long_strip_);
        app.glyph_width.assign(97, 5);
        app.glyph_width2.assign(64, 9);
        intro = std::make_shared<c_Intro>();
        intro->page = 0;
        intro->control_owner = 1;
        intro_list->add_last(intro);
        current_intro = intro;
        update_rate = 50;
        camera_x = 0.0f;
        camera_y = 0.0f;
    }

    // Every draw, sprites as in the actor drawing and rectangles with their colour.
    static std::vector<std::string> picture() {
        std::vector<std::string> lines;
        for (const c_DrawRecord& r : fw_draw_record()) {
            if (r.kind == c_DrawRecord::Kind::clear) {
                lines.push_back("clear");
            } else if (r.kind == c_DrawRecord::Kind::rect) {
                lines.push_back("rect (" + number(r.x) + "," + number(r.y) + ") " + number(r.x2) + " x " + number(r.y2) +
                                " rgb " + number(r.color_r) + "," + number(r.color_g) + "," + number(r.color_b));
            } else if (r.kind == c_DrawRecord::Kind::surface_rect) {
                std::string line = slot_name(r.image) + " " + std::to_string(r.frame) + " (" + number(r.x) + "," +
                                   number(r.y) + ")";
                if (r.blend == 1) line += " add";
                lines.push_back(line);
            } else {
                lines.push_back("other draw");
            }
        }
        return lines;
    }
    // The lines of one image only, in drawing order.
    static std::vector<std::string> of_image(const std::string& slot) {
        std::vector<std::string> lines;
        for (const std::string& line : picture()) {
            if (line.rfind(slot + " ", 0) == 0) lines.push_back(line);
        }
        return lines;
    }
    static bool has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Index of the first line that starts with `prefix`, -1 when none does.
    static int first_index(const std::vector<std::string>& lines, const std::string& prefix) {
        for (size_t k = 0; k < lines.size(); ++k) {
            if (lines[k].rfind(prefix, 0) == 0) return static_cast<int>(k);
        }
        return -1;
    }
    static int last_index(const std::vector<std::string>& lines, const std::string& prefix) {
        for (size_t k = lines.size(); k > 0; --k) {
            if (lines[k - 1].rfind(prefix, 0) == 0) return static_cast<int>(k - 1);
        }
        return -1;
    }

    static std::shared_ptr<c_med> widget(int kind, int item, float x, float y) {
        auto w = place_actor(kind, x, y);
        w->state = item;
        return w;
    }

    std::shared_ptr<c_Surface> long_strip_;
    std::shared_ptr<c_Intro> intro;
    c_base app;
};

}  // namespace zv::test
