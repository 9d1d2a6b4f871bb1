#include "game/story/GameStepTipsLayer.h"

#include "engine/ui/Widget.h"

GameStepTipsLayer* GameStepTipsLayer::create() { return engine::createRef<GameStepTipsLayer>(); }
bool GameStepTipsLayer::init() { return Layer::init(); }
void GameStepTipsLayer::onEnter() { Layer::onEnter(); }
void GameStepTipsLayer::onExit() { Layer::onExit(); }
void GameStepTipsLayer::onBtnReplay(engine::Ref*, engine::ui::TouchEventType) {}
void GameStepTipsLayer::onBtnClose(engine::Ref*, engine::ui::TouchEventType) {}
void GameStepTipsLayer::onBtnAddStep(engine::Ref*, engine::ui::TouchEventType) {}
