// Reading an image file of the data folder as plain ARGB pixels, for the player sheets that are
// recoloured in memory rather than drawn as loaded.
#pragma once

#include "platform/image.h"
#include "platform/runtime.h"

namespace zv {

// Decodes "pellox://data/" + file and returns the w x h rectangle at (x, y) as 32-bit ARGB values
// (0xAARRGGBB), row after row: element i * w + j is the picture's pixel (x + j, y + i).
//
// A file that is missing or does not decode gives an empty array (the caller reports it and keeps
// what it had). A picture too small for the rectangle stops the game with a fatal error naming the
// file, its size and the rectangle: a sheet of the wrong size is refused rather than read past.
Array<int> load_image_pixels(const String& file, int x, int y, int w, int h);

// The two halves of it, for a picture decoded elsewhere: whether the rectangle lies inside a
// picture of width x height, the rectangle's pixels, and the fatal error of one that does not.
bool rectangle_fits(int width, int height, int x, int y, int w, int h);
Array<int> rectangle_pixels(const c_DecodedPicture& picture, int x, int y, int w, int h);
[[noreturn]] void fatal_picture_too_small(const String& file, int width, int height, int x, int y, int w, int h);

}  // namespace zv
