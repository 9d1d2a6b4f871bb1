/*
 * Loads pictures from files and shares one Texture2D per key, holding one reference for each entry
 * of textures_. addImage reads and decodes on the spot; addImageAsync and preloadImage note the
 * key in pending_ and normally pass a job through queue_ to one worker thread. The worker reads
 * the file, then posts a function to the main thread, where finishAsync creates the texture and
 * runs the callbacks. queueMutex_ guards queue_, quitting_ and generation_; textures_, pending_
 * and reported_ are used without a lock, so they must stay on the main thread.
 */
#include "engine/media/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/LoadingMode.h"
#include "engine/io/FileUtils.h"
#include "engine/media/ImageHeader.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() {
    shutdown();
    removeAllTextures();
}

std::string TextureCache::keyFor(const std::string& file) const {
    return FileUtils::getInstance().fullPathForFilename(file);
}

namespace {
const char* const kCutShort = "cut short or damaged (no end marker); showing what could be read";
}  // namespace

// Logs only the first problem of a file, so one reported as cut short gets no second line if
// decoding fails too.
void TextureCache::reportMissingOnce(const std::string& file, const std::string& reason) {
    if (reported_.insert(file).second) logError("picture '%s': %s", file.c_str(), reason.c_str());
}

Texture2D* TextureCache::addImage(const std::string& file) {
    if (file.empty()) return nullptr;
    if (Texture2D* cached = getTextureForKey(file)) return cached;
    const std::string key = keyFor(file);
    if (key.empty()) {
        reportMissingOnce(file, "file not found");
        return nullptr;
    }
    Image image;
    std::string error;
    std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(key);
    if (!bytes.empty() && !imageLooksComplete(bytes)) reportMissingOnce(file, kCutShort);
    if (!decodeImage(bytes, image, error)) {
        reportMissingOnce(file, error.empty() ? "cannot be decoded" : error);
        return nullptr;
    }
    // The file's bytes stay: the pixels can be let go once uploaded.
    const int w = image.width, h = image.height;
    Texture2D* texture = image.empty()
                             ? Texture2D::createWithImage(std::move(image), key)  // a size alone, or nothing
                             : Texture2D::createFromEncoded(std::move(bytes), w, h, key, std::move(image));
    if (!texture) {
        reportMissingOnce(file, "empty picture");
        return nullptr;
    }
    addTexture(key, texture);
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (!texture || key.empty()) return;
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        // Without this check, releasing what may be the last reference would destroy the very
        // texture about to be stored.
        if (it->second == texture) return;
        it->second->release();
    }
    texture->retain();
    textures_[key] = texture;
}

// Tries the text as given first, which finds full paths and keys passed to addTexture that name no
// file, and only then resolves it.
Texture2D* TextureCache::getTextureForKey(const std::string& file) const {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;
    const std::string key = keyFor(file);
    if (key.empty()) return nullptr;
    it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::addImageAsync(const std::string& file, LoadCallback callback) {
    const std::string key = file.empty() ? std::string() : keyFor(file);
    Texture2D* cached = key.empty() ? nullptr : getTextureForKey(key);
    if (key.empty() || cached) {
        // Answer in a later frame, never from inside the call.
        if (key.empty()) reportMissingOnce(file, "file not found");
        // Keeps the texture alive until the callback has run, even if the cache drops it in
        // between.
        RefPtr<Texture2D> hold(cached);
        Director::getInstance().performFunctionInMainThread([callback, hold] {
            if (callback) callback(hold.get());
        });
        return;
    }
    // Must be asked before pending_[key] creates the entry. Later requests only add their callback
    // to the load under way.
    const bool onItsWay = pending_.count(key) > 0;
    pending_[key].callbacks.push_back(std::move(callback));
    if (onItsWay) return;
    // With false the pixels stay compressed where the size can be read; preloadImage passes true
    // to decode ahead.
    queueJob({key, file, false});
}

void TextureCache::preloadImage(const std::string& file) {
    if (file.empty()) return;
    const std::string key = keyFor(file);
    // Not a file (a sheet's frame, or missing): the load that needs it reports a missing one.
    if (key.empty() || getTextureForKey(key) || pending_.count(key)) return;
    // An entry without callbacks, so that an addImageAsync arriving meanwhile joins this load
    // instead of queueing another.
    pending_[key];
    queueJob({key, file, true});
}

void TextureCache::queueJob(const Job& job) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (loadsInline()) {
        // Runs with queueMutex_ held, so runJob must not lock it itself; only the function it
        // posts does.
        runJob(job, generation_);
        return;
    }
    // The thread is started by the first job, and again by the first one after shutdown() has
    // joined the old thread.
    if (!worker_.joinable()) {
        quitting_ = false;
        worker_ = std::thread([this] { workerLoop(); });
    }
    queue_.push_back(job);
    queueWake_.notify_one();
}

