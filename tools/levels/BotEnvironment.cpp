/*
 * Builds and takes down the process-wide state a story level runs in: director, image codec,
 * clock, search paths, settings store, audio, platform bridge and the game's environment object.
 * The constructor ends with the level store and the player, which this object owns and gEnv only
 * points to. The destructor clears the shared state before those owned objects go. Since nearly
 * everything set here is global, a second instance alive at the same time would overwrite the
 * first, and the end of either would clear both.
 */
#include "tools/levels/BotEnvironment.h"

#include "engine/backend/SdlImageCodec.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/LoadingMode.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/ImageHeader.h"
#include "engine/media/RecordingAudioBackend.h"
#include "game/app/GameApplication.h"
#include "game/bubble/BubbleNames.h"
#include "game/platform/GlobalPlatform.h"
#include "game/platform/RecordingPlatform.h"
#include "game/player/PlayerDataManager.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"
#include "game/story/LevelData.h"

#include <vector>

namespace {
// 2026-01-01 00:00 UTC: no daily clock depends on when the tools run.
constexpr int64_t kBotClock = 1767225600;
}  // namespace

BotEnvironment::BotEnvironment(const std::string& resourceDir, const std::string& levelsDir, bool drawn) {
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    if (drawn) {
        renderer_ = engine::SdlRenderer::createSoftware(360, 640);
        if (renderer_) director.setRenderer(renderer_.get());
        // Both frame sizes have the design's shape (360/640 = 720/1280), so a drawn play sees the
        // same screen at half scale.
        director.setFrameSize(engine::Size(360, 640));
    } else {
        director.setFrameSize(engine::Size(720, 1280));
    }
    director.setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedHeight);
    // Undrawn plays run in the logic-only mode: pictures known by the sizes in
    // their headers (nothing decoded) and loads done inline, so frames can be
    // stepped as fast as the logic allows.
    if (drawn) {
        engine::installSdlImageCodec();
    } else {
        engine::installSizeOnlyImageCodec();
        engine::setLoadsInline(true);
        engine::setNothingDrawn(true);
    }
    engine::Clock::setCurrent(std::make_shared<engine::ManualClock>(kBotClock));

    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoot(resourceDir);
    std::vector<std::string> paths;
    if (!levelsDir.empty()) paths.push_back(levelsDir);
    for (const std::string& folder : GameApplication::resourceFolders()) paths.push_back(folder);
    files.setSearchPaths(paths);

    auto store = std::make_unique<engine::KeyValueStore>();
    store->openInMemory();
    engine::KeyValueStore::setInstance(std::move(store));
    engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
    GlobalPlatform::setBridge(std::make_unique<RecordingPlatform>());
    GameManage::resetState();
    gEnvObj = GameEnvironment();
    loadBubbleNames();

    levels_ = std::make_unique<LevelData>();
    levels_->init();
    // A plain pointer: levels_ stays the owner. It is set before the player is built, so level
    // data can already be reached while the player initialises and loads.
    gEnv->pLevelData = levels_.get();
    player_ = std::make_unique<PlayerDataManager>(nullptr);
    player_->Init();
    player_->Load();
    gEnv->pPlayerDataManager = player_.get();
}

BotEnvironment::~BotEnvironment() {
    // Members are destroyed after this body, so the renderer is detached from the director while
    // it still exists.
    engine::Director::getInstance().setRenderer(nullptr);
    engine::Director::getInstance().reset();
    gEnvObj = GameEnvironment();
    GlobalPlatform::setBridge(nullptr);
    engine::Clock::setCurrent(nullptr);
    engine::setLoadsInline(false);
    engine::setNothingDrawn(false);
}

void BotEnvironment::refillPlayer() {
    // Adds the difference to 5: with 2 hearts left it asks for 3, with 5 it asks for 0.
    PlayerMiscData& misc = player_->GetPlayerMiscData();
    misc.AddEnergy(5 - misc.GetEnergy());
}
