/*
 * Turns the tokens of one line into typed values with a failure flag that stays set. The read
 * methods pull a token through nextToken and convert it; a failure zeroes the output and clears
 * good_, after which nextToken hands out nothing more. Callers can so read a whole row and check
 * good() once at the end.
 */
#include "game/tables/ColumnReader.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Whole-token integer reading: an optional '+' (or '-' for signed kinds),
// digits, nothing else, within the kind's range.
template <typename T>
bool parseWholeInteger(const std::string& token, T& out) {
    const char* begin = token.data();
    const char* end = begin + token.size();
    // from_chars takes no '+', so it is stepped over here; the inner check rejects "+-5", which
    // would otherwise read as -5.
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && *begin == '-') return false;
    }
    if (begin == end) return false;
    auto [last, error] = std::from_chars(begin, end, out);
    // "12x" converts to 12 but stops before the x, so the end has to be compared as well as the
    // error.
    return error == std::errc() && last == end;
}

// Decimal numbers only: no hexadecimal, infinities or NaN, and the whole
// token must be used.
bool parseWholeFloat(const std::string& token, float& out) {
    if (token.find_first_of("xXnNiI") != std::string::npos) return false;
    // strtof sets errno on overflow but does not clear it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    char* last = nullptr;
    const float value = std::strtof(token.c_str(), &last);
    if (last == token.c_str() || *last != '\0' || errno == ERANGE || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

bool ColumnReader::nextToken(std::string& token) {
    if (good_ && line_ >> token) return true;
    good_ = false;
    return false;
}

void ColumnReader::readUInt(uint32_t& out) {
    std::string token;
    out = 0;
    if (!nextToken(token) || !parseWholeInteger(token, out)) {
        // Needed although out was zeroed above: for "12x" the parser has already written 12 before
        // it returns false.
        out = 0;
        good_ = false;
    }
}

void ColumnReader::readInt(int32_t& out) {
    std::string token;
    out = 0;
    if (!nextToken(token) || !parseWholeInteger(token, out)) {
        out = 0;
        good_ = false;
    }
}

void ColumnReader::readFloat(float& out) {
    std::string token;
    out = 0.0f;
    if (!nextToken(token) || !parseWholeFloat(token, out)) {
        out = 0.0f;
        good_ = false;
    }
}

void ColumnReader::readText(std::string& out) {
    out.clear();
    if (!nextToken(out)) out.clear();
}
