#pragma once
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/media/Texture2D.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class Renderer;
struct RenderState;
}  // namespace engine

namespace engine::ui {

/// A picture that a widget draws itself (no child node): a whole picture file
/// or a sprite-sheet frame, stretched over a box. A name that cannot be found
/// is reported once by the caches and leaves the picture empty.
class WidgetPicture {
public:
    /// Loads `name`; an empty name clears. False when nothing could be loaded.
    bool load(const std::string& name, TextureResType type);
    void clear();
    bool empty() const { return !texture_; }
    const std::string& getName() const { return name_; }
    TextureResType getType() const { return type_; }
    /// The untrimmed size of the picture (0 × 0 when empty).
    const Size& getSize() const { return originalSize_; }
    Texture2D* getTexture() const { return texture_.get(); }

    /// Draws the picture over the node-space box (0, 0)–(box.width, box.height)
    /// with `transform`, keeping only the horizontal share [from, to] (0..1 of
    /// the width): the rest of the picture, texture included, is left out.
    void draw(Renderer& renderer, const AffineTransform& transform, Color4B color, const Size& box, float from = 0.0f,
              float to = 1.0f) const;

private:
    RefPtr<Texture2D> texture_;
    std::string name_;
    TextureResType type_ = TextureResType::Local;
    Rect rect_;  // in texture pixels, unrotated size
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

/// The node-space zoom of `factor` around the centre of `box`, for pressed looks.
AffineTransform zoomAround(const Size& box, float factor);

}  // namespace engine::ui
