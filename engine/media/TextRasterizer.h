#pragma once
#include "engine/media/Image.h"

#include <functional>
#include <string>

namespace engine {

enum class TextAlignment { Left, Center, Right };

/// One piece of text to draw into pixels.
struct TextRequest {
    std::string text;      // UTF-8; '\n' breaks lines
    std::string fontFile;  // full path of a TrueType font; empty = the default font
    float fontSize = 24;   // pixels
    int maxWidth = 0;      // wrap at this width in pixels (0 = no wrapping)
    TextAlignment alignment = TextAlignment::Left;
    bool bold = false;
    int outline = 0;       // outline thickness in pixels (drawn in outlineColor)
    uint8_t outlineColor[4] = {0, 0, 0, 255};
};

/// Turns text into white-on-transparent pixels (the outline keeps its
/// colour) that a label tints. Provided by the platform backend.
using TextRasterizer = std::function<bool(const TextRequest& request, Image& out)>;

void setTextRasterizer(TextRasterizer rasterizer);
/// False when no rasterizer is installed or the text could not be drawn.
bool rasterizeText(const TextRequest& request, Image& out);
/// The default font's full path used when a request names none.
void setDefaultFontFile(const std::string& fullPath);
const std::string& defaultFontFile();

}  // namespace engine
