#pragma once
#include <array>

/// One argument slot of a BubbleEvent: empty, or an integer.
class BubbleEventArg {
public:
    BubbleEventArg() = default;
    BubbleEventArg(int value) : value_(value), set_(true) {}  // NOLINT: slots are filled from ints
    bool isNull() const { return !set_; }
    /// The integer held; 0 for an empty slot.
    int asInt() const { return set_ ? value_ : 0; }

private:
    int value_ = 0;
    bool set_ = false;
};

/// What happened to a bubble, as a value: six argument slots and a kind.
struct BubbleEvent {
    /// The bubble was popped (by a match, an effect or directly); no arguments.
    static constexpr int kPopped = 0;
    /// The bubble fell off the board; no arguments.
    static constexpr int kFell = 1;
    /// A shot landed: to the shot itself [0] row, [1] column; to its
    /// neighbours [0] row, [1] type of the shot.
    static constexpr int kShotLanded = 2;
    /// A neighbour was crushed: [0] type of the crushed neighbour.
    static constexpr int kNeighbourCrushed = 3;
    /// The flying shot passed through: [0] type of the shot.
    static constexpr int kPassedThrough = 4;
    /// Take this colour: [0] the new type.
    static constexpr int kTakeColor = 5;

    BubbleEvent() = default;
    explicit BubbleEvent(int eventKind) : kind(eventKind) {}

    std::array<BubbleEventArg, 6> args;
    int kind = kPopped;
};
