// The level map and its popups by keys and a controller: the focus walks the
// open levels along the path and the map scrolls to keep it in view, Return
// opens the focused level's popup whose focus starts it, back closes popups
// and leaves the map for the title; the heart shop and the daily bonus answer
// the keys too.
#include "engine/core/KeyCode.h"
#include "engine/ui/FocusRing.h"
#include "game/ui/BuyXinLayer.h"
#include "game/ui/MainMenuLayer.h"
#include "game/ui/SelectMenuFixture.h"

namespace {

using engine::KeyCode;
using engine::ui::FocusRing;
using game_testing::SelectMenuTest;

class MapKeysTest : public SelectMenuTest {
protected:
    void SetUp() override {
        SelectMenuTest::SetUp();
        FocusRing::setKeysInUse(false);
    }
    static int focusedLevel(SelectMenu* map) {
        engine::ui::Widget* focused = map->getFocusRing()->getFocused();
        for (int n = 1; n <= SelectMenu::kLevelCount; ++n)
            if (focused && map->getLevelButton(n) == focused) return n;
        return 0;
    }
    static float screenY(SelectMenu* map, int level) {
        engine::ui::Widget* button = map->getLevelButton(level);
        return button->getParent()->convertToWorldSpace(button->getPosition()).y;
    }
};

TEST_F(MapKeysTest, TheFocusWalksTheOpenLevelsAndTheMapKeepsItInView) {
    misc().setPlayLevel(40);
    collectedToday(true, true);
    SelectMenu* map = showMap();
    ASSERT_NE(map->getFocusRing(), nullptr);
    EXPECT_EQ(focusedLevel(map), 40) << "the focus starts on the player's level";
    pressKey(KeyCode::Down);
    EXPECT_EQ(focusedLevel(map), 40) << "the first key only shows the focus";

    const float height = engine::Director::getInstance().getVisibleSize().height;
    for (int level = 39; level >= 2; --level) {
        pressKey(level % 2 ? KeyCode::Down : KeyCode::PadLeft);
        runSeconds(0.3);
        ASSERT_EQ(focusedLevel(map), level);
        const float y = screenY(map, level);
        EXPECT_GT(y, 0.1f * height) << level;
        EXPECT_LT(y, 0.9f * height) << level;
    }
    pressKey(KeyCode::Up);
    pressKey(KeyCode::PadRight);
    EXPECT_EQ(focusedLevel(map), 4) << "up and right walk on along the path";

    // Past the last open level the focus leaves the path for the bars' buttons.
    for (int i = 0; i < 40 && focusedLevel(map) != 0; ++i) pressKey(KeyCode::Up);
    ASSERT_EQ(focusedLevel(map), 0);
    engine::ui::Widget* bar = map->getFocusRing()->getFocused();
    ASSERT_NE(bar, nullptr);
    // From a bar towards the map: an open level on screen, not the other bar.
    const bool belowMiddle = bar->convertToWorldSpaceAR(engine::Vec2(0, 0)).y < height / 2;
    pressKey(belowMiddle ? KeyCode::Up : KeyCode::Down);
    const int back = focusedLevel(map);
    ASSERT_GT(back, 0);
    EXPECT_LE(back, 40);
    EXPECT_GT(screenY(map, back), 0.0f);
    EXPECT_LT(screenY(map, back), height);
}

TEST_F(MapKeysTest, ReturnOpensTheFocusedLevelAndThePopupAnswersTheKeys) {
    misc().setPlayLevel(3);
    collectedToday(true, true);
    setEnergy(0);
    SelectMenu* map = showMap();
    runSeconds(0.5);
    pressKey(KeyCode::Down);
    pressKey(KeyCode::Down);
    ASSERT_EQ(focusedLevel(map), 2);
    pressKey(KeyCode::Return);
    ASSERT_EQ(popups(map).size(), 1u);
    EXPECT_EQ(GameManage::selectLevel, 2);
    ShowLayer* popup = popups(map)[0];
    ASSERT_NE(popup->getFocusRing(), nullptr);
    EXPECT_EQ(popup->getFocusRing()->getFocused()->getName(), "retrybtn");
    pressKey(KeyCode::Down);
    EXPECT_EQ(focusedLevel(map), 2) << "the map below hears no key";
    EXPECT_EQ(popup->getFocusRing()->getFocused()->getName(), "closebtn");
    pressKey(KeyCode::Up);
    EXPECT_EQ(popup->getFocusRing()->getFocused()->getName(), "retrybtn");

    // Without hearts start opens the heart shop; its focus starts on the first offer.
    runSeconds(0.5);
    pressKey(KeyCode::PadA);
    BuyXinLayer* shop = nullptr;
    for (engine::Node* child : popup->getChildren())
        if (auto* found = dynamic_cast<BuyXinLayer*>(child)) shop = found;
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getFocusRing()->getFocused()->getName(), "itembuy");
    pressKey(KeyCode::Escape);
    step(2);
    for (engine::Node* child : popup->getChildren()) EXPECT_EQ(dynamic_cast<BuyXinLayer*>(child), nullptr);
    ASSERT_EQ(popups(map).size(), 1u) << "back closes the shop only";

    pressKey(KeyCode::Backspace);
    step(2);
    EXPECT_TRUE(popups(map).empty()) << "back is the popup's close button";
    EXPECT_EQ(find<MainMenuLayer>(), nullptr);
    pressKey(KeyCode::PadB);
    step(1);
    EXPECT_NE(find<MainMenuLayer>(), nullptr) << "back on the map goes to the title";
}

TEST_F(MapKeysTest, TheDailyBonusCollectsByReturnAndClosesByBack) {
    // Back leaves the bonus due, so it opens again on the next map.
    for (KeyCode answer : {KeyCode::Escape, KeyCode::Return}) {
        SCOPED_TRACE(engine::keyCodeName(answer));
        SelectMenu* map = showMap(SelectMenu::create());
        runSeconds(0.5);
        ASSERT_EQ(popups(map).size(), 1u) << "the daily bonus is due";
        const int coins = misc().GetCoin();
        pressKey(answer);
        runSeconds(4);
        EXPECT_EQ(misc().GetCoin() > coins, answer == KeyCode::Return);
        EXPECT_TRUE(popups(map).empty());
    }
}

}  // namespace
