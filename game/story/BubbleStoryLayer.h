#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Scene.h"
#include "game/board/BoardConfig.h"
#include "game/board/BoardModel.h"
#include "game/bubble/BubbleChange2Color.h"
#include "game/bubble/BubbleType.h"
#include "game/bubble/ProxyBubbleKinds.h"
#include "game/bubble/StoryScreen.h"
#include "game/player/CoinChangeListener.h"
#include "game/board/ShotFlight.h"
#include "game/input/KeyAim.h"
#include "game/story/LevelData.h"
#include "game/story/StageData.h"
#include "game/story/StoryRules.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Bubble;

namespace engine {
class Armature;
class Sprite;
class Touch;
enum class KeyCode;
namespace ui {
class FocusRing;
class LoadingBar;
class TextAtlas;
class Widget;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

/// The story game screen: one level's field from the level files, the
/// scripted launcher colours, a limited number of shots, rescue goals to free,
/// special bubbles acting on their neighbours, score and stars, the bonus
/// throws of a won level and the result popups. The bubbles are nodes of
/// `boardNode` (which scrolls the field); a `BoardModel` mirrors their kinds
/// cell by cell, and the board engine's pure functions decide flight,
/// snapping, matching and falling on it. Stores itself in gEnv->pStoryLayer
/// while it exists.
class BubbleStoryLayer : public engine::Layer,
                         public CoinChangeListener,
                         public StoryScreen,
                         public LevelScoreSource {
public:
    static constexpr int kRows = 35;
    static constexpr int kCols = 11;
    static constexpr int kBoardZOrder = 30;
    static constexpr int kQueueZOrder = 202;
    static constexpr int kPopupZOrder = 350;
    static constexpr int kPauseZOrder = 1000;
    static constexpr int kGuideZOrder = 5000;
    /// Tag of the aiming line's container (one at most).
    static constexpr int kAimLineTag = 100;
    static constexpr const char* kName = "storylayer";

    /// A new scene holding a new, initialised story screen for `GameManage::selectLevel`.
    static engine::Scene* scene();
    static BubbleStoryLayer* create();
    bool init() override;
    ~BubbleStoryLayer() override;
    const char* getTypeName() const override { return "BubbleStoryLayer"; }

    // --- CoinChangeListener --------------------------------------------------
    void OnCoinChange() override;
    virtual engine::Vec2 getReal() const { return real_; }
    virtual void setReal(engine::Vec2 real) { real_ = real; }
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int level) { level_ = level; }

    // --- set-up ----------------------------------------------------------------
    void initMenus();
    /// Places the background and the layout's anchored parts from the visible
    /// size (top bar at the top edge, launcher bar at the bottom); may be called again.
    void placeOnScreen();
    /// A new window size: placed again from the new visible size.
    void onVisibleSizeChanged(const engine::Size&) override { placeOnScreen(); }
    /// Places the level's starting bubbles; the argument is not used.
    void initTheBoard(int unused);
    void initParticles();
    /// The two cover strips at the ends of the sparkle row, shown only while
    /// the window is wider than 768: made when first needed, placed again and
    /// hidden or shown whenever the window's size changes.
    void placeCoverStrips();
    /// The top sparkles pulse one after another, the first after `delay`.
    void shineParticles(float delay);
    /// The ready-go animation; shooting is allowed when it ends.
    void preReadyGo();
    void postInitMenu();
    void onPendingChange();

    // --- launcher ----------------------------------------------------------------
    /// A new launcher bubble from the level's script (random when it has none).
    Bubble* dealBubble();
    /// A new plain bubble of a random colour.
    Bubble* randomPaoPao();
    /// True when a released touch may fire now (the screen's own conditions).
    bool shootingAllowed() const;
    void onTouch(engine::Vec2 touch);
    void swapBubble();
    /// After a shot: shots counted down, the queue advances, step listeners told.
    void changeWaitToReady();
    void OnStep();
    void AddStepChangeListener(StepChangeListener* listener) override;
    void RemoveStepChangeListener(StepChangeListener* listener) override;

