/*
 * Builds autoreleased frames that each hold a counted reference to their texture, from creation
 * until the destructor.
 */
#include "engine/media/SpriteFrame.h"

#include "engine/media/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, Vec2(), rect.size);
}

// A null texture is accepted. The caller must retain the frame to keep it past the autorelease.
SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    if (texture) texture->retain();
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

// The copy shares the texture and adds its own reference.
SpriteFrame* SpriteFrame::clone() const { return create(texture_, rect_, rotated_, offset_, originalSize_); }

}  // namespace engine
