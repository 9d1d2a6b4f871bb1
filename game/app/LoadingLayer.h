#pragma once
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

/// The sounds the loading screen preloads, one a frame: entries 0 and 1 are
/// background music, the rest sound effects. Filled when a loading screen is built.
extern std::string SoundArray[8];

/// The first screen: a background and a looping animation while it warms
/// the caches (two sprite sheets at once; the skeletal animations and the
/// twelve map backgrounds in the background; the eight sounds one a frame).
/// When the sounds and the animations are ready it replaces itself with the
/// title screen, once. Design size 640 x 1136, fixed height.
class LoadingLayer : public engine::Layer {
public:
    static constexpr const char* kName = "loadinglayer";
    static constexpr int kSoundCount = 8;

    static LoadingLayer* create();
    /// A new scene holding a new loading screen.
    static engine::Scene* createScene();
    bool init() override;
    /// Unloads the logo animation data and its two pictures.
    ~LoadingLayer() override;
    const char* getTypeName() const override { return "LoadingLayer"; }

    /// One sound preloaded per frame for the first eight frames, then the
    /// switch to the title screen once the sounds and animations are ready.
    void update(float dt) override;
    /// Starts the background loading (0.2 s after the screen is built).
    void loadingResource();
    /// Progress of the animation files, 0..1; at 1 or more they are all in.
    static void jsonAsyncCallback(float progress);
    /// The picture queue is done.
    static void loadingFinish();
    /// Replaces the running scene with a new title screen.
    void toMainMenuLayer();
    /// The background and the spinner centred for the visible size now;
    /// runs when built and after every change of window size.
    void layoutScreen();
    void onVisibleSizeChanged(const engine::Size& visible) override;

    /// Updates so far (how many sounds were handled).
    int getFrameCount() const { return frameCount_; }
    /// The skeletal-animation files loaded in the background, in order.
    static const std::vector<std::string>& animationFiles();

    /// Process-wide progress, false at process start and never reset by the game.
    static bool bImageFinish;
    static bool bAnimationFinish;
    static bool bSoundFinish;
    static bool bChangeLayer;
    /// Puts the four flags back to false (a fresh process, for tests).
    static void resetFlags();

private:
    int frameCount_ = 0;
    std::vector<std::string> animations_;
};
