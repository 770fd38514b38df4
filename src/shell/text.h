// Bitmap-font text: the game's run-time text (online banners, menu labels and numbers, the names of
// lobbies, lobby members and the online partner) in one proportional font of 11 x 14 glyphs. Each
// glyph is a frame of `img_symbols` (codes 32..126) or `img_rus_symbols` (the Cyrillic letters
// U+0410..U+044F and the signs TM, (C) and (R)) drawn through the sprite-draw entry point, so text is
// recorded for the online client like any sprite and takes the current colour, alpha, blend and
// matrix, which neither operation changes.
//
// The pen rule: the pen starts at 0; a known character first adds its advance to the pen and is then
// drawn with its left edge at x + pen and its top at y. The first glyph therefore stands one advance
// right of x. There is no line breaking: codes 0..31 neither advance nor draw.
#pragma once

#include "platform/runtime.h"

namespace zv {

class c_base;

// Printable ASCII only: any other code unit is skipped without advancing.
void draw_text(c_base& app, int x, int y, const String& text);

// For names: also the Cyrillic letters and the three signs (9 pixels each); any other code from 127
// up costs a 6-pixel gap. A glyph is drawn only while the pen is below 142 and x + pen is below
// right (only its left edge is tested, so the glyph may reach past right). Returns the width of the
// whole text, drawn or not, at most 140.
int draw_text_clipped(c_base& app, int x, int y, const String& text, int right);

}  // namespace zv
