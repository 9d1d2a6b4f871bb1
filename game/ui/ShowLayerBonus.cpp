// The daily bonus mode of the map's popup: 20 coins (ten flights of 2) and
// one heart a day, each on its own daily clock. Whatever has started flying
// and not landed when the popup goes away is credited then, so closing the
// popup or leaving the map never loses a collected reward.
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutAnimations.h"
#include "engine/ui/TextAtlas.h"
#include "game/player/PlayerDataManager.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"
#include "game/ui/RewardEffects.h"
#include "game/ui/SelectMenu.h"
#include "game/ui/ShowLayer.h"

#include <string>

using engine::ui::Helper;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr const char* kBonusCoin = "meiridenglujinbi.png";
constexpr float kBonusCoinScale = 0.75f;
constexpr const char* kBonusHeart = "hongxin.png";
constexpr float kBonusHeartScale = 0.6f;
constexpr const char* kGreyCollect = "anniu_COLLECT_hui.png";
constexpr int kFlightZOrder = 1000;
constexpr int kFullEnergy = 5;

// Null until the player data manager exists, so callers check the result.
PlayerMiscData* miscData() {
    return gEnv->pPlayerDataManager ? &gEnv->pPlayerDataManager->GetPlayerMiscData() : nullptr;
}

// A label the layout lacks, or one that isn't a TextAtlas, makes the cast give null and the text
// is dropped, so lookups are passed in unchecked.
void writeAtlas(Widget* label, const std::string& text) {
    if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(label)) atlas->setString(text);
}

}  // namespace

// Does nothing while a bonus or level popup is already held. The two clocks decide what the labels
// show and whether Collect is hooked up or greyed.
void ShowLayer::showSignIn() {
    if (bonusLayout_ || levelPopup_) return;
    buildFrame();
    const bool coinsDue = GameManage::checkSignInTime();
    const bool heartDue = GameManage::checkRewardEnergyTime();
    // Coins that aren't due count as landed already. With the heart alone due this starts at 10,
    // so heartLanded() finds the coins done and closes the popup; from 0 it would wait for flights
    // that never start.
    coinsLanded_ = coinsDue ? 0 : kBonusCoinFlights;
    bonusLayout_ = showLayout(kBonusFile, layoutCentre(), layoutScale());
    if (!bonusLayout_) {
        // The reader has reported the file: a mask alone would only block the map.
        closePopup();
        return;
    }
    // Back goes through the close button's handler, which acts on Ended alone.
    getFocusRing()->setBackAction([this] { onSignInClose(this, TouchEventType::Ended); });
    if (Widget* coin = Helper::seekWidgetByName(bonusLayout_, "coin")) coinStartPos_ = worldAnchor(coin);

    coinsLeftLabel_ = Helper::seekWidgetByName(bonusLayout_, "leftRewardCount");
    coinsLeft_ = coinsDue ? kBonusCoins : 0;
    writeAtlas(coinsLeftLabel_, std::to_string(coinsLeft_));
    heartLabel_ = Helper::seekWidgetByName(bonusLayout_, "AtlasLabel_61");
    writeAtlas(heartLabel_, heartDue ? "1" : "0");

    collectButton_ = Helper::seek<engine::ui::Button>(bonusLayout_, "btncollect");
    if (!coinsDue && !heartDue) {
        if (collectButton_) {
            collectButton_->setEnabled(false);
            collectButton_->loadTextureNormal(kGreyCollect);
            collectButton_->loadTexturePressed("");
            collectButton_->loadTextureDisabled("");
        }
        writeAtlas(coinsLeftLabel_, "0");
    } else {
        hook(bonusLayout_, "btncollect", &ShowLayer::onSignIn);
    }
    // Collect (when due) holds the focus before close.
    hook(bonusLayout_, "Button_close", &ShowLayer::onSignInClose);
}

