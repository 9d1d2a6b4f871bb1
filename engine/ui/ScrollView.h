#pragma once
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollMotion.h"

#include <utility>
#include <vector>

namespace engine::ui {

/// A vertical scroll view: a clipping panel (its own size is the visible
/// window) over an inner container of its own, usually taller, size, which
/// holds every child added to the view. A drag moves the container with the
/// finger; on release it glides on with decaying inertia, and with bounce
/// on (the default) it may pass a bound a little and settles back inside.
/// A drag of more than kDragThreshold units cancels the touch of a widget
/// inside (it reports Canceled, not Ended). Touch enabled from the start.
///
/// Offsets: the container's y runs from `viewHeight − innerHeight` (top of
/// the content shown) to 0 (bottom shown). Vertical percent 0 is the top,
/// 100 the bottom; jumps and timed scrolls are clamped to the bounds.
class ScrollView : public Layout {
public:
    static constexpr float kDragThreshold = 8.0f;
    /// How far past a bound the content may go, as a share of the view's height.
    static constexpr float kMaxOverscrollShare = 0.25f;

    static ScrollView* create();
    bool init() override;
    const char* getTypeName() const override { return "ScrollView"; }

    Layout* getInnerContainer() const { return inner_; }
    /// At least the view's size; shows the top afterwards.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    /// Clamped into the bounds.
    void setInnerContainerPosition(const Vec2& position);
    Vec2 getInnerContainerPosition() const;

    void jumpToTop();
    void jumpToBottom();
    void jumpToPercentVertical(float percent);
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    /// Ends a timed scroll or inertia where it is.
    void stopAutoScroll();
    /// True while dragged, gliding or settling.
    bool isScrolling() const { return dragging_ || motion_.isMoving(); }

    void setBounceEnabled(bool enabled) { motion_.setBounce(enabled); }
    bool isBounceEnabled() const { return motion_.isBounce(); }

    // Children go into the inner container.
    using Layout::addChild;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void onEnter() override;
    void update(float dt) override;

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onContentChanged() override;

private:
    float offsetForPercent(float percent) const;
    void fitInner();
    void setOffset(float y);
    void handlePress(const Vec2& location);
    void handleMove(const Vec2& location, Widget* sender);
    void handleRelease();
    float releaseVelocity() const;

    Layout* inner_ = nullptr;  // a child of the view
    ScrollMotion motion_;
    bool pressed_ = false, dragging_ = false;
    Vec2 pressStart_;
    float pressOffset_ = 0;
    double clock_ = 0;                               // seconds of updates seen
    std::vector<std::pair<double, float>> samples_;  // (clock, offset) while dragging
};

}  // namespace engine::ui
