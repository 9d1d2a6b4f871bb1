/*
 * Turns a picture name into a texture plus a pixel rectangle, and draws it as two triangles
 * stretched over a box. load() fills the texture, rectangle, rotation, offset and untrimmed size
 * from a sheet frame or a whole image, and draw() derives the corners and texture coordinates from
 * those fields on every call. Positions are worked out in untrimmed picture units and scaled to
 * the box last, so a trimmed frame keeps its margins. zoomAround() uses none of this state.
 */
#include "engine/ui/WidgetPicture.h"

#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Renderer.h"

#include <algorithm>

namespace engine::ui {

namespace {
Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
}  // namespace

bool WidgetPicture::load(const std::string& name, TextureResType type) {
    // Clearing first means a failed load never leaves the previous picture showing. The new name
    // and type stay set after a failure, so empty() tells whether there is a picture, not
    // getName().
    clear();
    name_ = name;
    type_ = type;
    if (name.empty()) return false;
    if (type == TextureResType::Plist) {
        SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
        if (!frame || !frame->getTexture()) {
            SpriteFrameCache::getInstance().reportMissingFrame(name);
            return false;
        }
        texture_ = RefPtr<Texture2D>(frame->getTexture());
        rect_ = frame->getRect();
        rotated_ = frame->isRotated();
        offset_ = frame->getOffset();
        originalSize_ = frame->getOriginalSize();
        return true;
    }
    Texture2D* texture = TextureCache::getInstance().addImage(name);
    if (!texture) return false;
    texture_ = RefPtr<Texture2D>(texture);
    rect_ = Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height);
    originalSize_ = rect_.size;
    return true;
}

void WidgetPicture::clear() {
    texture_.reset();
    name_.clear();
    rect_ = Rect();
    rotated_ = false;
    offset_ = Vec2();
    originalSize_ = Size();
}

void WidgetPicture::draw(Renderer& renderer, const AffineTransform& transform, Color4B color, const Size& box,
                         float from, float to) const {
    const float W = originalSize_.width, H = originalSize_.height;
    const float w = rect_.size.width, h = rect_.size.height;
    // Besides skipping an empty picture, this guards the divisions by W, H, w and h below.
    if (!texture_ || W <= 0 || H <= 0 || w <= 0 || h <= 0) return;
    const float texW = static_cast<float>(texture_->getPixelsWide());
    const float texH = static_cast<float>(texture_->getPixelsHigh());

    // The trimmed region inside the untrimmed picture (y up).
    const float x0 = (W - w) * 0.5f + offset_.x, y0 = (H - h) * 0.5f + offset_.y;
    // With W = 100, w = 60 and an x offset of 5, the region runs from 20 + 5 = 25 to 85.
    const float x1 = x0 + w, y1 = y0 + h;

    // Texture corners: bottom-left, bottom-right, top-right, top-left; a
    // rotated frame is stored turned 90° clockwise.
    Vec2 uv[4];
    const float L = rect_.origin.x / texW, T = rect_.origin.y / texH;
    if (!rotated_) {
        const float R = (rect_.origin.x + w) / texW, B = (rect_.origin.y + h) / texH;
        uv[0] = {L, B}, uv[1] = {R, B}, uv[2] = {R, T}, uv[3] = {L, T};
    } else {
        // The sides are swapped in the sheet: w = 60, h = 20 at (10, 30) covers x 10 to 30 and y
        // 30 to 90.
        const float R = (rect_.origin.x + h) / texW, B = (rect_.origin.y + w) / texH;
        uv[0] = {L, T}, uv[1] = {L, B}, uv[2] = {R, B}, uv[3] = {R, T};
    }

    // Keep only the asked share of the width, texture coordinates alike.
    const float cx0 = std::max(x0, clampf(from, 0.0f, 1.0f) * W);
    const float cx1 = std::min(x1, clampf(to, 0.0f, 1.0f) * W);
    if (cx1 <= cx0) return;
    // Continuing with the region 25 to 85 and to = 0.5, cx1 is 50 and t1 is 25 / 60, about 0.42.
    const float t0 = (cx0 - x0) / w, t1 = (cx1 - x0) / w;
    // Blending between corners instead of along a fixed axis makes the cut work for rotated frames
    // too.
    const Vec2 uvBL = lerp(uv[0], uv[1], t0), uvBR = lerp(uv[0], uv[1], t1);
    const Vec2 uvTL = lerp(uv[3], uv[2], t0), uvTR = lerp(uv[3], uv[2], t1);

    const float sx = box.width / W, sy = box.height / H;
    const Vec2 p0 = transform.apply({cx0 * sx, y0 * sy}), p1 = transform.apply({cx1 * sx, y0 * sy});
    const Vec2 p2 = transform.apply({cx1 * sx, y1 * sy}), p3 = transform.apply({cx0 * sx, y1 * sy});
    const Vertex v[6] = {{p0, color, uvBL}, {p1, color, uvBR}, {p2, color, uvTR},
                         {p0, color, uvBL}, {p2, color, uvTR}, {p3, color, uvTL}};
    renderer.drawTriangles(texture_.get(), v, 6, BlendMode::Alpha);
}

AffineTransform zoomAround(const Size& box, float factor) {
    const float cx = box.width * 0.5f, cy = box.height * 0.5f;
    // The translation cancels the shift of the centre: for width 100 and factor 1.2 it is 50 - 60
    // = -10, and 50 * 1.2 - 10 is 50 again.
    return AffineTransform{factor, 0, 0, factor, cx - factor * cx, cy - factor * cy};
}

}  // namespace engine::ui
