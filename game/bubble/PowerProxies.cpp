/*
 * Implements the special bubbles as reactions to events. Each handler filters on the event kind,
 * then asks the story screen to crush the owner, change its type or blast other bubbles. Crushes
 * and blasts can send further events to the same bubble, so several classes keep a flag or test
 * isPendingCrush to act once. Handlers that read owner need it attached before the first event.
 */
#include "game/bubble/PowerProxies.h"

#include "game/state/GameManage.h"
#include "game/bubble/Bubble.h"
#include "game/bubble/BubbleEvent.h"
#include "game/bubble/FallEffect.h"
#include "game/bubble/IceTables.h"
#include "game/bubble/StoryScreen.h"

#include <cstdlib>

namespace {
// Popping and falling are the two ways off the board that free a held creature.
bool poppedOrFell(const BubbleEvent& e) { return e.kind == BubbleEvent::kPopped || e.kind == BubbleEvent::kFell; }
}  // namespace

void BubbleProxy_RescueTarget::init() { countRescueTarget(1); }

void BubbleProxy_RescueTarget::onSetNewType() { countRescueTarget(-1); }

// A starred transparent bubble hears both the passing shot and its own crush
// right after; its one creature must be counted freed once.
void BubbleProxy_RescueTarget::freeCreatureOnce() {
    if (freed_) return;
    freed_ = true;
    createJieJiuBubble();
}

void BubbleProxy_TouMing::processBubbleEvent(BubbleEvent& event) {
    // The pending check keeps a bubble from being queued for crushing twice when more than one
    // pass is reported.
    if (event.kind != BubbleEvent::kPassedThrough || owner->isPendingCrush) return;
    if (StoryScreen* screen = story()) screen->push2PendingCrushArray(owner);
}

void BubbleProxy_BingKuai::processBubbleEvent(BubbleEvent& event) {
    if (event.kind == BubbleEvent::kNeighbourCrushed) queueTypeChange(iceTargetType(event.args[0].asInt()));
}

// Its own crush during the blast pops it again; the row goes once.
void BubbleProxy_ShanDian::processBubbleEvent(BubbleEvent& event) {
    if (event.kind != BubbleEvent::kPopped && event.kind != BubbleEvent::kShotLanded) return;
    StoryScreen* screen = story();
    if (!screen || blasted_) return;
    // Set before the blast starts, because the pop it causes can arrive while bubbleBlastRow is
    // still running.
    blasted_ = true;
    screen->bubbleBlastRow(owner);
}

void BubbleProxy_MuTou_WithStar::processBubbleEvent(BubbleEvent& event) {
    if (poppedOrFell(event)) freeCreatureOnce();
}

// The creature is freed on whichever comes first, a passing shot or a pop or fall. After a pass,
// the later pop reaches freeCreatureOnce again and does nothing.
void BubbleProxy_TouMing_WithStar::processBubbleEvent(BubbleEvent& event) {
    if (event.kind == BubbleEvent::kPassedThrough) {
        StoryScreen* screen = story();
        if (!screen || owner->isPendingCrush) return;
        screen->push2PendingCrushArray(owner);
        freeCreatureOnce();
    } else if (poppedOrFell(event)) {
        freeCreatureOnce();
    }
}

// A crushed neighbour of type 2 queues a change to 9. The possible results, 8 to 14, 19 and 20,
// are themselves rescue kinds, so the goal removed by onSetNewType is added back by the new
// proxy's init.
void BubbleProxy_BingKuai_WithStar::processBubbleEvent(BubbleEvent& event) {
    if (poppedOrFell(event))
        freeCreatureOnce();
    else if (event.kind == BubbleEvent::kNeighbourCrushed)
        queueTypeChange(starredIceTargetType(event.args[0].asInt()));
}

// Stone acts as an anchor like the top row: the marking starts from it and spreads through
// connected bubbles, so they count as held up.
void BubbleProxy_ShiTou::calcFallable() {
    if (StoryScreen* screen = story()) calcFallEffect(*screen, owner);
}

