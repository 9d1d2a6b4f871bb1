// Gold digit character maps for the number displays, the small "+★" picture
// that floats up from crushed bubbles and the "+" of score pop-ups.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/art/Icons.h"
#include "content/generator/art/Paint.h"
#include "content/generator/art/Picture.h"

#include <algorithm>
#include <string>

namespace {

using namespace content::art;

// One cell per character of `chars`, left to right, each glyph centred
// horizontally in its cell and all on one baseline. The font size is the
// largest that leaves room for the outline and the drop shadow in every cell.
void characterMap(content::Output& out, const std::string& folder, const std::string& name, int cellW, int cellH,
                  const std::string& chars) {
    cairo_surface_t* s = newSurface(cellW * static_cast<int>(chars.size()), cellH);
    cairo_t* cr = cairo_create(s);
    const char* family = cellW < cellH * 0.8 ? "DejaVu Sans Condensed" : "DejaVu Sans";
    const double outline = std::max(1.5, cellH * 0.065);
    const double shadow = std::max(1.0, outline * 0.8);
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    double size = cellH;
    double inkTop = 0, inkBottom = 0;
    for (; size > 6; size -= 0.25) {
        cairo_set_font_size(cr, size);
        double widest = 0;
        inkTop = 0, inkBottom = 0;
        for (char c : chars) {
            cairo_text_extents_t e;
            const char one[2] = {c, 0};
            cairo_text_extents(cr, one, &e);
            widest = std::max(widest, e.width);
            inkTop = std::min(inkTop, e.y_bearing);
            inkBottom = std::max(inkBottom, e.y_bearing + e.height);
        }
        const bool fitsWide = widest + 2 * outline + shadow <= cellW - 1;
        const bool fitsTall = (inkBottom - inkTop) + 2 * outline + shadow <= cellH - 1;
        if (fitsWide && fitsTall) break;
    }
    // Centre the ink of the whole set (shadow included) in the cell height.
    const double baseline = (cellH - shadow) / 2 - (inkTop + inkBottom) / 2;
    for (size_t i = 0; i < chars.size(); ++i) {
        cairo_text_extents_t e;
        const char one[2] = {chars[i], 0};
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, one, &e);
        const double centre = cellW * (i + 0.5) - shadow / 4;
        goldTextAt(cr, one, centre - e.width / 2 - e.x_bearing, baseline, size, outline, family);
    }
    cairo_destroy(cr);
    out.png(folder, name, s);
    cairo_surface_destroy(s);
}

// The crush-points mark: a plus and a star, no figure, since a crush scores
// 5, 15, 25 … and a drop 50 while the game shows this one picture for all.
// The pale one takes the yellow tint it is shown with.
void pointsPicture(content::Output& out, const std::string& name, bool pale) {
    pngPicture(out, "bubbleotherres", name, 64, 44, [&](cairo_t* cr) {
        if (pale) paleText(cr, "+", 18, 21, 34, 3.0);
        else goldText(cr, "+", 18, 21, 34, 3.0);
        cairo_save(cr);
        starPath(cr, 43, 23, 17, 7.5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setSource(cr, kOutline);
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        setSource(cr, pale ? hex(0xFFF8E0) : kGold);
        cairo_fill(cr);
        // A highlight on the upper left arm.
        cairo_new_path(cr);
        cairo_arc(cr, 38.5, 17.5, 2.6, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_fill(cr);
        cairo_restore(cr);
    });
}

}  // namespace

CONTENT_GENERATOR("ui_digits") {
    // The clock bubble's countdown and the score pop-ups show plain decimal numbers.
    characterMap(out, "bubbleotherres", "shuzi_nz_22032.png", 22, 32, "0123456789");
    characterMap(out, "bubbleotherres", "shuzi_paotai_30034.png", 30, 34, "0123456789");
    // Crush points: the gold one as it is, the pale one for tinting.
    pointsPicture(out, "xiaochushuzi.png", false);
    pointsPicture(out, "xiaochushuzi_10.png", true);
    // The plus in front of a score pop-up, matching the 34-pixel digits.
    pngPicture(out, "bubbleotherres", "jiahao.png", 30, 30, [](cairo_t* cr) { plusIcon(cr, 14.5, 14, 27); });
}
