// The application from launch, headless with the software renderer: the
// loading screen first and the title after it, the resource folders, the
// launch order, and the background and foreground handlers.
#include "engine/backend/SdlImageCodec.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/LaunchOptions.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/io/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/media/TextureCache.h"
#include "game/app/AsynAddImage.h"
#include "game/state/FirstScene.h"
#include "game/app/GameApplication.h"
#include "game/state/IntRecord.h"
#include "game/app/LoadingLayer.h"
#include "game/classic/BubbleClassicLayer.h"
#include "game/story/LevelData.h"
#include "game/support/GameStateFixture.h"
#include "game/support/RecordingScreens.h"
#include "game/ui/MainMenuLayer.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using game_testing::GameStateTest;
using game_testing::RecordingClassicScreen;

// Launches the application on the shipped resources with a 180 x 320 software renderer, steps
// frames, and reads the outcome from the running scene, the environment, the store and the drawn
// pixels. Much of that state is process-wide, so SetUp saves the launch options and resource paths
// and empties the loading caches, and TearDown puts them back. Tests that need stored data,
// options or a clock time must set them before launch(), which reads them.
class GameApplicationTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        savedOptions = engine::currentLaunchOptions();
        savedRoot = engine::FileUtils::getInstance().getResourceRoot();
        savedPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setResourceRoot(TESSARINE_RESOURCES);
        // A path the game does not use, so the folder list seen after launch can only have been
        // put there by the launch.
        engine::FileUtils::getInstance().setSearchPaths({"somewhere-else"});
        engine::installSdlTextRasterizer();
        renderer = engine::SdlRenderer::createSoftware(180, 320);
        ASSERT_NE(renderer, nullptr);
        engine::Director::getInstance().setFrameSize(engine::Size(180, 320));
        // The director gets a bare pointer while the fixture keeps ownership, so TearDown must
        // take it away before the renderer is freed.
        engine::Director::getInstance().setRenderer(renderer.get());
        // The launch runs its own first scene; the loading screen starts from
        // an empty picture queue and fresh caches, as in a new process.
        engine::Director::getInstance().reset();
        forgetLoading();
    }
    // The scene goes before the caches its nodes may use, and both go while the renderer still
    // exists: the member is destroyed only after TearDown returns.
    void TearDown() override {
        engine::Director::getInstance().setRenderer(nullptr);
        engine::Director::getInstance().reset();
        forgetLoading();
        engine::shutdownSdlTextRasterizer();
        engine::setCurrentLaunchOptions(savedOptions);
        engine::FileUtils::getInstance().setResourceRoot(savedRoot);
        engine::FileUtils::getInstance().setSearchPaths(savedPaths);
        GameStateTest::TearDown();
    }

    // The colour drawn at a design point of the last frame.
    engine::Color4B pixelAt(float x, float y) {
        // Each call draws a whole frame and reads all of it back for one point, so loops over many
        // points are slow.
        engine::Director::getInstance().drawScene();
        engine::Image frame;
        EXPECT_TRUE(renderer->readPixels(frame));
        const engine::Vec2 px = engine::Director::getInstance().convertToWindow(engine::Vec2(x, y));
        // The position is cut to a whole pixel. With a 1136 high design in the 320 high window, x
        // = 10 lands at about 2.8 and reads column 2.
        const uint8_t* p = frame.pixel(static_cast<int>(px.x), static_cast<int>(px.y));
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }

    // Clears what a loading run leaves behind in the process. It is called before and after each
    // test, so that no picture counts as loaded already and no flag is still set.
    static void forgetLoading() {
        engine::TextureCache::getInstance().shutdown();
        engine::ArmatureDataManager::getInstance().removeAll();
        AsynAddImage::getInstance()->reset();
        LoadingLayer::resetFlags();
    }

    // The first node of type T in the running scene, or null.
    template <typename T>
    static T* findInScene() {
        // The walk is not stopped at a match; the test on found keeps the first one. The pointer
        // is borrowed and holds only while that node stays in the scene.
        T* found = nullptr;
        if (engine::Scene* scene = engine::Director::getInstance().getRunningScene())
            scene->walkInDrawOrder([&](engine::Node* n) { if (!found) found = dynamic_cast<T*>(n); }, true);
        return found;
    }

    engine::LaunchOptions savedOptions;
    std::string savedRoot;
    std::vector<std::string> savedPaths;
    std::unique_ptr<engine::SdlRenderer> renderer;
};

