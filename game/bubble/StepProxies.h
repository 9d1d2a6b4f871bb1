#pragma once
#include "game/bubble/BubbleProxy.h"
#include "game/bubble/StepChangeListener.h"

namespace engine {
class LabelAtlas;
class Node;
}  // namespace engine

/// Base of the proxies told after every shot: they register with the story
/// screen when placed and unregister when popped, dropped, changed into
/// another kind or destroyed (so the screen never calls a proxy that is gone).
class BubbleProxy_StepListener : public BubbleProxy, public StepChangeListener {
public:
    ~BubbleProxy_StepListener() override;
    void processBubbleEvent(BubbleEvent& event) override;
    void onSetNewType() override;

protected:
    void registerForSteps();
    void unregisterFromSteps();

private:
    StoryScreen* registeredWith_ = nullptr;
};

/// Countdown clock: after `count` shots it dies and ends the level's shots.
class BubbleProxy_DaoJiShi : public BubbleProxy_StepListener {
public:
    explicit BubbleProxy_DaoJiShi(int startCount) : count(startCount) {}
    void postInit() override;
    void OnStep() override;

    /// Shots left.
    int count;
    /// The number shown on the bubble (a child of the owner).
    engine::LabelAtlas* label = nullptr;
    /// The ringing clock animation, shown for the last two shots (a child of the owner).
    engine::Node* clock = nullptr;
};

/// Germ: puts a new bubble next to itself after every shot.
class BubbleProxy_FenLie : public BubbleProxy_StepListener {
public:
    void postInit() override;
    void OnStep() override;
};
