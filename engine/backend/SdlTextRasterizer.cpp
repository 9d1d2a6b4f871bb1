#include "engine/backend/SdlTextRasterizer.h"

#include "engine/base/Log.h"
#include "engine/media/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

namespace {

constexpr int kDefaultPixelSize = 24;
// Far above any label of a 1280-unit-high design, small enough that the caps
// below are reached by the text's length rather than by single glyphs.
constexpr int kMaxPixelSize = 256;
// A text bitmap is at most this many pixels on each side (16 MB of RGBA),
// well above the widest screen a design of 720 x 1280 units is shown on.
constexpr int kMaxBitmapSide = 2048;
// Longer texts are cut before they are measured and wrapped.
constexpr std::size_t kMaxTextBytes = 16384;
constexpr int kMaxOutline = 64;
// More open fonts than this and the cache starts over; a game uses a handful.
constexpr std::size_t kMaxOpenFonts = 64;

struct FontKey {
    std::string file;
    int size;
    int outline;
    bool bold;
    bool operator<(const FontKey& o) const {
        return std::tie(file, size, outline, bold) < std::tie(o.file, o.size, o.outline, o.bold);
    }
};

struct TextState {
    std::mutex mutex;
    std::map<FontKey, TTF_Font*> fonts;
    std::set<std::string> reported;  // fonts that failed to open, logged once each
    // Texts cut to the caps, logged once each (the same label is often drawn
    // more than once); a fingerprint of text and size, at most kMaxReported.
    std::set<std::size_t> reportedCuts;
    std::set<float> reportedSizes;
    bool ttfStarted = false;
    bool installed = false;

    void closeFonts() {
        for (auto& entry : fonts) TTF_CloseFont(entry.second);
        fonts.clear();
    }
};

TextState& state() {
    static TextState s;
    return s;
}

// Opens (or finds) a font; null after one logged line per failing file.
TTF_Font* fontFor(TextState& s, const std::string& file, int size, int outline, bool bold) {
    const FontKey key{file, size, outline, bold};
    auto it = s.fonts.find(key);
    if (it != s.fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font) {
        if (s.reported.insert(file).second) logError("cannot open font '%s': %s", file.c_str(), TTF_GetError());
        return nullptr;
    }
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    if (s.fonts.size() >= kMaxOpenFonts) s.closeFonts();
    s.fonts[key] = font;
    return font;
}

int textWidth(TTF_Font* font, const std::string& text) {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Bytes in the UTF-8 sequence that starts at text[i] (1 for stray bytes).
std::size_t codePointLength(const std::string& text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t n = 1;
    if (lead >= 0xF0 && lead < 0xF8) n = 4;
    else if (lead >= 0xE0) n = lead < 0xF0 ? 3 : 1;
    else if (lead >= 0xC0) n = 2;
    return std::min(n, text.size() - i);
}

// Splits a word wider than maxWidth between characters; the last piece is
// returned so the next word can still join it.
std::string breakWord(TTF_Font* font, const std::string& word, int maxWidth, std::vector<std::string>& out) {
    std::string piece;
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t n = codePointLength(word, i);
        const std::string next = piece + word.substr(i, n);
        if (!piece.empty() && textWidth(font, next) > maxWidth) {
            out.push_back(piece);
            piece = word.substr(i, n);
        } else {
            piece = next;
        }
        i += n;
    }
    return piece;
}

// Word wrap of one paragraph (no '\n' inside) at maxWidth; 0 = no wrapping.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth, std::vector<std::string>& out) {
    if (maxWidth <= 0 || textWidth(font, paragraph) <= maxWidth) {
        out.push_back(paragraph);
        return;
    }
    std::string line;
    bool started = false;     // a line is open (it may still be empty)
    bool afterBreak = false;  // the open line came from a wrap, not the paragraph start
    std::size_t pos = 0;
    while (pos <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', pos);
        if (end == std::string::npos) end = paragraph.size();
        const std::string word = paragraph.substr(pos, end - pos);
        pos = end + 1;
        if (started) {
            const std::string joined = line + ' ' + word;
            if (textWidth(font, joined) <= maxWidth) {
                line = joined;
                continue;
            }
            out.push_back(line);  // the space at the break is dropped
            started = false;
            afterBreak = true;
        }
        if (word.empty() && afterBreak) continue;  // no leading blanks on wrapped lines
        line = textWidth(font, word) > maxWidth ? breakWord(font, word, maxWidth, out) : word;
        started = true;
    }
    if (started) out.push_back(line);
}

