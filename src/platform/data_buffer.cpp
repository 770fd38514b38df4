/*
 * Implements the bounds-checked accessors of c_DataBuffer and the allocator that gives a buffer a
 * new zeroed store. Every peek and poke asks in_range first, so an out-of-range address reads 0
 * and writes nothing. Multi-byte values are assembled byte by byte in little-endian order, so the
 * result does not depend on the host's byte order. Floats move as raw bits through memcpy.
 */
#include "platform/data_buffer.h"

#include <cstring>
#include <new>

#include "platform/error.h"

namespace zv {

namespace {

// True when [address, address + size) lies inside the buffer.
bool in_range(const c_DataBuffer& buffer, int address, int size) {
    // Comparing address with length minus size avoids computing address plus size, which could
    // overflow int. With length 10 and size 4, addresses 0 to 6 pass.
    return address >= 0 && size <= buffer.length() && address <= buffer.length() - size;
}

uint32_t load_le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void store_le32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

}  // namespace

// A negative length gives an empty buffer instead of converting to a huge size_t.
c_DataBuffer::c_DataBuffer(int length) : bytes(length > 0 ? static_cast<size_t>(length) : 0, 0) {}

int c_DataBuffer::peek_byte(int address) const {
    if (!in_range(*this, address, 1)) return 0;
    // The int8_t cast sign-extends, so byte 0xFF reads as -1.
    return static_cast<int8_t>(bytes[address]);
}

int c_DataBuffer::peek_short(int address) const {
    if (!in_range(*this, address, 2)) return 0;
    // Bytes 0xFE, 0xFF give 0xFFFE, which the int16_t cast turns into -2.
    uint16_t v = static_cast<uint16_t>(bytes[address] | (bytes[address + 1] << 8));
    return static_cast<int16_t>(v);
}

int c_DataBuffer::peek_int(int address) const {
    if (!in_range(*this, address, 4)) return 0;
    return static_cast<int32_t>(load_le32(&bytes[address]));
}

float c_DataBuffer::peek_float(int address) const {
    if (!in_range(*this, address, 4)) return 0.0f;
    uint32_t bits = load_le32(&bytes[address]);
    float value;
    std::memcpy(&value, &bits, sizeof value);  // no float arithmetic: NaN payloads survive
    return value;
}

void c_DataBuffer::poke_byte(int address, int value) {
    if (!in_range(*this, address, 1)) return;
    bytes[address] = static_cast<uint8_t>(value);
}

void c_DataBuffer::poke_short(int address, int value) {
    if (!in_range(*this, address, 2)) return;
    bytes[address] = static_cast<uint8_t>(value);
    // Shifting the unsigned value keeps negative inputs well defined, and only the low 16 bits are
    // stored.
    bytes[address + 1] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> 8);
}

void c_DataBuffer::poke_int(int address, int value) {
    if (!in_range(*this, address, 4)) return;
    store_le32(&bytes[address], static_cast<uint32_t>(value));
}

void c_DataBuffer::poke_float(int address, float value) {
    if (!in_range(*this, address, 4)) return;
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    store_le32(&bytes[address], bits);
}

std::shared_ptr<c_DataBuffer> fw_allocate_data_buffer(int length, std::shared_ptr<c_DataBuffer> buffer) {
    // Negative lengths are rejected before the size_t conversion could make them huge.
    if (length < 0) fw_fatal(std::string("Allocate DataBuffer failed"));
    try {
        std::vector<uint8_t> store(static_cast<size_t>(length), 0);
        // When a buffer is passed in, it is reused, so every holder of that pointer sees the new
        // store.
        if (!buffer) buffer = std::make_shared<c_DataBuffer>();
        buffer->bytes = std::move(store);
    } catch (const std::bad_alloc&) {
        fw_fatal(std::string("Allocate DataBuffer failed"));
    } catch (const std::length_error&) {
        fw_fatal(std::string("Allocate DataBuffer failed"));
    }
    return buffer;
}

}  // namespace zv
