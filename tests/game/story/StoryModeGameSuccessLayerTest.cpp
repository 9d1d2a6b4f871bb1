// The won-level popup over the real story screen: the count-up, the best
// star record, the rating question's timing and answers, the ways back to the
// map (one heart back, one coin per star after the flight) and the daily
// share reward.
#include "engine/backend/SdlRenderer.h"
#include "engine/fx/Armature.h"
#include "engine/io/FileUtils.h"
#include "engine/core/KeyCode.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/TextAtlas.h"
#include "game/story/StoryModeGameSuccessLayer.h"
#include "game/story/StoryResultFixture.h"
#include "game/ui/CommonSure.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using game_testing::StoryResultTest;

// Fixture whose helpers open a level on the real story screen, add points straight to its score
// and call the popup up by hand. No shot is fired, so no landing takes a heart and the score is
// exactly what the test added. The helpers return null when the screen or the popup does not come
// up, so the tests assert on the pointer before using it.
class SuccessPopupTest : public StoryResultTest {
protected:
    void SetUp() override {
        StoryResultTest::SetUp();
        // Pins the date for every test in the class. The sharing test counts on it: it shares on
        // this day and then moves on to the 26th.
        setToday(2026, 12, 25);
        // The daily bonus is taken: the map opens no popup of its own.
        GameManage::writeSignInTime();
    }

    /// Level `level` won with `score` points: its success popup, entered.
    StoryModeGameSuccessLayer* win(int level, int score) {
        BubbleStoryLayer* story = openStory(level);
        if (!story) return nullptr;
        // The score must be in place before the popup is shown, as the popup takes its level
        // score, count step and star index from it.
        story->addScore(score);
        story->showGameSuccessLayer();
        // One frame lets the popup enter, and the first step of its count-up has already run by
        // the time the pointer is returned.
        step(1);
        return childOf<StoryModeGameSuccessLayer>(story);
    }
    // Here `stars` is an index from 0 to 2 that stands for one to three stars. The score that
    // earns it is worked out from the opened story, so the level has to be open before `scoreFor`
    // is called.
    StoryModeGameSuccessLayer* winWithStars(int level, int stars) {
        BubbleStoryLayer* story = openStory(level);
        if (!story) return nullptr;
        const int score = scoreFor(story, stars);
        story->addScore(score);
        story->showGameSuccessLayer();
        step(1);
        return childOf<StoryModeGameSuccessLayer>(story);
    }
    // Runs frames until the count-up ends, and returns false if 400 frames are not enough. The
    // rating question and the buttons are checked after this point.
    bool countUp(StoryModeGameSuccessLayer* popup) {
        return stepUntil([popup] { return popup->isCountUpDone(); }, 400);
    }
    static std::string labelText(StoryModeGameSuccessLayer* popup, const char* name) {
        auto* label = engine::ui::Helper::seek<engine::ui::TextAtlas>(popup->getLayout(), name);
        // A label that is absent, or is not a TextAtlas, gives a text no score can equal, so the
        // comparison fails with a readable message instead of reading through null.
        return label ? label->getString() : "(missing)";
    }
};

TEST_F(SuccessPopupTest, TheScoreCountsUpOneStepAFrameThenTheButtonsComeIn) {
    // Pairs of score and expected step. 810 and 809 lie on either side of a change in step: 810
    // goes by 9 and needs 90 steps, while one point less goes by 6 and needs 135. 2700 by 30 also
    // takes 90, and 500 by 6 takes 84, so each case ends well within the 400 frame limit.
    const std::pair<int, int> cases[] = {{2700, 30}, {500, 6}, {810, 9}, {809, 6}};
    for (const auto& [score, stepSize] : cases) {
        SCOPED_TRACE("score " + std::to_string(score));
        StoryModeGameSuccessLayer* popup = win(9, score);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->getLevelScore(), score);
        EXPECT_EQ(popup->getCountStep(), stepSize);
        EXPECT_EQ(popup->getLocalZOrder(), 350);
        engine::ui::Widget* next = widgetIn(popup->getLayout(), "nextlevelbtn");
        ASSERT_NE(next, nullptr);
        EXPECT_FALSE(next->isVisible());
        EXPECT_TRUE(widgetIn(popup->getLayout(), "closebtn")->isVisible());

        int frames = 0;
        int last = popup->getShownScore();
        while (!popup->isCountUpDone() && frames < 400) {
            step(1);
            ++frames;
            const int shown = popup->getShownScore();
            // The step that reaches the score is left out because it may be shorter: with 500
            // points, 83 steps of 6 show 498 and the last adds just 2.
            if (shown < score) {
                EXPECT_EQ(shown - last, stepSize) << "frame " << frames;
            }
            last = shown;
        }
        EXPECT_EQ(popup->getShownScore(), score);
        EXPECT_EQ(labelText(popup, "curscore"), std::to_string(score));
        // The first step ran as the popup came in; one frame more ends the count.
        EXPECT_EQ(frames, (score + stepSize - 1) / stepSize);
        step(60);
        EXPECT_TRUE(next->isVisible());
        EXPECT_EQ(next->getOpacity(), 255);
        engine::ui::Widget* reward = widgetIn(popup->getLayout(), "reward_di");
        ASSERT_NE(reward, nullptr);
        EXPECT_TRUE(reward->isVisible());
        EXPECT_NEAR(reward->getScale(), 1.0f, 1e-4);
    }
}