TEST_F(GameApplicationTest, LaunchShowsTheLoadingScreenWithTheNineResourceFoldersInOrder) {
    GameApplication app;
    ASSERT_TRUE(app.launch());
    step(5);

    engine::Director& d = engine::Director::getInstance();
    ASSERT_NE(d.getRunningScene(), nullptr);
    EXPECT_NE(d.getRunningScene()->findDescendantByName(LoadingLayer::kName), nullptr);
    const std::vector<std::string> folders{"bubbleres",      "gamelevels", "gameeffect", "sound", "map",
                                           "bubbleotherres", "bks",        "gameres",    "datas"};
    // The whole list is compared, so a changed order fails, and so does a leftover
    // "somewhere-else".
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths(), folders);
    EXPECT_EQ(engine::FileUtils::getInstance().getResourceRoot(), TESSARINE_RESOURCES);

    EXPECT_EQ(d.getDesignResolutionSize().width, 640);
    EXPECT_EQ(d.getDesignResolutionSize().height, 1136);
    EXPECT_EQ(d.getResolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
    EXPECT_DOUBLE_EQ(d.getAnimationInterval(), 1.0 / 60.0);
}

TEST_F(GameApplicationTest, TheLoadingScreenHandsOverToTheTitleScreen) {
    GameApplication app;
    ASSERT_TRUE(app.launch());
    testing::internal::CaptureStderr();  // content still missing is reported there
    // The short sleep gives background picture loading real time to go on, which stepping frames
    // alone does not. If the title never comes, the loop gives up after 3000 frames and the
    // assertion below fails.
    for (int i = 0; i < 3000 && !findInScene<MainMenuLayer>(); ++i) {
        step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    testing::internal::GetCapturedStderr();
    MainMenuLayer* title = findInScene<MainMenuLayer>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(findInScene<LoadingLayer>(), nullptr);
    EXPECT_EQ(GameManage::pMainMenuLayer, title);
    // The design height was 1136 after launch, so the change to 1280 comes with the move to the
    // title.
    EXPECT_EQ(engine::Director::getInstance().getDesignResolutionSize().height, 1280);
}

TEST_F(GameApplicationTest, TheFirstSceneDrawsItsBackgroundAndTheGamesName) {
    // Still the classic mode's way out when no title screen is linked.
    engine::Director& d = engine::Director::getInstance();
    // No application is launched in this test, so the design size that launch would set is given
    // by hand.
    d.setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FixedHeight);
    d.runWithScene(FirstScene::create());
    step(2);
    ASSERT_NE(d.getRunningScene(), nullptr);
    EXPECT_EQ(d.getRunningScene()->getName(), "firstscene");
    EXPECT_NE(d.getRunningScene()->findDescendantByName("title"), nullptr);

    // The background fills the screen; the title sits above the middle.
    const engine::Color4B corner = pixelAt(10, 10);
    EXPECT_EQ(corner.r, FirstScene::kRed);
    EXPECT_EQ(corner.g, FirstScene::kGreen);
    EXPECT_EQ(corner.b, FirstScene::kBlue);
    int lit = 0;
    const float width = d.getVisibleSize().width;
    // The band is 30 units either side of 1136 * 0.6 = 681.6. A step of 4 units is about 1.1
    // window pixels, so nearly every pixel of the band is looked at.
    for (float x = 0; x < width; x += 4)
        for (float y = 1136 * 0.6f - 30; y < 1136 * 0.6f + 30; y += 4)
            if (pixelAt(x, y).r > 200) ++lit;
    EXPECT_GT(lit, 20) << "the game's name is drawn";
}

TEST_F(GameApplicationTest, LaunchFillsTheEnvironmentAndThePictureTable) {
    // The table is global and may be filled by an earlier test; emptied first, it shows that this
    // launch fills it.
    for (std::string& name : BubbleNames) name.clear();
    GameApplication app;
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(gEnv->pKeyValueStore, &engine::KeyValueStore::getInstance());
    EXPECT_EQ(gEnv->pAudio, &engine::AudioEngine::getInstance());
    // The number in the file name does not follow the index: entry 1 holds picture 0 and entry 51
    // holds picture 18.
    EXPECT_EQ(BubbleNames[1], "bubbles_bubble_0.png");
    EXPECT_EQ(BubbleNames[51], "bubbles_bubble_18.png");
    EXPECT_EQ(gEnv->pStoryLayer, nullptr);
    EXPECT_EQ(gEnv->pClassicLayer, nullptr);
    // The level store is made and has read the shipped level settings.
    ASSERT_NE(gEnv->pLevelData, nullptr);
    EXPECT_EQ(gEnv->pLevelData->getStageData(1)->levelId, 1);
    EXPECT_GT(gEnv->pLevelData->getStageData(1)->threeStar, 0u);
}

