/*
 * Implements what colour bubbles do when events reach them: a plain one changes colour, a rescue
 * one frees its creature, and poison and bonus ones start a flight on the story screen. Events of
 * other kinds are ignored.
 */
#include "game/bubble/ColorProxies.h"

#include "game/bubble/Bubble.h"
#include "game/bubble/BubbleEvent.h"
#include "game/bubble/StoryScreen.h"

// For colour 3 this accepts types 3, 10, 24, 31 and 51.
bool BubbleProxy_ColorFamily::isSameType(BubbleType t) {
    return t == color_ || t == color_ + kJieJiuOffset || t == color_ + kDuOffset || t == color_ + kJiaXueOffset ||
           t == AnyColor;
}

void BubbleProxy_PlainColor::processBubbleEvent(BubbleEvent& event) {
    if (event.kind != BubbleEvent::kTakeColor) return;
    queueTypeChange(event.args[0].asInt());
    playEffectAtCell("daoju_caihong", "Animation1");
}

void BubbleProxy_JieJiuColor::init() { countRescueTarget(1); }

// The goal goes with the creature: whatever replaces it counts itself again.
void BubbleProxy_JieJiuColor::onSetNewType() { countRescueTarget(-1); }

void BubbleProxy_JieJiuColor::processBubbleEvent(BubbleEvent& event) {
    if (event.kind != BubbleEvent::kPopped && event.kind != BubbleEvent::kFell) return;
    if (freed_) return;
    // Set before the creature is made, so a later pop or fall event for this bubble stops at the
    // check above.
    freed_ = true;
    createJieJiuBubble();
}

void BubbleProxy_DuColor::processBubbleEvent(BubbleEvent& event) {
    if (event.kind != BubbleEvent::kPopped) return;
    if (StoryScreen* screen = story()) screen->flySomeEffect(owner, false);
}

void BubbleProxy_JiaXueColor::processBubbleEvent(BubbleEvent& event) {
    if (event.kind != BubbleEvent::kPopped) return;
    if (StoryScreen* screen = story()) screen->flySomeEffect(owner, true);
}
