/*
 * Converts between numbers and text without throwing on malformed digits. The list parsers share
 * one splitter: parseVector cuts at commas and passes each group on to parseVectorForUnderline,
 * which cuts at underscores and appends one number per part.
 */
#include "game/tables/StringConverter.h"

#include <cctype>
#include <limits>
#include <sstream>

namespace {

// Calls `piece` for every part of `text` between separators, empty parts
// included, so "a,,b" gives three parts and "" gives one.
template <typename Fn>
void forEachPart(const std::string& text, char separator, Fn piece) {
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type end = text.find(separator, start);
        if (end == std::string::npos) {
            piece(text.substr(start));
            return;
        }
        piece(text.substr(start, end - start));
        // After a trailing separator start equals the text's length; find then gives npos and
        // substr an empty string, so "a," yields "a" and "".
        start = end + 1;
    }
}

}  // namespace

std::string StringConverter::toString(int value, unsigned short width, char fill, std::ios::fmtflags flags) {
    std::ostringstream stream;
    stream.width(width);
    stream.fill(fill);
    stream.setf(flags);
    stream << value;
    return stream.str();
}

unsigned StringConverter::parseUnsignedInt(const std::string& text, unsigned defaultValue) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && text[i] == '+') ++i;
    unsigned long long value = 0;
    std::size_t digits = 0;
    // The cast to unsigned char is required because isdigit is undefined for negative char values.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++digits) {
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
        // Testing after each digit keeps value far below the limit of unsigned long long, however
        // long the digit run is. With a 32-bit unsigned, "4294967296" returns defaultValue.
        if (value > std::numeric_limits<unsigned>::max()) return defaultValue;
    }
    return digits == 0 ? defaultValue : static_cast<unsigned>(value);
}

void StringConverter::parseVector(const std::string& text, std::vector<unsigned>& out) {
    // "1_2,3" appends 1, 2 and 3; the borders between groups are not kept in out.
    forEachPart(text, ',', [&out](const std::string& group) { parseVectorForUnderline(group, out); });
}

void StringConverter::parseVectorForUnderline(const std::string& text, std::vector<unsigned>& out) {
    forEachPart(text, '_', [&out](const std::string& part) { out.push_back(parseUnsignedInt(part, 0)); });
}
