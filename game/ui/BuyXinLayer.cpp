/*
 * Runs the popup that trades coins for hearts. The first onEnter builds the panel and connects its
 * buttons by name; a press then reaches onBtnBuy, which finds the offer through the button's tag,
 * checks the player's hearts and coins, and moves both amounts. Buying and closing share the
 * closed_ flag, so the popup acts on one of them once. Position and scale come from two helpers
 * used both for building and for placing again after a resize.
 */
#include "game/ui/BuyXinLayer.h"

#include "engine/core/Director.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Helper.h"
#include "game/player/PlayerDataManager.h"
#include "game/state/GameEnvironment.h"

#include <algorithm>
#include <string>

using engine::ui::TouchEventType;

namespace {

// Price first, then hearts. Prices must stay distinct and equal to the button tags in the layout,
// because offerForTag searches by price.
constexpr BuyXinLayer::Offer kOffers[] = {{12, 1}, {50, 5}};
// The highest heart count that may still buy: 4 passes, 5 is refused.
constexpr int kMostHeartsToBuy = 4;

}  // namespace

const BuyXinLayer::Offer* BuyXinLayer::offerForTag(int tag) {
    for (const Offer& offer : kOffers)
        if (offer.price == tag) return &offer;
    return nullptr;
}

BuyXinLayer* BuyXinLayer::create() { return engine::createRef<BuyXinLayer>(); }

void BuyXinLayer::onEnter() {
    PopupLayer::onEnter();
    // The base call above runs on each entry, but building again would add a second panel and
    // register the buttons twice.
    if (built_) return;
    built_ = true;
    buildFrame();
    engine::ui::Widget* layout = showLayout(kLayoutFile, layoutPosition(), layoutScale());
    if (!layout) {
        // Without its close button the shop could never be left and would take every touch.
        scheduleOnce([this](float) { closePopup(); }, 0, "nolayout");
        return;
    }
    // The keys reach the two offers, then close; back is close.
    for (int n = 1; n <= 2; ++n) {
        // Both panels hold a button of the same name, so each search starts inside its own panel.
        // A missing panel or button is skipped and the rest still work.
        engine::ui::Widget* panel = engine::ui::Helper::seekWidgetByName(layout, "jinbi" + std::to_string(n));
        engine::ui::Widget* buy = panel ? engine::ui::Helper::seekWidgetByName(panel, "itembuy") : nullptr;
        if (!buy) continue;
        buy->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { onBtnBuy(sender, type); });
        getFocusRing()->addButton(buy);
    }
    if (engine::ui::Widget* close = engine::ui::Helper::seekWidgetByName(layout, "Button_close")) {
        close->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { onBtnClose(sender, type); });
        getFocusRing()->addButton(close);
    }
    // Ended is passed because onBtnClose ignores the other touch events.
    getFocusRing()->setBackAction([this] { onBtnClose(this, TouchEventType::Ended); });
}

engine::Vec2 BuyXinLayer::layoutPosition() {
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    return director.getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);
}

float BuyXinLayer::layoutScale() {
    // By the height, but never wider than the window (a 9:16 panel).
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // For 720 x 1600 the width term is 1280, which is less than 1600, so the scale is 1280 / 1366,
    // about 0.94.
    return std::min(visible.height, visible.width * 16.0f / 9.0f) / kLayoutHeight;
}

void BuyXinLayer::placeOnScreen() { placeFrame(layoutPosition(), layoutScale()); }

void BuyXinLayer::onBtnBuy(engine::Ref* sender, TouchEventType type) {
    // A touch sends several events and only its end counts; closed_ stops a second tap from buying
    // again while the popup goes away.
    if (type != TouchEventType::Ended || closed_) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    const Offer* offer = button ? offerForTag(button->getTag()) : nullptr;
    // An unknown tag or absent player data leaves the shop open with nothing changed.
    if (!offer || !gEnv->pPlayerDataManager) return;
    PlayerMiscData& misc = gEnv->pPlayerDataManager->GetPlayerMiscData();
    // A player holding exactly the price can buy.
    if (misc.GetEnergy() > kMostHeartsToBuy || misc.GetCoin() < offer->price) return;
    // With 4 hearts and 12 coins the button tagged 12 passes both tests: AddEnergy gets 1 and
    // AddCoin gets -12.
    misc.AddEnergy(offer->hearts);
    misc.AddCoin(-offer->price);
    closed_ = true;
    closePopup();
}

void BuyXinLayer::onBtnClose(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || closed_) return;
    closed_ = true;
    closePopup();
}
