#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Scene.h"
#include "game/state/GameScreens.h"
#include "game/board/BoardConfig.h"
#include "game/board/BoardModel.h"
#include "game/board/MatchOutcome.h"
#include "game/bubble/ProxyBubbleKinds.h"
#include "game/board/ShotFlight.h"
#include "game/input/KeyAim.h"
#include "game/bubble/BubbleType.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Bubble;

namespace engine {
enum class KeyCode;
class Armature;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
namespace ui {
class FocusRing;
class TextAtlas;
class Widget;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

/// The endless classic game screen: four random rows to start, random
/// colours in the launcher, a new random row pushed in each time the
/// shrinking miss allowance (5, 4, 3, 2, 1, then 5 again) is used up, and the
/// end when a bubble stays in the last of the 14 rows. The bubbles are nodes
/// of this layer; `BoardModel` mirrors their kinds cell by cell, and the
/// board engine's pure functions decide flight, snapping, matching and
/// falling on it. Stores itself in gEnv->pClassicLayer while it exists.
class BubbleClassicLayer : public engine::Layer, public ClassicScreen {
public:
    static constexpr int kRows = 14;
    static constexpr int kCols = 11;
    /// Misses allowed before the first new row of a game.
    static constexpr int kAllowance = 5;
    /// Tag of the aiming line's container (one at most).
    static constexpr int kAimLineTag = 100;
    /// Popups (pause, result) are added at this z-order.
    static constexpr int kPopupZOrder = 1000;
    static constexpr const char* kName = "classiclayer";

    static BubbleClassicLayer* create();
    /// A new scene holding a classic screen that continues the saved board
    /// when one exists (as the title screen's classic button opens it).
    static engine::Scene* createScene();
    bool init() override;
    ~BubbleClassicLayer() override;
    const char* getTypeName() const override { return "BubbleClassicLayer"; }

    /// Set by the creator before `loadData()`: continue the saved board.
    bool resumeSaved = false;

