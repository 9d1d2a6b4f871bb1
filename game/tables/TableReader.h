#pragma once
#include <sstream>
#include <string>

/// Base of the text tables: reads a file whole, skips header lines and hands
/// every further line to two handlers, the raw text first, then a string
/// stream over the same text. The first empty line ends the table.
class TableReader {
public:
    TableReader() = default;
    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;

    /// Reads `file` through the resource search folders, skipping `skipLines`
    /// lines and a leading 0xFF 0xFE pair. False when the file is missing or
    /// empty, or a line could not be read; lines handled before stay handled.
    virtual bool parse(const std::string& file, int skipLines);
    /// Called once per data line with its text (a '\r' before the '\n' stays).
    virtual void readline(const std::string& line);
    /// Called right after the raw handler with a fresh stream over the line.
    virtual void readline(std::stringstream& line);
    virtual ~TableReader() = default;

    /// The same as parse, on NUL-terminated text already in memory.
    bool parseFromBuffer(const char* text, int skipLines);

protected:
    /// One line on stderr for a data line whose columns could not all be
    /// read, naming the table and the line.
    void reportBadRow(const std::string& line) const;

private:
    std::string source_ = "table";  // the file being read, for the messages
    int lineNumber_ = 0;             // 1-based line of the file being handled
};
