#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Inflates a zlib or gzip stream; the header tells which. Fails (returns false,
/// `out` emptied) on corrupt or truncated data, on trailing garbage after the
/// stream, and when the output would grow past `maxOutput` bytes, so a small
/// hostile file cannot claim gigabytes.
bool inflateZlibOrGzip(const std::vector<uint8_t>& in, std::vector<uint8_t>& out,
                       size_t maxOutput = 64u << 20);

/// Compresses `data` as a zlib stream, or a gzip stream when `gzip` is true.
/// Empty result only if zlib itself fails.
std::vector<uint8_t> deflateData(const std::vector<uint8_t>& data, bool gzip);

}  // namespace engine
