// PNG files of an exact byte size: the picture is deflated (with stb's compressor) into one IDAT,
// and the file is brought to its size with a private ancillary chunk "zvPd" before IEND.
#pragma once

#include <cstdint>
#include <vector>

#include "picture.h"

namespace zv::pack {

// The file, exactly target_size bytes long, or an empty vector when the picture alone does not
// leave room for the padding chunk (the chunk is 12 bytes plus its data).
std::vector<uint8_t> encode_png(const Picture& canvas, int target_size);

// The picture's size as a file without padding.
int natural_png_size(const Picture& canvas);

}  // namespace zv::pack
