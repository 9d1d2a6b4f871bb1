// The level map's bars: coins, hearts and the countdown to the next heart on
// top; the settings gear and its tray (sound, music, home) at the bottom;
// the daily bonus and heart shop buttons.
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutAnimations.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "game/platform/GlobalPlatform.h"
#include "game/player/PlayerDataManager.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"
#include "game/ui/BuyXinLayer.h"
#include "game/ui/MainMenuLayer.h"
#include "game/ui/SelectMenu.h"

#include <algorithm>
#include "game/ui/ShowLayer.h"
#include "game/ui/SoundSwitches.h"

#include <cstdio>
#include <string>

using engine::ui::Button;
using engine::ui::Helper;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

// Loads the bars' layout, ties its buttons to handlers by widget name, and keeps the coin, heart
// and countdown displays in step with the player's data. InitMenu builds the bars and schedules
// the daily check; after that the coin, energy and one-second callbacks redraw from
// PlayerMiscData, with shownEnergy_ holding the heart count last drawn. Widgets are looked up
// before they are placed or filled, because those steps work on the stored pointers. The gear sets
// settingShown_, and the tray's buttons act only while it is true.
constexpr const char* kClick = "button.mp3";
constexpr float kBarDesignWidth = 720.0f;
// The map's design width.
constexpr float kMapWidth = 768.0f;

// Null while there is no player data manager; callers then show zero or skip the update.
PlayerMiscData* miscData() {
    return gEnv->pPlayerDataManager ? &gEnv->pPlayerDataManager->GetPlayerMiscData() : nullptr;
}

// The layout may use either kind of label, so the type is tested at run time. A null label fails
// both casts and is skipped, so callers may pass widgets the layout lacks.
void writeLabel(Widget* label, const std::string& text) {
    if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(label))
        atlas->setString(text);
    else if (auto* plain = dynamic_cast<engine::ui::Text*>(label))
        plain->setString(text);
}

// Two digits below ten get a leading zero.
std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, value > 9 ? "%d" : "0%d", value);
    return text;
}

}  // namespace

void SelectMenu::InitMenu() {
    settingShown_ = false;
    settingBusy_ = false;
    // Without its bars (the reader reports the file) the map still works,
    // and the daily check still runs.
    uiRoot_ = engine::ui::LayoutReader::createFromFile(kBarsFile);
    if (uiRoot_) buildBars();
    // The check runs as an action, after InitMenu has returned, so a popup it opens is added after
    // the bars.
    runAction(engine::Sequence::create(engine::DelayTime::create(kSignInDelay),
                                       engine::CallFunc::create([this] { checkSignIn(); })));
    GlobalPlatform::playAd(true);
}

