#include "engine/backend/DesktopLoop.h"

#include "engine/backend/SdlControllers.h"
#include "engine/backend/SdlKeys.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/backend/WindowIcon.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/LaunchOptions.h"
#include "engine/core/ScriptRunner.h"
#include "engine/scene/Scene.h"
#include "engine/backend/WindowSettings.h"
#include "engine/io/KeyValueStore.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// A long stall (a drag of the window, a slow disk) advances the game by at
// most this much, so actions never jump.
constexpr double kMaxFrameTime = 1.0 / 30.0;
// A frame this close to its time is begun rather than slept for (the sleep
// has whole milliseconds).
constexpr double kEarlyEnough = 0.001;

// Window coordinates to renderer pixels (they differ on high-density screens).
Vec2 toPixels(SDL_Window* window, const SdlRenderer& renderer, int x, int y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    const int rw = renderer.width(), rh = renderer.height();
    return {x * static_cast<float>(rw) / std::max(ww, 1), y * static_cast<float>(rh) / std::max(wh, 1)};
}

class Desktop {
public:
    Desktop(Application& app, SDL_Window* window, SdlRenderer& renderer)
        : app_(app), window_(window), renderer_(renderer) {}

    void handle(const SDL_Event& e) {
        Director& director = Director::getInstance();
        EventDispatcher& events = director.getEventDispatcher();
        if (controllers_.handle(e, events)) return;
        switch (e.type) {
            case SDL_QUIT:
                director.end();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    fingerDown_ = true;
                    events.dispatchTouchBegan(0, designPoint(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // With no button held the pointer hovers (the classic screen aims by it).
                if (fingerDown_) events.dispatchTouchMoved(0, designPoint(e.motion.x, e.motion.y));
                else events.dispatchMouseMoved(designPoint(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && fingerDown_) {
                    fingerDown_ = false;
                    events.dispatchTouchEnded(0, designPoint(e.button.x, e.button.y));
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                const KeyCode key = keyCodeFromSdl(e.key.keysym.sym);
                if (key == KeyCode::F11 && e.type == SDL_KEYDOWN) toggleFullscreenAndRemember();
                if (key != KeyCode::None) events.dispatchKey(key, e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_WINDOWEVENT:
                handleWindow(e.window);
                break;
            case SDL_SYSWMEVENT:
                if (e.syswm.msg) renderer_.noteWindowSystemEvent(*e.syswm.msg);
                break;
            default:
                break;
        }
    }

    void startControllers() { controllers_.start(); }

    /// The window as it should come back next time: its windowed size and
    /// place (kept from before full screen while in it) and full screen.
    WindowSettings currentSettings() const {
        WindowSettings settings;
        settings.fullscreen = fullscreen_;
        settings.hasPosition = true;
        if (fullscreen_) {
            settings.x = windowedX_, settings.y = windowedY_;
            settings.width = windowedW_, settings.height = windowedH_;
        } else {
            SDL_GetWindowPosition(window_, &settings.x, &settings.y);
            SDL_GetWindowSize(window_, &settings.width, &settings.height);
        }
        return settings;
    }

    void toggleFullscreenAndRemember() {
        toggleFullscreen();
        currentSettings().save(KeyValueStore::getInstance());
    }

private:
    Vec2 designPoint(int x, int y) const {
        return Director::getInstance().convertToDesign(toPixels(window_, renderer_, x, y));
    }

    void handleWindow(const SDL_WindowEvent& w) {
        Director& director = Director::getInstance();
        switch (w.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                if (fingerDown_) {
                    fingerDown_ = false;
                    director.getEventDispatcher().dispatchTouchCancelled(0, Vec2());
                }
                app_.enterBackground();
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
                app_.enterForeground();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                renderer_.followWindowSize();
                director.setFrameSize(Size(static_cast<float>(renderer_.width()), static_cast<float>(renderer_.height())));
                break;
            default:
                break;
        }
    }

    // Full screen is a borderless window over the whole display, not SDL's
    // desktop full screen: without a window manager that one leaves the
    // window as it was while SDL draws for the display's size (zoomed and
    // cropped), and leaving it does not give the old size back. Here both
    // ways are explicit sizes, the same with or without a window manager.
    void toggleFullscreen() {
        if (!fullscreen_) {
            const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(display, &bounds) != 0) {
                logError("full screen: the display's size is unknown (%s)", SDL_GetError());
                return;
            }
            SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
            SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
            SDL_RaiseWindow(window_);
            fullscreen_ = true;
        } else {
            SDL_SetWindowBordered(window_, SDL_TRUE);
            SDL_SetWindowSize(window_, windowedW_, windowedH_);
            SDL_SetWindowPosition(window_, windowedX_, windowedY_);
            fullscreen_ = false;
        }
    }

    Application& app_;
    SDL_Window* window_;
    SdlRenderer& renderer_;
    SdlControllers controllers_;
    bool fingerDown_ = false;
    bool fullscreen_ = false;
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
};

}  // namespace

int runDesktop(Application& app, const LaunchOptions& options) {
    // Without a display SDL falls back to drivers that show nothing.
    const bool videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const char* driver = videoUp ? SDL_GetCurrentVideoDriver() : nullptr;
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                                      std::strcmp(driver, "evdev") == 0);
    if (!videoUp || invisible) {
        std::fprintf(stderr,
                     "tessarine: no display available (%s).\n"
                     "Run it without a window: ./build/tessarine --headless [--script FILE]\n",
                     videoUp ? "no window system found" : SDL_GetError());
        if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 1;
    }
    const WindowSettings remembered = WindowSettings::load(KeyValueStore::getInstance(), options);
    int left = SDL_WINDOWPOS_CENTERED, top = SDL_WINDOWPOS_CENTERED;
    if (remembered.hasPosition) {
        // Only a place whose title bar is on some display (a display may have gone since).
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
            SDL_Rect bounds;
            const SDL_Point corner{remembered.x + 40, remembered.y + 10};
            if (SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) {
                left = remembered.x, top = remembered.y;
                break;
            }
        }
    }
    const std::string title = app.windowTitle();
    SDL_Window* window = SDL_CreateWindow(title.c_str(), left, top, remembered.width, remembered.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "tessarine: cannot open a window (%s). Try --headless.\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 1;
    }
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createForWindow(window, true);
    if (!renderer) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 1;
    }
    // The shared frame's completion events come as SDL's window-system events.
    if (renderer->presentsThroughSharedMemory()) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    Director& director = Director::getInstance();
    director.setFrameSize(Size(static_cast<float>(renderer->width()), static_cast<float>(renderer->height())));
    director.setRenderer(renderer.get());

