#pragma once
#include <cstdint>
#include <sstream>
#include <string>

/// Reads the whitespace-separated columns of one table line in order, one
/// token per column. The first missing token or token that is not of its
/// column's kind leaves that column and every later one at zero (0, 0.0, "").
class ColumnReader {
public:
    explicit ColumnReader(std::stringstream& line) : line_(line) {}

    /// Each reader sets `out` to the column's value, or to zero once the line has failed.
    void readUInt(uint32_t& out);
    void readInt(int32_t& out);
    void readFloat(float& out);
    void readText(std::string& out);

    /// False once a column could not be read.
    bool good() const { return good_; }

private:
    /// The next token, or false (and the line fails) when there is none.
    bool nextToken(std::string& token);

    std::stringstream& line_;
    bool good_ = true;
};
