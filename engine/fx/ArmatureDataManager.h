#pragma once
#include "engine/fx/ArmatureData.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

/// The armatures of every loaded `.ExportJson` file, by armature name. Loading
/// a file also puts its pictures into the TextureCache and its sprite sheets
/// into the SpriteFrameCache. Use it from the main thread; asynchronous loads
/// read and parse on one worker thread and finish on the main thread.
class ArmatureDataManager {
public:
    using ProgressCallback = std::function<void(float progress)>;

    static ArmatureDataManager& getInstance();
    ArmatureDataManager() = default;
    ~ArmatureDataManager();
    ArmatureDataManager(const ArmatureDataManager&) = delete;
    ArmatureDataManager& operator=(const ArmatureDataManager&) = delete;

    /// Loads now: reads the file (through FileUtils), loads its pictures and
    /// registers each armature by name (a name loaded before is replaced). A
    /// file already loaded is kept as it is. False, with one stderr line, when
    /// the file is missing or broken.
    bool addArmatureFileInfo(const std::string& file);
    /// Reads and parses on the worker; a later frame registers the file on
    /// the main thread (its pictures then come through the TextureCache's
    /// loader, kept compressed until first drawn), then calls `callback` there with files done / files
    /// asked in this batch. A batch lasts until every file asked in it is done,
    /// so the last callback gets exactly 1. A missing or broken file counts as
    /// done (one stderr line).
    void addArmatureFileInfoAsync(const std::string& file, ProgressCallback callback);
    /// Reads and parses the file on the worker ahead of a load asked later,
    /// which then takes the parsed data (nothing is registered, no callback,
    /// no batch). `withPictures`: its pictures are then decoded ahead too
    /// (TextureCache::preloadImage), for a screen that shows them at once.
    /// Does nothing when loads run inline.
    void prefetchArmatureFile(const std::string& file, bool withPictures = false);
    /// Unregisters the armatures this file brought (pictures stay in their caches).
    void removeArmatureFileInfo(const std::string& file);
    bool isArmatureFileLoaded(const std::string& file) const;

    /// Null when no armature of that name is loaded. Valid until its file is removed.
    const ArmatureData* getArmatureData(const std::string& name) const;
    /// The same data, shared, so it survives the file being removed.
    std::shared_ptr<const ArmatureData> shareArmatureData(const std::string& name) const;
    std::size_t armatureCount() const { return armatures_.size(); }

    /// Forgets every file and ends any batch in progress: loads still on their
    /// way are dropped without callbacks.
    void removeAll();
    /// Stops the worker thread (removeAll first).
    void shutdown();

private:
    struct FileRecord {
        std::string askedName;
        std::vector<std::string> armatureNames;
    };
    struct Job {
        std::string file;
        ProgressCallback callback;
        bool prefetch = false;
        bool withPictures = false;
    };
    /// A file's text and what it parsed to, so a file is parsed once per
    /// process however often it is loaded, while a changed file is parsed again.
    struct Parsed {
        std::string text;
        std::shared_ptr<const ArmatureFileData> data;
    };
    struct Entry {
        std::shared_ptr<const ArmatureData> data;
        // Full path of the file that brought it.
        std::string file;
    };
    /// Thread-safe: finds, reads and parses (or takes what this text parsed
    /// to before). False with `error` when missing or broken.
    bool readFile(const std::string& file, std::string& fullPath, ArmatureFileData& out, std::string& error);
    /// `ahead`: loaded before use (asynchronously), its pictures too.
    void registerFile(const std::string& file, const std::string& fullPath, ArmatureFileData data, bool ahead);
    void loadPictures(const std::string& fullPath, const ArmatureFileData& data, bool ahead) const;
    void finishAsync(const Job& job, bool ok, const std::string& fullPath, ArmatureFileData data,
                     const std::string& error);
    std::string recordKeyFor(const std::string& file) const;
    void workerLoop();
    /// Reads one file (on the worker, or inline) and answers on the main thread.
    void runJob(Job job, uint64_t generation);

    std::map<std::string, Entry> armatures_;
    std::map<std::string, FileRecord> files_;  // by full path
    int batchAsked_ = 0;
    int batchDone_ = 0;

    std::mutex parsedMutex_;
    std::map<std::string, Parsed> parsed_;  // by full path; kept by removeAll

    std::mutex queueMutex_;
    std::condition_variable queueWake_;
    std::deque<Job> queue_;
    std::thread worker_;
    bool quitting_ = false;
    uint64_t generation_ = 0;
};

}  // namespace engine
