// What the special bubbles do to the field through the story screen: events
// to the neighbours, the three work lists (colour changes, bubbles crushed
// during the next shot, falling bubbles), and the bomb, lightning, halo,
// fragile bubble and germ.
#include "engine/actions/Actions.h"
#include "game/bubble/Bubble.h"
#include "game/bubble/BubbleEvent.h"
#include "game/bubble/BubbleProxy.h"
#include "game/state/GameManage.h"
#include "game/story/BubbleStoryLayer.h"
#include "game/story/StoryArt.h"
#include "game/story/StoryRules.h"

#include <algorithm>

using engine::Vec2;

namespace {

constexpr int kPointsZOrder = 35;
const Vec2 kPopupOffset(-20, 168);

}  // namespace

void BubbleStoryLayer::sendEvent2SideBubbles(Bubble* bubble, BubbleEvent& event) {
    // A bubble whose row and column lie outside the grid tells nobody. The neighbours all get the
    // same event object by reference, so what one handler writes into it, the next one sees.
    if (!bubble || !config_.geometry.contains(bubble->row, bubble->col)) return;
    for (const BoardCell& cell : StoryRules::neighbourCells(config_.geometry, {bubble->row, bubble->col})) {
        // Looked up one at a time, because a handler may remove a neighbour whose turn is still to
        // come.
        Bubble* neighbour = getBubbleAt(cell.row, cell.col);
        if (neighbour && neighbour->getProxy()) neighbour->getProxy()->processBubbleEvent(event);
    }
}

void BubbleStoryLayer::getAroundBubble(Bubble* bubble, std::vector<Bubble*>& out) {
    // Only collects, without sending anything. It appends to out and does not clear it, so a
    // caller that reuses a vector keeps the earlier entries.
    if (!bubble || !config_.geometry.contains(bubble->row, bubble->col)) return;
    for (const BoardCell& cell : StoryRules::neighbourCells(config_.geometry, {bubble->row, bubble->col})) {
        Bubble* neighbour = getBubbleAt(cell.row, cell.col);
        if (neighbour && neighbour->getProxy()) out.push_back(neighbour);
    }
}

// --- the lists ------------------------------------------------------------------

void BubbleStoryLayer::push2ChangeColorArray(BubbleChange2Color& change) {
    if (!change.bubble) return;
    // The first change queued for a bubble wins; a second one is dropped as long as the first is
    // in the list.
    for (const BubbleChange2Color& queued : changeColorList_)
        if (queued.bubble == change.bubble) return;
    changeColorList_.push_back(change);
}

void BubbleStoryLayer::removeFromChangeColorArray(Bubble* bubble) {
    auto it = std::find_if(changeColorList_.begin(), changeColorList_.end(),
                           [bubble](const BubbleChange2Color& c) { return c.bubble == bubble; });
    if (it != changeColorList_.end()) changeColorList_.erase(it);
}

void BubbleStoryLayer::push2PendingCrushArray(Bubble* bubble) {
    if (!bubble) return;
    // A bubble is listed once, however often it is pushed. removeFromPendingCrushArray erases a
    // single entry, so a duplicate could outlive the bubble it points to.
    if (std::find(pendingCrushList_.begin(), pendingCrushList_.end(), bubble) == pendingCrushList_.end())
        pendingCrushList_.push_back(bubble);
    bubble->isPendingCrush = true;
}

void BubbleStoryLayer::removeFromPendingCrushArray(Bubble* bubble) {
    auto it = std::find(pendingCrushList_.begin(), pendingCrushList_.end(), bubble);
    if (it == pendingCrushList_.end()) return;
    pendingCrushList_.erase(it);
    bubble->isPendingCrush = false;
}

void BubbleStoryLayer::add2DownArray(Bubble* bubble) {
    // Whatever is added has to end in crushBubble or direct_CrushBubble, which take it out again.
    // While one entry is left, the won popup does not come and a lost level is not declared.
    if (bubble && std::find(downList_.begin(), downList_.end(), bubble) == downList_.end()) downList_.push_back(bubble);
}

void BubbleStoryLayer::removeFromDownArray(Bubble* bubble) {
    downList_.erase(std::remove(downList_.begin(), downList_.end(), bubble), downList_.end());
}

// --- area effects ------------------------------------------------------------------

