/*
 * Checks the Base64 codec and the zlib and gzip helpers with fixed vectors, round trips and
 * damaged input. Success is reported apart from the data, because an empty result can be valid:
 * blank text decodes to nothing and still succeeds. A failed call has to leave an empty result.
 * Flags and output buffers often start out with the wrong answer, so a function that does not
 * write them is noticed.
 */
#include "engine/base/Base64.h"
#include "engine/base/Compression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Patterned data that compresses well but is not trivially uniform.
std::vector<uint8_t> sampleData(size_t n) {
    std::vector<uint8_t> v(n);
    // Without the shift the low byte would repeat every 256 bytes; `i >> 5` alters the pattern
    // every 32. For i = 32 the value is 224 ^ 1 = 225.
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>((i * 7) ^ (i >> 5));
    return v;
}

struct Base64Vector {
    const char* plain;
    const char* encoded;
};

// Reference vectors from RFC 4648, covering every padding length.
const Base64Vector kVectors[] = {
    {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

TEST(Base64, EncodesAndDecodesReferenceVectors) {
    for (const auto& v : kVectors) {
        SCOPED_TRACE(v.plain);
        EXPECT_EQ(engine::base64Encode(bytesOf(v.plain)), v.encoded);
        bool ok = false;
        EXPECT_EQ(engine::base64Decode(v.encoded, &ok), bytesOf(v.plain));
        EXPECT_TRUE(ok);
    }
}

TEST(Base64, RoundTripsEveryByteValue) {
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(255 - i));
    // Lengths 256, 255 and 254 leave 1, 0 and 2 bytes after the groups of three, so each kind of
    // padding occurs.
    for (size_t len : {all.size(), all.size() - 1, all.size() - 2}) {
        std::vector<uint8_t> part(all.begin(), all.begin() + static_cast<long>(len));
        bool ok = false;
        EXPECT_EQ(engine::base64Decode(engine::base64Encode(part), &ok), part);
        EXPECT_TRUE(ok);
    }
}

TEST(Base64, SkipsWhitespaceAndAcceptsMissingPadding) {
    // Whitespace may stand anywhere, even between two padding signs. Missing padding can be told
    // from the length: in "Zm9vYg" the last two digits carry 12 bits, one byte and four spare
    // bits.
    const struct {
        const char* encoded;
        const char* plain;
    } cases[] = {
        {"\n   Zm9v\n   YmFy\r\n\t ", "foobar"},
        {"Zm 9v Yg = =", "foob"},
        {"Zm9vYg", "foob"},
        {"Zm9vYmE", "fooba"},
        {"  \n ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoded);
        bool ok = false;
        EXPECT_EQ(engine::base64Decode(c.encoded, &ok), bytesOf(c.plain));
        EXPECT_TRUE(ok);
    }
}

TEST(Base64, RejectsMalformedText) {
    // Held as std::string because of the last case: a C string would end at its NUL and the
    // decoder would never see it.
    const std::string cases[] = {
        "Zm9v!YmFy",         // character outside the alphabet
        "Zm9v-_8=",          // URL-safe alphabet is not accepted
        "Zm=9v",             // padding in the middle
        "Z",                 // a lone digit cannot hold a byte
        "Zm9vY",             // same, after a full group
        "=Zm9v",             // padding first
        "Zg=",               // incomplete padding
        "Zm8==",             // too much padding
        "Zg==Zg==",          // data after padding
        std::string("Zm\0v", 4),  // embedded NUL
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        bool ok = true;
        EXPECT_TRUE(engine::base64Decode(text, &ok).empty());
        EXPECT_FALSE(ok);
    }
}

TEST(Compression, RoundTripsZlibAndGzipWithMatchingHeader) {
    const struct {
        bool gzip;
        uint8_t magic0, magic1;
    } formats[] = {{false, 0x78, 0xDA}, {true, 0x1F, 0x8B}};
    for (const auto& f : formats) {
        SCOPED_TRACE(f.gzip ? "gzip" : "zlib");
        for (size_t n : {size_t(0), size_t(1), size_t(300000)}) {  // 300000 spans several output chunks
            std::vector<uint8_t> data = sampleData(n);
            std::vector<uint8_t> packed = engine::deflateData(data, f.gzip);
            // Even empty data must give a stream with a header, so this holds for n = 0 as well,
            // and it guards the two reads below.
            ASSERT_GE(packed.size(), 2u);
            EXPECT_EQ(packed[0], f.magic0);
            EXPECT_EQ(packed[1], f.magic1);
            std::vector<uint8_t> out{1, 2, 3};
            // Gets no hint about the format, so it has to tell zlib from gzip by the data itself.
            EXPECT_TRUE(engine::inflateZlibOrGzip(packed, out));
            EXPECT_EQ(out, data);
        }
    }
}

TEST(Compression, OutputLimitIsInclusive) {
    const std::vector<uint8_t> data = sampleData(100000);
    for (bool gzip : {false, true}) {
        SCOPED_TRACE(gzip ? "gzip" : "zlib");
        std::vector<uint8_t> packed = engine::deflateData(data, gzip);
        std::vector<uint8_t> out;
        // The limit is the largest size allowed: 100000 bytes pass with 100000 and fail with
        // 99999.
        EXPECT_TRUE(engine::inflateZlibOrGzip(packed, out, data.size()));
        EXPECT_EQ(out.size(), data.size());
        EXPECT_FALSE(engine::inflateZlibOrGzip(packed, out, data.size() - 1));
        // `out` still held the 100000 bytes of the successful call, so this shows that a failure
        // clears older content.
        EXPECT_TRUE(out.empty());
        EXPECT_FALSE(engine::inflateZlibOrGzip(packed, out, 1000));
    }
}

TEST(Compression, RejectsDamagedStreams) {
    const std::vector<uint8_t> data = sampleData(5000);
    for (bool gzip : {false, true}) {
        SCOPED_TRACE(gzip ? "gzip" : "zlib");
        const std::vector<uint8_t> packed = engine::deflateData(data, gzip);

        // Both formats end in a trailer of at least 4 bytes, so cutting 3 leaves the compressed
        // data whole and damages just the trailer, which must therefore be checked.
        std::vector<uint8_t> truncated(packed.begin(), packed.end() - 3);
        std::vector<uint8_t> flipped = packed;
        // One changed bit may still decode to something; the checksum in the trailer then gives it
        // away.
        flipped[flipped.size() / 2] ^= 0x10;
        std::vector<uint8_t> trailing = packed;
        // A complete stream followed by one more byte is refused too: the input has to be used up
        // exactly.
        trailing.push_back(0);
        std::vector<uint8_t> headerOnly(packed.begin(), packed.begin() + 2);

        for (const auto* bad : {&truncated, &flipped, &trailing, &headerOnly}) {
            std::vector<uint8_t> out{9};
            EXPECT_FALSE(engine::inflateZlibOrGzip(*bad, out));
            EXPECT_TRUE(out.empty());
        }
    }
    std::vector<uint8_t> out;
    // No input at all is an error, unlike a stream that holds zero bytes of data, which inflates
    // successfully above.
    EXPECT_FALSE(engine::inflateZlibOrGzip({}, out));
    EXPECT_FALSE(engine::inflateZlibOrGzip(bytesOf("plain text, not compressed"), out));
}

}  // namespace
