#include "game/app/GameApplication.h"

#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/LaunchOptions.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/media/AudioEngine.h"
#include "game/app/FirstScene.h"
#include "game/app/GameEnvironment.h"
#include "game/app/GameManage.h"
#include "game/app/GameScreens.h"
#include "game/bubble/BubbleNames.h"

#include <cstdlib>

const std::vector<std::string>& GameApplication::resourceFolders() {
    static const std::vector<std::string> folders = {"bubbleres", "gamelevels", "gameeffect", "sound",  "map",
                                                     "bubbleotherres", "bks",     "gameres",    "datas"};
    return folders;
}

bool GameApplication::applicationDidFinishLaunching() {
    // 1. Every random choice of the game draws from this one generator; a
    //    seed on the command line makes a run repeatable.
    const engine::LaunchOptions& options = engine::currentLaunchOptions();
    srand48(options.hasSeed ? options.seed : static_cast<long>(engine::Clock::current().unixTime()));

    // 2, 3. The first screens' display; the game screens set their own later.
    engine::Director& director = engine::Director::getInstance();
    director.setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FixedHeight);
    director.setAnimationInterval(1.0 / 60.0);

    // 4. The saved global state, before anything reads the classic record.
    GameManage::loadData();

    // 5. Resource folders, then the long-lived objects.
    setResourceSearchPath();

    // 6.
    GameManage::getInstance();

    // 7. The loading screen's scene goes here once it exists; until then a
    //    plain first scene.
    director.runWithScene(FirstScene::create());
    return true;
}

void GameApplication::setResourceSearchPath() {
    engine::FileUtils::getInstance().setSearchPaths(resourceFolders());
    postInitialize();
}

void GameApplication::postInitialize() {
    loadBubbleNames();

    // Not built yet (one-second timer): create the TimerManager here, store
    // it in gEnv->pTimerManager, then initialise it.

    gEnv->pKeyValueStore = &engine::KeyValueStore::getInstance();
    gEnv->pAudio = &engine::AudioEngine::getInstance();

    // Not built yet (story level files): create the LevelData here, store it
    // in gEnv->pLevelData, then initialise it.

    // Not built yet (player data): create the PlayerDataManager here with its
    // PlayerItem and PlayerMiscData, store it in gEnv->pPlayerDataManager,
    // then Init() and Load().

    // Not built yet (data tables): read "Coin.txt" into a CoinTemplateManager
    // stored in gEnv->pCoinTable, then "Guide.txt" into a GuideTemplateManager
    // stored in gEnv->pGuideTable.
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance().stopAnimation();
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
    if (ClassicScreen* classic = gEnv->pClassicLayer) {
        // A finished game has nothing to resume; the record (best score) is saved either way.
        if (!classic->getGameOverFlag()) classic->saveMatrixData();
        GameManage::saveData();
    }
    // Not built yet (player data): when gEnv->pPlayerDataManager is set,
    // call its EnterBackGroundSave() here.
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance().startAnimation();
    if (GameManage::MusicOn) engine::AudioEngine::getInstance().resumeBackgroundMusic();
    // Not built yet (player data): when gEnv->pPlayerDataManager is set,
    // call its EnterForGroundLoad() here.
}
