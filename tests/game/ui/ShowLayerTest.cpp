// The map's popup on the real content: the level-start popup (opening,
// the level number by language, start with and without hearts, close) and
// the daily bonus on its two clocks (first day, coins only, nothing due, a
// full set of hearts, and rewards still in the air when the popup goes).
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutReader.h"
#include "game/story/BubbleStoryLayer.h"
#include "game/ui/BuyXinLayer.h"
#include "game/ui/SelectMenuFixture.h"

#include <algorithm>
#include <utility>

namespace {

using engine::ui::Button;
using game_testing::SelectMenuTest;

// Shared base for the popup tests. It adds helpers that open a level popup on a fresh map and
// press its start button, and keeps the current map so a test can look up its popups and widgets
// later.
class ShowLayerTest : public SelectMenuTest {
protected:
    /// A map with nothing due today, and the level-start popup of `level` opened on it.
    ShowLayer* openLevel(int level) {
        // The first flag marks the coins as taken today, the second the heart. With coins due the
        // map would open its daily popup by itself and upset the counts taken from popups(map).
        collectedToday(true, true);
        map = showMap();
        ShowLayer* popup = ShowLayer::create();
        map->addChild(popup, SelectMenu::kPopupZOrder);
        popup->showLevel(level);
        return popup;
    }
    /// Presses the popup's start button; the heart shop it opened over the popup, or null.
    BuyXinLayer* pressStart(ShowLayer* popup) {
        // Wait out the opening before calling this: a tap on the start button during the opening
        // is ignored, and the result would be null even with no hearts.
        tap(widget(popup->getLevelPopup(), "retrybtn"));
        BuyXinLayer* shop = nullptr;
        // The shop is searched for among the popup's children, not the map's, so popups(map) still
        // counts one popup while the shop is open.
        for (engine::Node* child : popup->getChildren())
            if (auto* found = dynamic_cast<BuyXinLayer*>(child)) shop = found;
        return shop;
    }
    // Null until a test or openLevel shows a map. Each new showMap call must be stored here, or
    // later lookups would go to the previous map.
    SelectMenu* map = nullptr;
};

// Offsets are measured from the positions in the layout file, so moving the widgets there does not
// break the test. For level 7 in English the number keeps its x and the word moves 8 to the right,
// both at scale 0.8; in Chinese the number moves 15 left and the word 10 right at full scale.
TEST_F(ShowLayerTest, TheLevelNumberIsSizedAndPlacedByLanguageAndDigits) {
    struct Case {
        int level;
        bool chinese;
        float countDx, countScale, wordDx, wordScale;
    } cases[] = {{7, false, 0, 0.8f, 8, 0.8f},   {42, false, 0, 0.8f, 5, 0.8f},  {120, false, 0, 0.8f, 0, 0.8f},
                 {7, true, -15, 1.0f, 10, 1.0f}, {42, true, -6, 1.0f, 10, 1.0f}, {120, true, 0, 1.0f, 10, 1.0f}};
    // The layout's own placement, read from a popup that is not adjusted.
    engine::ui::Widget* plain = engine::ui::LayoutReader::createFromFile(ShowLayer::kLevelFile);
    ASSERT_NE(plain, nullptr);
    const engine::Vec2 countAt = widget(plain, "levelCount")->getPosition();
    const engine::Vec2 wordAt = widget(plain, "levelimg")->getPosition();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.chinese ? " zh" : " en"));
        // The language has to be set before openLevel, because the popup is placed and scaled
        // while it is being opened.
        platform->zhAnswer = c.chinese ? 1 : 0;
        ShowLayer* popup = openLevel(c.level);
        engine::ui::Widget* count = widget(popup->getLevelPopup(), "levelCount");
        engine::ui::Widget* word = widget(popup->getLevelPopup(), "levelimg");
        EXPECT_EQ(text(popup->getLevelPopup(), "levelCount"), std::to_string(c.level));
        EXPECT_FLOAT_EQ(count->getPositionX(), countAt.x + c.countDx);
        EXPECT_FLOAT_EQ(count->getScaleX(), c.countScale);
        EXPECT_FLOAT_EQ(word->getPositionX(), wordAt.x + c.wordDx);
        EXPECT_FLOAT_EQ(word->getScaleX(), c.wordScale);
    }
}

