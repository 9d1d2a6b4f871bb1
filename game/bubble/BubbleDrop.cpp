/*
 * Builds a bubble's fall as one action: a wait, then a fade alongside the movement.
 */
#include "game/bubble/BubbleDrop.h"

#include "engine/actions/Actions.h"
#include "game/bubble/Bubble.h"

#include <utility>

void runBubbleDrop(Bubble* bubble, float delay, std::function<void()> landed) {
    if (!bubble) return;
    bubble->stopAllActions();
    // `landed` runs 0.168 + 0.25 = 0.418 s after the delay, before the 0.8 s fade ends, with the
    // bubble 86 - 36 = 50 units below its start.
    bubble->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::Spawn::create(engine::FadeOut::create(0.8),
                              engine::Sequence::create(engine::MoveBy::create(0.168, engine::Vec2(0, 36)),
                                                       engine::MoveBy::create(0.25, engine::Vec2(0, -86)),
                                                       engine::CallFunc::create(std::move(landed))))));
}
