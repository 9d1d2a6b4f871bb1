/*
 * Keeps loaded armatures by name and remembers which file brought each one. A synchronous load
 * reads, parses and registers in one call. An asynchronous one passes through a queue to one
 * worker thread, which reads and parses, and then returns to the main thread for registration and
 * the progress callback. The registry maps and batch counters have no lock and rely on main-thread
 * use, while the queue and the parsed texts are shared with the worker, each under its own mutex.
 * A generation number lets results from before a removeAll be recognised and dropped.
 */
#include "engine/fx/ArmatureDataManager.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/LoadingMode.h"
#include "engine/io/FileUtils.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"

namespace engine {

namespace {

// Keeps the trailing slash so a sheet name can be appended directly: "fx/hero.ExportJson" gives
// "fx/", and a bare file name gives an empty string.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

ArmatureDataManager& ArmatureDataManager::getInstance() {
    static ArmatureDataManager manager;
    return manager;
}

ArmatureDataManager::~ArmatureDataManager() { shutdown(); }

bool ArmatureDataManager::readFile(const std::string& file, std::string& fullPath, ArmatureFileData& out,
                                   std::string& error) {
    fullPath = FileUtils::getInstance().fullPathForFilename(file);
    if (fullPath.empty()) {
        error = "file not found";
        return false;
    }
    // The text is read on every call, even for a known file, because comparing it with the stored
    // text is how a changed file is noticed.
    std::string text = FileUtils::getInstance().getStringFromFile(fullPath);
    {
        std::lock_guard<std::mutex> lock(parsedMutex_);
        auto known = parsed_.find(fullPath);
        if (known != parsed_.end() && known->second.text == text) {
            // Callers move the armatures out of their result, so they get a copy and the stored
            // parse stays whole for later loads.
            out = *known->second.data;
            return true;
        }
    }
    // Parsing runs without the lock, so two threads may parse the same file at once; the later one
    // simply replaces the stored entry.
    auto parsed = std::make_shared<ArmatureFileData>();
    if (!parseArmatureFile(text, *parsed, error)) return false;
    out = *parsed;
    std::lock_guard<std::mutex> lock(parsedMutex_);
    parsed_[fullPath] = Parsed{std::move(text), std::move(parsed)};
    return true;
}

// Gives the key of the file's record in `files_`, or an empty string when it isn't loaded. Records
// are only made under a non-empty path, so the empty key matches none.
std::string ArmatureDataManager::recordKeyFor(const std::string& file) const {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(file);
    if (!fullPath.empty() && files_.count(fullPath)) return fullPath;
    // The file may be gone from disk by now: look for it by the name it was asked under.
    for (const auto& entry : files_)
        if (entry.second.askedName == file) return entry.first;
    return std::string();
}

bool ArmatureDataManager::isArmatureFileLoaded(const std::string& file) const { return !recordKeyFor(file).empty(); }

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    if (isArmatureFileLoaded(file)) return true;
    std::string fullPath, error;
    ArmatureFileData data;
    if (!readFile(file, fullPath, data, error)) {
        logError("armature file '%s': %s", file.c_str(), error.c_str());
        return false;
    }
    registerFile(file, fullPath, std::move(data), false);
    return true;
}

void ArmatureDataManager::loadPictures(const std::string& fullPath, const ArmatureFileData& data, bool ahead) const {
    // A missing picture is reported by its cache; the bones showing it stay empty.
    // Loaded ahead of use, they come through the cache's loader, compressed
    // until first drawn; a bone that needs one sooner loads it itself.
    for (const std::string& picture : data.textures) {
        if (ahead)
            TextureCache::getInstance().addImageAsync(picture, nullptr);
        else
            TextureCache::getInstance().addImage(picture);
    }
    // Sheets sit beside the armature file; fall back to the search paths.
    for (const std::string& sheet : data.plists) {
        // For "fx/hero.ExportJson" listing "hero0.plist", "fx/hero0.plist" is tried first, then
        // plain "hero0.plist". Sheets take this same call whether or not `ahead` is set.
        std::string path = folderOf(fullPath) + sheet;
        if (!FileUtils::getInstance().isFileExist(path)) path = sheet;
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(path);
    }
}

void ArmatureDataManager::registerFile(const std::string& file, const std::string& fullPath, ArmatureFileData data,
                                       bool ahead) {
    // An asynchronous request doesn't check for a loaded file, so the same file can arrive twice;
    // the first registration stays.
    if (files_.count(fullPath)) return;
    loadPictures(fullPath, data, ahead);
    FileRecord& record = files_[fullPath];
    record.askedName = file;
    for (ArmatureData& armature : data.armatures) {
        // Copied because the armature, with its name, is moved into the shared entry below.
        const std::string name = armature.name;
        auto old = armatures_.find(name);
        if (old != armatures_.end() && old->second.file != fullPath) {
            // The name now belongs to the new file, so it leaves the old file's list. `record`
            // stays valid meanwhile, as std::map insertions don't move existing elements.
            auto& names = files_[old->second.file].armatureNames;
            for (auto it = names.begin(); it != names.end(); ++it) {
                if (*it == name) {
                    names.erase(it);
                    break;
                }
            }
        }
        armatures_[name] = Entry{std::make_shared<const ArmatureData>(std::move(armature)), fullPath};
        record.armatureNames.push_back(name);
    }
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    const std::string key = recordKeyFor(file);
    auto record = files_.find(key);
    if (record == files_.end()) return;
    for (const std::string& name : record->second.armatureNames) {
        auto it = armatures_.find(name);
        if (it != armatures_.end() && it->second.file == key) armatures_.erase(it);
    }
    files_.erase(record);
}

const ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second.data.get();
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::shareArmatureData(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second.data;
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& file, ProgressCallback callback) {
    // Counted when asked, not when read, so progress is measured against every file requested so
    // far.
    ++batchAsked_;
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (loadsInline()) {
        runJob({file, std::move(callback)}, generation_);
        return;
    }
    if (!worker_.joinable()) {
        // After a shutdown the flag is still true and would make a new worker return at once, so
        // it is cleared before the thread starts.
        quitting_ = false;
        worker_ = std::thread([this] { workerLoop(); });
    }
    queue_.push_back({file, std::move(callback)});
    queueWake_.notify_one();
}

void ArmatureDataManager::prefetchArmatureFile(const std::string& file, bool withPictures) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (loadsInline()) return;
    if (!worker_.joinable()) {
        quitting_ = false;
        worker_ = std::thread([this] { workerLoop(); });
    }
    Job job;
    job.file = file;
    job.prefetch = true;
    job.withPictures = withPictures;
    queue_.push_back(std::move(job));
    queueWake_.notify_one();
}

