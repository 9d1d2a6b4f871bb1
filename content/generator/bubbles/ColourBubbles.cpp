#include "content/generator/bubbles/ColourBubbles.h"

#include "content/generator/bubbles/Badges.h"
#include "content/generator/bubbles/BubblePaint.h"
#include "content/generator/bubbles/Creatures.h"
#include "content/generator/bubbles/Glyphs.h"

#include <cmath>

namespace content::bubbles {

using art::kBubbleColours;
using art::shade;

namespace {
// The colour symbol on the rescue, poison and bonus looks: beside the badge,
// a third of the radius (about 21 px across on a 64 px bubble), stronger than
// on plain bubbles since it is the only colour cue besides the shell.
constexpr double kMarkAt = 0.4, kMarkSize = 0.34, kMarkAlpha = 0.7;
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
    dinoFace(cr, base, cx - 0.08 * r, cy + 0.16 * r, 0.56 * r);
    // The colour symbol large at the upper right, where the crest leaves room.
    paintGlyph(cr, colour, cx + kMarkAt * r, cy - kMarkAt * r, kMarkSize * r, kMarkAlpha);
    glossHighlight(cr, cx, cy, r, 0.85);
}

void poisonBubble(cairo_t* cr, int colour, double cx, double cy, double r) {
    glossyBody(cr, cx, cy, r, kBubbleColours[colour]);
    paintGlyph(cr, colour, cx + kMarkAt * r, cy - kMarkAt * r, kMarkSize * r, kMarkAlpha);
    poisonBadge(cr, cx - 0.16 * r, cy + 0.2 * r, 0.4 * r);
    glossHighlight(cr, cx, cy, r, 0.9);
}

void bonusBubble(cairo_t* cr, int colour, double cx, double cy, double r) {
    glossyBody(cr, cx, cy, r, kBubbleColours[colour]);
    paintGlyph(cr, colour, cx + kMarkAt * r, cy - kMarkAt * r, kMarkSize * r, kMarkAlpha);
    bonusBadge(cr, cx - 0.16 * r, cy + 0.2 * r, 0.5 * r);
    glossHighlight(cr, cx, cy, r, 0.9);
}

void classicBubble(cairo_t* cr, int colour, double cx, double cy, double r) {
    flatBody(cr, cx, cy, r, kBubbleColours[colour]);
    paintGlyph(cr, colour, cx, cy + 0.02 * r, 0.5 * r, kGlyphAlpha);
    flatHighlight(cr, cx, cy, r);
}

void aimingDot(cairo_t* cr, int colour, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    art::setSource(cr, art::hex(0x120A22), 0.8);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 1.4, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
    const double ball = r - 3.0;
    glossyBody(cr, cx, cy, ball, kBubbleColours[colour]);
    glossHighlight(cr, cx, cy, ball, 0.9);
    cairo_restore(cr);
}

}  // namespace content::bubbles
