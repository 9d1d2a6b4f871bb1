/*
 * Holds a picture as decoded pixels, encoded file bytes or both, and moves between these forms on
 * demand. createFromEncoded keeps the bytes, getImage decodes them when pixels are wanted and
 * releasePixels drops the pixels again, while image_ keeps its width and height throughout.
 * updateImage ends this cycle by discarding the bytes. A mutex-guarded registry shared by all
 * textures tells its listeners when one is destroyed.
 */
#include "engine/media/Texture2D.h"

#include "engine/base/Log.h"

#include <map>
#include <mutex>

namespace engine {

namespace {
struct DeathListeners {
    std::mutex mutex;
    std::map<int, Texture2D::DeathListener> listeners;
    int nextId = 1;
};
DeathListeners& deathListeners() {
    static DeathListeners registry;
    return registry;
}
}  // namespace

Texture2D* Texture2D::createWithImage(Image image, const std::string& name) {
    // Pixels for the whole size, or none at all (a picture known by its size).
    if (image.width <= 0 || image.height <= 0 || (image.empty() && !image.rgba.empty())) return nullptr;
    auto* texture = new Texture2D();
    texture->image_ = std::move(image);
    texture->name_ = name;
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createFromEncoded(std::vector<uint8_t> bytes, int width, int height, const std::string& name,
                                        Image decoded) {
    if (width <= 0 || height <= 0) return nullptr;
    auto* texture = new Texture2D();
    // Pixels of another size are dropped, and getImage later decodes the bytes instead.
    if (!decoded.empty() && decoded.width == width && decoded.height == height) texture->image_ = std::move(decoded);
    // Set even without pixels: callers can ask for the size before decoding, and getImage checks
    // the decoded result against it.
    texture->image_.width = width;
    texture->image_.height = height;
    texture->encoded_ = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    texture->name_ = name;
    texture->autorelease();
    return texture;
}

const Image& Texture2D::getImage() const {
    // decodeFailed_ makes a failure final, so a bad file is not decoded and logged again on each
    // request.
    if (image_.empty() && encoded_ && !encoded_->empty() && !decodeFailed_) {
        Image decoded;
        std::string error;
        const bool ok = decodeImage(*encoded_, decoded, error);
        if (ok && decoded.width == image_.width && decoded.height == image_.height && !decoded.empty()) {
            image_ = std::move(decoded);
        } else if (ok && decoded.rgba.empty()) {
            decodeFailed_ = true;  // a codec that reads sizes only: there are no pixels to have
        } else {
            decodeFailed_ = true;
            logError("picture '%s' cannot be decoded: %s", name_.c_str(),
                     error.empty() ? "its pixels do not match its size" : error.c_str());
        }
    }
    return image_;
}

void Texture2D::releasePixels() const {
    if (!encoded_ || encoded_->empty() || decodeFailed_) return;
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<uint8_t>().swap(image_.rgba);
}

Texture2D::~Texture2D() {
    std::map<int, DeathListener> listeners;
    {
        // Listeners are copied here and called after the lock is gone, so one may add or remove
        // listeners without deadlocking.
        std::lock_guard<std::mutex> lock(deathListeners().mutex);
        listeners = deathListeners().listeners;
    }
    for (auto& entry : listeners) entry.second(this);
}

// With no encoded bytes left, releasePixels does nothing from now on and the new pixels stay in
// memory.
void Texture2D::updateImage(Image image) {
    if (image.empty()) return;
    image_ = std::move(image);
    encoded_.reset();  // the file's bytes no longer describe the pixels
    ++version_;
}

int Texture2D::addDeathListener(DeathListener listener) {
    std::lock_guard<std::mutex> lock(deathListeners().mutex);
    const int id = deathListeners().nextId++;
    deathListeners().listeners[id] = std::move(listener);
    return id;
}

void Texture2D::removeDeathListener(int id) {
    std::lock_guard<std::mutex> lock(deathListeners().mutex);
    deathListeners().listeners.erase(id);
}

}  // namespace engine