TEST_F(ShowLayerTest, StartWorksOnceAfterTheOpeningAndFliesAHeartIntoThePopup) {
    // With three hearts the rightmost full one on the map's bar is heart3, which is where the
    // flight is expected to begin.
    setEnergy(3);
    ShowLayer* popup = openLevel(1);
    ASSERT_NE(popup->getLevelPopup(), nullptr);
    // The popup is scaled by window height against a 1280 high design: at a visible height of 1280
    // k is 1 and the opened popup rests at 0.98.
    const float k = engine::Director::getInstance().getVisibleSize().height / 1280.0f;
    EXPECT_TRUE(popup->getMask()->isVisible());
    engine::ui::Widget* start = widget(popup->getLevelPopup(), "retrybtn");
    // One frame is too short for the opening to finish, so the tap that follows falls inside it
    // and must not start the level.
    step(1);
    tap(start);  // still opening
    EXPECT_FALSE(popup->isEntering());
    runSeconds(0.4);
    EXPECT_TRUE(popup->isReady());
    EXPECT_NEAR(popup->getLevelPopup()->getScale(), 0.98f * k, 1e-4);

    // Pressed and released without a frame between, to see where the heart sets off.
    popup->onBtnEnter(start, engine::ui::TouchEventType::Ended);
    EXPECT_TRUE(popup->isEntering());
    engine::Node* heart = popup->getChildByName("flyingheart");
    ASSERT_NE(heart, nullptr);
    // It leaves from the rightmost full heart of the map's bar.
    engine::ui::Widget* third = widget(map->getUiRoot(), "heart3");
    // The heart's position is in the popup's space and the bar's is in world space, so the
    // comparison relies on both having the same origin and scale.
    EXPECT_LT(heart->getPosition().distance(worldOf(third)), 0.01f);
    tap(start);
    int hearts = 0;
    // Each comparison adds 0 or 1, so this counts the flying hearts; a second accepted tap would
    // have added another.
    for (engine::Node* child : popup->getChildren()) hearts += child->getName() == "flyingheart";
    EXPECT_EQ(hearts, 1) << "later taps are ignored";
    EXPECT_EQ(misc().GetEnergy(), 3) << "the level takes its heart, not the popup";

    engine::ui::Widget* socket = widget(popup->getLevelPopup(), "energypos");
    // The heart's place in the popup stays hidden during the flight and is shown on landing, so
    // its visibility marks the moment of arrival.
    EXPECT_FALSE(socket->isVisible());
    runSeconds(0.85);
    EXPECT_TRUE(socket->isVisible()) << "the heart has landed";
    bool burst = false;
    // Matching the position as well as the type keeps a particle effect elsewhere in the popup
    // from passing for the landing burst.
    for (engine::Node* child : popup->getChildren())
        if (dynamic_cast<engine::ParticleSystem*>(child)) burst = burst || child->getPosition() == worldOf(socket);
    EXPECT_TRUE(burst) << "a burst where the heart landed";
    EXPECT_EQ(popup->getChildByName("flyingheart"), nullptr);
    // The landing does not change the scene at once. The map is still running here, and the level
    // takes over within the next 0.85 s.
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), map);
    runSeconds(0.85);
    EXPECT_NE(find<BubbleStoryLayer>(), nullptr) << "the level replaces the map";
}

TEST_F(ShowLayerTest, WithoutHeartsStartOpensTheHeartShopOverThePopup) {
    setEnergy(0);
    ShowLayer* popup = openLevel(3);
    runSeconds(0.4);
    BuyXinLayer* shop = pressStart(popup);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), 1000);
    // With no hearts the press goes to the shop and no level start is under way.
    EXPECT_FALSE(popup->isEntering());
    EXPECT_EQ(popups(map).size(), 1u) << "the level popup stays open";
}