namespace {

// Schedules `victim`'s crush after `delay`, worth 10, taken out of the searches at once.
void scheduleBlast(Bubble* victim, float delay, const std::function<void(Bubble*)>& crush) {
    // Overwrites whatever score the bubble had. A caller that wants another value must set it
    // after this call, as the lightning and the halo do.
    victim->score = 10;
    victim->isRemoving = true;
    // Ends the victim's motion and any crush already timed on it, so that only the one set here
    // runs.
    victim->stopAllActions();
    victim->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                               engine::CallFunc::create([victim, crush] { crush(victim); })));
}

}  // namespace

void BubbleStoryLayer::showBlastScore(int bubbleCount) {
    const int value = StoryRules::getScore(bubbleCount);
    // The popup waits for removeDelay_, which deleteTheSameBubble builds up for its group: a group
    // of three leaves it at 0.15 s. A value of 0 shows no popup.
    if (value > 0) runLater(removeDelay_, [this, value] { animScore(readyBubblePos_ + kPopupOffset, value, true); });
}

void BubbleStoryLayer::blastTimedVictims(const std::vector<StoryRules::TimedCell>& victims, float fallDelay) {
    auto crush = [this](Bubble* b) { crushBubble(b, false); };
    for (const StoryRules::TimedCell& victim : victims) {
        // Taken from the board now, but crushed only after its own delay. A cell that is empty by
        // this time is passed over.
        Bubble* x = takeBubble(victim.cell.row, victim.cell.col);
        if (!x) continue;
        // It must leave the pending list as well, or the next flying frame would crush it before
        // its time.
        removeFromPendingCrushArray(x);
        scheduleBlast(x, victim.delay, crush);
    }
    // The source bubble counts with its victims.
    showBlastScore(1 + static_cast<int>(victims.size()));
    fallCheckLater(fallDelay);
}

void BubbleStoryLayer::bombBubble(Bubble* bomb) {
    if (!bomb) return;
    // The position is copied and the set collected while the board is still whole; the bomb's own
    // cell is cleared only after that.
    const BoardCell centre{bomb->row, bomb->col};
    playArmatureEffect("zhadan", getPointByRowAndCol(centre.row, centre.col), "Animation1", true, 3.0f);
    GameManage::playSoundEffect("pp_bomb.mp3");
    // Every board bubble has a behaviour object, so the occupied cells are the bubbles around.
    std::vector<Bubble*> set;
    for (const BoardCell& cell : StoryRules::bombBlastSet(config_.geometry, model_, centre))
        if (Bubble* b = getBubbleAt(cell.row, cell.col)) set.push_back(b);
    auto crush = [this](Bubble* b) { crushBubble(b, false); };
    // The bomb is part of its own set and scores like the rest.
    scheduleBlast(bomb, 0.05f, crush);
    clearCellOf(bomb);
    for (Bubble* x : set) {
        // The bomb already has its crush timed above, so it is skipped here. Bubbles that cannot
        // be blasted stay in their cells and keep any pending crush.
        if (x == bomb || !x->getProxy() || !x->getProxy()->canBlast()) continue;
        // Distance is rows plus columns: a bubble 2 rows and 1 column away has d = 3, and its wait
        // is bombDelay(3).
        const int d = std::abs(x->row - centre.row) + std::abs(x->col - centre.col);
        removeFromPendingCrushArray(x);
        clearCellOf(x);
        scheduleBlast(x, StoryRules::bombDelay(d), crush);
    }
    if (set.empty()) return;
    showBlastScore(static_cast<int>(set.size()));
    // Support is checked once for the whole blast, 0.31 s after it starts, and not after each
    // victim.
    fallCheckLater(0.31f);
}

void BubbleStoryLayer::bubbleBlastRow(Bubble* lightning) {
    if (!lightning) return;
    const BoardCell centre{lightning->row, lightning->col};
    auto crush = [this](Bubble* b) { crushBubble(b, false); };
    // scheduleBlast sets the score to 10, so the lightning's own score is kept here and put back
    // after the call.
    const int ownScore = lightning->score;
    scheduleBlast(lightning, 0.025f, crush);
    lightning->score = ownScore;
    const Vec2 at = getPointByRowAndCol(centre.row, centre.col);
    for (const char* movement : {"circleanim", "leftanim", "rightanim"})
        playArmatureEffect("shandian_1", at, movement, true, 1.0f);
    GameManage::playSoundEffect("pp_shandian.mp3");
    // Cleared before the victims are searched, so the lightning is not found as a victim of its
    // own blast.
    clearCellOf(lightning);
    float last = 0.0f;
    const auto victims = StoryRules::lightningVictims(
        model_, centre,
        [this](BoardCell c) {
            // Empty cells and bubbles that cannot be blasted are turned down here, so they are not
            // offered as victims.
            Bubble* b = getBubbleAt(c.row, c.col);
            return b && b->getProxy() && b->getProxy()->canBlast();
        },
        last);
    // lightningVictims fills in last, and the support check follows 0.06 s after it: a last of 0.2
    // gives 0.26 s.
    blastTimedVictims(victims, static_cast<float>(static_cast<double>(last) + 0.06));
}

