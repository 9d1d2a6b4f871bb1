// The desktop player's platform side, headless: local leaderboards, the
// clipboard, the locale, and the log lines that stand in for the in-game
// popups while none are installed.
#include "engine/backend/DesktopPlatform.h"
#include "engine/core/Director.h"
#include "game/platform/DesktopGamePlatform.h"
#include "game/platform/PlatformConfig.h"
#include "game/platform/PlatformDialogs.h"
#include "game/support/GameStateFixture.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using game_testing::GameStateTest;

// Puts the real desktop bridge under GlobalPlatform, so the tests go through the same calls as the
// game and then look at the store, the clipboard or the captured output.
class DesktopPlatformTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        // Set after the base class's set-up, so the desktop bridge is the one in place when a test
        // starts.
        GlobalPlatform::setBridge(std::make_unique<DesktopGamePlatform>());
        // With no dialogs installed, questions and results go to the log, where the tests can
        // capture them.
        PlatformDialogs::install(nullptr);
    }
};

// Reports for two boards are mixed, so a best value kept for the wrong id would show. Lower
// reports (200 after 300, -2 after 9) must leave the best as it was.
TEST_F(DesktopPlatformTest, LeaderboardsKeepTheBestValuePerIdInTheStore) {
    const std::string classic = PlatformConfig::kClassicLeaderboardId;
    const std::string story = PlatformConfig::kStoryLeaderboardId;
    const struct {
        const std::string& id;
        int score;
        int bestAfter;
    } reports[] = {{classic, 300, 300}, {classic, 200, 300}, {story, 4, 4},
                   {classic, 301, 301}, {story, 9, 9},       {story, -2, 9}};
    for (const auto& r : reports) {
        GlobalPlatform::reportScore(r.id, r.score);
        EXPECT_EQ(DesktopGamePlatform::localBest(r.id), r.bestAfter) << r.id << " " << r.score;
        // The fallback of -99 is no expected value, so a missing key cannot pass for a stored
        // score.
        EXPECT_EQ(store().getIntegerForKey(DesktopGamePlatform::leaderboardKey(r.id), -99), r.bestAfter);
    }
    // A board that never had a report reads as 0.
    EXPECT_EQ(DesktopGamePlatform::localBest("other.board"), 0);

    testing::internal::CaptureStdout();
    GlobalPlatform::showLeaderboards();
    const std::string shown = testing::internal::GetCapturedStdout();
    // 301 and 9 are the bests left by the reports above.
    EXPECT_NE(shown.find("Classic best score: 301"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Story: up to level 9"), std::string::npos) << shown;
}

TEST_F(DesktopPlatformTest, TheBestResultsNameOnlyWhatThePlayerHas) {
    const std::string fresh = DesktopGamePlatform::bestResultsText();
    EXPECT_NE(fresh.find("Classic best score: 0"), std::string::npos) << fresh;
    // Leaving out the first letter catches both "Story" and "story".
    EXPECT_EQ(fresh.find("tory"), std::string::npos) << fresh;

    GlobalPlatform::reportScore(PlatformConfig::kClassicLeaderboardId, 50);
    // A classic score alone must not bring up the story line; that takes a story report.
    EXPECT_EQ(DesktopGamePlatform::bestResultsText().find("tory"), std::string::npos);
    GlobalPlatform::reportScore(PlatformConfig::kStoryLeaderboardId, 2);
    const std::string both = DesktopGamePlatform::bestResultsText();
    EXPECT_NE(both.find("Classic best score: 50"), std::string::npos) << both;
    EXPECT_NE(both.find("Story: up to level 2"), std::string::npos) << both;
}

// The first report has to be stored even though it is below the 0 that an unreported board reads
// as. The fallback of 0 here tells a stored -5 from a missing key.
TEST_F(DesktopPlatformTest, ANegativeFirstValueIsStillKept) {
    GlobalPlatform::reportScore("some.board", -5);
    EXPECT_EQ(store().getIntegerForKey(DesktopGamePlatform::leaderboardKey("some.board"), 0), -5);
}

TEST_F(DesktopPlatformTest, SharingPutsTheTextOnTheClipboardAndSaysSo) {
    testing::internal::CaptureStdout();
    GlobalPlatform::share(0, false, "777");
    const std::string said = testing::internal::GetCapturedStdout();
    // The expected text comes from shareText itself, so this checks that it reaches the clipboard,
    // not how it is worded.
    const std::string text = GlobalPlatform::shareText("777");
    EXPECT_EQ(engine::desktop::getClipboardText(), text);
    EXPECT_NE(said.find("clipboard"), std::string::npos) << said;
}

TEST_F(DesktopPlatformTest, TheLanguageComesFromTheLocale) {
    const char* vars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::string saved[4];
    bool had[4];
    // Whether a variable was set is kept apart from its value, since an unset variable must be
    // unset again and not left empty.
    for (int i = 0; i < 4; ++i) {
        const char* v = std::getenv(vars[i]);
        had[i] = v != nullptr;
        if (v) saved[i] = v;
    }
    // All four variables get the same value, so the result does not depend on which one is read
    // first. Chinese counts with or without an encoding suffix and for either region.
    for (const auto& [locale, zh] : {std::pair{"zh_CN.UTF-8", 1}, {"de_DE.UTF-8", 0}, {"zh_TW", 1}, {"C", 0}}) {
        for (const char* v : vars) setenv(v, locale, 1);
        EXPECT_EQ(GlobalPlatform::isZh(), zh) << locale;
    }
    // The environment belongs to the whole process, so it is put back for later tests. The checks
    // above are EXPECTs, which do not leave the test early and skip this.
    for (int i = 0; i < 4; ++i) {
        if (had[i])
            setenv(vars[i], saved[i].c_str(), 1);
        else
            unsetenv(vars[i]);
    }
}

TEST_F(DesktopPlatformTest, WithoutInGamePopupsTheQuitQuestionIsLoggedAndTheGameGoesOn) {
    testing::internal::CaptureStdout();
    GlobalPlatform::showExit();
    const std::string asked = testing::internal::GetCapturedStdout();
    EXPECT_NE(asked.find("quit question"), std::string::npos) << asked;
    // Asking the question must not itself request the end of the main loop.
    EXPECT_FALSE(engine::Director::getInstance().isEndRequested());
}

TEST_F(DesktopPlatformTest, NoAdvertIsEverReportedLoaded) {
    GameManage::prepareFullAd();
    // Checked after stepping the game on, so that an answer arriving during those steps would be
    // noticed as well.
    step(120);
    EXPECT_FALSE(GameManage::bReceiveInterstitialAds);
    GameManage::playFullAd();
    EXPECT_FALSE(GameManage::bReceiveInterstitialAds);
    // Playing must also leave no advert marked as prepared.
    EXPECT_FALSE(GameManage::PreparedFullAd);
}

}  // namespace
