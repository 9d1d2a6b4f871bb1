/*
 * Keeps the platform's text-drawing function and the default font path in function-local statics,
 * created on first use, so they can be set even during static initialisation.
 */
#include "engine/media/TextRasterizer.h"

namespace engine {

namespace {
TextRasterizer& installed() {
    static TextRasterizer rasterizer;
    return rasterizer;
}
std::string& defaultFont() {
    static std::string path;
    return path;
}
}  // namespace

void setTextRasterizer(TextRasterizer rasterizer) { installed() = std::move(rasterizer); }

bool rasterizeText(const TextRequest& request, Image& out) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (!installed()) return false;
    return installed()(request, out);
}

void setDefaultFontFile(const std::string& fullPath) { defaultFont() = fullPath; }

const std::string& defaultFontFile() { return defaultFont(); }

}  // namespace engine