// One line as RGBA pixels in the given colour; null for an empty line.
SDL_Surface* renderLine(TTF_Font* font, const std::string& text, SDL_Color color) {
    if (textWidth(font, text) <= 0) return nullptr;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), color);
    if (!rendered) {
        logError("cannot draw text '%s': %s", escapeForLog(text, 40).c_str(), TTF_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    return rgba;
}

// Draws `src` over `dst` at (dx, dy) with straight alpha, its alpha scaled
// by alphaScale/255; whatever falls outside `dst` is clipped.
void blendOver(Image& dst, SDL_Surface* src, int dx, int dy, int alphaScale) {
    SDL_LockSurface(src);
    for (int y = 0; y < src->h; ++y) {
        const int ty = dy + y;
        if (ty < 0 || ty >= dst.height) continue;
        const auto* row = static_cast<const uint8_t*>(src->pixels) + static_cast<std::ptrdiff_t>(y) * src->pitch;
        for (int x = 0; x < src->w; ++x) {
            const int tx = dx + x;
            if (tx < 0 || tx >= dst.width) continue;
            const uint8_t* s = row + x * 4;
            const int sa = s[3] * alphaScale / 255;
            if (sa == 0) continue;
            uint8_t* d = dst.pixel(tx, ty);
            const int da = d[3];
            const int out = sa * 255 + da * (255 - sa);  // resulting alpha, times 255
            for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * sa * 255 + d[c] * da * (255 - sa) + out / 2) / out);
            d[3] = static_cast<uint8_t>((out + 127) / 255);
        }
    }
    SDL_UnlockSurface(src);
}

/// The largest length up to `limit` that does not split a UTF-8 sequence.
std::size_t utf8Boundary(const std::string& text, std::size_t limit) {
    if (limit >= text.size()) return text.size();
    while (limit > 0 && (static_cast<unsigned char>(text[limit]) & 0xC0) == 0x80) --limit;
    return limit;
}

/// True the first time a value is offered (up to a bounded number of values).
template <typename T>
bool firstReport(std::set<T>& reported, const T& value) {
    constexpr std::size_t kMaxReported = 1000;
    if (reported.size() >= kMaxReported) return false;
    return reported.insert(value).second;
}

int sanePixelSize(TextState& s, float fontSize) {
    if (!std::isfinite(fontSize) || fontSize < 0.5f) {
        // NaN never equals itself, so it is not remembered and is logged each time.
        logError("font size %g is not usable, drawing text at %d px", static_cast<double>(fontSize), kDefaultPixelSize);
        return kDefaultPixelSize;
    }
    if (fontSize > kMaxPixelSize) {
        if (firstReport(s.reportedSizes, fontSize))
            logError("font size %g is too large, drawing text at %d px", static_cast<double>(fontSize), kMaxPixelSize);
        return kMaxPixelSize;
    }
    return std::max(1, static_cast<int>(std::lround(fontSize)));
}

int saneOutline(int outline) {
    if (outline < 0 || outline > kMaxOutline) {
        const int clamped = std::clamp(outline, 0, kMaxOutline);
        logError("text outline %d is out of range, using %d", outline, clamped);
        return clamped;
    }
    return outline;
}

