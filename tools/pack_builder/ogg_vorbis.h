// Ogg Vorbis files of an exact byte size: the sound is encoded with libvorbis and the file is
// brought to its size through the comment header, as comments of at most 64 KiB.
#pragma once

#include <cstdint>
#include <vector>

namespace zv::pack {

struct VorbisSettings {
    int sample_rate = 22050;
    float quality = 0.0f;  // libvorbis VBR quality, -0.1 .. 1.0
    uint32_t serial = 0;   // the Ogg stream's serial number
};

// Mono samples in -1..1. Returns the file, exactly target_size bytes long, or an empty vector
// when the encoded sound alone is already larger than that.
std::vector<uint8_t> encode_ogg_vorbis(const std::vector<float>& samples, const VorbisSettings& settings,
                                       int target_size);

// The largest comment the padding writes, in bytes.
inline constexpr int k_max_comment_bytes = 64 * 1024;

}  // namespace zv::pack
