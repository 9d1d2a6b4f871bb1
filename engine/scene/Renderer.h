#pragma once
#include "engine/base/Math.h"
#include "engine/media/Image.h"

namespace engine {

class Texture2D;

/// One corner of a textured triangle, in window pixels (top-left origin).
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;  // 0..1 across the texture
};

enum class BlendMode { Alpha, Additive, Premultiplied };

/// What a renderer has done since it was made, for run statistics.
struct RenderCounts {
    uint64_t frames = 0;         // frames ended
    uint64_t skippedFrames = 0;  // equal to the frame before: nothing drawn or presented
    uint64_t damagedFrames = 0;  // only the changed rectangle redrawn
    uint64_t cachedFrames = 0;   // changed, drawn over the kept pixels of the lower layers
    uint64_t drawCalls = 0;      // draw calls handed to the drawing library
    uint64_t copies = 0;         // quads drawn as plain rectangle copies
    uint64_t directQuads = 0;    // quads drawn straight into a software target's pixels
    uint64_t uploads = 0;        // textures uploaded
    uint64_t textureBytes = 0;   // bytes of the textures uploaded now
    const char* driver = "";     // what draws ("software", "opengl", ...), a static string
};

/// What the scene graph draws into. Nodes hand over triangles already in
/// window pixels; the backend owns the pixels (a window or a software surface).
class Renderer {
public:
    virtual ~Renderer() = default;
    /// Starts a frame: clears the whole window to black.
    virtual void beginFrame() = 0;
    /// Ends a frame (presents it on a window).
    virtual void endFrame() = 0;
    /// `count` vertices, three per triangle. A null texture draws flat colour.
    virtual void drawTriangles(const Texture2D* texture, const Vertex* vertices, int count, BlendMode blend) = 0;
    /// Limits drawing to `windowRect` (window pixels, top-left origin) intersected
    /// with the limit already in force, until the matching popClip. The default
    /// draws everything (no clipping).
    virtual void pushClip(const Rect& windowRect) { (void)windowRect; }
    /// Restores the limit that was in force before the last pushClip.
    virtual void popClip() {}
    /// The pixels drawn so far in this frame (window size, opaque).
    virtual bool readPixels(Image& out) = 0;
    /// Counts for run statistics; none by default.
    virtual RenderCounts counts() const { return {}; }
};

}  // namespace engine