    int code = 0;
    if (!app.launch()) {
        logError("the application did not start");
        code = 1;
    }
    // After launch: the application has set its resource folders by then.
    if (!app.windowIconFile().empty()) setWindowIcon(window, app.windowIconFile());
    Desktop desktop(app, window, *renderer);
    desktop.startControllers();
    if (remembered.fullscreen) desktop.toggleFullscreenAndRemember();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double untilNext = 0;  // seconds from `last` to the next frame's time
    while (code == 0 && !director.isEndRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) desktop.handle(event);
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / frequency;
        const double interval = director.getAnimationInterval();
        if (elapsed < untilNext - kEarlyEnough) {
            // Vsync paces most displays; this keeps the rate when it does
            // not, with one sleep a frame (and one more if it wakes early)
            // instead of a spin through the last millisecond.
            SDL_Delay(static_cast<Uint32>((untilNext - elapsed) * 1000.0));
            continue;
        }
        // Frame times stay on a grid of intervals, so a frame begun a little
        // early or late does not move the next one; a long stall starts anew.
        untilNext = elapsed < untilNext + interval ? untilNext + interval - elapsed : interval;
        last = now;
        // Not every window system reports each change of size (full screen
        // without a window manager does not): the drawing size is checked
        // every frame, and a change lays the screen out again.
        renderer->followWindowSize();
        director.setFrameSize(Size(static_cast<float>(renderer->width()), static_cast<float>(renderer->height())));
        if (director.isAnimating()) director.mainLoop(std::min(elapsed, kMaxFrameTime));
        else SDL_Delay(50);  // in the background: wait for the window to return
        // `--time-to`: the wall clock once the node is drawn, so a script that
        // noted the clock before starting the process gets the whole launch.
        Scene* scene = options.timeTo.empty() ? nullptr : director.getRunningScene();
        if (scene && ScriptRunner::findVisibleNodeByName(scene, options.timeTo)) {
            const auto since = std::chrono::system_clock::now().time_since_epoch();
            std::printf("%s shown at %.3f\n", options.timeTo.c_str(), std::chrono::duration<double>(since).count());
            std::fflush(stdout);
            director.end();
        }
    }
    // Closing the window mid-game keeps it, as going to the background does.
    if (code == 0) app.terminate();
    desktop.currentSettings().save(KeyValueStore::getInstance());
    director.setRenderer(nullptr);
    director.reset();
    renderer.reset();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return code;
}

}  // namespace engine
