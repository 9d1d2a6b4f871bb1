/*
 * Merges the launch options with the values remembered in the key-value store into the window's
 * starting state, and writes a state back under the same keys. Size and position are each accepted
 * or refused as a pair, so one stored side is not mixed with a fallback for the other.
 */
#include "engine/backend/WindowSettings.h"

#include "engine/base/Log.h"
#include "engine/core/LaunchOptions.h"
#include "engine/io/KeyValueStore.h"

#include <cstdlib>

namespace engine {

WindowSettings WindowSettings::load(KeyValueStore& store, const LaunchOptions& options) {
    WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    const bool hasSize = store.hasKey(kWidthKey) && store.hasKey(kHeightKey);
    if (hasSize && !options.hasSize) {
        const int w = store.getIntegerForKey(kWidthKey, options.width);
        const int h = store.getIntegerForKey(kHeightKey, options.height);
        // A stored 90x800 fails on its width alone, and both sides then stay at the options'
        // values.
        if (w >= kMinSide && w <= kMaxSide && h >= kMinSide && h <= kMaxSide) {
            settings.width = w;
            settings.height = h;
        } else {
            logError("the remembered window size %dx%d is out of range; using %dx%d", w, h, options.width,
                     options.height);
        }
    }
    if (store.hasKey(kXKey) && store.hasKey(kYKey)) {
        const int x = store.getIntegerForKey(kXKey), y = store.getIntegerForKey(kYKey);
        if (std::abs(x) <= kMaxOffset && std::abs(y) <= kMaxOffset) {
            settings.hasPosition = true;
            settings.x = x;
            settings.y = y;
        } else {
            logError("the remembered window place (%d, %d) is out of range; the window is centred", x, y);
        }
    }
    // Either source is enough, so a remembered full screen holds even without the option.
    settings.fullscreen = options.fullscreen || store.getBoolForKey(kFullscreenKey, false);
    return settings;
}

void WindowSettings::save(KeyValueStore& store) const {
    store.setIntegerForKey(kWidthKey, width);
    store.setIntegerForKey(kHeightKey, height);
    // Without a position the coordinates already in the store stay as they are.
    if (hasPosition) {
        store.setIntegerForKey(kXKey, x);
        store.setIntegerForKey(kYKey, y);
    }
    store.setBoolForKey(kFullscreenKey, fullscreen);
}

}  // namespace engine