TEST_F(GameApplicationTest, TheLongLivedObjectsLeaveTheEnvironmentWithTheApplication) {
    {
        // The inner block ends the application's life before the checks below. The pointers are
        // first seen set, as otherwise finding them null afterwards would prove nothing.
        GameApplication app;
        ASSERT_TRUE(app.launch());
        ASSERT_NE(gEnv->pLevelData, nullptr);
        ASSERT_NE(gEnv->pPlayerDataManager, nullptr);
        ASSERT_NE(gEnv->pTimerManager, nullptr);
        ASSERT_NE(gEnv->pCoinTable, nullptr);
        ASSERT_NE(gEnv->pGuideTable, nullptr);
    }
    // Freed with the application: nothing may still point at them.
    EXPECT_EQ(gEnv->pLevelData, nullptr);
    EXPECT_EQ(gEnv->pPlayerDataManager, nullptr);
    EXPECT_EQ(gEnv->pTimerManager, nullptr);
    EXPECT_EQ(gEnv->pCoinTable, nullptr);
    EXPECT_EQ(gEnv->pGuideTable, nullptr);
}

TEST_F(GameApplicationTest, LaunchLoadsTheSavedClassicRecord) {
    // Twelve numbers stored before launch: the first is the current score, the second the best
    // score, and the seventh, here 5, the row interval.
    const int32_t record[12] = {40, 7000, 1, 2, 3, 4, 5, 0, 0, 0, 0, 0};
    store().setDataForKey("playerdata", IntRecord::encode(record, 12));
    GameApplication app;
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(GameManage::nowPlayerData.curScore, 40);
    EXPECT_EQ(GameManage::nowPlayerData.maxScore, 7000);
    EXPECT_EQ(GameManage::nowPlayerData.rowInterval, 5);
}

TEST_F(GameApplicationTest, ASeedGivenAtLaunchMakesTheRandomDrawsRepeatable) {
    engine::LaunchOptions options;
    options.hasSeed = true;
    options.seed = 4242;
    engine::setCurrentLaunchOptions(options);
    srand48(4242);
    std::vector<long> expected;
    for (int i = 0; i < 5; ++i) expected.push_back(lrand48());
    // Moves the generator to another state, so the expected draws can only come back if launch
    // seeds it again.
    srand48(1);

    GameApplication app;
    ASSERT_TRUE(app.launch());
    std::vector<long> drawn;
    for (int i = 0; i < 5; ++i) drawn.push_back(lrand48());
    // Equality also needs launch to draw nothing after seeding, since one extra draw would shift
    // the list.
    EXPECT_EQ(drawn, expected);
}

TEST_F(GameApplicationTest, WithoutASeedTheClockSeedsTheRandomDraws) {
    // The clock is the fixture's own, so the seed taken from the time is known in advance.
    clock->setUnixTime(1500000000);
    srand48(1500000000);
    const long expected = lrand48();
    srand48(1);
    GameApplication app;
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(lrand48(), expected);
}

TEST_F(GameApplicationTest, GoingToTheBackgroundSavesAClassicGameOnlyWhileItIsNotOver) {
    struct Case {
        const char* what;
        bool classic;
        bool gameOver;
        bool boardSaved;
        bool recordSaved;
    };
    const Case cases[] = {
        {"classic game in progress", true, false, true, true},
        {"classic game over", true, true, false, true},
        {"no classic screen", false, false, false, false},
    };
    for (const Case& c : cases) {
        freshStore();
        GameApplication app;
        ASSERT_TRUE(app.launch());
        // Stands in for the classic screen and logs the calls it gets. It lives for one pass only,
        // so the environment must not keep its address.
        RecordingClassicScreen classic;
        classic.gameOver = c.gameOver;
        gEnv->pClassicLayer = c.classic ? &classic : nullptr;
        // Music has to be playing, or the pause could not be seen.
        engine::AudioEngine::getInstance().playBackgroundMusic("bg3.mp3", true);

        app.enterBackground();
        EXPECT_FALSE(engine::Director::getInstance().isAnimating()) << c.what;
        EXPECT_TRUE(audio->isMusicPaused()) << c.what;
        EXPECT_EQ(classic.log, c.boardSaved ? std::vector<std::string>{"saveMatrixData"} : std::vector<std::string>{})
            << c.what;
        EXPECT_EQ(store().hasKey("playerdata"), c.recordSaved) << c.what;
        // This key follows the record, not the board call: with the game over, saveMatrixData is
        // not called, yet "bubbledata" is still written.
        EXPECT_EQ(store().hasKey("bubbledata"), c.recordSaved) << c.what;

        app.enterForeground();
        // Clears the environment while classic and app are still alive, so the next pass does not
        // start from this pass's pointers.
        gEnvObj = GameEnvironment();
        engine::Director::getInstance().reset();
    }
}

