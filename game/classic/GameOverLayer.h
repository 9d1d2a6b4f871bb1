#pragma once
#include "engine/scene/Scene.h"
#include "game/result/ScoreCountUp.h"

class BubbleClassicLayer;

namespace engine {
class Ref;
class Sprite;
namespace ui {
class Widget;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

/// The popup that ends a classic game: a dark mask that takes every touch,
/// the layout "bubble_classic_layer_jiesuan.json" growing in, the final
/// score counted up from 0 one step a frame with a pulsing label, the best
/// score, and play again, leaderboard and two ways back to the title
/// screen. When the count ends it asks for a full-screen advert. The scores
/// come from GameManage::nowPlayerData (curScore, maxScore).
class GameOverLayer : public engine::Layer {
public:
    static constexpr const char* kName = "gameoverlayer";
    static constexpr const char* kLayoutFile = "bubble_classic_layer_jiesuan.json";

    static GameOverLayer* create();
    bool init() override;
    const char* getTypeName() const override { return "GameOverLayer"; }

    /// The classic screen that opened the popup; set right after creation.
    void setOwner(BubbleClassicLayer* owner) { owner_ = owner; }
    BubbleClassicLayer* getOwner() const { return owner_; }

    /// Builds the popup the first time it enters the scene.
    void onEnter() override;
    /// The count, one step a frame.
    void update(float dt) override;

    void onBtnReplay(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnLeaderboard(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnClose(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnHome(engine::Ref* sender, engine::ui::TouchEventType type);

    /// What the score label shows now.
    int getShownScore() const { return count_.shown(); }
    /// The amount added each frame: score / 50 when above 8, otherwise 6.
    int getStep() const { return count_.step(); }
    int getFinalScore() const { return count_.finalScore(); }
    bool isCountFinished() const { return countFinished_; }
    engine::ui::Widget* getLayout() const { return layout_; }
    engine::Sprite* getMask() const { return mask_; }

    /// The window changed size: the popup stands on the window's origin
    /// again, the mask covers the visible height and the panel is centred.
    void onVisibleSizeChanged(const engine::Size& visible) override;

private:
    void build();
    void layoutPopup();
    /// Leaves for a new title screen (the running scene is replaced).
    void goHome();

    BubbleClassicLayer* owner_ = nullptr;
    float layoutScale_ = 1.0f;
    ScoreCountUp count_;
    bool countFinished_ = false;
    bool built_ = false;
    bool leaving_ = false;
    engine::ui::Widget* layout_ = nullptr;
    engine::Sprite* mask_ = nullptr;
};
