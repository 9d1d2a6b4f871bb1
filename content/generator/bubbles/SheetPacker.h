#pragma once
// A small deterministic sprite-sheet packer: frames go onto shelves (rows)
// left to right, tallest first, and the sheet is described in the packer's
// property-list format (format 2) that the engine's frame cache reads.
#include <string>
#include <vector>

namespace content::bubbles {

struct SheetFrame {
    std::string name;
    int width = 0, height = 0;
    int x = 0, y = 0;  // set by packShelves
};

struct SheetLayout {
    int width = 0, height = 0;
    std::vector<SheetFrame> frames;  // in packing order
};

/// Places every frame with `padding` pixels round each one. The sheet width
/// is the smallest power of two that fits the widest frame and roughly
/// squares the total area; the height is what the shelves use. Same input,
/// same layout.
SheetLayout packShelves(std::vector<SheetFrame> frames, int padding);

/// The sheet's ".plist" text: frames by name (untrimmed, never rotated) and
/// metadata naming `textureFile`.
std::string sheetPlist(const SheetLayout& layout, const std::string& textureFile);

}  // namespace content::bubbles
