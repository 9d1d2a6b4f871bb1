#pragma once
#include "engine/ui/Widget.h"
#include "game/ui/PopupLayer.h"

/// The heart shop ("buyxin.json", scale visible height / 1366): one heart for
/// 12 coins and five for 50. The two offers' "itembuy" buttons (inside
/// "jinbi1" and "jinbi2") carry the price as their tag. A purchase needs at
/// most 4 hearts and at least the price in coins; a refused one changes
/// nothing and the shop stays open.
class BuyXinLayer : public PopupLayer {
public:
    static constexpr const char* kLayoutFile = "buyxin.json";
    static constexpr float kLayoutHeight = 1366.0f;

    struct Offer {
        int price;
        int hearts;
    };
    /// The offer sold by the button tagged `tag`; null for another tag.
    static const Offer* offerForTag(int tag);

    static BuyXinLayer* create();
    const char* getTypeName() const override { return "BuyXinLayer"; }

    /// Builds the frame and the layout the first time it enters the scene.
    void onEnter() override;
    /// Places the mask and the layout from the visible size and origin again.
    void placeOnScreen();
    /// A new window size: the frame, then this popup's own placement.
    void layoutPopup() override {
        PopupLayer::layoutPopup();
        placeOnScreen();
    }

    void onBtnBuy(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnClose(engine::Ref* sender, engine::ui::TouchEventType type);

private:
    /// Where the layout goes and its scale, from the visible size and origin.
    static engine::Vec2 layoutPosition();
    static float layoutScale();

    bool built_ = false;
    bool closed_ = false;
};
