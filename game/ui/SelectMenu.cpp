// The level map: entering and leaving the scene, the scrolling map with its
// 300 level buttons and the marker, and level taps. The bars are in
// SelectMenuBars.cpp, rewards, the marker walk and the daily check in
// SelectMenuRewards.cpp.
#include "game/ui/SelectMenu.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutAnimations.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "game/platform/GlobalPlatform.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/TimerManager.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"
#include "game/story/LevelData.h"
#include "game/ui/BuyXinLayer.h"
#include "game/ui/RewardEffects.h"
#include "game/ui/ShowLayer.h"

#include <algorithm>
#include <string>

using engine::ui::Button;
using engine::ui::Helper;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr const char* kEffectFile = "guanka_texiao.ExportJson";
constexpr const char* kEffectArmature = "guanka_texiao";
constexpr const char* kCurrentGlowFile = "jiedian_xia_guangxiao.ExportJson";
constexpr const char* kCurrentGlow = "jiedian_xia_guangxiao";
constexpr const char* kBackground = "kaisjiem1";
// The glow under the current level, above the button's position.
constexpr float kGlowDy = 8.0f;

// Null without a player data manager, so callers check the result and the map can still be built
// without player data.
PlayerMiscData* miscData() {
    return gEnv->pPlayerDataManager ? &gEnv->pPlayerDataManager->GetPlayerMiscData() : nullptr;
}

// The armature comes back already playing but without a parent: the caller places it and adds it
// to a node. Null when it could not be created.
engine::Armature* playingArmature(const char* name, const std::string& movement) {
    engine::Armature* armature = engine::Armature::create(name);
    if (armature) armature->getAnimation()->play(movement);
    return armature;
}

}  // namespace

SelectMenu* SelectMenu::create() { return engine::createRef<SelectMenu>(); }

LevelMapEntry SelectMenu::createEntry() {
    SelectMenu* map = create();
    // One object fills both fields, as the scene to run and as the LevelMapScreen the story mode
    // talks to.
    return {map, map};
}

SelectMenu::SelectMenu() {
    setName(kName);
    // Only saves reallocations; the list still grows past five flights.
    rewardEffects_.reserve(5);
}

SelectMenu::~SelectMenu() {
    // The record must not point at a map that is gone: the popups read the
    // bars through it.
    if (gEnv->pSelectMenu == this) gEnv->pSelectMenu = nullptr;
    // Flights whose sprite went away with the scene never settled.
    for (RewardEffects* effect : rewardEffects_) delete effect;
    rewardEffects_.clear();
}

int SelectMenu::playLevel() {
    const PlayerMiscData* misc = miscData();
    return misc ? misc->getPlayLevel() : 1;
}

void SelectMenu::onEnter() {
    engine::Director& director = engine::Director::getInstance();
    // Must come before anything reads the window size, because the layout below is computed from
    // it. The width stays 768 and the height follows the window: one of 1080 x 2160 gives 768 x
    // 1536.
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FixedWidth);
    setContentSize(director.getWinSize());
    // The listeners are registered on every entry and removed in onExit, so they stand before the
    // built_ check, which guards only the building of the content.
    if (gEnv->pTimerManager) gEnv->pTimerManager->AddTimerChangeListener(this);
    if (PlayerMiscData* misc = miscData()) {
        misc->AddEnergyChangeListener(this);
        misc->AddCoinChangeListener(this);
    }
    Scene::onEnter();
    gEnv->pSelectMenu = this;
    if (built_) return;
    built_ = true;
    contentLayer_ = engine::Layer::create();
    contentLayer_->setName("contentLayer");
    addChild(contentLayer_);
    MapInit();
    InitMenu();
    initKeys();
}

