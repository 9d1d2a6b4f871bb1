#include "game/ui/SelectMenu.h"

#include "engine/base/Ref.h"
#include "game/ui/RewardEffects.h"

SelectMenu* SelectMenu::create() { return engine::createRef<SelectMenu>(); }
LevelMapEntry SelectMenu::createEntry() {
    SelectMenu* map = create();
    return {map, map};
}
SelectMenu::SelectMenu() = default;
SelectMenu::~SelectMenu() {
    for (RewardEffects* effect : rewardEffects_) delete effect;
}
void SelectMenu::onEnter() { Scene::onEnter(); }
void SelectMenu::onExit() { Scene::onExit(); }
void SelectMenu::rewardEnergy(int, bool) {}
void SelectMenu::rewardCoin(int, bool) {}
void SelectMenu::pendingRestart() {}
void SelectMenu::addRewardEffect(RewardEffects*) {}
void SelectMenu::removeRewardEffect(RewardEffects*) {}
void SelectMenu::moveToNextLevelButton() {}
void SelectMenu::configButtonImg(engine::ui::Button*, eLevelPassType) {}
void SelectMenu::checkSignIn() {}
void SelectMenu::loadTimeData() {}
void SelectMenu::setTimeData() {}
float SelectMenu::scrollPercentFor(float, float, float, float) { return 0; }
void SelectMenu::OnTimeChangeWithOneSecond() {}
void SelectMenu::OnEnergyChange() {}
void SelectMenu::OnCoinChange() {}
void SelectMenu::onBtnAddCoin(engine::Ref*, engine::ui::TouchEventType) {}
void SelectMenu::onBtnSet(engine::Ref*, engine::ui::TouchEventType) {}
void SelectMenu::onBtnSound(engine::Ref*, engine::ui::TouchEventType) {}
void SelectMenu::onBtnMusic(engine::Ref*, engine::ui::TouchEventType) {}
void SelectMenu::onBtnHome(engine::Ref*, engine::ui::TouchEventType) {}
void SelectMenu::onBtnSignIn(engine::Ref*, engine::ui::TouchEventType) {}
void SelectMenu::onTouchLevelBtn(engine::Ref*, engine::ui::TouchEventType) {}
engine::ui::Button* SelectMenu::getLevelButton(int) const { return nullptr; }
void SelectMenu::placeBars() {}
