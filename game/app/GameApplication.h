#pragma once
#include "engine/core/Application.h"

#include <string>
#include <vector>

class CoinTemplateManager;
class GuideTemplateManager;
class LevelData;
class PlayerDataManager;
class TimerManager;

/// The game's one application object: launches the game, and saves and
/// pauses it when the app leaves the foreground.
class GameApplication : public engine::Application {
public:
    /// The resource folders, in search order, relative to the resource root.
    static const std::vector<std::string>& resourceFolders();

    /// Seeds the random generator, sets the display, loads the saved state,
    /// sets the resource folders, builds the long-lived objects and runs the
    /// first scene. Always true.
    bool applicationDidFinishLaunching() override;
    /// Stops the frame loop and the music, saves a classic game in progress.
    void applicationDidEnterBackground() override;
    /// Restarts the frame loop and, when switched on, the music.
    void applicationWillEnterForeground() override;
    /// The desktop window carries the game's name and its icon (drawn by the content build).
    std::string windowTitle() const override { return "Tessarine"; }
    std::string windowIconFile() const override { return "app_icon_128.png"; }

    /// Replaces the search path list by the resource folders, then postInitialize().
    void setResourceSearchPath();
    /// Builds the long-lived objects into the environment record.
    void postInitialize();

    /// Frees the long-lived objects this application built and takes them
    /// out of the environment record.
    ~GameApplication() override;

private:
    // Owned here; the environment record only points at them.
    TimerManager* timerManager_ = nullptr;
    LevelData* levelData_ = nullptr;
    PlayerDataManager* playerDataManager_ = nullptr;
    CoinTemplateManager* coinTable_ = nullptr;
    GuideTemplateManager* guideTable_ = nullptr;
};
