/*
 * Both bubbles hop at the same time for the same `seconds`, so a single completion callback,
 * chained to the ready bubble's actions alone, covers both.
 */
#include "game/bubble/QueueSwap.h"

#include "engine/actions/Actions.h"
#include "game/bubble/Bubble.h"

void runQueueSwap(Bubble* ready, Bubble* wait, const QueueSwapJump& jump, std::function<void()> done) {
    const engine::Vec2 readyAt = ready->getPosition();
    const engine::Vec2 waitAt = wait->getPosition();
    wait->runAction(engine::JumpTo::create(jump.seconds, readyAt, jump.toReadyHeight, 1));
    engine::FiniteTimeAction* back = engine::JumpTo::create(jump.seconds, waitAt, jump.toWaitHeight, 1);
    engine::FiniteTimeAction* finished = engine::CallFunc::create(std::move(done));
    // Without a settle the delay is left out and `done` follows the landing directly.
    ready->runAction(jump.settle > 0 ? engine::Sequence::create(back, engine::DelayTime::create(jump.settle), finished)
                                     : engine::Sequence::create(back, finished));
}