TEST_F(ShowLayerTest, CloseGivesTheMapItsTouchesBack) {
    // Set before the map is built, and above level 3, which is tapped on the map below.
    misc().setPlayLevel(4);
    ShowLayer* popup = openLevel(2);
    runSeconds(0.4);
    // The popup for level 2 is open, so this tap on the map must not reach level 3. The same tap
    // is repeated after closing, where selectLevel shows that it got through.
    tapLevel(map, 3);
    EXPECT_EQ(popups(map).size(), 1u) << "the popup takes the touches";
    tap(widget(popup->getLevelPopup(), "closebtn"));
    EXPECT_TRUE(popups(map).empty());
    tapLevel(map, 3);
    ASSERT_EQ(popups(map).size(), 1u);
    EXPECT_EQ(GameManage::selectLevel, 3);
}

TEST_F(ShowLayerTest, FirstDayBothRewardsFlyAndThePopupClosesAfterTheLastCoin) {
    setEnergy(3);
    // Read before anything is collected, so later checks work on the difference and not on the
    // starting balance.
    const int coins = misc().GetCoin();
    map = showMap();
    // The two waits bracket the 0.3 s delay: nothing at 0.25 s, the popup at 0.35 s.
    runSeconds(0.25);
    EXPECT_TRUE(popups(map).empty());
    runSeconds(0.1);
    ASSERT_EQ(popups(map).size(), 1u) << "opens by itself 0.3 s after the map";
    ShowLayer* popup = popups(map)[0];
    engine::ui::Widget* bonus = popup->getBonusLayout();
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(text(bonus, "leftRewardCount"), "20");
    EXPECT_EQ(text(bonus, "AtlasLabel_61"), "1");
    runSeconds(0.4);

    tap(widget(bonus, "btncollect"));
    // Both clocks are marked as collected on the press itself, before any coin or the heart has
    // landed.
    EXPECT_FALSE(GameManage::checkSignInTime());
    EXPECT_FALSE(GameManage::checkRewardEnergyTime());
    EXPECT_EQ(text(bonus, "AtlasLabel_61"), "0");
    // The counter runs down as each coin sets off, one every 0.186 s.
    std::vector<std::string> shown{text(bonus, "leftRewardCount")};
    // Nothing has landed yet, so this list starts at 0 and grows to eleven entries: 0, then one
    // for each of the ten coins worth 2.
    std::vector<int> credited{misc().GetCoin() - coins};
    // The frame limit ends the loop if the coins never land. Sampling every frame records each
    // change, so two coins credited in the same frame would leave a gap in the list.
    for (int frame = 0; frame < 200 && popup->getCoinsLanded() < 10; ++frame) {
        step(1);
        if (text(bonus, "leftRewardCount") != shown.back()) shown.push_back(text(bonus, "leftRewardCount"));
        if (misc().GetCoin() - coins != credited.back()) credited.push_back(misc().GetCoin() - coins);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"18", "16", "14", "12", "10", "8", "6", "4", "2", "0"}));
    EXPECT_EQ(credited, (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20}));
    EXPECT_EQ(misc().GetEnergy(), 4);
    EXPECT_EQ(text(map->getUiRoot(), "curncoin"), std::to_string(coins + 20));
    EXPECT_TRUE(popup->isClosing());
    // The two waits bracket the 0.86 s closing delay: still open at 0.8 s, gone at 0.9 s.
    runSeconds(0.8);
    EXPECT_EQ(popups(map).size(), 1u);
    runSeconds(0.1);
    EXPECT_TRUE(popups(map).empty()) << "closed 0.86 s after the tenth coin";
}

TEST_F(ShowLayerTest, CoinsTakenTodayOnlyTheHeartFliesAndItsLandingCloses) {
    setEnergy(2);
    // Coins taken, heart still due. The map does not open the popup for the heart alone, so the
    // test opens it with the button.
    collectedToday(true, false);
    map = showMap();
    runSeconds(0.5);
    ASSERT_TRUE(popups(map).empty()) << "the map opens it only for the coins";
    tap(widget(map->getUiRoot(), "Button_everyday_3"));
    ASSERT_EQ(popups(map).size(), 1u);
    ShowLayer* popup = popups(map)[0];
    engine::ui::Widget* bonus = popup->getBonusLayout();
    EXPECT_EQ(text(bonus, "leftRewardCount"), "0");
    EXPECT_EQ(text(bonus, "AtlasLabel_61"), "1");
    runSeconds(0.4);
    const int coins = misc().GetCoin();
    tap(widget(bonus, "btncollect"));
    EXPECT_EQ(popup->getChildByName("bonuscoin"), nullptr);
    ASSERT_NE(popup->getChildByName("bonusheart"), nullptr);
    runSeconds(0.55);
    EXPECT_EQ(misc().GetEnergy(), 3);
    EXPECT_EQ(popup->getChildByName("bonusheart"), nullptr);
    // Counted from the tap, the popup is open at 1.35 s and gone at 1.40 s. Less the 0.86 s delay,
    // that puts the heart's landing at roughly 0.49 to 0.54 s.
    runSeconds(0.8);
    EXPECT_EQ(popups(map).size(), 1u);
    runSeconds(0.05);
    EXPECT_TRUE(popups(map).empty()) << "closed 0.86 s after the heart landed";
    EXPECT_EQ(misc().GetCoin(), coins);
}

