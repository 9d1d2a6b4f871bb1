/*
 * Turns elapsed time into bone poses and notifications for one armature. play() and
 * playWithIndex() both end in start(), which resets the run and either records the present pose
 * for blending or applies frame 0 at once. update() then works out how many frames the step
 * covers, finishes a pending blend, gathers the events passed, applies the new pose, and only then
 * calls the listeners. Listeners may start or stop movements, so the state must be settled before
 * dispatch(), and serial_ tells one run's notices from those of a later one.
 */
#include "engine/fx/ArmatureAnimation.h"

#include "engine/base/Log.h"
#include "engine/fx/Armature.h"

#include <cmath>

namespace engine {

namespace {

// Frame positions this close to a whole frame are that frame, so 60 steps
// of 1/60 s land exactly on frame 60 despite float rounding.
constexpr double kFrameSnap = 1e-4;
// A huge step (speed, long hitch) wraps a looping movement at most this
// often in one update; the rest of the step is dropped.
constexpr int kMaxWrapsPerUpdate = 64;

// 59.99995 becomes 60, while 59.5 stays as it is. Without this, a position just short of a key
// frame or of the duration would reach it one update late.
double snapped(double frame) {
    const double whole = std::round(frame);
    return std::fabs(frame - whole) < kFrameSnap ? whole : frame;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

BonePose poseOfKey(const KeyFrameData& key) {
    BonePose pose;
    pose.x = key.x;
    pose.y = key.y;
    pose.scaleX = key.scaleX;
    pose.scaleY = key.scaleY;
    pose.rotation = key.rotation;
    pose.opacity = key.opacity;
    pose.displayIndex = key.displayIndex;
    return pose;
}

// Values run straight from one to the other, so a rotation from 350 to 10 passes through 180, not
// through 360. The display is not interpolated and comes from `to`.
BonePose blendPoses(const BonePose& from, const BonePose& to, float t) {
    BonePose pose = to;
    pose.x = lerp(from.x, to.x, t);
    pose.y = lerp(from.y, to.y, t);
    pose.scaleX = lerp(from.scaleX, to.scaleX, t);
    pose.scaleY = lerp(from.scaleY, to.scaleY, t);
    pose.rotation = lerp(from.rotation, to.rotation, t);
    // An overshooting easing can leave the byte range: 0 to 255 at t = 1.1 gives 280.5, which is
    // held at 255, where an unclamped cast would wrap to a small value.
    pose.opacity = static_cast<uint8_t>(std::lround(clampf(lerp(from.opacity, to.opacity, t), 0, 255)));
    return pose;
}

// The bone's values at `frame`: held before the first and after the last key
// frame; between two, the earlier one's easing shapes the way, and its display shows.
BonePose sampleTimeline(const BoneTimelineData& timeline, double frame) {
    // Holds at least one key, because the parser rejects a timeline without any, so keys[0]
    // exists.
    const std::vector<KeyFrameData>& keys = timeline.frames;
    size_t k = 0;
    while (k + 1 < keys.size() && keys[k + 1].frame <= frame) ++k;
    const KeyFrameData& a = keys[k];
    if (k + 1 == keys.size() || frame <= a.frame) return poseOfKey(a);
    const KeyFrameData& b = keys[k + 1];
    // Key frames strictly increase, so the divisor is at least 1. Between keys at 10 and 20, frame
    // 15 gives 0.5 before easing.
    const float t = easeTween(a.tween, static_cast<float>((frame - a.frame) / (b.frame - a.frame)));
    BonePose pose = blendPoses(poseOfKey(a), poseOfKey(b), t);
    // blendPoses() took the later key's display, which is not due until its own frame is reached.
    pose.displayIndex = a.displayIndex;
    return pose;
}

}  // namespace

ArmatureAnimation::ArmatureAnimation(Armature* armature) : armature_(armature) {}

int ArmatureAnimation::getMovementCount() const {
    return static_cast<int>(armature_->getArmatureData().movements.size());
}

void ArmatureAnimation::play(const std::string& movement, int durationTo, int loop) {
    const MovementData* data = armature_->getArmatureData().findMovement(movement);
    if (!data) {
        logError("armature '%s': no movement '%s'", armature_->getArmatureData().name.c_str(), movement.c_str());
        return;
    }
    start(*data, durationTo, loop);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    const auto& movements = armature_->getArmatureData().movements;
    if (index < 0 || index >= static_cast<int>(movements.size())) {
        logError("armature '%s': no movement number %d (it has %zu)", armature_->getArmatureData().name.c_str(), index,
                 movements.size());
        return;
    }
    start(movements[static_cast<size_t>(index)], durationTo, loop);
}

// Restarts from frame 0 even if the same movement is already playing. Pointers to the movement and
// its timelines are kept, so they must outlive the run; the armature's shared data sees to that.
void ArmatureAnimation::start(const MovementData& movement, int durationTo, int loop) {
    ++serial_;
    movement_ = &movement;
    movementId_ = movement.name;
    loop_ = loop < 0 ? movement.loop : loop > 0;
    frame_ = 0;
    playing_ = true;
    paused_ = false;
    complete_ = false;
    startPending_ = true;
    firstFrameDue_ = true;

    const std::vector<Bone*>& bones = armature_->getBones();
    // Reset for every bone, so that one without a timeline here does not keep following the
    // previous movement's.
    timelineOfBone_.assign(bones.size(), nullptr);
    for (const BoneTimelineData& timeline : movement.timelines)
        timelineOfBone_[static_cast<size_t>(timeline.boneIndex)] = &timeline;

    blendFrames_ = durationTo < 0 ? movement.durationTo : durationTo;
    blendElapsed_ = 0;
    // With a blend, the shown pose stays until the next update. Without one, frame 0 is applied
    // right away, so the old pose does not linger until then.
    if (blendFrames_ > 0) {
        blendFrom_.clear();
        for (Bone* bone : bones) blendFrom_.push_back(bone->getPose());
    } else {
        std::vector<BonePose> poses;
        poseAt(0, poses);
        applyPoses(poses);
    }
}

void ArmatureAnimation::stop() {
    ++serial_;
    movement_ = nullptr;
    movementId_.clear();
    playing_ = paused_ = complete_ = false;
    startPending_ = firstFrameDue_ = false;
    blendFrames_ = 0;
    frame_ = 0;
}

// Does nothing unless a movement is playing, so a pause cannot carry over to one started later.
void ArmatureAnimation::pause() {
    if (playing_) paused_ = true;
}

void ArmatureAnimation::resume() { paused_ = false; }

void ArmatureAnimation::setSpeedScale(float scale) { speedScale_ = scale > 0 ? scale : 0; }

// Writes one pose per bone in bone order, so an index means the same bone here, in timelineOfBone_
// and in blendFrom_.
void ArmatureAnimation::poseAt(double frame, std::vector<BonePose>& out) const {
    const std::vector<Bone*>& bones = armature_->getBones();
    out.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i)
        out[i] = timelineOfBone_[i] ? sampleTimeline(*timelineOfBone_[i], frame) : bones[i]->bindPose();
}

void ArmatureAnimation::applyPoses(const std::vector<BonePose>& poses) {
    const std::vector<Bone*>& bones = armature_->getBones();
    for (size_t i = 0; i < bones.size() && i < poses.size(); ++i) bones[i]->applyPose(poses[i]);
}

// Mixes the recorded pose with the movement's frame 0, which stays the target for the whole blend:
// 5 of 10 frames gives t = 0.5. Needs blendFrames_ above 0, as it is the divisor.
void ArmatureAnimation::applyBlend() {
    std::vector<BonePose>& target = poses_;
    poseAt(0, target);
    const float t = static_cast<float>(blendElapsed_ / blendFrames_);
    for (size_t i = 0; i < target.size() && i < blendFrom_.size(); ++i)
        target[i] = blendPoses(blendFrom_[i], target[i], t);
    applyPoses(target);
}

// A step from 10 to 12 reports keys at 11 and 12; the key at 10 belonged to the step before,
// unless includeFrom is set. Notices come out bone by bone, so they are not sorted by frame across
// bones.
void ArmatureAnimation::collectEvents(double from, double to, bool includeFrom, std::vector<Notice>& out) const {
    const std::vector<Bone*>& bones = armature_->getBones();
    const int reached = static_cast<int>(std::floor(to));
    for (size_t i = 0; i < bones.size(); ++i) {
        if (!timelineOfBone_[i]) continue;
        for (const KeyFrameData& key : timelineOfBone_[i]->frames) {
            if (key.event.empty()) continue;
            const bool after = includeFrom ? key.frame >= from : key.frame > from;
            if (after && key.frame <= to)
                out.push_back({true, MovementEventType::Start, bones[i], &key.event, key.frame, reached});
        }
    }
}

void ArmatureAnimation::update(float dt) {
    if (!playing_ || paused_ || !movement_) return;
    const unsigned serial = serial_;
    std::vector<Notice> notices;
    if (startPending_) {
        startPending_ = false;
        notices.push_back({false, MovementEventType::Start, nullptr, nullptr, 0, 0});
    }
    double step = static_cast<double>(dt) * kArmatureFrameRate * speedScale_ * movement_->speed;
    if (!(step > 0)) step = 0;

    if (blendFrames_ > 0) {
        // At 9 of 10 blend frames, a step of 3 gives 12: the blend ends and the 2 left over move
        // the movement. Events at frame 0 stay due until then.
        blendElapsed_ = snapped(blendElapsed_ + step);
        if (blendElapsed_ < blendFrames_) {
            applyBlend();
            dispatch(notices, serial);
            return;
        }
        // The part of the step past the blend plays the movement.
        step = blendElapsed_ - blendFrames_;
        blendFrames_ = 0;
    }

    const double duration = movement_->duration;
    double from = frame_;
    bool includeFrom = firstFrameDue_;
    firstFrameDue_ = false;
    double to = snapped(frame_ + step);
    bool completed = false;
    if (loop_) {
        // With duration 30, going from 28 by 5 frames gives 33: keys after 28 up to 30 are
        // reported, then LoopComplete, then keys from 0 to 3.
        for (int wraps = 0; to >= duration; ++wraps) {
            if (wraps == kMaxWrapsPerUpdate) {
                // Keeps the place within the pass, but the passes skipped report neither events
                // nor LoopComplete.
                to = std::fmod(to, duration);
                break;
            }
            collectEvents(from, duration, includeFrom, notices);
            notices.push_back({false, MovementEventType::LoopComplete, nullptr, nullptr, 0, 0});
            to = snapped(to - duration);
            // Frame 0 of the next pass is reached at the wrap itself.
            from = 0;
            includeFrom = true;
        }
    } else if (to >= duration) {
        to = duration;
        completed = true;
    }
    collectEvents(from, to, includeFrom, notices);
    frame_ = to;

    poseAt(frame_, poses_);
    applyPoses(poses_);
    if (completed) {
        // Changed before dispatch, so a Complete listener already finds isComplete() true and can
        // call play() without having its new flags overwritten.
        playing_ = false;
        complete_ = true;
        notices.push_back({false, MovementEventType::Complete, nullptr, nullptr, 0, 0});
    }
    // Must stay last: a listener's play() resets frame_ and the pose, and any write after it would
    // spoil the new run.
    dispatch(notices, serial);
}

void ArmatureAnimation::dispatch(const std::vector<Notice>& notices, unsigned serial) {
    // Copied: a listener may play another movement, which replaces these.
    const std::string movementId = movementId_;
    for (const Notice& notice : notices) {
        // A listener that played or stopped a movement ends this run's notices.
        if (serial != serial_) return;
        // Called through copies: a listener may replace itself.
        if (notice.isFrameEvent) {
            if (FrameEventCallback callback = frameCallback_)
                callback(notice.bone, *notice.eventName, notice.originFrame, notice.currentFrame);
        } else if (MovementEventCallback callback = movementCallback_) {
            callback(armature_, notice.type, movementId);
        }
    }
}

}  // namespace engine
