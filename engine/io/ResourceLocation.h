#pragma once
#include <string>
#include <vector>

namespace engine {

/// The folders that may hold the resource folders, in the order they are
/// tried: `resources` beside the executable (the build tree), then
/// `../share/tessarine` beside it (an install under any prefix), then
/// `installedDir` (the install prefix the program was built for; skipped when
/// empty).
std::vector<std::string> resourceDirCandidates(const std::string& executableDir, const std::string& installedDir);

/// The first candidate that is a folder; "resources" (in the current folder)
/// when none is.
std::string findResourceDir(const std::string& executableDir, const std::string& installedDir);

}  // namespace engine
