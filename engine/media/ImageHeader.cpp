/*
 * Reads picture sizes and checks for end markers by looking at the raw bytes, without decoding
 * pixels. readImageSize() tries PNG first and then JPEG, and the size-only codec wraps it as a
 * decode function.
 */
#include "engine/media/ImageHeader.h"

#include "engine/media/Image.h"

#include <algorithm>

namespace engine {

namespace {

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
int bigEndian16(const uint8_t* p) { return (p[0] << 8) | p[1]; }

bool pngSize(const std::vector<uint8_t>& b, int& w, int& h) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the 8-byte signature, the chunk length and type (4 each), then width and
    // height (4 each).
    if (b.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (b[i] != kSignature[i]) return false;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return false;
    const uint32_t width = bigEndian32(&b[16]), height = bigEndian32(&b[20]);
    // The upper limit keeps both values positive once they are cast to int.
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

// Walks the JPEG segments to the first start-of-frame marker.
bool jpegSize(const std::vector<uint8_t>& b, int& w, int& h) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    size_t pos = 2;
    // Marker and length take four bytes, so each pass needs that many left.
    while (pos + 4 <= b.size()) {
        if (b[pos] != 0xFF) return false;
        const uint8_t marker = b[pos + 1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        // These markers stand alone with no length field, so only their two bytes are skipped.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        const int length = bigEndian16(&b[pos + 2]);
        if (length < 2) return false;
        // C4, C8 and CC lie inside the frame range but are not frame headers, so their contents
        // must not be read as a size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (pos + 9 > b.size()) return false;
            // After the marker, length and one precision byte, height comes before width, the
            // reverse of PNG.
            h = bigEndian16(&b[pos + 5]);
            w = bigEndian16(&b[pos + 7]);
            return w > 0 && h > 0;
        }
        // The length counts its own two bytes but not the marker: at pos 2 with length 16, the
        // next marker is at 20.
        pos += 2 + static_cast<size_t>(length);
    }
    return false;
}

}  // namespace

bool readImageSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
    return pngSize(bytes, width, height) || jpegSize(bytes, width, height);
}

void installSizeOnlyImageCodec() {
    ImageCodec codec;
    codec.decode = [](const std::vector<uint8_t>& bytes, Image& out, std::string& error) {
        int w = 0, h = 0;
        if (!readImageSize(bytes, w, h)) {
            error = "not a PNG or JPEG picture";
            return false;
        }
        out.width = w;
        out.height = h;
        // Without pixels, Image::empty() is true for the result even though its width and height
        // are set.
        out.rgba.clear();
        return true;
    };
    setImageCodec(std::move(codec));
}

bool imageLooksComplete(const std::vector<uint8_t>& bytes) {
    static const uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
    // Writers may pad after the end, so the marker is looked for near the end.
    const std::size_t tail = std::min<std::size_t>(bytes.size(), 64);
    // Only the last 64 bytes are searched, or the whole file if it is shorter. With 1000 bytes the
    // search starts at offset 936.
    const uint8_t* from = bytes.data() + bytes.size() - tail;
    if (bytes.size() >= 8 && std::equal(kPng, kPng + 4, bytes.begin())) {
        static const uint8_t kEnd[] = {'I', 'E', 'N', 'D'};
        return std::search(from, from + tail, kEnd, kEnd + 4) != from + tail;
    }
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        static const uint8_t kEnd[] = {0xFF, 0xD9};
        return std::search(from, from + tail, kEnd, kEnd + 2) != from + tail;
    }
    return true;
}

}  // namespace engine
