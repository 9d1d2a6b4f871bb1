/*
 * Finds resource files by name and does the engine's whole-file reading and writing. Readers go
 * through fullPathForFilename, which tries the search paths, then the resource root, and remembers
 * what it found; writers take their path as given. One mutex guards the root, the search paths,
 * that cache and the writable folder, and changing the root or the search paths empties the cache.
 * A write fills a temporary file, flushes it and renames it over the target, so others see the old
 * contents or the new, not half of each.
 */
#include "engine/io/FileUtils.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

bool isRegularFile(const fs::path& path) {
    // The error_code form makes a missing or unreachable path a plain false instead of an
    // exception.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

/// Absolute form of `path`; the path itself if the current folder is unknown.
std::string absoluteString(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return ec ? path.string() : absolute.string();
}

std::string withTrailingSlash(std::string dir) {
    // An empty string would become "/", the root folder, so callers rule out empty input
    // beforehand.
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

/// Creates `dir` and its parents and checks that files can be made in it.
/// False with the reason in `problem`.
bool makeUsableFolder(const std::string& dir, std::string& problem) {
    if (dir.empty()) {
        problem = "empty folder name";
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A folder that already exists is not an error here, so the call can be repeated freely.
    if (ec) {
        problem = ec.message();
        return false;
    }
    if (!fs::is_directory(dir, ec)) {
        problem = "not a folder";
        return false;
    }
    // Adding an entry to a folder takes search permission as well as write permission, hence both
    // flags.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        problem = std::strerror(errno);
        return false;
    }
    return true;
}

/// The per-user data folder following the XDG rules: $XDG_DATA_HOME when it
/// is set and absolute, else $HOME/.local/share.
std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // /data gives /data/tessarine/, while a relative value such as data/x is passed over in favour
    // of HOME.
    if (xdg && xdg[0] == '/') return withTrailingSlash(xdg) + "tessarine/";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return withTrailingSlash(home) + ".local/share/tessarine/";
    logError("neither XDG_DATA_HOME nor HOME is set; saving into the current folder");
    return withTrailingSlash(absoluteString("tessarine"));
}

/// Writes all of `size` bytes to `fd`, retrying short writes and interrupts.
bool writeAll(int fd, const void* data, size_t size) {
    const char* cursor = static_cast<const char*>(data);
    // If 4 of 10 bytes are taken, the next round starts at byte 4 with 6 left. A size of 0 skips
    // the loop and succeeds, so empty files can be written.
    while (size > 0) {
        ssize_t written = ::write(fd, cursor, size);
        if (written < 0) {
            // An interrupted call that returns -1 has written nothing, so the same range is tried
            // again.
            if (errno == EINTR) continue;
            return false;
        }
        cursor += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

/// Flushes a folder's entry list so that a rename inside it survives a power cut.
void syncDirectory(const fs::path& dir) {
    // A bare file name has an empty parent path, which means the current folder.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failure is ignored: the rename has already happened, and only its survival of a power cut is
    // less certain.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    // Built on first use; the language guarantees that this happens once even when several threads
    // arrive together.
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() = default;

void FileUtils::setResourceRoot(const std::string& dir) {
    std::lock_guard<std::mutex> lock(mutex_);
    resourceRoot_ = dir;
    // The remembered paths were found under the old root and could now point to the wrong files.
    cache_.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_ = paths;
    cache_.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Removing the path first turns a repeated add into a move: with a, b, c, adding c at the
    // front gives c, a, b rather than a second c.
    searchPaths_.erase(std::remove(searchPaths_.begin(), searchPaths_.end(), path),
                       searchPaths_.end());
    searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), path);
    cache_.clear();
}

// Needed when files are deleted, moved or added to an earlier search path while running, because
// remembered hits are returned without a look at the disk.
void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(mutex_);
    cache_.clear();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    const fs::path namePath(name);
    // Absolute names bypass the search paths, the cache and the lock, and are checked on disk at
    // each call.
    if (namePath.is_absolute()) return isRegularFile(namePath) ? name : std::string();

    std::lock_guard<std::mutex> lock(mutex_);
    auto cached = cache_.find(name);
    if (cached != cache_.end()) return cached->second;

    // Candidate folders in order: each search path, then the root itself.
    const fs::path root(resourceRoot_);
    std::vector<fs::path> dirs;
    dirs.reserve(searchPaths_.size() + 1);
    for (const std::string& entry : searchPaths_) {
        const fs::path dir(entry);
        // A relative search path hangs below the resource root, not below the process's current
        // folder.
        dirs.push_back(dir.is_absolute() ? dir : root / dir);
    }
    dirs.push_back(root);
    for (const fs::path& dir : dirs) {
        const fs::path candidate = dir / namePath;
        if (!isRegularFile(candidate)) continue;
        std::string found = absoluteString(candidate);
        // Only hits are remembered. A name that was not found is searched for again next time, so
        // a file created later is picked up without a purge.
        cache_.emplace(name, found);
        return found;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& nameOrPath) const {
    return !fullPathForFilename(nameOrPath).empty();
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        logError("file not found: '%s'", name.c_str());
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (!in || ec) {
        logError("cannot read file '%s'", path.c_str());
        return {};
    }
    std::vector<uint8_t> data(static_cast<size_t>(size));
    // An empty file skips the read and returns an empty vector, just as a failure does; only the
    // log line tells the two apart.
    if (size > 0 && !in.read(reinterpret_cast<char*>(data.data()),
                             static_cast<std::streamsize>(size))) {
        logError("cannot read file '%s': read %lld of %llu bytes", path.c_str(),
                 static_cast<long long>(in.gcount()), static_cast<unsigned long long>(size));
        return {};
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    const std::vector<uint8_t> data = getDataFromFile(name);
    // Built from the byte range, so zero bytes inside the file are kept and do not end the text.
    return std::string(data.begin(), data.end());
}

std::string FileUtils::defaultWritableFolder() { return defaultWritablePath(); }

bool FileUtils::setWritablePath(const std::string& dir, std::string* problem) {
    std::string reason;
    if (!makeUsableFolder(dir, reason)) {
        // A caller that passes `problem` gets the reason there and nothing is logged. In both
        // cases the earlier writable folder stays in force.
        if (problem)
            *problem = reason;
        else
            logError("cannot use writable folder '%s': %s", escapeForLog(dir).c_str(), reason.c_str());
        return false;
    }
    // Locked only now, so slow folder checks do not hold up lookups in other threads.
    std::lock_guard<std::mutex> lock(mutex_);
    writablePath_ = withTrailingSlash(absoluteString(dir));
    return true;
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // The default is worked out on first request, so a setWritablePath call made before that
    // avoids creating the default folder. If creation fails the path is still kept and returned,
    // and later calls do not try again.
    if (writablePath_.empty()) {
        writablePath_ = defaultWritablePath();
        std::error_code ec;
        fs::create_directories(writablePath_, ec);
        if (ec) logError("cannot create writable folder '%s': %s", writablePath_.c_str(),
                         ec.message().c_str());
    }
    return writablePath_;
}

bool FileUtils::resolveInsideFolder(const std::string& folder, const std::string& relative, std::string& resolved,
                                    std::string& problem) {
    std::error_code ec;
    // The folder must exist. Resolving its links here matters because the parent below is resolved
    // too, and the two are compared by name.
    const fs::path base = fs::canonical(folder.empty() ? "." : folder, ec);
    if (ec) {
        problem = "folder '" + escapeForLog(folder) + "': " + ec.message();
        return false;
    }
    // The file itself is replaced by a rename, which never follows a link
    // there, so only the folders on the way are resolved.
    const fs::path wanted = base / fs::path(relative);
    // The weak form accepts folders that do not exist yet: it resolves the existing part and
    // tidies the rest.
    const fs::path parent = fs::weakly_canonical(wanted.parent_path(), ec);
    if (ec) {
        problem = ec.message();
        return false;
    }
    // With base /d/save, "a/b.txt" has the parent /d/save/a and gives "a", which is accepted;
    // "../x" has the parent /d and gives "..", which is refused. Whole path parts are compared, so
    // /d/save2 does not pass as lying inside /d/save.
    const fs::path inside = parent.lexically_relative(base);
    if (inside.empty() || (!inside.empty() && *inside.begin() == "..") || wanted.filename().empty() ||
        wanted.filename() == "..") {
        problem = "it leads out of '" + escapeForLog(base.string()) + "'";
        return false;
    }
    // Joined from the resolved parent, so the result no longer depends on links or ".." along the
    // way.
    resolved = (parent / wanted.filename()).string();
    return true;
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data,
                                const std::string& fullPath) const {
    return writeBytes(data.data(), data.size(), fullPath);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    return writeBytes(text.data(), text.size(), fullPath);
}

bool FileUtils::writeBytes(const void* data, size_t size, const std::string& fullPath) const {
    if (fullPath.empty()) {
        logError("writeToFile: empty path");
        return false;
    }
    // A name unique to this process and call, so concurrent writers of the
    // same file never share a temporary file.
    static std::atomic<unsigned> counter{0};
    // The temporary file sits beside its target because a rename cannot cross from one file system
    // to another.
    const std::string temp = fullPath + ".tmp." + std::to_string(::getpid()) + "." +
                             std::to_string(counter.fetch_add(1));

    // O_EXCL makes an existing file of that name an error instead of overwriting it.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        logError("cannot write '%s': %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    // The flush comes before the rename; otherwise a crash could leave the final name pointing at
    // data that never reached the disk.
    const bool written = writeAll(fd, data, size) && ::fsync(fd) == 0;
    // Saved at once because close may overwrite errno. The message below uses this copy when
    // writing or flushing failed, and the live errno when only close did.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        logError("cannot write '%s': %s", fullPath.c_str(),
                 std::strerror(written ? errno : writeErrno));
        ::unlink(temp.c_str());
        return false;
    }
    std::error_code ec;
    // Replaces an existing target in one step; until then the old file is untouched, and a failure
    // removes only the temporary one.
    fs::rename(temp, fullPath, ec);
    if (ec) {
        logError("cannot replace '%s': %s", fullPath.c_str(), ec.message().c_str());
        ::unlink(temp.c_str());
        return false;
    }
    syncDirectory(fs::path(fullPath).parent_path());
    return true;
}

}  // namespace engine
