/*
 * Plays keyframes of node properties over a range of frames. addTrack supplies the tracks, play
 * starts at the first frame, and step adds the time passed, turns it into a whole frame and has
 * apply write each track's value to its node. Playback advances by elapsed time, not by the
 * current frame, so gotoFrame sets both.
 */
#include "engine/ui/ActionTimeline.h"

#include "engine/ui/LayoutAnimations.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Frame counts come from summed frame times; this absorbs their rounding.
constexpr double kFrameEpsilon = 1e-4;

// Needs a non-empty list sorted by frame, which addTrack ensures. Outside the keys the nearest end
// value holds; a key without tween holds until the next one. Between x = 0 at frame 10 and x = 100
// at frame 20, frame 13 gives t = 0.3 and x = 30.
KeyFrame sample(const std::vector<KeyFrame>& keys, int frame) {
    if (frame <= keys.front().frame) return keys.front();
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const KeyFrame& a = keys[i];
        const KeyFrame& b = keys[i + 1];
        if (b.frame <= frame) continue;
        if (!a.tween || b.frame == a.frame) return a;
        const float t = static_cast<float>(frame - a.frame) / static_cast<float>(b.frame - a.frame);
        KeyFrame out = a;
        out.x = a.x + (b.x - a.x) * t;
        out.y = a.y + (b.y - a.y) * t;
        return out;
    }
    return keys.back();
}

}  // namespace

ActionTimeline* ActionTimeline::create(const std::string& name, int startFrame, int endFrame, Node* root) {
    return createRef<ActionTimeline>(name, startFrame, endFrame, root);
}

bool ActionTimeline::init(const std::string& name, int startFrame, int endFrame, Node* root) {
    name_ = name;
    startFrame_ = startFrame;
    // An end before the start becomes an empty range, which also keeps the bounds valid for
    // std::clamp in gotoFrame.
    endFrame_ = std::max(startFrame, endFrame);
    currentFrame_ = startFrame;
    root_ = root;
    return true;
}

ActionTimeline::~ActionTimeline() { detach(); }

// Releases just the targets addTrack retained. Clearing the list keeps a later call, such as the
// destructor's, from releasing them twice.
void ActionTimeline::detach() {
    for (Track& track : tracks_)
        if (track.retained) track.target->release();
    tracks_.clear();
    owner_ = nullptr;
    playing_ = false;
}

void ActionTimeline::addTrack(Node* target, TimelineProperty property, std::vector<KeyFrame> keys) {
    if (!target || keys.empty()) return;
    // Stable order matters for keys on the same frame: one segment can end at the first and the
    // next start at the second, making a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const KeyFrame& a, const KeyFrame& b) { return a.frame < b.frame; });
    // The root owns the timelines: retaining it would keep it alive forever.
    const bool retained = target != root_;
    if (retained) target->retain();
    tracks_.push_back(Track{target, retained, property, std::move(keys)});
}

void ActionTimeline::apply(int frame) {
    currentFrame_ = frame;
    for (const Track& track : tracks_) {
        const KeyFrame v = sample(track.keys, frame);
        switch (track.property) {
            case TimelineProperty::Position:
                track.target->setPosition(v.x, v.y);
                break;
            case TimelineProperty::Scale:
                track.target->setScaleX(v.x);
                track.target->setScaleY(v.y);
                break;
            case TimelineProperty::Rotation:
                track.target->setRotation(v.x);
                break;
            case TimelineProperty::Opacity:
                // Clamping comes before the narrowing, so 300 becomes 255 instead of wrapping
                // round.
                track.target->setOpacity(static_cast<uint8_t>(std::lround(clampf(v.x, 0.0f, 255.0f))));
                break;
            case TimelineProperty::Visible: {
                // Visibility jumps: the value of the last key reached.
                const KeyFrame* held = &track.keys.front();
                // The interpolated v won't do here: halfway from 0 to 1 it is 0.5, which is not
                // zero and would show the node early.
                for (const KeyFrame& k : track.keys)
                    if (k.frame <= frame) held = &k;
                track.target->setVisible(held->x != 0);
                break;
            }
        }
    }
}

void ActionTimeline::play(bool loop) {
    loop_ = loop;
    elapsed_ = 0;
    playing_ = true;
    apply(startFrame_);
    if (owner_) owner_->startTicking();
}

void ActionTimeline::gotoFrame(int frame) {
    frame = std::clamp(frame, startFrame_, endFrame_);
    // The next step then carries on from this frame. Whether the timeline is playing stays
    // unchanged.
    elapsed_ = (frame - startFrame_) / kFramesPerSecond;
    apply(frame);
}

void ActionTimeline::step(double dt) {
    if (!playing_) return;
    elapsed_ += dt;
    const int length = endFrame_ - startFrame_;
    // A sum that comes to 11.99999 frames instead of 12 still counts as 12.
    const auto frames = static_cast<long long>(std::floor(elapsed_ * kFramesPerSecond + kFrameEpsilon));
    if (loop_) {
        // An empty range would make the division and remainder below divide by zero.
        if (length <= 0) {
            apply(startFrame_);
            return;
        }
        // Takes out whole loops but keeps the part of a frame left over. With length 30 and 65
        // frames, 60 frames of time go and frame 5 after the start is shown. The end frame itself
        // is not applied while looping.
        if (frames >= length) elapsed_ -= static_cast<double>(frames / length * length) / kFramesPerSecond;
        apply(startFrame_ + static_cast<int>(frames % length));
        return;
    }
    if (frames < length) {
        apply(startFrame_ + static_cast<int>(frames));
        return;
    }
    apply(endFrame_);
    // Cleared before the callback, so a callback that calls play again leaves the timeline
    // playing.
    playing_ = false;
    // The callback may release this timeline (or the whole layout).
    RefPtr<ActionTimeline> keep(this);
    if (lastFrameCallback_) {
        // Calling a copy lets the callback replace or clear lastFrameCallback_ while it runs.
        Callback callback = lastFrameCallback_;
        callback();
    }
}

}  // namespace engine::ui
