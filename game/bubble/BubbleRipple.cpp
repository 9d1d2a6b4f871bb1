/*
 * Turns the moves computed by rippleAround into short out-and-back actions on the bubbles near a
 * landing shot. The landing cell's own move is not played but returned, so the caller can apply it
 * later.
 */
#include "game/bubble/BubbleRipple.h"

#include "engine/actions/Actions.h"
#include "game/board/BoardConfig.h"
#include "game/board/BoardModel.h"
#include "game/board/Ripple.h"
#include "game/bubble/Bubble.h"

engine::Vec2 runBubbleRipple(const BoardConfig& config, const BoardModel& board, BoardCell landing, engine::Vec2 impact,
                             const std::function<Bubble*(BoardCell)>& bubbleAt) {
    // Stays at its default value when the moves don't include the landing cell.
    engine::Vec2 ownPush;
    for (const RippleMove& move : rippleAround(config, board, landing, impact)) {
        if (move.cell == landing) {
            ownPush = move.offset;
            continue;
        }
        Bubble* bubble = bubbleAt(move.cell);
        if (!bubble || bubble->isRemoving) continue;
        bubble->setIsMove(true);
        // Out and back to the cell's centre, wherever another move left it.
        const engine::Vec2 home = config.geometry.pointOf(move.cell);
        // Both targets are absolute positions, so overlapping ripples can't add up to a lasting
        // drift.
        bubble->runAction(engine::Sequence::create(engine::MoveTo::create(0.1, home + move.offset),
                                                   engine::MoveTo::create(0.1, home)));
    }
    return ownPush;
}
