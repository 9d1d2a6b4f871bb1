// The drawing half of SdlRenderer: a recorded frame turned into SDL calls,
// and the comparison with the frame before.
#include "engine/backend/SdlQuads.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/media/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace engine {

namespace {

static_assert(sizeof(Vertex) == 20, "vertices are compared byte for byte and handed to SDL with a stride");
static_assert(sizeof(Color4B) == sizeof(SDL_Color), "a vertex colour is an SDL_Color");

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

// Above this share of the output a partial redraw saves too little.
constexpr double kDamageShare = 0.6;

}  // namespace

bool SdlRenderer::sameCommand(const Command& a, const std::vector<Vertex>& av, const Command& b,
                              const std::vector<Vertex>& bv) const {
    if (a.isClip != b.isClip) return false;
    if (a.isClip) {
        return a.clipped == b.clipped && (!a.clipped || (a.clip.x == b.clip.x && a.clip.y == b.clip.y &&
                                                         a.clip.w == b.clip.w && a.clip.h == b.clip.h));
    }
    return a.texture == b.texture && a.version == b.version && a.blend == b.blend && a.count == b.count &&
           (a.count == 0 || std::memcmp(&av[a.first], &bv[b.first], sizeof(Vertex) * a.count) == 0);
}

bool SdlRenderer::damageSincePrevious(ClipRect& damage) const {
    damage = ClipRect{};
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    bool any = false, everything = false;
    auto add = [&](const Command& c) {
        if (c.isClip) {
            everything = true;
        } else if (c.count > 0) {
            any = true;
            x0 = std::min(x0, c.bounds[0]);
            y0 = std::min(y0, c.bounds[1]);
            x1 = std::max(x1, c.bounds[2]);
            y1 = std::max(y1, c.bounds[3]);
        }
    };
    const std::size_t n = commands_.size(), m = previousCommands_.size();
    auto same = [&](std::size_t i, std::size_t j) {
        return sameCommand(commands_[i], vertices_, previousCommands_[j], previousVertices_);
    };
    if (n == m) {
        for (std::size_t i = 0; i < n && !everything; ++i) {
            if (same(i, i)) continue;
            add(commands_[i]);
            add(previousCommands_[i]);
        }
    } else {
        // Draws added or gone: what lies between the equal start and the
        // equal end changed.
        std::size_t prefix = 0, suffix = 0;
        while (prefix < n && prefix < m && same(prefix, prefix)) ++prefix;
        while (suffix < n - prefix && suffix < m - prefix && same(n - 1 - suffix, m - 1 - suffix)) ++suffix;
        for (std::size_t i = prefix; i < n - suffix && !everything; ++i) add(commands_[i]);
        for (std::size_t i = prefix; i < m - suffix && !everything; ++i) add(previousCommands_[i]);
    }
    if (everything) return true;
    if (!any) return false;
    const int w = width(), h = height();
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, w);
    y1 = std::min(y1, h);
    // Changes entirely off the output change nothing on it.
    if (x1 <= x0 || y1 <= y0) return false;
    const double share = static_cast<double>(x1 - x0) * (y1 - y0) / (static_cast<double>(w) * h);
    if (share < kDamageShare) damage = ClipRect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

void SdlRenderer::applyClip(bool clipped, const ClipRect& clip, const ClipRect* damage) {
    ClipRect c = clip;
    if (damage) {
        if (!clipped) {
            c = *damage;
        } else {
            const int x0 = std::max(c.x, damage->x), y0 = std::max(c.y, damage->y);
            const int x1 = std::min(c.x + c.w, damage->x + damage->w), y1 = std::min(c.y + c.h, damage->y + damage->h);
            c = ClipRect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
        }
        clipped = true;
    }
    if (!clipped) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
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

void SdlRenderer::clearTo(const ClipRect* damage) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    ++stats_.drawCalls;
    if (!damage) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
        return;
    }
    applyClip(false, ClipRect{}, damage);
    const SDL_Rect rect{damage->x, damage->y, damage->w, damage->h};
    SDL_RenderFillRect(renderer_, &rect);
}

