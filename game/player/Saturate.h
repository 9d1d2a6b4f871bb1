#pragma once
#include <cstdint>
#include <limits>

/// Narrows a wide intermediate result into the int32 range of the stored
/// fields, so garbage records or huge amounts never overflow.
inline int32_t saturateToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
