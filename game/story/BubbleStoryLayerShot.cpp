// One story shot from flight to its consequences: flying (bubbles that let it
// pass are told, the pending-crush list goes), the heart of the first landing,
// snapping into a cell with the ripple, the landing events, the group removed
// one bubble every 0.05 s (or a miss), the fall, and the queue advancing once.
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "game/board/MatchOutcome.h"
#include "game/bubble/BubbleRipple.h"
#include "game/board/SnapSearch.h"
#include "game/board/SupportSweep.h"
#include "game/bubble/Bubble.h"
#include "game/bubble/BubbleDrop.h"
#include "game/bubble/BubbleEvent.h"
#include "game/bubble/BubbleProxy.h"
#include "game/player/PlayerDataManager.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"
#include "game/story/BubbleStoryLayer.h"
#include "game/story/StoryArt.h"
#include "game/story/StoryRules.h"

using engine::Vec2;

namespace {

constexpr int kPointsZOrder = 35;
constexpr int kFailZOrder = 1000;
// Gap between two bubbles of a matched group; kDropInterval is the same for falling ones.
constexpr float kRemovalInterval = 0.05f;
constexpr float kDropInterval = 0.02f;
// Added to readyBubblePos_ for the bonus popups. The special bubbles' code has its own copy with
// the same value; change both together, or the popups no longer appear in one place.
const Vec2 kPopupOffset(-20, 168);

}  // namespace

void BubbleStoryLayer::update(float) {
    // Runs each frame during a flight. With no flight or no bubble there is nothing left to move,
    // so it stops its own updates.
    if (!flight_ || !readyBubble_) {
        unscheduleUpdate();
        flight_.reset();
        return;
    }
    Bubble* shot = readyBubble_;
    const FlightFrame frame = flight_->step(model_, kinds_, getBoardOffsetY());
    shot->setPosition(frame.position);
    for (const BoardCell& cell : frame.contact.passed) {
        // Each cell is looked up when its turn comes, so a bubble removed by an earlier event of
        // this loop is skipped.
        Bubble* passed = getBubbleAt(cell.row, cell.col);
        if (!passed || !passed->getProxy()) continue;
        BubbleEvent event(BubbleEvent::kPassedThrough);
        event.args[0] = static_cast<int>(shot->getType());
        passed->getProxy()->processBubbleEvent(event);
    }
    const bool stopped = frame.contact.contact != ShotContact::None;
    // The list is crushed on flying frames but not on the frame of a normal landing. What is
    // queued by then stays on the board for this match and goes when the next shot flies.
    if (!stopped || shot->isSwallowed) crushPendingList();
    if (shot->isSwallowed) {
        // Swallowed: it never lands; the shot still counts.
        unscheduleUpdate();
        flight_.reset();
        real_ = Vec2();
        readyBubble_ = nullptr;
        shot->removeFromParent();
        // A swallowed shot never reaches deleteTheSameBubble, so the fall check and the queue's
        // advance are done here.
        downBubble();
        changeWaitToReady();
        correctBubbleNodeUpValue();
        return;
    }
    if (!stopped) return;
    unscheduleUpdate();
    flight_.reset();
    real_ = Vec2();
    correctReadyPosition();
}

void BubbleStoryLayer::takeHeart() {
    // Takes one heart however many shots land. correctReadyPosition calls this before it looks for
    // a cell, so a shot that finds none costs the heart too.
    if (heartTaken_) return;
    heartTaken_ = true;
    if (gEnv->pPlayerDataManager) gEnv->pPlayerDataManager->GetPlayerMiscData().AddEnergy(-1);
}

void BubbleStoryLayer::failShot() {
    // The same bubble goes back to the launcher and the queue does not advance. Both flags at the
    // end must be reset, or the player could not shoot it again.
    readyBubble_->setPosition(readyBubblePos_);
    engine::Sprite* fail = StoryArt::createPicture("fasheshibai.png");
    fail->setPosition(readyBubblePos_ + Vec2(0, 156));
    fail->setOpacity(0);
    fail->runAction(engine::Sequence::create(engine::FadeIn::create(0.3), engine::DelayTime::create(0.68),
                                             engine::FadeOut::create(0.2), engine::RemoveSelf::create()));
    addChild(fail, kFailZOrder);
    canShoot_ = true;
    shotInProgress_ = false;
}

