// One classic shot from flight to its consequences: flying, snapping into a
// cell with the ripple, the group removed one bubble every 0.05 s (or a
// miss), the unsupported bubbles dropping, and the queue advancing once.
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "game/state/GameManage.h"
#include "game/bubble/BubbleRipple.h"
#include "game/board/SnapSearch.h"
#include "game/bubble/Bubble.h"
#include "game/bubble/BubbleDrop.h"
#include "game/bubble/BubbleEvent.h"
#include "game/bubble/BubbleProxy.h"
#include "game/classic/BubbleClassicLayer.h"
#include "game/classic/ClassicArt.h"

using engine::Vec2;

namespace {

constexpr int kBoardZOrder = 30;
constexpr int kPopEffectZOrder = 31;
constexpr int kPointsZOrder = 35;
constexpr float kRemovalInterval = 0.05f;
constexpr float kDropInterval = 0.02f;

}  // namespace

// Runs each frame from the moment onTouch schedules it until the shot touches something;
// correctReadyPosition then takes over.
void BubbleClassicLayer::update(float) {
    if (!flight_ || !readyBubble_) {
        unscheduleUpdate();
        flight_.reset();
        return;
    }
    canShoot_ = false;
    const FlightFrame frame = flight_->step(model_, kinds_);
    readyBubble_->setPosition(frame.position);
    if (frame.contact.contact == ShotContact::None) return;
    unscheduleUpdate();
    flight_.reset();
    real_ = Vec2();
    correctReadyPosition();
}

void BubbleClassicLayer::correctReadyPosition() {
    Bubble* shot = readyBubble_;
    const Vec2 impact = shot->getPosition();
    const SnapResult snap = findSnapCell(config_, model_, impact);
    if (!snap.found) {
        // Only a completely full board has no free cell; the shot goes back.
        engine::logError("classic: no free cell for the shot at (%.1f, %.1f); it returns to the launcher", impact.x,
                         impact.y);
        shot->setPosition(readyBubblePos_);
        canShoot_ = true;
        return;
    }
    const BoardCell cell = snap.cell;
    // The shot is a board bubble from now on; the launcher stays empty until the queue advances.
    readyBubble_ = nullptr;
    // The shot must be in model_ before the ripple and the landing are worked out, since both are
    // given the model.
    putBubble(shot, cell.row, cell.col);
    reorderChild(shot, kBoardZOrder);

    const Vec2 centre = config_.geometry.pointOf(cell);
    const Vec2 ownPush = runBubbleRipple(config_, model_, cell, impact,
                                         [this](BoardCell c) { return getBubbleAt(c.row, c.col); });
    // Moves are absolute, so the shot slides in first and then takes its own
    // push. It turns upright as it slides: board bubbles stand straight.
    shot->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.06, centre), engine::RotateTo::create(0.06, 0.0f)),
        engine::CallFunc::create([this, cell] { readyAction(cell); }), engine::MoveTo::create(0.1, centre + ownPush),
        engine::MoveTo::create(0.1, centre)));
    // Until this is set, saveMatrixData returns without storing anything.
    boardTouched_ = true;
    shineBottomLines();
}

// Called from the shot's own action once its 0.06 s slide has ended, while its push out and back
// is still to come.
void BubbleClassicLayer::readyAction(BoardCell landing) {
    canShoot_ = false;
    for (const auto& row : board_)
        for (Bubble* bubble : row)
            if (bubble) bubble->setIsMove(false);
    deleteTheSameBubble(resolveLanding(config_, model_, kinds_, landing));
}

void BubbleClassicLayer::deleteTheSameBubble(const MatchOutcome& outcome) {
    // canShoot_ doubles as a signal here. It stays true on a miss, so the queue advances below;
    // the loop clears it as soon as one bubble waits to be removed, which leaves the queue to the
    // last deleteBubble.
    canShoot_ = true;
    if (!outcome.removed) {
        GameManage::playSoundEffect("noclearbubble.wav");
        countMiss();
    } else {
        float removeDelay = 0.0f;
        for (const ScoredCell& removal : outcome.removals) {
            // The whole group leaves the board now, though its nodes vanish one by one: three
            // bubbles go after 0, 0.05 and 0.1 s.
            Bubble* bubble = takeBubble(removal.cell.row, removal.cell.col);
            if (!bubble) continue;
            canShoot_ = false;
            ++pendingRemovals_;
            bubble->score = removal.points;
            bubble->runAction(
                engine::Sequence::create(engine::DelayTime::create(removeDelay),
                                         engine::CallFunc::create([this, bubble] { deleteBubble(bubble); })));
            removeDelay += kRemovalInterval;
        }
        shineParticles(0.1f);
    }
    if (canShoot_) {
        downBubble();
        changeWaitToReady();
    }
    // gameOver ignores a second call, so the delayed check from countMiss changes nothing once
    // this one has ended the game.
    if (checkOver()) gameOver(true);
}

void BubbleClassicLayer::countMiss() {
    --leftCount_;
    setLeftBubbleCount();
    // A new row comes only while the last row is empty, as addNewRow needs. With one miss left,
    // leftCount_ falls to 0 and the row is pushed in.
    if (checkOver())
        runLater(0.5f, [this] {
            if (checkOver()) gameOver(true);
        });
    else if (leftCount_ < 1)
        addNewRow();
}

void BubbleClassicLayer::deleteBubble(Bubble* bubble) {
    if (!bubble) return;
    crushBubble(bubble, false);
    // The group's cells were all emptied beforehand, so the first removal can already drop what
    // they held up. Dropped bubbles leave their cells too, so later calls do not drop them twice.
    downBubble();
    shineBottomLines();
    // Only the last pending removal advances the queue, so one shot moves it once.
    if (--pendingRemovals_ == 0) {
        canShoot_ = true;
        changeWaitToReady();
    }
}

void BubbleClassicLayer::crushBubble(Bubble* bubble, bool fell) {
    GameManage::playSoundEffect("clearbubble.wav");
    if (BubbleProxy* proxy = bubble->getProxy()) {
        BubbleEvent event(fell ? BubbleEvent::kFell : BubbleEvent::kPopped);
        proxy->processBubbleEvent(event);
    }
    // Position and score are read before the bubble leaves its parent, since that may destroy it;
    // the popup afterwards needs only this copy.
    const Vec2 at = bubble->getPosition();
    if (engine::Node* pop = ClassicArt::createPopEffect(at)) addChild(pop, kPopEffectZOrder);
    addScore(bubble->score);
    bubble->removeFromParent();
    addChild(ClassicArt::createPointsPopup(at), kPointsZOrder);
}

void BubbleClassicLayer::downBubble() {
    float delay = 0.0f;
    // Drops start 0.02 s apart: 0, 0.02 and 0.04 s for three bubbles. They are not counted in
    // pendingRemovals_, so the queue can advance while they still fall; their points are added
    // when crushBubble runs.
    for (const ScoredCell& drop : findDrops(config_, model_, kinds_)) {
        Bubble* bubble = takeBubble(drop.cell.row, drop.cell.col);
        if (!bubble) continue;
        bubble->score = drop.points;
        runBubbleDrop(bubble, delay, [this, bubble] { crushBubble(bubble, true); });
        delay += kDropInterval;
    }
}
