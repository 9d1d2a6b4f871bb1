#include "engine/base/Compression.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace engine {

bool inflateZlibOrGzip(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, size_t maxOutput) {
    out.clear();
    if (in.empty() || in.size() > UINT_MAX) return false;

    z_stream stream{};
    // 15 window bits, +32 lets zlib pick zlib or gzip from the header.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());

    // Output grows in chunks; the last chunk reaches one byte past the limit so an
    // oversized stream is told apart from one that ends exactly at the limit.
    const size_t chunk = 64 * 1024;
    const size_t hardCap = maxOutput < SIZE_MAX ? maxOutput + 1 : maxOutput;
    int rc = Z_OK;
    for (;;) {
        size_t used = out.size();
        size_t room = std::min(chunk, hardCap - used);
        out.resize(used + room);
        stream.next_out = out.data() + used;
        stream.avail_out = static_cast<uInt>(room);
        rc = inflate(&stream, Z_NO_FLUSH);
        out.resize(used + (room - stream.avail_out));
        if (rc == Z_STREAM_END) break;
        if (rc != Z_OK) break;  // corrupt data, out of memory, or no progress possible
        if (out.size() > maxOutput || out.size() == hardCap) {
            rc = Z_BUF_ERROR;  // would exceed the limit
            break;
        }
        if (stream.avail_in == 0 && stream.avail_out != 0) {
            rc = Z_BUF_ERROR;  // input ran out before the stream ended
            break;
        }
    }
    if (rc == Z_STREAM_END && out.size() > maxOutput) rc = Z_BUF_ERROR;
    bool good = rc == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!good) out.clear();
    return good;
}

std::vector<uint8_t> deflateData(const std::vector<uint8_t>& data, bool gzip) {
    std::vector<uint8_t> out;
    if (data.size() > UINT_MAX) return out;
    z_stream stream{};
    // 15 window bits for zlib framing, +16 for gzip framing.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return out;
    out.resize(deflateBound(&stream, static_cast<uLong>(data.size())) + 32);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&stream, Z_FINISH);
    size_t produced = out.size() - stream.avail_out;
    deflateEnd(&stream);
    if (rc != Z_STREAM_END) return {};
    out.resize(produced);
    return out;
}

}  // namespace engine
