#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

/// Signed 32-bit integers as the four little-endian bytes the stored records use.
namespace little_endian {

/// Appends `value` as four bytes, least significant first.
inline void appendInt32(std::vector<uint8_t>& out, int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(bits >> shift));
}

/// The integer at `offset`; the caller makes sure four bytes are there.
inline int32_t readInt32(const uint8_t* bytes, std::size_t offset) {
    uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | bytes[offset + static_cast<std::size_t>(i)];
    return static_cast<int32_t>(bits);
}

}  // namespace little_endian
