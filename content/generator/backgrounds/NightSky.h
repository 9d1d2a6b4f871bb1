#pragma once
// The moonlit night of the title, loading and game screens: a deep gradient
// sky, nebula haze, stars, a glowing moon with a soft beam, and rolling
// silhouettes along the bottom.
#include "content/generator/art/Paint.h"

namespace content::bg {

struct NightSky {
    art::Rgb top, middle, bottom;  // sky gradient
    double moonX, moonY, moonRadius;
    int stars;
    double starBrightness;  // 0 … 1, lower behind busy screens
    unsigned seed;
};

/// Paints the whole w × h surface with the sky, its haze, stars and moon.
void paintNightSky(cairo_t* cr, int w, int h, const NightSky& sky);
/// A full moon with craters and a wide halo.
void moon(cairo_t* cr, double x, double y, double r);
/// Wispy clouds lit from above by the moon, `count` of them in the band y0 … y1.
void moonlitClouds(cairo_t* cr, int w, double y0, double y1, int count, double alpha, art::Dice& dice);
/// A rolling ridge from x = 0 to w: crest around `crestY` (± `bumps`, its
/// shape chosen by `shape`), filled down to `bottomY`, with a moonlit rim.
void ridge(cairo_t* cr, int w, double crestY, double bumps, double bottomY, art::Rgb fill, art::Rgb rim,
           unsigned shape);
/// Tree silhouettes, round and pointed, standing on the ridge of the same shape.
void treeLine(cairo_t* cr, int w, double crestY, double bumps, unsigned shape, int count, art::Rgb fill,
              art::Dice& dice);
/// The ridge's crest height at x.
double ridgeY(double x, double crestY, double bumps, unsigned shape);

}  // namespace content::bg
