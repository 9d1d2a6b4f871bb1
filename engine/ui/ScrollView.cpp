/*
 * Scrolls an inner container vertically inside a clipping panel by moving the container's y.
 * Touches arrive by two routes: the view's own onTouch handlers when it claimed the touch itself,
 * and interceptTouchEvent when a widget inside did; both lead to handlePress, handleMove and
 * handleRelease. A drag sets the offset directly, and on release the measured speed goes to
 * motion_, which update then steps frame by frame. Jumps and timed scrolls take their targets from
 * the bounds that fitInner sets.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Events.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
// Release speed is measured over the last part of the drag only.
constexpr double kVelocityWindow = 0.1;
}  // namespace

ScrollView* ScrollView::create() { return createRef<ScrollView>(); }

bool ScrollView::init() {
    if (!Layout::init()) return false;
    inner_ = Layout::create();
    if (!inner_) return false;
    // Qualified: the view's own addChild would put the container into itself.
    Layout::addChild(inner_, 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
    fitInner();
    return true;
}

// --- children ---------------------------------------------------------------

void ScrollView::addChild(Node* child, int localZOrder) {
    // Before init has made the container there is nowhere else to put a child, so it goes to the
    // view itself.
    if (inner_)
        inner_->addChild(child, localZOrder);
    else
        Layout::addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (inner_)
        inner_->addChild(child, localZOrder, tag);
    else
        Layout::addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (inner_)
        inner_->addChild(child, localZOrder, name);
    else
        Layout::addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // Only direct children of the container are removed from it. The container itself is refused,
    // because the other methods use inner_ without a null check.
    if (child && inner_ && child->getParent() == inner_)
        inner_->removeChild(child, cleanup);
    else if (child != inner_)
        Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildren(bool cleanup) {
    if (inner_) inner_->removeAllChildren(cleanup);
}

// --- geometry ---------------------------------------------------------------

void ScrollView::onContentChanged() {
    Layout::onContentChanged();
    if (inner_) fitInner();
}

void ScrollView::fitInner() {
    // The container never gets smaller than the view, so lo is never above 0. With a view 300 high
    // and content 1000 high, lo is -700 and the overscroll limit 75; content 200 high is raised to
    // 300 and lo becomes 0, leaving nothing to scroll. Each call also ends any motion and goes
    // back to the top, so a resize loses the scroll position.
    const Size& own = getContentSize();
    const Size& wanted = inner_->getContentSize();
    inner_->setContentSize(Size(std::max(wanted.width, own.width), std::max(wanted.height, own.height)));
    motion_.stop();
    const float lo = own.height - inner_->getContentSize().height;
    motion_.setBounds(lo, 0.0f, own.height * kMaxOverscrollShare);
    inner_->setPosition(0, lo);
}

void ScrollView::setInnerContainerSize(const Size& size) {
    inner_->setContentSize(size);
    fitInner();
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    // Stopped first, or the next update would move the container on from the new place. Only y is
    // used; x stays 0.
    motion_.stop();
    setOffset(motion_.clamp(position.y));
}

Vec2 ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

void ScrollView::setOffset(float y) { inner_->setPosition(0, y); }

float ScrollView::offsetForPercent(float percent) const {
    // NaN counts as 0, the top. With bounds -700 and 0, 25 percent gives -700 + 700 * 0.25 = -525.
    const float share = std::isnan(percent) ? 0.0f : clampf(percent, 0.0f, 100.0f) / 100.0f;
    return motion_.lo() + (motion_.hi() - motion_.lo()) * share;
}

void ScrollView::jumpToTop() { jumpToPercentVertical(0); }
void ScrollView::jumpToBottom() { jumpToPercentVertical(100); }

void ScrollView::jumpToPercentVertical(float percent) {
    motion_.stop();
    setOffset(offsetForPercent(percent));
}

void ScrollView::scrollToTop(float seconds, bool attenuated) { scrollToPercentVertical(0, seconds, attenuated); }

void ScrollView::scrollToBottom(float seconds, bool attenuated) { scrollToPercentVertical(100, seconds, attenuated); }

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    // Written as a negation so that NaN, like zero and negative times, jumps at once.
    if (!(seconds > 0)) {
        jumpToPercentVertical(percent);
        return;
    }
    motion_.scrollTo(inner_->getPositionY(), offsetForPercent(percent), seconds, attenuated);
}

void ScrollView::stopAutoScroll() { motion_.stop(); }

// --- frames -----------------------------------------------------------------

void ScrollView::onEnter() {
    Layout::onEnter();
    // Idle frames cost one call; the motion needs every frame's time.
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    // The clock runs on idle frames too, since the drag samples take their times from it. During a
    // drag the finger alone sets the offset, so the motion is not stepped.
    clock_ += dt;
    if (!dragging_ && motion_.isMoving()) setOffset(motion_.step(inner_->getPositionY(), dt));
}

// --- touch ------------------------------------------------------------------

void ScrollView::handlePress(const Vec2& location) {
    // A finger on the content catches it.
    motion_.stop();
    pressed_ = true;
    dragging_ = false;
    pressStart_ = location;
    pressOffset_ = inner_->getPositionY();
    // The press itself is the first sample, so even a drag with a single move has an earlier point
    // to measure from.
    samples_.assign(1, {clock_, pressOffset_});
}

void ScrollView::handleMove(const Vec2& location, Widget* sender) {
    if (!pressed_) return;
    if (!dragging_) {
        // The distance counts in both directions: a move of (6, 6) is about 8.5 long and starts a
        // drag, though only its y part scrolls. Until then the widget under the finger keeps its
        // touch and can still be clicked.
        if ((location - pressStart_).length() <= kDragThreshold) return;
        dragging_ = true;
    }
    // Runs on each move of the drag; cancelTouch ignores the repeats. The view passes itself as
    // sender for its own touches and must not cancel those.
    if (sender && sender != this) sender->cancelTouch();
    // From the press on, so that hearing a move twice changes nothing.
    const float offset = motion_.dragPosition(pressOffset_ + (location.y - pressStart_.y));
    setOffset(offset);
    samples_.emplace_back(clock_, offset);
}

float ScrollView::releaseVelocity() const {
    // The oldest sample inside the window, else the newest one before it;
    // samples of this very frame span no time and cannot tell a speed.
    const std::pair<double, float>* pick = nullptr;
    // Samples run from oldest to newest. At clock 1.00 with samples at 0.80, 0.92 and 0.96, the
    // loop passes 0.80 and stops at 0.92; an offset change of 40 since then gives 40 / 0.08 = 500
    // units a second. A finger that rests before lifting gives 0, because the last sample already
    // holds the current offset.
    for (const auto& sample : samples_) {
        const double span = clock_ - sample.first;
        if (span <= 0) break;
        pick = &sample;
        if (span <= kVelocityWindow) break;
    }
    if (!pick) return 0;
    return static_cast<float>((inner_->getPositionY() - pick->second) / (clock_ - pick->first));
}

void ScrollView::handleRelease() {
    if (!pressed_) return;
    pressed_ = false;
    // The speed must be taken before the drag flag and the samples are cleared. A press that never
    // became a drag is released with speed 0.
    const float velocity = dragging_ ? releaseVelocity() : 0.0f;
    dragging_ = false;
    samples_.clear();
    motion_.release(inner_->getPositionY(), velocity);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // A view that cannot be touched lets the phases go on up. Otherwise they end here, so a scroll
    // view further out does not move along with this one.
    if (!isTouchEnabled() || !isEnabled() || !isVisibleInTree()) {
        Layout::interceptTouchEvent(type, sender, touch);
        return;
    }
    switch (type) {
        case TouchEventType::Began:
            handlePress(touch->getLocation());
            break;
        case TouchEventType::Moved:
            handleMove(touch->getLocation(), sender);
            break;
        case TouchEventType::Ended:
        case TouchEventType::Canceled:
            handleRelease();
            break;
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    const bool claimed = Layout::onTouchBegan(touch, event);
    if (claimed) handlePress(touch->getLocation());
    return claimed;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    const bool mine = touch->getId() == getActiveTouchId();
    Layout::onTouchMoved(touch, event);
    if (mine) handleMove(touch->getLocation(), this);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    // Read before the base call, which resets the active id to -1; afterwards the touch could no
    // longer be recognised as this view's own.
    const bool mine = touch->getId() == getActiveTouchId();
    Layout::onTouchEnded(touch, event);
    if (mine) handleRelease();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    const bool mine = touch->getId() == getActiveTouchId();
    Layout::onTouchCancelled(touch, event);
    if (mine) handleRelease();
}

}  // namespace engine::ui
