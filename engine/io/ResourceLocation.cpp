/*
 * Builds the list of folders that may hold the resources and picks the first that exists as a
 * folder, falling back to a relative path.
 */
#include "engine/io/ResourceLocation.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

std::vector<std::string> resourceDirCandidates(const std::string& executableDir, const std::string& installedDir) {
    std::vector<std::string> dirs;
    if (!executableDir.empty()) {
        fs::path exe = fs::path(executableDir).lexically_normal();
        // "/usr/bin/" names the same folder as "/usr/bin".
        if (exe.filename().empty()) exe = exe.parent_path();
        dirs.push_back((exe / "resources").string());
        // The parent is taken so that "/usr/bin" leads to a folder under "/usr/share".
        dirs.push_back((exe.parent_path() / "share" / "tessarine").string());
    }
    if (!installedDir.empty()) dirs.push_back(installedDir);
    return dirs;
}

std::string findResourceDir(const std::string& executableDir, const std::string& installedDir) {
    for (const std::string& dir : resourceDirCandidates(executableDir, installedDir)) {
        // With an error code, a path that cannot be examined counts as no folder instead of
        // throwing.
        std::error_code ec;
        if (fs::is_directory(dir, ec)) return dir;
    }
    return "resources";
}

}  // namespace engine
