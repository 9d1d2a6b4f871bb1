#pragma once
#include "engine/scene/Scene.h"
#include "game/result/ScoreCountUp.h"

#include <array>

class BubbleStoryLayer;

namespace engine {
class Ref;
class Sprite;
namespace ui {
class Widget;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

/// The popup after a won story level ("gamesuccess.json", scale 1): the level
/// score counted up from 0, the stars earned falling in one after the other,
/// the best star result of the level kept under "star%d", and map, next,
/// replay and share. Every way to the map gives the level's heart back and
/// pays one coin per star. On the 3rd, 6th, ... level cleared in a run with
/// three stars (level 8 and above) it asks once for a rating.
///
/// It reads the story game (score, star index) through gEnv->pStoryLayer.
class StoryModeGameSuccessLayer : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "gamesuccess.json";
    static constexpr const char* kStarAnimation = "jiesuan_xingxing";
    static constexpr const char* kStarSound = "jiesuan_xingxingzaxia.mp3";
    static constexpr const char* kStarParticles = "jiesuan_xingxing.plist";
    static constexpr const char* kClick = "button.mp3";
    static constexpr int kShareReward = 50;
    static constexpr int kRateReward = 100;
    static constexpr int kPopupZOrder = 350;

    static StoryModeGameSuccessLayer* create();
    bool init() override;
    const char* getTypeName() const override { return "StoryModeGameSuccessLayer"; }

    /// Builds the popup the first time it enters the scene.
    void onEnter() override;
    /// Releases the layout's timelines.
    void onExit() override;
    /// Places the mask and the layout from the visible size and origin again.
    void placeOnScreen();
    /// A new window size: placed again from the new visible size.
    void onVisibleSizeChanged(const engine::Size&) override { placeOnScreen(); }
    /// The count-up, one step a frame, until it stops itself.
    void update(float dt) override;

    void onBtnClose(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnNext(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnReplay(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnShare(engine::Ref* sender, engine::ui::TouchEventType type);
    /// Rating answers (from the confirmation popup).
    void onRateYes(engine::Ref* sender, engine::ui::TouchEventType type);
    void onRateNo(engine::Ref* sender, engine::ui::TouchEventType type);

    /// Plays `movement` of the star animation `file` at `position` in the layout.
    void playAnimation(const char* file, const char* movement, const engine::Vec2& position);
    /// The star animations' frame events: the next star, sparkles and a shake.
    void onFrameEvent(const std::string& event);
    /// A short shake of the popup (ignored while one runs).
    void shakeScreen();

    /// Points added per frame: score / 90 when that is 9 or more, else 6.
    static int countStepFor(int levelScore);

    int getShownScore() const { return count_.shown(); }
    int getCountStep() const { return count_.step(); }
    int getLevelScore() const { return count_.finalScore(); }
    /// 0, 1 or 2 for one, two or three stars.
    int getStarIndex() const { return starIndex_; }
    bool isCountUpDone() const { return countUpDone_; }
    bool isShaking() const { return isShaking_; }
    engine::ui::Widget* getLayout() const { return layout_; }
    engine::Sprite* getMask() const { return mask_; }

private:
    void build();
    void finishCountUp();
    /// A new level map with the heart and the star coins; `next` walks on to
    /// the next level, `replay` reopens this level's popup.
    void leaveToMap(bool next, bool replay);
    engine::Vec2 starPosition(int i) const;

    float layoutScale_ = 1.0f;
    ScoreCountUp count_;
    int starIndex_ = 0;
    bool countUpDone_ = false;
    bool isShaking_ = false;
    bool built_ = false;
    bool leaving_ = false;
    engine::ui::Widget* rewardPanel_ = nullptr;
    std::array<engine::ui::Widget*, 3> fadeButtons_{};
    std::array<engine::Vec2, 3> starPositions_{};
    engine::ui::Widget* layout_ = nullptr;
    engine::Sprite* mask_ = nullptr;
};
