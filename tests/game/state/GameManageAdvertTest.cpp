// Interstitial adverts, the result popup after one, consent, and the
// tutorial gate.
#include "game/support/GameStateFixture.h"
#include "game/support/RecordingScreens.h"
#include "game/support/RecordingStoryScreen.h"

#include <string>
#include <vector>

namespace {

using game_testing::FixedGuideTable;
using game_testing::GameStateTest;
using game_testing::RecordingClassicScreen;
using game_testing::RecordingMainMenu;
using game_testing::RecordingStoryScreen;
using Calls = std::vector<std::string>;

// Calls the static GameManage functions for adverts, the result popup, consent and tutorials, and
// reads the outcome from the platform's recorded calls and from recording screens. The advert
// tests follow two flags: a request sets PreparedFullAd, and a show clears both it and
// bReceiveInterstitialAds. The popup and consent tests put stack objects behind shared pointers
// and drop those pointers before the objects die.
class GameManageAdvertTest : public GameStateTest {};

TEST_F(GameManageAdvertTest, PlayingWithoutAPreparedAdvertShowsNothingAndKeepsTheLoadedFlag) {
    // A loaded advert is not enough to show one: with bReceiveInterstitialAds true but
    // PreparedFullAd false, both plays make no platform call and the flag stays true.
    for (bool loaded : {false, true}) {
        platform->clear();
        GameManage::bReceiveInterstitialAds = loaded;
        GameManage::playFullAd();
        GameManage::playFullAd();
        EXPECT_EQ(platform->calls(), Calls{});
        EXPECT_EQ(GameManage::bReceiveInterstitialAds, loaded);
        EXPECT_FALSE(GameManage::PreparedFullAd);
    }
}

TEST_F(GameManageAdvertTest, APreparedAdvertIsRequestedOnceAndShownOnce) {
    GameManage::prepareFullAd();
    // The second request finds PreparedFullAd already set and does not reach the platform.
    GameManage::prepareFullAd();
    EXPECT_EQ(platform->calls(), Calls{"prepareFullAd"});
    EXPECT_TRUE(GameManage::PreparedFullAd);

    GameManage::bReceiveInterstitialAds = true;
    GameManage::playFullAd();
    EXPECT_EQ(platform->calls(), (Calls{"prepareFullAd", "showFullAd"}));
    EXPECT_FALSE(GameManage::PreparedFullAd);
    EXPECT_FALSE(GameManage::bReceiveInterstitialAds);
    EXPECT_EQ(GameManage::PlayFullAdCount, 0);

    // Shown: the next play needs a new request.
    GameManage::playFullAd();
    EXPECT_EQ(platform->calls().size(), 2u);
    GameManage::prepareFullAd();
    EXPECT_EQ(platform->calls().back(), "prepareFullAd");
}

TEST_F(GameManageAdvertTest, AClosedAdvertShowsTheRunningGameScreensResult) {
    struct Case {
        bool story, classic;
        int storyShows, classicShows;
    };
    // With both screens open the story screen takes the popup and the classic one hears nothing.
    const Case cases[] = {{false, false, 0, 0}, {true, false, 1, 0}, {false, true, 0, 1}, {true, true, 1, 0}};
    for (const Case& c : cases) {
        RecordingStoryScreen story;
        RecordingClassicScreen classic;
        gEnv->pStoryLayer = c.story ? &story : nullptr;
        gEnv->pClassicLayer = c.classic ? &classic : nullptr;
        GameManage::showGameSuccessLayer();
        EXPECT_EQ(static_cast<int>(story.log.size()), c.storyShows) << c.story << c.classic;
        EXPECT_EQ(static_cast<int>(classic.log.size()), c.classicShows) << c.story << c.classic;
        // Drops the pointers to story and classic while both still exist, as they die at the end
        // of this pass.
        gEnvObj = GameEnvironment();
    }
}

TEST_F(GameManageAdvertTest, ConsentShowsTheButtonOnAnOpenTitleScreenAndIsRemembered) {
    GameManage::showChangeConsentButton();
    // With no title screen open the call still records the consent region.
    EXPECT_TRUE(GameManage::bInEEA);

    RecordingMainMenu menu;
    GameManage::pMainMenuLayer = &menu;
    GameManage::showChangeConsentButton();
    EXPECT_EQ(menu.consentButtonShown, 1);
    GameManage::pMainMenuLayer = nullptr;
}

TEST_F(GameManageAdvertTest, ATutorialShowsOnTheFirstThreeVisitsOfALevelThatHasOne) {
    EXPECT_FALSE(GameManage::needGuide(1)) << "no guide table";

    FixedGuideTable guides({1, 7});
    gEnv->pGuideTable = &guides;
    EXPECT_FALSE(GameManage::needGuide(2)) << "no row for level 2";
    const bool shows[] = {true, true, true, false, false};
    // needGuide does not count visits itself. The counts it reads from guide_7 are 0, 1, 2, 3 and
    // 4, and it answers true below 3.
    for (int visit = 0; visit < 5; ++visit) {
        EXPECT_EQ(GameManage::needGuide(7), shows[visit]) << "visit " << visit + 1;
        // The overlay counts each time it is dismissed.
        store().setIntegerForKey("guide_7", store().getIntegerForKey("guide_7", 0) + 1);
    }
    EXPECT_TRUE(GameManage::needGuide(1)) << "other levels keep their own count";
}

}  // namespace
