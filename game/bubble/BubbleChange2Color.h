#pragma once
#include "game/bubble/BubbleType.h"

class Bubble;

/// A queued change of kind: `bubble` becomes `newType` when the story screen
/// applies its queue.
struct BubbleChange2Color {
    Bubble* bubble = nullptr;
    BubbleType newType = None;
};
