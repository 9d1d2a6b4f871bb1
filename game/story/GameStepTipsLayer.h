#pragma once
#include "engine/scene/Scene.h"

class BubbleStoryLayer;

namespace engine {
class Ref;
class Sprite;
namespace ui {
class Widget;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

/// The popup after a lost story level ("steptips.json", scale 1): the rescue
/// goals freed out of the level's, 10 more shots for 10 coins (the level goes
/// on with its field), replay (the map reopens this level's popup) and close
/// (back to the map). The heart of a lost level is not given back.
class GameStepTipsLayer : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "steptips.json";
    static constexpr const char* kClick = "button.mp3";
    static constexpr int kStepPrice = 10;
    static constexpr int kPopupZOrder = 350;

    static GameStepTipsLayer* create();
    bool init() override;
    const char* getTypeName() const override { return "GameStepTipsLayer"; }

    /// The story game that lost; set before the popup is added.
    void setOwner(BubbleStoryLayer* owner) { owner_ = owner; }
    BubbleStoryLayer* getOwner() const { return owner_; }

    /// Builds the popup the first time it enters the scene.
    void onEnter() override;
    /// Releases the layout's timelines.
    void onExit() override;
    /// Places the mask and the layout from the visible size and origin again.
    void placeOnScreen();
    /// A new window size: placed again from the new visible size.
    void onVisibleSizeChanged(const engine::Size&) override { placeOnScreen(); }

    void onBtnReplay(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnClose(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnAddStep(engine::Ref* sender, engine::ui::TouchEventType type);

    engine::ui::Widget* getLayout() const { return layout_; }
    engine::Sprite* getMask() const { return mask_; }

private:
    void build();
    /// Leaves for a new level map; `restart` reopens the level's popup there.
    void leave(bool restart);

    BubbleStoryLayer* owner_ = nullptr;
    float layoutScale_ = 1.0f;
    bool built_ = false;
    bool leaving_ = false;
    engine::ui::Widget* layout_ = nullptr;
    engine::Sprite* mask_ = nullptr;
};
