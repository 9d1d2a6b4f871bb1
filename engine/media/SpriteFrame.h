#pragma once
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

/// A region of a texture as a sprite shows it. `rect` is in texture pixels
/// (unrotated size); a rotated frame is stored turned 90° clockwise in the
/// texture. `offset` moves the trimmed region's centre from the centre of
/// `originalSize` (y up), as sprite-sheet packers write it.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    SpriteFrame* clone() const;

private:
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
