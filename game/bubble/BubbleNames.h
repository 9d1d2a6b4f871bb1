#pragma once
#include "game/bubble/BubbleType.h"

#include <string>

/// Picture file of every bubble kind, indexed by BubbleType; filled once at
/// start-up by loadBubbleNames (entry 0 is empty).
extern std::string BubbleNames[kBubbleTypeCount];

/// Fills BubbleNames. Calling it again gives the same table.
void loadBubbleNames();
