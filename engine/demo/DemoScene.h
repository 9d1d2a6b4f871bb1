#pragma once
#include "engine/core/Application.h"
#include "engine/scene/Scene.h"

namespace engine {

/// A small scene that shows what the engine draws: sprites with rotation,
/// scale, tint and opacity, a nested transform, a character-map number, a
/// TrueType text and running actions. Its pictures are made in code, so it
/// needs no resource files. Design size 720 × 1280, fixed height.
class DemoScene : public Scene {
public:
    static DemoScene* create();
    bool init() override;
    const char* getTypeName() const override { return "DemoScene"; }

    // Where the demo puts things (design units), for probes and tests.
    static constexpr float kRedX = 180, kRedY = 900;      // red square, turned 45°, scale 1.5
    static constexpr float kGreenX = 540, kGreenY = 900;  // white square tinted green
    static constexpr float kGhostX = 360, kGhostY = 640;  // white square at half opacity
    static constexpr float kArmX = 360, kArmY = 380;      // parent turned 30°, child out along its arm
    static constexpr float kArmLength = 200;              // child's offset along the parent's x axis
};

/// Runs the demo scene as the application (the executable's `--demo`).
class DemoApplication : public Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    std::string windowTitle() const override { return "Engine demo"; }
};

}  // namespace engine
