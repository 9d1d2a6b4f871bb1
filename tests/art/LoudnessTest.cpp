// The generator's loudness scale against the reference figures of the
// K-weighted measure, and the built WAV effects measured on it: levelled to
// one loudness, and the miss thud still heard through a phone speaker.
#include "content/generator/sound/Dsp.h"
#include "content/generator/sound/Loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

namespace sound = content::sound;

namespace {

sound::Buffer sine(double hz, double amplitude, double seconds) {
    sound::Buffer b(sound::samplesOf(seconds));
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<float>(amplitude * std::sin(sound::kTwoPi * hz * double(i) / sound::kRate));
    return b;
}

TEST(Loudness, SinesReadAsTheReferenceSays) {
    // A full-scale 997 Hz sine is -3.01 LUFS; level follows amplitude in dB.
    EXPECT_NEAR(sound::measure(sine(997, 1.0, 5)).integratedLufs, -3.01, 0.1);
    EXPECT_NEAR(sound::measure(sine(997, 0.1, 5)).integratedLufs, -23.01, 0.1);
    EXPECT_NEAR(sound::measure(sine(997, 0.1, 5)).peakDb, -20.0, 0.01);
    // The curve hears highs louder and deep lows much quieter: the published
    // 48 kHz filters give +0.66 dB at 997 Hz and +3.99 dB at 6 kHz.
    const double mid = sound::measure(sine(997, 0.1, 5)).integratedLufs;
    const double high = sound::measure(sine(6000, 0.1, 5)).integratedLufs;
    const double low = sound::measure(sine(25, 0.1, 5)).integratedLufs;
    EXPECT_NEAR(high - mid, 3.33, 0.1);
    EXPECT_LT(low - mid, -4.0);
}

TEST(Loudness, SilenceAroundASoundIsGatedOut) {
    sound::Buffer tone = sine(997, 0.1, 2);
    sound::Buffer padded(sound::samplesOf(10), 0.0f);
    std::copy(tone.begin(), tone.end(), padded.begin() + sound::samplesOf(3));
    // Ungated, the 8 s of silence would take 7 dB off; the blocks that
    // straddle the tone's edges still count, a fraction of a dB.
    EXPECT_NEAR(sound::measure(padded).integratedLufs, sound::measure(tone).integratedLufs, 1.0);
    // The loudest 3 s of a louder second half is that half.
    sound::Buffer steps = sine(997, 0.05, 4);
    sound::Buffer loud = sine(997, 0.2, 4);
    steps.insert(steps.end(), loud.begin(), loud.end());
    EXPECT_NEAR(sound::measure(steps).loudestShortLufs, sound::measure(loud).integratedLufs, 0.2);
}

TEST(Loudness, NormalisingMeetsTheTargetOrTheCeiling) {
    sound::Buffer quiet = sine(997, 0.01, 2);
    sound::normaliseEffect(quiet, -18.5, -1.0);
    EXPECT_NEAR(sound::measure(quiet).integratedLufs, -18.5, 0.1);
    // A needle that would clip is held at the ceiling instead.
    sound::Buffer needle(sound::samplesOf(1), 0.0f);
    needle[1000] = 0.5f;
    sound::normaliseEffect(needle, -18.5, -1.0);
    EXPECT_NEAR(sound::measure(needle).peakDb, -1.0, 0.01);
}

/// Mono 16-bit PCM of a built WAV effect; empty when it is missing or not that format.
sound::Buffer readWav(const std::string& name) {
    std::ifstream in(std::string(TESSARINE_RESOURCES) + "/sound/" + name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](size_t at) { return unsigned(uint8_t(bytes[at])) | unsigned(uint8_t(bytes[at + 1])) << 8; };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    sound::Buffer out;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return out;
    bool mono16 = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const size_t size = u32(at + 4), body = at + 8;
        if (body + size > bytes.size()) return {};
        if (bytes.compare(at, 4, "fmt ") == 0) mono16 = u16(body) == 1 && u16(body + 2) == 1 && u16(body + 14) == 16;
        if (bytes.compare(at, 4, "data") == 0 && mono16)
            for (size_t i = 0; i + 1 < size; i += 2) out.push_back(int16_t(u16(body + i)) / 32768.0f);
        at = body + size + (size & 1);
    }
    return out;
}

/// What a phone speaker plays of it: nothing much under 300 Hz (two second-order high-passes).
sound::Buffer throughPhoneSpeaker(sound::Buffer b) {
    for (int pass = 0; pass < 2; ++pass) {
        sound::Svf hp;
        hp.set(300.0, 0.707);
        for (float& s : b) {
            hp.process(s);
            s = hp.hp;
        }
    }
    return b;
}

TEST(Loudness, BuiltEffectsShareOneLevelAndReachPhoneSpeakers) {
    const char* const effects[] = {"shootbubble.wav", "changebubble.wav", "clearbubble.wav", "noclearbubble.wav"};
    for (const char* name : effects) {
        const sound::Buffer b = readWav(name);
        ASSERT_FALSE(b.empty()) << name << " is missing or not mono 16-bit PCM";
        const sound::Level level = sound::measure(b);
        const double phone = sound::measure(throughPhoneSpeaker(b)).integratedLufs;
        std::printf("%-18s %6.1f LUFS, on a phone %6.1f LUFS\n", name, level.integratedLufs, phone);
        // 16-bit rounding and the peak ceiling leave a little slack.
        EXPECT_NEAR(level.integratedLufs, -18.5, 1.5) << name;
        // A sound whose energy is all below the speaker's range loses more than 6 LU there.
        EXPECT_GT(phone, level.integratedLufs - 6.0) << name << " vanishes on a phone speaker";
    }
}

}  // namespace
