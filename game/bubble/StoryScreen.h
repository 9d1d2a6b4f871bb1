#pragma once
#include "engine/base/Math.h"
#include "game/bubble/BubbleChange2Color.h"

class Bubble;
struct BubbleEvent;
class StepChangeListener;

namespace engine {
class Node;
}

/// What the story game screen offers to the bubbles' behaviour objects (and
/// to the game manager). The story screen implements it and stores itself in
/// gEnv->pStoryLayer while it exists; bubbles reach it only through that
/// pointer, so a bubble outside a story level acts on nothing.
class StoryScreen {
public:
    virtual ~StoryScreen() = default;

    /// Queues a change of kind, applied after the match step or the next crush.
    virtual void push2ChangeColorArray(BubbleChange2Color& change) = 0;
    /// Queues the bubble to be crushed during the next shot's flight.
    virtual void push2PendingCrushArray(Bubble* bubble) = 0;
    /// Plays a skeletal animation once at `position` (board space when `onBoard`).
    virtual void playArmatureEffect(const char* animationFile, const engine::Vec2& position, const char* movement,
                                    bool onBoard, float scale) = 0;
    /// Centre of a board cell in board space.
    virtual engine::Vec2 getPointByRowAndCol(int row, int col) = 0;
    /// The bubble in a board cell; null for an empty cell or one off the board.
    virtual Bubble* getBubbleAt(int row, int col) = 0;
    /// The plus-three (bonus) or minus-three flight from the bubble.
    virtual void flySomeEffect(Bubble* bubble, bool bonus) = 0;
    virtual void bombBubble(Bubble* bubble) = 0;
    virtual void bubbleBlastRow(Bubble* bubble) = 0;
    virtual void bubbleBlastWithColor(Bubble* bubble, int type) = 0;
    virtual void direct_CrushBubble(Bubble* bubble) = 0;
    virtual void spawnBubbleAround(Bubble* bubble) = 0;
    /// Delivers `event` to the behaviour object of each existing neighbour.
    virtual void sendEvent2SideBubbles(Bubble* bubble, BubbleEvent& event) = 0;
    virtual void AddStepChangeListener(StepChangeListener* listener) = 0;
    virtual void RemoveStepChangeListener(StepChangeListener* listener) = 0;
    /// One rescue goal freed.
    virtual void subPendingJieJiuCount() = 0;
    /// Shows the level's result popup (after an advert closed, or directly).
    virtual void showGameSuccessLayer() = 0;

    /// The node that holds the board's bubbles and board effects.
    virtual engine::Node* getBoardNode() = 0;
    /// Rescue goals still to free, and of the whole level.
    virtual int getPendingJieJiuCount() const = 0;
    virtual void setPendingJieJiuCount(int count) = 0;
    virtual int getAllJieJiuCount() const = 0;
    virtual void setAllJieJiuCount(int count) = 0;
    /// Set while a death or vortex effect plays; shooting waits for it.
    virtual void setEffectPending(bool pending) = 0;
    /// The bubble in the launcher, which is the shot while it flies; may be null.
    virtual Bubble* getReadyBubble() = 0;
};
