#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Finds game files through an ordered list of search paths and reads them
/// whole; owns the per-user writable folder and writes files atomically.
///
/// Relative search paths are resolved against the resource root (default:
/// the current directory). Lookups that succeed are cached by name; changing
/// the root or the search paths clears the cache. Configure it from one
/// thread; lookups, reads and writes may then run on any thread.
class FileUtils {
public:
    /// The process-wide instance.
    static FileUtils& getInstance();

    /// A standalone instance with no search paths, root "" and the default
    /// writable folder (computed on first use).
    FileUtils();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return resourceRoot_; }

    /// Replaces the ordered list. Relative entries are taken relative to the
    /// resource root, absolute ones as they are.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    /// Appends `path` (or puts it first when `front`). A path already in the
    /// list is moved rather than listed twice.
    void addSearchPath(const std::string& path, bool front = false);

    /// Where `name` is found: an existing absolute path as it is; otherwise
    /// the first regular file among "<search path>/<name>" in order, then
    /// "<root>/<name>". Found paths are absolute. Not found: "".
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& nameOrPath) const;
    /// Forgets cached lookups, e.g. after files were added or removed on disk.
    void purgeCachedEntries();

    /// The whole file as bytes. Missing or unreadable: empty, with one line on stderr.
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;

    /// Sets the folder for saves and settings, creating it and its parents.
    /// A folder that cannot be created or written (a file, a dangling link,
    /// a name too long, a read-only place, an empty name) is refused and the
    /// previous one kept: with `problem` given the reason goes there,
    /// otherwise it is reported on stderr.
    bool setWritablePath(const std::string& dir, std::string* problem = nullptr);
    /// $XDG_DATA_HOME/tessarine/ when XDG_DATA_HOME is absolute, else
    /// $HOME/.local/share/tessarine/ (not created here).
    static std::string defaultWritableFolder();
    /// Always ends with '/'. Default: $XDG_DATA_HOME/tessarine/, else
    /// $HOME/.local/share/tessarine/, created on first use.
    std::string getWritablePath() const;

    /// `relative` taken inside `folder` with every link on the way resolved.
    /// False, with the reason, when the result leaves `folder` (a ".." step,
    /// a linked folder pointing elsewhere) or cannot be resolved.
    static bool resolveInsideFolder(const std::string& folder, const std::string& relative, std::string& resolved,
                                    std::string& problem);

    /// Writes to a temporary file next to `fullPath`, flushes it to disk and
    /// renames it over the target, so readers see either the old or the new
    /// contents, never a half-written file. The parent folder must exist.
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;

private:
    bool writeBytes(const void* data, size_t size, const std::string& fullPath) const;

    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    mutable std::string writablePath_;
    mutable std::unordered_map<std::string, std::string> cache_;
    mutable std::mutex mutex_;
};

}  // namespace engine
