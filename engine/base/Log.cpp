/*
 * Formats log text into lines for stderr or stdout. Errors are built in memory first, so their
 * control bytes can be rewritten before a single write; informational lines go straight to the
 * stream. Text already passed through the escaping helper is plain printable ASCII, so error
 * output leaves it unchanged.
 */
#include "engine/base/Log.h"

#include <cstdarg>

namespace engine {

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the pass that writes needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string message(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(message.data(), message.size() + 1, format, again);
    va_end(again);
    // Whatever outside text the message quotes, it stays one line and sends
    // no control sequences to the terminal.
    std::string line = "tessarine: ";
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            static const char* const kHex = "0123456789abcdef";
            line += "\\x";
            line += kHex[byte >> 4];
            line += kHex[byte & 15];
        } else {
            line += c;
        }
    }
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

std::string escapeForLog(const std::string& text, std::size_t maxBytes) {
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    const std::size_t shown = text.size() < maxBytes ? text.size() : maxBytes;
    out.reserve(shown);
    for (std::size_t i = 0; i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The backslash is escaped too (as \x5c), so a literal "\x0a" in the text can't be
        // mistaken for an escaped newline.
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
    // Flushed so the line shows at once even when stdout is a buffered pipe or file.
    std::fflush(stdout);
}

}  // namespace engine
