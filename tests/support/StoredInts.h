#pragma once
// The stored records' byte layout: 32-bit integers, little-endian, back to back.
#include <cstdint>
#include <vector>

namespace testing_support {

inline std::vector<uint8_t> littleEndian(const std::vector<int32_t>& values) {
    std::vector<uint8_t> bytes;
    for (int32_t v : values) {
        const uint32_t u = static_cast<uint32_t>(v);
        bytes.insert(bytes.end(), {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)});
    }
    return bytes;
}

/// The integers of a stored record (a trailing partial one is dropped).
inline std::vector<int32_t> decodeInts(const std::vector<uint8_t>& bytes) {
    std::vector<int32_t> out(bytes.size() / 4);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int32_t>(
            static_cast<uint32_t>(bytes[4 * i]) | static_cast<uint32_t>(bytes[4 * i + 1]) << 8 |
            static_cast<uint32_t>(bytes[4 * i + 2]) << 16 | static_cast<uint32_t>(bytes[4 * i + 3]) << 24);
    return out;
}

}  // namespace testing_support
