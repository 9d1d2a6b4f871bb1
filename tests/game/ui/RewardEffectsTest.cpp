// The reward flights on a real level map: a coin reward hops from the screen
// centre and is credited only when it reaches the coin counter (then the
// marker walk may start), a stray record settles nothing, and the daily bonus
// coin and the heart flights credit or call back only when they land.
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Helper.h"
#include "game/player/PlayerDataManager.h"
#include "game/support/PlayerDataInstall.h"
#include "game/support/ScreenFixture.h"
#include "game/ui/RewardEffects.h"
#include "game/ui/SelectMenu.h"

#include <memory>
#include <string>

namespace {

// Follows the flights frame by frame: showMap enters a real map with its rewards already queued,
// step moves time on by sixtieths of a second, and the coin count shows when a landing pays. The
// sign-in is written after the date is set, so that it counts for that day.
class RewardFlightTest : public game_testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        player = game_testing::installPlayerData(nullptr);
        setToday(2026, 12, 25);
        GameManage::writeSignInTime();
    }
    void TearDown() override {
        // The scenes go first, while the player data still exists. The environment is replaced
        // before that data is destroyed, so it keeps no pointer to it.
        engine::Director::getInstance().reset();
        gEnvObj = GameEnvironment();
        player.reset();
        ScreenTest::TearDown();
    }
    PlayerMiscData& misc() { return player->GetPlayerMiscData(); }

    /// A new map, configured by `configure` before it is shown, running and built.
    SelectMenu* showMap(const std::function<void(SelectMenu&)>& configure) {
        LevelMapEntry entry = SelectMenu::createEntry();
        auto* map = dynamic_cast<SelectMenu*>(entry.map);
        if (!map) return nullptr;
        // The requests go in before the scene is shown, so the map has them when it enters. The
        // step after replaceScene makes the switch. A failed cast gives null, which the callers
        // assert against.
        configure(*map);
        engine::Director::getInstance().replaceScene(entry.scene);
        step(1);
        return map;
    }
    /// The coin picture flying over the map (a direct child of its scene), or null.
    static engine::Sprite* flyingCoin(SelectMenu* map) {
        // Only the z order of 350 tells the coin from the map's other sprites, so a new order in
        // the flight code has to be copied here. Null means that no coin is in the air.
        for (engine::Node* child : map->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && child->getLocalZOrder() == 350)
                return sprite;
        return nullptr;
    }
    static engine::Vec2 centre() {
        const engine::Director& director = engine::Director::getInstance();
        const engine::Size visible = director.getVisibleSize();
        return director.getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);
    }

    std::unique_ptr<PlayerDataManager> player;
};

TEST_F(RewardFlightTest, ACoinRewardHopsThenReachesTheCounterBeforeItIsCredited) {
    const int coins = misc().GetCoin();
    SelectMenu* map = showMap([](SelectMenu& m) { m.rewardCoin(3, false); });
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(stepUntil([map] { return flyingCoin(map) != nullptr; }, 30));
    engine::Sprite* coin = flyingCoin(map);
    EXPECT_EQ(map->getPendingRewardCount(), 1);
    EXPECT_NEAR(coin->getPositionX(), centre().x, 1.0f);
    EXPECT_NEAR(coin->getPositionY(), centre().y, 1.0f);
    const engine::RefPtr<engine::Sprite> hold(coin);

    // After 45 frames the coin is 40 right of the centre and 60 below it. 45 + 34 = 79 frames are
    // 1.32 s and 82 frames are 1.37 s, so the checks pin the credit to a window of three frames.
    step(45);  // 0.75 s: three hops down to the right
    EXPECT_NEAR(coin->getPositionX(), centre().x + 40, 1.0f);
    EXPECT_NEAR(coin->getPositionY(), centre().y - 60, 1.0f);
    EXPECT_EQ(misc().GetCoin(), coins);
    step(34);  // 1.32 s: still on its way
    EXPECT_EQ(misc().GetCoin(), coins);
    EXPECT_EQ(map->getPendingRewardCount(), 1);
    step(3);  // 1.37 s: landed at the counter
    EXPECT_EQ(misc().GetCoin(), coins + 3);
    EXPECT_EQ(map->getPendingRewardCount(), 0);
    EXPECT_EQ(coin->getParent(), nullptr);
    // The flight ends on the coin counter's anchor.
    engine::ui::Widget* counter = engine::ui::Helper::seekWidgetByName(map->getUiRoot(), "curncoin");
    ASSERT_NE(counter, nullptr);
    const engine::Vec2 target = counter->convertToWorldSpaceAR(engine::Vec2());
    EXPECT_NEAR(coin->getPositionX(), target.x, 1.0f);
    EXPECT_NEAR(coin->getPositionY(), target.y, 1.0f);
}

