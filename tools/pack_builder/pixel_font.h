// The placeholder art's own small pixel font: the glyphs of the two font images and the little
// digits that number the frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zv::pack {

struct Glyph {
    int top = 0;                    // row of the font cell where the first bitmap row goes
    std::vector<std::string> rows;  // '#' ink, anything else blank; all rows equally wide
    int width() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
};

// The glyph of a character of the font images (ASCII 32..126, U+0410..U+044F, U+2122, U+00A9,
// U+00AE); an empty glyph for any other. Glyphs are drawn in cells of 11 by 14.
const Glyph& font_glyph(char32_t code);

// Digits of 3 by 5 pixels for frame numbers.
const Glyph& tiny_digit(int digit);

}  // namespace zv::pack
