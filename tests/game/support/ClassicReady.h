#pragma once
// When the classic screen takes its next shot, for the fixtures that play it.
#include "game/bubble/Bubble.h"
#include "game/classic/BubbleClassicLayer.h"

namespace game_testing {

/// True when a touch would fire now: no shot flying, no removal pending,
/// both queue bubbles in place and the ready one at rest.
inline bool readyForNextShot(BubbleClassicLayer* classic) {
    return classic->getCanShoot() && !classic->isShotFlying() && classic->getPendingRemovals() == 0 &&
           classic->getReadyBubble() && classic->getWaitBubble() &&
           classic->getReadyBubble()->getNumberOfRunningActions() == 0;
}

}  // namespace game_testing
