/*
 * Draws a panel as a solid colour with a picture over it, both tinted by the colour and opacity of
 * the render state. Visiting wraps the base class visit, which covers the panel and its children,
 * in a clip rectangle when clipping is on. The rectangle is in window space, so it is computed
 * from the parent's transform before the base visit starts.
 */
#include "engine/ui/Layout.h"

#include "engine/scene/Renderer.h"

namespace engine::ui {

Layout* Layout::create() { return createRef<Layout>(); }

bool Layout::init() {
    if (!Widget::init()) return false;
    anchorPoint_ = Vec2(0, 0);
    return true;
}

void Layout::setBackGroundColor(const Color3B& color) {
    backgroundColor_ = color;
    backgroundColorEnabled_ = true;
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) { backgroundImage_.load(name, type); }

void Layout::visit(Renderer& renderer, const RenderState& parent) {
    if (!visible_) return;
    if (!clipping_) {
        Widget::visit(renderer, parent);
        return;
    }
    // The box in window pixels (the bounding rectangle when turned).
    const AffineTransform toWindow = parent.transform * getNodeToParentTransform();
    renderer.pushClip(applyTransform(Rect(0, 0, contentSize_.width, contentSize_.height), toWindow));
    Widget::visit(renderer, parent);
    // Must pair with the push above, or what is drawn after this panel would be clipped to its box
    // too.
    renderer.popClip();
}

void Layout::draw(Renderer& renderer, const RenderState& self) {
    const float w = contentSize_.width, h = contentSize_.height;
    if (backgroundColorEnabled_ && w > 0 && h > 0) {
        const Color3B tint = backgroundColor_;
        // Bytes are multiplied as int, then divided: 200 under 128 gives 25600 / 255 = 100, and
        // 255 leaves a channel unchanged.
        const Color4B c(static_cast<uint8_t>(tint.r * self.color.r / 255),
                        static_cast<uint8_t>(tint.g * self.color.g / 255),
                        static_cast<uint8_t>(tint.b * self.color.b / 255),
                        static_cast<uint8_t>(backgroundOpacity_ * self.opacity / 255));
        const Vec2 p0 = self.transform.apply({0, 0}), p1 = self.transform.apply({w, 0});
        const Vec2 p2 = self.transform.apply({w, h}), p3 = self.transform.apply({0, h});
        // Two triangles sharing the p0 to p2 diagonal.
        const Vertex v[6] = {{p0, c, {0, 0}}, {p1, c, {1, 0}}, {p2, c, {1, 1}},
                             {p0, c, {0, 0}}, {p2, c, {1, 1}}, {p3, c, {0, 1}}};
        renderer.drawTriangles(nullptr, v, 6, BlendMode::Alpha);
    }
    const Color4B c(self.color.r, self.color.g, self.color.b, self.opacity);
    backgroundImage_.draw(renderer, self.transform, c, contentSize_);
}

}  // namespace engine::ui