void BubbleStoryLayer::correctReadyPosition() {
    takeHeart();
    Bubble* shot = readyBubble_;
    // The shot flies in layer space while snapping works in board space: at y 700 with a board
    // offset of 50, the impact is at 650.
    const Vec2 impact = shot->getPosition() - Vec2(0, getBoardOffsetY());
    const SnapResult snap = findSnapCell(config_, model_, impact);
    if (!snap.found) {
        failShot();
        return;
    }
    const BoardCell cell = snap.cell;
    // A new bubble of the same type, placed under boardNode_, replaces the flying one. It starts
    // at the point of impact, so the exchange does not show as a jump.
    Bubble* landed = Bubble::initWithType(shot->getType());
    landed->setPosition(impact);
    putBubble(landed, cell.row, cell.col);
    boardNode_->addChild(landed, kBoardZOrder);
    shot->removeFromParent();
    // From here until deleteTheSameBubble clears it, readyBubble_ points to a bubble on the board.
    // Code that empties the launcher therefore has to test the parent first.
    readyBubble_ = landed;

    const Vec2 centre = config_.geometry.pointOf(cell);
    const Vec2 ownPush = runBubbleRipple(config_, model_, cell, impact,
                                         [this](BoardCell c) { return getBubbleAt(c.row, c.col); });
    // readyAction runs after 0.06 s, when the bubble is centred; the push and the return take 0.2
    // s more. The callback holds the cell and not the bubble, so readyAction works with whatever
    // stands there by then.
    landed->runAction(engine::Sequence::create(engine::MoveTo::create(0.06, centre),
                                               engine::CallFunc::create([this, cell] { readyAction(cell); }),
                                               engine::MoveTo::create(0.1, centre + ownPush),
                                               engine::MoveTo::create(0.1, centre)));
}

void BubbleStoryLayer::readyAction(BoardCell landing) {
    canShoot_ = false;
    for (const auto& row : board_)
        for (Bubble* bubble : row)
            if (bubble) bubble->setIsMove(false);
    Bubble* shot = getBubbleAt(landing.row, landing.col);
    if (shot) {
        // The type is read before the events, as a handler may change the bubble. The retain below
        // keeps the object usable until the neighbours have been told, even if its own event
        // removes it.
        const int shotType = static_cast<int>(shot->getType());
        shot->retain();
        if (BubbleProxy* proxy = shot->getProxy()) {
            BubbleEvent own(BubbleEvent::kShotLanded);
            own.args[0] = landing.row;
            own.args[1] = landing.col;
            proxy->processBubbleEvent(own);
        }
        BubbleEvent around(BubbleEvent::kShotLanded);
        // Same kind of event, different arguments: the shot itself gets its row and column, the
        // neighbours get the row and the shot's type.
        around.args[0] = landing.row;
        around.args[1] = shotType;
        sendEvent2SideBubbles(shot, around);
        shot->release();
    }
    deleteTheSameBubble(landing);
    // Colour changes still queued wait until the match is worked out, so a recoloured bubble
    // neither joins nor leaves this shot's group.
    if (!changeColorList_.empty()) applyChangeColorList();
}

void BubbleStoryLayer::deleteTheSameBubble(BoardCell landing) {
    // Starts as true and turns false with the first bubble taken, so at the end of the method it
    // tells whether any removal was scheduled.
    canShoot_ = true;
    const MatchOutcome outcome = resolveLanding(config_, model_, kinds_, landing);
    if (!outcome.removed) {
        GameManage::playSoundEffect("noclearbubble.wav");
        readyBubble_ = nullptr;
        downBubble();
        changeWaitToReady();
        correctBubbleNodeUpValue();
        return;
    }
    readyBubble_ = nullptr;
    pendingRemovals_ = 0;
    removeDelay_ = 0.0f;
    int count = 0;
    for (const ScoredCell& removal : outcome.removals) {
        Bubble* bubble = takeBubble(removal.cell.row, removal.cell.col);
        if (!bubble) continue;
        canShoot_ = false;
        ++pendingRemovals_;
        ++count;
        bubble->score = 10;
        bubble->isRemoving = true;
        bubble->runAction(engine::Sequence::create(engine::DelayTime::create(removeDelay_),
                                                   engine::CallFunc::create([this, bubble] { deleteBubble(bubble); })));
        // Three bubbles go at 0, 0.05 and 0.10 s and leave removeDelay_ at 0.15, which is when the
        // bonus appears.
        removeDelay_ += kRemovalInterval;
    }
    const int bonus = StoryRules::getScore(count);
    if (bonus > 0) runLater(removeDelay_, [this, bonus] { animScore(readyBubblePos_ + kPopupOffset, bonus, true); });
    shineParticles(0.1f);
    // Nothing was taken, so no deleteBubble call will come to advance the queue; it is done here
    // instead.
    if (canShoot_) {
        downBubble();
        changeWaitToReady();
        correctBubbleNodeUpValue();
    }
}

void BubbleStoryLayer::deleteBubble(Bubble* bubble) {
    if (!bubble) return;
    crushBubble(bubble, false);
    // Bubbles that lost their support start to fall after each pop, not only after the last one.
    downBubble();
    // Only the call that brings the count to 0 advances the queue: with three removals, the third.
    // Each counted removal must get here, or the launcher stays locked.
    if (--pendingRemovals_ == 0) {
        canShoot_ = true;
        changeWaitToReady();
        correctBubbleNodeUpValue();
    }
}

