/*
 * Loads a table file into memory and feeds it line by line to the two readline handlers, which
 * derived tables override. parse prepares the bytes and calls parseFromBuffer, which does the
 * splitting and turns a handler's standard exception into false. source_ and lineNumber_ are kept
 * up to date along the way so that reportBadRow can name the place.
 */
#include "game/tables/TableReader.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <vector>

bool TableReader::parse(const std::string& file, int skipLines) {
    // getDataFromFile reports a missing or unreadable file itself.
    const std::vector<uint8_t> bytes = engine::FileUtils::getInstance().getDataFromFile(file);
    if (bytes.empty()) return false;

    // The handlers see NUL-terminated text, so a table ends at a stray NUL.
    std::vector<char> text(bytes.begin(), bytes.end());
    // parseFromBuffer takes a bare pointer without a length, so the text needs its own terminator.
    text.push_back('\0');
    std::size_t start = 0;
    if (bytes.size() > 1 && bytes[0] == 0xFF && bytes[1] == 0xFE) start = 2;
    // The length leaves out the terminator added above, which would otherwise count as a stray NUL
    // in each file.
    if (std::memchr(text.data() + start, '\0', text.size() - 1 - start))
        engine::logError("table %s: a NUL byte ends the table early", file.c_str());
    else if (bytes.back() != '\n')
        engine::logError("table %s: the last line has no line end; the file may be cut short", file.c_str());
    source_ = file;
    const bool ok = parseFromBuffer(text.data() + start, skipLines);
    // Text later passed straight to parseFromBuffer must not be reported under this file's name.
    source_ = "table";
    return ok;
}

// Both default handlers do nothing, so a table overrides just the form it needs.
void TableReader::readline(const std::string&) {}

void TableReader::reportBadRow(const std::string& line) const {
    engine::logError("%s line %d: a column is missing or not of its kind; read as zero: '%s'", source_.c_str(),
                     lineNumber_, engine::escapeForLog(line, 60).c_str());
}

void TableReader::readline(std::stringstream&) {}

bool TableReader::parseFromBuffer(const char* text, int skipLines) {
    if (!text) return false;
    try {
        std::stringstream stream{std::string(text)};
        std::string line;
        // A file shorter than its header simply yields no data lines.
        lineNumber_ = 0;
        for (int i = 0; i < skipLines && std::getline(stream, line); ++i) ++lineNumber_;
        // A last line without '\n' sets eof but is still handled; after a final '\n' the next
        // getline fails and ends the loop.
        while (!stream.eof()) {
            if (!std::getline(stream, line) || line.empty()) break;
            ++lineNumber_;
            readline(line);
            std::stringstream columns(line);
            readline(columns);
        }
    } catch (const std::exception& error) {
        engine::logError("table: reading a line failed: %s", error.what());
        return false;
    }
    return true;
}
