#pragma once
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

namespace engine::ui {

class LayoutAnimations;

/// What a widget reports about a touch it claimed.
enum class TouchEventType { Began, Moved, Ended, Canceled };

/// Where a picture name is looked up: a file through the texture cache, or a
/// frame of a loaded sprite sheet.
enum class TextureResType { Local, Plist };

/// The base of every UI widget: a node that can claim touches. A widget with
/// touch enabled has a one-touch listener at its scene-graph priority. It
/// claims a touch (and swallows it) only when it is visible in the tree,
/// enabled, touch-enabled and the touch begins inside its content box (and
/// inside every clipping panel above it). Of a claimed touch it reports
/// Began, Moved, then Ended when the touch ends inside the box, otherwise
/// Canceled. Each phase is also passed up to the widget ancestors
/// (`interceptTouchEvent`), which lets a scroll view take a drag over.
class Widget : public Node {
public:
    using TouchEventType = ui::TouchEventType;
    using TextureResType = ui::TextureResType;
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    Widget();
    bool init() override;
    ~Widget() override;
    const char* getTypeName() const override { return "Widget"; }

    // --- touch ----------------------------------------------------------
    /// Adds or removes the touch listener; a touch in progress is dropped when turned off.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    /// A disabled widget claims no touch; its look follows (`setBright`).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    /// The look only: false shows the disabled look, the touch is unaffected.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    /// True while a claimed touch is held inside the widget.
    bool isHighlighted() const { return highlighted_; }
    /// On by default: listeners below never hear a touch this widget claimed.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    /// On by default: each phase of a claimed touch is passed to the ancestors.
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }

    /// One callback per widget; a new one replaces the old.
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    /// Called with Ended (a touch released inside), after the touch callback.
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    /// Presses the widget without a touch (a key or a controller): reports
    /// Began then Ended as a tap inside would, and the click, and shows the
    /// pressed look for kKeyPressLookSeconds. False, and nothing reported,
    /// when it could not be touched now (hidden, disabled or without touch).
    bool pressWithoutTouch();
    static constexpr float kKeyPressLookSeconds = 0.12f;

    /// True when the world (design) point lies inside the content box.
    virtual bool hitTest(const Vec2& worldPoint) const;
    /// True when no clipping panel above the widget cuts the point off.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    /// Hears every phase of a touch that a descendant claimed; the base hands it on up.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    /// An ancestor took the touch over: reports Canceled now and ignores the
    /// rest of the touch (still passing it up).
    void cancelTouch();
    /// The nearest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;

    // --- timelines ------------------------------------------------------
    /// The named timelines of a layout, made on first use (empty unless the
    /// layout file had animations).
    LayoutAnimations* getAnimations();
    bool hasAnimations() const { return animations_ != nullptr; }

protected:
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    /// The pressed/bright state changed; widgets with a pressed look redraw from it.
    virtual void onLookChanged() {}
    void setHighlighted(bool highlighted);
    /// True when the touch at `worldPoint` counts as inside: box and clipping parents.
    bool isInside(const Vec2& worldPoint) const;
    /// The id of the claimed touch, -1 when none.
    int getActiveTouchId() const { return activeTouch_; }

private:
    void report(TouchEventType type);
    void propagate(TouchEventType type, Touch* touch);
    bool canClaim() const;
    /// Lets the claimed touch go and drops the highlight; true when an
    /// ancestor had taken the touch over.
    bool releaseTouch();

    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool swallowTouches_ = true;
    bool propagateTouchEvents_ = true;
    int activeTouch_ = -1;         // id of the claimed touch, -1 when none
    bool touchCancelled_ = false;  // an ancestor took the claimed touch over
    EventListenerTouchOneByOne* listener_ = nullptr;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    std::unique_ptr<LayoutAnimations> animations_;
};

}  // namespace engine::ui
