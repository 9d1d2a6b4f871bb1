/*
 * Keeps the registered listeners and passes touches, keys and pointer moves to them. Each dispatch
 * takes a sorted snapshot from orderedListeners, retains it, asks isLive just before calling a
 * listener, and releases the snapshot at the end, so callbacks may add or remove listeners freely.
 * Touches carry state between calls: touches_ remembers a finger from its start to its end, and
 * each listener holds the ids it claimed. Later phases of a touch go only to listeners holding its
 * id.
 */
#include "engine/core/EventDispatcher.h"

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

// The result belongs to the autorelease pool, which the Director clears at the end of a frame;
// registering the listener retains it beyond that.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

EventListenerMouse* EventListenerMouse::create() {
    auto* listener = new EventListenerMouse();
    listener->autorelease();
    return listener;
}

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// A listener can be registered once at a time; a second add is ignored until it is removed. The
// node is kept as a plain pointer that isLive follows, so its listeners must be removed before it
// is destroyed.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered) return;
    listener->retain();
    listener->registered = true;
    listener->sceneGraphNode = node;
    listener->fixedPriority = 0;
    // A listener added to a node that is not running stays silent until
    // resumeEventListenersForTarget is called for that node.
    listener->paused = !node->isRunning();
    listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->registered || priority == 0) return;
    listener->retain();
    listener->registered = true;
    listener->sceneGraphNode = nullptr;
    listener->fixedPriority = priority;
    listener->paused = false;
    listeners_.push_back(listener);
}

// Unknown and null listeners are ignored, as they are not found in the list.
void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    // A dispatch in progress may still hold this listener in its snapshot; the cleared flag makes
    // isLive skip it there.
    listener->registered = false;
    listener->sceneGraphNode = nullptr;
    // Comes last, because it may destroy the listener.
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    // Collected first, since removeEventListener erases from listeners_ and would invalidate the
    // loop over it.
    std::vector<EventListener*> doomed;
    for (EventListener* l : listeners_)
        if (l->sceneGraphNode == node) doomed.push_back(l);
    for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> doomed = listeners_;
    for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::pauseEventListenersForTarget(Node* node) {
    for (EventListener* l : listeners_)
        if (l->sceneGraphNode == node) l->paused = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* node) {
    for (EventListener* l : listeners_)
        if (l->sceneGraphNode == node) l->paused = false;
}

// Asked again before each callback, because an earlier one may have removed, disabled or paused
// the listener. The paused flag counts only for listeners tied to a node.
bool EventDispatcher::isLive(const EventListener* listener) const {
    if (!listener->registered || !listener->isEnabled()) return false;
    if (!listener->sceneGraphNode) return true;
    return !listener->paused && listener->sceneGraphNode->isRunning();
}

// Sorts three bands and joins them: priorities 5, -1 and -10 plus a node listener come out as -10,
// -1, node, 5. The sorts are stable, so equal priorities and listeners on one node keep their
// order of registration.
std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type) const {
    std::vector<EventListener*> below, graph, above;
    for (EventListener* l : listeners_) {
        if (l->getType() != type) continue;
        if (!l->sceneGraphNode) (l->fixedPriority < 0 ? below : above).push_back(l);
        else graph.push_back(l);
    }
    auto byPriority = [](EventListener* a, EventListener* b) { return a->fixedPriority < b->fixedPriority; };
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);

    // The scene is walked anew on each call, so changes in draw order count at once; with no node
    // listeners of this type the walk is skipped.
    if (!graph.empty()) {
        // Rank nodes by draw order in the running scene; the last drawn is asked first.
        std::unordered_map<Node*, int> drawIndex;
        int index = 0;
        if (Node* scene = Director::getInstance().getRunningScene())
            scene->walkInDrawOrder([&](Node* n) { drawIndex[n] = index++; }, true);
        auto rank = [&](EventListener* l) {
            auto it = drawIndex.find(l->sceneGraphNode);
            // Nodes the walk did not reach rank -1 and sort behind all drawn ones.
            return it == drawIndex.end() ? -1 : it->second;
        };
        std::stable_sort(graph.begin(), graph.end(),
                         [&](EventListener* a, EventListener* b) { return rank(a) > rank(b); });
    }
    std::vector<EventListener*> ordered = below;
    ordered.insert(ordered.end(), graph.begin(), graph.end());
    ordered.insert(ordered.end(), above.begin(), above.end());
    return ordered;
}

// The pointer leads into touches_ and is valid only until that vector changes, which is why
// dispatchTouch copies the touch before running callbacks.
Touch* EventDispatcher::touchFor(int id) {
    for (Touch& t : touches_)
        if (t.getId() == id) return &t;
    return nullptr;
}

