/*
 * Shows a rectangle of a texture as two triangles. The setters for files, textures and frames all
 * end up in setTextureInternal, which swaps the one reference held on the texture, and in the
 * three-argument setTextureRect, which records the region and sizes the node. draw works the quad
 * out from those fields on each call.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"

#include <utility>

namespace engine {

Sprite* Sprite::create() { return createRef<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    Sprite* sprite = create();
    sprite->setTexture(file);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    Sprite* sprite = create();
    sprite->setTextureInternal(texture);
    sprite->setTextureRect(rect);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(name);
    return sprite;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    // Position then refers to the middle of the picture: a 100 by 60 sprite has its anchor at (50,
    // 30).
    anchorPoint_ = Vec2(0.5f, 0.5f);
    return true;
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

// Setting the current texture again changes no count, and null only drops the old reference. The
// region is left as it was, so callers set a matching one next.
void Sprite::setTextureInternal(Texture2D* texture) {
    if (texture == texture_) return;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void Sprite::setTexture(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    setTexture(texture);
}

void Sprite::setTexture(Texture2D* texture) {
    setTextureInternal(texture);
    if (texture) setTextureRect(Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
    else setTextureRect(Rect());
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// The size in rect is that of the upright picture even when rotated is true; draw swaps the sides
// when it reads the texture. The node takes the untrimmed size, so trimming doesn't change its
// layout.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    frameOffset_ = Vec2();
    untrimmedSize_ = untrimmedSize;
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        setTexture(static_cast<Texture2D*>(nullptr));
        return;
    }
    setTextureInternal(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // This has to follow setTextureRect, which resets the offset to zero.
    frameOffset_ = frame->getOffset();
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) SpriteFrameCache::getInstance().reportMissingFrame(frameName);
    // After a missing frame is reported, the null passed on here empties the sprite.
    setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    return SpriteFrame::create(texture_, rect_, rotated_, frameOffset_, untrimmedSize_);
}

// Compares the texture and region only; frames that differ just in rotation, offset or untrimmed
// size count as the same.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_ && frame->getRect().origin == rect_.origin &&
           frame->getRect().size == rect_.size;
}

void Sprite::draw(Renderer& renderer, const RenderState& self) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    const float texW = static_cast<float>(texture_->getPixelsWide());
    const float texH = static_cast<float>(texture_->getPixelsHigh());

    // The trimmed region inside the untrimmed content box (y up).
    const float w = rect_.size.width, h = rect_.size.height;
    // The trimmed region is centred in the box, then moved by the offset. With a 100 by 80 box, a
    // 60 by 40 region and offset (5, -10), it spans x 25 to 85 and y 10 to 50.
    const float x0 = (untrimmedSize_.width - w) * 0.5f + frameOffset_.x;
    const float y0 = (untrimmedSize_.height - h) * 0.5f + frameOffset_.y;
    const float x1 = x0 + w, y1 = y0 + h;

    // Texture coordinates of the four corners: bottom-left, bottom-right,
    // top-right, top-left. A rotated frame is stored turned 90° clockwise.
    Vec2 uv[4];
    // Texture y grows downwards while node y grows upwards, so the quad's bottom corners take the
    // larger value, B.
    const float L = rect_.origin.x / texW, T = rect_.origin.y / texH;
    if (!rotated_) {
        const float R = (rect_.origin.x + w) / texW, B = (rect_.origin.y + h) / texH;
        uv[0] = {L, B};
        uv[1] = {R, B};
        uv[2] = {R, T};
        uv[3] = {L, T};
    } else {
        // Width and height trade places in the texture: an upright 40 by 20 picture stored at
        // (100, 50) covers x 100 to 120 and y 50 to 90. Its bottom-left corner is found at the
        // stored top-left.
        const float R = (rect_.origin.x + h) / texW, B = (rect_.origin.y + w) / texH;
        uv[0] = {L, T};
        uv[1] = {L, B};
        uv[2] = {R, B};
        uv[3] = {R, T};
    }
    // Flips come after the rotated case has assigned the corners, so they act on the picture's
    // upright axes.
    if (flippedX_) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (flippedY_) {
        std::swap(uv[0], uv[3]);
        std::swap(uv[1], uv[2]);
    }

    const Color4B c(self.color.r, self.color.g, self.color.b, self.opacity);
    const Vec2 p0 = self.transform.apply({x0, y0}), p1 = self.transform.apply({x1, y0});
    const Vec2 p2 = self.transform.apply({x1, y1}), p3 = self.transform.apply({x0, y1});
    const Vertex v[6] = {{p0, c, uv[0]}, {p1, c, uv[1]}, {p2, c, uv[2]}, {p0, c, uv[0]}, {p2, c, uv[2]}, {p3, c, uv[3]}};
    renderer.drawTriangles(texture_, v, 6, blend_);
}

}  // namespace engine
