#pragma once
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

#include <string>

namespace engine::ui {

/// A progress bar: shows `percent` of its picture's width, cut from the
/// picture (texture included) rather than squeezed. Direction Left grows
/// from the left edge, Right from the right edge. Its size is the whole
/// picture's unless `setSizeFromPicture(false)`.
class LoadingBar : public Widget {
public:
    enum class Direction { Left, Right };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, float percent = 100.0f,
                              TextureResType type = TextureResType::Local);
    const char* getTypeName() const override { return "LoadingBar"; }

    void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    const std::string& getTextureName() const { return picture_.getName(); }
    void setSizeFromPicture(bool follow);
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    /// Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }

    void draw(Renderer& renderer, const RenderState& self) override;

private:
    WidgetPicture picture_;
    bool sizeFromPicture_ = true;
    Direction direction_ = Direction::Left;
    float percent_ = 100.0f;
};

}  // namespace engine::ui
