#pragma once
#include "engine/backend/SdlQuadRaster.h"
#include "engine/media/Image.h"
#include "engine/scene/Renderer.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_SysWMmsg;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

struct PixelTarget;
class X11ShmFrame;

/// The one renderer implementation: SDL's 2D renderer drawing into a window
/// or into a software surface (headless, no display needed).
///
/// A frame is recorded and drawn when it ends (or when its pixels are read).
/// A frame equal to the one before draws and presents nothing; on a software
/// target a frame that differs in a small area redraws only that rectangle.
/// On a software target the pixels of the first draws that stayed the same
/// for a while (the lower layers) are kept: a changed rectangle starts from
/// a copy of them and draws only what lies above.
/// Axis-aligned, unmirrored quads go through SDL's plain copy (which the
/// software renderer blits fast; on a software target only those drawn 1:1,
/// as SDL's scaled copy samples differently where a clip cuts it) and opaque
/// pictures are copied unblended; one-colour quads at any angle or scale are
/// drawn straight into a software target's pixels; everything else goes
/// through SDL_RenderGeometry. Textures are uploaded on
/// first use and again only when their pixels change.
class SdlRenderer : public Renderer {
public:
    /// Off-screen RGBA surface of the given size; null when SDL refuses.
    static std::unique_ptr<SdlRenderer> createSoftware(int width, int height);
    /// Draws into a window: hardware when there is a real GPU, SDL's software
    /// renderer when the only OpenGL is a software one (llvmpipe, softpipe,
    /// swrast), which costs several times more CPU for the same picture.
    /// On X11 the software renderer draws into a frame in X's shared memory
    /// (X11ShmFrame), else into SDL's window surface. SDL_RENDER_DRIVER
    /// chooses by hand ("software" then means SDL's window surface, shown as
    /// SDL_FRAMEBUFFER_ACCELERATION says).
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync);
    ~SdlRenderer() override;
    /// A window drawn into X's shared memory: its frame follows the window's
    /// size (a new frame, the uploads moved over), to be called before the
    /// size is read each frame. Nothing otherwise.
    void followWindowSize();
    /// True when the window's frame is in X's shared memory; its X events
    /// (SDL_SYSWMEVENT) then go to noteWindowSystemEvent.
    bool presentsThroughSharedMemory() const { return shmFrame_ != nullptr; }
    void noteWindowSystemEvent(const SDL_SysWMmsg& message);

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
    /// Bytes of all uploaded textures (4 a pixel).
    std::size_t textureBytes() const { return textureBytes_; }
    /// SDL's name of the renderer in use ("software", "opengl", ...).
    std::string driverName() const;

    RenderCounts counts() const override;
    const RenderCounts& stats() const { return stats_; }
    /// False sends every quad through geometry (to compare the two paths).
    void setPlainCopies(bool enabled) {
        plainCopies_ = enabled;
        previousValid_ = false;
        dropLayerCache();
    }
    /// False leaves every triangle to SDL on a software target, instead of
    /// drawing one-colour quads straight into its pixels (to compare).
    void setDirectQuads(bool enabled) {
        directQuads_ = enabled;
        previousValid_ = false;
        dropLayerCache();
    }
    /// False draws every frame in full (to compare with the shortcuts).
    void setRedrawShortcuts(bool enabled);
    /// At most this many changed rectangles are redrawn on their own.
    static constexpr int kMaxDamage = 24;
    /// The next frame is drawn in full (the window was uncovered or resized).
    void invalidate() { previousValid_ = false; }
    /// Draws at the start of the frame whose pixels are kept (0: none kept).
    std::size_t cachedLayerDraws() const { return cache_.valid ? cache_.commands.size() : 0; }
    /// Changed frames in a row whose lower layers stayed the same before
    /// they are kept; it doubles (up to kMaxSettle) each time they change
    /// again soon after, so a cache that never pays is not rebuilt often.
    static constexpr int kSettle = 3, kMaxSettle = 240;

