// The kept lower layers of SdlRenderer: on a software target the pixels of
// a frame's first draws, when those draws stayed the same for a few frames.
// A changed rectangle is then restored by one copy of them and only the
// draws above are sent again; the draws themselves are kept too, so the
// pixels are used only while a frame starts with exactly those draws.
#include "engine/backend/SdlQuadRaster.h"
#include "engine/backend/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Kept pixels that change again within this many frames did not pay for
// the full frame that kept them.
constexpr uint64_t kShortLife = 60;

}  // namespace

bool SdlRenderer::targetPixels(PixelTarget& out) {
    SDL_Surface* target = surface_ ? surface_ : (softwareWindow_ && window_ ? SDL_GetWindowSurface(window_) : nullptr);
    if (!target || !target->pixels || target->format->BytesPerPixel != 4 || SDL_MUSTLOCK(target)) return false;
    // What SDL has queued must be on the target first.
    SDL_RenderFlush(renderer_);
    out = PixelTarget{static_cast<uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h};
    return true;
}

void SdlRenderer::dropLayerCache() {
    cache_.valid = false;
    cache_.commands.clear();
    cache_.vertices.clear();
}

std::size_t SdlRenderer::usableCacheDepth() {
    if (!cache_.valid) return 0;
    const std::size_t depth = cache_.commands.size();
    bool same = shortcuts_ && isSoftware() && width() == cache_.width && height() == cache_.height &&
                commands_.size() >= depth;
    for (std::size_t i = 0; i < depth && same; ++i)
        same = sameCommand(commands_[i], vertices_, cache_.commands[i], cache_.vertices);
    if (same) return depth;
    // A lower layer changed: kept pixels that lived briefly wait longer next time.
    settleNeeded_ =
        stats_.frames - cache_.builtAt < kShortLife ? std::min(settleNeeded_ * 2, kMaxSettle) : kSettle;
    settledFrames_ = 0;
    dropLayerCache();
    return 0;
}

std::size_t SdlRenderer::depthToCapture(bool compared, std::size_t kept) {
    if (!shortcuts_ || !isSoftware()) return 0;
    // Without a comparison with the frame before nothing is known to stay;
    // a change no deeper than the pixels kept already gives nothing more.
    const std::size_t change = std::min(firstChange_, commands_.size());
    if (!compared || change <= kept) {
        settledFrames_ = 0;
        return 0;
    }
    settledDepth_ = settledFrames_ == 0 ? change : std::min(settledDepth_, change);
    if (++settledFrames_ < settleNeeded_) return 0;
    settledFrames_ = 0;
    return settledDepth_;
}

void SdlRenderer::captureLayers(std::size_t depth) {
    PixelTarget target;
    if (depth == 0 || !targetPixels(target)) return;
    cache_.width = target.width;
    cache_.height = target.height;
    cache_.pixels.resize(static_cast<std::size_t>(target.width) * target.height);
    for (int y = 0; y < target.height; ++y)
        std::memcpy(&cache_.pixels[static_cast<std::size_t>(y) * target.width],
                    target.pixels + static_cast<std::size_t>(y) * target.pitch, sizeof(uint32_t) * target.width);
    cache_.commands.assign(commands_.begin(), commands_.begin() + static_cast<std::ptrdiff_t>(depth));
    // Draws record their vertices in order: those of the kept draws come first.
    std::size_t vertexEnd = 0;
    cache_.clipped = false;
    cache_.clip = ClipRect{};
    for (const Command& c : cache_.commands) {
        if (c.isClip) {
            cache_.clipped = c.clipped;
            cache_.clip = c.clip;
        } else {
            vertexEnd = std::max(vertexEnd, static_cast<std::size_t>(c.first + c.count));
        }
    }
    cache_.vertices.assign(vertices_.begin(), vertices_.begin() + static_cast<std::ptrdiff_t>(vertexEnd));
    cache_.builtAt = stats_.frames;
    cache_.valid = true;
}

bool SdlRenderer::restoreLayers(const ClipRect* damage) {
    PixelTarget target;
    if (!targetPixels(target) || target.width != cache_.width || target.height != cache_.height) return false;
    int x0 = 0, y0 = 0, x1 = target.width, y1 = target.height;
    if (damage) {
        x0 = std::max(damage->x, 0), y0 = std::max(damage->y, 0);
        x1 = std::min(damage->x + damage->w, x1), y1 = std::min(damage->y + damage->h, y1);
    }
    ++stats_.drawCalls;
    for (int y = y0; y < y1; ++y)
        std::memcpy(target.pixels + static_cast<std::size_t>(y) * target.pitch + x0,
                    &cache_.pixels[static_cast<std::size_t>(y) * cache_.width + x0],
                    sizeof(uint32_t) * std::max(x1 - x0, 0));
    return true;
}

void SdlRenderer::drawChanged(const ClipRect* damage, std::size_t depth) {
    if (depth > 0 && restoreLayers(damage)) {
        applyClip(cache_.clipped, cache_.clip, damage);
        execute(depth, commands_.size(), damage);
        return;
    }
    if (depth > 0) dropLayerCache();
    clearTo(damage);
    execute(0, commands_.size(), damage);
}

}  // namespace engine