TEST_F(ShowLayerTest, NothingDueGreysCollectAndOnlyCloseCloses) {
    collectedToday(true, true);
    map = showMap();
    tap(widget(map->getUiRoot(), "Button_everyday_3"));
    ASSERT_EQ(popups(map).size(), 1u);
    ShowLayer* popup = popups(map)[0];
    auto* collect = dynamic_cast<Button*>(widget(popup->getBonusLayout(), "btncollect"));
    ASSERT_NE(collect, nullptr);
    EXPECT_FALSE(collect->isEnabled());
    EXPECT_EQ(collect->getNormalTextureName(), "anniu_COLLECT_hui.png");
    EXPECT_EQ(text(popup->getBonusLayout(), "leftRewardCount"), "0");
    EXPECT_EQ(text(popup->getBonusLayout(), "AtlasLabel_61"), "0");
    runSeconds(0.4);
    // The button is disabled, so the tap must do nothing. The 2 s wait is well beyond the 0.86 s
    // after which a collected bonus closes the popup.
    tap(collect);
    runSeconds(2);
    EXPECT_EQ(popups(map).size(), 1u);
    tap(widget(popup->getBonusLayout(), "Button_close"));
    EXPECT_TRUE(popups(map).empty());
}

TEST_F(ShowLayerTest, WithFullHeartsOnlyTheCoinsAreGivenAndTheHeartStaysDue) {
    // Five hearts are a full set, so there is no room for the bonus heart.
    setEnergy(5);
    map = showMap();
    runSeconds(0.4);
    ASSERT_EQ(popups(map).size(), 1u);
    ShowLayer* popup = popups(map)[0];
    // The first wait let the map open the popup; this one lets the popup finish opening before
    // collect is tapped.
    runSeconds(0.4);
    const int coins = misc().GetCoin();
    tap(widget(popup->getBonusLayout(), "btncollect"));
    EXPECT_EQ(popup->getChildByName("bonusheart"), nullptr);
    // The heart's clock is left alone, so the heart can still be collected later the same day and
    // its count stays at 1.
    EXPECT_TRUE(GameManage::checkRewardEnergyTime());
    EXPECT_EQ(text(popup->getBonusLayout(), "AtlasLabel_61"), "1");
    // Long enough for the whole run: the tenth coin sets off 9 x 0.186 = 1.674 s after the first,
    // then come its flight and the 0.86 s closing delay.
    runSeconds(3.6);
    EXPECT_EQ(misc().GetCoin(), coins + 20);
    EXPECT_EQ(misc().GetEnergy(), 5);
    EXPECT_TRUE(popups(map).empty());
}

