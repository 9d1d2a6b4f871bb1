#pragma once
// Drawing helpers for the pictures only the layouts use: title ribbons,
// panels, labelled pill buttons, round icon buttons, counter plates, digit
// maps and the white outlined glyphs that sit on buttons. Every picture the
// layouts add is named "ui_…" and lives beside the layouts in "gameres".
#include "content/generator/Output.h"
#include "content/generator/art/Style.h"

#include <functional>
#include <string>

namespace content::layouts {

/// The folder of the layouts and of the pictures only they use.
constexpr const char* kLayoutFolder = "gameres";

using art::Rgb;
/// Draws a glyph centred on (cx, cy), `size` wide.
using Glyph = std::function<void(cairo_t* cr, double cx, double cy, double size)>;

/// Strokes the current path in the outline colour (`outline` pixels each side), then fills it with `fill`.
void ink(cairo_t* cr, Rgb fill, double outline);
/// A thick stroke of the current path: an outline-coloured pass, then `fill` at `width`.
void inkStroke(cairo_t* cr, Rgb fill, double width, double outline);

/// A banner with folded tails behind its ends, in `band` with a gold trim.
void ribbon(cairo_t* cr, double x, double y, double w, double h, Rgb band);
/// A ribbon picture of w × h with `title` in white outlined letters (empty: a blank ribbon).
void ribbonPicture(Output& out, const std::string& name, int w, int h, Rgb band, const std::string& title,
                   double fontSize);
/// The popup panel of w × h, written as "ui_panel_<w>x<h>.png"; gives the name.
std::string panelPicture(Output& out, int w, int h);
/// A glossy pill button of w × h with a white outlined label.
void pillPicture(Output& out, const std::string& name, int w, int h, Rgb base, const std::string& label,
                 double fontSize);
/// A round glossy button of `size` (4 px taller for its lip) with `glyph` on it.
void roundPicture(Output& out, const std::string& name, int size, Rgb base, const Glyph& glyph);
/// A dark, slightly translucent inset plate with a gold rim: behind counters.
void plate(cairo_t* cr, double x, double y, double w, double h, double radius);
/// A character map of the digits 0–9 in cells of cellW × cellH, the fill
/// running from `top` to `bottom` over a dark outline and drop shadow.
void digitMap(Output& out, const std::string& name, int cellW, int cellH, Rgb top, Rgb bottom);

// White glyphs with a dark outline, `s` wide, centred on (cx, cy).
void closeGlyph(cairo_t* cr, double cx, double cy, double s);
void pauseGlyph(cairo_t* cr, double cx, double cy, double s);
void homeGlyph(cairo_t* cr, double cx, double cy, double s);
void replayGlyph(cairo_t* cr, double cx, double cy, double s);
void trophyGlyph(cairo_t* cr, double cx, double cy, double s);
void gearGlyph(cairo_t* cr, double cx, double cy, double s);
void shieldGlyph(cairo_t* cr, double cx, double cy, double s);
void infinityGlyph(cairo_t* cr, double cx, double cy, double s);
void plusGlyph(cairo_t* cr, double cx, double cy, double s);
void clockGlyph(cairo_t* cr, double cx, double cy, double s);

}  // namespace content::layouts
