// The popup mask: a dark translucent square that popups scale over the screen.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"

CONTENT_GENERATOR("mask") {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 128, 128);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, 0.02, 0.0, 0.06, 0.72);
    cairo_paint(cr);
    cairo_destroy(cr);
    out.png("bubbleotherres", "layermask.png", s);
    cairo_surface_destroy(s);
}
