// The heart shop on its real layout: which purchases go through (a player
// holding exactly the price can buy), what they add and take, and that a
// refused one leaves everything as it was with the shop still open.
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Helper.h"
#include "game/player/PlayerDataManager.h"
#include "game/support/PlayerDataInstall.h"
#include "game/support/ScreenFixture.h"
#include "game/ui/BuyXinLayer.h"

#include <memory>
#include <string>

namespace {

class BuyXinLayerTest : public game_testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        player = game_testing::installPlayerData(nullptr);
    }
    void TearDown() override {
        gEnv->pPlayerDataManager = nullptr;
        ScreenTest::TearDown();
    }

    PlayerMiscData& misc() { return player->GetPlayerMiscData(); }
    void setWallet(int hearts, int coins) {
        misc().AddEnergy(hearts - misc().GetEnergy());
        misc().AddCoin(coins - misc().GetCoin());
        ASSERT_EQ(misc().GetEnergy(), hearts);
        ASSERT_EQ(misc().GetCoin(), coins);
    }
    /// A new scene holding a new shop, entered and opened.
    BuyXinLayer* openShop() {
        engine::Scene* scene = engine::Scene::create();
        BuyXinLayer* shop = BuyXinLayer::create();
        scene->addChild(shop, 1000);
        engine::Director::getInstance().replaceScene(scene);
        step(30);
        return find<BuyXinLayer>();
    }
    static engine::ui::Widget* offerButton(BuyXinLayer* shop, int price) {
        engine::ui::Widget* panel =
            engine::ui::Helper::seekWidgetByName(shop->getLayout(), price == 12 ? "jinbi1" : "jinbi2");
        return panel ? engine::ui::Helper::seekWidgetByName(panel, "itembuy") : nullptr;
    }

    std::unique_ptr<PlayerDataManager> player;
};

TEST_F(BuyXinLayerTest, TheOffersAreTheLayoutsTaggedButtons) {
    BuyXinLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->getLayout(), nullptr);
    const float k = engine::Director::getInstance().getVisibleSize().height / 1366.0f;
    EXPECT_NEAR(shop->getLayout()->getScale(), 0.98f * k, 1e-4);
    for (int price : {12, 50}) {
        engine::ui::Widget* button = offerButton(shop, price);
        ASSERT_NE(button, nullptr) << price;
        EXPECT_EQ(button->getTag(), price);
        ASSERT_NE(BuyXinLayer::offerForTag(price), nullptr);
    }
    EXPECT_EQ(BuyXinLayer::offerForTag(12)->hearts, 1);
    EXPECT_EQ(BuyXinLayer::offerForTag(50)->hearts, 5);
    EXPECT_EQ(BuyXinLayer::offerForTag(13), nullptr);
}

TEST_F(BuyXinLayerTest, APurchaseNeedsRoomForAHeartAndAtLeastThePrice) {
    struct Case {
        int hearts, coins, price;
        bool sold;
        int heartsAfter, coinsAfter;
    };
    const Case cases[] = {
        {4, 60, 50, true, 5, 10},                              // five hearts never go above full
        {4, 50, 50, true, 5, 0},                               // exactly the price
        {4, 49, 50, false, 4, 49},   {4, 12, 12, true, 5, 0},  // exactly the price
        {4, 11, 12, false, 4, 11},   {3, 13, 12, true, 4, 1},
        {0, 100, 50, true, 5, 50},   {5, 100, 12, false, 5, 100},  // full: nothing to buy
        {5, 100, 50, false, 5, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("hearts " + std::to_string(c.hearts) + ", coins " + std::to_string(c.coins) + ", offer " +
                     std::to_string(c.price));
        setWallet(c.hearts, c.coins);
        BuyXinLayer* shop = openShop();
        ASSERT_NE(shop, nullptr);
        tap(offerButton(shop, c.price));
        EXPECT_EQ(misc().GetEnergy(), c.heartsAfter);
        EXPECT_EQ(misc().GetCoin(), c.coinsAfter);
        // A sale closes the shop; a refusal leaves it open for another try.
        EXPECT_EQ(find<BuyXinLayer>() == nullptr, c.sold);
    }
}

TEST_F(BuyXinLayerTest, CloseLeavesTheWalletAndARefusedShopCanStillSell) {
    setWallet(4, 30);
    BuyXinLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    tap(offerButton(shop, 50));
    ASSERT_EQ(find<BuyXinLayer>(), shop);
    tap(offerButton(shop, 12));
    EXPECT_EQ(misc().GetEnergy(), 5);
    EXPECT_EQ(misc().GetCoin(), 18);
    EXPECT_EQ(find<BuyXinLayer>(), nullptr);

    setWallet(2, 30);
    shop = openShop();
    ASSERT_NE(shop, nullptr);
    tap(engine::ui::Helper::seekWidgetByName(shop->getLayout(), "Button_close"));
    EXPECT_EQ(find<BuyXinLayer>(), nullptr);
    EXPECT_EQ(misc().GetEnergy(), 2);
    EXPECT_EQ(misc().GetCoin(), 30);
}

// A new window size: the shop is laid out again around the new visible centre.
TEST_F(BuyXinLayerTest, PlacingAgainFollowsTheVisibleArea) {
    BuyXinLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    engine::Director& director = engine::Director::getInstance();
    // Wider than the design: the height stays fixed and the width follows.
    director.setFrameSize(engine::Size(800, 1000));
    director.setDesignResolutionSize(768, 1366, engine::ResolutionPolicy::FixedHeight);
    shop->placeOnScreen();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 centre = director.getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);
    ASSERT_NEAR(visible.width, 800.0f / 1000.0f * 1366.0f, 0.5f);
    EXPECT_FLOAT_EQ(shop->getLayout()->getPositionX(), centre.x);
    EXPECT_FLOAT_EQ(shop->getLayout()->getPositionY(), centre.y);
    EXPECT_NEAR(shop->getLayout()->getScale(), 0.98f * visible.height / 1366.0f, 1e-4);
    EXPECT_FLOAT_EQ(shop->getMask()->getPositionX(), centre.x);
    EXPECT_FLOAT_EQ(shop->getMask()->getScale(), visible.height / 128.0f);
}

}  // namespace
