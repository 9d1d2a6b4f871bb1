// The pause popup's buttons for the classic mode.
#include "engine/core/Director.h"
#include "game/classic/BubbleClassicLayer.h"
#include "game/state/GameManage.h"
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

// Exit leaves for a new level map (restarting the level there when the
// confirmation came from replay). The classic game is saved first, as back
// does, so the title's classic button still resumes it.
void GamePauseLayer::exitClassic() {
    GameManage::playSoundEffect(kClick);
    if (owner_) owner_->saveMatrixData();
    GameManage::saveData();
    leaveToLevelMap(restartAfterExit_);
}
