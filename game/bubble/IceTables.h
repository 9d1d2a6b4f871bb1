#pragma once
#include "game/bubble/BubbleType.h"

/// What ice becomes when a neighbour of type `crushed` is crushed: the
/// neighbour's plain colour, wood, transparent, lightning or halo as they
/// are, red for anything else.
BubbleType iceTargetType(int crushed);
/// What starred ice becomes: the rescue bubble of a plain colour, starred
/// transparent for transparent, starred wood for anything else.
BubbleType starredIceTargetType(int crushed);
