// The pause popup's buttons for the story mode, and the way to a new level map.
#include "engine/core/Director.h"
#include "engine/ui/LayoutAnimations.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"
#include "game/story/BubbleStoryLayer.h"
#include "game/story/StoryExits.h"
#include "game/ui/GamePauseLayer.h"

bool GamePauseLayer::storyHeartTaken() {
    auto* story = dynamic_cast<BubbleStoryLayer*>(gEnv->pStoryLayer);
    return story && story->getHeartTaken();
}

// Once the level has taken its heart, leaving loses it: the player is asked first.
void GamePauseLayer::backStory() {
    GameManage::playSoundEffect(kClick);
    if (storyHeartTaken()) {
        if (engine::ui::Widget* layout = getLayout()) layout->getAnimations()->play("showexit", false);
        restartAfterExit_ = false;
        return;
    }
    leaveToLevelMap(false);
}

void GamePauseLayer::replayStory() {
    GameManage::playSoundEffect(kClick);
    if (storyHeartTaken()) {
        if (engine::ui::Widget* layout = getLayout()) layout->getAnimations()->play("showexit", false);
        restartAfterExit_ = true;
        return;
    }
    leaveToLevelMap(true);
}

void GamePauseLayer::leaveToLevelMap(bool restart) {
    leaving_ = true;
    LevelMapEntry entry = StoryExits::makeLevelMap();
    if (entry.map) {
        entry.map->setPendingNextLevel(false);
        if (restart) entry.map->pendingRestart();
    }
    engine::Director::getInstance().replaceScene(entry.scene);
}