    // --- shots left, goals, end of level ------------------------------------------
    void setLeftBubbleCount();
    void addLeftBubbleCount(int n);
    /// The continue: 10 more shots and the level goes on.
    void useCoinAddStep();
    void subPendingJieJiuCount() override;
    void checkGameOver();
    void checkVideoOrOver();
    /// The level is lost; the argument is not used.
    void gameOver(bool unused);
    void gameSuccess();
    void showGameSuccessLayer() override;
    void gameSuccessThrowBubbles(float dt);

    // --- field scrolling ---------------------------------------------------------
    engine::Vec2 getBottomPos();
    void correctBubbleNodeUpValue();

    // --- one frame of a flight and what follows -------------------------------------
    void update(float dt) override;

    // --- the three lists and neighbour events --------------------------------------
    void push2ChangeColorArray(BubbleChange2Color& change) override;
    void removeFromChangeColorArray(Bubble* bubble);
    void push2PendingCrushArray(Bubble* bubble) override;
    void removeFromPendingCrushArray(Bubble* bubble);
    void add2DownArray(Bubble* bubble);
    void removeFromDownArray(Bubble* bubble);
    void sendEvent2SideBubbles(Bubble* bubble, BubbleEvent& event) override;
    void getAroundBubble(Bubble* bubble, std::vector<Bubble*>& out);

    // --- special bubbles ----------------------------------------------------------
    void bombBubble(Bubble* bubble) override;
    void bubbleBlastRow(Bubble* bubble) override;
    void bubbleBlastWithColor(Bubble* bubble, int type) override;
    void direct_CrushBubble(Bubble* bubble) override;
    void spawnBubbleAround(Bubble* bubble) override;

    // --- scoring ----------------------------------------------------------------
    void addScore(int points);
    /// A rising score pop-up that adds `points`.
    void animScore(engine::Vec2 position, int points, bool rise);
    void flySomeEffect(Bubble* bubble, bool bonus) override;
    /// A random point inside the fractions of the visible size given.
    engine::Vec2 getRandPos(float x0, float x1, float y0, float y1);

    // --- effects ----------------------------------------------------------------
    void playArmatureEffect(const char* animationFile, const engine::Vec2& position, const char* movement,
                            bool onBoard, float scale) override;
    void animationEvent(engine::Armature* armature, int movementType, const std::string& movement);

