/*
 * Holds the running and the waiting scene, steps the frame and keeps the mapping between design
 * units and window pixels. A scene given to replaceScene waits in nextScene_ until mainLoop swaps
 * it in, and each of the two scene pointers owns one reference. The frame and design sizes feed
 * updateViewport, whose scale and viewport are read by both point conversions and by the root
 * transform for drawing, so input and picture agree. The task queue is guarded by tasksMutex_; the
 * rest takes no lock.
 */
#include "engine/core/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/media/Image.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/FrameMeter.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

Director& Director::getInstance() {
    static Director director;
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {
    updateViewport();
}

// Defaulted here and not in the header, because the unique_ptr members need the complete
// Scheduler, ActionManager and EventDispatcher types to delete them.
Director::~Director() = default;

// Scenes go first, while the dispatcher, action manager and scheduler still exist for their exit
// and cleanup code. The renderer and the resolution settings are kept.
void Director::reset() {
    // The waiting scene was never entered, so it gets no onExit; only its reference is given back.
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    if (runningScene_) {
        Scene* old = runningScene_;
        runningScene_ = nullptr;
        if (old->isRunning()) old->onExit();
        old->cleanup();
        old->release();
    }
    AutoreleasePool::getInstance().clear();
    eventDispatcher_->removeAllEventListeners();
    actionManager_->removeAllActions();
    // The scheduler is replaced, not emptied, so a reference obtained earlier from getScheduler is
    // dangling after this.
    scheduler_ = std::make_unique<Scheduler>();
    {
        std::lock_guard<std::mutex> lock(tasksMutex_);
        tasks_.clear();
    }
    animating_ = true;
    endRequested_ = false;
    relayoutPending_ = false;
    totalFrames_ = 0;
    animationInterval_ = 1.0 / 60.0;
}

// Enters the first scene at once. With a scene already running it defers to replaceScene; the two
// call each other on opposite conditions, so they cannot loop.
void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    // Set before onEnter, so that getRunningScene already answers with this scene inside its
    // callbacks.
    runningScene_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    // Retain before release: if the same scene is already waiting, releasing first could destroy
    // it. A different waiting scene is dropped without ever being entered.
    scene->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
}

// Needs a non-null nextScene_, which mainLoop checks. The waiting reference simply becomes the
// running one. Replacing a scene with itself exits and re-enters it, kept alive by its second
// reference.
void Director::swapToNextScene() {
    Scene* old = runningScene_;
    runningScene_ = nextScene_;
    // Cleared before the callbacks, so a replaceScene made from onExit or onEnter is kept for a
    // later frame.
    nextScene_ = nullptr;
    if (old) {
        old->onExit();
        old->cleanup();
        old->release();
    }
    runningScene_->onEnter();
    runningScene_->onEnterTransitionDidFinish();
}

void Director::setFrameSize(const Size& pixels) {
    // An empty size would make the scale zero, and the conversions divide by it; the last usable
    // size stays in force.
    if (pixels.width <= 0 || pixels.height <= 0) return;
    if (pixels.width == frameSize_.width && pixels.height == frameSize_.height) return;
    frameSize_ = pixels;
    updateViewport();
    relayoutPending_ = true;
}

void Director::applyPendingRelayout() {
    if (!relayoutPending_) return;
    // Cleared before the call, so a size change made while the scene lays itself out stays
    // pending.
    relayoutPending_ = false;
    if (runningScene_) runningScene_->visibleSizeChanged(visibleSize_);
}

// Ratios are compared by cross-multiplying. For a 720 x 1280 design and a 1080 x 2400 window,
// 1382400 < 1719360, so FixedHeight becomes FixedWidth. A 768 x 1024 window keeps FixedWidth, as
// 3072 does not exceed 3087.36. ShowAll passes through unchanged.
ResolutionPolicy Director::applyPolicyRule(ResolutionPolicy requested, const Size& design, const Size& frame) {
    // Narrower than the design when frame.w / frame.h < design.w / design.h;
    // within half a percent (640 x 1136 on a 9:16 window) it is the same aspect.
    if (requested == ResolutionPolicy::FixedHeight &&
        frame.width * design.height < design.width * frame.height * 0.995f)
        return ResolutionPolicy::FixedWidth;
    // The mirror rule for screens that fit their width (the level map): on a
    // window wider than 3:4 (landscape) fitting the width would show only a
    // band of the screen, so the whole height is shown and the width follows.
    if (requested == ResolutionPolicy::FixedWidth && frame.width * 4.0f > frame.height * 3.0f * 1.005f)
        return ResolutionPolicy::FixedHeight;
    return requested;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    designSize_ = Size(width, height);
    policy_ = policy;
    updateViewport();
}