private:
    SdlRenderer() = default;
    void adopt(SDL_Renderer* renderer);
    struct Upload {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        std::size_t bytes = 0;
        bool opaque = false;
        // What the quads drawn straight into the pixels may pass over.
        SeeThroughMaps seeThrough;
    };
    /// The picture's upload, made or made again when it changed; none when
    /// it cannot be shown.
    const Upload* uploadFor(const Texture2D* texture);
    void forget(const Texture2D* texture);
    struct ClipRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // One recorded step of a frame: a draw of vertices_[first, first+count),
    // or a change of clip (the limit in force after it; none when !clipped).
    struct Command {
        const Texture2D* texture = nullptr;
        uint64_t version = 0;
        int first = 0, count = 0;
        BlendMode blend = BlendMode::Alpha;
        bool isClip = false;
        bool clipped = false;
        ClipRect clip;
        int bounds[4] = {0, 0, 0, 0};
    };
    bool sameCommand(const Command& a, const std::vector<Vertex>& av, const Command& b,
                     const std::vector<Vertex>& bv) const;
    /// False when the frame equals the previous one; else true, with the
    /// changed rectangles in damage_ (none: redraw everything).
    bool damageSincePrevious();
    void execute(std::size_t from, std::size_t to, const ClipRect* damage);
    void clearTo(const ClipRect* damage);
    void drawCommand(const Command& c);
    void drawGeometry(SDL_Texture* texture, const Vertex* v, int count, int texW, int texH, BlendMode blend,
                      const SeeThroughMaps* seeThrough);
    void applyClip(bool clipped, const ClipRect& clip, const ClipRect* damage);
    /// Software targets: draws the quads it can straight into the target's
    /// pixels, appends the others to `left`; false (nothing drawn) when the
    /// target or texture is not in the layout it reads.
    bool rasterQuads(SDL_Texture* texture, const Vertex* v, int count, BlendMode blend,
                     const SeeThroughMaps* seeThrough, std::vector<Vertex>& left);
    void finishFrame();
    /// Shows the drawn rectangles on the window (all of it when `count` is 0).
    void presentFrame(const SDL_Rect* rects, int count);
    /// A software renderer over a new shared-memory frame of the window's size.
    bool drawIntoSharedMemory(int width, int height);
    /// Copies every upload to `renderer`, as it is (no picture decoded again).
    void moveUploadsTo(SDL_Renderer* renderer);
    bool isSoftware() const;
    /// The software target's pixels (flushed), or none.
    bool targetPixels(PixelTarget& out);
    /// Draws at the start of this frame that the kept pixels hold (0: none).
    std::size_t usableCacheDepth();
    /// The frame is changed: how many of its first draws to keep now (0:
    /// none), when more than the `kept` ones stayed the same for a while.
    std::size_t depthToCapture(bool compared, std::size_t kept);
    void captureLayers(std::size_t depth);
    /// Copies the kept pixels into the target (inside `damage` when given); false when they do not fit it.
    bool restoreLayers(const ClipRect* damage);
    void dropLayerCache();
    /// Draws the changed frame: from kept pixels, keeping them, or plainly.
    void drawChanged(const ClipRect* damage, std::size_t depth);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;            // software target, owned
    SDL_Window* window_ = nullptr;              // not owned
    std::unique_ptr<X11ShmFrame> shmFrame_;     // surface_'s pixels, when the window's frame is shared
    int refusedWidth_ = 0, refusedHeight_ = 0;  // a window size X made no frame for
    bool softwareWindow_ = false;
    // Looked up by every draw of a frame: hashed, which touches less memory than a tree.
    std::unordered_map<const Texture2D*, Upload> uploads_;
    // The picture whose texels were last prefetched this frame (not owned).
    const SDL_Texture* prefetched_ = nullptr;
    std::size_t textureBytes_ = 0;
    std::vector<ClipRect> clips_;  // innermost last, while recording

    std::vector<Command> commands_, previousCommands_;
    std::vector<Vertex> vertices_, previousVertices_;
    bool inFrame_ = false;
    std::size_t executed_ = 0;    // commands of this frame already drawn
    bool drawnEarly_ = false;     // this frame was cleared and drawn before it ended
    bool previousValid_ = false;  // the target holds exactly the previous recording
    bool plainCopies_ = true;
    bool directQuads_ = true;
    bool shortcuts_ = true;
    std::vector<Vertex> splitScratch_, rasterLeft_;
    int activeClip_[4] = {0, 0, 1 << 30, 1 << 30};  // x0, y0, x1, y1 of the clip in force
    ClipRect damage_[kMaxDamage];
    int damageCount_ = 0;
    std::size_t firstChange_ = 0;  // first draw that differs from the frame before

    // The pixels of a frame's first draws, and those draws to know them again.
    struct LayerCache {
        bool valid = false;
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        std::vector<Command> commands;
        std::vector<Vertex> vertices;
        bool clipped = false;  // the limit in force after those draws
        ClipRect clip;
        uint64_t builtAt = 0;  // frame count then
    };
    LayerCache cache_;
    std::size_t settledDepth_ = 0;  // least first change over the frames settling
    int settledFrames_ = 0;
    int settleNeeded_ = kSettle;
    RenderCounts stats_;
    int deathListener_ = 0;
};

}  // namespace engine
