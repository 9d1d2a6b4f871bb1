// The pause popup's buttons for the classic mode.
#include "engine/core/Director.h"
#include "game/state/GameManage.h"
#include "game/classic/BubbleClassicLayer.h"
#include "game/ui/GamePauseLayer.h"
#include "game/ui/MainMenuLayer.h"

void GamePauseLayer::backClassic() {
    GameManage::playSoundEffect(kClick);
    // The board and the record are saved before the title screen is built,
    // so its classic button resumes this game.
    if (owner_) owner_->saveMatrixData();
    GameManage::saveData();
    leaving_ = true;
    engine::Director::getInstance().replaceScene(MainMenuLayer::createScene());
}

void GamePauseLayer::replayClassic() {
    if (owner_) owner_->restart();
    GameManage::playSoundEffect(kClick);
    closePopup();
}

// The exit confirmation is the story mode's; should a classic layout show
// its exit button, it leaves the way back does (a classic game has no level
// map to go to).
void GamePauseLayer::exitClassic() { backClassic(); }
