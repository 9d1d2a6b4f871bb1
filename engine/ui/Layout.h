#pragma once
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

#include <string>

namespace engine::ui {

/// A panel: a box that holds widgets, with an optional background colour
/// (and its own opacity) and an optional background picture stretched over
/// the box. With clipping on, nothing of it or its children is drawn outside
/// the box, and children cannot be touched there. Anchor (0, 0) by default.
class Layout : public Widget {
public:
    static Layout* create();
    bool init() override;
    const char* getTypeName() const override { return "Layout"; }

    /// Turns the solid background on in `color`.
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return backgroundColor_; }
    /// Opacity of the background colour alone (255 by default).
    void setBackGroundColorOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return backgroundOpacity_; }
    void setBackGroundColorEnabled(bool enabled) { backgroundColorEnabled_ = enabled; }
    bool isBackGroundColorEnabled() const { return backgroundColorEnabled_; }
    /// A picture over the whole box; an empty name removes it.
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::Local);
    const std::string& getBackGroundImage() const { return backgroundImage_.getName(); }

    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }

    void visit(Renderer& renderer, const RenderState& parent) override;
    void draw(Renderer& renderer, const RenderState& self) override;

private:
    Color3B backgroundColor_;
    uint8_t backgroundOpacity_ = 255;
    bool backgroundColorEnabled_ = false;
    WidgetPicture backgroundImage_;
    bool clipping_ = false;
};

}  // namespace engine::ui
