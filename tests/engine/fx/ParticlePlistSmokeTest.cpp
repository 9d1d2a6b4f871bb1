// A deterministic smoke over damaged particle files, in the spirit of a fuzzer
// but run with the ordinary tests: truncated and byte-damaged plists and extreme
// numbers must load or be refused with one line, and never crash or run away.
#include "engine/base/Base64.h"
#include "engine/base/Compression.h"
#include "engine/fx/ParticlePlist.h"
#include "engine/fx/ParticleSystem.h"
#include "support/EngineFixture.h"
#include "support/ParticleFixture.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

using namespace engine;
using testing_support::smallEffect;
using testing_support::withKeys;

namespace {

// Every kind of value the reader handles, the embedded picture included.
PlistValue fullEffect() {
    // The sixty-four equal bytes go through deflate and then base64, so the damage tests can hit a
    // value that has two layers of encoding to undo.
    const std::vector<uint8_t> picture(64, 0x5a);
    return withKeys(smallEffect(),
                    {{"emitterType", PlistValue::integer(1)},
                     {"maxRadius", PlistValue::real(40)},
                     {"minRadius", PlistValue::real(4)},
                     {"rotatePerSecond", PlistValue::real(30)},
                     {"speed", PlistValue::real(50)},
                     {"gravityy", PlistValue::real(-20)},
                     {"angleVariance", PlistValue::real(45)},
                     {"finishParticleSize", PlistValue::real(2)},
                     {"textureFileName", PlistValue::string("gone.png")},
                     {"textureImageData", PlistValue::string(base64Encode(deflateData(picture, true)))}});
}

// A last line without its newline is not counted: "a" gives 0 and "a\n" gives 1.
size_t lineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// Each test gets a fresh fixture from googletest, so both counters start at zero and tell
// afterwards how the files of that one test were split between refusal and loading.
class ParticlePlistSmokeTest : public testing_support::EngineTest {
protected:
    // Loads `text` as a file; checks the one-line contract and a few frames.
    void loadAndRun(const std::string& text, const std::string& what) {
        const std::string path = files.writeText("case.plist", text);
        // The capture spans the five frames as well as the load, so a message printed while
        // stepping counts towards the limit. It has to be fetched before the next capture starts,
        // hence before the early return for a refused file.
        testing::internal::CaptureStderr();
        ParticleSystem* system = ParticleSystem::create(path);
        if (system) {
            scene->addChild(system);
            step(5);
        }
        const std::string err = testing::internal::GetCapturedStderr();
        if (!system) {
            ++refused;
            EXPECT_EQ(lineCount(err), 1u) << what << ": " << err;
            // The first newline must be the last character. Empty output would pass here, because
            // npos equals size() - 1 for a size of zero; the count above is what catches a silent
            // refusal.
            EXPECT_EQ(err.find('\n'), err.size() - 1) << what;
            return;
        }
        ++loaded;
        // At most one line for the numbers and one for the picture.
        EXPECT_LE(lineCount(err), 2u) << what << ": " << err;
        EXPECT_LE(system->getParticleCount(), system->getTotalParticles()) << what;
        EXPECT_LE(system->getTotalParticles(), kMaxParticlesPerSystem) << what;
        system->removeFromParent();
    }

    testing_support::ParticleFiles files;
    int refused = 0, loaded = 0;
};

TEST_F(ParticlePlistSmokeTest, EveryTruncationLoadsOrIsRefused) {
    const std::string whole = writePlist(fullEffect());
    // Lengths run 0, 5, 10 and stay below the full size, so the complete text is left out here and
    // loaded separately below.
    for (size_t length = 0; length < whole.size(); length += 5)
        loadAndRun(whole.substr(0, length), "first " + std::to_string(length) + " bytes");
    EXPECT_GT(refused, 0);
    loadAndRun(whole, "the whole file");
    // The whole file accounts for the one load, so this also demands that every prefix tried was
    // refused.
    EXPECT_EQ(loaded, 1) << "only the whole file is a complete plist";
}

TEST_F(ParticlePlistSmokeTest, DamagedBytesLoadOrAreRefused) {
    const std::string whole = writePlist(fullEffect());
    // The explicit length keeps the embedded NUL and the x after it; built from the bare literal,
    // the string would end at the NUL.
    const std::string nasty("<>/&;\"-+.e9 \n\0x", 15);
    // The standard fixes the output of mt19937 for a given seed, and plain modulo avoids the
    // library-defined distributions, so a failing round number can be replayed.
    std::mt19937 random(2024);
    for (int round = 0; round < 400; ++round) {
        std::string text = whole;
        // One to three bytes are hit. Positions may coincide and a new byte may equal the old one,
        // so a round can do less damage than it drew.
        const int hits = 1 + static_cast<int>(random() % 3);
        for (int h = 0; h < hits; ++h) {
            const size_t at = random() % text.size();
            text[at] = random() % 2 ? nasty[random() % nasty.size()] : static_cast<char>(random() & 0xff);
        }
        loadAndRun(text, "round " + std::to_string(round));
    }
    // Both outcomes must occur, or the 400 rounds would have exercised just one side of
    // loadAndRun.
    EXPECT_GT(refused, 0);
    EXPECT_GT(loaded, 0);
}

TEST_F(ParticlePlistSmokeTest, ExtremeNumbersStayFiniteAndBounded) {
    const char* keys[] = {"maxParticles",
                          "particleLifespan",
                          "particleLifespanVariance",
                          "duration",
                          "angle",
                          "speed",
                          "speedVariance",
                          "gravityx",
                          "gravityy",
                          "sourcePositionVariancex",
                          "radialAcceleration",
                          "tangentialAcceleration",
                          "startParticleSize",
                          "finishParticleSizeVariance",
                          "rotationEnd",
                          "startColorAlpha",
                          "maxRadius",
                          "minRadiusVariance",
                          "rotatePerSecond",
                          "emitterType",
                          "positionType",
                          "blendFuncDestination"};
    // 1e30 fits a float, but its square does not, and neither it nor INT64_MAX fits a 32-bit int.
    // The string, boolean and dictionary try the wrong type. With 22 keys and 9 values this makes
    // 198 loads.
    const PlistValue values[] = {PlistValue::real(1e30),         PlistValue::real(-1e30),   PlistValue::real(0),
                                 PlistValue::real(-1),           PlistValue::real(1e8),     PlistValue::string("inf"),
                                 PlistValue::integer(INT64_MAX), PlistValue::boolean(true), PlistValue::dict()};
    for (const char* key : keys) {
        for (const PlistValue& value : values) {
            ParticleSystem* system = nullptr;
            testing::internal::CaptureStderr();
            system = ParticleSystem::create(files.write("extreme.plist", withKeys(fullEffect(), {{key, value}})));
            const std::string err = testing::internal::GetCapturedStderr();
            // Unlike a damaged file, a well-formed one with a bad number must still give a system.
            ASSERT_NE(system, nullptr) << key;
            EXPECT_LE(lineCount(err), 2u) << key << ": " << err;
            scene->addChild(system);
            step(5);
            EXPECT_LE(system->getParticleCount(), system->getTotalParticles()) << key;
            for (int i = 0; i < system->getParticleCount(); ++i) {
                const Vec2 p = system->getParticleWorldPosition(i);
                // isfinite rejects NaN as well as both infinities. A case that leaves no live
                // particles checks nothing here, which is allowed.
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << key << " particle " << i;
            }
            system->removeFromParent();
        }
    }
}

}  // namespace