void SelectMenu::buildBars() {
    uiRoot_->setPosition(0, 0);
    // Keeps the layout's own position before placeBars moves the button. Each placement starts
    // from this value, so repeated calls do not add up.
    if (Widget* daily = Helper::seekWidgetByName(uiRoot_, "Button_everyday_3")) dailyButtonHome_ = daily->getPosition();
    // Finds a widget by name and routes its touches to a member function. A missing root or widget
    // gives null and leaves that button without a handler. The handlers receive every touch phase
    // and pick out Ended themselves.
    auto hook = [this](Widget* root, const char* name, void (SelectMenu::*handler)(engine::Ref*, TouchEventType)) {
        Widget* button = root ? Helper::seekWidgetByName(root, name) : nullptr;
        if (button)
            button->addTouchEventListener(
                [this, handler](engine::Ref* sender, TouchEventType type) { (this->*handler)(sender, type); });
        return button;
    };
    hook(uiRoot_, "Button_addcoin", &SelectMenu::onBtnAddCoin);
    topBar_ = Helper::seekWidgetByName(uiRoot_, "top");
    bottomBar_ = Helper::seekWidgetByName(uiRoot_, "bottom");

    hook(bottomBar_, "btnset", &SelectMenu::onBtnSet);
    // The gear has two widgets with the same handler; either one toggles the tray.
    hook(bottomBar_, "btnsetdi", &SelectMenu::onBtnSet);
    soundButton_ = dynamic_cast<Button*>(hook(bottomBar_, "btnsound", &SelectMenu::onBtnSound));
    musicButton_ = dynamic_cast<Button*>(hook(bottomBar_, "btnmusic", &SelectMenu::onBtnMusic));
    hook(bottomBar_, "btnhome", &SelectMenu::onBtnHome);

    if (topBar_) {
        coinLabel_ = Helper::seekWidgetByName(topBar_, "curncoin");
        countdownPanel_ = Helper::seekWidgetByName(topBar_, "time_di");
        if (countdownPanel_) {
            // The widget names are one unit off: "hour" shows the minutes and "minutes" shows the
            // seconds.
            minutesLabel_ = Helper::seekWidgetByName(countdownPanel_, "hour");
            secondsLabel_ = Helper::seekWidgetByName(countdownPanel_, "minutes");
        }
        energyText_ = Helper::seekWidgetByName(topBar_, "curenergycount");
        if (Widget* addEnergy = Helper::seekWidgetByName(topBar_, "Button_addenergy")) addEnergy->setVisible(false);
    }
    // The bars join the scene tree before placeBars, which reads the coin icon's world position,
    // and that depends on the parents.
    contentLayer_->addChild(uiRoot_, 20);
    placeBars();
    OnCoinChange();
    loadTimeData();
    hook(uiRoot_, "Button_everyday_3", &SelectMenu::onBtnSignIn);
    if (Widget* endless = Helper::seekWidgetByName(uiRoot_, "Button_endlessmode")) endless->setVisible(false);
}

// Works from the current visible size and the stored home position, so it can run again after a
// size change. At a visible width of 720 the bar scale is 720 / 720 = 1; at 1000 it is 768 / 720,
// about 1.07, and the daily button shifts right by (1000 - 768) / 2 = 116.
void SelectMenu::placeBars() {
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    // The bars span the map's width; on a window wider than the map (the
    // whole height shown) they keep that size above the map's column.
    const float scale = std::min(visible.width, kMapWidth) / kBarDesignWidth;
    if (topBar_) {
        topBar_->setPosition(origin + engine::Vec2(visible.width / 2, visible.height));
        topBar_->setScale(scale);
    }
    if (bottomBar_) {
        bottomBar_->setPosition(origin + engine::Vec2(visible.width / 2, 0));
        bottomBar_->setScale(scale);
    }
    // The daily bonus button stays in the map's column, off the black sides.
    if (Widget* daily = uiRoot_ ? Helper::seekWidgetByName(uiRoot_, "Button_everyday_3") : nullptr)
        daily->setPosition(origin + dailyButtonHome_ + engine::Vec2(std::max(0.0f, (visible.width - kMapWidth) / 2), 0));
    if (Widget* coinIcon = topBar_ ? Helper::seekWidgetByName(topBar_, "Image_6") : nullptr)
        coinTargetPos_ = coinIcon->convertToWorldSpaceAR(engine::Vec2(0, 0));
}

Widget* SelectMenu::findHeart(int index) const {
    return uiRoot_ ? Helper::seekWidgetByName(uiRoot_, "heart" + std::to_string(index)) : nullptr;
}

// Redraws everything that depends on the heart count and records that count in shownEnergy_, which
// the one-second tick compares against. With 3 energy, hearts 1 to 3 show their full picture, 4
// and 5 hide it, and the countdown is visible. At 5 or more the countdown is hidden.
void SelectMenu::loadTimeData() {
    const PlayerMiscData* misc = miscData();
    const int energy = misc ? misc->GetEnergy() : 0;
    shownEnergy_ = energy;
    if (countdownPanel_) {
        countdownPanel_->setVisible(energy < 5);
        if (energy < 5) setTimeData();
    }
    writeLabel(energyText_, std::to_string(energy));
    for (int i = 1; i <= 5; ++i)
        if (Widget* heart = findHeart(i))
            if (Widget* full = Helper::seekWidgetByName(heart, "realheart")) full->setVisible(energy >= i);
}

