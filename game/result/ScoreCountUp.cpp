/*
 * Counts a score up on a label: start stores the target and step and shows 0, then the caller runs
 * tick once a frame until it returns false.
 */
#include "game/result/ScoreCountUp.h"

#include "engine/actions/Actions.h"
#include "engine/ui/TextAtlas.h"

#include <algorithm>
#include <string>

int ScoreCountUp::stepFor(int finalScore, int frames) {
    // Over 60 frames, 900 gives a step of 15, while 300 gives 5 and falls back to 6.
    const int quotient = frames > 0 ? finalScore / frames : 0;
    return quotient >= kLargeStepFrom ? quotient : kSmallStep;
}

void ScoreCountUp::start(engine::ui::TextAtlas* label, int finalScore, int step) {
    label_ = label;
    final_ = finalScore;
    step_ = step;
    shown_ = 0;
    if (label_) {
        restScale_ = label_->getScaleX();
        label_->setString("0");
    }
}

bool ScoreCountUp::tick() {
    if (shown_ >= final_) return false;
    // The pulse is relative to the label's size in the layout.
    if (label_ && label_->getNumberOfRunningActions() == 0)
        label_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5, 1.3f * restScale_),
                                                   engine::ScaleTo::create(0.5, restScale_)));
    // The last step is cut to land on the target: 95 + 10 with a final score of 100 shows 100.
    shown_ = std::min(shown_ + step_, final_);
    if (label_) label_->setString(std::to_string(shown_));
    return true;
}
