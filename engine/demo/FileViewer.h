#pragma once
#include "engine/core/Application.h"
#include "engine/scene/Scene.h"

#include <string>

namespace engine {

/// Shows one content file on its own, on a neutral background, so it can be
/// looked at (and screenshotted headless) without the game around it: a UI
/// layout (".json", its first timeline playing), a skeletal animation
/// (".ExportJson", the given movement or the first) or a particle effect
/// (".plist"). The file's folder joins the search paths so that the pictures
/// it names are found. Design size 720 × 1280, fixed height.
class FileViewerScene : public Scene {
public:
    static FileViewerScene* create(const std::string& file, const std::string& movement);
    bool initWithFile(const std::string& file, const std::string& movement);
    const char* getTypeName() const override { return "FileViewerScene"; }

private:
    bool showLayout(const std::string& file);
    bool showArmature(const std::string& file, const std::string& movement);
    bool showParticles(const std::string& file);
    void addCaption(const std::string& text);
};

/// The application behind `--view`: a failed file ends the run with an error.
class FileViewerApplication : public Application {
public:
    FileViewerApplication(std::string file, std::string movement)
        : file_(std::move(file)), movement_(std::move(movement)) {}
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    std::string windowTitle() const override { return "Viewer: " + file_; }

private:
    std::string file_, movement_;
};

}  // namespace engine
