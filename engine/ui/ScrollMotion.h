#pragma once

namespace engine::ui {

/// The movement of a scroll view's content along one axis once the finger
/// has let go: inertia that decays, a settle back inside the bounds after an
/// overscroll, and timed scrolls to a target. Pure arithmetic over frame
/// times; positions are the content's offset, valid between `lo` and `hi`.
class ScrollMotion {
public:
    /// Speed lost per second of inertia: v ← v · e^(−kFriction · dt).
    static constexpr float kFriction = 3.0f;
    /// The same past a bound, so an overscroll stays short.
    static constexpr float kOverscrollFriction = 25.0f;
    /// Inertia below this speed (units/s) ends; a release slower than kMinFling starts none.
    static constexpr float kStopSpeed = 20.0f;
    static constexpr float kMinFling = 50.0f;
    /// Seconds a settle back to the bound takes.
    static constexpr float kSettleTime = 0.3f;

    /// `maxOverscroll` limits how far past a bound the content may go.
    void setBounds(float lo, float hi, float maxOverscroll);
    float lo() const { return lo_; }
    float hi() const { return hi_; }
    void setBounce(bool bounce) { bounce_ = bounce; }
    bool isBounce() const { return bounce_; }
    float clamp(float position) const;
    bool isOutOfBounds(float position) const { return position < lo_ || position > hi_; }

    /// Where a drag puts the content when the finger asks for `wanted`: clamped
    /// without bounce; with bounce, half of what lies past a bound, up to the limit.
    float dragPosition(float wanted) const;
    /// The finger let go at `position` moving at `velocity` (units/s).
    void release(float position, float velocity);
    /// A timed move; `attenuated` eases out, otherwise the speed is constant.
    void scrollTo(float from, float to, float seconds, bool attenuated);
    void stop() { mode_ = Mode::Idle; }
    bool isMoving() const { return mode_ != Mode::Idle; }
    float getVelocity() const { return mode_ == Mode::Inertia ? velocity_ : 0.0f; }

    /// Advances `dt` seconds from `position` and gives the new position.
    float step(float position, float dt);

private:
    enum class Mode { Idle, Inertia, Timed };
    void startSettle(float position);

    float lo_ = 0, hi_ = 0, maxOverscroll_ = 0;
    bool bounce_ = true;
    Mode mode_ = Mode::Idle;
    float velocity_ = 0;
    float from_ = 0, to_ = 0, duration_ = 0, elapsed_ = 0;
    bool eased_ = false;
};

}  // namespace engine::ui
