// The desktop platform's popups on the title screen: the back key's quit
// question (no closes it and the title goes on, yes saves and ends the run),
// the trophy button's best-results notice and the share notice, each drawn on
// the confirmation popup's real layout.
#include "engine/backend/DesktopPlatform.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/core/Director.h"
#include "engine/media/TextRasterizer.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "game/app/GameApplication.h"
#include "game/platform/DesktopGamePlatform.h"
#include "game/platform/PlatformConfig.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/PlayerMiscData.h"
#include "game/player/TimerManager.h"
#include "game/support/PlayerDataInstall.h"
#include "game/ui/CommonSure.h"
#include "game/ui/InGameDialogs.h"
#include "game/ui/TitleFixture.h"

#include <memory>
#include <string>

namespace {

using game_testing::TitleTest;

// Runs the desktop platform's popups against a real title screen: a key, a button or a platform
// call makes a popup appear, the test finds it by node name among the running scene's children,
// then taps its widgets and looks at what changed. SetUp puts the desktop bridge and the dialogs
// in place and publishes a timer manager and player data through gEnv; TearDown takes them away
// again. The quit tests watch the director's end request, the notice tests watch the message text
// and the number of popups, and the last test runs with no scene.
class InGameDialogsTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        // Real text sizes, so a long text is seen to fit its panel.
        engine::installSdlTextRasterizer();
        // Set after the base SetUp, so the desktop bridge is the one in force for the test body.
        GlobalPlatform::setBridge(std::make_unique<DesktopGamePlatform>());
        InGameDialogs::install();
        // Created with new and given back with release() in TearDown; gEnv only gets the same
        // pointer, so it must be cleared before the release.
        timer = new TimerManager();
        timer->init();
        gEnv->pTimerManager = timer;
        player = game_testing::installPlayerData(timer);
    }
    // The order matters: the director is reset first, while the rasterizer, the dialogs and both
    // managers still exist for whatever the scene does as it goes. The gEnv pointers are cleared
    // before their objects go, and the player data, which was installed with the timer, goes
    // before the timer.
    void TearDown() override {
        engine::Director::getInstance().reset();
        PlatformDialogs::install(nullptr);
        engine::shutdownSdlTextRasterizer();
        gEnv->pPlayerDataManager = nullptr;
        gEnv->pTimerManager = nullptr;
        player.reset();
        timer->release();
        TitleTest::TearDown();
    }

    // Gives null when no scene runs, when no direct child has the name, or when that child is not
    // a CommonSure, so a null result also serves as the check that a popup has closed.
    static CommonSure* popupNamed(const char* name) {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        return scene ? dynamic_cast<CommonSure*>(scene->getChildByName(name)) : nullptr;
    }
    // Counts popups of either name, each cast adding 0 or 1. It needs a running scene, because the
    // pointer is not checked here.
    static int popupCount() {
        int n = 0;
        for (engine::Node* child : engine::Director::getInstance().getRunningScene()->getChildren())
            n += dynamic_cast<CommonSure*>(child) != nullptr;
        return n;
    }
    static engine::ui::Widget* part(CommonSure* popup, const char* name) {
        return engine::ui::Helper::seekWidgetByName(popup->getLayout(), name);
    }
    // A missing label gives a marker text instead of a crash, so the failed comparison says what
    // was wrong.
    static std::string message(CommonSure* popup) {
        auto* text = engine::ui::Helper::seek<engine::ui::Text>(popup->getLayout(), "textexp");
        return text ? text->getString() : std::string("<no text>");
    }
    // Opens the title and the quit question with the back key.
    CommonSure* askToQuit() {
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void;
        // callers assert the returned pointer instead.
        EXPECT_NE(showTitle(), nullptr);
        pressKey(engine::KeyCode::Escape);
        step(20);
        return popupNamed(InGameDialogs::kQuitName);
    }

    TimerManager* timer = nullptr;
    std::unique_ptr<PlayerDataManager> player;
};

TEST_F(InGameDialogsTest, NoOrTheBackKeyAgainClosesTheQuestionAndTheTitleGoesOn) {
    CommonSure* question = askToQuit();
    ASSERT_NE(question, nullptr);
    ASSERT_NE(question->getLayout(), nullptr);
    EXPECT_EQ(message(question), InGameDialogs::kQuitQuestion);
    EXPECT_FALSE(question->isNotice());
    for (const char* shown : {"btnyes", "btnno", "Button_close", "panel"})
        EXPECT_TRUE(part(question, shown)->isVisible()) << shown;
    // The rating's pictures do not belong to this question.
    for (const char* hidden : {"title", "stars"}) EXPECT_FALSE(part(question, hidden)->isVisible()) << hidden;


    // The question swallows touches: the title's sound switch below stays as it was.
    const bool soundOn = GameManage::SoundOn;
    tap(widget(find<MainMenuLayer>(), "btnsound"));
    EXPECT_EQ(GameManage::SoundOn, soundOn);

    tap(part(question, "btnno"));
    EXPECT_EQ(popupNamed(InGameDialogs::kQuitName), nullptr);
    EXPECT_FALSE(engine::Director::getInstance().isEndRequested());
    MainMenuLayer* title = find<MainMenuLayer>();
    // The title is looked up again after the popup has gone, which shows that the same kind of
    // screen still runs before its switch is tapped.
    ASSERT_NE(title, nullptr);
    tap(widget(title, "btnsound"));
    EXPECT_NE(GameManage::SoundOn, soundOn) << "the title answers taps again";

    // It can be asked again, and the back key once more answers no as well.
    pressKey(engine::KeyCode::Escape);
    // Counting, rather than looking up the name, would also reveal a second question stacked on
    // the first.
    EXPECT_EQ(popupCount(), 1);
    pressKey(engine::KeyCode::Escape);
    EXPECT_EQ(popupCount(), 0);
    EXPECT_FALSE(engine::Director::getInstance().isEndRequested());
}