void SdlRenderer::execute(std::size_t from, std::size_t to, const ClipRect* damage) {
    if (from == 0) applyClip(false, ClipRect{}, damage);
    for (std::size_t i = from; i < to; ++i) {
        const Command& c = commands_[i];
        if (c.isClip) applyClip(c.clipped, c.clip, damage);
        else drawCommand(c);
    }
    executed_ = to;
}

void SdlRenderer::drawCommand(const Command& c) {
    if (c.count == 0) return;
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    int texW = 0, texH = 0;
    if (c.texture) {
        texture = uploadFor(c.texture, &opaque);
        if (!texture) return;
        texW = c.texture->getPixelsWide();
        texH = c.texture->getPixelsHigh();
    }
    const SDL_BlendMode mode = sdlBlend(c.blend);
    const Vertex* v = &vertices_[c.first];
    int runStart = 0;
    if (plainCopies_ && c.count % 6 == 0) {
        for (int i = 0; i < c.count; i += 6) {
            PlainQuad q;
            if (!asPlainQuad(v + i, texW, texH, q)) continue;
            if (i > runStart) drawGeometry(texture, v + runStart, i - runStart, texW, texH, c.blend);
            runStart = i + 6;
            // Opaque and drawn at full strength: nothing under it shows.
            const bool cover = q.color.a == 255 && c.blend == BlendMode::Alpha;
            const SDL_Rect dst{q.dstX, q.dstY, q.dstW, q.dstH};
            ++stats_.drawCalls;
            ++stats_.copies;
            if (texture) {
                SDL_SetTextureColorMod(texture, q.color.r, q.color.g, q.color.b);
                SDL_SetTextureAlphaMod(texture, q.color.a);
                SDL_SetTextureBlendMode(texture, cover && opaque ? SDL_BLENDMODE_NONE : mode);
                const SDL_Rect src{q.srcX, q.srcY, q.srcW, q.srcH};
                // The software renderer's triangles sample the nearest texel;
                // its scaled copies do the same, so both paths look alike.
                if (isSoftware() && c.texture->isAntiAlias())
                    SDL_SetTextureScaleMode(texture, q.srcW == q.dstW && q.srcH == q.dstH ? SDL_ScaleModeLinear
                                                                                         : SDL_ScaleModeNearest);
                SDL_RenderCopy(renderer_, texture, &src, &dst);
            } else {
                SDL_SetRenderDrawBlendMode(renderer_, cover ? SDL_BLENDMODE_NONE : mode);
                SDL_SetRenderDrawColor(renderer_, q.color.r, q.color.g, q.color.b, q.color.a);
                SDL_RenderFillRect(renderer_, &dst);
            }
        }
    }
    if (runStart < c.count) drawGeometry(texture, v + runStart, c.count - runStart, texW, texH, c.blend);
}

void SdlRenderer::drawGeometry(SDL_Texture* texture, const Vertex* v, int count, int texW, int texH,
                               BlendMode blend) {
    const SDL_BlendMode mode = sdlBlend(blend);
    if (texture) {
        // Vertex colours tint geometry; the copy path's modulation must not add to them.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, mode);
        if (isSoftware()) {
            splitScratch_.clear();
            appendSafeTriangles(v, count, texW, texH, splitScratch_);
            v = splitScratch_.data();
            count = static_cast<int>(splitScratch_.size());
        }
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    ++stats_.drawCalls;
    const int stride = static_cast<int>(sizeof(Vertex));
    SDL_RenderGeometryRaw(renderer_, texture, &v->position.x, stride, reinterpret_cast<const SDL_Color*>(&v->color),
                          stride, &v->texCoord.x, stride, count, nullptr, 0, 0);
}

}  // namespace engine