    /// Builds the interface, then the board: the saved one or four random rows.
    void loadData();
    /// A new game in place (the result and pause popups call it).
    void restart();
    void initMenus();
    /// Places what follows the window's edges (the top bar and the pause
    /// button on the top edge, the background over the whole height) and
    /// centres the play area (board, launcher and bottom bar, as wide as it
    /// was built and as tall as the design, standing on the bottom edge).
    /// Runs when the screen is built and after every change of window size.
    void layoutScreen();
    void onVisibleSizeChanged(const engine::Size& visible) override;
    /// The play area's size in this layer's units: the board's rules and
    /// every position below the top bar are made for it.
    engine::Size getPlaySize() const { return playSize_; }
    /// Four random rows sliding in; the argument is not used.
    void initTheBoard(int unused);
    void initTheBoardFromArchieve();
    void initReadyBubbleFromArchieve();
    void initWaitBubbleFromArchieve();
    void initReadyBubble();
    void initWaitBubble();
    /// Every bubble one row down and a random row at the top.
    void addNewRow();
    /// True when a bubble is in the last row.
    bool checkOver() const;
    /// Ends the game once: sounds, best score, the saved game discarded, the
    /// board collapses, then an advert or the result popup. The argument is not used.
    void gameOver(bool unused);
    /// Opens the result popup of a finished game (once: a second call while it is up does nothing).
    void showGameSuccessLayer() override;
    void addScore(int points);
    /// The score, miss allowance, row interval and queue into the record, and saved.
    void saveData();
    /// The board into the record (only once a shot has landed), then `saveData`.
    void saveMatrixData() override;
    bool getGameOverFlag() const override { return gameOverFlag_; }
    /// On a released touch: saves and opens the pause popup.
    void onBtnPause(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnSwap(engine::Ref* sender, engine::ui::TouchEventType type);
    void setLeftBubbleCount();
    void initWaitArray();
    void setWaitArray();
    /// The warning line flashes while a bubble is in rows 8 to 13.
    void shineBottomLines();
    /// The top sparkles pulse one after another, the first after `delay`.
    void shineParticles(float delay);

    // --- launcher (touch handling) -----------------------------------------
    void auxiliaryLine(engine::Vec2 touch);
    void setReadyAngle(engine::Vec2 touch);
    void setCannonAngle(engine::Vec2 touch);
    void setCannonAction(engine::Vec2 touch);
    /// Fires the ready bubble toward `touch`.
    void onTouch(engine::Vec2 touch);
    void swapBubble();
    /// The wait bubble jumps into the launcher after a shot has settled.
    void changeWaitToReady();
    void jumpActionCallBack();

    // --- keys, controller and the hovering mouse (ClassicKeys.cpp) ---------
    /// The key aim's turn speeds and limit are `KeyAim`'s (game/input).
    static constexpr float kKeyTurnMax = KeyAim::kTurnMax;
    static float keyAimLimit() { return KeyAim::limit(); }
    /// The key aim in degrees clockwise from straight up.
    float getKeyAimRotation() const { return keyAim_.rotation(); }
    /// True from the first aiming key until the next touch or hover over the board.
    bool isKeyAiming() const { return keyAim_.isActive(); }
    /// Where a touch would be released to shoot along the key aim (this layer's units).
    engine::Vec2 keyAimPoint() const;
    /// The screen's keys (aim, fire, swap, pause); true when the key was one of them.
    bool onGameKey(engine::KeyCode key, bool pressed);
    engine::ui::FocusRing* getFocusRing() const { return focusRing_; }

    /// One frame of a shot's flight.
    void update(float dt) override;

    // --- what the screen shows (for the popups, the shell and tests) -------
    int getScore() const { return score_; }
    int getLeftCount() const { return leftCount_; }
    int getRowInterval() const { return rowInterval_; }
    bool getCanShoot() const { return canShoot_; }
    bool getSwapEnabled() const { return swapEnabled_; }
    bool getBoardTouched() const { return boardTouched_; }
    /// True while a shot flies.
    bool isShotFlying() const { return flight_.has_value(); }
    /// Removals scheduled and not yet done.
    int getPendingRemovals() const { return pendingRemovals_; }
    Bubble* getReadyBubble() const { return readyBubble_; }
    Bubble* getWaitBubble() const { return waitBubble_; }
    /// The bubble in a cell; null when empty or off the board.
    Bubble* getBubbleAt(int row, int col) const;
    /// The board's kinds, cell by cell, as the bubbles stand.
    const BoardModel& getBoardModel() const { return model_; }
    /// The board's rules for the current row parity.
    const BoardConfig& getBoardConfig() const { return config_; }
    engine::Vec2 getReadyBubblePos() const { return readyBubblePos_; }
    engine::Vec2 getWaitBubblePos() const { return waitBubblePos_; }
    /// Remaining-miss dots shown now.
    int visibleDotCount() const;
    engine::Armature* getWarningLine() const { return warningLine_; }
    const std::vector<engine::Node*>& getTopParticles() const { return topParticles_; }
    /// True while a popup (pause or result) is open on this screen.
    bool hasPopup();

private:
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void aimTowards(engine::Vec2 p);
    void releaseAt(engine::Vec2 p);
    void onBackKey();
    /// The key aim's focus ring, the hovering mouse and the per-frame turn.
    void initKeys();
    void turnKeyAim(float dt);
    void onHover(engine::Vec2 location);
    /// Saves and opens the pause popup, unless the game is over or a popup is open.
    void openPause();
    void removeAimLine();

    // Board cells, kept in step with the model.
    void putBubble(Bubble* bubble, int row, int col);
    Bubble* takeBubble(int row, int col);
    void setAddNum(int addNum);
    /// Removes every bubble node of the screen: board, launcher and those still leaving.
    void removeAllBubbles();
    Bubble* makeQueueBubble(BubbleType type, engine::Vec2 position);

    // The shot's consequences.
    void correctReadyPosition();
    void readyAction(BoardCell landing);
    void deleteTheSameBubble(const MatchOutcome& outcome);
    void countMiss();
    void deleteBubble(Bubble* bubble);
    void crushBubble(Bubble* bubble, bool fell);
    /// Drops every bubble no longer held from the top.
    void downBubble();
    /// Runs `step` after `delay` seconds unless a restart comes first.
    void runLater(float delay, const std::function<void()>& step);

    int score_ = 0;
    engine::Size playSize_;
    engine::Sprite* background_ = nullptr;
    engine::ui::Widget* topBar_ = nullptr;
    engine::ui::Widget* pauseButton_ = nullptr;
    float pauseBelowTop_ = 0;
    engine::ui::TextAtlas* scoreLabel_ = nullptr;
    float scoreRestScale_ = 1.0f;
    int leftCount_ = kAllowance;
    engine::ui::TextAtlas* leftCountLabel_ = nullptr;
    int rowInterval_ = kAllowance;
    std::array<engine::Sprite*, kAllowance> leftDots_{};
    bool gameOverFlag_ = false;
    bool boardTouched_ = false;
    engine::Armature* warningLine_ = nullptr;
    std::vector<engine::Node*> topParticles_;

    // Launcher.
    Bubble* readyBubble_ = nullptr;
    Bubble* waitBubble_ = nullptr;
    engine::Vec2 real_;
    engine::Vec2 readyBubblePos_;
    engine::Vec2 waitBubblePos_;
    engine::ui::Widget* cannon_ = nullptr;
    engine::Vec2 cannonHome_;
    bool canShoot_ = true;
    bool swapEnabled_ = true;
    std::optional<ShotFlight> flight_;

    // Keys.
    engine::ui::FocusRing* focusRing_ = nullptr;
    KeyAim keyAim_;
    // The angle last aimed at by a finger or the mouse, where keys carry on from.
    float lastAimRotation_ = 0;

    // Board.
    std::array<std::array<Bubble*, kCols>, kRows> board_{};
    BoardModel model_{kRows, kCols};
    BoardConfig config_;
    ProxyBubbleKinds kinds_;
    int pendingRemovals_ = 0;
};
