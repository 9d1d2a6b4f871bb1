#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

/// Owns running actions, keyed to their targets, and steps them once a
/// frame. Actions may be added or removed (even their own) from inside a step.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    /// Steps every unpaused action by `dt` seconds. Actions added during
    /// this update start stepping next frame.
    void update(double dt);

private:
    struct Element {
        Node* target;
        std::vector<Action*> actions;  // null = removed during an update
        bool paused;
    };
    Element* find(Node* target) const;
    void detach(Element* element, std::size_t index);
    void purge();

    std::vector<Element*> elements_;
    std::unordered_map<Node*, Element*> byTarget_;
    bool updating_ = false;
};

}  // namespace engine
