#pragma once
#include "engine/scene/Scene.h"

#include <string>

namespace engine {
class Sprite;
namespace ui {
class FocusRing;
class Widget;
}
}  // namespace engine

/// The frame every popup shares: a full-screen dark mask ("layermask.png"
/// scaled by visible height / 128, centred) at z-order 30, a one-touch
/// listener that claims and swallows every touch so the screen below hears
/// none, and the popup's layout at z-order 40 with the opening effect.
class PopupLayer : public engine::Layer {
public:
    static constexpr const char* kMaskFile = "layermask.png";
    static constexpr int kMaskZOrder = 30;
    static constexpr int kLayoutZOrder = 40;
    /// The opening effect: from this share of the target scale, to the
    /// target in kGrowSeconds (sine ease-out), then to kSettleShare of it.
    static constexpr float kStartShare = 0.8f;
    static constexpr float kSettleShare = 0.98f;
    static constexpr double kGrowSeconds = 0.2;
    static constexpr double kSettleSeconds = 0.15;

    bool init() override;
    const char* getTypeName() const override { return "PopupLayer"; }

    /// The window changed size: the popup lays itself out again (layoutPopup).
    void onVisibleSizeChanged(const engine::Size& visible) override;

    engine::Sprite* getMask() const { return mask_; }
    /// The popup's keys: a modal focus ring over its buttons, above the layout.
    engine::ui::FocusRing* getFocusRing() const { return focusRing_; }
    /// The layout shown by showLayout (null before, or when it could not be read).
    engine::ui::Widget* getLayout() const { return layout_; }

protected:
    /// Adds the hidden mask, the swallowing touch listener and the focus
    /// ring (modal: the screen below hears no key press); once per popup.
    void buildFrame();
    /// Shows the mask, reads `file` and adds it at z-order 40 at `position`
    /// with the opening effect towards `targetScale`. Null (the file is
    /// reported by the reader) leaves the popup with its mask only.
    engine::ui::Widget* showLayout(const std::string& file, const engine::Vec2& position, float targetScale);
    /// Places the popup for the visible size now: it stands on the window's
    /// origin whatever its parent's position (so its own children are placed
    /// in visible coordinates), and the mask covers the visible height.
    /// Subclasses that place their layout extend it.
    virtual void layoutPopup();
    /// Hides the mask and removes the popup from its parent.
    void closePopup();
    /// Lays the frame out again for the visible size now: the mask over the
    /// screen, the layout at `position` at the settled share of `targetScale`.
    void placeFrame(const engine::Vec2& position, float targetScale);
    /// Told of every touch that begins on the popup (it is swallowed either way).
    virtual void onFrameTouchBegan() {}

private:
    engine::Sprite* mask_ = nullptr;
    engine::ui::Widget* layout_ = nullptr;
    engine::ui::FocusRing* focusRing_ = nullptr;
};