void SelectMenu::onExit() {
    if (gEnv->pTimerManager) gEnv->pTimerManager->RemoveTimerChangeListener(this);
    if (PlayerMiscData* misc = miscData()) {
        misc->RemoveEnergyChangeListener(this);
        misc->RemoveCoinChangeListener(this);
    }
    Scene::onExit();
    dropKeys();
    // The layout's animations are released while uiRoot_ is still valid; the removal of the
    // content layer below can free it.
    if (uiRoot_ && uiRoot_->hasAnimations()) uiRoot_->getAnimations()->releaseActions();
    if (contentLayer_) {
        contentLayer_->removeFromParent();
        contentLayer_ = nullptr;
        // These are plain pointers that own nothing. They are cleared together with the layer, so
        // that placeMap, getLevelButton and the getters meet null and not a freed widget.
        uiRoot_ = mapRoot_ = topBar_ = bottomBar_ = levelPanel_ = nullptr;
        scrollView_ = nullptr;
        coinLabel_ = countdownPanel_ = minutesLabel_ = secondsLabel_ = energyText_ = nullptr;
        soundButton_ = musicButton_ = nullptr;
    }
}

// Stacks the moving background (order 1) under the map layout (order 10), then finds the scroll
// view and the level panel by name. When the layout cannot be read it stops early and those
// pointers stay null, which the later methods check for.
void SelectMenu::MapInit() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    if (engine::Armature* background = playingArmature(kBackground, "Animation1")) {
        background->setName(kBackground);
        background->setPosition(win.width / 2, win.height / 2);
        contentLayer_->addChild(background, 1);
    }

    mapRoot_ = engine::ui::LayoutReader::createFromFile(kMapFile);
    if (!mapRoot_) return;
    contentLayer_->addChild(mapRoot_, 10);
    scrollView_ = Helper::seek<engine::ui::ScrollView>(mapRoot_, "ScrollView");
    levelPanel_ = Helper::seekWidgetByName(mapRoot_, "Panel_level");
    // Has to run before scrollToPlayer: it sets the height of the view, from which the scroll
    // percentage is computed.
    placeMap();
    if (scrollView_) scrollView_->setTouchEnabled(true);
    scrollToPlayer();

    if (Widget* effects = Helper::seekWidgetByName(mapRoot_, "Panel_effect")) {
        engine::ArmatureDataManager::getInstance().addArmatureFileInfo(kEffectFile);
        // The new effects are collected first and added after the loop, because adding a child to
        // the panel while walking its children would change the list being walked.
        std::vector<engine::Armature*> made;
        for (engine::Node* spot : effects->getChildren()) {
            spot->setVisible(false);
            // Each child of the panel is only a placeholder: its position says where an effect
            // stands and its name is the movement to play, so renaming one in the layout changes
            // or breaks its effect.
            engine::Armature* effect = playingArmature(kEffectArmature, spot->getName());
            if (!effect) continue;
            effect->setPosition(spot->getPosition());
            effect->setScale(2.0f);
            made.push_back(effect);
        }
        for (engine::Armature* effect : made) effects->addChild(effect, 1000);
    }

    if (levelPanel_ && !GlobalPlatform::isZh())
        if (auto* sign = Helper::seek<engine::ui::ImageView>(levelPanel_, "continue_img"))
            sign->loadTexture("jingqingqidai_en.png");
    buildLevelButtons();
}

// Safe to repeat, as it sets absolute positions and sizes only: MapInit calls it once and
// placeOnScreen on each change. It skips whatever was not found.
void SelectMenu::placeMap() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    if (engine::Node* background = contentLayer_ ? contentLayer_->getChildByName(kBackground) : nullptr)
        background->setPosition(win.width / 2, win.height / 2);
    if (!mapRoot_) return;
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance().getVisibleOrigin();
    mapRoot_->setPosition(origin);
    Widget* middle = Helper::seekWidgetByName(mapRoot_, "Panel_middle");
    if (middle) middle->setPositionX(win.width / 2);
    // The map fills the screen's height, whatever the phone's shape: a window
    // taller than the layout would otherwise show a band without map above it.
    if (scrollView_ && visible.height > 0) {
        scrollView_->setContentSize(engine::Size(scrollView_->getContentSize().width, visible.height));
        if (middle) middle->setContentSize(engine::Size(middle->getContentSize().width, visible.height));
        mapRoot_->setContentSize(engine::Size(mapRoot_->getContentSize().width, visible.height));
    }
}

