// The tutorial overlay's pictures, two per lesson, named as the tutorial
// table (datas/Guide.txt) names them.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/art/Picture.h"
#include "content/generator/tables/TutorialScenes.h"

// Writes two PNGs per lesson into gameres: the key "glass" gives guide_bubble_glass.png, the
// square scene, and guide_text_glass.png, the card.
CONTENT_GENERATOR("tutorials") {
    for (const content::tables::Lesson& lesson : content::tables::lessons()) {
        content::art::pngPicture(out, "gameres", "guide_bubble_" + lesson.key + ".png", content::tables::kSceneSize,
                                 content::tables::kSceneSize, lesson.scene);
        // The lambda hands drawCard its lesson by reference, so it must not be kept beyond the
        // loop.
        content::art::pngPicture(out, "gameres", "guide_text_" + lesson.key + ".png", content::tables::kCardWidth,
                                 content::tables::kCardHeight,
                                 [&](cairo_t* cr) { content::tables::drawCard(cr, lesson); });
    }
}