TEST_F(ShowLayerTest, RewardsStillInTheAirWhenThePopupGoesAreCreditedAllTheSame) {
    struct Case {
        const char* how;
        // At 0.3 s the heart and the coins are both outstanding. At 1.5 s the heart has landed,
        // but the tenth coin, due to set off at about 1.67 s, has not left yet.
        double after;
    } cases[] = {{"closed", 0.3}, {"closed", 1.5}, {"map left", 0.3}};
    int day = 25;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " after " + std::to_string(c.after));
        // Reset each round, since the round before ended with three hearts.
        setEnergy(2);
        setToday(2026, 12, day++);  // a new day: both rewards due again
        ASSERT_TRUE(GameManage::checkSignInTime());
        ASSERT_TRUE(GameManage::checkRewardEnergyTime());
        // Coins add up from round to round, so the balance is read again each time.
        const int coins = misc().GetCoin();
        map = showMap();
        runSeconds(0.4);
        ASSERT_EQ(popups(map).size(), 1u);
        ShowLayer* popup = popups(map)[0];
        runSeconds(0.4);
        tap(widget(popup->getBonusLayout(), "btncollect"));
        runSeconds(c.after);
        EXPECT_LT(misc().GetCoin(), coins + 20) << "some coins are still flying";
        if (std::string(c.how) == "closed") {
            tap(widget(popup->getBonusLayout(), "Button_close"));
            EXPECT_TRUE(popups(map).empty());
        } else {
            // Leaves the map without closing the popup. The step lets the director carry out the
            // switch; map and popup may be gone afterwards and are not used again in this round.
            engine::Director::getInstance().replaceScene(engine::Scene::create());
            step(1);
        }
        // The outstanding rewards are credited as the popup goes, without waiting for the flights:
        // the full 20 coins and the one heart.
        EXPECT_EQ(misc().GetCoin(), coins + 20);
        EXPECT_EQ(misc().GetEnergy(), 3);
        if (std::string(c.how) == "closed") {
            // Outlasts the flights that were cut short, so a leftover landing that still paid out
            // would show up here.
            runSeconds(3);
            EXPECT_EQ(misc().GetCoin(), coins + 20) << "nothing is credited twice";
            EXPECT_EQ(misc().GetEnergy(), 3);
        }
    }
}

TEST_F(ShowLayerTest, ClosingWithoutCollectingLeavesTheBonusDueForTheNextMap) {
    map = showMap();
    runSeconds(0.4);
    ASSERT_EQ(popups(map).size(), 1u);
    tap(widget(popups(map)[0]->getBonusLayout(), "Button_close"));
    EXPECT_TRUE(popups(map).empty());
    // A second map on the same day. Closing did not mark the bonus as collected, so it opens by
    // itself again after 0.3 s.
    map = showMap();
    runSeconds(0.4);
    EXPECT_EQ(popups(map).size(), 1u);
}

}  // namespace

// On windows taller than 9:16 the panels are sized by the width: the level
// popup, the heart shop over it and their close buttons stay on screen.
TEST_F(ShowLayerTest, OnTallPhonesThePanelsAndTheirCloseButtonsStayOnScreen) {
    // The first two sizes are taller than 9:16, with ratios of about 2.17 and 2.22; 450 x 800 is
    // exactly 9:16 and checks the boundary.
    for (const engine::Size frame : {engine::Size(400, 866), engine::Size(360, 800), engine::Size(450, 800)}) {
        SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
        // The frame size is set before the map and popup are created, so they are laid out for it.
        engine::Director::getInstance().setFrameSize(frame);
        setEnergy(0);
        ShowLayer* popup = openLevel(3);
        runSeconds(0.4);
        BuyXinLayer* shop = pressStart(popup);
        ASSERT_NE(shop, nullptr);
        runSeconds(0.4);
        // Read after the frame size has changed, since the limits below differ for each window.
        const engine::Size v = engine::Director::getInstance().getVisibleSize();
        const std::pair<engine::Node*, const char*> buttons[] = {
            {popup->getLevelPopup(), "closebtn"}, {popup->getLevelPopup(), "retrybtn"}, {shop, "Button_close"}};
        for (const auto& [root, name] : buttons) {
            engine::ui::Widget* button = widget(root, name);
            ASSERT_NE(button, nullptr) << name;
            const engine::Size size = button->getContentSize();
            // Two opposite corners are converted to world space, which takes in the scaling of the
            // parents. The min and max keep the bounds right whichever corner comes out lower or
            // further left.
            const engine::Vec2 a = button->convertToWorldSpace(engine::Vec2());
            const engine::Vec2 b = button->convertToWorldSpace(engine::Vec2(size.width, size.height));
            EXPECT_GE(std::min(a.x, b.x), 0.0f) << name;
            EXPECT_LE(std::max(a.x, b.x), v.width) << name;
            EXPECT_GE(std::min(a.y, b.y), 0.0f) << name;
            EXPECT_LE(std::max(a.y, b.y), v.height) << name;
        }
        setEnergy(5);
    }
}
