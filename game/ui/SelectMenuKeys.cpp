// The level map by keys and a game controller: the focus walks the level
// buttons along the path (up or right to the next level, down or left to
// the one before), reaches the bars' buttons past either end or from them by
// direction, and the map scrolls to keep the focused level on screen. Return
// or pad A opens the focused level's popup; back goes to the title.
#include "engine/core/Director.h"
#include "engine/core/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/SelectMenu.h"

using engine::ui::FocusKey;
using engine::ui::FocusRing;

namespace {

// Above the map and its bars, below the reward flights and the popups.
constexpr int kFocusZOrder = SelectMenu::kRewardZOrder - 1;
// A focused level nearer the screen's edges than this share of its height scrolls into view.
constexpr float kEdgeShare = 0.18f;
constexpr float kScrollSeconds = 0.25f;

}  // namespace

void SelectMenu::initKeys() {
    focusRing_ = FocusRing::create();
    focusRing_->setName("mapfocus");
    for (int n = 1; n <= kLevelCount; ++n) focusRing_->addButton(getLevelButton(n));
    for (const char* name : {"Button_everyday_3", "Button_addcoin"})
        if (uiRoot_) focusRing_->addButton(engine::ui::Helper::seekWidgetByName(uiRoot_, name));
    for (const char* name : {"btnset", "btnsound", "btnmusic", "btnhome"})
        if (bottomBar_) focusRing_->addButton(engine::ui::Helper::seekWidgetByName(bottomBar_, name));
    focusRing_->focus(getLevelButton(playLevel()));
    focusRing_->setKeyHandler([this](engine::KeyCode key, bool pressed) { return onMapKey(key, pressed); });
    focusRing_->setBackAction([this] { leaveToTitle(); });
    addChild(focusRing_, kFocusZOrder);
}

void SelectMenu::dropKeys() {
    if (!focusRing_) return;
    focusRing_->clearButtons();
    focusRing_->removeFromParent();
    focusRing_ = nullptr;
}

int SelectMenu::levelOfButton(engine::ui::Widget* button) const {
    if (!button) return 0;
    const int level = button->getTag() - kLevelTagBase;
    return level >= 1 && level <= kLevelCount && getLevelButton(level) == button ? level : 0;
}

bool SelectMenu::onMapKey(engine::KeyCode key, bool pressed) {
    const FocusKey what = engine::ui::focusKeyFor(key);
    const bool arrow = what == FocusKey::Left || what == FocusKey::Right || what == FocusKey::Up ||
                       what == FocusKey::Down;
    // The first key only shows where the focus is: the ring does that.
    if (!pressed || !arrow || !FocusRing::keysInUse() || !focusRing_->getFocused()) return false;
    const int level = levelOfButton(focusRing_->getFocused());
    engine::ui::Widget* along = nullptr;
    if (level > 0) {
        along = getLevelButton(level + (what == FocusKey::Up || what == FocusKey::Right ? 1 : -1));
        if (along && !along->isTouchEnabled()) along = nullptr;
    } else if (what == FocusKey::Up || what == FocusKey::Down) {
        // From a bar towards the map: the nearest open level on screen, not the other bar.
        along = nearestLevelOnScreen(focusRing_->getFocused(), what == FocusKey::Up);
    }
    if (!along || !focusRing_->focus(along)) focusRing_->move(what);
    keepFocusOnScreen();
    return true;
}

engine::ui::Widget* SelectMenu::nearestLevelOnScreen(engine::ui::Widget* from, bool upwards) const {
    const engine::Vec2 start = from->convertToWorldSpaceAR(engine::Vec2(0, 0));
    const engine::Director& director = engine::Director::getInstance();
    const float bottom = director.getVisibleOrigin().y;
    const float top = bottom + director.getVisibleSize().height;
    engine::ui::Widget* best = nullptr;
    float bestDistance = 0;
    for (int n = 1; n <= kLevelCount; ++n) {
        engine::ui::Button* button = getLevelButton(n);
        if (!button || !button->isTouchEnabled()) continue;
        const engine::Vec2 at = button->convertToWorldSpaceAR(engine::Vec2(0, 0));
        if (at.y < bottom || at.y > top || (at.y > start.y) != upwards) continue;
        const float distance = (at - start).length();
        if (!best || distance < bestDistance) best = button, bestDistance = distance;
    }
    return best;
}

void SelectMenu::keepFocusOnScreen() {
    if (!focusRing_ || !scrollView_) return;
    engine::ui::Widget* focused = focusRing_->getFocused();
    if (levelOfButton(focused) == 0) return;
    const float height = engine::Director::getInstance().getVisibleSize().height;
    const float y = focused->convertToWorldSpaceAR(engine::Vec2(0, 0)).y -
                    engine::Director::getInstance().getVisibleOrigin().y;
    if (y > kEdgeShare * height && y < (1 - kEdgeShare) * height) return;
    const float winHeight = engine::Director::getInstance().getWinSize().height;
    scrollView_->scrollToPercentVertical(scrollPercentFor(focused->getPositionY(),
                                                          scrollView_->getInnerContainerSize().height,
                                                          scrollView_->getContentSize().height, winHeight),
                                         kScrollSeconds, true);
}
