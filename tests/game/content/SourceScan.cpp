/*
 * Finds string literals in C++ source with a single forward pass and tells which ones look like
 * resource files. Comments, raw strings and quoted literals are each consumed whole, so a quote
 * inside one of them does not start a literal. The extension test is separate and knows nothing of
 * the source.
 */
#include "SourceScan.h"

#include <algorithm>
#include <cctype>

namespace content_check {

std::vector<std::string> stringLiterals(const std::string& s) {
    std::vector<std::string> out;
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = s[i];
        if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const std::size_t end = s.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
        } else if (c == 'R' && i + 1 < n && s[i + 1] == '"' &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '_'))) {
            // R"delim( ... )delim"
            const std::size_t open = s.find('(', i + 2);
            // An unclosed raw string ends the scan; the literals found so far are still returned.
            if (open == std::string::npos) break;
            // For R"x(...)x" this is )x" and so a plain quote inside the text does not end it.
            const std::string closing = ")" + s.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = s.find(closing, open + 1);
            if (end == std::string::npos) break;
            out.push_back(s.substr(open + 1, end - open - 1));
            i = end + closing.size();
        } else if (c == '"' || c == '\'') {
            std::size_t j = i + 1;
            while (j < n && s[j] != c && s[j] != '\n') j += (s[j] == '\\') ? 2 : 1;
            // Skipping an escape can carry j past the end of the text, hence the min.
            if (c == '"') out.push_back(s.substr(i + 1, std::min(j, n) - i - 1));
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// Case matters, and a bare ".png" matches too.
bool looksLikeResourceName(const std::string& literal) {
    static const char* const kExtensions[] = {".png", ".jpg", ".plist", ".ExportJson", ".json",
                                              ".tmx", ".mp3", ".wav",   ".txt"};
    for (const char* extension : kExtensions) {
        const std::string tail(extension);
        if (literal.size() >= tail.size() && literal.compare(literal.size() - tail.size(), tail.size(), tail) == 0)
            return true;
    }
    return false;
}

}  // namespace content_check
