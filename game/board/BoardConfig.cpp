/*
 * Fills in the rule sets of the two game screens, each from its own grid and the visible height;
 * settings a factory leaves out keep the defaults declared in the struct.
 */
#include "game/board/BoardConfig.h"

BoardConfig BoardConfig::classic(engine::Size visible, int addNum) {
    BoardConfig c;
    c.geometry = BoardGeometry::classic(visible, addNum);
    c.visibleHeight = visible.height;
    c.lowLimit = 0.33f * visible.height;
    // Equals the centre height of row 0: at a visible height of 1000 it is 880 − 31 = 849.
    c.topLimit = 0.88f * visible.height - kBubbleRadius;
    c.collisionSlack = 6.0f;
    c.scoring = BoardScoring{5, 10, 50};
    c.aimDotLimit = 0;
    return c;
}

BoardConfig BoardConfig::story(engine::Size visible) {
    BoardConfig c;
    c.geometry = BoardGeometry::story(visible);
    c.visibleHeight = visible.height;
    c.lowLimit = 0.2f * visible.height;
    c.topLimit = 0.88f * visible.height - kBubbleRadius;
    c.collisionSlack = 0.0f;
    c.shotsPassThrough = true;
    c.failWithoutCell = true;
    c.jokerAdoptsColor = true;
    c.holdersHoldUp = true;
    c.dropBottomUp = true;
    c.scoring = BoardScoring{10, 0, 10};
    c.aimDotLimit = 10;
    return c;
}
