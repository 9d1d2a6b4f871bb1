#include "engine/backend/SdlRenderer.h"

#include "engine/base/Log.h"
#include "engine/media/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

SDL_BlendMode sdlBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Alpha:
        case BlendMode::Premultiplied:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createSoftware(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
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
    out->renderer_ = renderer;
    out->surface_ = surface;
    out->deathListener_ = Texture2D::addDeathListener([r = out.get()](const Texture2D* t) { r->forget(t); });
    return out;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        logError("cannot make a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> out(new SdlRenderer());
    out->renderer_ = renderer;
    out->window_ = window;
    out->deathListener_ = Texture2D::addDeathListener([r = out.get()](const Texture2D* t) { r->forget(t); });
    return out;
}

SdlRenderer::~SdlRenderer() {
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

bool SdlRenderer::resizeSoftware(int width, int height) {
    if (!surface_) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return false;
    }
    // Uploads belong to the old renderer.
    for (auto& entry : uploads_) SDL_DestroyTexture(entry.second.texture);
    uploads_.clear();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    renderer_ = renderer;
    surface_ = surface;
    return true;
}

void SdlRenderer::beginFrame() {
    // A clip left open by the last frame must not limit the clear.
    clips_.clear();
    applyClip();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
    if (window_) SDL_RenderPresent(renderer_);
}

void SdlRenderer::forget(const Texture2D* texture) {
    auto it = uploads_.find(texture);
    if (it == uploads_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    uploads_.erase(it);
}

SDL_Texture* SdlRenderer::uploadFor(const Texture2D* texture) {
    auto it = uploads_.find(texture);
    if (it != uploads_.end() && it->second.version == texture->getVersion()) return it->second.texture;
    if (it != uploads_.end()) {
        SDL_DestroyTexture(it->second.texture);
        uploads_.erase(it);
    }
    const Image& image = texture->getImage();
    SDL_Texture* sdlTexture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!sdlTexture) {
        logError("cannot upload picture '%s' (%dx%d): %s", texture->getName().c_str(), image.width, image.height,
                 SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(sdlTexture, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureScaleMode(sdlTexture, texture->isAntiAlias() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    uploads_[texture] = Upload{sdlTexture, texture->getVersion()};
    return sdlTexture;
}

void SdlRenderer::drawTriangles(const Texture2D* texture, const Vertex* vertices, int count, BlendMode blend) {
    if (count < 3) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = uploadFor(texture);
        if (!sdlTexture) return;
        SDL_SetTextureBlendMode(sdlTexture, sdlBlend(blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
    }
    // Thread-local scratch so a frame of many sprites allocates once.
    thread_local std::vector<SDL_Vertex> scratch;
    scratch.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        scratch[i].position = SDL_FPoint{v.position.x, v.position.y};
        scratch[i].color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        scratch[i].tex_coord = SDL_FPoint{v.texCoord.x, v.texCoord.y};
    }
    SDL_RenderGeometry(renderer_, sdlTexture, scratch.data(), count, nullptr, 0);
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
    applyClip();
}

void SdlRenderer::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const ClipRect& c = clips_.back();
    if (c.w <= 0 || c.h <= 0) {
        // SDL takes an empty rectangle as "no clipping": keep one pixel
        // outside the output instead, so nothing is drawn.
        const SDL_Rect none{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &none);
        return;
    }
    const SDL_Rect rect{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

bool SdlRenderer::readPixels(Image& out) {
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
