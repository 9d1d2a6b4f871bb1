// The loading screen: what it shows, the sounds one a frame, the background
// loading started after 0.2 s, and the single switch to the title screen.
#include "engine/fx/Armature.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "game/app/AsynAddImage.h"
#include "game/app/LoadingLayer.h"
#include "game/support/ScreenFixture.h"
#include "game/ui/MainMenuLayer.h"
#include "support/UiFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Every test drives a real screen frame by frame through step() and reads the outcome from three
// places: the recorded audio and platform calls, the director's running and next scene, and the
// static flags of LoadingLayer. Because the layer's progress is counted in frames, the number of
// steps in each test is part of what is checked.
class LoadingLayerTest : public game_testing::ScreenTest {
protected:
    /// Runs a new loading screen as the only scene; its first update comes with the next frame.
    LoadingLayer* startLoading() {
        engine::Director& director = engine::Director::getInstance();
        // The reset comes first so that the loading screen does not run on top of a scene left
        // over from before. Callers that use the returned layer check it for null.
        director.reset();
        director.runWithScene(LoadingLayer::createScene());
        return find<LoadingLayer>();
    }
    static bool titleShown() { return find<MainMenuLayer>() != nullptr; }
    /// The sounds preloaded so far, as "music:FILE" or "effect:FILE".
    std::vector<std::string> preloads() const {
        // Other audio operations are skipped, so the result can be compared directly with an
        // ordered list of expected preloads.
        std::vector<std::string> out;
        for (const engine::AudioCall& call : audio->calls()) {
            if (call.op == "preloadMusic") out.push_back("music:" + call.path);
            if (call.op == "preloadEffect") out.push_back("effect:" + call.path);
        }
        return out;
    }
};

