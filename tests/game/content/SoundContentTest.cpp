// Each built sound is a real file of the format its name claims and long
// enough to be heard (the two music loops at least 30 s); the small readers
// that tell so are checked first on sounds made here.
#include "ContentManifest.h"
#include "ContentPaths.h"
#include "SoundHeaders.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace content_check;

namespace {

void put16(std::vector<unsigned char>& b, int v) {
    b.push_back(v & 255);
    b.push_back((v >> 8) & 255);
}
void put32(std::vector<unsigned char>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void putTag(std::vector<unsigned char>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

/// Mono 16-bit PCM at 44100 Hz: `frames` samples of a sine of amplitude `amplitude`.
std::vector<unsigned char> wavFile(int frames, int amplitude) {
    std::vector<unsigned char> b;
    putTag(b, "RIFF");
    put32(b, 36 + frames * 2);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, 1);
    put32(b, 44100);
    put32(b, 88200);
    put16(b, 2);
    put16(b, 16);
    putTag(b, "data");
    put32(b, frames * 2);
    for (int i = 0; i < frames; ++i) put16(b, static_cast<int>(amplitude * std::sin(i * 0.06)) & 0xFFFF);
    return b;
}

/// `count` MPEG-1 layer III frames of 128 kbit/s at 44100 Hz (417 bytes each, no padding), after an ID3v2 tag.
std::vector<unsigned char> mp3File(int count) {
    std::vector<unsigned char> b = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 5, 1, 2, 3, 4, 5};
    for (int f = 0; f < count; ++f) {
        const std::size_t start = b.size();
        b.insert(b.end(), {0xFF, 0xFB, 0x90, 0x44});
        b.resize(start + 417, 0);
    }
    return b;
}

TEST(SoundReaders, ReadTheLengthOfGoodFiles) {
    const SoundInfo wav = readWav(wavFile(22050, 12000));
    ASSERT_TRUE(wav.ok) << wav.error;
    EXPECT_DOUBLE_EQ(wav.seconds, 0.5);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_NEAR(wav.peak, 12000, 10);

    const SoundInfo mp3 = readMp3(mp3File(100));
    ASSERT_TRUE(mp3.ok) << mp3.error;
    EXPECT_EQ(mp3.sampleRate, 44100);
    EXPECT_DOUBLE_EQ(mp3.seconds, 100 * 1152 / 44100.0);
}

TEST(SoundReaders, RefuseBrokenFiles) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        bool mp3;
    };
    std::vector<unsigned char> truncatedWav = wavFile(1000, 8000);
    truncatedWav.resize(truncatedWav.size() - 100);
    std::vector<unsigned char> eightBit = wavFile(1000, 8000);
    eightBit[34] = 8;
    std::vector<unsigned char> cutMp3 = mp3File(10);
    cutMp3.resize(cutMp3.size() - 50);
    std::vector<unsigned char> strayMp3 = mp3File(10);
    strayMp3.insert(strayMp3.end(), {1, 2, 3, 4, 5, 6, 7, 8});
    std::vector<unsigned char> layerTwo = mp3File(3);
    layerTwo[15 + 417 + 1] = 0xFD;  // the second frame claims layer II
    const std::vector<Case> cases = {
        {"text as WAV", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, false},
        {"WAV with its data cut off", truncatedWav, false},
        {"8-bit WAV", eightBit, false},
        {"text as MP3", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'm', 'p', '3'}, true},
        {"MP3 with its last frame cut off", cutMp3, true},
        {"MP3 with bytes after the last frame", strayMp3, true},
        {"MP3 with a frame of another layer", layerTwo, true},
    };
    for (const Case& c : cases) {
        const SoundInfo info = c.mp3 ? readMp3(c.bytes) : readWav(c.bytes);
        EXPECT_FALSE(info.ok) << c.what;
        EXPECT_FALSE(info.error.empty()) << c.what;
    }
}

/// Shorter than this is a click, not an effect.
constexpr double kShortestEffectSeconds = 0.05;
/// A WAV effect quieter than this (of 32768) is silence.
constexpr int kQuietestPeak = 1000;

class SoundContent : public ::testing::TestWithParam<std::string> {};

TEST_P(SoundContent, IsARealSoundOfUsefulLength) {
    const auto path = locate(GetParam());
    ASSERT_FALSE(path.empty()) << GetParam() << " is not built";
    const bool mp3 = GetParam().size() > 4 && GetParam().compare(GetParam().size() - 4, 4, ".mp3") == 0;
    const SoundInfo info = mp3 ? readMp3(readBytes(path)) : readWav(readBytes(path));
    ASSERT_TRUE(info.ok) << GetParam() << ": " << info.error;
    const Json::Value& needs = projectManifest().find(GetParam())->needs;
    const double shortest = needs.isMember("minSeconds") ? needs["minSeconds"].asDouble() : kShortestEffectSeconds;
    EXPECT_GE(info.seconds, shortest) << GetParam();
    if (!mp3) {
        EXPECT_GE(info.peak, kQuietestPeak) << GetParam() << " is silent";
    }
}

INSTANTIATE_TEST_SUITE_P(Built, SoundContent, ::testing::ValuesIn(manifestNamesOfKind("sound")),
                         [](const auto& info) { return testNameFor(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SoundContent);

}  // namespace
