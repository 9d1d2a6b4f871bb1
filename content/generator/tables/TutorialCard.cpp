// The tutorial text card, in the popups' look.
#include "content/generator/art/Icons.h"
#include "content/generator/art/Style.h"
#include "content/generator/tables/TutorialScenes.h"

#include <algorithm>

namespace content::tables {

namespace {

/// The largest size up to `size` at which `text` is at most `width` wide in DejaVu Sans Bold.
double fittedSize(cairo_t* cr, const std::string& text, double size, double width) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    for (; size > 12; size -= 1) {
        cairo_set_font_size(cr, size);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, text.c_str(), &ext);
        if (ext.width <= width) break;
    }
    cairo_restore(cr);
    return size;
}

}  // namespace

void drawCard(cairo_t* cr, const Lesson& lesson) {
    using namespace content::art;
    popupPanel(cr, 4, 4, kCardWidth - 8, kCardHeight - 8, 28);
    const double textWidth = kCardWidth - 80;
    art::goldText(cr, lesson.title, kCardWidth / 2.0, 52, fittedSize(cr, lesson.title, 44, textWidth), 3);
    // Both lines at one size, so the card reads as one sentence.
    const double body =
        std::min(fittedSize(cr, lesson.line1, 31, textWidth), fittedSize(cr, lesson.line2, 31, textWidth));
    outlinedText(cr, lesson.line1, kCardWidth / 2.0, 112, body, {1, 1, 1}, kOutline, 2.5);
    outlinedText(cr, lesson.line2, kCardWidth / 2.0, 152, body, {1, 1, 1}, kOutline, 2.5);
}

}  // namespace content::tables
