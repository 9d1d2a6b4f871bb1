#pragma once
// One picture in one call: a transparent surface of w × h, drawn by `draw`,
// written as PNG (or JPEG for opaque backgrounds).
#include "content/generator/Output.h"
#include "content/generator/art/Style.h"

#include <string>

namespace content::art {

template <typename Draw>
void pngPicture(Output& out, const std::string& folder, const std::string& name, int w, int h, Draw draw) {
    cairo_surface_t* s = newSurface(w, h);
    cairo_t* cr = cairo_create(s);
    draw(cr);
    cairo_destroy(cr);
    out.png(folder, name, s);
    cairo_surface_destroy(s);
}

template <typename Draw>
void jpegPicture(Output& out, const std::string& folder, const std::string& name, int w, int h, Draw draw) {
    cairo_surface_t* s = newSurface(w, h);
    cairo_t* cr = cairo_create(s);
    draw(cr);
    cairo_destroy(cr);
    out.jpeg(folder, name, s);
    cairo_surface_destroy(s);
}

}  // namespace content::art
