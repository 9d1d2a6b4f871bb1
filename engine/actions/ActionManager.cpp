/*
 * Keeps running actions grouped by target node and steps them frame by frame. The element list
 * sets the stepping order, while a map leads from a target to its element. Removal stops an action
 * and leaves null in its slot, so indexes stay valid while update walks the vectors; purge later
 * squeezes out the nulls and deletes empty elements. The manager holds one reference to each
 * action from addAction until detach.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
    purge();
}

ActionManager::Element* ActionManager::find(Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        // The paused argument counts only for a new element; an existing one keeps its own flag.
        element = new Element{target, {}, paused};
        elements_.push_back(element);
        byTarget_[target] = element;
    }
    // Adding an action this target already holds changes nothing: it is neither retained twice nor
    // restarted.
    if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) return;
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::detach(Element* element, std::size_t index) {
    Action* action = element->actions[index];
    if (!action) return;
    // The slot is cleared before stop() runs, so a removal made from inside stop() finds null here
    // and cannot release the action twice.
    element->actions[index] = nullptr;
    action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (Element* element : elements_) {
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i] == action) {
                detach(element, i);
                if (!updating_) purge();
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            detach(element, i);
            break;
        }
    }
    if (!updating_) purge();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) detach(element, i);
    // Forget the target at once: a new node may be born at the same address
    // before the purge.
    byTarget_.erase(target);
    // A null target marks the element as dead: update skips it and purge deletes it. An action
    // added for the same address meanwhile gets a fresh element.
    element->target = nullptr;
    if (!updating_) purge();
}

void ActionManager::removeAllActions() {
    for (Element* element : elements_)
        for (std::size_t i = 0; i < element->actions.size(); ++i) detach(element, i);
    if (!updating_) purge();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    Element* element = find(target);
    if (!element) return nullptr;
    for (Action* action : element->actions)
        if (action && action->getTag() == tag) return action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    // Slots nulled during an update are still in the vector, so size() would count too many.
    return std::count_if(element->actions.begin(), element->actions.end(), [](Action* a) { return a != nullptr; });
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

void ActionManager::update(double dt) {
    updating_ = true;
    // Sizes are taken up front and slots read by index, because a step may append to either vector
    // and move its storage.
    const std::size_t elementCount = elements_.size();
    for (std::size_t e = 0; e < elementCount; ++e) {
        Element* element = elements_[e];
        if (element->paused || !element->target) continue;
        // Keep the target alive while its actions run: one may remove it.
        Node* target = element->target;
        target->retain();
        const std::size_t actionCount = element->actions.size();
        for (std::size_t i = 0; i < actionCount; ++i) {
            Action* action = element->actions[i];
            if (!action) continue;
            // Removing an action from inside its own step drops the manager's reference, so this
            // one keeps the object alive until step returns.
            action->retain();
            action->step(dt);
            // An action that removed itself has left null in its slot, so it is not detached a
            // second time.
            if (element->actions[i] == action && action->isDone()) detach(element, i);
            action->release();
            if (element->paused) break;
        }
        target->release();
    }
    updating_ = false;
    purge();
}

void ActionManager::purge() {
    auto keep = [](Element* element) {
        element->actions.erase(std::remove(element->actions.begin(), element->actions.end(), nullptr),
                               element->actions.end());
        return element->target != nullptr && !element->actions.empty();
    };
    std::vector<Element*> alive;
    alive.reserve(elements_.size());
    for (Element* element : elements_) {
        if (keep(element)) {
            alive.push_back(element);
        } else {
            // Dead elements have a null target and match no map entry, so a newer element for the
            // old address stays registered.
            auto it = byTarget_.find(element->target);
            if (it != byTarget_.end() && it->second == element) byTarget_.erase(it);
            delete element;
        }
    }
    elements_.swap(alive);
}

}  // namespace engine