void ArmatureDataManager::workerLoop() {
    for (;;) {
        Job job;
        uint64_t generation = 0;
        {
            std::unique_lock<std::mutex> lock(queueMutex_);
            // The condition is tested before sleeping, so a job queued before the worker got here
            // isn't missed. Quitting wins over jobs still queued.
            queueWake_.wait(lock, [this] { return quitting_ || !queue_.empty(); });
            if (quitting_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            // Taken under the same lock as the job, so a removeAll can't slip between them and
            // make an old job look current.
            generation = generation_;
        }
        runJob(std::move(job), generation);
    }
}

void ArmatureDataManager::runJob(Job job, uint64_t generation) {
    auto data = std::make_shared<ArmatureFileData>();
    std::string fullPath, error;
    const bool ok = readFile(job.file, fullPath, *data, error);
    // A broken file is reported when it is loaded.
    if (job.prefetch) {
        if (ok && job.withPictures && !data->textures.empty()) {
            Director::getInstance().performFunctionInMainThread([pictures = data->textures] {
                for (const std::string& picture : pictures) TextureCache::getInstance().preloadImage(picture);
            });
        }
        return;
    }
    auto done = std::make_shared<Job>(std::move(job));
    // The parsed data is held by shared_ptr so its contents can be moved out below, although the
    // lambda's own captures are const.
    Director::getInstance().performFunctionInMainThread([this, done, ok, fullPath, data, error, generation] {
        {
            // Released before finishAsync, whose callback may ask for another file and so take
            // this mutex again.
            std::lock_guard<std::mutex> lock(queueMutex_);
            if (generation != generation_) return;  // removeAll() ended that batch meanwhile
        }
        finishAsync(*done, ok, fullPath, std::move(*data), error);
    });
}

void ArmatureDataManager::finishAsync(const Job& job, bool ok, const std::string& fullPath, ArmatureFileData data,
                                      const std::string& error) {
    if (ok)
        registerFile(job.file, fullPath, std::move(data), true);
    else
        logError("armature file '%s': %s", job.file.c_str(), error.c_str());
    ++batchDone_;
    float progress = static_cast<float>(batchDone_) / static_cast<float>(batchAsked_);
    if (batchDone_ >= batchAsked_) {
        // The batch is over; the next request starts a new one.
        batchDone_ = batchAsked_ = 0;
        progress = 1.0f;
    }
    if (job.callback) job.callback(progress);
}

void ArmatureDataManager::removeAll() {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        queue_.clear();
        // Raised together with clearing the queue: a job is either still queued and dropped here,
        // or already taken with the older number and dropped on the main thread.
        ++generation_;
    }
    armatures_.clear();
    files_.clear();
    batchAsked_ = batchDone_ = 0;
}

void ArmatureDataManager::shutdown() {
    removeAll();
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Set under the mutex so the worker can't miss the wake-up between testing the flag and
        // going to sleep.
        quitting_ = true;
    }
    queueWake_.notify_all();
    // Joined without holding the mutex, which the worker needs to see the flag. A job being read
    // is finished first.
    if (worker_.joinable()) worker_.join();
}

}  // namespace engine
