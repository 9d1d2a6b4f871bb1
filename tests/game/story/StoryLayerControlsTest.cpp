// The story screen's controls: the three items for coins, the swap, the
// pause popup from the button and the back key, the coin counter, and the
// field scrolled so that its lowest bubble stays in reach.
#include "game/story/StoryLayerFixture.h"

#include "engine/ui/Helper.h"
#include "engine/ui/TextAtlas.h"
#include "game/support/RecordingScreens.h"
#include "game/ui/GameGuideLayer.h"
#include "game/ui/GamePauseLayer.h"
#include "game/ui/StoryPopupLinks.h"

namespace {

using story_testing::StoryLayerTest;

// One full top row with a single rescue bubble at column 5 and ShiTou around it: a small field
// that the control tests can share.
int lockedRow(int r, int c) { return r == 0 ? (c == 5 ? LvSe_JieJiu : ShiTou) : 0; }

// AddCoin changes the purse by an amount, so the difference is passed. Going from 9 to 25 adds 16,
// and a lower target passes a negative amount.
void setCoins(PlayerMiscData& misc, int coins) { misc.AddCoin(coins - misc.GetCoin()); }

// 9 coins are one short of the price and 25 leave 15. The refused try comes first on the same
// screen, so it also shows that a refusal does not block the later purchase.
TEST_F(StoryLayerTest, ItemsCostTenCoinsAndTheSoundPlaysEvenWithoutThem) {
    struct Case {
        const char* name;
        std::function<void(BubbleStoryLayer&)> buy;
        int becomes;  // 0: the aiming line
    };
    const Case cases[] = {
        {"bomb", [](BubbleStoryLayer& l) { l.buyBomb(); }, Bomb},
        {"joker", [](BubbleStoryLayer& l) { l.buyColor(); }, AnyColor},
        {"line", [](BubbleStoryLayer& l) { l.buyLine(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each item, so that nothing bought in the case before counts as bought
        // already.
        setLevel(lockedRow, 10, {0});
        ASSERT_TRUE(open(false));
        setCoins(misc(), 9);
        // Sounds are compared with the count just before the call, so those of earlier cases do
        // not matter.
        int sounds = played("coins.mp3");
        c.buy(*layer);
        EXPECT_EQ(played("coins.mp3"), sounds + 1);
        EXPECT_EQ(misc().GetCoin(), 9);
        // A refused purchase leaves the launcher's bubble as it was dealt.
        EXPECT_EQ(layer->getReadyBubble()->getType(), HongSe);
        EXPECT_FALSE(layer->getAimLineBought());

        setCoins(misc(), 25);
        c.buy(*layer);
        EXPECT_EQ(misc().GetCoin(), 15);
        if (c.becomes) {
            EXPECT_EQ(layer->getReadyBubble()->getType(), c.becomes);
        } else {
            EXPECT_TRUE(layer->getAimLineBought());
        }
        // Bought already: nothing at all, not even the sound.
        sounds = played("coins.mp3");
        c.buy(*layer);
        EXPECT_EQ(played("coins.mp3"), sounds);
        EXPECT_EQ(misc().GetCoin(), 15);
        auto* coins = engine::ui::Helper::seek<engine::ui::TextAtlas>(layer, "curcoincount");
        ASSERT_NE(coins, nullptr);
        EXPECT_EQ(coins->getString(), "15") << "the counter follows the wallet";
    }
}

TEST_F(StoryLayerTest, TheBoughtAimingLineRunsPastTenDots) {
    setLevel(lockedRow, 10, {0});
    ASSERT_TRUE(open());
    // Aims 40 right and 500 up from the launcher and counts the dots of the line. The count has to
    // be taken while the touch is down, and the touch is cancelled rather than ended, so no shot
    // is released and the same aim can be measured again after the purchase.
    auto dots = [this] {
        engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
        const engine::Vec2 at = layer->getReadyBubblePos() + engine::Vec2(40, 500);
        events.dispatchTouchBegan(0, at);
        events.dispatchTouchMoved(0, at);
        engine::Node* line = layer->getChildByTag(BubbleStoryLayer::kAimLineTag);
        // Without a line the count is 0, so a missing line fails the check for ten dots instead of
        // crashing.
        const size_t n = line ? line->getChildren().size() : 0;
        events.dispatchTouchCancelled(0, at);
        return n;
    };
    EXPECT_EQ(dots(), 10u);
    setCoins(misc(), 10);
    layer->buyLine();
    EXPECT_GT(dots(), 10u);
}

TEST_F(StoryLayerTest, SwapExchangesTheTwoBubbles) {
    setLevel(lockedRow, 10, {0, 1});
    ASSERT_TRUE(open());
    // The pointers are kept so that the checks follow the bubbles themselves and not just their
    // colours.
    Bubble* ready = layer->getReadyBubble();
    Bubble* wait = layer->getWaitBubble();
    layer->onBtnSwap(nullptr, engine::ui::TouchEventType::Ended);
    EXPECT_EQ(layer->getReadyBubble(), wait);
    EXPECT_EQ(layer->getWaitBubble(), ready);
    EXPECT_EQ(played("changebubble.wav"), 1);
    // The roles change at once, but the bubbles need some frames to travel, so their positions are
    // compared only after these steps.
    step(20);
    EXPECT_EQ(wait->getPosition(), layer->getReadyBubblePos());
    EXPECT_EQ(ready->getPosition(), layer->getWaitBubblePos());
}

TEST_F(StoryLayerTest, BackOpensThePausePopupAndBackAgainContinues) {
    installStoryPopupLinks();
    setLevel(lockedRow, 10, {0});
    ASSERT_TRUE(open(false));
    // Counts direct children of the story screen, which also tells one popup from two stacked
    // ones.
    auto popups = [this] {
        int n = 0;
        for (engine::Node* child : layer->getChildren())
            if (dynamic_cast<GamePauseLayer*>(child)) ++n;
        return n;
    };
    pressKey(engine::KeyCode::Back);
    EXPECT_EQ(popups(), 1);
    EXPECT_EQ(played("button.mp3"), 1);
    // The open popup's focus ring takes the key: it continues, no second popup opens.
    pressKey(engine::KeyCode::Back);
    // The popup needs some frames to go away. Only once it has gone does Escape reach the story
    // screen and open a new one.
    EXPECT_TRUE(stepUntil([&] { return popups() == 0; }, 120));
    pressKey(engine::KeyCode::Escape);
    EXPECT_EQ(popups(), 1) << "back opens it again";
}

TEST_F(StoryLayerTest, ALevelWithATutorialWaitsForTheCardBeforeItsReadyGo) {
    installStoryPopupLinks();
    game_testing::FixedGuideTable guides({story_testing::kLevel});
    // The table must be in place before open(), because the card is expected as soon as the screen
    // is up.
    gEnv->pGuideTable = &guides;
    setLevel(lockedRow, 10, {0});
    ASSERT_TRUE(open(false));
    GameGuideLayer* card = find<GameGuideLayer>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getOwner(), layer);
    // A long wait with the card left alone: shooting must still be barred after it, and by then
    // the card must accept a tap.
    step(240);
    EXPECT_FALSE(layer->shootingAllowed()) << "no ready-go while the card is up";
    ASSERT_TRUE(card->isReady());
    tapAt(engine::Vec2(360, 640));
    EXPECT_TRUE(stepUntil([this] { return layer->shootingAllowed(); }, 600));
    EXPECT_EQ(find<GameGuideLayer>(), nullptr);
    gEnv->pGuideTable = nullptr;
}

TEST_F(StoryLayerTest, PlacingAgainFollowsANewVisibleSize) {
    setLevel(lockedRow, 10, {0});
    ASSERT_TRUE(open());
    // Taken before the sizes change, because the launcher's shift is measured against it.
    const engine::Vec2 oldReady = layer->getReadyBubblePos();
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(engine::Size(900, 1200));
    // With the height fixed at 1280, a frame of 900 by 1200 shows a width of 1280 * 900 / 1200 =
    // 960. The launcher should therefore move right by (960 - 720) / 2 = 120.
    director.setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedHeight);
    const engine::Size visible = director.getVisibleSize();
    ASSERT_GT(visible.width, 720.0f);
    layer->placeOnScreen();
    auto worldOf = [this](const char* name) {
        engine::ui::Widget* bar = engine::ui::Helper::seekWidgetByName(layer, name);
        // A widget's position is relative to its parent, so it is converted through the parent
        // before being compared with the screen edges.
        return bar->getParent()->convertToWorldSpace(bar->getPosition());
    };
    const engine::Vec2 top = worldOf("top");
    const engine::Vec2 bottom = worldOf("bottom");
    EXPECT_FLOAT_EQ(top.x, visible.width / 2);
    EXPECT_FLOAT_EQ(top.y, visible.height);
    EXPECT_FLOAT_EQ(bottom.x, visible.width / 2);
    EXPECT_FLOAT_EQ(bottom.y, 0.0f);
    EXPECT_FLOAT_EQ(layer->getReadyBubblePos().x - oldReady.x, (visible.width - 720.0f) / 2);
    EXPECT_EQ(layer->getReadyBubble()->getPosition(), layer->getReadyBubblePos()) << "the launcher's bubble follows";
    EXPECT_EQ(layer->getWaitBubble()->getPosition(), layer->getWaitBubblePos());
}

TEST_F(StoryLayerTest, ADeepFieldStartsScrolledSoItsLowestBubbleIsInReach) {
    // Rows 0 to 20 are filled, 21 in all, against the single row of the shallow field below.
    setLevel([](int r, int c) { return r <= 20 ? (r == 0 && c == 5 ? LvSe_JieJiu : ShiTou) : 0; }, 10, {0});
    ASSERT_TRUE(open(false));
    EXPECT_GT(layer->getBoardOffsetY(), 0.0f);
    EXPECT_NEAR(layer->getBottomPos().y, 593.0f, 0.01f);

    // A shallow field stays where it is.
    setLevel(lockedRow, 10, {0});
    // The second screen opens after a scrolled one, so an offset of exactly 0 also shows that
    // nothing carries over.
    ASSERT_TRUE(open(false));
    EXPECT_FLOAT_EQ(layer->getBoardOffsetY(), 0.0f);
}

}  // namespace
