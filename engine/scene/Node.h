#pragma once
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Scheduler;
class ActionManager;

/// What a parent hands down while drawing: world transform and the opacity
/// and colour cascaded so far.
struct RenderState {
    AffineTransform transform;
    uint8_t opacity = 255;
    Color3B color = Color3B::white();
};

/// A scene-graph node. Children are kept sorted by z-order, then by arrival.
/// Position is where the anchor point sits in the parent's space; rotation is
/// in degrees, clockwise. A node owns (retains) its children.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    Node();
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- hierarchy -----------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    /// Removes and (by default) cleans up: stops the child's actions and schedules.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getParent() const { return parent_; }
    /// Children in draw order (z-order, then arrival).
    const std::vector<Node*>& getChildren();
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// Depth-first search of the whole subtree (this node included) by name.
    Node* findDescendantByName(const std::string& name);
    void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    /// A short type name for debugging output (scene tree dumps).
    virtual const char* getTypeName() const { return "Node"; }

    // --- geometry ------------------------------------------------------
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    /// The x scale (the common scale when both are equal).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degreesClockwise);
    float getRotation() const { return rotation_; }

    /// Transform from this node's space to its parent's.
    const AffineTransform& getNodeToParentTransform() const;
    /// Transform from this node's space to world (scene) space.
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& p) const { return convertToWorldSpace(p + getAnchorPointInPoints()); }
    Vec2 convertToNodeSpaceAR(const Vec2& p) const { return convertToNodeSpace(p) - getAnchorPointInPoints(); }
    /// The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // --- look ----------------------------------------------------------
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    /// True when this node and every ancestor are visible.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    /// Own opacity times the opacity its ancestors cascade down to it.
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    /// Own colour times the colour its ancestors cascade down to it.
    Color3B getDisplayedColor() const;
    /// Cascading is on by default: a parent's opacity and colour multiply into its children.
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- lifecycle -----------------------------------------------------
    /// Called when the node enters a running scene (after its parent).
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    /// Called when the node leaves the running scene (children first, then the node).
    virtual void onExit();
    /// Stops actions and schedules of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    /// The window changed size and `visibleSize` (design units) is new.
    /// Screens and popups override this to lay themselves out again from
    /// the same function that placed them when built; the default does nothing.
    virtual void onVisibleSizeChanged(const Size& visibleSize) { (void)visibleSize; }
    /// onVisibleSizeChanged on this node, then on its subtree (a parent is
    /// laid out before what it holds). The Director calls it on the running scene.
    void visibleSizeChanged(const Size& visibleSize);

    // --- actions -------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag);
    std::size_t getNumberOfRunningActions() const;

    // --- scheduling ----------------------------------------------------
    /// Per-frame `update(dt)` with the given priority (lower runs first).
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    /// A timer: `callback` every `interval` seconds (0 = every frame), `repeat`
    /// extra times after the first (kRepeatForever = endless), first after `delay`.
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    /// Pauses/resumes this node's actions, timers, updates and touch listeners.
    virtual void pause();
    virtual void resume();

    // --- drawing -------------------------------------------------------
    /// Visits this visible subtree in draw order: children with negative z,
    /// this node, then the rest; `parent` carries what the parents pass down.
    virtual void visit(Renderer& renderer, const RenderState& parent);
    /// Draws this node only, with its world transform and displayed colour; the
    /// base node draws nothing.
    virtual void draw(Renderer& renderer, const RenderState& self) { (void)renderer; (void)self; }
    /// Walks the subtree in draw order (what `visit` would draw; hidden
    /// branches too when asked).
    void walkInDrawOrder(const std::function<void(Node*)>& fn, bool includeHidden = false);

    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

protected:
    void sortChildrenIfNeeded();
    void markTransformDirty();
    virtual void onContentChanged() {}

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool childrenNeedSort_ = false;
    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = true, cascadeColor_ = true;

    bool running_ = false;
    void* userData_ = nullptr;

private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, std::size_t index, bool cleanup);
};

}  // namespace engine
