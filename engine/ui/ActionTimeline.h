#pragma once
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

class LayoutAnimations;

/// What a track of a timeline animates.
enum class TimelineProperty { Position, Scale, Rotation, Opacity, Visible };

/// One key frame. Position and Scale use x and y; Rotation (degrees),
/// Opacity (0..255) and Visible (non-zero) use x. With `tween` the value
/// moves linearly to the next key frame; without, it holds until then.
/// Visibility always holds.
struct KeyFrame {
    int frame = 0;
    float x = 0, y = 0;
    bool tween = true;
};

/// A named animation of a layout at 60 frames a second, from its start frame
/// to its end frame: tracks of key frames, each setting one property of one
/// node. Playing starts at the start frame and shows it at once; after N
/// frames of 1/60 s it shows frame start + N. A once-timeline stops at its
/// end frame and then calls its last-frame callback; a looping one wraps
/// from the end back to the start (the end frame counts as the start).
/// Before a track's first key frame it shows that key's value, after its
/// last the last value. The layout's LayoutAnimations advances it.
class ActionTimeline : public Ref {
public:
    static constexpr double kFramesPerSecond = 60.0;
    using Callback = std::function<void()>;

    /// `root` is the layout the timeline belongs to; it is not retained.
    static ActionTimeline* create(const std::string& name, int startFrame, int endFrame, Node* root);
    bool init(const std::string& name, int startFrame, int endFrame, Node* root);
    ~ActionTimeline() override;

    /// Keys are sorted by frame here; an empty list adds nothing.
    void addTrack(Node* target, TimelineProperty property, std::vector<KeyFrame> keys);
    std::size_t getTrackCount() const { return tracks_.size(); }

    const std::string& getName() const { return name_; }
    int getStartFrame() const { return startFrame_; }
    int getEndFrame() const { return endFrame_; }
    int getCurrentFrame() const { return currentFrame_; }

    /// Starts again from the start frame.
    void play(bool loop);
    /// Stays on the frame it shows; no callback.
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    /// Shows `frame` (clamped to the range); a playing timeline goes on from there.
    void gotoFrame(int frame);
    /// Called each time a once-timeline reaches its end frame; kept across plays.
    void setLastFrameCallback(Callback callback) { lastFrameCallback_ = std::move(callback); }

    /// Advances `dt` seconds (the layout's animations call this every frame).
    void step(double dt);

private:
    friend class LayoutAnimations;
    struct Track {
        Node* target;
        bool retained;
        TimelineProperty property;
        std::vector<KeyFrame> keys;
    };
    void apply(int frame);
    /// Drops every track and the owner; the timeline can no longer animate.
    void detach();

    std::string name_;
    int startFrame_ = 0, endFrame_ = 0, currentFrame_ = 0;
    Node* root_ = nullptr;
    LayoutAnimations* owner_ = nullptr;
    std::vector<Track> tracks_;
    bool playing_ = false, loop_ = false;
    double elapsed_ = 0;  // seconds since the start frame
    Callback lastFrameCallback_;
};

}  // namespace engine::ui