TEST_F(InGameDialogsTest, YesSavesAsTheBackgroundDoesAndEndsTheRun) {
    GameApplication app;
    CommonSure* question = askToQuit();
    ASSERT_NE(question, nullptr);
    // The record as it was before this run: the quit must write it again.
    store().deleteValueForKey(PlayerMiscData::kStoreKey);
    // Makes sure the request is not already raised, so that the true value after the tap can only
    // come from the yes button.
    ASSERT_FALSE(engine::Director::getInstance().isEndRequested());

    tap(part(question, "btnyes"));
    EXPECT_TRUE(engine::Director::getInstance().isEndRequested());
    EXPECT_TRUE(app.isInBackground());
    EXPECT_TRUE(store().hasKey(PlayerMiscData::kStoreKey));
    EXPECT_EQ(popupNamed(InGameDialogs::kQuitName), nullptr);
}

TEST_F(InGameDialogsTest, TheTrophyButtonShowsTheStoryLevelOnlyOnceOneWasWon) {
    // Reported once, before the loop, and expected in the notice of both cases.
    GlobalPlatform::reportScore(PlatformConfig::kClassicLeaderboardId, 1234);
    struct Case {
        int storyLevel;  // 0: no story level won yet
        const char* storyLine;
    };
    // The order is part of the test: the story level reported in the second case would still be
    // there afterwards, so the case without one has to run first.
    const Case cases[] = {{0, nullptr}, {7, "Story: up to level 7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storyLevel);
        if (c.storyLevel) GlobalPlatform::reportScore(PlatformConfig::kStoryLeaderboardId, c.storyLevel);
        MainMenuLayer* title = showTitle();
        ASSERT_NE(title, nullptr);
        tap(widget(title, "btnmore"));
        step(20);
        CommonSure* notice = popupNamed(InGameDialogs::kNoticeName);
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->isNotice());
        const std::string text = message(notice);
        EXPECT_NE(text.find("Classic best score: 1234"), std::string::npos) << text;
        if (c.storyLine)
            EXPECT_NE(text.find(c.storyLine), std::string::npos) << text;
        else
            EXPECT_EQ(text.find("tory"), std::string::npos) << text;
        // One button, in the middle of the panel, that closes the notice.
        EXPECT_FALSE(part(notice, "btnno")->isVisible());
        engine::ui::Widget* ok = part(notice, "btnyes");
        EXPECT_TRUE(ok->isVisible());
        EXPECT_FLOAT_EQ(ok->getPositionX(), part(notice, "panel")->getPositionX());
        tap(ok);
        EXPECT_EQ(popupNamed(InGameDialogs::kNoticeName), nullptr);
        EXPECT_FALSE(engine::Director::getInstance().isEndRequested());
    }
}

TEST_F(InGameDialogsTest, SharingCopiesTheTextAndSaysSoInANoticeThatClosesAndIsNeverStacked) {
    ASSERT_NE(showTitle(), nullptr);
    // Both calls come before any step, so the second one meets the first notice while it is still
    // up.
    GlobalPlatform::share(0, false, "777");
    GlobalPlatform::share(0, false, "778");
    step(20);
    EXPECT_EQ(popupCount(), 1) << "the second notice replaces the first";
    CommonSure* notice = popupNamed(InGameDialogs::kNoticeName);
    ASSERT_NE(notice, nullptr);
    const std::string shared = GlobalPlatform::shareText("778");
    EXPECT_EQ(engine::desktop::getClipboardText(), shared);
    EXPECT_EQ(message(notice), DesktopGamePlatform::shareNoticeText(shared));
    EXPECT_NE(message(notice).find("clipboard"), std::string::npos);
    // The long text is shrunk to stay clear of the button below it.
    auto* text = engine::ui::Helper::seek<engine::ui::Text>(notice->getLayout(), "textexp");
    engine::ui::Widget* ok = part(notice, "btnyes");
    // Without a measured height the edge comparison below would mean little, since a text of
    // height 0 ends at its own centre.
    ASSERT_GT(text->getContentSize().height, 0);
    EXPECT_LT(text->getFontSize(), 30);
    // Compares the text's lower edge with the button's upper edge, both taken as centre plus or
    // minus half the height. A text centred at 400 and 200 high ends at 300, so a button centred
    // at 200 and 80 high, ending at 240, stays clear.
    EXPECT_GT(text->getPositionY() - text->getContentSize().height / 2,
              ok->getPositionY() + ok->getContentSize().height / 2);
    tap(part(notice, "Button_close"));
    EXPECT_EQ(popupCount(), 0);
}

TEST_F(InGameDialogsTest, WithoutARunningSceneNothingIsShownAndALineIsLogged) {
    engine::Director::getInstance().reset();
    ASSERT_EQ(engine::Director::getInstance().getRunningScene(), nullptr);
    // The direct calls must report failure through their return value; the platform calls further
    // down must fall back to a printed line.
    InGameDialogs dialogs;
    EXPECT_FALSE(dialogs.askQuit());
    EXPECT_FALSE(dialogs.showNotice("hello"));
    testing::internal::CaptureStdout();
    GlobalPlatform::showExit();
    GlobalPlatform::showLeaderboards();
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("quit question"), std::string::npos) << said;
    // This test reports no score, so the line shows 0.
    EXPECT_NE(said.find("Classic best score: 0"), std::string::npos) << said;
    EXPECT_FALSE(engine::Director::getInstance().isEndRequested());
}

}  // namespace