void SelectMenu::placeOnScreen() {
    setContentSize(engine::Director::getInstance().getWinSize());
    if (contentLayer_) contentLayer_->setContentSize(getContentSize());
    placeMap();
    placeBars();
    // Popups and the heart shop are children of the scene itself, not of the content layer, so
    // placing the map and the bars does not reach them.
    for (engine::Node* child : getChildren()) {
        if (auto* popup = dynamic_cast<ShowLayer*>(child))
            popup->placeOnScreen();
        else if (auto* shop = dynamic_cast<BuyXinLayer*>(child))
            shop->placeOnScreen();
    }
}

void SelectMenu::onVisibleSizeChanged(const engine::Size&) {
    // A new view height moves the scrolled map: measure the map point at the
    // middle of the view before, and bring it back to the middle after.
    const bool keepScroll = scrollView_ != nullptr;
    float middle = 0;
    // The inner container's y is negative once the map is scrolled up. With a view of 1366 and y
    // at -2000 the middle shows map point 683 + 2000 = 2683; after a change to 1536 the new y is
    // 768 - 2683 = -1915, which shows the same point.
    if (keepScroll) middle = scrollView_->getContentSize().height / 2 - scrollView_->getInnerContainerPosition().y;
    placeOnScreen();
    if (keepScroll)
        scrollView_->setInnerContainerPosition(
            engine::Vec2(0, scrollView_->getContentSize().height / 2 - middle));
}

// Solved so that the button ends 26.8% of the window height above the bottom, where 0 is the top
// of the map and 100 its bottom. For an inner height of 10000, view and window of 1366 and a
// button at 4000, the range is 8634 and the result (8634 - 4000 + 366) / 8634, about 57.9. A
// button at 200 would give 101.9 and is clamped to 100.
float SelectMenu::scrollPercentFor(float buttonY, float innerHeight, float viewHeight, float windowHeight) {
    const float range = innerHeight - viewHeight;
    // Nothing to scroll when the map fits the view; this also keeps the division below from
    // dividing by zero.
    if (range <= 0) return 100.0f;
    const float percent = (range - buttonY + 0.268f * windowHeight) / range * 100.0f;
    return std::clamp(percent, -10.0f, 100.0f);
}

void SelectMenu::scrollToPlayer() {
    if (!scrollView_) return;
    const int level = playLevel();
    // The first five levels show the bottom of the map without looking for a button. From level 6
    // on, a missing panel or button leaves the scroll position as it was.
    if (level <= 5) {
        scrollView_->jumpToBottom();
        return;
    }
    if (!levelPanel_) return;
    Widget* button = Helper::seekWidgetByName(levelPanel_, std::to_string(level));
    if (!button) return;
    const float winHeight = engine::Director::getInstance().getWinSize().height;
    scrollView_->jumpToPercentVertical(scrollPercentFor(button->getPositionY(),
                                                        scrollView_->getInnerContainerSize().height,
                                                        scrollView_->getContentSize().height, winHeight));
}

