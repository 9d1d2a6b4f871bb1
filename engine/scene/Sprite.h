#pragma once
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

/// A picture on screen: a texture region drawn as two triangles with the
/// node's full transform, tint and opacity. A sprite whose picture is
/// missing is empty: it draws nothing and the game goes on.
class Sprite : public Node {
public:
    static Sprite* create();
    /// From a picture file through the texture cache.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// From a frame of a loaded sprite sheet.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    bool init() override;
    ~Sprite() override;
    const char* getTypeName() const override { return "Sprite"; }

    /// Shows a whole picture file; a missing one leaves the sprite empty.
    void setTexture(const std::string& file);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    /// Shows a region of the current texture (texture pixels).
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    /// A frame for what is shown now.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }
    /// True when there is nothing to show.
    bool isEmpty() const { return texture_ == nullptr; }

    void draw(Renderer& renderer, const RenderState& self) override;

private:
    void setTextureInternal(Texture2D* texture);

    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 frameOffset_;
    Size untrimmedSize_;
    bool flippedX_ = false, flippedY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
