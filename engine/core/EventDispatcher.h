#pragma once
#include "engine/core/Events.h"

#include <vector>

namespace engine {

class Node;
class Scene;

/// Delivers touches and keys to listeners. Order: fixed priorities below 0
/// (lowest first), then listeners tied to nodes, the node drawn on top
/// first, then fixed priorities above 0. A node's listeners hear nothing
/// while the node is outside the running scene or paused, and go with it.
class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// `priority` must not be 0 (0 is the scene-graph band).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node);
    void resumeEventListenersForTarget(Node* node);
    std::size_t listenerCount() const { return listeners_.size(); }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    /// Touch input in design coordinates; `id` tells fingers apart.
    void dispatchTouchBegan(int id, Vec2 location);
    void dispatchTouchMoved(int id, Vec2 location);
    void dispatchTouchEnded(int id, Vec2 location);
    void dispatchTouchCancelled(int id, Vec2 location);
    void dispatchKey(KeyCode key, bool pressed);
    /// The pointer moved with no button held, to `location` in design coordinates.
    void dispatchMouseMoved(Vec2 location);

    /// The listeners in the order a touch would reach them now.
    std::vector<EventListener*> orderedListeners(EventListener::Type type) const;

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    void dispatchTouch(Phase phase, int id, Vec2 location);
    bool isLive(const EventListener* listener) const;
    Touch* touchFor(int id);
    void forgetTouch(int id);

    std::vector<EventListener*> listeners_;
    std::vector<Touch> touches_;
    bool enabled_ = true;
};

}  // namespace engine
