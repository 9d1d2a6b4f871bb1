/*
 * Connects a launcher screen's touch and mouse events to callbacks supplied by that screen. Both
 * functions build a listener, move the callbacks into it and register it at the screen's scene
 * graph priority.
 */
#include "game/input/AimTouch.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Events.h"
#include "game/input/KeyAim.h"

// `keyAim` is captured by reference, so it must outlive the listener, whereas the callbacks are
// moved in and belong to it. Each callback must hold a function, since calling an empty
// std::function throws.
void addAimTouchListener(engine::Node* screen, KeyAim& keyAim, std::function<void(engine::Touch*)> moved,
                         std::function<void(engine::Touch*)> ended, std::function<void()> cancelled) {
    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&keyAim](engine::Touch*, engine::Event*) {
        keyAim.stop();
        // Returning true claims the touch; the move, end and cancel events follow for claimed
        // touches.
        return true;
    };
    touch->onTouchMoved = [moved = std::move(moved)](engine::Touch* t, engine::Event*) { moved(t); };
    touch->onTouchEnded = [ended = std::move(ended)](engine::Touch* t, engine::Event*) { ended(t); };
    touch->onTouchCancelled = [cancelled = std::move(cancelled)](engine::Touch*, engine::Event*) { cancelled(); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, screen);
}

// Unlike a touch, hovering does not stop the key aim here; that is left to `hovered`.
void addAimHoverListener(engine::Node* screen, std::function<void(engine::Vec2)> hovered) {
    auto* mouse = engine::EventListenerMouse::create();
    mouse->onMouseMoved = [hovered = std::move(hovered)](engine::Vec2 location, engine::Event*) { hovered(location); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(mouse, screen);
}
