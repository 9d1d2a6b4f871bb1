#pragma once
#include "engine/scene/Node.h"

namespace engine {

/// The root of what is on screen. Its size is the window in design units.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* getTypeName() const override { return "Scene"; }
    /// Keeps the scene the size of the window.
    void onVisibleSizeChanged(const Size& visibleSize) override;
};

/// A full-window container for a screen or popup.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* getTypeName() const override { return "Layer"; }
};

/// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    const char* getTypeName() const override { return "LayerColor"; }
    void draw(Renderer& renderer, const RenderState& self) override;
};

}  // namespace engine
