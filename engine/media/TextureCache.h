#pragma once
#include "engine/media/Texture2D.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace engine {

/// Pictures by file, loaded once. Asynchronous loads decode on one worker
/// thread and complete on the main thread, in a later frame.
class TextureCache {
public:
    using LoadCallback = std::function<void(Texture2D*)>;

    static TextureCache& getInstance();
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Loads now (or returns the cached texture). A missing or broken file
    /// logs one line (once per file) and gives null.
    Texture2D* addImage(const std::string& file);
    /// Loads on the worker; `callback` runs on the main thread with the
    /// texture, or with null when the file is missing or broken.
    void addImageAsync(const std::string& file, LoadCallback callback);
    /// Decodes on the worker, so that a picture needed soon (the next
    /// screen's) is ready to draw without decoding on the main thread; it is
    /// in the cache a later frame. Loaded or on its way already, or not a
    /// file: nothing (a broken one is reported when it arrives).
    void preloadImage(const std::string& file);
    /// Adds a texture made in code under `key`.
    void addTexture(const std::string& key, Texture2D* texture);
    Texture2D* getTextureForKey(const std::string& file) const;
    void removeTextureForKey(const std::string& file);
    void removeTexture(Texture2D* texture);
    /// Drops textures nothing else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t textureCount() const { return textures_.size(); }
    /// Stops the worker (pending loads are dropped without callbacks).
    void shutdown();

private:
    struct Job {
        std::string key;   // full path
        std::string file;  // as asked
        bool decode = false;  // decoded now, not kept compressed until drawn
    };
    struct Pending {
        std::vector<LoadCallback> callbacks;
    };
    std::string keyFor(const std::string& file) const;
    void reportMissingOnce(const std::string& file, const std::string& reason);
    void workerLoop();
    /// Decodes one picture (on the worker, or inline) and answers on the main thread.
    void runJob(const Job& job, uint64_t generation);
    void queueJob(const Job& job);
    // What the worker read: a file's bytes and size, or decoded pixels.
    struct Loaded {
        std::vector<uint8_t> bytes;
        int width = 0, height = 0;
        Image image;
    };
    void finishAsync(const std::string& key, const std::string& file, bool ok, Loaded loaded, std::string error);

    std::map<std::string, Texture2D*> textures_;
    std::set<std::string> reported_;
    std::map<std::string, Pending> pending_;

    std::mutex queueMutex_;
    std::condition_variable queueWake_;
    std::deque<Job> queue_;
    std::thread worker_;
    bool quitting_ = false;
    uint64_t generation_ = 0;
};

}  // namespace engine
