#include "game/ui/GameGuideLayer.h"

GameGuideLayer* GameGuideLayer::create() { return engine::createRef<GameGuideLayer>(); }
std::string GameGuideLayer::countKey(int level) { return "guide_" + std::to_string(level); }
void GameGuideLayer::onEnter() { PopupLayer::onEnter(); }
void GameGuideLayer::onExit() { PopupLayer::onExit(); }
void GameGuideLayer::dismiss() {}
