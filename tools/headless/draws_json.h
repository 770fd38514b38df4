// The draw record of one render as one line of JSON: what the game asked the render device to draw,
// in order, each sprite named by its image slot. Tests and scripts check the drawing with it
// without reading pixels.
#pragma once

#include <string>

#include "platform/graphics.h"

namespace zv::headless {

// {"draws_after_update":U,"draws":[...]}: one object per record entry. A sprite gives the slot
// name (null for an image no slot holds), its frame and the point the game drew it at (its
// handle's place); every entry gives blend, alpha and colour, and the kinds their own values.
std::string draws_json(int update, const Array<c_DrawRecord>& draws);

}  // namespace zv::headless
