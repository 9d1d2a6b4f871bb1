// The level map's popup: frame, opening and the level-start mode. The daily
// bonus mode is in ShowLayerBonus.cpp.
#include "game/ui/ShowLayer.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutAnimations.h"
#include "engine/ui/TextAtlas.h"
#include "game/platform/GlobalPlatform.h"
#include "game/player/PlayerDataManager.h"
#include "game/state/GameEnvironment.h"
#include "game/story/BubbleStoryLayer.h"
#include "game/ui/BuyXinLayer.h"
#include "game/ui/RewardEffects.h"
#include "game/ui/SelectMenu.h"

#include <algorithm>
#include <string>

using engine::ui::Helper;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

// Builds the popup over the level map and runs the level-start mode from opening to scene change.
// showLevel loads the layout, hooks its buttons and sets ready_ after the opening delay.
// onBtnEnter then either offers the heart shop or sends a heart from the map's bar to the popup,
// and onEnterGame plays the landing burst and switches to the story scene. Positions are exchanged
// in world coordinates and converted to this layer's space for the sprites added to it.
constexpr const char* kFlyingHeart = "hongxin_xuanguan.png";
constexpr float kFlyingHeartScale = 0.98f;
constexpr const char* kLandingBurst = "konglongchuxian.plist";
constexpr int kFlightZOrder = 1000;
constexpr int kBurstZOrder = 1500;

PlayerMiscData* miscData() {
    return gEnv->pPlayerDataManager ? &gEnv->pPlayerDataManager->GetPlayerMiscData() : nullptr;
}

}  // namespace

ShowLayer* ShowLayer::create() { return engine::createRef<ShowLayer>(); }

// The popup is a listener for its whole lifetime, on screen or not. The destructor must take it
// off the list again, or the inventory would keep a pointer to a destroyed object.
ShowLayer::ShowLayer() {
    if (gEnv->pPlayerDataManager) gEnv->pPlayerDataManager->GetPlayerItem().AddItemChangeListener(this);
}

ShowLayer::~ShowLayer() {
    if (gEnv->pPlayerDataManager) gEnv->pPlayerDataManager->GetPlayerItem().RemoveItemChangeListener(this);
}

void ShowLayer::onEnter() {
    PopupLayer::onEnter();
    buildFrame();
}

// Credits pending bonus rewards first, while the popup is still entered. The timeline pointer is
// cleared last, because it refers to an animation of the layout whose actions have just been
// released.
void ShowLayer::onExit() {
    creditUnlanded();
    PopupLayer::onExit();
    if (levelPopup_ && levelPopup_->hasAnimations()) levelPopup_->getAnimations()->releaseActions();
    if (bonusLayout_ && bonusLayout_->hasAnimations()) bonusLayout_->getAnimations()->releaseActions();
    openingTimeline_ = nullptr;
}

float ShowLayer::layoutScale() const {
    // By the height, but never wider than the window: a 9:16 panel on a
    // taller phone keeps its close button on screen.
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // At 720 by 1280 the result is 1. At 720 by 1600 the width limits it: min(1600, 1280) / 1280
    // is again 1. At 630 by 1280 it is 1120 / 1280 = 0.875.
    return std::min(visible.height, visible.width * 16.0f / 9.0f) / kLayoutHeight;
}

engine::Vec2 ShowLayer::layoutCentre() const {
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    return director.getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);
}

void ShowLayer::placeOnScreen() {
    placeFrame(layoutCentre(), layoutScale());
    // A heart shop opened from the start button is a child of this popup, so it is placed again
    // along with it.
    for (engine::Node* child : getChildren())
        if (auto* shop = dynamic_cast<BuyXinLayer*>(child)) shop->placeOnScreen();
}

engine::Vec2 ShowLayer::worldAnchor(const engine::Node* node) {
    return node->convertToWorldSpaceAR(engine::Vec2(0, 0));
}

engine::Vec2 ShowLayer::mapHeartPosition(const engine::Vec2& fallback) const {
    // The rightmost full heart; at energy 0 the first heart.
    const PlayerMiscData* misc = miscData();
    const int energy = misc ? misc->GetEnergy() : 0;
    SelectMenu* map = gEnv->pSelectMenu;
    Widget* root = map ? map->getUiRoot() : nullptr;
    if (!root) return fallback;
    // Energy 3 looks up "heart3", matching the map, which fills hearts 1 up to the energy count. A
    // heart the layout lacks gives the fallback.
    Widget* heart = Helper::seekWidgetByName(root, "heart" + std::to_string(energy < 1 ? 1 : energy));
    return heart ? worldAnchor(heart) : fallback;
}

void ShowLayer::hook(Widget* root, const char* name, void (ShowLayer::*handler)(engine::Ref*, TouchEventType)) {
    Widget* button = root ? Helper::seekWidgetByName(root, name) : nullptr;
    if (!button) return;
    button->addTouchEventListener(
        [this, handler](engine::Ref* sender, TouchEventType type) { (this->*handler)(sender, type); });
    // The keys reach the buttons in the order they are hooked.
    getFocusRing()->addButton(button);
}

