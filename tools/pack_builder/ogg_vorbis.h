// Ogg Vorbis files of an exact byte size: the sound is encoded with libvorbis and the file is
// brought to its size by a padding stream multiplexed beside the Vorbis stream.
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

}  // namespace zv::pack
