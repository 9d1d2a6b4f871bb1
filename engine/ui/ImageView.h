#pragma once
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

#include <string>

namespace engine::ui {

/// A picture widget. By default its size follows the picture it shows; after
/// `setSizeFromPicture(false)` the picture is stretched over the given size.
/// A missing picture leaves it blank with its size kept.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::Local);
    const char* getTypeName() const override { return "ImageView"; }

    /// A picture file (Local) or a sprite-sheet frame name (Plist).
    void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    const std::string& getTextureName() const { return picture_.getName(); }
    bool isPictureEmpty() const { return picture_.empty(); }
    void setSizeFromPicture(bool follow);
    bool isSizeFromPicture() const { return sizeFromPicture_; }

    void draw(Renderer& renderer, const RenderState& self) override;

private:
    WidgetPicture picture_;
    bool sizeFromPicture_ = true;
};

}  // namespace engine::ui
