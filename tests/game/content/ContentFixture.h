#pragma once
// A clean engine that reads the built resources: the nine folders as search
// paths, the real picture codec, empty picture and frame caches.
#include "ContentPaths.h"

#include "engine/backend/SdlImageCodec.h"
#include "engine/io/FileUtils.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "support/EngineFixture.h"

#include <sstream>
#include <string>
#include <vector>

namespace content_check {

class ContentTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::installSdlImageCodec();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        savedRoot_ = files.getResourceRoot();
        savedPaths_ = files.getSearchPaths();
        useBuiltResources();
    }
    void TearDown() override {
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoot(savedRoot_);
        files.setSearchPaths(savedPaths_);
        EngineTest::TearDown();
    }

private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

/// The faults found, one a line, for a failure message.
inline std::string joinLines(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const std::string& line : lines) out << "\n  " << line;
    return out.str();
}

}  // namespace content_check