// A popup takes one mode for good: a second call, or a call after the daily bonus was shown, does
// nothing.
void ShowLayer::showLevel(int level) {
    if (levelPopup_ || bonusLayout_) return;
    buildFrame();
    levelPopup_ = showLayout(kLevelFile, layoutCentre(), layoutScale());
    if (!levelPopup_) {
        // The reader has reported the file: a mask alone would only block the map.
        closePopup();
        return;
    }
    // Start is ignored until the popup has grown and settled. The close button does not wait for
    // this.
    runAction(engine::Sequence::create(engine::DelayTime::create(kGrowSeconds + kSettleSeconds),
                                       engine::CallFunc::create([this] { ready_ = true; })));
    // Start holds the focus; back is the close button.
    hook(levelPopup_, "retrybtn", &ShowLayer::onBtnEnter);
    hook(levelPopup_, "closebtn", &ShowLayer::onBtnClose);
    // Passes Ended because onBtnClose ignores the other touch phases.
    getFocusRing()->setBackAction([this] { onBtnClose(this, TouchEventType::Ended); });

    const bool chinese = GlobalPlatform::isZh() != 0;
    if (auto* count = Helper::seek<engine::ui::TextAtlas>(levelPopup_, "levelCount")) {
        // The number's width varies, so its place is adjusted by digit count. In Chinese, level 7
        // moves 15 left, level 42 moves 6 left and level 120 stays. Otherwise the number shrinks
        // to 0.8 of its size, and the word beside it shrinks and moves right by 8, 5 or 0.
        count->setString(std::to_string(level));
        if (chinese) {
            if (level <= 9)
                count->setPositionX(count->getPositionX() - 15);
            else if (level <= 99)
                count->setPositionX(count->getPositionX() - 6);
        } else {
            count->setScale(count->getScaleX() * 0.8f, count->getScaleY() * 0.8f);
        }
    }
    if (Widget* word = Helper::seekWidgetByName(levelPopup_, "levelimg")) {
        if (chinese) {
            word->setPositionX(word->getPositionX() + 10);
        } else {
            word->setScale(word->getScaleX() * 0.8f, word->getScaleY() * 0.8f);
            if (level <= 9)
                word->setPositionX(word->getPositionX() + 8);
            else if (level <= 99)
                word->setPositionX(word->getPositionX() + 5);
        }
    }
    heartTarget_ = Helper::seekWidgetByName(levelPopup_, "energypos");
    // The opening animation loops, so onBtnEnter has to stop it before playing the closing one.
    openingTimeline_ = levelPopup_->getAnimations()->play("Animation0", true);
}

// No level takes items along, so the item slots keep the look the layout
// gives them and an inventory change has nothing to redraw.
void ShowLayer::OnItemCountChange(bool, int) {}

void ShowLayer::onBtnClose(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    closePopup();
}

void ShowLayer::onBtnEnter(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || !ready_ || !levelPopup_) return;
    const PlayerMiscData* misc = miscData();
    // Without a heart the shop opens and the method returns before entering_ is set, so start
    // works again after a purchase. The energy is only checked here, not reduced.
    if (!misc || misc->GetEnergy() < 1) {
        if (BuyXinLayer* shop = BuyXinLayer::create()) addChild(shop, SelectMenu::kShopZOrder);
        return;
    }
    // Blocks further taps while the heart is in flight; a second flight could start the level
    // twice.
    if (entering_) return;
    entering_ = true;
    if (openingTimeline_) openingTimeline_->stop();
    if (Widget* start = Helper::seekWidgetByName(levelPopup_, "retrybtn")) start->setScale(0.98f);
    levelPopup_->getAnimations()->play("Animation_end", false);

    heartTargetPos_ = heartTarget_ ? worldAnchor(heartTarget_) : layoutCentre();
    // The target doubles as the fallback: with no map heart to start from, the heart appears where
    // it would land.
    const engine::Vec2 from = mapHeartPosition(heartTargetPos_);
    engine::Sprite* heart = engine::Sprite::create(kFlyingHeart);
    heart->setName("flyingheart");
    heart->setPosition(convertToNodeSpace(from));
    heart->setScale(kFlyingHeartScale);
    addChild(heart, kFlightZOrder);
    // The fields are filled in before Anim starts the flight. Start and target are both in this
    // layer's space, as the sprite is its child.
    auto* flight = new EnergyTrailEffects();
    flight->sprite = heart;
    flight->delay = 0.0f;
    flight->target = convertToNodeSpace(heartTargetPos_);
    flight->owner = this;
    flight->Anim();
}

// Follows the heart's landing. A layout without the target skips the burst but still enters the
// level.
void ShowLayer::onEnterGame() {
    if (heartTarget_) {
        heartTarget_->setVisible(true);
        if (engine::ParticleSystem* burst = engine::ParticleSystem::create(kLandingBurst)) {
            burst->setAutoRemoveOnFinish(true);
            burst->setPosition(convertToNodeSpace(worldAnchor(heartTarget_)));
            addChild(burst, kBurstZOrder);
        }
    }
    // The delay leaves time to see the burst. The story scene is created when the delay ends, not
    // when the heart lands.
    runAction(engine::Sequence::create(engine::DelayTime::create(kEnterDelay), engine::CallFunc::create([] {
                                           engine::Director::getInstance().replaceScene(BubbleStoryLayer::scene());
                                       })));
}
