#include "content/generator/bubbles/ColourBubbles.h"

#include "content/generator/bubbles/Badges.h"
#include "content/generator/bubbles/BubblePaint.h"
#include "content/generator/bubbles/Creatures.h"
#include "content/generator/bubbles/Glyphs.h"

namespace content::bubbles {

using art::kBubbleColours;
using art::shade;

namespace {
// The glyph's strength: readable, yet the colour stays what the eye sees first.
constexpr double kGlyphAlpha = 0.45;
}  // namespace

void plainBubble(cairo_t* cr, int colour, double cx, double cy, double r) {
    glossyBody(cr, cx, cy, r, kBubbleColours[colour]);
    paintGlyph(cr, colour, cx, cy + 0.02 * r, 0.5 * r, kGlyphAlpha);
    glossHighlight(cr, cx, cy, r);
}

void rescueBubble(cairo_t* cr, int colour, double cx, double cy, double r) {
    const art::Rgb base = kBubbleColours[colour];
    glossyBody(cr, cx, cy, r, base);
    // A pale window inside the shell, so the creature of the same colour stands out.
    clipToDisc(cr, cx, cy, r);
    radialGlow(cr, cx, cy + 0.05 * r, 0.45 * r, 0.82 * r, shade(base, 0.75), 0.85, 0.0);
    cairo_restore(cr);
    dinoFace(cr, base, cx, cy + 0.12 * r, 0.62 * r);
    // The colour symbol as a marking on the forehead.
    paintGlyph(cr, colour, cx, cy - 0.2 * r, 0.13 * r, 0.8);
    glossHighlight(cr, cx, cy, r, 0.85);
}

void poisonBubble(cairo_t* cr, int colour, double cx, double cy, double r) {
    glossyBody(cr, cx, cy, r, kBubbleColours[colour]);
    paintGlyph(cr, colour, cx + 0.5 * r, cy - 0.42 * r, 0.25 * r, kGlyphAlpha + 0.2);
    poisonBadge(cr, cx - 0.04 * r, cy + 0.12 * r, 0.52 * r);
    glossHighlight(cr, cx, cy, r, 0.9);
}

void bonusBubble(cairo_t* cr, int colour, double cx, double cy, double r) {
    glossyBody(cr, cx, cy, r, kBubbleColours[colour]);
    paintGlyph(cr, colour, cx + 0.5 * r, cy - 0.42 * r, 0.25 * r, kGlyphAlpha + 0.2);
    bonusBadge(cr, cx - 0.04 * r, cy + 0.12 * r, 0.66 * r);
    glossHighlight(cr, cx, cy, r, 0.9);
}

void classicBubble(cairo_t* cr, int colour, double cx, double cy, double r) {
    flatBody(cr, cx, cy, r, kBubbleColours[colour]);
    paintGlyph(cr, colour, cx, cy + 0.02 * r, 0.5 * r, kGlyphAlpha);
    flatHighlight(cr, cx, cy, r);
}

}  // namespace content::bubbles