void EventDispatcher::forgetTouch(int id) {
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.getId() == id; }),
                   touches_.end());
}

void EventDispatcher::dispatchTouchBegan(int id, Vec2 location) { dispatchTouch(Phase::Began, id, location); }
void EventDispatcher::dispatchTouchMoved(int id, Vec2 location) { dispatchTouch(Phase::Moved, id, location); }
void EventDispatcher::dispatchTouchEnded(int id, Vec2 location) { dispatchTouch(Phase::Ended, id, location); }
void EventDispatcher::dispatchTouchCancelled(int id, Vec2 location) {
    dispatchTouch(Phase::Cancelled, id, location);
}

// While the dispatcher is disabled all phases are dropped, ends included, so a touch and its
// claims can outlive the finger.
void EventDispatcher::dispatchTouch(Phase phase, int id, Vec2 location) {
    if (!enabled_) return;
    if (phase == Phase::Began) {
        // An id still on record, say because its end was dropped, starts afresh; otherwise
        // touchFor would find the old entry.
        forgetTouch(id);
        touches_.emplace_back();
        touches_.back().begin(id, location);
    } else {
        if (!touchFor(id)) return;  // a move or end of a touch that never began
        touchFor(id)->moveTo(location);
    }
    // Work on a copy so that listeners can be added or removed by callbacks.
    Touch touch = *touchFor(id);
    std::vector<EventListener*> order = orderedListeners(EventListener::Type::TouchOneByOne);
    // Keeps listeners that a callback removes alive until the loop is done with them.
    for (EventListener* l : order) l->retain();

    Event event;
    for (EventListener* base : order) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        auto claimed = std::find(l->claimedTouches.begin(), l->claimedTouches.end(), id);
        const bool hasClaim = claimed != l->claimedTouches.end();
        if (phase == Phase::Began) {
            if (!isLive(l) || !l->onTouchBegan) continue;
            event.setCurrentTarget(l->sceneGraphNode);
            if (l->onTouchBegan(&touch, &event)) {
                // A claim left over from an earlier touch with the same id is reused, so the id is
                // listed once.
                if (!hasClaim) l->claimedTouches.push_back(id);
                // Swallowing takes effect only with a claim: a swallowing listener that answers
                // false lets the touch go on to those below it.
                if (l->isSwallowTouches()) break;
            }
        } else {
            if (!hasClaim) continue;
            // Dropped before the liveness check, so a paused or disabled listener does not keep a
            // claim on an id that may be used again.
            if (phase == Phase::Ended || phase == Phase::Cancelled) l->claimedTouches.erase(claimed);
            if (!isLive(l)) continue;
            event.setCurrentTarget(l->sceneGraphNode);
            if (phase == Phase::Moved && l->onTouchMoved) l->onTouchMoved(&touch, &event);
            if (phase == Phase::Ended && l->onTouchEnded) l->onTouchEnded(&touch, &event);
            if (phase == Phase::Cancelled && l->onTouchCancelled) l->onTouchCancelled(&touch, &event);
            if (l->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }
    for (EventListener* l : order) l->release();
    // Done after the callbacks, as the touch is on record until its end has been delivered.
    if (phase == Phase::Ended || phase == Phase::Cancelled) forgetTouch(id);
}

// Keys have no claims: each live listener hears the event in order until one stops it.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    std::vector<EventListener*> order = orderedListeners(EventListener::Type::Keyboard);
    for (EventListener* l : order) l->retain();
    Event event;
    for (EventListener* base : order) {
        if (!isLive(base)) continue;
        auto* l = static_cast<EventListenerKeyboard*>(base);
        // One Event serves the whole loop, so its target must be set anew for each listener, while
        // a stop carries over.
        event.setCurrentTarget(l->sceneGraphNode);
        if (pressed && l->onKeyPressed) l->onKeyPressed(key, &event);
        if (!pressed && l->onKeyReleased) l->onKeyReleased(key, &event);
        if (event.isStopped()) break;
    }
    for (EventListener* l : order) l->release();
}

// Leaves touches_ alone, so hovering never creates or moves a touch.
void EventDispatcher::dispatchMouseMoved(Vec2 location) {
    if (!enabled_) return;
    std::vector<EventListener*> order = orderedListeners(EventListener::Type::Mouse);
    for (EventListener* l : order) l->retain();
    Event event;
    for (EventListener* base : order) {
        if (!isLive(base)) continue;
        auto* l = static_cast<EventListenerMouse*>(base);
        event.setCurrentTarget(l->sceneGraphNode);
        if (l->onMouseMoved) l->onMouseMoved(location, &event);
        if (event.isStopped()) break;
    }
    for (EventListener* l : order) l->release();
}

}  // namespace engine