// Splits the remaining seconds into two labels: 125 gives "02" and "05". There is no hour part, so
// 4000 gives "66" and "40". At zero or less the labels keep their last text.
void SelectMenu::setTimeData() {
    const PlayerMiscData* misc = miscData();
    const int seconds = misc ? misc->GetEnergyCountdown() : 0;
    if (seconds <= 0) return;
    writeLabel(minutesLabel_, twoDigits(seconds / 60));
    writeLabel(secondsLabel_, twoDigits(seconds - 60 * (seconds / 60)));
}

void SelectMenu::OnTimeChangeWithOneSecond() {
    const PlayerMiscData* misc = miscData();
    if (!misc) return;
    // Hearts earned while the app was away are credited without a word to
    // the listeners: the next tick shows them.
    if (misc->GetEnergy() != shownEnergy_) {
        loadTimeData();
        return;
    }
    // With the heart count unchanged only the two time labels need rewriting, and only while the
    // panel is on show.
    if (misc->GetEnergyCountdown() >= 1 && countdownPanel_ && countdownPanel_->isVisible()) setTimeData();
}

void SelectMenu::OnEnergyChange() { loadTimeData(); }

void SelectMenu::OnCoinChange() {
    const PlayerMiscData* misc = miscData();
    writeLabel(coinLabel_, std::to_string(misc ? misc->GetCoin() : 0));
}

void SelectMenu::showSwitchPictures() {
    if (soundButton_)
        soundButton_->loadTextureNormal(GameManage::SoundOn ? "button_yinyue_1.png" : "button_yinyue_guanbi.png");
    if (musicButton_)
        musicButton_->loadTextureNormal(GameManage::MusicOn ? "button_beij_1.png" : "button_beij_guanbi.png");
}

// Toggles the tray. settingBusy_ is set at once and cleared after kSettingSeconds, so further taps
// on either gear widget in that time are ignored and cannot start the opposite animation halfway
// through.
void SelectMenu::onBtnSet(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || settingBusy_) return;
    settingBusy_ = true;
    GameManage::playSoundEffect(kClick);
    // The pictures are refreshed before the tray moves, so it opens with the current sound and
    // music settings.
    showSwitchPictures();
    settingShown_ = !settingShown_;
    if (uiRoot_) uiRoot_->getAnimations()->play(settingShown_ ? "showset" : "hideset", false);
    runAction(engine::Sequence::create(engine::DelayTime::create(kSettingSeconds),
                                       engine::CallFunc::create([this] { settingBusy_ = false; })));
}

void SelectMenu::onBtnSound(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || !settingShown_) return;
    // The click is requested before the switch flips, so that call still runs under the old
    // setting. onBtnMusic keeps the same order.
    GameManage::playSoundEffect(kClick);
    SoundSwitches::toggleSound();
    showSwitchPictures();
}

void SelectMenu::onBtnMusic(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || !settingShown_) return;
    GameManage::playSoundEffect(kClick);
    SoundSwitches::toggleMusic();
    showSwitchPictures();
}

void SelectMenu::onBtnHome(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || !settingShown_) return;
    leaveToTitle();
}

// Shared by the home button and the back key. leaving_ is set on the first call and not cleared
// here, so a second request cannot replace the scene twice.
void SelectMenu::leaveToTitle() {
    if (leaving_) return;
    leaving_ = true;
    GameManage::playSoundEffect(kClick);
    engine::Director& director = engine::Director::getInstance();
    // The design size changes before createScene runs, so anything the title measures while it is
    // being built sees 720 by 1280.
    director.setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedHeight);
    director.replaceScene(MainMenuLayer::createScene());
}

void SelectMenu::onBtnAddCoin(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    if (BuyXinLayer* shop = BuyXinLayer::create()) addChild(shop, kShopZOrder);
}

// Opens the bonus popup on request, without the due-time test that checkSignIn makes. The popup is
// added to the map first and told its mode second, as in checkSignIn.
void SelectMenu::onBtnSignIn(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    GameManage::playSoundEffect(kClick);
    ShowLayer* popup = ShowLayer::create();
    if (!popup) return;
    addChild(popup, kPopupZOrder);
    popup->showSignIn();
}