void BubbleProxy_Guanghuan::processBubbleEvent(BubbleEvent& event) {
    if (event.kind != BubbleEvent::kShotLanded) return;
    // For a landed shot the colour is read from args[1], while the pass-through and
    // crushed-neighbour handlers read args[0].
    if (StoryScreen* screen = story()) screen->bubbleBlastWithColor(owner, event.args[1].asInt());
}

// A bubble already waiting to be crushed has had its effect; a second touch
// (the shot stopped in that frame and the next one flies by) does nothing.
void BubbleProxy_Dead::processBubbleEvent(BubbleEvent& event) {
    if (event.kind != BubbleEvent::kPassedThrough || owner->isPendingCrush) return;
    StoryScreen* screen = story();
    if (!screen) return;
    playEffectAtCell("daoju_siwang", "daojusiwang");
    screen->setEffectPending(true);
    screen->push2PendingCrushArray(owner);
    GameManage::playSoundEffect("pp_siwang.mp3");
}

// Shared by the vortex and the copier. It doesn't test isPendingCrush itself, so callers must do
// so first. The shot is whatever getReadyBubble returns at that moment, and it is only flagged
// here, not removed.
void BubbleProxy_XuanWo::swallowShot() {
    StoryScreen* screen = story();
    if (!screen) return;
    playEffectAtCell("daoju_heidong", "daojuheidong", 1.5f);
    screen->setEffectPending(true);
    owner->setVisible(false);
    screen->push2PendingCrushArray(owner);
    if (Bubble* shot = screen->getReadyBubble()) shot->isSwallowed = true;
    GameManage::playSoundEffect("pp_xuanwo.mp3");
}

void BubbleProxy_XuanWo::processBubbleEvent(BubbleEvent& event) {
    if (event.kind == BubbleEvent::kPassedThrough && !owner->isPendingCrush) swallowShot();
}

void BubbleProxy_HuanCai::processBubbleEvent(BubbleEvent& event) {
    if (event.kind != BubbleEvent::kShotLanded && event.kind != BubbleEvent::kNeighbourCrushed) return;
    if (changed || !story()) return;
    // The remainder is 0 to 6, so adding 1 gives a plain colour from 1 to 7.
    queueTypeChange(1 + static_cast<int>(lrand48() % kColorCount));
    playEffectAtCell("daoju_caihong", "Animation1");
    // The type change is only queued, so this flag stops another event from queuing a second
    // colour before the first is applied.
    changed = true;
}

void BubbleProxy_Bomb::processBubbleEvent(BubbleEvent& event) {
    if (event.kind != BubbleEvent::kShotLanded) return;
    if (StoryScreen* screen = story()) screen->bombBubble(owner);
}

void BubbleProxy_Fuzhi::processBubbleEvent(BubbleEvent& event) {
    if (event.kind == BubbleEvent::kPassedThrough) {
        StoryScreen* screen = story();
        if (!screen || owner->isPendingCrush) return;
        BubbleEvent paint(BubbleEvent::kTakeColor);
        paint.args[0] = event.args[0].asInt();
        // Neighbours get the shot's colour as a kTakeColor event. Plain colour bubbles and other
        // copiers answer it by queuing a change to that type; the other classes in PowerProxies
        // ignore it.
        screen->sendEvent2SideBubbles(owner, paint);
        swallowShot();
    } else if (event.kind == BubbleEvent::kTakeColor) {
        queueTypeChange(event.args[0].asInt());
        playEffectAtCell("daoju_caihong", "Animation1");
    }
}

void BubbleProxy_YiSui::processBubbleEvent(BubbleEvent& event) {
    if (event.kind != BubbleEvent::kNeighbourCrushed || broken) return;
    StoryScreen* screen = story();
    if (!screen) return;
    // Set before the crush, so a neighbour event arriving during that call can't crush this bubble
    // again.
    broken = true;
    screen->direct_CrushBubble(owner);
    GameManage::playSoundEffect("pp_xuanwo.mp3");
}
