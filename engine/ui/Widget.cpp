/*
 * Gives a node its touch handling: a listener calls the onTouch handlers, which follow one claimed
 * touch from Began to its end. Each handler updates the state, reports to the widget's callbacks
 * and then passes the phase to the widget ancestors through interceptTouchEvent. An ancestor may
 * answer with cancelTouch, after which this widget reports nothing more of that touch but still
 * passes its phases up. activeTouch_ and touchCancelled_ carry this state between the calls.
 */
#include "engine/ui/Widget.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutAnimations.h"

namespace engine::ui {

namespace {
EventDispatcher& dispatcher() { return Director::getInstance().getEventDispatcher(); }
}  // namespace

Widget* Widget::create() { return createRef<Widget>(); }

Widget::Widget() = default;

bool Widget::init() {
    if (!Node::init()) return false;
    anchorPoint_ = Vec2(0.5f, 0.5f);
    return true;
}

Widget::~Widget() {
    // The timelines go first: they hold references to descendants.
    animations_.reset();
    // The listener's callbacks hold a bare pointer to this widget, so it has to leave the
    // dispatcher before the widget is gone.
    if (listener_) {
        dispatcher().removeEventListener(listener_);
        listener_->release();
        listener_ = nullptr;
    }
}

void Widget::setTouchEnabled(bool enabled) {
    // Without this check, enabling twice would overwrite listener_ and leave the first listener
    // registered.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (enabled) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->retain();
        listener_->setSwallowTouches(swallowTouches_);
        listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        dispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
    } else {
        dispatcher().removeEventListener(listener_);
        listener_->release();
        listener_ = nullptr;
        // A touch in progress is dropped silently here: the highlight goes, but no Canceled is
        // reported.
        releaseTouch();
    }
}

bool Widget::releaseTouch() {
    // Read before the reset, because callers need to know whether Canceled was already reported.
    const bool cancelled = touchCancelled_;
    activeTouch_ = -1;
    touchCancelled_ = false;
    setHighlighted(false);
    return cancelled;
}

void Widget::setEnabled(bool enabled) {
    // A held touch is not ended here; onTouchEnded checks canClaim and reports Canceled if the
    // widget is still disabled then.
    enabled_ = enabled;
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    if (bright == bright_) return;
    bright_ = bright;
    onLookChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    onLookChanged();
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Testing in the widget's own space makes the box follow its scale and rotation.
    const Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // Goes through all ancestors, plain nodes included, since a clipping panel may sit above a
    // node that is not a widget.
    for (const Node* n = parent_; n; n = n->getParent()) {
        const auto* panel = dynamic_cast<const Layout*>(n);
        if (panel && panel->isClippingEnabled() && !panel->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::isInside(const Vec2& worldPoint) const {
    return hitTest(worldPoint) && isClippingParentContainsPoint(worldPoint);
}

bool Widget::canClaim() const { return touchEnabled_ && enabled_ && isVisibleInTree(); }

Widget* Widget::getWidgetParent() const {
    for (Node* n = parent_; n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n)) return w;
    return nullptr;
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (Widget* up = getWidgetParent()) up->interceptTouchEvent(type, sender, touch);
}

void Widget::report(TouchEventType type) {
    // A callback may remove this widget; keep it alive to the end of the report.
    RefPtr<Widget> keep(this);
    if (touchCallback_) touchCallback_(this, type);
    if (type == TouchEventType::Ended && clickCallback_) clickCallback_(this);
}

bool Widget::pressWithoutTouch() {
    if (!canClaim()) return false;
    RefPtr<Widget> keep(this);
    // The pressed look for a moment, as a quick tap would show it.
    setHighlighted(true);
    // The reports below do not wait for this; only the highlight lasts. Neither phase is
    // propagated, so a scroll view above does not take the key press for a finger.
    scheduleOnce([this](float) { setHighlighted(false); }, kKeyPressLookSeconds, "keypresslook");
    report(TouchEventType::Began);
    report(TouchEventType::Ended);
    return true;
}

void Widget::propagate(TouchEventType type, Touch* touch) {
    if (!propagateTouchEvents_) return;
    RefPtr<Widget> keep(this);
    if (Widget* up = getWidgetParent()) up->interceptTouchEvent(type, this, touch);
}

void Widget::cancelTouch() {
    // Does nothing without a claimed touch or on a repeat, so a scroll view can call it on every
    // move and Canceled is reported once.
    if (activeTouch_ < 0 || touchCancelled_) return;
    // Set before the report, so a callback that calls cancelTouch again ends at the check above.
    touchCancelled_ = true;
    setHighlighted(false);
    report(TouchEventType::Canceled);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    // One finger at a time; the others go past.
    if (activeTouch_ >= 0 || !canClaim() || !isInside(touch->getLocation())) return false;
    RefPtr<Widget> keep(this);
    // The touch is recorded before the callbacks run, so a cancelTouch from a callback or an
    // ancestor already finds it.
    activeTouch_ = touch->getId();
    touchCancelled_ = false;
    setHighlighted(true);
    report(TouchEventType::Began);
    propagate(TouchEventType::Began, touch);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (touch->getId() != activeTouch_) return;
    RefPtr<Widget> keep(this);
    if (!touchCancelled_) {
        // The highlight follows the finger out of the box and back in, while Moved is reported in
        // both cases.
        setHighlighted(isInside(touch->getLocation()));
        report(TouchEventType::Moved);
    }
    // Passed up even after a cancel; the scroll view that took the touch over needs these moves to
    // go on dragging.
    propagate(TouchEventType::Moved, touch);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (touch->getId() != activeTouch_) return;
    RefPtr<Widget> keep(this);
    // Let go before reporting, so the callbacks find the widget free of the touch and no longer
    // highlighted.
    const bool cancelled = releaseTouch();
    if (!cancelled) {
        // Disabled or hidden while held: the press does not count.
        const bool inside = canClaim() && isInside(touch->getLocation());
        report(inside ? TouchEventType::Ended : TouchEventType::Canceled);
    }
    // Ancestors hear Ended even when this widget reported Canceled, since for them the finger has
    // lifted either way.
    propagate(TouchEventType::Ended, touch);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (touch->getId() != activeTouch_) return;
    RefPtr<Widget> keep(this);
    const bool cancelled = releaseTouch();
    if (!cancelled) report(TouchEventType::Canceled);
    propagate(TouchEventType::Canceled, touch);
}

LayoutAnimations* Widget::getAnimations() {
    if (!animations_) animations_ = std::make_unique<LayoutAnimations>(this);
    return animations_.get();
}

}  // namespace engine::ui
