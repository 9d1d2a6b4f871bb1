/*
 * Reads just enough of a sound held in memory to accept or refuse it and to work out its length.
 * readWav walks RIFF chunks until it meets the data chunk, while readMp3 steps from frame header
 * to frame header, because such a stream is measured here by adding up its frames. Both return a
 * SoundInfo: a refusal goes through fail() with a reason, and ok is set as the last step of a
 * successful read. The byte helpers at the top serve the WAV reader.
 */
#include "SoundHeaders.h"

#include <algorithm>
#include <cstdlib>

namespace content_check {

namespace {

// Does no bounds check, so the caller must know that at + 4 bytes exist. The top byte is widened
// before the shift because a value of 128 or more would not fit a signed int.
uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t le16(const std::vector<unsigned char>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
// False, not an out-of-range read, when fewer than four bytes are left.
bool tagAt(const std::vector<unsigned char>& b, std::size_t at, const char* tag) {
    return at + 4 <= b.size() && std::equal(tag, tag + 4, b.begin() + at);
}

SoundInfo fail(const std::string& why) {
    SoundInfo info;
    info.error = why;
    return info;
}

}  // namespace

SoundInfo readWav(const std::vector<unsigned char>& b) {
    if (b.size() < 12 || !tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE")) return fail("not a RIFF/WAVE file");
    // The RIFF size leaves out the first 8 bytes: a 2044-byte file declares 2036.
    if (le32(b, 4) + 8 > b.size()) return fail("the RIFF size runs past the end of the file");
    SoundInfo info;
    int bits = 0, format = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = le32(b, at + 4);
        const std::size_t body = at + 8;
        // Must come before the chunk is looked into: the format fields and the peak loop below
        // rely on the whole body being present.
        if (body + size > b.size()) return fail("a chunk runs past the end of the file");
        if (tagAt(b, at, "fmt ")) {
            if (size < 16) return fail("the format chunk is too short");
            format = le16(b, body);
            info.channels = le16(b, body + 2);
            info.sampleRate = static_cast<int>(le32(b, body + 4));
            bits = le16(b, body + 14);
            haveFormat = true;
        } else if (tagAt(b, at, "data")) {
            if (!haveFormat) return fail("the data chunk comes before the format chunk");
            if (format != 1 || bits != 16) return fail("not 16-bit PCM");
            // These ranges also keep the two divisions below from dividing by zero.
            if (info.channels < 1 || info.channels > 2 || info.sampleRate < 8000 || info.sampleRate > 96000)
                return fail("unusable channels or sample rate");
            // A frame is one 2-byte sample per channel: 44100 bytes of mono are 22050 frames, 0.5
            // s at 44100 Hz.
            const std::size_t frames = size / (2u * info.channels);
            info.seconds = static_cast<double>(frames) / info.sampleRate;
            // The sample is made signed at 16 bits and then widened, so that -32768 has the
            // magnitude 32768, which 16 bits could not hold.
            for (std::size_t i = body; i + 1 < body + size; i += 2)
                info.peak = std::max(info.peak, std::abs(static_cast<int>(static_cast<int16_t>(le16(b, i)))));
            info.ok = true;
            return info;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return fail(haveFormat ? "no data chunk" : "no format chunk");
}

SoundInfo readMp3(const std::vector<unsigned char>& b) {
    std::size_t at = 0;
    // An ID3v2 tag: "ID3", version, flags, then a 28-bit size in four 7-bit bytes.
    if (b.size() >= 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3')
        at = 10 + ((b[6] & 0x7F) << 21 | (b[7] & 0x7F) << 14 | (b[8] & 0x7F) << 7 | (b[9] & 0x7F));
    std::size_t end = b.size();
    // The trailer is 128 bytes long. The first two conditions keep the subtraction from wrapping
    // and the trailer from overlapping the leading tag.
    if (end >= 128 && end - 128 >= at && b[end - 128] == 'T' && b[end - 127] == 'A' && b[end - 126] == 'G') end -= 128;

    // Bit rates in kbit/s of layer III, MPEG-1 and MPEG-2/2.5; sample rates of MPEG-1.
    static const int kRatesV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kRatesV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static const int kSampleRates[3] = {44100, 48000, 32000};

    SoundInfo info;
    std::size_t frames = 0;
    double samples = 0;
    while (at + 4 <= end) {
        if (b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) {
            if (frames == 0) return fail("no MPEG frame at the start of the audio");
            return fail("broken frame after " + std::to_string(frames) + " frames");
        }
        const int version = (b[at + 1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
        const int layer = (b[at + 1] >> 1) & 3;    // 1: layer III
        const int rateIndex = b[at + 2] >> 4, srIndex = (b[at + 2] >> 2) & 3, padding = (b[at + 2] >> 1) & 1;
        // Rate index 0 gives no bit rate to compute a length from, and 15 is invalid; sample rate
        // index 3 would read past kSampleRates.
        if (version == 1 || layer != 1 || rateIndex == 0 || rateIndex == 15 || srIndex == 3)
            return fail("frame " + std::to_string(frames) + " is not a valid layer III header");
        const bool v1 = version == 3;
        const int sampleRate = kSampleRates[srIndex] / (v1 ? 1 : version == 2 ? 2 : 4);
        const int bitRate = (v1 ? kRatesV1 : kRatesV2)[rateIndex] * 1000;
        const int perFrame = v1 ? 1152 : 576;
        // Whole bytes, rounded down: 1152 / 8 * 128000 / 44100 gives 417, plus one if the frame is
        // padded.
        const std::size_t length = static_cast<std::size_t>(perFrame / 8 * bitRate / sampleRate + padding);
        if (frames == 0) {
            info.sampleRate = sampleRate;
            info.channels = ((b[at + 3] >> 6) == 3) ? 1 : 2;
        } else if (sampleRate != info.sampleRate) {
            return fail("the sample rate changes at frame " + std::to_string(frames));
        }
        if (at + length > end) return fail("frame " + std::to_string(frames) + " is cut off");
        ++frames;
        samples += perFrame;
        at += length;
    }
    // Fewer than four bytes can be left over here, too few for a header.
    if (at != end) return fail("stray bytes after the last frame");
    // Reached with no frames when the audio part is empty, as for an empty input.
    if (frames == 0) return fail("no MPEG frames");
    info.seconds = samples / info.sampleRate;
    info.ok = true;
    return info;
}

}  // namespace content_check
