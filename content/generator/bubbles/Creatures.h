#pragma once
// The faces inside bubbles: the baby dinosaur a rescue bubble holds and the
// happy star of the star-holding specials.
#include "content/generator/art/Style.h"

namespace content::bubbles {

/// A baby dinosaur's face in `skin`, centred on (cx, cy), `size` pixels from
/// the centre to the top of its crest.
void dinoFace(cairo_t* cr, art::Rgb skin, double cx, double cy, double size);
/// A chunky gold five-pointed star with a smiling face; `size` is the tip radius.
void happyStar(cairo_t* cr, double cx, double cy, double size);

}  // namespace content::bubbles
