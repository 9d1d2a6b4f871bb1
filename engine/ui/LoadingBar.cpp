/*
 * Shows a picture cut to a share of its width. The percent becomes a start and an end fraction,
 * and the picture is drawn between them against the full content size, so the widget's size does
 * not change with progress.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/scene/Renderer.h"

#include <cmath>

namespace engine::ui {

LoadingBar* LoadingBar::create() { return createRef<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& name, float percent, TextureResType type) {
    LoadingBar* bar = create();
    bar->loadTexture(name, type);
    bar->setPercent(percent);
    return bar;
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    // A failed load leaves the size as it was.
    if (picture_.load(name, type) && sizeFromPicture_) setContentSize(picture_.getSize());
}

void LoadingBar::setSizeFromPicture(bool follow) {
    sizeFromPicture_ = follow;
    if (follow && !picture_.empty()) setContentSize(picture_.getSize());
}

void LoadingBar::setPercent(float percent) {
    // NaN counts as empty.
    percent_ = std::isnan(percent) ? 0.0f : clampf(percent, 0.0f, 100.0f);
}

void LoadingBar::draw(Renderer& renderer, const RenderState& self) {
    const float share = percent_ / 100.0f;
    if (share <= 0) return;
    // At 30 percent, Left draws 0 to 0.3 and Right draws 0.7 to 1.
    const float from = direction_ == Direction::Left ? 0.0f : 1.0f - share;
    const float to = direction_ == Direction::Left ? share : 1.0f;
    picture_.draw(renderer, self.transform, Color4B(self.color.r, self.color.g, self.color.b, self.opacity),
                  contentSize_, from, to);
}

}  // namespace engine::ui
