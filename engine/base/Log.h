#pragma once
#include <cstdio>
#include <string>

namespace engine {
/// One line to stderr, printf-style. The engine's only channel for problems
/// with outside data (missing files, broken formats): it reports and goes on.
/// Control bytes in the message (newlines, escapes) are written as \xNN.
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// One informational line to stdout.
void logInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Outside text made safe to quote in a log line: printable ASCII is kept,
/// every other byte (controls, newlines, escapes, UTF-8) becomes \xNN, and
/// anything past `maxBytes` input bytes is cut with "...".
std::string escapeForLog(const std::string& text, std::size_t maxBytes = 160);
}  // namespace engine
