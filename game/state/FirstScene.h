#pragma once
#include "engine/scene/Scene.h"

/// The scene launch runs first for now: a coloured background with the
/// game's name. Named "firstscene"; design size 640 x 1136, fixed height.
/// The loading screen takes its place when it exists.
class FirstScene : public engine::Scene {
public:
    static constexpr const char* kName = "firstscene";
    /// The background colour (opaque).
    static constexpr unsigned char kRed = 24, kGreen = 40, kBlue = 92;

    static FirstScene* create();
    bool init() override;
    const char* getTypeName() const override { return "FirstScene"; }
    /// The background over the window and the name in its place, for the visible size now.
    void onVisibleSizeChanged(const engine::Size& visible) override;
};