// Asks both clocks again, since the answers may have changed while the popup stood open. Each
// flight started is also counted, which is what lets creditUnlanded() pay for those cut short.
void ShowLayer::onSignIn(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || !bonusLayout_) return;
    const bool coinsDue = GameManage::checkSignInTime();
    const bool heartDue = GameManage::checkRewardEnergyTime();
    if (!coinsDue && !heartDue) return;
    PlayerMiscData* misc = miscData();

    if (coinsDue) {
        GameManage::writeSignInTime();
        const SelectMenu* map = gEnv->pSelectMenu;
        const engine::Vec2 target = map ? map->getCoinTargetPos() : coinStartPos_;
        for (int i = 0; i < kBonusCoinFlights; ++i) {
            engine::Sprite* coin = engine::Sprite::create(kBonusCoin);
            coin->setName("bonuscoin");
            coin->setScale(kBonusCoinScale);
            // All ten share one start point and leave one interval apart, the last after nine, so
            // visible ones would sit there stacked while they wait.
            coin->setVisible(false);
            coin->setPosition(convertToNodeSpace(coinStartPos_));
            addChild(coin, kFlightZOrder);
            auto* flight = new CoinTrailEffects();
            flight->sprite = coin;
            flight->delay = static_cast<float>(i * kCoinInterval);
            flight->target = convertToNodeSpace(target);
            flight->owner = this;
            flight->Anim();
            ++coinsInFlight_;
        }
    }

    // At 5 energy or more the heart neither flies nor has its clock written, so the day's heart
    // isn't spent on a full player.
    if (heartDue && misc && misc->GetEnergy() < kFullEnergy) {
        GameManage::writeRewardEnergyTime();
        Widget* from = Helper::seekWidgetByName(bonusLayout_, "xin");
        const engine::Vec2 start = from ? worldAnchor(from) : layoutCentre();
        engine::Sprite* heart = engine::Sprite::create(kBonusHeart);
        heart->setName("bonusheart");
        heart->setPosition(convertToNodeSpace(start));
        heart->setScale(kBonusHeartScale);
        addChild(heart, kFlightZOrder);
        ++heartsInFlight_;
        heart->runAction(engine::Sequence::create(
            engine::DelayTime::create(kHeartPause),
            engine::MoveTo::create(kHeartFlySeconds, convertToNodeSpace(mapHeartPosition(start))),
            engine::CallFunc::create([this] { heartLanded(); }), engine::RemoveSelf::create()));
        writeAtlas(heartLabel_, "0");
    }
}

void ShowLayer::onSignInClose(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    closePopup();
}

// Changes the number on the popup, not the player's coins: from 20, ten calls take it through 18
// and 16 down to 0, where it stops.
void ShowLayer::subLeftRewardCount() {
    coinsLeft_ = coinsLeft_ - 2 < 0 ? 0 : coinsLeft_ - 2;
    writeAtlas(coinsLeftLabel_, std::to_string(coinsLeft_));
}

// The test for equality lets just the tenth landing start the closing. closing_ is set first, so a
// heart that lands during the closing delay doesn't schedule a second close.
void ShowLayer::rewardReachTarget() {
    if (coinsInFlight_ > 0) --coinsInFlight_;
    ++coinsLanded_;
    if (coinsLanded_ == kBonusCoinFlights) {
        closing_ = true;
        closeAfterBonus();
    }
}

// Closes only when the coins are done and their last landing hasn't begun the closing. That close
// is delayed, so the heart is off the count and credited before closePopup() runs.
void ShowLayer::heartLanded() {
    if (coinsLanded_ >= kBonusCoinFlights && !closing_) closeAfterBonus();
    if (heartsInFlight_ > 0) --heartsInFlight_;
    if (PlayerMiscData* misc = miscData()) misc->AddEnergy(1);
}

// Keeps the layer in place for kCloseDelay, so the closing animation has time to show.
void ShowLayer::closeAfterBonus() {
    if (bonusLayout_) bonusLayout_->getAnimations()->play("Animation_up", false);
    runAction(engine::Sequence::create(engine::DelayTime::create(kCloseDelay),
                                       engine::CallFunc::create([this] { closePopup(); })));
}

// Pays for what is still in the air: at 2 coins a flight, three coins out add 6. The counts are
// cleared before paying, so a second call adds nothing.
void ShowLayer::creditUnlanded() {
    PlayerMiscData* misc = miscData();
    const int coins = coinsInFlight_ * CoinTrailEffects::kCoinsPerTrail;
    const int hearts = heartsInFlight_;
    coinsInFlight_ = heartsInFlight_ = 0;
    if (!misc) return;
    if (coins > 0) misc->AddCoin(coins);
    if (hearts > 0) misc->AddEnergy(hearts);
}
