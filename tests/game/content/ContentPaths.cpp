/*
 * Finds content files by bare name and reads them for the checks. The roots are fixed at build
 * time, and the other paths are derived from them. Folder order matters: the first folder that
 * holds a name wins, and useBuiltResources() hands the same list to the engine. A file that is
 * missing or cannot be opened gives an empty result, not an exception.
 */
#include "ContentPaths.h"

#include "engine/io/FileUtils.h"

#include <fstream>
#include <iterator>

namespace content_check {

namespace fs = std::filesystem;

fs::path resourcesRoot() { return fs::path(TESSARINE_RESOURCES); }
fs::path staticRoot() { return fs::path(TESSARINE_CONTENT_STATIC); }
// This relies on the static root having no trailing slash, since parent_path() would then remove
// only the slash.
fs::path manifestPath() { return staticRoot().parent_path() / "manifest.json"; }
fs::path gameSourceRoot() { return staticRoot().parent_path().parent_path() / "game"; }

const std::vector<std::string>& resourceFolders() {
    static const std::vector<std::string> folders = {"bubbleres",      "gamelevels", "gameeffect", "sound", "map",
                                                     "bubbleotherres", "bks",        "gameres",    "datas"};
    return folders;
}

std::vector<fs::path> locateAll(const std::string& name) {
    std::vector<fs::path> found;
    if (name.empty()) return found;
    for (const std::string& folder : resourceFolders()) {
        const fs::path candidate = resourcesRoot() / folder / name;
        std::error_code ec;
        // The error_code overload makes a path that cannot be examined count as not found instead
        // of throwing.
        if (fs::is_regular_file(candidate, ec)) found.push_back(candidate);
    }
    return found;
}

fs::path locate(const std::string& name) {
    const auto all = locateAll(name);
    return all.empty() ? fs::path() : all.front();
}

std::vector<unsigned char> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readText(const fs::path& path) {
    const auto bytes = readBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void useBuiltResources() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoot(resourcesRoot().string());
    files.setSearchPaths(resourceFolders());
    // Look-ups cached under the previous root and paths would otherwise still be answered from
    // there.
    files.purgeCachedEntries();
}

}  // namespace content_check
