#include "game/app/GameApplication.h"

#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/LaunchOptions.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/media/AudioEngine.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"
#include "game/state/GameScreens.h"
#include "game/app/LoadingLayer.h"
#include "game/bubble/BubbleNames.h"
#include "game/player/PlayerDataManager.h"
#include "game/story/LevelData.h"
#include "game/player/TimerManager.h"
#include "game/tables/CoinTemplateManager.h"
#include "game/tables/GuideTemplateManager.h"

#include <cstdlib>

const std::vector<std::string>& GameApplication::resourceFolders() {
    static const std::vector<std::string> folders = {"bubbleres",      "gamelevels", "gameeffect", "sound", "map",
                                                     "bubbleotherres", "bks",        "gameres",    "datas"};
    return folders;
}

bool GameApplication::applicationDidFinishLaunching() {
    // Every random choice of the game draws from this one generator; a seed
    // on the command line makes a run repeatable.
    const engine::LaunchOptions& options = engine::currentLaunchOptions();
    srand48(options.hasSeed ? options.seed : static_cast<long>(engine::Clock::current().unixTime()));

    // The first screens' display; the game screens set their own later.
    engine::Director& director = engine::Director::getInstance();
    director.setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FixedHeight);
    director.setAnimationInterval(1.0 / 60.0);

    // The saved global state, before anything reads the classic record.
    GameManage::loadData();

    // Resource folders, then the long-lived objects.
    setResourceSearchPath();

    GameManage::getInstance();

    director.runWithScene(LoadingLayer::createScene());
    return true;
}

void GameApplication::setResourceSearchPath() {
    engine::FileUtils::getInstance().setSearchPaths(resourceFolders());
    postInitialize();
}

void GameApplication::postInitialize() {
    loadBubbleNames();

    // A process-lifetime object: plain new, never autoreleased; released
    // with this application.
    timerManager_ = new TimerManager();
    timerManager_->init();
    gEnv->pTimerManager = timerManager_;

    gEnv->pKeyValueStore = &engine::KeyValueStore::getInstance();
    gEnv->pAudio = &engine::AudioEngine::getInstance();

    // Stored before init() so anything init() reaches sees the same object.
    levelData_ = new LevelData();
    gEnv->pLevelData = levelData_;
    levelData_->init();

    playerDataManager_ = new PlayerDataManager(gEnv->pTimerManager);
    gEnv->pPlayerDataManager = playerDataManager_;
    gEnv->pPlayerDataManager->Init();
    gEnv->pPlayerDataManager->Load();

    coinTable_ = new CoinTemplateManager();
    coinTable_->init("Coin.txt");
    gEnv->pCoinTable = coinTable_;

    guideTable_ = new GuideTemplateManager();
    guideTable_->init("Guide.txt");
    gEnv->pGuideTable = guideTable_;
}

GameApplication::~GameApplication() {
    if (gEnv->pGuideTable == guideTable_) gEnv->pGuideTable = nullptr;
    if (gEnv->pCoinTable == coinTable_) gEnv->pCoinTable = nullptr;
    if (gEnv->pPlayerDataManager == playerDataManager_) gEnv->pPlayerDataManager = nullptr;
    delete guideTable_;
    delete coinTable_;
    // The player data leaves the timer's listeners before the timer goes.
    delete playerDataManager_;
    if (gEnv->pLevelData == levelData_) gEnv->pLevelData = nullptr;
    delete levelData_;
    if (timerManager_) {
        if (gEnv->pTimerManager == timerManager_) gEnv->pTimerManager = nullptr;
        timerManager_->release();
    }
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance().stopAnimation();
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
    // Everything saved on the way to the background lands in one commit.
    engine::KeyValueStore::getInstance().transaction([] {
        if (ClassicScreen* classic = gEnv->pClassicLayer) {
            // A finished game has nothing to resume; the record (best score) is saved either way.
            if (!classic->getGameOverFlag()) classic->saveMatrixData();
            GameManage::saveData();
        }
        if (gEnv->pPlayerDataManager) gEnv->pPlayerDataManager->EnterBackGroundSave();
    });
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance().startAnimation();
    if (GameManage::MusicOn) engine::AudioEngine::getInstance().resumeBackgroundMusic();
    if (gEnv->pPlayerDataManager) gEnv->pPlayerDataManager->EnterForGroundLoad();
}
