#pragma once

namespace engine {

class KeyValueStore;
struct LaunchOptions;

/// The desktop window as the player left it: its size and place when not in
/// full screen, and whether it was in full screen. Kept in the store, read
/// at start, written when the program ends and when full screen changes.
struct WindowSettings {
    static constexpr const char* kWidthKey = "window_width";
    static constexpr const char* kHeightKey = "window_height";
    static constexpr const char* kXKey = "window_x";
    static constexpr const char* kYKey = "window_y";
    static constexpr const char* kFullscreenKey = "window_fullscreen";
    /// Sizes outside this are not taken from the store.
    static constexpr int kMinSide = 100;
    static constexpr int kMaxSide = 8192;
    /// Places farther out than this are not taken from the store.
    static constexpr int kMaxOffset = 32768;

    int width = 450;
    int height = 800;
    bool hasPosition = false;
    int x = 0, y = 0;
    bool fullscreen = false;

    /// What the window starts as: the remembered size, place and full
    /// screen; `--size` wins over the remembered size and `--fullscreen`
    /// turns full screen on. A stored value out of range is reported on
    /// stderr and the option's (or the default) is used.
    static WindowSettings load(KeyValueStore& store, const LaunchOptions& options);
    /// Stores all of it.
    void save(KeyValueStore& store) const;
};

}  // namespace engine
