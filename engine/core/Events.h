#pragma once
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/core/KeyCode.h"

#include <functional>
#include <vector>

namespace engine {

class Node;

/// One finger (the mouse on the desktop). Locations are in design units.
class Touch {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    void begin(int id, Vec2 location) { id_ = id; start_ = previous_ = location_ = location; }
    void moveTo(Vec2 location) { previous_ = location_; location_ = location; }

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

/// What a listener is told about the dispatch in progress.
class Event {
public:
    /// The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }
    /// Keeps the remaining listeners from hearing this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Node* currentTarget_ = nullptr;
    bool stopped_ = false;
};

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard, Mouse };
    virtual Type getType() const = 0;
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Book-keeping owned by the dispatcher.
    Node* sceneGraphNode = nullptr;
    int fixedPriority = 0;
    bool registered = false;
    bool paused = false;

private:
    bool enabled_ = true;
};

/// Touch listener: one that answers true to `onTouchBegan` receives the
/// rest of that touch; with swallowing on, listeners below it hear nothing.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    Type getType() const override { return Type::TouchOneByOne; }
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    /// Touch ids this listener claimed.
    std::vector<int> claimedTouches;

private:
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    Type getType() const override { return Type::Keyboard; }
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

/// A pointer that moves with no button held (the desktop's mouse hovering);
/// touch screens never send it. Locations are in design units.
class EventListenerMouse : public EventListener {
public:
    static EventListenerMouse* create();
    Type getType() const override { return Type::Mouse; }
    std::function<void(Vec2 location, Event*)> onMouseMoved;
};

}  // namespace engine
