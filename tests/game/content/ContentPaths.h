#pragma once
// Where the content checks find things: the built resource folders, the
// manifest and the game's sources (both beside the hand-authored content).
#include <filesystem>
#include <string>
#include <vector>

namespace content_check {

/// The built resources: build/resources with its nine folders.
std::filesystem::path resourcesRoot();
/// content/static, the hand-authored files.
std::filesystem::path staticRoot();
/// content/manifest.json.
std::filesystem::path manifestPath();
/// The repository's game/ sources.
std::filesystem::path gameSourceRoot();

/// The nine resource folders in search order.
const std::vector<std::string>& resourceFolders();

/// Every "<folder>/<name>" of the nine folders that holds `name`, in search order.
std::vector<std::filesystem::path> locateAll(const std::string& name);
/// The first match in search order, or an empty path.
std::filesystem::path locate(const std::string& name);

/// The whole file; empty when it cannot be read.
std::vector<unsigned char> readBytes(const std::filesystem::path& path);
std::string readText(const std::filesystem::path& path);

/// Points the engine's file lookup at the nine built folders, in order.
void useBuiltResources();

}  // namespace content_check
