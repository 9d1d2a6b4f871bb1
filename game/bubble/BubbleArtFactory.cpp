/*
 * Holds the single shared factory pointer, null until one is installed.
 */
#include "game/bubble/BubbleArtFactory.h"

namespace {
BubbleArtFactory* gFactory = nullptr;
}

BubbleArtFactory* BubbleArtFactory::getInstance() { return gFactory; }

void BubbleArtFactory::setInstance(BubbleArtFactory* factory) { gFactory = factory; }