TEST_F(LoadingLayerTest, ShowsItsBackgroundWithTheSpinnerAbove) {
    // The armature file has to exist before the screen is built, because the test needs the
    // spinner as a child right after startLoading().
    writeArmature("loading_1.ExportJson", "loading_1");
    LoadingLayer* loading = startLoading();
    ASSERT_NE(loading, nullptr);
    engine::Director& director = engine::Director::getInstance();
    EXPECT_EQ(director.getDesignResolutionSize().width, 640);
    EXPECT_EQ(director.getDesignResolutionSize().height, 1136);
    EXPECT_EQ(director.getResolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
    const engine::Size visible = director.getVisibleSize();

    engine::Node* background = loading->getChildByName("loading_di");
    // The cast gives null both for a missing child and for a child that is not an armature, so the
    // assertion below covers both.
    auto* spinner = dynamic_cast<engine::Armature*>(loading->getChildByName("loading_1"));
    ASSERT_NE(background, nullptr);
    ASSERT_NE(spinner, nullptr);
    // The braced list needs a single element type, hence the cast of the spinner to its base
    // class.
    for (engine::Node* node : {background, static_cast<engine::Node*>(spinner)}) {
        EXPECT_FLOAT_EQ(node->getPositionX(), visible.width / 2) << node->getName();
        EXPECT_FLOAT_EQ(node->getPositionY(), visible.height / 2) << node->getName();
    }
    EXPECT_GT(spinner->getLocalZOrder(), background->getLocalZOrder());
    EXPECT_EQ(spinner->getAnimation()->getCurrentMovementID(), "Animation1");
    step(3);
    EXPECT_TRUE(spinner->getAnimation()->isPlaying()) << "the file's own loop setting";

    // A resized window: both stay in its middle, the background over its whole height.
    for (const engine::Size frame : {engine::Size(1280, 720), engine::Size(400, 866)}) {
        SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
        // The design ratio 640/1136 is about 0.56. The first window is wider (1280/720 is about
        // 1.78) and the second narrower (400/866 is about 0.46), so both directions of change are
        // tried.
        director.setFrameSize(frame);
        step(1);
        // The visible size is read again after the step because it changes with the window; the
        // value taken at the start no longer holds.
        const engine::Size v = director.getVisibleSize();
        for (engine::Node* node : {background, static_cast<engine::Node*>(spinner)})
            EXPECT_EQ(node->getPosition(), engine::Vec2(v.width / 2, v.height / 2)) << node->getName();
        // Only a lower bound is checked: the picture may reach beyond the screen but must not
        // leave a gap larger than half a unit.
        EXPECT_GE(background->getScale() * background->getContentSize().height, v.height - 0.5f);
    }
}

TEST_F(LoadingLayerTest, PreloadsOneSoundAFrameMusicFirstAndSkipsAMissingOne) {
    // "bj.mp3" cannot be found: it stays unloaded and the count goes on.
    engine::AudioEngine::getInstance().setPathResolver(
        [](const std::string& file) { return file == "bj.mp3" ? std::string() : file; });
    // Seven entries for eight sounds: "bj.mp3", the second one, never reaches the audio log.
    const std::vector<std::string> expected = {
        "music:bg3.mp3",      "effect:button.mp3",      "effect:jiesuan_xingxingzaxia.mp3",
        "effect:pp_bomb.mp3", "effect:pp_shandian.mp3", "effect:jiesuan_score.mp3",
        "effect:bingkuai.mp3"};
    // Capturing starts before the screen does, so the report about the missing file is caught
    // whenever it is written.
    testing::internal::CaptureStderr();
    startLoading();
    EXPECT_EQ(SoundArray[0], "bg3.mp3");
    EXPECT_EQ(SoundArray[7], "bingkuai.mp3");
    // Frame k has preloaded the first k entries (the second, missing, is left out).
    for (int frame = 1; frame <= 10; ++frame) {
        step(1);
        // Frames 9 and 10 stay at 8 here, which shows that nothing is preloaded twice once the
        // list is through.
        const std::size_t done = static_cast<std::size_t>(std::min(frame, 8));
        // The missing second entry costs a frame but adds no call. Frame 1 gives done 1 and found
        // 1, frame 2 gives 2 and 1, frame 3 gives 3 and 2, and frame 8 gives 8 and 7.
        const std::size_t found = done >= 2 ? done - 1 : done;
        EXPECT_EQ(preloads(), std::vector<std::string>(expected.begin(), expected.begin() + found)) << frame;
        // The flag follows the entries tried, not those loaded, so one missing file cannot hold up
        // the title. Being static, it would also show a value left by an earlier screen during the
        // first seven frames.
        EXPECT_EQ(LoadingLayer::bSoundFinish, frame >= 8) << frame;
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("bj.mp3"), std::string::npos) << err;
    EXPECT_TRUE(audio->isMusicPreloaded("bg3.mp3"));
    EXPECT_FALSE(audio->isMusicPreloaded("bj.mp3"));
    EXPECT_TRUE(audio->isEffectPreloaded("bingkuai.mp3"));
}

TEST_F(LoadingLayerTest, TheTitleComesOnTheEighthUpdateAndOnlyOnce) {
    LoadingLayer* loading = startLoading();
    ASSERT_NE(loading, nullptr);
    // The reference keeps the layer alive after its scene is replaced; without it the direct
    // update() call further down could use a destroyed object.
    engine::RefPtr<LoadingLayer> keep(loading);
    engine::Director& director = engine::Director::getInstance();
    engine::Scene* loadingScene = director.getRunningScene();

    // The animations report done again and again before the sounds are in.
    LoadingLayer::jsonAsyncCallback(1.0f);
    // Seven frames leave the eighth sound outstanding, so finished animations alone must not cause
    // a switch.
    for (int frame = 1; frame <= 7; ++frame) {
        step(1);
        LoadingLayer::jsonAsyncCallback(1.0f);
        EXPECT_EQ(director.getNextScene(), nullptr) << frame;
        EXPECT_EQ(director.getRunningScene(), loadingScene) << frame;
    }
    // This frame handles the last sound, so both conditions now hold. The new scene is only
    // pending at this point and becomes the running one with the following step.
    step(1);
    EXPECT_TRUE(LoadingLayer::bChangeLayer);
    ASSERT_NE(director.getNextScene(), nullptr) << "the eighth update asks for the title";
    step(1);
    ASSERT_TRUE(titleShown());
    engine::Scene* titleScene = director.getRunningScene();

    // Later reports and updates of the old screen switch nothing again.
    LoadingLayer::jsonAsyncCallback(1.0f);
    loading->update(1.0f / 60);
    // No pending scene means no second switch was requested; the steps after it would expose one
    // that took effect later.
    EXPECT_EQ(director.getNextScene(), nullptr);
    step(3);
    EXPECT_EQ(director.getRunningScene(), titleScene);
}

TEST_F(LoadingLayerTest, TheSwitchWaitsForEveryAnimationFile) {
    startLoading();
    engine::Director& director = engine::Director::getInstance();
    // Partial progress only; the background loading has not started yet (0.2 s).
    LoadingLayer::jsonAsyncCallback(0.5f);
    // Ten frames here and one more below make eleven, one short of the twelve that start the real
    // loading, so the progress values come from this test alone.
    step(10);
    // 24 of the 25 animation files make 0.96, so this is the last value before completion and must
    // still count as unfinished.
    LoadingLayer::jsonAsyncCallback(0.96f);
    step(1);
    EXPECT_TRUE(LoadingLayer::bSoundFinish);
    EXPECT_FALSE(LoadingLayer::bAnimationFinish);
    EXPECT_EQ(director.getNextScene(), nullptr);
    EXPECT_FALSE(titleShown());
    LoadingLayer::jsonAsyncCallback(1.0f);
    // Two frames are enough: one for the title to be requested and one for it to become the
    // running scene.
    step(2);
    EXPECT_TRUE(titleShown());
}

TEST_F(LoadingLayerTest, After02SecondsItWarmsTheCachesAndQueuesTheMapBackgrounds) {
    AsynAddImage* pictures = AsynAddImage::getInstance();
    startLoading();
    // Twelve frames at 60 a second make 0.2 s, so after eleven nothing may have been queued,
    // cached or sent to the platform.
    step(11);
    EXPECT_FALSE(pictures->isLoading());
    EXPECT_TRUE(platform->calls().empty());
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("element.plist"));

    step(1);
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("element.plist"));
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("bubbles.plist"));
    std::vector<std::string> backgrounds;
    for (int i = 1; i <= 12; ++i) backgrounds.push_back("level" + std::to_string(i) + ".jpg");
    // The comparison covers the order as well, from level1.jpg to level12.jpg, and shows that no
    // picture has left the queue in the frame that filled it.
    EXPECT_EQ(pictures->getQueuedFiles(), backgrounds);
    EXPECT_TRUE(pictures->isLoading());
    EXPECT_EQ(platform->calls(), std::vector<std::string>{"playAd:false"});
    EXPECT_EQ(LoadingLayer::animationFiles().size(), 25u);
    EXPECT_EQ(LoadingLayer::animationFiles().front(), "tx_pt1.ExportJson");
    EXPECT_EQ(LoadingLayer::animationFiles().back(), "kaisjiem_monv.ExportJson");

    // The animation files come in on their own, then the title; the picture
    // queue finishes whenever it does and marks its flag.
    testing::internal::CaptureStderr();  // content still missing is reported there
    const bool title = stepUntil([] { return titleShown(); });
    // The title does not wait for the pictures, so the queue gets its own wait before bImageFinish
    // is checked.
    const bool pictured = stepUntil([&] { return !pictures->isLoading(); });
    // The capture ends before the assertions, because a failed ASSERT leaves the test at once and
    // would keep stderr captured for the tests that follow.
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(title);
    EXPECT_TRUE(LoadingLayer::bAnimationFinish);
    EXPECT_NE(engine::ArmatureDataManager::getInstance().getArmatureData("tx_pt1"), nullptr);
    ASSERT_TRUE(pictured);
    EXPECT_TRUE(LoadingLayer::bImageFinish);
}

TEST_F(LoadingLayerTest, LeavingUnloadsTheLogoAnimationAndItsPictures) {
    writeArmature("loading_logo.ExportJson", "loading_logo");
    // Loading must succeed here, otherwise the null check at the end would pass without anything
    // having been unloaded.
    ASSERT_TRUE(engine::ArmatureDataManager::getInstance().addArmatureFileInfo("loading_logo.ExportJson"));
    testing_support::addSolidPicture("loading_logo0.png", 4, 4, engine::Color4B(1, 2, 3, 255));
    testing_support::addSolidPicture("loading_start.png", 4, 4, engine::Color4B(1, 2, 3, 255));
    startLoading();
    // An empty scene takes over, so the clean-up is checked for any way of leaving the screen and
    // not just for the switch to the title.
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    step(2);
    EXPECT_EQ(find<LoadingLayer>(), nullptr);
    EXPECT_EQ(engine::ArmatureDataManager::getInstance().getArmatureData("loading_logo"), nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureForKey("loading_logo0.png"), nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureForKey("loading_start.png"), nullptr);
}

}  // namespace
