/*
 * Shows one picture stretched to the widget's content size, which by default is taken from the
 * picture itself.
 */
#include "engine/ui/ImageView.h"

#include "engine/scene/Renderer.h"

namespace engine::ui {

ImageView* ImageView::create() { return createRef<ImageView>(); }

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    ImageView* view = create();
    view->loadTexture(name, type);
    return view;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    // A failed load keeps the size, so the layout does not jump.
    if (picture_.load(name, type) && sizeFromPicture_) setContentSize(picture_.getSize());
}

void ImageView::setSizeFromPicture(bool follow) {
    sizeFromPicture_ = follow;
    // Turning this on resizes at once if a picture is loaded; turning it off keeps the current
    // size.
    if (follow && !picture_.empty()) setContentSize(picture_.getSize());
}

void ImageView::draw(Renderer& renderer, const RenderState& self) {
    // Passing the content size, not the picture's, lets a fixed layout size decide how large it
    // appears.
    picture_.draw(renderer, self.transform, Color4B(self.color.r, self.color.g, self.color.b, self.opacity),
                  contentSize_);
}

}  // namespace engine::ui