TEST_F(RewardFlightTest, TheMarkerWalksOnlyAfterThePendingCoinIsCredited) {
    misc().setPlayLevel(5);
    GameManage::selectLevel = 4;
    const int coins = misc().GetCoin();
    SelectMenu* map = showMap([](SelectMenu& m) {
        m.setPendingNextLevel(true);
        m.rewardCoin(2, false);
    });
    ASSERT_NE(map, nullptr);
    int frames = 0;
    // The lock is read before each step, so a walk that began ahead of the credit would fail on
    // its own frame. The limit of 200 frames, about 3.3 s, ends the loop if the coin never lands,
    // and the count below then fails.
    while (misc().GetCoin() == coins && frames < 200) {
        EXPECT_FALSE(map->isLevelTouchLocked()) << "frame " << frames;
        step(1);
        ++frames;
    }
    EXPECT_EQ(misc().GetCoin(), coins + 2);
    EXPECT_TRUE(map->isLevelTouchLocked()) << "the walk starts as the coin lands";
}

TEST_F(RewardFlightTest, SettlingARecordTheMapDoesNotHoldChangesNothing) {
    const int coins = misc().GetCoin();
    SelectMenu* map = showMap([](SelectMenu&) {});
    ASSERT_NE(map, nullptr);
    // This record was never handed to the map, so the map has to go by the pointer and not by kind
    // and amount: paying it out would show as 7 coins more.
    RewardEffects stray;
    stray.kind = RewardEffects::kCoinKind;
    stray.amount = 7;
    map->removeRewardEffect(&stray);
    EXPECT_EQ(misc().GetCoin(), coins);
    EXPECT_EQ(map->getPendingRewardCount(), 0);
}

TEST_F(RewardFlightTest, ABonusCoinCreditsTwoWhenItLandsAndNothingWhenItsSpriteGoesFirst) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance().replaceScene(scene);
    step(1);
    const int coins = misc().GetCoin();
    for (bool removedEarly : {false, true}) {
        SCOPED_TRACE(removedEarly ? "removed on the way" : "landing");
        engine::Sprite* sprite = engine::Sprite::create("jinbi_1.png");
        ASSERT_NE(sprite, nullptr);
        sprite->setVisible(false);
        scene->addChild(sprite, 350);
        // Held here too: the landing removes it from the scene, and it is looked at afterwards.
        const engine::RefPtr<engine::Sprite> hold(sprite);
        auto* trail = new CoinTrailEffects();
        trail->sprite = sprite;
        trail->target = engine::Vec2(600, 1200);
        // 0.1 s is 6 frames, so after 7 the sprite is visible and on its way. The 62 that follow
        // make 69 frames, 1.15 s, which is enough for the landing.
        trail->delay = 0.1f;
        const int before = misc().GetCoin();
        trail->Anim();
        step(7);
        EXPECT_TRUE(sprite->isVisible()) << "shown when its flight starts";
        if (removedEarly) sprite->removeFromParent();
        step(62);
        EXPECT_EQ(misc().GetCoin(), before + (removedEarly ? 0 : 2));
        if (!removedEarly) EXPECT_EQ(sprite->getParent(), nullptr);
    }
    EXPECT_EQ(misc().GetCoin(), coins + 2);
}

TEST_F(RewardFlightTest, TheHeartFlightEndsWithItsSoundAtTheTarget) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance().replaceScene(scene);
    step(1);
    engine::Sprite* sprite = engine::Sprite::create("hongxin.png");
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite, 350);
    const engine::RefPtr<engine::Sprite> hold(sprite);
    auto* trail = new EnergyTrailEffects();
    trail->sprite = sprite;
    trail->target = engine::Vec2(360, 700);
    trail->Anim();
    // Cleared after Anim, so only sounds from the flight itself count. At 47 frames, 0.78 s, the
    // heart is still in the scene and silent; at 49 frames, 0.82 s, it has landed with a single
    // sound.
    audio->clear();
    step(47);
    EXPECT_NE(sprite->getParent(), nullptr);
    EXPECT_TRUE(audio->effectsPlayed().empty());
    step(2);
    EXPECT_EQ(sprite->getParent(), nullptr);
    EXPECT_NEAR(sprite->getPositionX(), 360, 1.0f);
    EXPECT_NEAR(sprite->getPositionY(), 700, 1.0f);
    EXPECT_EQ(audio->effectsPlayed(), std::vector<std::string>{"xingxing_sankai.mp3"});
}

}  // namespace
