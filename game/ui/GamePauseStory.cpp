// The pause popup's buttons for the story mode.
#include "game/ui/GamePauseLayer.h"

void GamePauseLayer::backStory() {}
void GamePauseLayer::replayStory() {}
bool GamePauseLayer::storyHeartTaken() { return false; }
void GamePauseLayer::leaveToLevelMap(bool) {}
