#pragma once
#include "engine/media/TextRasterizer.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class Label;
}

namespace engine::ui {

/// TrueType text (an engine Label drawn by the widget). Its size is the
/// size of the drawn text; without a text rasterizer it is 0 × 0 and draws
/// nothing, while the string is kept.
class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontFile, float fontSize);
    bool init() override;
    ~Text() override;
    const char* getTypeName() const override { return "Text"; }

    void setString(const std::string& text);
    const std::string& getString() const;
    /// Pixels; a size that is not positive is reported and becomes 24.
    void setFontSize(float size);
    float getFontSize() const;
    /// A TrueType font file; empty or unknown falls back to the default font.
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return fontName_; }
    /// Multiplies with the node colour and opacity.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    /// How the lines of a text of several lines line up.
    void setTextHorizontalAlignment(TextAlignment alignment);
    TextAlignment getTextHorizontalAlignment() const;
    Label* getLabel() const { return label_; }

    void visit(Renderer& renderer, const RenderState& parent) override;
    void draw(Renderer& renderer, const RenderState& self) override;

private:
    void syncSize();

    Label* label_ = nullptr;  // owned (retained), not a child
    std::string fontName_;
};

}  // namespace engine::ui