TEST_F(SuccessPopupTest, TheBestStarResultIsKeptAndTheRewardShowsOneCoinPerStar) {
    engine::KeyValueStore& kv = store();
    // Gives level 9 a known start. The cases below share one store and run in order, so each
    // expected value depends on the cases before it.
    kv.setIntegerForKey("star9", 0);
    struct Case {
        int level, stars, storedAfter;
    };
    // After index 2 is stored for level 9, the weaker results 0 and 1 must leave it at 2. Level 10
    // repeats this with its own key: 1 is stored and a later 0 does not lower it.
    const Case cases[] = {{9, 2, 2}, {9, 0, 2}, {9, 1, 2}, {10, 1, 1}, {10, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " with star index " + std::to_string(c.stars));
        StoryModeGameSuccessLayer* popup = winWithStars(c.level, c.stars);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getStarIndex(), c.stars);
        // Written when the popup is built, before anything is pressed.
        EXPECT_EQ(kv.getIntegerForKey("star" + std::to_string(c.level), -1), c.storedAfter);
        EXPECT_EQ(labelText(popup, "rewardcount"), std::to_string(c.stars + 1));
    }
}

// The stars fall one after the other, each with its thud, as many as earned,
// and each landing shakes the popup once.
TEST_F(SuccessPopupTest, AsManyStarsFallAsWereEarnedEachWithItsSoundAndShake) {
    for (int stars = 0; stars <= 2; ++stars) {
        SCOPED_TRACE("star index " + std::to_string(stars));
        // Drops the sounds of the previous round, so the thuds counted below belong to this popup
        // alone.
        audio->clear();
        StoryModeGameSuccessLayer* popup = winWithStars(9, stars);
        ASSERT_NE(popup, nullptr);
        int shakes = 0;
        bool wasShaking = false;
        for (int frame = 0; frame < 240; ++frame) {
            step(1);
            // Counts the change from still to shaking, not the frames spent shaking. Two shakes
            // that ran into each other would count as one, so the total also shows that the popup
            // comes to rest between landings.
            if (popup->isShaking() && !wasShaking) ++shakes;
            wasShaking = popup->isShaking();
        }
        // The stars are counted as Armature nodes directly under the layout. An Armature added
        // there for another purpose would upset this count.
        int fallen = 0;
        for (engine::Node* child : popup->getLayout()->getChildren())
            if (dynamic_cast<engine::Armature*>(child)) ++fallen;
        EXPECT_EQ(fallen, stars + 1);
        const std::vector<std::string> played = audio->effectsPlayed();
        EXPECT_EQ(std::count(played.begin(), played.end(), "jiesuan_xingxingzaxia.mp3"), stars + 1);
        EXPECT_EQ(shakes, stars + 1);
        EXPECT_FALSE(popup->isShaking());
        EXPECT_FLOAT_EQ(popup->getPositionX(), 0.0f) << "the shake ends where it started";
    }
}

TEST_F(SuccessPopupTest, TheRatingIsAskedOnEveryThirdClearWithThreeStarsFromLevelEight) {
    struct Case {
        int level, stars, clearsBefore;
        bool asked;
    };
    // The popup adds one to the clear count, so 2 before means the third clear. Clears 3 and 6 can
    // ask; 1, 4 and 5 cannot. On the sixth clear, index 1 or level 7 is enough to keep the
    // question away, while level 8 with index 2 gets it.
    const Case cases[] = {
        {9, 2, 2, true},  {9, 2, 3, false}, {9, 2, 4, false}, {9, 1, 5, false},
        {7, 2, 5, false}, {8, 2, 5, true},  {8, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", star index " + std::to_string(c.stars) + ", clear " +
                     std::to_string(c.clearsBefore + 1));
        GameManage::successCount = c.clearsBefore;
        StoryModeGameSuccessLayer* popup = winWithStars(c.level, c.stars);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(countUp(popup));
        EXPECT_EQ(GameManage::successCount, c.clearsBefore + 1);
        CommonSure* question = childOf<CommonSure>(popup);
        EXPECT_EQ(question != nullptr, c.asked);
        if (question) {
            EXPECT_EQ(question->getLocalZOrder(), 350);
        }
    }
}

