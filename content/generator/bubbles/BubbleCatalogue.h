#pragma once
// Every bubble picture the game names, with its size and the sheet that
// carries it as a frame.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace content::bubbles {

/// Draws one picture on its disc of radius r around (cx, cy).
using BubblePainter = std::function<void(cairo_t* cr, double cx, double cy, double r)>;

struct BubblePicture {
    std::string name;   // file and frame name
    int size;           // square, pixels
    std::string sheet;  // "bubbles" or "element"
    BubblePainter paint;
    /// When set, the sheet carries this small aiming-line dot under the
    /// picture's name instead of the picture (the loose file stays the picture).
    BubblePainter dot = nullptr;
};

/// The size of the aiming-line dots in the sheets, pixels.
constexpr int kAimingDotSize = 22;

/// Story pictures (64 px, sheet "bubbles"), then the classic ones and the
/// aiming dot (sheet "element").
std::vector<BubblePicture> bubblePictures();

}  // namespace content::bubbles
