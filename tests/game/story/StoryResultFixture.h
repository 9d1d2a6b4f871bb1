#pragma once
// The real story screen on the real content, with the real menus linked in
// (level map, pause popup, tutorial card, question): player data in the
// test's store, the level store read from the built resources, and the level
// map one tap away. The tutorial table is left out unless a test reads it.
#include "engine/core/Director.h"
#include "engine/ui/Helper.h"
#include "game/classic/ClassicExits.h"
#include "game/player/PlayerDataManager.h"
#include "game/story/BubbleStoryLayer.h"
#include "game/story/LevelData.h"
#include "game/story/StoryExits.h"
#include "game/support/ExitsReset.h"
#include "game/support/PlayerDataInstall.h"
#include "game/support/ScreenFixture.h"
#include "game/tables/GuideTemplateManager.h"
#include "game/ui/ScreenLinks.h"
#include "game/ui/SelectMenu.h"
#include "game/ui/ShowLayer.h"
#include "game/ui/StoryPopupLinks.h"

#include <cstdlib>
#include <memory>

namespace game_testing {

class StoryResultTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        srand48(24680);
        player = game_testing::installPlayerData(nullptr);
        levels = std::make_unique<LevelData>();
        levels->init();
        gEnv->pLevelData = levels.get();
        installScreenLinks();
        installStoryPopupLinks();
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        resetStoryExits();
        resetClassicExits();
        gEnvObj = GameEnvironment();
        guide.reset();
        levels.reset();
        player.reset();
        ScreenTest::TearDown();
    }

    PlayerMiscData& misc() { return player->GetPlayerMiscData(); }
    /// Reads the real tutorial table, so that levels with a lesson show their card.
    void useGuideTable() {
        guide = std::make_unique<GuideTemplateManager>();
        ASSERT_TRUE(guide->init("Guide.txt"));
        gEnv->pGuideTable = guide.get();
    }

    /// Opens `level` as the level-start popup does and lets the screen enter.
    BubbleStoryLayer* openStory(int level) {
        GameManage::selectLevel = level;
        levels->loadLevelData(level);
        engine::Director::getInstance().replaceScene(BubbleStoryLayer::scene());
        step(1);
        return find<BubbleStoryLayer>();
    }
    /// Frames until the launcher takes a shot (bounded).
    bool waitForShot(BubbleStoryLayer* story, int maxFrames = 1200) {
        return stepUntil([story] { return story->shootingAllowed() && !story->isShotFlying(); }, maxFrames);
    }
    /// One shot straight up from the launcher, played out until the next can be fired.
    bool shootUp(BubbleStoryLayer* story) {
        if (!waitForShot(story)) return false;
        const int shots = story->getLeftBubbleCount();
        story->aimAndFire(story->getReadyBubblePos() + engine::Vec2(0, 600));
        return stepUntil([story, shots] { return !story->isShotFlying() && story->getLeftBubbleCount() < shots; }, 600);
    }
    /// The score that earns star index `stars` (0..2) on the open level.
    static int scoreFor(BubbleStoryLayer* story, int stars) {
        const StarThresholds t = story->getStarThresholds();
        return static_cast<int>(stars == 2 ? t.threeStar : stars == 1 ? t.twoStar : 0);
    }
    /// The first child of `parent` of type T, or null.
    template <typename T>
    static T* childOf(engine::Node* parent) {
        if (!parent) return nullptr;
        for (engine::Node* child : parent->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
    static engine::ui::Widget* widgetIn(engine::Node* root, const char* name) {
        return engine::ui::Helper::seekWidgetByName(root, name);
    }
    /// Frames until the running scene is a level map that has built itself (bounded).
    SelectMenu* waitForMap() {
        stepUntil([] { return runningMap() && runningMap()->getUiRoot(); }, 120);
        return runningMap();
    }
    /// The running scene when it is a level map.
    static SelectMenu* runningMap() {
        return dynamic_cast<SelectMenu*>(engine::Director::getInstance().getRunningScene());
    }

    std::unique_ptr<PlayerDataManager> player;
    std::unique_ptr<LevelData> levels;
    std::unique_ptr<GuideTemplateManager> guide;
};

}  // namespace game_testing
