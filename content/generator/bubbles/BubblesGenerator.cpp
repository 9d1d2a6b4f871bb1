// Writes every bubble picture as its own file and packs them into the two
// sprite sheets the loading screen preloads: "bubbles.plist" (story bubbles)
// and "element.plist" (classic bubbles and the neutral aiming dot). Bubbles
// show the loose files; the classic aiming line shows sheet frames.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/art/Style.h"
#include "content/generator/bubbles/BubbleCatalogue.h"
#include "content/generator/bubbles/SheetPacker.h"

#include <map>

namespace {

constexpr const char* kFolder = "bubbleres";
constexpr int kPadding = 2;

struct Drawn {
    std::string name;
    cairo_surface_t* surface;
};

void writeSheet(content::Output& out, const std::string& sheet, const std::vector<Drawn>& pictures) {
    std::vector<content::bubbles::SheetFrame> frames;
    std::map<std::string, cairo_surface_t*> byName;
    for (const Drawn& d : pictures) {
        frames.push_back({d.name, cairo_image_surface_get_width(d.surface), cairo_image_surface_get_height(d.surface)});
        byName[d.name] = d.surface;
    }
    const content::bubbles::SheetLayout layout = content::bubbles::packShelves(frames, kPadding);
    cairo_surface_t* atlas = content::art::newSurface(layout.width, layout.height);
    cairo_t* cr = cairo_create(atlas);
    // SOURCE copies pixels exactly, so a frame is byte-for-byte its loose picture.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (const auto& f : layout.frames) {
        cairo_set_source_surface(cr, byName[f.name], f.x, f.y);
        cairo_rectangle(cr, f.x, f.y, f.width, f.height);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    out.png(kFolder, sheet + ".png", atlas);
    cairo_surface_destroy(atlas);
    out.text(kFolder, sheet + ".plist", content::bubbles::sheetPlist(layout, sheet + ".png"));
}

cairo_surface_t* paintPicture(const content::bubbles::BubblePainter& paint, int size) {
    cairo_surface_t* s = content::art::newSurface(size, size);
    cairo_t* cr = cairo_create(s);
    const double half = size / 2.0;
    // One pixel of margin keeps the antialiased rim inside the picture.
    paint(cr, half, half, half - 1.0);
    cairo_destroy(cr);
    return s;
}

}  // namespace

CONTENT_GENERATOR("bubbles") {
    std::map<std::string, std::vector<Drawn>> sheets;
    for (const auto& picture : content::bubbles::bubblePictures()) {
        cairo_surface_t* s = paintPicture(picture.paint, picture.size);
        out.png(kFolder, picture.name, s);
        // The classic aiming line draws these names as sheet frames at 0.8
        // scale, 36 units apart: their frames are small dots, while the loose
        // files (shown by bubbles, and by the story line at 0.2 scale) are
        // whole bubbles.
        if (picture.dot) {
            cairo_surface_destroy(s);
            s = paintPicture(picture.dot, content::bubbles::kAimingDotSize);
        }
        sheets[picture.sheet].push_back({picture.name, s});
    }
    for (const auto& [sheet, pictures] : sheets) {
        writeSheet(out, sheet, pictures);
        for (const Drawn& d : pictures) cairo_surface_destroy(d.surface);
    }
}
