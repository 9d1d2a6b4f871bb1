#pragma once
#include <string>

namespace engine {

/// The game's application object. The platform run loop creates exactly one
/// subclass instance, calls launch() once at start and enterBackground() /
/// enterForeground() as the window loses and regains focus. Those helpers
/// filter repeats, so the virtual handlers see only real changes.
class Application {
public:
    /// The live instance, or null when none exists.
    static Application* getInstance();

    /// Registers this object as the instance. A second live one is reported
    /// and not registered; the first stays the instance.
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Sets up the game (director, first scene). False stops the run loop.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The window was hidden or lost focus: pause the game and its sound.
    virtual void applicationDidEnterBackground() = 0;
    /// The window is back: resume.
    virtual void applicationWillEnterForeground() = 0;

    /// The desktop window's title.
    virtual std::string windowTitle() const { return {}; }
    /// The desktop window's icon: a picture's resource file name, empty for none.
    virtual std::string windowIconFile() const { return {}; }

    /// Calls applicationDidFinishLaunching the first time; later calls only
    /// repeat its result.
    bool launch();
    /// Calls applicationDidEnterBackground unless already in the background.
    void enterBackground();
    /// Calls applicationWillEnterForeground only when coming back from the
    /// background.
    void enterForeground();
    /// The program is ending (window closed, quit chosen, script done): runs
    /// the same save as going to the background, while the engine still runs.
    /// Does nothing when the application never launched or is already in the
    /// background (it saved on the way there).
    void terminate();
    bool isInBackground() const { return inBackground_; }
    bool isLaunched() const { return launched_; }

private:
    bool launched_ = false;
    bool launchResult_ = false;
    bool inBackground_ = false;
};

}  // namespace engine
