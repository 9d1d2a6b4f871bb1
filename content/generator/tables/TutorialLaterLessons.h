#pragma once
// The lessons of the specials met later on the map (glass, starred bubbles,
// fragile stone, rainbow, copier, germ, skull, quick clock).
#include "content/generator/tables/TutorialScenes.h"

#include <vector>

namespace content::tables {

/// The later lessons, in the order the map meets them.
std::vector<Lesson> laterLessons();

}  // namespace content::tables
