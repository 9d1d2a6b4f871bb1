#pragma once
#include "engine/media/Image.h"
#include "engine/scene/Renderer.h"

#include <map>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

/// The one renderer implementation: SDL's 2D renderer drawing textured
/// triangles (SDL_RenderGeometry) into a window or into a software surface
/// (headless, no display needed). Textures are uploaded on first use.
class SdlRenderer : public Renderer {
public:
    /// Off-screen RGBA surface of the given size; null when SDL refuses.
    static std::unique_ptr<SdlRenderer> createSoftware(int width, int height);
    /// Draws into a window (hardware when available, else software).
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync);
    ~SdlRenderer() override;

    void beginFrame() override;
    void endFrame() override;
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, int count, BlendMode blend) override;
    /// Nested clips intersect; beginFrame forgets any left open.
    void pushClip(const Rect& windowRect) override;
    void popClip() override;

    /// The pixels drawn so far this frame.
    bool readPixels(Image& out) override;
    /// Output size in pixels.
    int width() const;
    int height() const;
    /// Software surface only: a new size (contents are lost).
    bool resizeSoftware(int width, int height);
    std::size_t uploadedTextureCount() const { return uploads_.size(); }

private:
    SdlRenderer() = default;
    SDL_Texture* uploadFor(const Texture2D* texture);
    void forget(const Texture2D* texture);

    struct Upload {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
    };
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // software target, owned
    SDL_Window* window_ = nullptr;    // not owned
    std::map<const Texture2D*, Upload> uploads_;
    struct ClipRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    void applyClip();
    std::vector<ClipRect> clips_;  // innermost last
    int deathListener_ = 0;
};

}  // namespace engine
