// The built sprite sheets and particle effects, read by the engine's own
// readers: sheets whose frames all lie inside their picture and hold the
// frames the game draws; effects that load with a texture and that either
// end by themselves (and are removed) or keep going, as the game needs.
#include "ContentFixture.h"
#include "ContentManifest.h"
#include "PictureLookup.h"

#include "engine/base/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/io/PropertyList.h"
#include "engine/media/SpriteFrameCache.h"

#include <gtest/gtest.h>

using namespace content_check;

namespace {

class SheetContent : public ContentTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(SheetContent, EveryFrameLoads) {
    const auto path = locate(GetParam());
    ASSERT_FALSE(path.empty()) << GetParam() << " is not built";
    const engine::PlistValue sheet = engine::loadPlistFile(path.string());
    const std::size_t frames = sheet["frames"].size();
    ASSERT_GT(frames, 0u) << GetParam() << " has no frames";
    // The cache skips frames that reach outside the sheet's picture.
    EXPECT_EQ(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(GetParam()), static_cast<int>(frames))
        << GetParam() << ": some frames are broken or the picture is missing";
}

INSTANTIATE_TEST_SUITE_P(Built, SheetContent, ::testing::ValuesIn(manifestNamesOfKind("sheet")),
                         [](const auto& info) { return testNameFor(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SheetContent);

TEST(SheetFrames, TheGameDrawsAreInTheSheets) {
    const Json::Value& group = projectManifest().root()["sheetFrames"];
    std::set<std::string> available;
    for (const Json::Value& sheet : group["sheets"]) {
        const auto names = sheetFrameNames(sheet.asString());
        available.insert(names.begin(), names.end());
    }
    std::vector<std::string> missing;
    for (const Json::Value& pattern : group["frames"])
        for (const std::string& frame : expandRange(pattern.asString()))
            if (!available.count(frame)) missing.push_back(frame);
    EXPECT_TRUE(missing.empty()) << "frames in no sheet:" << joinLines(missing);
}

/// A trail is removed by the game when it arrives, after at most this long.
constexpr float kLongestTrailSeconds = 0.6f;
/// A one-shot effect must be gone within this long (emission plus the longest life).
constexpr float kLongestOneShotSeconds = 6.0f;

class ParticleContent : public ContentTest, public ::testing::WithParamInterface<std::string> {
protected:
    std::string emission() const {
        const ManifestEntry* entry = projectManifest().find(GetParam());
        return entry ? entry->needs["emission"].asString() : "";
    }
};

TEST_P(ParticleContent, LoadsWithATexture) {
    ASSERT_FALSE(locate(GetParam()).empty()) << GetParam() << " is not built";
    engine::RefPtr<engine::ParticleSystem> effect(engine::ParticleSystem::create(GetParam()));
    ASSERT_TRUE(effect) << GetParam() << " does not load";
    EXPECT_GT(effect->getTotalParticles(), 0);
    EXPECT_GT(effect->getEmissionRate(), 0.0f);
    EXPECT_NE(effect->getTexture(), nullptr) << GetParam() << " draws no picture";
}

TEST_P(ParticleContent, RunsAsLongAsTheGameNeeds) {
    ASSERT_FALSE(locate(GetParam()).empty()) << GetParam() << " is not built";
    engine::RefPtr<engine::ParticleSystem> effect(engine::ParticleSystem::create(GetParam()));
    ASSERT_TRUE(effect);
    const engine::ParticleEmitterConfig& config = effect->getConfig();
    const std::string kind = emission();
    if (kind == "endless") {
        EXPECT_LT(config.duration, 0.0f) << GetParam() << " must keep emitting";
    } else if (kind == "trail") {
        EXPECT_TRUE(config.duration < 0 || config.duration >= kLongestTrailSeconds)
            << GetParam() << " stops after " << config.duration << " s, before its flight ends";
    } else {
        ASSERT_EQ(kind, "oneShot");
        ASSERT_GE(config.duration, 0.0f) << GetParam() << " never ends, so it is never removed";
        const float lastDeath = config.duration + config.life + config.lifeVar;
        ASSERT_LE(lastDeath, kLongestOneShotSeconds) << GetParam() << " lingers";
        // Played as the game plays it: removed from its parent once done.
        effect->setAutoRemoveOnFinish(true);
        scene->addChild(effect.get());
        const int frames = static_cast<int>(lastDeath * 60) + 30;
        for (int i = 0; i < frames && effect->getParent(); ++i) step(1);
        EXPECT_EQ(effect->getParent(), nullptr) << GetParam() << " is still on screen after " << frames << " frames";
    }
}

INSTANTIATE_TEST_SUITE_P(Built, ParticleContent, ::testing::ValuesIn(manifestNamesOfKind("particle")),
                         [](const auto& info) { return testNameFor(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ParticleContent);

}  // namespace
