#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class ActionManager;
struct Image;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

/// How the design resolution maps onto the window.
enum class ResolutionPolicy {
    /// The design height fills the window and the visible width follows its
    /// aspect, as long as the window is at least as wide as the design
    /// (9:16 for a 720 x 1280 design). A narrower window (most phones now are
    /// 9:19.5 or 9:20) would cut the design's sides off: there the design
    /// width fills the window instead and the visible height grows.
    FixedHeight,
    /// The design width fills the window; the visible height follows its aspect.
    FixedWidth,
    /// The whole design area fits; the rest of the window stays black.
    ShowAll,
};

/// Runs the scenes and the frame: swaps in a replaced scene at the start of
/// a frame, runs main-thread tasks, steps actions and the scheduler, draws,
/// then drains the autorelease pool.
class Director {
public:
    static Director& getInstance();
    /// Ends the running scene and forgets all state (tests use this between cases).
    void reset();

    void runWithScene(Scene* scene);
    /// The swap happens at the start of the next frame: the old scene exits
    /// and is cleaned up before the new one enters.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    Scene* getNextScene() const { return nextScene_; }

    // --- resolution ------------------------------------------------------
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// The policy a screen asked for.
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    /// The policy in force for this window: FixedHeight turns into FixedWidth
    /// on windows narrower than the design (the one place that rule lives).
    ResolutionPolicy getAppliedPolicy() const { return appliedPolicy_; }
    static ResolutionPolicy applyPolicyRule(ResolutionPolicy requested, const Size& design, const Size& frame);
    const Size& getDesignResolutionSize() const { return designSize_; }
    /// The design-space size of the whole window under the current policy.
    const Size& getWinSize() const { return winSize_; }
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return visibleOrigin_; }
    /// Window pixels per design unit.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Where the design area lands in the window, in pixels (top-left origin).
    Rect getViewportInPixels() const { return viewport_; }
    /// A window pixel (top-left origin, y down) to design units (y up).
    Vec2 convertToDesign(const Vec2& windowPixel) const;
    /// Design units to a window pixel (top-left origin, y down).
    Vec2 convertToWindow(const Vec2& designPoint) const;
    /// True from a change of the window's size until the running scene has
    /// been told (at the start of the next frame, or before a screenshot).
    bool isRelayoutPending() const { return relayoutPending_; }
    /// Tells the running scene now, when the window changed size, that the
    /// visible size is new (`Node::onVisibleSizeChanged` on every node).
    void applyPendingRelayout();

    // --- frame loop ------------------------------------------------------
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    /// Asks the run loop to end after this frame.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }
    /// One frame of `dt` seconds.
    void mainLoop(double dt);
    uint64_t getTotalFrames() const { return totalFrames_; }
    double getDeltaTime() const { return deltaTime_; }

    /// Queues `task` to run on the main thread at the start of a coming frame.
    /// Safe to call from any thread.
    void performFunctionInMainThread(std::function<void()> task);
    /// Runs the queued tasks now (the frame does this itself).
    void runPendingTasks();

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actionManager_; }
    EventDispatcher& getEventDispatcher() { return *eventDispatcher_; }

    /// The renderer frames draw into; null draws nothing (pure logic runs).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    /// Draws the running scene into the renderer now.
    void drawScene();
    /// Draws the running scene at window size and hands back its pixels
    /// (what a screenshot shows); false without a renderer.
    bool captureFrame(Image& out);
    /// captureFrame, saved as PNG or JPEG (by extension) at `fullPath`.
    bool saveScreenshot(const std::string& fullPath);

private:
    Director();
    ~Director();
    void swapToNextScene();
    RenderState rootRenderState() const;
    void updateViewport();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    Renderer* renderer_ = nullptr;

    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;

    Size frameSize_{720, 1280};
    Size designSize_{720, 1280};
    Size winSize_{720, 1280};
    Size visibleSize_{720, 1280};
    Vec2 visibleOrigin_;
    Rect viewport_{0, 0, 720, 1280};
    float scaleX_ = 1, scaleY_ = 1;
    ResolutionPolicy policy_ = ResolutionPolicy::FixedHeight;
    ResolutionPolicy appliedPolicy_ = ResolutionPolicy::FixedHeight;
    bool relayoutPending_ = false;

    double animationInterval_ = 1.0 / 60.0;
    double deltaTime_ = 0;
    bool animating_ = true;
    bool endRequested_ = false;
    uint64_t totalFrames_ = 0;

    std::mutex tasksMutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