void BubbleStoryLayer::crushBubble(Bubble* bubble, bool fell) {
    if (!bubble) return;
    // Kept alive while its events run: they may reach back into the lists.
    bubble->retain();
    GameManage::playSoundEffect("clearbubble.wav");
    clearCellOf(bubble);
    if (StoryRules::holdsCreature(bubble->getType())) {
        // Its creature counts a little later; the lost-level test waits for it.
        ++rescuesOnTheWay_;
        runLater(0.35f, [this] { --rescuesOnTheWay_; });
    }
    if (BubbleProxy* proxy = bubble->getProxy()) {
        BubbleEvent event(fell ? BubbleEvent::kFell : BubbleEvent::kPopped);
        proxy->processBubbleEvent(event);
    }
    // Launcher bubbles (the bonus throws) have no neighbours.
    if (bubble->getParent() == boardNode_) {
        BubbleEvent neighbour(BubbleEvent::kNeighbourCrushed);
        neighbour.args[0] = static_cast<int>(bubble->getType());
        sendEvent2SideBubbles(bubble, neighbour);
    }
    // Visibility and score are read after the events, so a handler can still change both; a hidden
    // bubble earns nothing. The bubble may hang on the layer or on the board, hence the way
    // through world space.
    if (bubble->isVisible() && bubble->getParent()) {
        const Vec2 world = bubble->getParent()->convertToWorldSpace(bubble->getPosition());
        const Vec2 at = boardNode_->convertToNodeSpace(world);
        playArmatureEffect("tx_pt1", at, "Animation1", true, 1.2f);
        addScore(bubble->score);
        boardNode_->addChild(StoryArt::createPointsPicture("xiaochushuzi.png", at, false), kPointsZOrder);
    }
    // The lists hold plain pointers. The bubble must leave all of them before it is released, or a
    // later pass would use a deleted object.
    removeFromDownArray(bubble);
    removeFromChangeColorArray(bubble);
    removeFromPendingCrushArray(bubble);
    if (bubble == readyBubble_) readyBubble_ = nullptr;
    if (bubble == waitBubble_) waitBubble_ = nullptr;
    bubble->removeFromParent();
    bubble->release();
    applyChangeColorList();
}

void BubbleStoryLayer::applyChangeColorList() {
    // Works on a copy with the list already cleared, so a change queued while setNewType runs
    // waits for the next pass and does not disturb this loop.
    const std::vector<BubbleChange2Color> changes = changeColorList_;
    changeColorList_.clear();
    for (const BubbleChange2Color& change : changes) {
        Bubble* bubble = change.bubble;
        if (!bubble) continue;
        bubble->setNewType(change.newType);
        // The model is written only while the bubble still stands in its cell; otherwise the new
        // type would land in a cell that is empty or holds another bubble.
        if (getBubbleAt(bubble->row, bubble->col) == bubble)
            model_.set(bubble->row, bubble->col, static_cast<int>(change.newType));
    }
}

void BubbleStoryLayer::crushPendingList() {
    // A crush can add to the list or take from it, so no iterator is kept. The front entry is
    // taken out before its crush, and entries added on the way are crushed in the same pass.
    while (!pendingCrushList_.empty()) {
        Bubble* bubble = pendingCrushList_.front();
        pendingCrushList_.erase(pendingCrushList_.begin());
        bubble->isPendingCrush = false;
        crushBubble(bubble, false);
    }
}

void BubbleStoryLayer::downBubble() {
    for (const auto& row : board_)
        for (Bubble* bubble : row)
            if (bubble) {
                bubble->setIsPass(false);
                bubble->setIsMove(false);
            }
    std::vector<BoardCell> cells;
    for (const ScoredCell& drop : findDrops(config_, model_, kinds_)) cells.push_back(drop.cell);
    dropCells(cells);
}

void BubbleStoryLayer::dropCells(const std::vector<BoardCell>& cells) {
    float delay = 0.0f;
    int count = 0;
    for (const BoardCell& cell : cells) {
        Bubble* bubble = takeBubble(cell.row, cell.col);
        if (!bubble) continue;
        bubble->score = 10;
        bubble->isRemoving = true;
        // Stays listed until crushBubble ends the fall; the lost-level test and the won popup both
        // wait for this list to empty.
        add2DownArray(bubble);
        runBubbleDrop(bubble, delay, [this, bubble] { crushBubble(bubble, true); });
        delay += kDropInterval;
        ++count;
    }
    // Four bubbles start at 0, 0.02, 0.04 and 0.06 s and leave delay at 0.08. One interval is
    // taken off again, so the bonus shows as the last one starts to fall.
    const int bonus = StoryRules::fallBonus(count);
    if (bonus > 0)
        runLater(delay - kDropInterval, [this, bonus] { animScore(readyBubblePos_ + kPopupOffset, bonus, true); });
}

void BubbleStoryLayer::fallCheckLater(float delay) {
    runLater(delay, [this] { downBubble(); });
}