TEST_F(GameApplicationTest, ComingBackResumesTheMusicOnlyWhenItIsSwitchedOn) {
    for (bool musicOn : {true, false}) {
        GameApplication app;
        ASSERT_TRUE(app.launch());
        engine::AudioEngine::getInstance().playBackgroundMusic("bg3.mp3", true);
        // Switched once the music plays, so both passes enter the background alike and differ only
        // in the switch.
        GameManage::MusicOn = musicOn;
        app.enterBackground();
        app.enterForeground();
        // Frames run again whichever way the switch stands; only the music depends on it.
        EXPECT_TRUE(engine::Director::getInstance().isAnimating());
        EXPECT_EQ(audio->isMusicPaused(), !musicOn) << "music switch " << musicOn;
        engine::Director::getInstance().reset();
    }
}

TEST(EffectOffsetTable, HoldsTheSparkleOffsetsInOrder) {
    // The table is not a mirror image: it falls to 0 at index 6, then goes on with 3, 2, 3, where
    // a mirror would have 1, 2, 3.
    const float expected[13] = {20, 12, 6, 3, 2, 1, 0, 3, 2, 3, 6, 12, 20};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(effectOffset[i], expected[i]) << i;
}

}  // namespace

namespace {

// What the renderer shows after each frame of the real title and a real
// classic game (changed rectangles redrawn over kept lower layers) equals
// the same frame drawn in full by a renderer with no shortcuts, scaled
// pictures cut by changed rectangles included.
TEST_F(GameApplicationTest, ShownFramesOfTheTitleAndAClassicGameEqualFullRedraws) {
    engine::installSdlImageCodec();  // the real pictures, as the game shows them
    GameApplication app;
    ASSERT_TRUE(app.launch());
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3000 && !findInScene<MainMenuLayer>(); ++i) {
        step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    testing::internal::GetCapturedStderr();
    ASSERT_NE(findInScene<MainMenuLayer>(), nullptr);
    // The same size as the fixture's renderer, so the two pictures can be compared byte for byte.
    std::unique_ptr<engine::SdlRenderer> full = engine::SdlRenderer::createSoftware(180, 320);
    ASSERT_NE(full, nullptr);
    full->setRedrawShortcuts(false);
    engine::Director& d = engine::Director::getInstance();
    int mismatches = 0;
    // step(1) moves the game on and draws with the usual renderer; the same moment is then drawn
    // again by the full one. The usual renderer must be back before the next step, as its kept
    // layers are what is being tested.
    auto playAndCompare = [&](const char* what, int frames) {
        for (int i = 0; i < frames; ++i) {
            step(1);
            engine::Image shown, reference;
            ASSERT_TRUE(renderer->readPixels(shown));
            d.setRenderer(full.get());
            d.drawScene();
            ASSERT_TRUE(full->readPixels(reference));
            d.setRenderer(renderer.get());
            // Every difference is counted, but only the first three are reported, over all the
            // calls together; the count is checked at the end.
            if (shown.rgba != reference.rgba && ++mismatches < 4) ADD_FAILURE() << what << ": frame " << i << " differs";
        }
    };
    playAndCompare("title", 150);
    // Equal pictures alone would also pass if no layer were ever kept, so the counter has to show
    // that the shortcut was used.
    const uint64_t cachedOnTitle = renderer->stats().cachedFrames;
    EXPECT_GT(cachedOnTitle, 0u) << "the title's lower layers were never kept";

    d.replaceScene(BubbleClassicLayer::createScene());
    playAndCompare("classic, entering", 120);
    BubbleClassicLayer* classic = findInScene<BubbleClassicLayer>();
    ASSERT_NE(classic, nullptr);
    ASSERT_TRUE(classic->getCanShoot());
    // A shot up and to the left: it flies, lands, maybe removes a group.
    const engine::Vec2 aim = classic->getReadyBubblePos() + engine::Vec2(-120, 500);
    // Press and release at one point, without a drag, are enough to fire; the shot must be flying
    // before any further frame is stepped.
    d.getEventDispatcher().dispatchTouchBegan(0, aim);
    d.getEventDispatcher().dispatchTouchEnded(0, aim);
    ASSERT_TRUE(classic->isShotFlying());
    playAndCompare("classic, a shot", 150);
    // The counter runs on from the title, so it must pass the value noted there.
    EXPECT_GT(renderer->stats().cachedFrames, cachedOnTitle) << "the classic screen's lower layers were never kept";
    EXPECT_EQ(mismatches, 0);
    // A failed assertion inside playAndCompare leaves only the lambda and may leave the full
    // renderer set. That one is freed at the end of this test, so the director must not keep it.
    d.setRenderer(renderer.get());
}

}  // namespace
