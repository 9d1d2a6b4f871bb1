#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

/// Binary records in the key-value store: arrays of little-endian signed
/// 32-bit integers.
class IntRecord {
public:
    /// `count` integers as 4 * count little-endian bytes.
    static std::vector<uint8_t> encode(const int32_t* values, std::size_t count);
    /// Fills `values` (count integers) from `bytes`: a shorter input fills from
    /// the start and leaves the rest 0, a longer one is cut at 4 * count bytes.
    static void decode(const std::vector<uint8_t>& bytes, int32_t* values, std::size_t count);
};
