#pragma once
#include "engine/base/Math.h"
#include "engine/ui/Widget.h"
#include "game/player/ItemChangeListener.h"
#include "game/ui/PopupLayer.h"

namespace engine::ui {
class ActionTimeline;
class Button;
}  // namespace engine::ui

/// The level map's popup, in one of two modes: the level-start popup
/// ("showtarget_1.json": the level number, close and start; start flies a
/// heart from the map's bar into the popup and opens the level) or the daily
/// bonus ("bubble_daily_bonus.json": 20 coins and one heart a day, each on its
/// own clock). Scale visible height / 1280.
class ShowLayer : public PopupLayer, public ItemChangeListener {
public:
    static constexpr float kLayoutHeight = 1280.0f;
    static constexpr const char* kLevelFile = "showtarget_1.json";
    static constexpr const char* kBonusFile = "bubble_daily_bonus.json";
    static constexpr int kBonusCoinFlights = 10;
    static constexpr int kBonusCoins = 20;
    static constexpr double kCoinInterval = 0.186;
    static constexpr double kCloseDelay = 0.86;
    static constexpr double kEnterDelay = 0.8;
    static constexpr double kHeartPause = 0.01;
    static constexpr double kHeartFlySeconds = 0.5;

    static ShowLayer* create();
    /// Registers with the inventory as an item listener.
    ShowLayer();
    /// Unregisters; credits what the daily bonus had not landed yet.
    ~ShowLayer() override;
    const char* getTypeName() const override { return "ShowLayer"; }

    void onEnter() override;
    void onExit() override;
    /// Places the mask and the layout from the visible size and origin again.
    void placeOnScreen();
    /// A new window size: the frame, then this popup's own placement.
    void layoutPopup() override {
        PopupLayer::layoutPopup();
        placeOnScreen();
    }

    /// The level-start popup of `level`.
    void showLevel(int level);
    void onBtnClose(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnEnter(engine::Ref* sender, engine::ui::TouchEventType type);
    /// The heart has landed in the popup: a burst, then the level starts.
    void onEnterGame();

    /// The daily bonus; does nothing when this popup already shows it.
    void showSignIn();
    void onSignIn(engine::Ref* sender, engine::ui::TouchEventType type);
    void onSignInClose(engine::Ref* sender, engine::ui::TouchEventType type);
    /// A bonus coin starts flying.
    void subLeftRewardCount();
    /// A bonus coin has landed (and credited its coins).
    void rewardReachTarget();

    /// The item slots keep the layout's look (no level takes items along).
    void OnItemCountChange(bool flag, int itemId) override;

    bool isReady() const { return ready_; }
    bool isEntering() const { return entering_; }
    bool isClosing() const { return closing_; }
    int getCoinsLanded() const { return coinsLanded_; }
    int getCoinsLeft() const { return coinsLeft_; }
    engine::ui::Widget* getLevelPopup() const { return levelPopup_; }
    engine::ui::Widget* getBonusLayout() const { return bonusLayout_; }

private:
    void buildOnce();
    float layoutScale() const;
    engine::Vec2 layoutCentre() const;
    static engine::Vec2 worldAnchor(const engine::Node* node);
    /// World position of the map's rightmost full heart (the first at energy
    /// 0); `fallback` without a map.
    engine::Vec2 mapHeartPosition(const engine::Vec2& fallback) const;
    void hook(engine::ui::Widget* root, const char* name,
              void (ShowLayer::*handler)(engine::Ref*, engine::ui::TouchEventType));
    void heartLanded();
    void closeAfterBonus();
    /// Credits the bonus coins and heart that started and did not land.
    void creditUnlanded();

    engine::ui::Widget* levelPopup_ = nullptr;
    bool ready_ = false;
    bool entering_ = false;
    engine::ui::ActionTimeline* openingTimeline_ = nullptr;
    engine::ui::Widget* heartTarget_ = nullptr;
    engine::Vec2 heartTargetPos_;

    engine::ui::Widget* bonusLayout_ = nullptr;
    int coinsLanded_ = 0;
    bool closing_ = false;
    int coinsLeft_ = 0;
    engine::ui::Widget* coinsLeftLabel_ = nullptr;
    engine::ui::Widget* heartLabel_ = nullptr;
    engine::ui::Button* collectButton_ = nullptr;
    engine::Vec2 coinStartPos_;
    // Bonus coins and heart that have started and not yet landed: credited
    // when the popup goes away before they land.
    int coinsInFlight_ = 0;
    int heartsInFlight_ = 0;
};
