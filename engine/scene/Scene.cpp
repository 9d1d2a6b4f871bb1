/*
 * Builds the window-sized containers of the scene graph and a rectangle of one colour. Scene and
 * Layer both take the Director's window size in init, but here only Scene takes it again when the
 * visible size changes. LayerColor stores its fill as the node's own colour and opacity, so draw
 * gets it through the RenderState.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Director.h"
#include "engine/scene/Renderer.h"

namespace engine {

Scene* Scene::create() { return createRef<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

void Scene::onVisibleSizeChanged(const Size&) { setContentSize(Director::getInstance().getWinSize()); }

Layer* Layer::create() { return createRef<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = Director::getInstance().getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Layer::init has just set the window size, so the requested size must come after it to win.
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    // Alpha becomes the node's opacity: a colour with alpha 128 gives opacity 128, and a later
    // setOpacity replaces it.
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const RenderState& self) {
    const Color4B c(self.color.r, self.color.g, self.color.b, self.opacity);
    const float w = contentSize_.width, h = contentSize_.height;
    const Vec2 p0 = self.transform.apply({0, 0}), p1 = self.transform.apply({w, 0});
    const Vec2 p2 = self.transform.apply({w, h}), p3 = self.transform.apply({0, h});
    const Vertex v[6] = {{p0, c, {0, 0}}, {p1, c, {1, 0}}, {p2, c, {1, 1}},
                         {p0, c, {0, 0}}, {p2, c, {1, 1}}, {p3, c, {0, 1}}};
    // Both triangles share the diagonal from p0 to p2.
    renderer.drawTriangles(nullptr, v, 6, BlendMode::Alpha);
}

}  // namespace engine