void BubbleStoryLayer::bubbleBlastWithColor(Bubble* halo, int type) {
    if (!halo) return;
    auto crush = [this](Bubble* b) { crushBubble(b, false); };
    scheduleBlast(halo, 0.025f, crush);
    // The halo itself pays nothing, yet blastTimedVictims still counts it for the group bonus:
    // four victims give getScore(5).
    halo->score = 0;
    clearCellOf(halo);
    float last = 0.0f;
    const auto victims = StoryRules::haloVictims(
        model_,
        [this, type](BoardCell c) {
            Bubble* b = getBubbleAt(c.row, c.col);
            // The bubble's behaviour object decides whether it matches the colour; comparing
            // getType() here would pass over its answer.
            return b && b->getProxy() && b->getProxy()->isSameType(static_cast<BubbleType>(type));
        },
        last);
    blastTimedVictims(victims, last);
}

void BubbleStoryLayer::direct_CrushBubble(Bubble* bubble) {
    // Crushes on the spot for a fixed 10 points. Unlike crushBubble it sends nothing to the
    // neighbours and does not apply the queued colour changes, so the crush does not spread to
    // them from here.
    if (!bubble) return;
    // The popped event may lead to the bubble's removal; this reference keeps it valid down to the
    // release at the end.
    bubble->retain();
    GameManage::playSoundEffect("clearbubble.wav");
    if (BubbleProxy* proxy = bubble->getProxy()) {
        BubbleEvent popped(BubbleEvent::kPopped);
        proxy->processBubbleEvent(popped);
    }
    bubble->score = 10;
    // Only a visible bubble on the board scores. Its position is already in board space, so no
    // conversion is needed as in crushBubble.
    if (bubble->isVisible() && bubble->getParent() == boardNode_) {
        const Vec2 at = bubble->getPosition();
        playArmatureEffect("tx_pt1", at, "Animation1", true, 1.2f);
        addScore(10);
        boardNode_->addChild(StoryArt::createPointsPicture("xiaochushuzi_10.png", at, true), kPointsZOrder);
    }
    clearCellOf(bubble);
    removeFromDownArray(bubble);
    removeFromChangeColorArray(bubble);
    removeFromPendingCrushArray(bubble);
    bubble->removeFromParent();
    bubble->release();
}

void BubbleStoryLayer::spawnBubbleAround(Bubble* germ) {
    if (!germ) return;
    BoardCell target;
    // With no target cell to be had, the germ does nothing and isSpawning_ stays as it was.
    if (!StoryRules::germTarget(config_.geometry, model_, {germ->row, germ->col}, target)) return;
    Bubble* spawned = randomPaoPao();
    putBubble(spawned, target.row, target.col);
    boardNode_->addChild(spawned, kBoardZOrder);
    // Comes after putBubble and addChild, so the behaviour object starts with its bubble already
    // in its cell and under its parent.
    if (BubbleProxy* proxy = spawned->getProxy()) proxy->postInit();
    isSpawning_ = true;
    // The same 0.3 s as the move and the growth below. Change them together, or the flag no longer
    // ends when the bubble arrives.
    runLater(0.3f, [this] { isSpawning_ = false; });
    // The new bubble already holds its target cell; only its picture starts at the germ, at a
    // fifth of its size, and grows to full size on the way.
    spawned->setPosition(getPointByRowAndCol(germ->row, germ->col));
    spawned->setScale(0.2f);
    spawned->runAction(engine::Spawn::create(engine::MoveTo::create(0.3, getPointByRowAndCol(target.row, target.col)),
                                             engine::ScaleTo::create(0.3, 1.0f)));
}