TEST_F(SuccessPopupTest, YesRatesOnceForAHundredCoinsAndNoAsksAgainLater) {
    const int coins = misc().GetCoin();
    // The counts 2, 5 and 8 used in this test make the third, sixth and ninth clears, all of them
    // due for the question. What differs between them is the answer given before, kept under the
    // key "rate".
    GameManage::successCount = 2;
    StoryModeGameSuccessLayer* popup = winWithStars(9, 2);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(countUp(popup));
    CommonSure* question = childOf<CommonSure>(popup);
    ASSERT_NE(question, nullptr);
    step(30);
    tap(widgetIn(question->getLayout(), "btnno"));
    EXPECT_EQ(childOf<CommonSure>(popup), nullptr);
    EXPECT_EQ(store().getIntegerForKey("rate", 0), 0);
    EXPECT_EQ(misc().GetCoin(), coins);

    GameManage::successCount = 5;
    popup = winWithStars(9, 2);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(countUp(popup));
    question = childOf<CommonSure>(popup);
    ASSERT_NE(question, nullptr) << "a no asks again on a later clear";
    step(30);
    // Cleared just before the yes, so an openURL call found below was made by that answer.
    platform->clear();
    tap(widgetIn(question->getLayout(), "btnyes"));
    EXPECT_EQ(store().getIntegerForKey("rate", 0), 1);
    EXPECT_EQ(misc().GetCoin(), coins + 100);
    const auto& calls = platform->calls();
    EXPECT_TRUE(
        std::any_of(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("openURL:", 0) == 0; }));
    EXPECT_NE(find<StoryModeGameSuccessLayer>(), nullptr) << "the popup stays";

    GameManage::successCount = 8;
    popup = winWithStars(9, 2);
    ASSERT_TRUE(countUp(popup));
    EXPECT_EQ(childOf<CommonSure>(popup), nullptr) << "never again after a yes";
}

TEST_F(SuccessPopupTest, EveryWayToTheMapGivesOneHeartBackAndTheStarCoinsWhenTheyLand) {
    struct Case {
        const char* button;
        int stars;
        bool next, replay;
    };
    const Case cases[] = {
        {"closebtn", 0, false, false}, {"nextlevelbtn", 1, true, false}, {"retrybtn", 2, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        GameManage::successCount = 0;  // no rating question in the way
        misc().setPlayLevel(10);
        // Brings the hearts to exactly 3 whatever the last case left, adding a negative number if
        // there are more. With no shot landed, the 4 expected on the map is the one heart given
        // back.
        misc().AddEnergy(3 - misc().GetEnergy());
        const int coins = misc().GetCoin();
        StoryModeGameSuccessLayer* popup = winWithStars(9, c.stars);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(countUp(popup));
        step(60);
        // Forgets the thuds of the stars, so the first sound recorded after the tap has to be the
        // button's own.
        audio->clear();
        tap(widgetIn(popup->getLayout(), c.button));
        ASSERT_FALSE(audio->effectsPlayed().empty());
        EXPECT_EQ(audio->effectsPlayed().front(), "button.mp3");
        SelectMenu* map = waitForMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(find<BubbleStoryLayer>(), nullptr);
        EXPECT_EQ(misc().GetEnergy(), 4) << "exactly one heart back";
        EXPECT_EQ(map->getPendingNextLevel(), c.next);
        EXPECT_EQ(misc().GetCoin(), coins) << "the coins are paid when they land";
        // Stops at the first change of the balance, and the next check wants the full sum at once:
        // index 2 must pay 3 coins in one go. The 150 frames after that would show a second
        // payment or a second heart.
        ASSERT_TRUE(stepUntil([&] { return misc().GetCoin() != coins; }, 180));
        EXPECT_EQ(misc().GetCoin(), coins + c.stars + 1);
        step(150);
        EXPECT_EQ(misc().GetCoin(), coins + c.stars + 1);
        EXPECT_EQ(misc().GetEnergy(), 4);
        // Replay reopens this level's popup; next walks on and opens the next one's.
        ShowLayer* levelPopup = find<ShowLayer>();
        EXPECT_EQ(levelPopup != nullptr, c.next || c.replay);
        EXPECT_EQ(GameManage::selectLevel, c.next ? 10 : 9);
    }
}

TEST_F(SuccessPopupTest, KeysAnswerThroughTheFocusWhichComesToNextWithTheButtons) {
    // By the time the key is pressed the focus is on the next button. Return presses it and the
    // map walks on, while PadB leaves without a next level even though that button has the focus.
    const std::pair<engine::KeyCode, bool> cases[] = {{engine::KeyCode::Return, true},
                                                      {engine::KeyCode::PadB, false}};
    for (const auto& [key, next] : cases) {
        SCOPED_TRACE(engine::keyCodeName(key));
        GameManage::successCount = 0;  // no rating question in the way
        misc().setPlayLevel(10);
        StoryModeGameSuccessLayer* popup = winWithStars(9, 2);
        ASSERT_NE(popup, nullptr);
        auto* ring = dynamic_cast<engine::ui::FocusRing*>(popup->getChildByName("popupfocus"));
        ASSERT_NE(ring, nullptr);
        ASSERT_NE(ring->getFocused(), nullptr);
        EXPECT_EQ(ring->getFocused()->getName(), "closebtn") << "only close is there during the count-up";
        ASSERT_TRUE(countUp(popup));
        step(60);
        EXPECT_EQ(ring->getFocused()->getName(), "nextlevelbtn");
        pressKey(key);
        SelectMenu* map = waitForMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getPendingNextLevel(), next);
    }
}

