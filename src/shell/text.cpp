#include "shell/text.h"

#include "data/slots.h"
#include "shell/base.h"
#include "shell/sprite_draw.h"

namespace zv {

namespace {

// The three signs of the Cyrillic sheet: their frame there; each advances 9 pixels.
constexpr char16_t sign_copyright = 0x00A9;
constexpr char16_t sign_registered = 0x00AE;
constexpr char16_t sign_trademark = 0x2122;
constexpr int sign_advance = 9;
constexpr int frame_trademark = 64;
constexpr int frame_copyright = 65;
constexpr int frame_registered = 66;

constexpr char16_t first_cyrillic = 0x0410;
constexpr char16_t last_cyrillic = 0x044F;
constexpr int unknown_gap = 6;        // an unknown character of a name still takes room
constexpr int clip_pen_limit = 142;   // glyphs are drawn while the pen is below this
constexpr int clipped_width_cap = 140;

bool is_printable_ascii(char16_t c) { return c >= 32 && c <= 126; }
bool is_cyrillic(char16_t c) { return c >= first_cyrillic && c <= last_cyrillic; }

}  // namespace

void draw_text(c_base& app, int x, int y, const String& text) {
    int pen = 0;
    for (const char16_t c : text) {
        if (!is_printable_ascii(c)) continue;
        const int glyph = c - 32;
        pen += app.glyph_width[static_cast<size_t>(glyph)];
        draw_image_frame(img_symbols, static_cast<float>(x + pen), static_cast<float>(y), glyph);
    }
}

int draw_text_clipped(c_base& app, int x, int y, const String& text, int right) {
    int pen = 0;
    // The draw test comes after the advance: the pen then stands at the glyph's left edge.
    const auto draw_glyph = [&](const std::shared_ptr<c_Image>& sheet, int frame) {
        if (pen < clip_pen_limit && x + pen < right) {
            draw_image_frame(sheet, static_cast<float>(x + pen), static_cast<float>(y), frame);
        }
    };
    for (const char16_t c : text) {
        if (is_printable_ascii(c)) {
            const int glyph = c - 32;
            pen += app.glyph_width[static_cast<size_t>(glyph)];
            draw_glyph(img_symbols, glyph);
        } else if (is_cyrillic(c)) {
            const int letter = c - first_cyrillic;
            pen += app.glyph_width2[static_cast<size_t>(letter)];
            draw_glyph(img_rus_symbols, letter);
        } else if (c == sign_copyright) {
            pen += sign_advance;
            draw_glyph(img_rus_symbols, frame_copyright);
        } else if (c == sign_registered) {
            pen += sign_advance;
            draw_glyph(img_rus_symbols, frame_registered);
        } else if (c == sign_trademark) {
            pen += sign_advance;
            draw_glyph(img_rus_symbols, frame_trademark);
        } else if (c >= 127) {
            pen += unknown_gap;
        }
        // Codes 0..31: nothing.
    }
    return pen > clipped_width_cap ? clipped_width_cap : pen;
}

}  // namespace zv
