#include "engine/base/Log.h"

#include <cstdarg>

namespace engine {

void logError(const char* format, ...) {
    std::fputs("tessarine: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

std::string escapeForLog(const std::string& text, std::size_t maxBytes) {
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    const std::size_t shown = text.size() < maxBytes ? text.size() : maxBytes;
    out.reserve(shown);
    for (std::size_t i = 0; i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (shown < text.size()) out += "...";
    return out;
}

void logInfo(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace engine