TEST_F(SuccessPopupTest, SharingPaysFiftyCoinsOnceADay) {
    // The shared picture is drawn by the software renderer into a scratch writable folder.
    const std::string savedWritable = engine::FileUtils::getInstance().getWritablePath();
    engine::FileUtils::getInstance().setWritablePath((scratch.path() / "data").string());
    auto renderer = engine::SdlRenderer::createSoftware(90, 160);
    ASSERT_NE(renderer, nullptr);
    engine::Director::getInstance().setFrameSize(engine::Size(90, 160));
    engine::Director::getInstance().setRenderer(renderer.get());
    // Puts the shared director and file settings back even when an assertion leaves the test
    // early. It is declared after `renderer`, so it is destroyed first and the director lets go of
    // the raw pointer while the renderer still exists.
    struct Restore {
        std::string writable;
        ~Restore() {
            engine::Director::getInstance().setRenderer(nullptr);
            engine::FileUtils::getInstance().setWritablePath(writable);
        }
    } restore{savedWritable};

    const int coins = misc().GetCoin();
    // The play level differs from the level won, and neither 9 nor 900 contains "21", so finding
    // it in the share text points to the play level.
    misc().setPlayLevel(21);
    StoryModeGameSuccessLayer* popup = win(9, 900);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(countUp(popup));
    step(60);
    engine::ui::Widget* share = widgetIn(popup->getLayout(), "btnfbshare");
    ASSERT_NE(share, nullptr);
    platform->clear();
    // Both taps share, but the second falls on the same day and adds no coins: two share calls
    // against a single payment of 50.
    tap(share);
    step(2);
    tap(share);
    step(2);
    const auto& calls = platform->calls();
    const auto shares =
        std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("share:", 0) == 0; });
    EXPECT_EQ(shares, 2);
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& c) {
        return c.rfind("share:", 0) == 0 && c.find("21") != std::string::npos;
    })) << "the share text carries the play level";
    EXPECT_EQ(misc().GetCoin(), coins + 50);
    EXPECT_TRUE(std::filesystem::exists(scratch.path() / "data" / "share.jpg"));
    EXPECT_EQ(find<StoryModeGameSuccessLayer>(), popup) << "the popup stays";

    setToday(2026, 12, 26);
    tap(share);
    step(2);
    EXPECT_EQ(misc().GetCoin(), coins + 100) << "a new day pays again";
}

// A broken layout cannot show the buttons: the popup leaves as close does,
// with the heart and the star coins.
TEST_F(SuccessPopupTest, ABrokenLayoutLeavesAsCloseDoes) {
    // The text stops inside an array, so it cannot be parsed as JSON.
    writeFile(StoryModeGameSuccessLayer::kLayoutFile, "{\"root\": [1, 2");
    misc().AddEnergy(3 - misc().GetEnergy());
    const int coins = misc().GetCoin();
    // Capturing starts before the popup is built, as the message about the layout is expected from
    // there. It ends before the first assertion, so a failure cannot leave the capture running.
    testing::internal::CaptureStderr();
    // The returned pointer is not used, since this popup leaves for the map without a button being
    // pressed. Star index 1 stands for two stars, hence the two coins awaited below.
    winWithStars(9, 1);
    SelectMenu* map = waitForMap();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(map, nullptr);
    EXPECT_NE(err.find("gamesuccess.json"), std::string::npos) << err;
    EXPECT_EQ(misc().GetEnergy(), 4);
    EXPECT_TRUE(stepUntil([&] { return misc().GetCoin() == coins + 2; }, 180));
    EXPECT_EQ(store().getIntegerForKey("star9", -1), 1) << "the stars are kept all the same";
}

}  // namespace
