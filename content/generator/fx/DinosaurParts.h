#pragma once
// Names shared by the dinosaur pictures and the dinosaur animations.
#include <string>

namespace content::fx {

/// The creatures' colour words, in bubble colour order (red, purple, dark blue,
/// light blue, green, yellow, orange): "konglong_" + word is the animation.
extern const char* const kDinosaurNames[7];

/// Picture file of one body part of the creature of `colour` (0..6), e.g. "head".
std::string dinosaurPart(int colour, const char* part);

}  // namespace content::fx
