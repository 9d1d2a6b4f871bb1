#pragma once
// The set-up the game's benchmarks share: the engine on the built resources,
// an in-memory store and recorded sound, made once for the whole program;
// either pictures decoded and a 720 x 1280 software renderer to draw into,
// or (logic-only, as the level bot runs) pictures known by their sizes and
// loads done inline. Header only: every .cpp in bench/ is its own program.
#include "engine/backend/SdlImageCodec.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/LoadingMode.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/ImageHeader.h"
#include "engine/media/RecordingAudioBackend.h"
#include "engine/scene/Scene.h"
#include "game/app/GameApplication.h"
#include "game/player/PlayerDataManager.h"
#include "game/state/GameEnvironment.h"

#include <memory>

namespace bench_support {

/// One frame, as the game's headless frames are.
constexpr double kFrame = 1.0 / 60.0;

class BenchWorld {
public:
    enum class Pictures { Decoded, SizesOnly };

    explicit BenchWorld(Pictures pictures = Pictures::Decoded) {
        if (pictures == Pictures::Decoded) {
            engine::installSdlImageCodec();
            renderer_ = engine::SdlRenderer::createSoftware(720, 1280);
        } else {
            engine::installSizeOnlyImageCodec();
            engine::setLoadsInline(true);
            engine::setNothingDrawn(true);
        }
        auto store = std::make_unique<engine::KeyValueStore>();
        store->openInMemory();
        engine::KeyValueStore::setInstance(std::move(store));
        engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoot(TESSARINE_RESOURCES);
        files.setSearchPaths(GameApplication::resourceFolders());
    }

    /// False when no software renderer could be made (or none was asked for).
    bool hasRenderer() const { return renderer_ != nullptr; }

    /// A player read from the store, the one the screens see (gEnv).
    PlayerDataManager& addPlayer() {
        player_ = std::make_unique<PlayerDataManager>(nullptr);
        player_->Init();
        player_->Load();
        gEnv->pPlayerDataManager = player_.get();
        return *player_;
    }

    /// A fresh director with a 720 x 1280 frame and design size, running an
    /// empty scene, drawing into the renderer when `drawn`.
    void startEmptyScene(bool drawn) const {
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        director.setFrameSize(engine::Size(720, 1280));
        director.setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedHeight);
        director.setRenderer(drawn ? renderer_.get() : nullptr);
        director.runWithScene(engine::Scene::create());
    }

private:
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::unique_ptr<PlayerDataManager> player_;
};

}  // namespace bench_support
