#pragma once
#include "game/ui/PopupLayer.h"

#include <string>

class BubbleStoryLayer;

namespace engine::ui {
class Widget;
}

/// The tutorial card over a story level ("guidetext.json", its own scale):
/// the two pictures of the level's row of the tutorial table over the dark
/// mask. A touch one second or more after it appeared starts the level
/// (the owner's preReadyGo), counts the showing under "guide_<level>" and
/// removes the card; earlier touches are swallowed.
class GameGuideLayer : public PopupLayer {
public:
    static constexpr const char* kLayoutFile = "guidetext.json";
    static constexpr float kReadyAfterSeconds = 1.0f;

    static GameGuideLayer* create();
    const char* getTypeName() const override { return "GameGuideLayer"; }

    /// The story game that waits for the card; set before it is added.
    void setOwner(BubbleStoryLayer* owner) { owner_ = owner; }
    BubbleStoryLayer* getOwner() const { return owner_; }
    /// True from one second after the card was built.
    bool isReady() const { return ready_; }

    /// The key counting the showings of a level's tutorial: "guide_" and the level.
    static std::string countKey(int level);

    void onEnter() override;
    /// Releases the layout's timelines.
    void onExit() override;
    /// Places the mask and the card from the visible size and origin again.
    void placeOnScreen();
    /// A new window size: the frame, then this popup's own placement.
    void layoutPopup() override {
        PopupLayer::layoutPopup();
        placeOnScreen();
    }
    /// The card's layout (null before it is built or when it cannot be read).
    engine::ui::Widget* getCard() const { return card_; }

protected:
    void onFrameTouchBegan() override;

private:
    void dismiss();

    engine::ui::Widget* card_ = nullptr;

    BubbleStoryLayer* owner_ = nullptr;
    bool ready_ = false;
    bool built_ = false;
    bool dismissed_ = false;
};
