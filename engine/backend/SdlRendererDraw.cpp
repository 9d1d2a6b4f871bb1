// The drawing half of SdlRenderer: a recorded frame turned into SDL calls,
// and the comparison with the frame before.
#include "engine/backend/SdlQuadRaster.h"
#include "engine/backend/SdlQuads.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/media/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace engine {

namespace {

// sameCommand compares whole vertices with memcmp, so a padding byte here could make equal draws
// look different. A new field must keep the struct packed and this size in step.
static_assert(sizeof(Vertex) == 20, "vertices are compared byte for byte and handed to SDL with a stride");
// drawGeometry hands SDL the address of the vertex colour through a cast. Only the size is checked
// here, so the channel order must match too.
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

// The two `first` indices are not compared: the same draw may sit at another offset once an
// earlier one grew or shrank. Vertices are compared as bytes, so 0.0 and -0.0 count as a change,
// which costs a redraw but leaves the picture right. usableCacheDepth relies on the same test for
// the kept layers.
bool SdlRenderer::sameCommand(const Command& a, const std::vector<Vertex>& av, const Command& b,
                              const std::vector<Vertex>& bv) const {
    if (a.isClip != b.isClip) return false;
    if (a.isClip) {
        // Without a limit the rectangle means nothing, so whatever it holds is ignored.
        return a.clipped == b.clipped && (!a.clipped || (a.clip.x == b.clip.x && a.clip.y == b.clip.y &&
                                                         a.clip.w == b.clip.w && a.clip.h == b.clip.h));
    }
    // A picture can change its pixels and keep its address, hence the version. The test for a zero
    // count comes first because `first` may then lie one past the end of the vertices.
    return a.texture == b.texture && a.version == b.version && a.blend == b.blend && a.count == b.count &&
           (a.count == 0 || std::memcmp(&av[a.first], &bv[b.first], sizeof(Vertex) * a.count) == 0);
}

namespace {

// Rectangles as x0, y0, x1, y1 while they are gathered.
struct Box {
    // x1 and y1 are exclusive: a width is x1 - x0, and boxes with x1 == o.x0 only touch.
    int x0, y0, x1, y1;
    long long area() const { return static_cast<long long>(x1 - x0) * (y1 - y0); }
    Box unite(const Box& o) const {
        return Box{std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    // Close enough that one rectangle costs less than two passes.
    bool near(const Box& o) const {
        // A box ending at x = 100 is near one starting at 123 (123 - 24 = 99 < 100) but not one
        // starting at 124.
        constexpr int kMargin = 24;
        return x0 - kMargin < o.x1 && o.x0 - kMargin < x1 && y0 - kMargin < o.y1 && o.y0 - kMargin < y1;
    }
};

// Adds `b` to at most `kMaxDamage` boxes, merging neighbours.
void addBox(Box* boxes, int& count, Box b) {
    // A merged box may reach neighbours that `b` alone did not, so the search starts again after
    // each merge. Every round takes one box out of the list, so it ends. Boxes in the list are
    // therefore never near each other, and so never overlap.
    for (;;) {
        int merged = -1;
        for (int i = 0; i < count && merged < 0; ++i)
            if (boxes[i].near(b)) merged = i;
        if (merged < 0) break;
        b = b.unite(boxes[merged]);
        boxes[merged] = boxes[--count];
    }
    if (count < SdlRenderer::kMaxDamage) {
        boxes[count++] = b;
        return;
    }
    // Full: grow the box that grows least.
    int best = 0;
    // A union is never smaller than the box it contains, so -1 can only mean that nothing was
    // measured yet.
    long long growth = -1;
    for (int i = 0; i < count; ++i) {
        const long long g = boxes[i].unite(b).area() - boxes[i].area();
        if (growth < 0 || g < growth) growth = g, best = i;
    }
    const Box grown = boxes[best].unite(b);
    // Taking the box out frees a slot, so the call below finds room and goes no deeper. It is
    // added anew, not written back, because the grown box may now be near others.
    boxes[best] = boxes[--count];
    addBox(boxes, count, grown);
}

}  // namespace

// Also sets firstChange_, which depthToCapture reads to learn how many first draws stayed the
// same. damage_ holds valid rectangles only up to damageCount_, which stays 0 unless the last
// lines are reached.
bool SdlRenderer::damageSincePrevious() {
    damageCount_ = 0;
    Box boxes[kMaxDamage];
    int count = 0;
    bool everything = false;
    const int w = width(), h = height();
    auto add = [&](const Command& c) {
        if (c.isClip) {
            // A clip change affects the draws after it and has no bounds of its own, so no
            // rectangle can be given for it.
            everything = true;
        } else if (c.count > 0) {
            const Box b{std::max(c.bounds[0], 0), std::max(c.bounds[1], 0), std::min(c.bounds[2], w),
                        std::min(c.bounds[3], h)};
            // Changes entirely off the output change nothing on it.
            if (b.x1 > b.x0 && b.y1 > b.y0) addBox(boxes, count, b);
        }
    };
    const std::size_t n = commands_.size(), m = previousCommands_.size();
    auto same = [&](std::size_t i, std::size_t j) {
        return sameCommand(commands_[i], vertices_, previousCommands_[j], previousVertices_);
    };
    firstChange_ = std::min(n, m);
    // With equal counts, draws are paired by index, so two distant changes give two small boxes
    // instead of everything between them.
    if (n == m) {
        for (std::size_t i = 0; i < n && !everything; ++i) {
            if (same(i, i)) continue;
            firstChange_ = std::min(firstChange_, i);
            // Both places are damaged: the new one to show the draw, the old one to uncover what
            // lay under it.
            add(commands_[i]);
            add(previousCommands_[i]);
        }
    } else {
        // Draws added or gone: what lies between the equal start and the
        // equal end changed.
        std::size_t prefix = 0, suffix = 0;
        while (prefix < n && prefix < m && same(prefix, prefix)) ++prefix;
        firstChange_ = prefix;
        while (suffix < n - prefix && suffix < m - prefix && same(n - 1 - suffix, m - 1 - suffix)) ++suffix;
        // For A C before and A B C now, prefix and suffix are both 1 and only B is added. The
        // suffix stops where the prefix ended, so no draw is counted in both.
        for (std::size_t i = prefix; i < n - suffix && !everything; ++i) add(commands_[i]);
        for (std::size_t i = prefix; i < m - suffix && !everything; ++i) add(previousCommands_[i]);
    }
    if (everything) return true;
    // No box means that the draws are equal or that they differ only outside the output.
    if (count == 0) return false;
    long long area = 0;
    for (int i = 0; i < count; ++i) area += boxes[i].area();
    // The boxes do not overlap, so their sum is the true area. On a 1000 x 500 output the limit is
    // 300000 pixels, and one box of 600 x 500 already causes a full redraw.
    if (static_cast<double>(area) >= kDamageShare * static_cast<double>(w) * h) return true;
    for (int i = 0; i < count; ++i)
        damage_[i] = ClipRect{boxes[i].x0, boxes[i].y0, boxes[i].x1 - boxes[i].x0, boxes[i].y1 - boxes[i].y0};
    damageCount_ = count;
    return true;
}

// Sets SDL's clip and activeClip_ together. rasterQuads writes pixels without SDL and knows the
// limit only from activeClip_, so a clip set on SDL alone would not hold for those quads.
void SdlRenderer::applyClip(bool clipped, const ClipRect& clip, const ClipRect* damage) {
    ClipRect c = clip;
    if (damage) {
        if (!clipped) {
            c = *damage;
        } else {
            // A clip at x = 10 of width 50 and damage at x = 40 of width 100 leave x = 40, width
            // 20. Where they do not meet, the size becomes 0, not negative.
            const int x0 = std::max(c.x, damage->x), y0 = std::max(c.y, damage->y);
            const int x1 = std::min(c.x + c.w, damage->x + damage->w), y1 = std::min(c.y + c.h, damage->y + damage->h);
            c = ClipRect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
        }
        clipped = true;
    }
    if (!clipped) {
        activeClip_[0] = activeClip_[1] = 0;
        activeClip_[2] = activeClip_[3] = 1 << 30;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    activeClip_[0] = c.x;
    activeClip_[1] = c.y;
    activeClip_[2] = c.x + std::max(c.w, 0);
    activeClip_[3] = c.y + std::max(c.h, 0);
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

// SDL_RenderClear ignores the clip rectangle, so a partial clear has to be a filled rectangle.
// With blending off, the black replaces the old pixels.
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
    // A frame starts without a recorded clip. A caller starting later must first put in force the
    // clip left by the skipped draws, as drawChanged does from the cache.
    if (from == 0) applyClip(false, ClipRect{}, damage);
    for (std::size_t i = from; i < to; ++i) {
        const Command& c = commands_[i];
        // Clip changes are applied even during a partial redraw, since later draws inside the
        // damage depend on them.
        if (c.isClip) {
            applyClip(c.clipped, c.clip, damage);
        } else if (!damage || (c.bounds[0] < damage->x + damage->w && damage->x < c.bounds[2] &&
                               c.bounds[1] < damage->y + damage->h && damage->y < c.bounds[3])) {
            // A draw wholly outside the rectangle being redrawn is not sent at all.
            drawCommand(c);
        }
    }
    executed_ = to;
}

void SdlRenderer::drawCommand(const Command& c) {
    if (c.count == 0) return;
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    const SeeThroughMaps* seeThrough = nullptr;
    int texW = 0, texH = 0;
    if (c.texture) {
        const Upload* upload = uploadFor(c.texture);
        // A picture that cannot be shown skips its draw; the rest of the frame goes on.
        if (!upload) return;
        texture = upload->texture;
        opaque = upload->opaque;
        seeThrough = &upload->seeThrough;
        texW = c.texture->getPixelsWide();
        texH = c.texture->getPixelsHigh();
    }
    const SDL_BlendMode mode = sdlBlend(c.blend);
    const Vertex* v = &vertices_[c.first];
    // First vertex not sent yet. Quads that are not plain gather from here and go out together.
    // With four quads of which only the third is plain, vertices 0 to 11 go as geometry, the third
    // is copied, and 18 to 23 follow after the loop.
    int runStart = 0;
    if (plainCopies_ && c.count % 6 == 0) {
        for (int i = 0; i < c.count; i += 6) {
            PlainQuad q;
            if (!asPlainQuad(v + i, texW, texH, q)) continue;
            // SDL's scaled copy samples from where a clip cuts it, so a
            // changed rectangle would not match the whole frame: on a
            // software target scaled pictures are drawn straight into the
            // pixels, which samples the same inside any clip.
            if (texture && directQuads_ && isSoftware() && (q.srcW != q.dstW || q.srcH != q.dstH)) continue;
            // Earlier quads go out before this copy, since it may overlap them and must lie on
            // top.
            if (i > runStart) drawGeometry(texture, v + runStart, i - runStart, texW, texH, c.blend, seeThrough);
            runStart = i + 6;
            // Opaque and drawn at full strength: nothing under it shows.
            const bool cover = q.color.a == 255 && c.blend == BlendMode::Alpha;
            const SDL_Rect dst{q.dstX, q.dstY, q.dstW, q.dstH};
            ++stats_.drawCalls;
            ++stats_.copies;
            if (texture) {
                // These settings stay on the texture after the copy, so each draw sets them anew.
                SDL_SetTextureColorMod(texture, q.color.r, q.color.g, q.color.b);
                SDL_SetTextureAlphaMod(texture, q.color.a);
                SDL_SetTextureBlendMode(texture, cover && opaque ? SDL_BLENDMODE_NONE : mode);
                const SDL_Rect src{q.srcX, q.srcY, q.srcW, q.srcH};
                // The software renderer's triangles sample the nearest texel;
                // its scaled copies do the same, so both paths look alike.
                if (isSoftware() && c.texture->isAntiAlias())
                    SDL_SetTextureScaleMode(
                        texture, q.srcW == q.dstW && q.srcH == q.dstH ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
                SDL_RenderCopy(renderer_, texture, &src, &dst);
            } else {
                SDL_SetRenderDrawBlendMode(renderer_, cover ? SDL_BLENDMODE_NONE : mode);
                SDL_SetRenderDrawColor(renderer_, q.color.r, q.color.g, q.color.b, q.color.a);
                SDL_RenderFillRect(renderer_, &dst);
            }
        }
    }
    if (runStart < c.count) drawGeometry(texture, v + runStart, c.count - runStart, texW, texH, c.blend, seeThrough);
}

void SdlRenderer::drawGeometry(SDL_Texture* texture, const Vertex* v, int count, int texW, int texH, BlendMode blend,
                               const SeeThroughMaps* seeThrough) {
    const SDL_BlendMode mode = sdlBlend(blend);
    if (texture) {
        // Vertex colours tint geometry; the copy path's modulation must not add to them.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, mode);
        if (isSoftware()) {
            splitScratch_.clear();
            if (directQuads_ && count % 6 == 0 && rasterQuads(texture, v, count, blend, seeThrough, splitScratch_)) {
                if (splitScratch_.empty()) return;
                // `v` now points into splitScratch_, so the split below needs a second buffer to
                // write into.
                v = splitScratch_.data();
                count = static_cast<int>(splitScratch_.size());
            }
            rasterLeft_.clear();
            appendSafeTriangles(v, count, texW, texH, rasterLeft_);
            v = rasterLeft_.data();
            count = static_cast<int>(rasterLeft_.size());
        }
    } else {
        // Without a texture, SDL takes the blend mode of geometry from the renderer's draw state.
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    ++stats_.drawCalls;
    const int stride = static_cast<int>(sizeof(Vertex));
    // Position, colour and texture coordinate are read from the same array, one Vertex apart.
    // Without indices, each three vertices in order form a triangle.
    SDL_RenderGeometryRaw(renderer_, texture, &v->position.x, stride, reinterpret_cast<const SDL_Color*>(&v->color),
                          stride, &v->texCoord.x, stride, count, nullptr, 0, 0);
}

// Each return of false comes before any pixel is written, so the caller can then send all the
// quads to SDL without drawing one twice.
bool SdlRenderer::rasterQuads(SDL_Texture* texture, const Vertex* v, int count, BlendMode blend,
                              const SeeThroughMaps* seeThrough, std::vector<Vertex>& left) {
    SDL_Surface* target = surface_ ? surface_ : (window_ ? SDL_GetWindowSurface(window_) : nullptr);
    if (!target ||
        (target->format->format != SDL_PIXELFORMAT_ARGB8888 && target->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    Uint32 format = 0;
    int access = 0, texW = 0, texH = 0;
    // SDL can lock only streaming textures.
    if (SDL_QueryTexture(texture, &format, &access, &texW, &texH) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    // What SDL has queued must land first: these pixels go on top of it.
    SDL_RenderFlush(renderer_);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    // SDL's pitch is in bytes, while rows here are stepped in 32-bit pixels, hence the division by
    // 4.
    const PixelTarget source{static_cast<uint32_t*>(pixels), pitch / 4, texW, texH};
    const PixelTarget dst{static_cast<uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h};
    const bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
    // Once a frame a picture: a run of draws of one picture finds it cached.
    if (texture != prefetched_) {
        prefetchTexels(source, seeThrough);
        prefetched_ = texture;
    }
    for (int i = 0; i < count; i += 6) {
        if (rasterQuad(dst, activeClip_, source, v + i, blend, seeThrough)) {
            ++stats_.directQuads;
            continue;
        }
        // All six vertices are kept together, so `left` stays a list of whole quads.
        left.insert(left.end(), v + i, v + i + 6);
    }
    if (locked) SDL_UnlockSurface(target);
    // The caller may next draw the quads in `left` with this texture, so it must be unlocked by
    // then.
    SDL_UnlockTexture(texture);
    // The whole batch counts as one call; quads left over add another in drawGeometry.
    ++stats_.drawCalls;
    return true;
}

}  // namespace engine
