#include "engine/backend/SdlRenderer.h"

#include "engine/backend/SdlQuadRaster.h"
#include "engine/backend/SdlQuads.h"
#include "engine/backend/X11ShmFrame.h"
#include "engine/base/Log.h"
#include "engine/media/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// The OpenGL renderer on a CPU rasteriser: SDL's own software renderer draws
// the same frames for a fraction of the CPU.
bool onSoftwareOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString(kGlRenderer);
    if (!name) return false;
    const char* text = reinterpret_cast<const char*>(name);
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(text, soft)) return true;
    return false;
}

// A kernel graphics device (Linux); elsewhere assume one is there.
bool hasGpuDevice() {
#ifdef __linux__
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

// Window changes after which the window's pixels must be drawn afresh.
int invalidateOnWindowEvent(void* self, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT) {
        switch (event->window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                static_cast<SdlRenderer*>(self)->invalidate();
                break;
            default:
                break;
        }
    }
    return 1;
}

}  // namespace

void SdlRenderer::adopt(SDL_Renderer* renderer) {
    renderer_ = renderer;
    deathListener_ = Texture2D::addDeathListener([this](const Texture2D* t) { forget(t); });
}

std::unique_ptr<SdlRenderer> SdlRenderer::createSoftware(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        logError("cannot make a %dx%d drawing surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        logError("cannot make the software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> out(new SdlRenderer());
    out->surface_ = surface;
    out->adopt(renderer);
    return out;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync) {
    const Uint32 vsyncFlag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool byHand = chosen && *chosen;
    SDL_Renderer* renderer = nullptr;
    // With no GPU device at all, OpenGL could only be a software one: skip
    // its start-up (100 ms and more) and its memory.
    if (byHand || hasGpuDevice()) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
        if (renderer && !byHand && onSoftwareOpenGl(renderer)) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    if (!renderer && !byHand) {
        int width = 0, height = 0;
        SDL_GetWindowSizeInPixels(window, &width, &height);
        std::unique_ptr<SdlRenderer> out(new SdlRenderer());
        out->window_ = window;
        if (out->drawIntoSharedMemory(width, height)) {
            out->adopt(out->renderer_);
            SDL_AddEventWatch(invalidateOnWindowEvent, out.get());
            return out;
        }
    }
    if (!renderer) {
        // The software renderer's window surface must not be shown through
        // an OpenGL texture either (that is llvmpipe again).
        if (!byHand) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        logError("cannot make a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> out(new SdlRenderer());
    out->window_ = window;
    out->adopt(renderer);
    SDL_RendererInfo info;
    out->softwareWindow_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_AddEventWatch(invalidateOnWindowEvent, out.get());
    return out;
}

SdlRenderer::~SdlRenderer() {
    if (window_) SDL_DelEventWatch(invalidateOnWindowEvent, this);
    Texture2D::removeDeathListener(deathListener_);
    for (auto& entry : uploads_) SDL_DestroyTexture(entry.second.texture);
    uploads_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int SdlRenderer::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

std::string SdlRenderer::driverName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

RenderCounts SdlRenderer::counts() const {
    RenderCounts out = stats_;
    out.textureBytes = textureBytes_;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) out.driver = info.name;
    return out;
}

bool SdlRenderer::isSoftware() const { return surface_ != nullptr || softwareWindow_; }

void SdlRenderer::setRedrawShortcuts(bool enabled) {
    shortcuts_ = enabled;
    previousValid_ = false;
    dropLayerCache();
}

bool SdlRenderer::resizeSoftware(int width, int height) {
    if (!surface_) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return false;
    }
    // Uploads belong to the old renderer.
    for (auto& entry : uploads_) SDL_DestroyTexture(entry.second.texture);
    uploads_.clear();
    textureBytes_ = 0;
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    renderer_ = renderer;
    surface_ = surface;
    previousValid_ = false;
    dropLayerCache();
    return true;
}

void SdlRenderer::moveUploadsTo(SDL_Renderer* renderer) {
    // The uploads belong to the old renderer: each is copied over as it
    // is (no picture is decoded again); one that cannot be is dropped and
    // uploaded again when next drawn.
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        Upload& upload = it->second;
        Uint32 format = 0;
        int access = 0, w = 0, h = 0, pitch = 0;
        void* pixels = nullptr;
        SDL_Texture* moved = nullptr;
        if (SDL_QueryTexture(upload.texture, &format, &access, &w, &h) == 0 &&
            (moved = SDL_CreateTexture(renderer, format, access, w, h)) != nullptr &&
            SDL_LockTexture(upload.texture, nullptr, &pixels, &pitch) == 0) {
            SDL_UpdateTexture(moved, nullptr, pixels, pitch);
            SDL_UnlockTexture(upload.texture);
            SDL_ScaleMode mode = SDL_ScaleModeNearest;
            if (SDL_GetTextureScaleMode(upload.texture, &mode) == 0) SDL_SetTextureScaleMode(moved, mode);
            SDL_DestroyTexture(upload.texture);
            upload.texture = moved;
            ++it;
        } else {
            if (moved) SDL_DestroyTexture(moved);
            SDL_DestroyTexture(upload.texture);
            textureBytes_ -= upload.bytes;
            it = uploads_.erase(it);
        }
    }
}

bool SdlRenderer::drawIntoSharedMemory(int width, int height) {
    std::unique_ptr<X11ShmFrame> frame = X11ShmFrame::create(window_, width, height);
    if (!frame) return false;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(frame->pixels(), width, height, 32, frame->pitch(), frame->sdlFormat());
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        logError("cannot draw into the window's shared frame: %s", SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    if (renderer_) {
        moveUploadsTo(renderer);
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = renderer;
    surface_ = surface;
    shmFrame_ = std::move(frame);
    previousValid_ = false;
    dropLayerCache();
    return true;
}

void SdlRenderer::followWindowSize() {
    if (!shmFrame_) return;
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    if (width == shmFrame_->width() && height == shmFrame_->height()) return;
    if (width == refusedWidth_ && height == refusedHeight_) return;
    shmFrame_->waitUntilRead();
    if (drawIntoSharedMemory(width, height)) {
        refusedWidth_ = refusedHeight_ = 0;
        return;
    }
    // The frame keeps its old size (cut or bordered in the window) until
    // the window takes another.
    refusedWidth_ = width, refusedHeight_ = height;
    logError("no %dx%d frame for the window: it stays %dx%d", width, height, shmFrame_->width(), shmFrame_->height());
}

void SdlRenderer::noteWindowSystemEvent(const SDL_SysWMmsg& message) {
    if (shmFrame_) shmFrame_->noteEvent(message);
}

static_assert(SdlRenderer::kMaxDamage <= X11ShmFrame::kMostRects, "a frame's changed rectangles are sent one by one");

void SdlRenderer::presentFrame(const SDL_Rect* rects, int count) {
    if (!window_) return;
    if (shmFrame_) {
        SDL_RenderFlush(renderer_);
        shmFrame_->present(rects, count);
    } else if (count > 0) {
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurfaceRects(window_, rects, count);
    } else {
        SDL_RenderPresent(renderer_);
    }
}

void SdlRenderer::forget(const Texture2D* texture) {
    // A recorded draw of a dead texture is dropped; a new texture at the same
    // address must not pass for the old one.
    for (Command& c : commands_)
        if (c.texture == texture) {
            c.texture = nullptr;
            c.count = 0;
        }
    previousValid_ = false;
    for (const Command& c : cache_.commands)
        if (c.texture == texture) {
            dropLayerCache();
            break;
        }
    auto it = uploads_.find(texture);
    if (it == uploads_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    textureBytes_ -= it->second.bytes;
    uploads_.erase(it);
}

const SdlRenderer::Upload* SdlRenderer::uploadFor(const Texture2D* texture) {
    auto it = uploads_.find(texture);
    if (it != uploads_.end() && it->second.version == texture->getVersion()) return &it->second;
    if (it != uploads_.end()) {
        SDL_DestroyTexture(it->second.texture);
        textureBytes_ -= it->second.bytes;
        uploads_.erase(it);
    }
    const Image& image = texture->getImage();
    if (image.empty()) return nullptr;  // known by its size alone: nothing to show
    SDL_Texture* sdlTexture =
        // On a software target a streaming texture's pixels can be read
        // back, for the quads drawn straight into the target.
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                          isSoftware() ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, image.width,
                          image.height);
    if (!sdlTexture) {
        logError("cannot upload picture '%s' (%dx%d): %s", texture->getName().c_str(), image.width, image.height,
                 SDL_GetError());
        return nullptr;
    }
    {
        // Stored as SDL's native 32-bit layout, which its software blitters
        // handle fastest (an upload happens once per picture, not per frame).
        std::vector<uint8_t> converted(image.rgba.size());
        SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4,
                          SDL_PIXELFORMAT_ARGB8888, converted.data(), image.width * 4);
        SDL_UpdateTexture(sdlTexture, nullptr, converted.data(), image.width * 4);
    }
    SDL_SetTextureScaleMode(sdlTexture, texture->isAntiAlias() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // A picture with no see-through pixel is copied without blending.
    bool solid = true;
    for (size_t i = 3; i < image.rgba.size() && solid; i += 4) solid = image.rgba[i] == 255;
    Upload& upload = uploads_[texture];
    upload = Upload{sdlTexture, texture->getVersion(), image.rgba.size(), solid, {}};
    if (!solid && isSoftware()) {
        upload.seeThrough = findSeeThrough(image.rgba.data(), image.width, image.height);
        // Counted with the picture: they live and go with it.
        const SeeThroughMaps& maps = upload.seeThrough;
        upload.bytes += maps.rowSpans.size() * sizeof(uint16_t) + maps.blockTiles.size() * sizeof(uint16_t) +
                        maps.tiles.size() * sizeof(uint32_t);
    }
    const std::size_t bytes = upload.bytes;
    // The upload holds the pixels now; a picture from a file can decode them again.
    texture->releasePixels();
    textureBytes_ += bytes;
    ++stats_.uploads;
    return &upload;
}

void SdlRenderer::beginFrame() {
    // A frame read but never ended (a screenshot) is on the target in full.
    if (inFrame_ && drawnEarly_) finishFrame();
    inFrame_ = true;
    drawnEarly_ = false;
    prefetched_ = nullptr;
    executed_ = 0;
    commands_.clear();
    vertices_.clear();
    clips_.clear();
}

void SdlRenderer::drawTriangles(const Texture2D* texture, const Vertex* vertices, int count, BlendMode blend) {
    if (count < 3) return;
    // Nothing to see: every corner fully transparent.
    if (blend != BlendMode::Premultiplied &&
        std::all_of(vertices, vertices + count, [](const Vertex& v) { return v.color.a == 0; }))
        return;
    Command c;
    c.texture = texture;
    c.version = texture ? texture->getVersion() : 0;
    c.first = static_cast<int>(vertices_.size());
    c.count = count - count % 3;
    c.blend = blend;
    vertexBounds(vertices, c.count, c.bounds);
    vertices_.insert(vertices_.end(), vertices, vertices + c.count);
    commands_.push_back(c);
}

void SdlRenderer::pushClip(const Rect& windowRect) {
    // Whole pixels: the edges round to the nearest pixel boundary.
    ClipRect clip;
    clip.x = static_cast<int>(std::lround(windowRect.getMinX()));
    clip.y = static_cast<int>(std::lround(windowRect.getMinY()));
    clip.w = static_cast<int>(std::lround(windowRect.getMaxX())) - clip.x;
    clip.h = static_cast<int>(std::lround(windowRect.getMaxY())) - clip.y;
    if (!clips_.empty()) {
        const ClipRect& outer = clips_.back();
        const int x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
        const int x1 = std::min(clip.x + clip.w, outer.x + outer.w), y1 = std::min(clip.y + clip.h, outer.y + outer.h);
        clip = ClipRect{x0, y0, x1 - x0, y1 - y0};
    }
    clip.w = std::max(clip.w, 0);
    clip.h = std::max(clip.h, 0);
    clips_.push_back(clip);
    Command c;
    c.isClip = true;
    c.clipped = true;
    c.clip = clip;
    commands_.push_back(c);
}

void SdlRenderer::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    Command c;
    c.isClip = true;
    c.clipped = !clips_.empty();
    if (c.clipped) c.clip = clips_.back();
    commands_.push_back(c);
}

void SdlRenderer::endFrame() {
    if (!inFrame_) return;
    if (drawnEarly_) {
        execute(executed_, commands_.size(), nullptr);
    } else {
        const bool canShortcut = shortcuts_ && previousValid_;
        const bool changed = !canShortcut || damageSincePrevious();
        // The server may still be reading the last frame's pixels.
        if (changed && shmFrame_) shmFrame_->waitUntilRead();
        // Lower layers kept from earlier frames, or to be kept from this one.
        const std::size_t depth = changed ? usableCacheDepth() : 0;
        const std::size_t capture = changed ? depthToCapture(canShortcut, depth) : 0;
        if (depth > 0) ++stats_.cachedFrames;
        if (!changed) {
            ++stats_.skippedFrames;
        } else if (capture == 0 && canShortcut && isSoftware() && damageCount_ > 0) {
            // Each changed rectangle is drawn afresh, the rest stays.
            ++stats_.damagedFrames;
            for (int i = 0; i < damageCount_; ++i) drawChanged(&damage_[i], depth);
            // Only those rectangles go to the screen.
            SDL_Rect rects[kMaxDamage];
            for (int i = 0; i < damageCount_; ++i)
                rects[i] = SDL_Rect{damage_[i].x, damage_[i].y, damage_[i].w, damage_[i].h};
            presentFrame(rects, damageCount_);
        } else if (capture > 0) {
            // Drawn in full, keeping the pixels of the lower layers on the way
            // (over those kept already, which are fewer).
            if (depth == 0 || !restoreLayers(nullptr)) {
                clearTo(nullptr);
                execute(0, capture, nullptr);
            } else {
                applyClip(cache_.clipped, cache_.clip, nullptr);
                execute(depth, capture, nullptr);
            }
            captureLayers(capture);
            execute(capture, commands_.size(), nullptr);
            presentFrame(nullptr, 0);
        } else {
            drawChanged(nullptr, depth);
            presentFrame(nullptr, 0);
        }
    }
    if (drawnEarly_) presentFrame(nullptr, 0);
    finishFrame();
}

void SdlRenderer::finishFrame() {
    ++stats_.frames;
    inFrame_ = false;
    // The recording becomes the picture the next frame is compared with.
    commands_.swap(previousCommands_);
    vertices_.swap(previousVertices_);
    previousValid_ = true;
}

bool SdlRenderer::readPixels(Image& out) {
    if (inFrame_) {
        if (shmFrame_) shmFrame_->waitUntilRead();
        if (!drawnEarly_) {
            clearTo(nullptr);
            drawnEarly_ = true;
        }
        execute(executed_, commands_.size(), nullptr);
    }
    const int w = width(), h = height();
    if (w <= 0 || h <= 0) return false;
    out.allocate(w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
        logError("cannot read the frame's pixels: %s", SDL_GetError());
        return false;
    }
    // The frame is opaque: alpha carries no meaning in a screenshot.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

}  // namespace engine
