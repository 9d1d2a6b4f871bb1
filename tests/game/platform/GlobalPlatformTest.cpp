// The platform calls as the game makes them: what reaches the platform side,
// what is refused, and the callbacks' effect on the game.
#include "engine/core/Director.h"
#include "game/platform/PlatformCallbacks.h"
#include "game/platform/PlatformConfig.h"
#include "game/support/GameStateFixture.h"
#include "game/support/RecordingScreens.h"
#include "game/support/RecordingStoryScreen.h"

#include <string>
#include <vector>

namespace {

using game_testing::GameStateTest;
using game_testing::RecordingClassicScreen;
using game_testing::RecordingMainMenu;
using game_testing::RecordingStoryScreen;
using Calls = std::vector<std::string>;

// Uses the fixture's recording platform, which notes each call as a line of text; the tests
// compare those lines with what should have got through.
class GlobalPlatformTest : public GameStateTest {};

TEST_F(GlobalPlatformTest, EachCallReachesThePlatformWithItsArguments) {
    // 7 is neither of the usual answers 0 and 1, so it shows that the platform's value is passed
    // on unchanged.
    platform->zhAnswer = 7;
    GlobalPlatform::playAd(true);
    GlobalPlatform::playAd(false);
    EXPECT_EQ(GlobalPlatform::isZh(), 7);
    GlobalPlatform::showLeaderboards();
    GlobalPlatform::reportScore("board.id", 1234);
    GlobalPlatform::prepareFullAd();
    GlobalPlatform::showFullAd();
    GlobalPlatform::showExit();
    GlobalPlatform::openURL("https://example.org/page?x=1");
    GlobalPlatform::jumpToCommentArea();
    GlobalPlatform::changeConsentState();
    // The whole list is compared, so order, extra calls and lost calls all matter.
    // jumpToCommentArea has no entry of its own: it arrives as openURL with the store page.
    EXPECT_EQ(platform->calls(),
              (Calls{"playAd:true", "playAd:false", "isZh", "showLeaderboards", "reportScore:board.id:1234",
                     "prepareFullAd", "showFullAd", "showExit", "openURL:https://example.org/page?x=1",
                     std::string("openURL:") + PlatformConfig::kStorePageUrl, "changeConsentState"}));
}

// An empty score selects the configured text; a number, negative ones included, is set between the
// prefix and the rest of the sentence.
TEST_F(GlobalPlatformTest, SharingSendsTheConfiguredTextOrTheScoreSentence) {
    struct Case {
        std::string score;
        std::string text;
    };
    const Case cases[] = {
        {"", PlatformConfig::kShareText},
        {"4520", std::string("I got high score 4520") + PlatformConfig::kShareScoreRest},
        {"-3", std::string("I got high score -3") + PlatformConfig::kShareScoreRest},
    };
    for (const Case& c : cases) {
        // Cleared for every case, so that the comparison sees one share call.
        platform->clear();
        GlobalPlatform::share(3, true, c.score);
        EXPECT_EQ(platform->calls(), Calls{"share:" + c.text}) << c.score;
    }
    // The cases spell the prefix out, so this ties their wording to the configured constant.
    EXPECT_EQ(std::string(PlatformConfig::kShareScorePrefix), "I got high score ");
}

// A refused score does not stop the sharing: the plain text goes out instead and a message goes to
// stderr. The cases cover letters, a space, quotes, a lone minus sign, eleven digits and a
// trailing line feed.
TEST_F(GlobalPlatformTest, AScoreThatIsNotANumberSharesThePlainText) {
    for (const char* score : {"12a", "1 2", "\"; rm", "-", "12345678901", "99\n"}) {
        platform->clear();
        testing::internal::CaptureStderr();
        GlobalPlatform::share(0, false, score);
        EXPECT_NE(testing::internal::GetCapturedStderr(), "") << score;
        EXPECT_EQ(platform->calls(), Calls{std::string("share:") + PlatformConfig::kShareText}) << score;
    }
}

TEST_F(GlobalPlatformTest, OnlyPlainWebAddressesAreOpened) {
    // Covers a null and an empty address, other schemes, a missing host, and a space, quote,
    // backslash, line feed or non-ASCII byte inside an otherwise good address.
    const char* refused[] = {nullptr,
                             "",
                             "javascript:alert(1)",
                             "file:///etc/passwd",
                             "intent://scan/#Intent;end",
                             "http://",
                             "https://exa mple.org",
                             "https://example.org/\"quoted\"",
                             "https://example.org/\\back",
                             "https://example.org/\n",
                             "https://ex\xc3\xa4mple.org"};
    for (const char* url : refused) {
        testing::internal::CaptureStderr();
        GlobalPlatform::openURL(url);
        EXPECT_NE(testing::internal::GetCapturedStderr(), "") << (url ? url : "(null)");
    }
    // One check after the loop is enough, since the record is not cleared between the addresses.
    EXPECT_EQ(platform->calls(), Calls{});
    // The scheme is matched without regard to case, and the address is passed on as written.
    GlobalPlatform::openURL("HTTP://Example.org");
    EXPECT_EQ(platform->calls(), Calls{"openURL:HTTP://Example.org"});
}

// An empty id is refused with a message on stderr, and the platform sees no call.
TEST_F(GlobalPlatformTest, AScoreForNoLeaderboardIsNotReported) {
    testing::internal::CaptureStderr();
    GlobalPlatform::reportScore("", 5);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(platform->calls(), Calls{});
}

TEST_F(GlobalPlatformTest, VideoAdvertsAndTheOtherUnusedCallsDoNothing) {
    EXPECT_FALSE(GlobalPlatform::isVedioAdReady());
    GlobalPlatform::showVedioAd();
    GlobalPlatform::sendEmail("someone@example.org");
    GlobalPlatform::cropImage();
    // An empty record shows that none of these calls is passed on.
    EXPECT_EQ(platform->calls(), Calls{});
}

TEST_F(GlobalPlatformTest, WithoutAPlatformNothingIsCalledAndTheDefaultsAnswer) {
    GlobalPlatform::setBridge(nullptr);
    // Without a platform to ask, the answer is 1.
    EXPECT_EQ(GlobalPlatform::isZh(), 1);
    GlobalPlatform::playAd(true);
    // The score and the address are ones that would be accepted, so it is the missing platform
    // that is tested here and not the refusal of bad input.
    GlobalPlatform::share(0, false, "10");
    GlobalPlatform::openURL("https://example.org");
    EXPECT_EQ(GlobalPlatform::getBridge(), nullptr);
}

// Event 3 marks the advert as loaded and event 1 shows the result on the current game screen; the
// other numbers tried change nothing.
TEST_F(GlobalPlatformTest, TheAdvertCallbackShowsTheResultOrMarksTheAdvertLoaded) {
    RecordingStoryScreen story;
    RecordingClassicScreen classic;
    gEnv->pClassicLayer = &classic;
    // Tried before event 3, while the flag is still false, so that a wrong reaction would be
    // visible.
    for (int ignored : {0, 2, 4, -1}) PlatformCallbacks::onFullAdEvent(ignored);
    EXPECT_FALSE(GameManage::bReceiveInterstitialAds);
    EXPECT_TRUE(classic.log.empty());

    PlatformCallbacks::onFullAdEvent(3);
    EXPECT_TRUE(GameManage::bReceiveInterstitialAds);
    PlatformCallbacks::onFullAdEvent(1);
    EXPECT_EQ(classic.log, Calls{"showGameSuccessLayer"});
    // With both screens set, the story screen gets the result; the classic log must stay at its
    // one earlier entry.
    gEnv->pStoryLayer = &story;
    PlatformCallbacks::onFullAdEvent(1);
    EXPECT_EQ(story.log, Calls{"showGameSuccessLayer"});
    EXPECT_EQ(classic.log.size(), 1u);
}

TEST_F(GlobalPlatformTest, TheConsentCallbackShowsTheButtonOnlyForOne) {
    RecordingMainMenu menu;
    GameManage::pMainMenuLayer = &menu;
    // These come before the 1, while the flag is false and the count is 0, so any effect of theirs
    // would show.
    for (int ignored : {0, 2, -1}) PlatformCallbacks::onConsent(ignored);
    EXPECT_FALSE(GameManage::bInEEA);
    EXPECT_EQ(menu.consentButtonShown, 0);
    PlatformCallbacks::onConsent(1);
    EXPECT_TRUE(GameManage::bInEEA);
    EXPECT_EQ(menu.consentButtonShown, 1);
}

TEST_F(GlobalPlatformTest, TheQuitCallbackEndsTheMainLoop) {
    // A request already pending would let the last check pass without onQuit doing anything, so
    // the test stops here in that case.
    ASSERT_FALSE(engine::Director::getInstance().isEndRequested());
    PlatformCallbacks::onQuit();
    EXPECT_TRUE(engine::Director::getInstance().isEndRequested());
}

}  // namespace
