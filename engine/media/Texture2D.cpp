#include "engine/media/Texture2D.h"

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

Texture2D::~Texture2D() {
    std::map<int, DeathListener> listeners;
    {
        std::lock_guard<std::mutex> lock(deathListeners().mutex);
        listeners = deathListeners().listeners;
    }
    for (auto& entry : listeners) entry.second(this);
}

void Texture2D::updateImage(Image image) {
    if (image.empty()) return;
    image_ = std::move(image);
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
