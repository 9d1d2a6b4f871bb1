#pragma once
#include "engine/fx/ArmatureData.h"
#include "engine/fx/Bone.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Armature;

/// What a movement reports to its listener.
enum class MovementEventType { Start, Complete, LoopComplete };

/// Plays an armature's movements: 60 animation frames a second times the
/// movement's own speed times the speed scale. Driven by the armature's
/// per-frame update; every notification arrives from that update, never
/// from inside play().
class ArmatureAnimation {
public:
    using MovementEventCallback = std::function<void(Armature*, MovementEventType, const std::string& movementID)>;
    using FrameEventCallback =
        std::function<void(Bone*, const std::string& eventName, int originFrameIndex, int currentFrameIndex)>;

    explicit ArmatureAnimation(Armature* armature);
    ArmatureAnimation(const ArmatureAnimation&) = delete;
    ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

    /// Starts `movement` at frame 0. `durationTo` frames blend from the current
    /// pose first (-1: the movement's own value); `loop` -1 keeps the movement's
    /// flag, 0 plays once, above 0 loops. An unknown name logs one line and
    /// changes nothing.
    void play(const std::string& movement, int durationTo = -1, int loop = -1);
    /// play() by position in the armature's movement list.
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    /// Ends the movement where it is: the pose stays, no more notifications.
    void stop();
    void pause();
    void resume();

    /// Multiplies the playback rate (1 = normal); negative or NaN counts as 0.
    void setSpeedScale(float scale);
    float getSpeedScale() const { return speedScale_; }

    /// The movement played last ("" before any and after stop()).
    const std::string& getCurrentMovementID() const { return movementId_; }
    /// Position in the movement, in frames (fractional between engine frames).
    double getCurrentFrame() const { return frame_; }
    int getCurrentFrameIndex() const { return static_cast<int>(frame_); }
    /// True while a movement advances (not paused, stopped or complete).
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    /// True once a play-once movement has reached its last frame.
    bool isComplete() const { return complete_; }
    int getMovementCount() const;

    void setMovementEventCallFunc(MovementEventCallback callback) { movementCallback_ = std::move(callback); }
    void setFrameEventCallFunc(FrameEventCallback callback) { frameCallback_ = std::move(callback); }

    /// Advances by `dt` seconds (called by the armature every frame).
    void update(float dt);

private:
    struct Notice {
        bool isFrameEvent;
        MovementEventType type;
        Bone* bone;
        const std::string* eventName;
        int originFrame;
        int currentFrame;
    };
    void start(const MovementData& movement, int durationTo, int loop);
    void poseAt(double frame, std::vector<BonePose>& out) const;
    void applyPoses(const std::vector<BonePose>& poses);
    void applyBlend();
    void collectEvents(double from, double to, bool includeFrom, std::vector<Notice>& out) const;
    void dispatch(const std::vector<Notice>& notices, unsigned serial);

    Armature* armature_;
    const MovementData* movement_ = nullptr;
    std::string movementId_;
    // Per bone: its timeline in the current movement, or null to hold the bind pose.
    std::vector<const BoneTimelineData*> timelineOfBone_;
    double frame_ = 0;
    bool loop_ = false;
    bool playing_ = false, paused_ = false, complete_ = false;
    bool startPending_ = false;
    // Events at the movement's first frame are still due.
    bool firstFrameDue_ = false;
    float speedScale_ = 1;
    // Blending from the pose that was shown when play() was called.
    int blendFrames_ = 0;
    double blendElapsed_ = 0;
    std::vector<BonePose> blendFrom_;
    // The pose being applied, kept so that a playing movement allocates nothing a frame.
    std::vector<BonePose> poses_;
    // Bumped by play() and stop(), so notices of an ended run are dropped.
    unsigned serial_ = 0;
    MovementEventCallback movementCallback_;
    FrameEventCallback frameCallback_;
};

}  // namespace engine