// Must run after any change of frame size, design size or policy, since it derives every other
// resolution field from them.
void Director::updateViewport() {
    const float fw = frameSize_.width, fh = frameSize_.height;
    appliedPolicy_ = applyPolicyRule(policy_, designSize_, frameSize_);
    switch (appliedPolicy_) {
        case ResolutionPolicy::FixedHeight:
            scaleX_ = scaleY_ = fh / designSize_.height;
            winSize_ = Size(fw / scaleX_, designSize_.height);
            viewport_ = Rect(0, 0, fw, fh);
            break;
        case ResolutionPolicy::FixedWidth:
            // A 720-wide design on a 1080 x 2400 window gives scale 1.5 and a visible size of 720
            // x 1600.
            scaleX_ = scaleY_ = fw / designSize_.width;
            winSize_ = Size(designSize_.width, fh / scaleY_);
            viewport_ = Rect(0, 0, fw, fh);
            break;
        case ResolutionPolicy::ShowAll: {
            // The smaller ratio makes both sides fit. A 720 x 1280 design on 1080 x 2400 takes
            // min(1.5, 1.875) = 1.5, filling 1080 x 1920 with a 240 pixel bar above and below.
            const float s = std::min(fw / designSize_.width, fh / designSize_.height);
            scaleX_ = scaleY_ = s;
            winSize_ = designSize_;
            const float vw = designSize_.width * s, vh = designSize_.height * s;
            viewport_ = Rect((fw - vw) * 0.5f, (fh - vh) * 0.5f, vw, vh);
            break;
        }
    }
    visibleSize_ = winSize_;
    visibleOrigin_ = Vec2(0, 0);
}

// Measures y up from the viewport's bottom edge. Pixels in the ShowAll bars give values below 0 or
// beyond the design size; they are not clamped.
Vec2 Director::convertToDesign(const Vec2& px) const {
    const float x = (px.x - viewport_.origin.x) / scaleX_;
    const float y = (viewport_.origin.y + viewport_.size.height - px.y) / scaleY_;
    return {x, y};
}

Vec2 Director::convertToWindow(const Vec2& p) const {
    return {viewport_.origin.x + p.x * scaleX_, viewport_.origin.y + viewport_.size.height - p.y * scaleY_};
}

void Director::performFunctionInMainThread(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(tasksMutex_);
    tasks_.push_back(std::move(task));
}

void Director::runPendingTasks() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard<std::mutex> lock(tasksMutex_);
        // Swapped out so the tasks run without the lock: a task may queue another without
        // deadlocking, and that one waits for the next run.
        ready.swap(tasks_);
    }
    for (auto& task : ready) task();
}

void Director::mainLoop(double dt) {
    FrameMeter::Scope measured;
    if (nextScene_) swapToNextScene();
    // A window resized since the last frame: the screen lays itself out
    // again before anything else of this frame runs or draws.
    applyPendingRelayout();
    runPendingTasks();
    deltaTime_ = dt;
    actionManager_->update(dt);
    scheduler_->update(dt);
    // A scene replaced during this frame's callbacks takes over next frame.
    drawScene();
    // Drained after drawing, so objects autoreleased during the frame last until it is drawn;
    // whatever must live longer has to be retained.
    AutoreleasePool::getInstance().clear();
    ++totalFrames_;
}

RenderState Director::rootRenderState() const {
    // Design units (y up) to window pixels (y down).
    RenderState root;
    // The same mapping as convertToWindow, written as a matrix; change both together or touches
    // will miss what is drawn.
    root.transform =
        AffineTransform{scaleX_, 0, 0, -scaleY_, viewport_.origin.x, viewport_.origin.y + viewport_.size.height};
    return root;
}

bool Director::captureFrame(Image& out) {
    if (!renderer_) return false;
    // With a swap waiting, the flag is left for mainLoop, which swaps first; clearing it here
    // would tell the outgoing scene and not the new one.
    if (!nextScene_) applyPendingRelayout();
    renderer_->beginFrame();
    if (runningScene_) runningScene_->visit(*renderer_, rootRenderState());
    // Not presented: the next frame draws over it.
    return renderer_->readPixels(out);
}

bool Director::saveScreenshot(const std::string& fullPath) {
    Image frame;
    if (!captureFrame(frame)) {
        logError("screenshot '%s': nothing to draw with", fullPath.c_str());
        return false;
    }
    return saveImage(frame, fullPath);
}

void Director::drawScene() {
    if (!renderer_) return;
    renderer_->beginFrame();
    if (runningScene_) runningScene_->visit(*renderer_, rootRenderState());
    renderer_->endFrame();
}

}  // namespace engine
