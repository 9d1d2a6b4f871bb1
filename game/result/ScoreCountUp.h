#pragma once

namespace engine::ui {
class TextAtlas;
}

/// A result popup's score counted up on its label: from 0 towards the final
/// score, one step a frame, the label pulsing to 1.3 times its size in the
/// layout and back (1 s) whenever it is not already pulsing.
class ScoreCountUp {
public:
    static constexpr int kSmallStep = 6;
    static constexpr int kLargeStepFrom = 9;

    /// The step that counts `finalScore` up in about `frames` frames:
    /// finalScore / frames when that is at least 9, else 6.
    static int stepFor(int finalScore, int frames);

    /// Shows 0 on `label` (may be null) and counts towards `finalScore` by `step`.
    void start(engine::ui::TextAtlas* label, int finalScore, int step);
    /// One frame of the count; false, doing nothing, once the final score is shown.
    bool tick();

    int shown() const { return shown_; }
    int finalScore() const { return final_; }
    int step() const { return step_; }
    engine::ui::TextAtlas* label() const { return label_; }

private:
    engine::ui::TextAtlas* label_ = nullptr;
    float restScale_ = 1.0f;
    int shown_ = 0;
    int final_ = 0;
    int step_ = kSmallStep;
};