    // --- buttons ----------------------------------------------------------------
    void onBtnLine(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnBomb(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnColor(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnPause(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnSwap(engine::Ref* sender, engine::ui::TouchEventType type);
    /// The bomb item, the joker item and the long aiming line, without the button.
    void buyLine();
    void buyBomb();
    void buyColor();
    /// Plays the button sound and opens the pause popup.
    void openPause();

    // --- StoryScreen ---------------------------------------------------------------
    engine::Vec2 getPointByRowAndCol(int row, int col) override;
    Bubble* getBubbleAt(int row, int col) override;
    engine::Node* getBoardNode() override { return boardNode_; }
    int getPendingJieJiuCount() const override { return pendingJieJiuCount_; }
    void setPendingJieJiuCount(int count) override { pendingJieJiuCount_ = count; }
    int getAllJieJiuCount() const override { return allJieJiuCount_; }
    void setAllJieJiuCount(int count) override { allJieJiuCount_ = count; }
    void setEffectPending(bool pending) override { effectPending_ = pending; }
    Bubble* getReadyBubble() override { return readyBubble_; }

    // --- LevelScoreSource ---------------------------------------------------------
    int getLevelScore() const override { return levelScore_; }
    StarThresholds getStarThresholds() const override { return stage_.thresholds(); }

    // --- what the screen shows (popups, tests, the level bot) -------------------------
    const StageData& getStage() const { return stage_; }
    int getLeftBubbleCount() const { return leftBubbleCount_; }
    int getStarsReached() const { return starsReached_; }
    int getThrowBonus() const { return throwBonus_; }
    bool getHeartTaken() const { return heartTaken_; }
    bool getCanShoot() const { return canShoot_; }
    bool getIsSuccess() const { return isSuccess_; }
    bool getIsGameOver() const { return isGameOver_; }
    bool getEffectPending() const { return effectPending_; }
    bool getPoisonPending() const { return poisonPending_; }
    bool getBonusPending() const { return bonusPending_; }
    bool getIsSpawning() const { return isSpawning_; }
    bool getAimLineBought() const { return aimLineBought_; }
    bool isShotFlying() const { return flight_.has_value(); }
    Bubble* getWaitBubble() const { return waitBubble_; }
    const BoardModel& getBoardModel() const { return model_; }
    const BoardConfig& getBoardConfig() const { return config_; }
    const BubbleKinds& getKinds() const { return kinds_; }
    engine::Vec2 getReadyBubblePos() const { return readyBubblePos_; }
    engine::Vec2 getWaitBubblePos() const { return waitBubblePos_; }
    engine::Vec2 getStepCounterPos() const { return stepCounterPos_; }
    float getBoardOffsetY() const;
    const std::vector<engine::Node*>& getTopParticles() const { return topParticles_; }
    const std::vector<engine::Node*>& getCoverStrips() const { return coverStrips_; }
    const std::vector<BubbleChange2Color>& getChangeColorList() const { return changeColorList_; }
    const std::vector<Bubble*>& getPendingCrushList() const { return pendingCrushList_; }
    const std::vector<Bubble*>& getDownList() const { return downList_; }
    size_t getStepListenerCount() const { return stepListeners_.size(); }
    /// Aims and fires at `touch` as a released touch would (the level bot, tests and key shots).
    void aimAndFire(engine::Vec2 touch);

    // --- keys, controller and the hovering mouse (BubbleStoryLayerKeys.cpp) ------
    /// The key aim in degrees clockwise from straight up.
    float getKeyAimRotation() const { return keyAim_.rotation(); }
    /// True from the first aiming key until the next touch or hover.
    bool isKeyAiming() const { return keyAim_.isActive(); }
    /// Where a touch would be released to shoot along the key aim.
    engine::Vec2 keyAimPoint() const;
    /// The screen's keys (aim, fire, swap, pause, the item buttons); true when handled.
    bool onGameKey(engine::KeyCode key, bool pressed);
    engine::ui::FocusRing* getFocusRing() const { return focusRing_; }
    /// True while Q or pad Y has the focus on the item buttons and pause.
    bool isChoosingButton() const { return choosingButton_; }

private:
    void onTouchMoved(engine::Touch* touch);
    void aimAt(engine::Vec2 p);
    void initKeys();
    void turnKeyAim(float dt);
    void onHover(engine::Vec2 location);
    bool hasPopup();
    engine::ui::Widget* focusButton(const char* name) const;
    /// Fills the focus ring with the item buttons and pause (or empties it).
    void chooseButtons(bool choosing);
    void onTouchEnded(engine::Touch* touch);
    void auxiliaryLine();
    void removeAimLine();
    void setCannonAngle(engine::Vec2 touch);

    // Cells, kept in step with the model.
    void putBubble(Bubble* bubble, int row, int col);
    Bubble* takeBubble(int row, int col);
    /// Empties the cell that holds `bubble` (if it is still there).
    void clearCellOf(Bubble* bubble);
    /// A dealt bubble placed at `position` in the launcher area.
    Bubble* placeQueueBubble(Bubble* bubble, engine::Vec2 position);

    // The shot's consequences.
    void correctReadyPosition();
    void failShot();
    void takeHeart();
    void readyAction(BoardCell landing);
    void deleteTheSameBubble(BoardCell landing);
    void deleteBubble(Bubble* bubble);
    void crushBubble(Bubble* bubble, bool fell);
    void applyChangeColorList();
    void crushPendingList();
    /// The fall check: every bubble no longer held drops.
    void downBubble();
    /// Drops the bubbles of these cells in this order, 0.02 s apart, with the fall's pop-up.
    void dropCells(const std::vector<BoardCell>& cells);
    void fallCheckLater(float delay);
    /// The score popup of a blast of `bubbleCount` bubbles, after the removal delay.
    void showBlastScore(int bubbleCount);
    /// Crushes a lightning's or halo's victims at their delays, shows the score (source included)
    /// and checks the fall after `fallDelay`.
    void blastTimedVictims(const std::vector<StoryRules::TimedCell>& victims, float fallDelay);
    void celebrateStar(int index);
    /// Runs `step` after `delay` seconds (cancelled with the screen).
    void runLater(float delay, const std::function<void()>& step);
    void placeStarMarkers();
    /// The launcher's three points from the layout (world positions of their anchors).
    void placeLauncher();

    // Level.
    StageData stage_;
    int level_ = 0;
    int leftBubbleCount_ = 0;
    /// The level's launcher script (`presetQueue` reversed, with its cursor).
    StoryRules::DealScript script_;
    int pendingJieJiuCount_ = 0;
    int allJieJiuCount_ = 0;

    // Launcher.
    Bubble* readyBubble_ = nullptr;
    Bubble* waitBubble_ = nullptr;
    engine::Vec2 real_;
    engine::Vec2 readyBubblePos_;
    engine::Vec2 waitBubblePos_;
    engine::Vec2 stepCounterPos_;
    engine::ui::Widget* cannon_ = nullptr;
    std::optional<ShotFlight> flight_;

    // Board.
    engine::Node* boardNode_ = nullptr;
    std::array<std::array<Bubble*, kCols>, kRows> board_{};
    BoardModel model_{kRows, kCols};
    BoardConfig config_;
    ProxyBubbleKinds kinds_;
    float removeDelay_ = 0.0f;
    int pendingRemovals_ = 0;
    std::vector<BubbleChange2Color> changeColorList_;
    std::vector<Bubble*> pendingCrushList_;
    std::vector<Bubble*> downList_;
    std::vector<StepChangeListener*> stepListeners_;

    // Screen.
    engine::Armature* hero_ = nullptr;
    engine::Vec2 heroSpot_;
    engine::Sprite* background_ = nullptr;
    engine::ui::Widget* layout_ = nullptr;
    engine::Node* launcherGlow_ = nullptr;
    std::vector<engine::Node*> topParticles_;
    std::vector<engine::Node*> coverStrips_;
    engine::ui::TextAtlas* levelCountLabel_ = nullptr;
    engine::ui::TextAtlas* scoreLabel_ = nullptr;
    engine::ui::TextAtlas* coinLabel_ = nullptr;
    engine::ui::TextAtlas* stepLabel_ = nullptr;
    engine::ui::TextAtlas* curGoalLabel_ = nullptr;
    engine::ui::TextAtlas* allGoalLabel_ = nullptr;
    engine::ui::LoadingBar* progressBar_ = nullptr;
    std::array<engine::ui::Widget*, 3> starMarkers_{};

    // State.
    bool canShoot_ = false;
    bool swapEnabled_ = true;
    bool isSuccess_ = false;
    bool isGameOver_ = false;
    bool effectPending_ = false;
    bool poisonPending_ = false;
    bool bonusPending_ = false;
    bool isSpawning_ = false;
    bool heartTaken_ = false;
    bool aimLineBought_ = false;
    /// From firing until the shot has been resolved (the queue advanced or the shot came back).
    bool shotInProgress_ = false;
    /// Creatures set free whose goal is not counted yet (they count 0.3 s after their bubble goes).
    int rescuesOnTheWay_ = 0;

    // Keys.
    engine::ui::FocusRing* focusRing_ = nullptr;
    KeyAim keyAim_;
    // The angle last aimed at by a finger or the mouse, where keys carry on from.
    float lastAimRotation_ = 0;
    bool choosingButton_ = false;

    // Score.
    int levelScore_ = 0;
    int starsReached_ = 0;
    int throwBonus_ = 0;
};
