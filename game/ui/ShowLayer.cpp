#include "game/ui/ShowLayer.h"

#include "engine/base/Ref.h"

ShowLayer* ShowLayer::create() { return engine::createRef<ShowLayer>(); }
ShowLayer::ShowLayer() = default;
ShowLayer::~ShowLayer() = default;
void ShowLayer::onEnter() { PopupLayer::onEnter(); }
void ShowLayer::onExit() { PopupLayer::onExit(); }
void ShowLayer::showLevel(int) {}
void ShowLayer::onBtnClose(engine::Ref*, engine::ui::TouchEventType) {}
void ShowLayer::onBtnEnter(engine::Ref*, engine::ui::TouchEventType) {}
void ShowLayer::onEnterGame() {}
void ShowLayer::showSignIn() {}
void ShowLayer::onSignIn(engine::Ref*, engine::ui::TouchEventType) {}
void ShowLayer::onSignInClose(engine::Ref*, engine::ui::TouchEventType) {}
void ShowLayer::subLeftRewardCount() {}
void ShowLayer::rewardReachTarget() {}
void ShowLayer::OnItemCountChange(bool, int) {}
