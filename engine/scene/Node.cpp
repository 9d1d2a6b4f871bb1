/*
 * Keeps a tree of reference-counted nodes and carries entering, leaving, layout changes and
 * drawing down through it. A parent holds one reference to each child, while the child's parent
 * pointer holds none and is cleared when they part. Actions, scheduled callbacks and event
 * listeners live in the Director's managers, keyed by node; they are paused while the node is not
 * running and removed at the latest in its destructor. Child order and the local transform are
 * worked out lazily behind dirty flags, so code that changes z order, position, scale, rotation,
 * anchor or size has to set the matching flag.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One counter for all nodes, rising with each insertion. It settles the order of siblings with
// equal z, so a child removed and added again goes behind its equals in the list and is drawn
// after them.
unsigned nextArrival() {
    static unsigned counter = 0;
    return ++counter;
}

// Product of two 0..255 channels with 255 as one, rounded to nearest: 128 by 128 gives (16384 +
// 127) / 255 = 64.
uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

Color3B multiply(Color3B a, Color3B b) { return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b)}; }

Scheduler& scheduler() { return Director::getInstance().getScheduler(); }
ActionManager& actions() { return Director::getInstance().getActionManager(); }
EventDispatcher& dispatcher() { return Director::getInstance().getEventDispatcher(); }

}  // namespace

Node::Node() = default;

Node* Node::create() { return createRef<Node>(); }

bool Node::init() { return true; }

// Children are let go without onExit or cleanup. The parent pointer is cleared before the release
// because a child held elsewhere lives on and would otherwise climb to a destroyed node. The
// managers are cleared last; the callback made by scheduleUpdate captures this node's bare pointer
// and must not outlast it.
Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    actions().removeAllActionsFromTarget(this);
    scheduler().unscheduleAllForTarget(this);
    dispatcher().removeEventListenersForTarget(this);
}

// --- hierarchy -----------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    // Written before the insertion, so the child's onEnter can already rely on it.
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    // A child has at most one parent; moving it means removing it from the old one first.
    if (child->parent_) {
        logError("addChild: node '%s' already has a parent; not added", child->name_.c_str());
        return;
    }
    if (child == this) return;
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = z;
    child->orderOfArrival_ = nextArrival();
    child->markTransformDirty();
    children_.push_back(child);
    childrenNeedSort_ = true;
    // Under a running parent the child enters at once, after its links, z and place in the list
    // are set, so its callbacks find it in the tree. Otherwise it waits for the parent's own
    // onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // Keep the child alive through its exit callbacks.
    child->retain();
    // Leaves before cleanup and while still linked, so onExit can still reach the parent.
    if (running_ && child->running_) child->onExit();
    // Without cleanup the actions and callbacks stay registered, paused by onExit, and go on when
    // the node is added again.
    if (cleanup) child->cleanup();
    // onExit may have changed the list; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    (void)index;
    // If onExit has already removed the child, the list's reference went with it and must not be
    // released a second time.
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();
    }
    // Drops the reference taken at the top; the child is destroyed here if nobody else holds it.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Works on a copy, since each removal changes the list. A child that an earlier exit callback
    // took out is no longer found by removeChild and is passed over.
    std::vector<Node*> doomed = children_;
    for (Node* child : doomed) removeChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, in which case this node no longer exists when the
    // call returns.
    if (parent_) parent_->removeChild(this, cleanup);
}

// Hands out the live list, sorted as of now. Adding or removing children while looping over it
// invalidates the loop; copy it first.
const std::vector<Node*>& Node::getChildren() {
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    // Direct children only, in whatever order the list has now, as a const method does not sort.
    // With duplicate tags the first in the list wins.
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Node* Node::findDescendantByName(const std::string& name) {
    // The node itself counts, then each child's whole subtree is searched before the next child.
    // Sorting first makes the answer for duplicate names follow z order.
    if (name_ == name) return this;
    sortChildrenIfNeeded();
    for (Node* child : children_)
        if (Node* found = child->findDescendantByName(name)) return found;
    return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    // The arrival number is kept, so among equal z the child falls back into the order in which it
    // was added, not to the end.
    child->localZOrder_ = localZOrder;
    childrenNeedSort_ = true;
}

void Node::setLocalZOrder(int z) {
    // Goes through the parent, whose list has to be marked for sorting.
    if (parent_) parent_->reorderChild(this, z);
    else localZOrder_ = z;
}

void Node::sortChildrenIfNeeded() {
    if (!childrenNeedSort_) return;
    // Lower z first, then earlier arrival: children with z and arrival of (0, 5), (0, 7) and (-1,
    // 9) end up as 9, 5, 7. The loops in visit and walkInDrawOrder depend on negative z coming
    // first.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                  : a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenNeedSort_ = false;
}

// --- geometry ------------------------------------------------------------

void Node::markTransformDirty() { transformDirty_ = true; }

void Node::setPosition(const Vec2& p) {
    position_ = p;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& a) {
    anchorPoint_ = a;
    markTransformDirty();
}

void Node::setContentSize(const Size& s) {
    contentSize_ = s;
    // The anchor's offset depends on the size, so a new size moves the node's origin. The flag is
    // set before the hook runs, so the hook sees the new geometry.
    markTransformDirty();
    onContentChanged();
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
    markTransformDirty();
}

void Node::setScaleY(float sy) {
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degreesClockwise) {
    rotation_ = degreesClockwise;
    markTransformDirty();
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (transformDirty_) {
        // translate(position) · rotate(clockwise) · scale · translate(-anchor)
        const float rad = degreesToRadians(rotation_);
        // An unrotated node skips the trigonometry and gets an exact 1 and 0.
        const float c = rotation_ == 0 ? 1.0f : std::cos(rad);
        const float s = rotation_ == 0 ? 0.0f : std::sin(rad);
        AffineTransform t;
        t.a = c * scaleX_;
        // The minus sign sits here because y points up and positive angles turn clockwise: at 90
        // degrees the point (1, 0) goes to (0, -1).
        t.b = -s * scaleX_;
        t.c = s * scaleY_;
        t.d = c * scaleY_;
        const Vec2 anchor = getAnchorPointInPoints();
        // Shifts the origin so that the anchor lands exactly on the position. For a 100x40 node
        // anchored at its middle, placed at (200, 100) with scale 2, the origin is at (200 - 100,
        // 100 - 40) = (100, 60).
        t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
        t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
        transform_ = t;
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so the innermost transform applies first. The
    // product is not cached, and the cost grows with the node's depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Rect Node::getBoundingBox() const {
    // The result is in the parent's space, not the world's.
    return applyTransform(Rect(0, 0, contentSize_.width, contentSize_.height), getNodeToParentTransform());
}

// --- look ------------------------------------------------------------------

bool Node::isVisibleInTree() const {
    // One hidden ancestor is enough, just as visit skips the whole subtree of a hidden node.
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::setOpacity(uint8_t opacity) { opacity_ = opacity; }

void Node::setColor(const Color3B& color) { color_ = color; }

void Node::setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }

void Node::setCascadeColorEnabled(bool on) { cascadeColor_ = on; }

uint8_t Node::getDisplayedOpacity() const {
    // Climbs until a parent does not cascade, which counts as 255. A node at 128 under a top node
    // at 128 shows 64, or 128 when that parent does not cascade. This follows the rule visit uses
    // for its children.
    const uint8_t inherited = parent_ && parent_->cascadeOpacity_ ? parent_->getDisplayedOpacity() : 255;
    return multiply(opacity_, inherited);
}

Color3B Node::getDisplayedColor() const {
    const Color3B inherited = parent_ && parent_->cascadeColor_ ? parent_->getDisplayedColor() : Color3B::white();
    return multiply(color_, inherited);
}

// --- lifecycle -------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are told, so a child added by one of the callbacks enters at once
    // through insertChild. The running_ test below keeps such a child from entering twice.
    running_ = true;
    resume();
    sortChildrenIfNeeded();
    // A callback may change the list, so the loop runs over a copy and checks that each child
    // still belongs here.
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot)
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExit() {
    std::vector<Node*> snapshot = children_;
    // Children leave first, while this node still counts as running; it pauses itself only after
    // them.
    for (Node* child : snapshot)
        if (child->parent_ == this && child->running_) child->onExit();
    pause();
    running_ = false;
}

void Node::cleanup() {
    // Removes actions and callbacks for the whole subtree, not just this node. Event listeners are
    // left alone; they stay until the node is destroyed.
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot)
        if (child->parent_ == this) child->cleanup();
}

void Node::visibleSizeChanged(const Size& visibleSize) {
    // The node's own hook comes first, so children it adds are in the copy below and are told too.
    // Children added later, by a sibling's hook, are not.
    onVisibleSizeChanged(visibleSize);
    // A layout may add or remove children: each is held while it is told.
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot)
        if (child->parent_ == this) child->visibleSizeChanged(visibleSize);
    for (Node* child : snapshot) child->release();
}

// --- actions ---------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // On a node that is not running the action starts out paused, and the resume in onEnter sets
    // it going. Scheduled callbacks follow the same rule.
    actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { actions().removeAction(action); }

void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) { return actions().getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// --- scheduling ------------------------------------------------------------

void Node::scheduleUpdate(int priority) {
    // The callback holds a bare pointer to this node, which is why the destructor has to
    // unschedule it.
    scheduler().scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler().schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, kRepeatForever, 0.0f, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // Zero repeats after the first run, so only the delay matters here.
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, const_cast<Node*>(this)); }

void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

void Node::pause() {
    // The three managers are paused and resumed as a group, so a node outside the running tree
    // neither moves, ticks nor hears events.
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
    dispatcher().pauseEventListenersForTarget(this);
}

void Node::resume() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
    dispatcher().resumeEventListenersForTarget(this);
}

// --- drawing ---------------------------------------------------------------

void Node::visit(Renderer& renderer, const RenderState& parent) {
    if (!visible_) return;
    RenderState self;
    self.transform = parent.transform * getNodeToParentTransform();
    self.opacity = multiply(opacity_, parent.opacity);
    self.color = multiply(color_, parent.color);

    // The node draws with its own full state, while its children get a copy in which a channel
    // that does not cascade is reset to 255 or white. A faded node can so have solid children.
    RenderState down = self;
    if (!cascadeOpacity_) down.opacity = 255;
    if (!cascadeColor_) down.color = Color3B::white();

    sortChildrenIfNeeded();
    std::size_t i = 0;
    // Children with negative z go behind the node, the rest in front: z of -1, 0 and 2 draws as
    // -1, the node, 0, 2. The index carries on from the first loop to the second, so no child is
    // drawn twice.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(renderer, down);
    draw(renderer, self);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, down);
}

void Node::walkInDrawOrder(const std::function<void(Node*)>& fn, bool includeHidden) {
    // A hidden node drops its whole subtree from the walk unless hidden ones are asked for.
    if (!visible_ && !includeHidden) return;
    sortChildrenIfNeeded();
    // Keeps the same order as visit, so the node passed to fn last is the one drawn on top. A
    // change to the order in one has to be made in the other.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->walkInDrawOrder(fn, includeHidden);
    fn(this);
    for (; i < children_.size(); ++i) children_[i]->walkInDrawOrder(fn, includeHidden);
}

}  // namespace engine
