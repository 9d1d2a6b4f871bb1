#pragma once
// Widgets under test: pictures made in code, touches through the real
// dispatcher, and a renderer that remembers what it was asked to draw.
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Renderer.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace testing_support {

/// A picture of one colour, put into the texture cache under `name`.
inline engine::Texture2D* addSolidPicture(const std::string& name, int w, int h, engine::Color4B c) {
    engine::Image image = engine::Image::filled(w, h, c.r, c.g, c.b, c.a);
    engine::Texture2D* texture = engine::Texture2D::createWithImage(std::move(image), name);
    engine::TextureCache::getInstance().addTexture(name, texture);
    return texture;
}

/// Remembers every drawTriangles call and every clip.
class RecordingRenderer : public engine::Renderer {
public:
    struct Call {
        const engine::Texture2D* texture;
        std::vector<engine::Vertex> vertices;
    };
    void beginFrame() override {}
    void endFrame() override {}
    void drawTriangles(const engine::Texture2D* texture, const engine::Vertex* vertices, int count,
                       engine::BlendMode) override {
        calls.push_back({texture, std::vector<engine::Vertex>(vertices, vertices + count)});
    }
    bool readPixels(engine::Image&) override { return false; }
    void pushClip(const engine::Rect& windowRect) override { clips.push_back(windowRect); }
    void popClip() override { ++pops; }

    std::vector<Call> calls;
    std::vector<engine::Rect> clips;
    int pops = 0;
};

/// The window-pixel box a call covers.
inline engine::Rect boxOf(const RecordingRenderer::Call& call) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Vertex& v : call.vertices) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

/// The texture-coordinate box a call covers.
inline engine::Rect uvBoxOf(const RecordingRenderer::Call& call) {
    float u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f;
    for (const engine::Vertex& v : call.vertices) {
        u0 = std::min(u0, v.texCoord.x), u1 = std::max(u1, v.texCoord.x);
        v0 = std::min(v0, v.texCoord.y), v1 = std::max(v1, v.texCoord.y);
    }
    return engine::Rect(u0, v0, u1 - u0, v1 - v0);
}

/// A running scene of 720 × 1280 design units (one pixel each) with touch helpers.
class UiTest : public EngineTest {
protected:
    engine::EventDispatcher& dispatcher() { return engine::Director::getInstance().getEventDispatcher(); }
    void press(engine::Vec2 p, int id = 0) { dispatcher().dispatchTouchBegan(id, p); }
    void move(engine::Vec2 p, int id = 0) { dispatcher().dispatchTouchMoved(id, p); }
    void release(engine::Vec2 p, int id = 0) { dispatcher().dispatchTouchEnded(id, p); }
    void tap(engine::Vec2 p) {
        press(p);
        release(p);
    }
    /// Draws the running scene once, as the Director does, and gives the calls.
    std::vector<RecordingRenderer::Call> drawnCalls() {
        RecordingRenderer recorder;
        auto& director = engine::Director::getInstance();
        director.setRenderer(&recorder);
        director.drawScene();
        director.setRenderer(nullptr);
        lastClips = recorder.clips;
        lastPops = recorder.pops;
        return recorder.calls;
    }

    std::vector<engine::Rect> lastClips;
    int lastPops = 0;
};

}  // namespace testing_support
