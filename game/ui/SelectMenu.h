#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "game/player/CoinChangeListener.h"
#include "game/player/EnergyChangeListener.h"
#include "game/player/TimerChangeListener.h"
#include "game/story/StoryExits.h"

#include <vector>

namespace engine {
enum class KeyCode;
class LabelAtlas;
namespace ui {
class Button;
class FocusRing;
class ScrollView;
class TextAtlas;
class Text;
}  // namespace ui
}  // namespace engine

class RewardEffects;

/// The story mode's level map: the scrolling map of 300 level buttons
/// ("select_map.json") with the player's marker, and the bars ("MainUI.json"):
/// coins, five hearts with the countdown to the next one, the daily bonus,
/// the heart shop and the settings panel (sound, music, home). Design size
/// 768 x 1366, fixed width. Built when the scene is entered; while it is
/// shown it is gEnv->pSelectMenu.
class SelectMenu : public engine::Scene,
                   public LevelMapScreen,
                   public TimerChangeListener,
                   public EnergyChangeListener,
                   public CoinChangeListener {
public:
    enum eLevelPassType { LevelPassed = 0, LevelCurrent = 1, LevelLocked = 2 };

    static constexpr const char* kName = "selectmenu";
    static constexpr int kLevelCount = 300;
    static constexpr int kLevelTagBase = 1000;
    static constexpr float kDesignWidth = 768.0f;
    static constexpr float kDesignHeight = 1366.0f;
    static constexpr const char* kMapFile = "select_map.json";
    static constexpr const char* kBarsFile = "MainUI.json";
    static constexpr const char* kPassedPicture = "xuanguan_yitongguo.png";
    static constexpr const char* kLockedPicture = "xuanguan_weitongguo.png";
    /// Where the marker stands above a level button.
    static constexpr float kMarkerDx = 5.0f;
    static constexpr float kMarkerDy = 70.0f;
    static constexpr double kSignInDelay = 0.3;
    static constexpr double kRewardDelay = 0.06;
    static constexpr double kSettingSeconds = 0.8;
    static constexpr double kWalkSeconds = 1.0;
    static constexpr double kWalkPause = 0.55;
    /// The level-start popup and the daily bonus; the heart shop goes above at 1000.
    static constexpr int kPopupZOrder = 500;
    static constexpr int kRewardZOrder = 350;
    static constexpr int kShopZOrder = 1000;

    static SelectMenu* create();
    /// A new map and its scene (the map is the scene), not yet running.
    static LevelMapEntry createEntry();
    SelectMenu();
    ~SelectMenu() override;
    const char* getTypeName() const override { return "SelectMenu"; }

    void onEnter() override;
    void onExit() override;

    // LevelMapScreen
    void rewardEnergy(int count, bool fromLevelButton) override;
    void rewardCoin(int count, bool fromLevelButton) override;
    void setPendingNextLevel(bool pending) override { pendingNextLevel_ = pending; }
    void pendingRestart() override;

    bool getPendingNextLevel() const { return pendingNextLevel_; }
    int getPendingRewardCount() const { return pendingRewardCount_; }
    bool isLevelTouchLocked() const { return levelTouchLocked_; }
    bool isSettingShown() const { return settingShown_; }
    bool isSettingBusy() const { return settingBusy_; }
    engine::Vec2 getCoinTargetPos() const { return coinTargetPos_; }

    /// Reward flights (the list owns the records until they settle).
    void addRewardEffect(RewardEffects* effect);
    void removeRewardEffect(RewardEffects* effect);

    /// Walks the marker from GameManage::selectLevel to the next level and opens its popup.
    void moveToNextLevelButton();
    /// Gives a level button its normal picture for `type`.
    static void configButtonImg(engine::ui::Button* button, eLevelPassType type);
    /// The daily coins are due: opens the daily bonus; then the one-time entity clean-up.
    void checkSignIn();
    /// Shows the energy: countdown panel, count and the five hearts.
    void loadTimeData();
    /// Writes the seconds to the next heart into the countdown.
    void setTimeData();

    /// The scroll percentage that shows the button at height `buttonY` of an
    /// inner container `innerHeight` tall in a view `viewHeight` tall, for a
    /// window `windowHeight` tall; clamped to -10 .. 100.
    static float scrollPercentFor(float buttonY, float innerHeight, float viewHeight, float windowHeight);

    void OnTimeChangeWithOneSecond() override;
    void OnEnergyChange() override;
    void OnCoinChange() override;

    // Button handlers: each acts when a touch ends on its button.
    void onBtnAddCoin(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnSet(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnSound(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnMusic(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnHome(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnSignIn(engine::Ref* sender, engine::ui::TouchEventType type);
    void onTouchLevelBtn(engine::Ref* sender, engine::ui::TouchEventType type);

    /// The widgets it found (null before the scene is entered or when missing).
    engine::ui::Widget* getUiRoot() const { return uiRoot_; }
    engine::ui::Widget* getMapRoot() const { return mapRoot_; }
    engine::ui::ScrollView* getScrollView() const { return scrollView_; }
    engine::ui::Widget* getLevelPanel() const { return levelPanel_; }
    engine::ui::Widget* getCountdownPanel() const { return countdownPanel_; }
    engine::Node* getContentLayer() const { return contentLayer_; }
    /// The level button named `level` (null when missing).
    engine::ui::Button* getLevelButton(int level) const;

    /// Places the map, the bars and the popups on it from the visible size
    /// and origin again (a new window size).
    void placeOnScreen();
    /// A new window size: placed again, the point of the map in the middle of
    /// the screen staying there.
    void onVisibleSizeChanged(const engine::Size&) override;
    void placeMap();
    void placeBars();

    /// The player's highest unlocked level (1 without player data).
    static int playLevel();
    /// The map's keys (SelectMenuKeys.cpp): a focus over the level buttons and the bars' buttons.
    engine::ui::FocusRing* getFocusRing() const { return focusRing_; }
    /// The map's keys beyond the ring's own: arrows walk the levels along the path.
    bool onMapKey(engine::KeyCode key, bool pressed);

private:
    void MapInit();
    void initKeys();
    void dropKeys();
    /// The level a map button opens; 0 for any other widget.
    int levelOfButton(engine::ui::Widget* button) const;
    /// The open level on screen nearest to `from`, above or below it; null when none.
    engine::ui::Widget* nearestLevelOnScreen(engine::ui::Widget* from, bool upwards) const;
    /// Scrolls the map when the focused level comes near the screen's edge.
    void keepFocusOnScreen();
    /// Back to the title (the home button and the back keys).
    void leaveToTitle();
    void InitMenu();
    void buildBars();
    void scrollToPlayer();
    void buildLevelButtons();
    void openLevelPopup(int level);
    void showSwitchPictures();
    engine::ui::Widget* findHeart(int index) const;

    engine::Vec2 coinTargetPos_;
    /// The daily bonus button's place in the map's 768-wide column (from the layout).
    engine::Vec2 dailyButtonHome_;
    engine::ui::Widget* uiRoot_ = nullptr;
    bool settingShown_ = false;
    bool settingBusy_ = false;
    engine::ui::Button* soundButton_ = nullptr;
    engine::ui::Button* musicButton_ = nullptr;
    engine::Node* contentLayer_ = nullptr;
    engine::ui::Widget* mapRoot_ = nullptr;
    engine::ui::Widget* topBar_ = nullptr;
    engine::ui::Widget* bottomBar_ = nullptr;
    engine::ui::ScrollView* scrollView_ = nullptr;
    engine::ui::Widget* levelPanel_ = nullptr;
    engine::ui::Widget* coinLabel_ = nullptr;
    engine::ui::Widget* countdownPanel_ = nullptr;
    engine::ui::Widget* minutesLabel_ = nullptr;
    engine::ui::Widget* secondsLabel_ = nullptr;
    engine::ui::Widget* energyText_ = nullptr;
    std::vector<RewardEffects*> rewardEffects_;
    int pendingRewardCount_ = 0;
    // The energy the bar shows.
    int shownEnergy_ = -1;
    bool levelTouchLocked_ = false;
    bool pendingNextLevel_ = false;
    bool built_ = false;
    bool leaving_ = false;
    engine::ui::FocusRing* focusRing_ = nullptr;
};
