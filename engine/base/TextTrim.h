#pragma once
#include <string_view>

namespace engine {

/// `s` without leading and trailing whitespace (space, tab, CR, LF, FF, VT).
inline std::string_view trimWhitespace(std::string_view s) {
    const char* spaces = " \t\r\n\f\v";
    const size_t begin = s.find_first_not_of(spaces);
    if (begin == std::string_view::npos) return {};
    const size_t end = s.find_last_not_of(spaces);
    return s.substr(begin, end - begin + 1);
}

}  // namespace engine
