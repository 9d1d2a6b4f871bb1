#include "game/state/IntRecord.h"

#include <algorithm>

std::vector<uint8_t> IntRecord::encode(const int32_t* values, std::size_t count) {
    std::vector<uint8_t> bytes(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t v = static_cast<uint32_t>(values[i]);
        for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<uint8_t>(v >> (8 * b));
    }
    return bytes;
}

void IntRecord::decode(const std::vector<uint8_t>& bytes, int32_t* values, std::size_t count) {
    // Byte by byte into a zeroed buffer, so a value cut in the middle of an
    // integer keeps its low bytes and no byte past the input is read.
    std::vector<uint8_t> padded(count * 4, 0);
    std::copy_n(bytes.begin(), std::min(bytes.size(), padded.size()), padded.begin());
    for (std::size_t i = 0; i < count; ++i) {
        uint32_t v = 0;
        for (int b = 0; b < 4; ++b) v |= static_cast<uint32_t>(padded[i * 4 + b]) << (8 * b);
        values[i] = static_cast<int32_t>(v);
    }
}