// Sorts every button into locked, current or passed by comparing its number with the player's
// level, and dresses it accordingly. Widgets are found by names built from the number: for level
// 12 they are "12", "star12", "level12" and "level12_0".
void SelectMenu::buildLevelButtons() {
    if (!levelPanel_) return;
    engine::ArmatureDataManager& armatures = engine::ArmatureDataManager::getInstance();
    if (!armatures.isArmatureFileLoaded(kCurrentGlowFile)) armatures.addArmatureFileInfo(kCurrentGlowFile);
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    const int current = playLevel();
    for (int n = 1; n <= kLevelCount; ++n) {
        const std::string name = std::to_string(n);
        auto* button = Helper::seek<Button>(levelPanel_, name);
        Widget* star = button ? Helper::seekWidgetByName(button, "star" + name) : nullptr;
        // A level without its button or star is passed over entirely, so it gets neither a tag nor
        // a listener.
        if (!button || !star) continue;
        Widget* number = Helper::seekWidgetByName(levelPanel_, "level" + name);
        Widget* fresh = Helper::seekWidgetByName(levelPanel_, "level" + name + "_0");
        if (n > current) {
            // Only touch is switched off: the tag and the listener are still set below, so
            // enabling touch later is enough to make the button open its level.
            button->setTouchEnabled(false);
            star->setVisible(false);
            if (number) number->setVisible(false);
            configButtonImg(button, LevelLocked);
        } else if (n == current) {
            star->setVisible(false);
            Widget* marker = Helper::seekWidgetByName(levelPanel_, "Image_icon");
            engine::Vec2 markerAt = button->getPosition();
            if (!pendingNextLevel_) {
                configButtonImg(button, LevelCurrent);
                if (fresh) fresh->setVisible(false);
            } else {
                // The marker starts on the level just played (a step back
                // when that was the last one open): the walk brings it on.
                if (fresh) fresh->setVisible(true);
                // With level 12 open, a selectLevel of 7 starts the marker at 7, while 12 or 0
                // starts it at 11. If that button is missing, the marker stays on the current one.
                const int from =
                    GameManage::selectLevel >= 1 && GameManage::selectLevel < n ? GameManage::selectLevel : n - 1;
                if (Widget* previous = Helper::seekWidgetByName(levelPanel_, std::to_string(from)))
                    markerAt = previous->getPosition();
            }
            if (marker) marker->setPosition(markerAt + engine::Vec2(kMarkerDx, kMarkerDy));
            if (engine::Armature* glow = playingArmature(kCurrentGlow, "Animation1")) {
                glow->setName(kCurrentGlow);
                glow->setPosition(button->getPosition() + engine::Vec2(0, kGlowDy));
                // Order -1 draws the glow behind the panel's children of order 0 and above, the
                // button's picture among them unless its order is lower.
                levelPanel_->addChild(glow, -1);
            }
        } else {
            if (fresh) fresh->setVisible(false);
            star->setVisible(true);
            static const char* const kStarPictures[] = {"xingxing_1.png", "xingxing_2.png", "xingxing_3.png"};
            // The stored value is an index, so 2 loads "xingxing_3.png" and a level without an
            // entry counts as 0. A value outside 0 to 2 keeps the layout's picture.
            const int stars = store.getIntegerForKey("star" + name, 0);
            if (stars >= 0 && stars <= 2)
                if (auto* image = dynamic_cast<engine::ui::ImageView*>(star)) image->loadTexture(kStarPictures[stars]);
            configButtonImg(button, LevelPassed);
        }
        // The tag carries the level to onTouchLevelBtn, which subtracts the same base: level 12
        // becomes 1012 and back.
        button->setTag(n + kLevelTagBase);
        button->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onTouchLevelBtn(sender, type); });
    }
}

void SelectMenu::configButtonImg(Button* button, eLevelPassType type) {
    if (!button) return;
    // Passed and current levels share one picture; the glow and the marker tell the current one
    // apart.
    button->loadTextureNormal(type == LevelLocked ? kLockedPicture : kPassedPicture);
}

Button* SelectMenu::getLevelButton(int level) const {
    return levelPanel_ ? Helper::seek<Button>(levelPanel_, std::to_string(level)) : nullptr;
}

void SelectMenu::onTouchLevelBtn(engine::Ref* sender, TouchEventType type) {
    // A tap counts when the finger lifts, and not while level touches are locked or the map is
    // being left.
    if (type != TouchEventType::Ended || levelTouchLocked_ || leaving_) return;
    auto* button = dynamic_cast<Button*>(sender);
    if (!button) return;
    GameManage::playSoundEffect("button.mp3");
    openLevelPopup(button->getTag() - kLevelTagBase);
}

// The level is recorded and its data loaded before the popup exists, so both are in place when
// showLevel runs. The choice stays recorded even when no popup could be created, and
// pendingRestart reads it again.
void SelectMenu::openLevelPopup(int level) {
    GameManage::selectLevel = level;
    if (gEnv->pLevelData) gEnv->pLevelData->loadLevelData(level);
    ShowLayer* popup = ShowLayer::create();
    if (!popup) return;
    addChild(popup, kPopupZOrder);
    popup->showLevel(level);
}

void SelectMenu::pendingRestart() {
    // The action belongs to the map, so it goes with the map and the captured pointer stays valid.
    // selectLevel is read when the delay ends, so a change made in the meantime decides which
    // level opens.
    runAction(engine::Sequence::create(engine::DelayTime::create(kRewardDelay),
                                       engine::CallFunc::create([this] { openLevelPopup(GameManage::selectLevel); })));
}
