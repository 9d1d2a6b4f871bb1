/*
 * Arranges named frames in rows on one sheet and writes the result as property-list text.
 * packShelves sorts its own copy of the frames, picks a sheet width, sets x and y on each frame
 * and returns them in a SheetLayout. sheetPlist reads that layout, so it has to run after packing:
 * until then the frames stand at 0,0.
 */
#include "content/generator/bubbles/SheetPacker.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace content::bubbles {

SheetLayout packShelves(std::vector<SheetFrame> frames, int padding) {
    SheetLayout layout;
    // Tallest first keeps shelves tight; the name breaks ties so order never depends on input order.
    std::sort(frames.begin(), frames.end(), [](const SheetFrame& a, const SheetFrame& b) {
        if (a.height != b.height) return a.height > b.height;
        if (a.width != b.width) return a.width > b.width;
        return a.name < b.name;
    });
    long area = 0;
    int widest = 0;
    for (const SheetFrame& f : frames) {
        area += static_cast<long>(f.width + padding) * (f.height + padding);
        // Padding counts on both sides here, so the widest frame still fits when it has a row to
        // itself.
        widest = std::max(widest, f.width + 2 * padding);
    }
    // Doubles from 16 until both tests pass. Frames of 30x20 and 10x20 with padding 2 give area
    // 32*22 + 12*22 = 968 and widest 34, so 32 is too narrow and the width becomes 64.
    int width = 16;
    while (width < widest || static_cast<double>(width) * width < static_cast<double>(area)) width *= 2;

    int x = padding, y = padding, shelfHeight = 0;
    for (SheetFrame& f : frames) {
        // The right-hand padding must fit too. A frame at the start of a row passes this test
        // because width is at least widest, so no row is left empty.
        if (x + f.width + padding > width) {
            x = padding;
            y += shelfHeight + padding;
            shelfHeight = 0;
        }
        f.x = x;
        f.y = y;
        x += f.width + padding;
        shelfHeight = std::max(shelfHeight, f.height);
    }
    layout.width = width;
    // Read before the move below empties frames. With no frames the height is 0, while the width
    // stays 16.
    layout.height = frames.empty() ? 0 : y + shelfHeight + padding;
    layout.frames = std::move(frames);
    return layout;
}

namespace {
std::string pair(int a, int b) { return "{" + std::to_string(a) + "," + std::to_string(b) + "}"; }
// rect(2, 2, 30, 20) gives {{2,2},{30,20}}.
std::string rect(int x, int y, int w, int h) { return "{" + pair(x, y) + "," + pair(w, h) + "}"; }
std::string keyString(const std::string& indent, const std::string& key, const std::string& value) {
    return indent + "<key>" + key + "</key>\n" + indent + "<string>" + value + "</string>\n";
}
}  // namespace

std::string sheetPlist(const SheetLayout& layout, const std::string& textureFile) {
    // Frames by name, so the file reads the same whatever the packing order.
    std::map<std::string, const SheetFrame*> byName;
    // The map holds pointers into layout.frames, so the layout must stay unchanged while the text
    // is built.
    for (const SheetFrame& f : layout.frames) byName[f.name] = &f;

    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n"
        "<dict>\n"
        "\t<key>frames</key>\n"
        "\t<dict>\n";
    for (const auto& [name, f] : byName) {
        out += "\t\t<key>" + name + "</key>\n\t\t<dict>\n";
        out += keyString("\t\t\t", "frame", rect(f->x, f->y, f->width, f->height));
        out += keyString("\t\t\t", "offset", pair(0, 0));
        out += "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n";
        out += keyString("\t\t\t", "sourceColorRect", rect(0, 0, f->width, f->height));
        out += keyString("\t\t\t", "sourceSize", pair(f->width, f->height));
        out += "\t\t</dict>\n";
    }
    out += "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n";
    out += "\t\t<key>format</key>\n\t\t<integer>2</integer>\n";
    out += keyString("\t\t", "realTextureFileName", textureFile);
    out += keyString("\t\t", "size", pair(layout.width, layout.height));
    out += keyString("\t\t", "textureFileName", textureFile);
    out += "\t</dict>\n</dict>\n</plist>\n";
    return out;
}

}  // namespace content::bubbles
