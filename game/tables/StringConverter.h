#pragma once
#include <ios>
#include <string>
#include <vector>

/// Number-to-text and text-to-number conversions for tables, levels and labels.
class StringConverter {
public:
    /// Decimal text of `value` through a text stream with the given field
    /// width, fill and format flags; the defaults give the plain number.
    static std::string toString(int value, unsigned short width = 0, char fill = ' ',
                                std::ios::fmtflags flags = std::ios::fmtflags(0));
    /// The unsigned decimal number at the start of `text` (leading white space
    /// and a '+' allowed, trailing characters ignored); `defaultValue` when
    /// there are no digits, for a minus sign, or when it does not fit.
    static unsigned parseUnsignedInt(const std::string& text, unsigned defaultValue = 0);
    /// Appends the numbers of `text`: ','-separated groups of '_'-separated
    /// numbers, each part read with parseUnsignedInt(part, 0). Every part
    /// appends one number, so an empty text appends a single 0. `out` is not cleared.
    static void parseVector(const std::string& text, std::vector<unsigned>& out);
    /// Appends the numbers of one '_'-separated group.
    static void parseVectorForUnderline(const std::string& text, std::vector<unsigned>& out);
};