bool rasterize(const TextRequest& request, Image& out) {
    TextState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);

    const std::string file = request.fontFile.empty() ? defaultFontFile() : request.fontFile;
    if (file.empty()) {
        if (s.reported.insert("").second) logError("cannot draw text: no font given and no default font set");
        return false;
    }
    const int size = sanePixelSize(s, request.fontSize);
    const int outline = saneOutline(request.outline);
    TTF_Font* font = fontFor(s, file, size, 0, request.bold);
    if (!font) return false;
    TTF_Font* outlineFont = outline > 0 ? fontFor(s, file, size, outline, request.bold) : nullptr;
    if (outline > 0 && !outlineFont) return false;

    // Text from outside (a layout) may ask for any size; the bitmap has caps.
    bool cut = false;
    std::string text = request.text;
    if (text.size() > kMaxTextBytes) {
        text.resize(utf8Boundary(text, kMaxTextBytes));
        cut = true;
    }

    // Lines: hard breaks first, then word wrap inside each paragraph.
    const int maxLineWidth = kMaxBitmapSide - 2 * outline;
    const int wrapWidth = request.maxWidth > 0 ? std::clamp(request.maxWidth - 2 * outline, 1, maxLineWidth) : 0;
    std::vector<std::string> lines;
    for (std::size_t pos = 0;;) {
        const std::size_t end = text.find('\n', pos);
        wrapParagraph(font, text.substr(pos, end == std::string::npos ? std::string::npos : end - pos), wrapWidth,
                      lines);
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
    const int lineHeight = std::max(1, TTF_FontHeight(font));
    const std::size_t maxLines =
        static_cast<std::size_t>(std::max(1, (kMaxBitmapSide - 2 * outline - lineHeight) / lineSkip + 1));
    if (lines.size() > maxLines) {
        lines.resize(maxLines);
        cut = true;
    }
    for (std::string& line : lines)
        for (int width = textWidth(font, line); width > maxLineWidth; width = textWidth(font, line)) {
            line.resize(
                utf8Boundary(line, static_cast<std::size_t>(static_cast<double>(line.size()) * maxLineWidth / width)));
            cut = true;
        }
    if (cut && firstReport(s.reportedCuts, std::hash<std::string>()(request.text) ^ static_cast<std::size_t>(size)))
        logError("text '%s' at %d px does not fit in %dx%d pixels; drawing the part that fits",
                 escapeForLog(request.text, 40).c_str(), size, kMaxBitmapSide, kMaxBitmapSide);

    const SDL_Color white{255, 255, 255, 255};
    std::vector<SDL_Surface*> surfaces;
    int widest = 0;
    for (const std::string& line : lines) {
        SDL_Surface* surface = renderLine(font, line, white);
        surfaces.push_back(surface);
        if (surface) widest = std::max(widest, surface->w);
    }

    out.allocate(std::max(1, widest + 2 * outline),
                 static_cast<int>(lines.size() - 1) * lineSkip + lineHeight + 2 * outline);

    const SDL_Color ring{request.outlineColor[0], request.outlineColor[1], request.outlineColor[2], 255};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SDL_Surface* surface = surfaces[i];
        if (!surface) continue;
        int x = 0;
        if (request.alignment == TextAlignment::Center) x = (widest - surface->w) / 2;
        else if (request.alignment == TextAlignment::Right) x = widest - surface->w;
        const int y = static_cast<int>(i) * lineSkip;
        // The outlined glyphs are `outline` pixels bigger on every side, so
        // the plain glyphs sit that far in, on top of them.
        if (outlineFont) {
            if (SDL_Surface* ringSurface = renderLine(outlineFont, lines[i], ring)) {
                blendOver(out, ringSurface, x, y, request.outlineColor[3]);
                SDL_FreeSurface(ringSurface);
            }
        }
        blendOver(out, surface, x + outline, y + outline, 255);
        SDL_FreeSurface(surface);
    }
    return true;
}

bool fileExists(const char* path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

void installSdlTextRasterizer() {
    TextState& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.ttfStarted) {
            if (TTF_Init() != 0) {
                logError("cannot start SDL_ttf: %s", TTF_GetError());
                return;
            }
            s.ttfStarted = true;
        }
        s.installed = true;
    }
    setTextRasterizer(rasterize);
    if (defaultFontFile().empty()) {
        for (const char* candidate :
             {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
            if (fileExists(candidate)) {
                setDefaultFontFile(candidate);
                break;
            }
        }
    }
}

void shutdownSdlTextRasterizer() {
    TextState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.installed) setTextRasterizer(nullptr);
    s.installed = false;
    s.closeFonts();
    s.reported.clear();
    s.reportedCuts.clear();
    s.reportedSizes.clear();
    if (s.ttfStarted) TTF_Quit();
    s.ttfStarted = false;
}

}  // namespace engine
