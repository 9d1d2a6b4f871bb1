#pragma once
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

#include <string>

namespace engine {
class Label;
}

namespace engine::ui {

/// A push button: touch enabled from the start. It shows its normal picture;
/// while a claimed touch is held inside, the pressed picture, or without one
/// the normal picture zoomed (1.1 by default) around its centre; when not
/// bright (disabled), the disabled picture, or without one the normal picture
/// tinted grey. An optional title (TrueType) sits at the centre. Its size
/// follows the normal picture unless `setSizeFromPicture(false)`.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                          TextureResType type = TextureResType::Local);
    bool init() override;
    ~Button() override;
    const char* getTypeName() const override { return "Button"; }

    /// Empty names leave that look without a picture.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::Local);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Local);
    const std::string& getNormalTextureName() const { return normal_.getName(); }
    const std::string& getPressedTextureName() const { return pressed_.getName(); }
    const std::string& getDisabledTextureName() const { return disabled_.getName(); }
    void setSizeFromPicture(bool follow);

    /// The zoom of the pressed look when there is no pressed picture.
    void setPressedZoom(float factor) { pressedZoom_ = factor; }
    float getPressedZoom() const { return pressedZoom_; }
    /// The tint of the disabled look when there is no disabled picture.
    static constexpr Color3B kDisabledTint{128, 128, 128};
    /// The touch area of a button sized by its picture when that picture is
    /// missing or broken: the button stays where it is and can still be used.
    static constexpr float kStandInSide = 96;

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    /// A TrueType font file; empty is the default font.
    void setTitleFontName(const std::string& fontFile);
    void setTitleColor(const Color3B& color);
    const Color3B& getTitleColor() const { return titleColor_; }
    /// The title label (null until a title is set).
    Label* getTitleLabel() const { return title_; }

    void draw(Renderer& renderer, const RenderState& self) override;

private:
    void ensureTitle();

    WidgetPicture normal_, pressed_, disabled_;
    bool sizeFromPicture_ = true;
    float pressedZoom_ = 1.1f;
    Label* title_ = nullptr;  // owned (retained), drawn by the button, not a child
    float titleFontSize_ = 24;
    std::string titleFont_;
    Color3B titleColor_;
};

}  // namespace engine::ui
