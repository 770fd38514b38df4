// A byte buffer of fixed length with little-endian peeks and pokes.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/runtime.h"

namespace zv {

class c_DataBuffer {
public:
    c_DataBuffer() = default;
    explicit c_DataBuffer(int length);

    int length() const { return static_cast<int>(bytes.size()); }
    uint8_t* data() { return bytes.data(); }
    const uint8_t* data() const { return bytes.data(); }

    // Out-of-range addresses read 0 and write nothing.
    int peek_byte(int address) const;       // signed 8-bit
    int peek_short(int address) const;      // signed 16-bit
    int peek_int(int address) const;        // 32-bit
    float peek_float(int address) const;    // IEEE single, bit pattern kept
    void poke_byte(int address, int value);
    void poke_short(int address, int value);
    void poke_int(int address, int value);
    void poke_float(int address, float value);

    std::vector<uint8_t> bytes;
};

// Gives buffer a fresh zeroed store of length bytes; a failed allocation is the fatal
// "Allocate DataBuffer failed". Returns the buffer.
std::shared_ptr<c_DataBuffer> fw_allocate_data_buffer(int length, std::shared_ptr<c_DataBuffer> buffer = nullptr);

// Decodes an image file into 4 bytes a pixel (R, G, B, A), row after row from the top; info
// receives the width and the height. Null when the file cannot be read or decoded.
std::shared_ptr<c_DataBuffer> fw_load_data_buffer(const String& path, Array<int>& info);

}  // namespace zv
