#pragma once
// The real level map on the real content ("select_map.json", "MainUI.json",
// the popups' layouts and pictures), with real player data on the in-memory
// store, the one-second timer, the level store and the screen links.
#include "engine/core/Director.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/PlayerMiscRecord.h"
#include "game/player/TimerManager.h"
#include "game/story/LevelData.h"
#include "game/story/StoryExits.h"
#include "game/support/ExitsReset.h"
#include "game/support/PlayerDataInstall.h"
#include "game/support/ScreenFixture.h"
#include "game/ui/ScreenLinks.h"
#include "game/ui/SelectMenu.h"
#include "game/ui/ShowLayer.h"

#include <memory>
#include <string>

namespace game_testing {

class SelectMenuTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        setToday(2026, 12, 25);
        timer = new TimerManager();
        timer->init();
        gEnv->pTimerManager = timer;
        player = game_testing::installPlayerData(timer);
        levels = std::make_unique<LevelData>();
        levels->init();
        gEnv->pLevelData = levels.get();
        installScreenLinks();
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        resetStoryExits();
        gEnv->pPlayerDataManager = nullptr;
        gEnv->pLevelData = nullptr;
        gEnv->pTimerManager = nullptr;
        player.reset();
        levels.reset();
        timer->release();
        ScreenTest::TearDown();
    }

    PlayerMiscData& misc() { return player->GetPlayerMiscData(); }
    void setEnergy(int hearts) {
        misc().AddEnergy(hearts - misc().GetEnergy());
        ASSERT_EQ(misc().GetEnergy(), hearts);
    }
    /// Marks today's daily coins and heart as collected.
    static void collectedToday(bool coins, bool heart) {
        if (coins) GameManage::writeSignInTime();
        if (heart) GameManage::writeRewardEnergyTime();
    }

    /// Replaces the running scene by `map` (a new one when null) and lets it enter.
    SelectMenu* showMap(SelectMenu* map = nullptr) {
        if (!map) map = SelectMenu::create();
        engine::Director::getInstance().replaceScene(map);
        step(1);
        return dynamic_cast<SelectMenu*>(engine::Director::getInstance().getRunningScene());
    }
    /// Seconds of frames, with the clock moving along.
    void runSeconds(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            if (i % 60 == 59) clock->advance(1);
            step(1);
        }
    }

    static engine::ui::Widget* widget(engine::Node* root, const std::string& name) {
        return root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
    }
    static std::string text(engine::Node* root, const std::string& name) {
        engine::ui::Widget* label = widget(root, name);
        if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(label)) return atlas->getString();
        if (auto* plain = dynamic_cast<engine::ui::Text*>(label)) return plain->getString();
        return "<no label " + name + ">";
    }
    /// The map's popups (ShowLayer) directly on the map scene.
    static std::vector<ShowLayer*> popups(SelectMenu* map) {
        std::vector<ShowLayer*> found;
        for (engine::Node* child : map->getChildren())
            if (auto* popup = dynamic_cast<ShowLayer*>(child)) found.push_back(popup);
        return found;
    }
    static engine::Vec2 worldOf(engine::Node* node) { return node->convertToWorldSpaceAR(engine::Vec2(0, 0)); }
    /// Taps the centre of a level button as the player sees it on screen.
    void tapLevel(SelectMenu* map, int level) { tap(map->getLevelButton(level)); }

    TimerManager* timer = nullptr;
    std::unique_ptr<PlayerDataManager> player;
    std::unique_ptr<LevelData> levels;
};

}  // namespace game_testing