void TextureCache::workerLoop() {
    // However the loop ends, the codec frees what it kept for this thread.
    struct ThreadEnd {
        ~ThreadEnd() {
            if (imageCodec().threadDone) imageCodec().threadDone();
        }
    } threadEnd;
    for (;;) {
        Job job;
        uint64_t generation = 0;
        {
            std::unique_lock<std::mutex> lock(queueMutex_);
            // The condition is checked under the lock, so false wake-ups and jobs queued before
            // the wait are both handled. Quitting wins over jobs still queued.
            queueWake_.wait(lock, [this] { return quitting_ || !queue_.empty(); });
            if (quitting_) return;
            job = queue_.front();
            queue_.pop_front();
            // Read under the same lock as the job, so a shutdown during the load makes the two
            // numbers differ and the result is dropped.
            generation = generation_;
        }
        runJob(job, generation);
    }
}

void TextureCache::runJob(const Job& job, uint64_t generation) {
    // A picture loaded ahead of use stays compressed (its file's bytes and
    // size) until it is first drawn: the map lands alone would take 48 MB
    // decoded. Other formats than PNG and JPEG are decoded here.
    auto result = std::make_shared<Loaded>();
    std::string error;
    result->bytes = FileUtils::getInstance().getDataFromFile(job.key);
    bool ok = !result->bytes.empty();
    const bool cutShort = ok && !imageLooksComplete(result->bytes);
    if (!ok) {
        error = "file cannot be read";
    } else if (job.decode) {
        ok = decodeImage(result->bytes, result->image, error);
        // Pixels and the file's bytes, as a picture loaded at once keeps them.
        if (ok && !result->image.empty()) {
            result->width = result->image.width;
            result->height = result->image.height;
        }
    } else if (!readImageSize(result->bytes, result->width, result->height)) {
        ok = decodeImage(result->bytes, result->image, error);
    }
    // The function holds a shared pointer to the result, so copying it does not copy pixels, and
    // the const lambda can still move the contents out.
    Director::getInstance().performFunctionInMainThread([this, job, ok, cutShort, result, error, generation] {
        {
            std::lock_guard<std::mutex> lock(queueMutex_);
            if (generation != generation_) return;  // the cache was shut down meanwhile
        }
        if (cutShort) reportMissingOnce(job.file, kCutShort);
        finishAsync(job.key, job.file, ok, std::move(*result), error);
    });
}

void TextureCache::finishAsync(const std::string& key, const std::string& file, bool ok, Loaded loaded,
                               std::string error) {
    Texture2D* texture = nullptr;
    if (Texture2D* cached = getTextureForKey(key)) {
        texture = cached;  // loaded synchronously in the meantime
    } else if (ok) {
        texture = loaded.width > 0 ? Texture2D::createFromEncoded(std::move(loaded.bytes), loaded.width,
                                                                   loaded.height, key, std::move(loaded.image))
                                   : Texture2D::createWithImage(std::move(loaded.image), key);
        if (texture) addTexture(key, texture);
    }
    if (!texture) reportMissingOnce(file, error.empty() ? "cannot be decoded" : error);
    auto it = pending_.find(key);
    if (it == pending_.end()) return;
    // The callbacks are moved out and the entry erased first, so a callback may request the same
    // file again without disturbing this loop.
    std::vector<LoadCallback> callbacks = std::move(it->second.callbacks);
    pending_.erase(it);
    RefPtr<Texture2D> hold(texture);
    for (auto& callback : callbacks)
        if (callback) callback(texture);
}

void TextureCache::removeTextureForKey(const std::string& file) {
    auto it = textures_.find(file);
    if (it == textures_.end()) it = textures_.find(keyFor(file));
    if (it == textures_.end()) return;
    it->second->release();
    textures_.erase(it);
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            texture->release();
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 means the cache alone holds it. SpriteFrames retain their texture, so a
        // sheet's picture can go only after its frames have.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Loads in progress are untouched and can still add their textures later. Clearing reported_ lets
// old problems be logged again.
void TextureCache::removeAllTextures() {
    for (auto& entry : textures_) entry.second->release();
    textures_.clear();
    reported_.clear();
}

// Waiting callbacks are dropped without being called. The lock is released before the join, since
// the worker needs it to wake and leave its loop. A job already running finishes first, and the
// raised generation_ discards its result. A later load starts a new worker.
void TextureCache::shutdown() {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        quitting_ = true;
        queue_.clear();
        ++generation_;
    }
    queueWake_.notify_all();
    if (worker_.joinable()) worker_.join();
    pending_.clear();
}

}  // namespace engine
