#pragma once
#include <cstdio>

namespace engine {
/// One line to stderr, printf-style. The engine's only channel for problems
/// with outside data (missing files, broken formats): it reports and goes on.
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// One informational line to stdout.
void logInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
}  // namespace engine
