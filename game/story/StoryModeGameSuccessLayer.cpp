#include "game/story/StoryModeGameSuccessLayer.h"

#include "engine/ui/Widget.h"

StoryModeGameSuccessLayer* StoryModeGameSuccessLayer::create() {
    return engine::createRef<StoryModeGameSuccessLayer>();
}
bool StoryModeGameSuccessLayer::init() { return Layer::init(); }
void StoryModeGameSuccessLayer::onEnter() { Layer::onEnter(); }
void StoryModeGameSuccessLayer::onExit() { Layer::onExit(); }
void StoryModeGameSuccessLayer::update(float) {}
void StoryModeGameSuccessLayer::onBtnClose(engine::Ref*, engine::ui::TouchEventType) {}
void StoryModeGameSuccessLayer::onBtnNext(engine::Ref*, engine::ui::TouchEventType) {}
void StoryModeGameSuccessLayer::onBtnReplay(engine::Ref*, engine::ui::TouchEventType) {}
void StoryModeGameSuccessLayer::onBtnShare(engine::Ref*, engine::ui::TouchEventType) {}
void StoryModeGameSuccessLayer::onRateYes(engine::Ref*, engine::ui::TouchEventType) {}
void StoryModeGameSuccessLayer::onRateNo(engine::Ref*, engine::ui::TouchEventType) {}
void StoryModeGameSuccessLayer::playAnimation(const char*, const char*, const engine::Vec2&) {}
void StoryModeGameSuccessLayer::onFrameEvent(const std::string&) {}
void StoryModeGameSuccessLayer::shakeScreen() {}
int StoryModeGameSuccessLayer::countStepFor(int levelScore) { return levelScore / 90 >= 9 ? levelScore / 90 : 6; }
