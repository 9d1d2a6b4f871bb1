#pragma once
#include "game/bubble/BubbleType.h"

class Bubble;
struct BubbleEvent;
class StoryScreen;

/// The behaviour of one kind of bubble beyond its picture. Owned by its
/// bubble; `owner` points back at it. Everything a proxy does to the game goes
/// through the story screen in gEnv->pStoryLayer and is skipped when there is none.
class BubbleProxy {
public:
    virtual ~BubbleProxy() = default;
    /// Called once right after the proxy is attached.
    virtual void init() {}
    /// Whether a bubble of type `t` counts as this bubble's colour.
    virtual bool isSameType(BubbleType t) {
        (void)t;
        return false;
    }
    virtual void processBubbleEvent(BubbleEvent& event) { (void)event; }
    /// Frees the creature held by the owner: sound, sparkles and the creature
    /// running off the board; the story screen counts it freed on the way.
    virtual void createJieJiuBubble();
    /// Called on the old proxy when its bubble changes type.
    virtual void onSetNewType() {}
    /// True when a flying shot goes through this bubble instead of stopping.
    virtual bool canPassThrough() { return false; }
    /// Called for every board bubble at the end of the story mode's fall check.
    virtual void calcFallable() {}
    /// True when row and area blasts may remove this bubble.
    virtual bool canBlast() { return true; }
    /// Called by the story screen after it placed the bubble on its board.
    virtual void postInit() {}
    /// A hook no part of the game calls.
    virtual void onRelease() {}

    /// The bubble that owns this proxy (not owned).
    Bubble* owner = nullptr;

protected:
    /// The running story screen, or null.
    static StoryScreen* story();
    /// Plays `file`/`movement` on the board at the owner's cell.
    void playEffectAtCell(const char* file, const char* movement, float scale = 1.0f);
    /// Queues the owner to become `type`.
    void queueTypeChange(int type);
    /// Counts one more rescue goal (`delta` 1) or one less (-1), in both counters.
    static void countRescueTarget(int delta);
};
