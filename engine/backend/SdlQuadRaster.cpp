#include "engine/backend/SdlQuadRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

bool samePoint(const Vertex& a, const Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.texCoord.x == b.texCoord.x &&
           a.texCoord.y == b.texCoord.y && a.color == b.color;
}

// std::lround without the library call (once per row of every quad): the
// integer part and what is left are exact in a double; a half rounds away
// from zero.
inline long long roundHalfAway(double x) {
    const long long i = static_cast<long long>(x);
    const double rest = x - static_cast<double>(i);
    // Without branches: which way a row start rounds follows no pattern.
    return i + static_cast<long long>(rest >= 0.5) - static_cast<long long>(rest <= -0.5);
}

// The small helpers of every row, inlined even where the compiler would not.
#if defined(__GNUC__)
#define ROW_HELPER inline __attribute__((always_inline))
#else
#define ROW_HELPER inline
#endif

// std::ceil and std::floor to an int without the library call, for values
// that fit one.
ROW_HELPER int ceilToInt(double v) {
    const int i = static_cast<int>(v);
    return i + (static_cast<double>(i) < v ? 1 : 0);
}

ROW_HELPER int floorToInt(double v) {
    const int i = static_cast<int>(v);
    return i - (static_cast<double>(i) > v ? 1 : 0);
}

// A quad's corner far off the target, held well inside an int.
inline double heldInside(float v) { return std::min(std::max(static_cast<double>(v), -1e9), 1e9); }

// One row's pixels [x, end) from texel coordinates (fu, fv) in 16.16, for
// one blend and tint, so the per-pixel loop tests neither. The result equals
// the per-channel formulas: tint, then alpha, then blend, each rounded.
struct RowWalk {
    uint32_t* row;
    const PixelTarget* texture;
    const uint16_t* blockTiles;  // with `tiles`, or none
    const uint32_t* tiles;
    int blocksWide;
    int32_t fu, fv, stepU, stepV;
    int maxU, maxV;
    uint32_t tr, tg, tb, ta;
    int targetWidth;
};

// A texel of a picture kept in filled blocks. Every empty block maps to the
// first tile, which is all see-through: no branch, whose outcome would
// follow the picture's shape.
ROW_HELPER uint32_t tileTexel(const RowWalk& w, int tx, int ty) {
    constexpr int kMask = (1 << kFilledBlockShift) - 1;
    const uint32_t tile = w.blockTiles[(ty >> kFilledBlockShift) * w.blocksWide + (tx >> kFilledBlockShift)];
    return w.tiles[(tile << (2 * kFilledBlockShift)) | ((ty & kMask) << kFilledBlockShift) | (tx & kMask)];
}

#if !defined(__SSE2__)
// a * b / 255 rounded to nearest, for bytes: the same as (a * b + 127) / 255
// without a division (every pixel of a blended quad takes several).
inline uint32_t mul255(uint32_t a, uint32_t b) {
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// mul255 of the red and blue bytes of `rb` (0x00RR00BB) by `a` at once: each
// product stays below 65536, so the two never carry into each other.
inline uint32_t mul255Pair(uint32_t rb, uint32_t a) {
    const uint32_t t = rb * a + 0x00800080u;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Pixel by pixel, where the four-at-a-time walk below cannot build.
template <bool Additive, bool PlainTint, bool FullAlpha, bool Clamp, bool Blocks>
void walkPixels(RowWalk w, int x, int end) {
    const uint32_t* texels = w.texture->pixels;
    const int pitch = w.texture->pitch;
    for (; x < end; ++x, w.fu += w.stepU, w.fv += w.stepV) {
        const int tx = Clamp ? std::min(std::max(w.fu >> 16, 0), w.maxU) : w.fu >> 16;
        const int ty = Clamp ? std::min(std::max(w.fv >> 16, 0), w.maxV) : w.fv >> 16;
        const uint32_t s = Blocks ? tileTexel(w, tx, ty) : texels[static_cast<size_t>(ty) * pitch + tx];
        uint32_t sa = s >> 24;
        // A see-through texel leaves the pixel as it is (most of a sparkle or a ray).
        if (sa == 0) continue;
        if (!Additive && PlainTint && FullAlpha && sa == 255) {
            // Opaque and untinted: the texel as it is (most scaled pictures).
            w.row[x] = (w.row[x] & 0xFF000000u) | (s & 0x00FFFFFFu);
            continue;
        }
        if (!FullAlpha) {
            sa = mul255(sa, w.ta);
            if (sa == 0) continue;
        }
        uint32_t srb = s & 0x00FF00FFu, sg = (s >> 8) & 255;
        if (!PlainTint) {
            // Red by red and blue by blue: the pair trick needs one factor, so red
            // and blue go apart when their tints differ.
            if (w.tr == w.tb) {
                srb = mul255Pair(srb, w.tr);
            } else {
                srb = mul255((srb >> 16), w.tr) << 16 | mul255(srb & 255, w.tb);
            }
            sg = mul255(sg, w.tg);
        }
        const uint32_t d = w.row[x];
        uint32_t drb = d & 0x00FF00FFu, dg = (d >> 8) & 255;
        if (Additive) {
            drb += mul255Pair(srb, sa);
            // Each byte at most 255: an overflow sets bit 8 of its half.
            const uint32_t over = drb & 0x01000100u;
            drb = (drb | (over - (over >> 8))) & 0x00FF00FFu;
            dg = std::min<uint32_t>(255, dg + mul255(sg, sa));
        } else if (sa == 255) {
            drb = srb, dg = sg;
        } else {
            const uint32_t inv = 255 - sa;
            drb = mul255Pair(srb, sa) + mul255Pair(drb, inv);
            dg = mul255(sg, sa) + mul255(dg, inv);
        }
        w.row[x] = (d & 0xFF000000u) | drb | dg << 8;
    }
}
#endif

// Narrows an upright row [start, end) (its texel row fixed, `fu` the first
// pixel's texel column in 16.16, clamped to [0, maxU] when read) to the
// pixels whose texels lie in [first, past): false when none do.
bool narrowToSpan(int& start, int& end, int32_t& fu, int32_t stepU, int maxU, int first, int past) {
    const int count = end - start;
    int64_t lo = 0, hi = count;
    const int64_t low = static_cast<int64_t>(first) << 16, high = static_cast<int64_t>(past) << 16;
    if (stepU > 0) {
        // The k-th pixel reads column (fu + k stepU) >> 16, growing with k.
        if (first > 0 && low > fu) lo = (low - fu + stepU - 1) / stepU;
        if (past <= maxU) hi = high > fu ? std::min<int64_t>(count, (high - fu + stepU - 1) / stepU) : 0;
    } else if (stepU < 0) {
        const int64_t down = -static_cast<int64_t>(stepU);
        if (first > 0) hi = fu >= low ? std::min<int64_t>(count, (fu - low) / down + 1) : 0;
        if (past <= maxU && fu >= high) lo = (fu - high) / down + 1;
    } else {
        const int column = std::min(std::max(fu >> 16, 0), maxU);
        return column >= first && column < past;
    }
    if (lo >= hi) return false;
    fu += static_cast<int32_t>(lo) * stepU;
    end = start + static_cast<int>(hi);
    start += static_cast<int>(lo);
    return true;
}

#if defined(__SSE2__)
// Four pixels at a time, channels in 16-bit lanes: the same per-channel
// formulas as walkPixels, rounded the same way, so the pixels are equal. A
// see-through texel and a fully opaque one need no branch: the blend leaves
// the first's pixel as it was and gives the second's colour.
inline __m128i mul255Lanes(__m128i a, __m128i b) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Each pixel's alpha lane copied into its four lanes.
inline __m128i alphaLanes(__m128i c) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xFF), 0xFF); }

template <bool Additive, bool PlainTint, bool FullAlpha>
ROW_HELPER __m128i blendFour(__m128i texels, __m128i under, __m128i tint) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = _mm_unpacklo_epi8(texels, zero), hi = _mm_unpackhi_epi8(texels, zero);
    if (!(PlainTint && FullAlpha)) {
        // Tint and the quad's alpha in one product (an untinted lane multiplies by 255).
        lo = mul255Lanes(lo, tint);
        hi = mul255Lanes(hi, tint);
    }
    const __m128i alphaLo = alphaLanes(lo), alphaHi = alphaLanes(hi);
    if (Additive) {
        // The alpha lanes add nothing: the target keeps its alpha byte.
        const __m128i colour = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
        const __m128i added = _mm_packus_epi16(_mm_and_si128(mul255Lanes(lo, alphaLo), colour),
                                               _mm_and_si128(mul255Lanes(hi, alphaHi), colour));
        return _mm_adds_epu8(under, added);
    }
    const __m128i full = _mm_set1_epi16(255);
    const __m128i underLo = _mm_unpacklo_epi8(under, zero), underHi = _mm_unpackhi_epi8(under, zero);
    const __m128i outLo = _mm_add_epi16(mul255Lanes(lo, alphaLo), mul255Lanes(underLo, _mm_sub_epi16(full, alphaLo)));
    const __m128i outHi = _mm_add_epi16(mul255Lanes(hi, alphaHi), mul255Lanes(underHi, _mm_sub_epi16(full, alphaHi)));
    const __m128i alphaByte = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    return _mm_or_si128(_mm_andnot_si128(alphaByte, _mm_packus_epi16(outLo, outHi)), _mm_and_si128(alphaByte, under));
}

// The texel coordinates (16.16) of a row's next four pixels, in 32-bit
// lanes, for a row inside the texture (all of them non-negative).
struct FourPixels {
    __m128i u, v, stepU, stepV;

    explicit FourPixels(const RowWalk& w)
        : u(_mm_add_epi32(_mm_set1_epi32(w.fu), steps(w.stepU))),
          v(_mm_add_epi32(_mm_set1_epi32(w.fv), steps(w.stepV))),
          stepU(_mm_set1_epi32(static_cast<int>(4u * static_cast<uint32_t>(w.stepU)))),
          stepV(_mm_set1_epi32(static_cast<int>(4u * static_cast<uint32_t>(w.stepV)))) {}

    // 0, 1, 2 and 3 steps (wrapping as the lanes' own adds do).
    static __m128i steps(int32_t step) {
        const uint32_t s = static_cast<uint32_t>(step);
        return _mm_set_epi32(static_cast<int>(3u * s), static_cast<int>(2u * s), static_cast<int>(s), 0);
    }
    // The multiplier of places() for rows `rowLength` cells long.
    static __m128i rows(int rowLength) { return _mm_set1_epi32(rowLength << 16 | 1); }
    // Each pixel's place in a grid of cells 2^Shift wide (16.16 in, whole
    // cells out), row by row: the column and the row in 16-bit lanes,
    // multiplied by `rows` and added in one step.
    template <int Shift>
    void places(__m128i rows, int32_t out[4]) const {
        const __m128i columnAndRow = _mm_or_si128(_mm_srai_epi32(u, Shift), _mm_slli_epi32(_mm_srai_epi32(v, Shift), 16));
        _mm_store_si128(reinterpret_cast<__m128i*>(out), _mm_madd_epi16(columnAndRow, rows));
    }
    void advance() {
        u = _mm_add_epi32(u, stepU);
        v = _mm_add_epi32(v, stepV);
    }
    // The first pixel's coordinates, back into the walk.
    void store(RowWalk& w) const {
        w.fu = _mm_cvtsi128_si32(u);
        w.fv = _mm_cvtsi128_si32(v);
    }
};

// The next pixel's texel, its coordinates held inside the texture when Clamp.
template <bool Clamp, bool Blocks>
ROW_HELPER uint32_t nextTexel(RowWalk& w) {
    const int tx = Clamp ? std::min(std::max(w.fu >> 16, 0), w.maxU) : w.fu >> 16;
    const int ty = Clamp ? std::min(std::max(w.fv >> 16, 0), w.maxV) : w.fv >> 16;
    w.fu += w.stepU;
    w.fv += w.stepV;
    return Blocks ? tileTexel(w, tx, ty) : w.texture->pixels[static_cast<size_t>(ty) * w.texture->pitch + tx];
}

template <bool Additive, bool PlainTint, bool FullAlpha, bool Clamp, bool Blocks>
inline void walkPixelsByFour(RowWalk w, int x, int end) {
    const __m128i tint = _mm_set_epi16(static_cast<short>(w.ta), static_cast<short>(w.tr), static_cast<short>(w.tg),
                                       static_cast<short>(w.tb), static_cast<short>(w.ta), static_cast<short>(w.tr),
                                       static_cast<short>(w.tg), static_cast<short>(w.tb));
    auto texel = [&]() { return nextTexel<Clamp, Blocks>(w); };
    auto blend = [&](uint32_t s0, uint32_t s1, uint32_t s2, uint32_t s3) {
        // Four see-through texels leave the four pixels as they are.
        if (((s0 | s1 | s2 | s3) & 0xFF000000u) == 0) return;
        __m128i* at = reinterpret_cast<__m128i*>(w.row + x);
        const __m128i four =
            _mm_set_epi32(static_cast<int>(s3), static_cast<int>(s2), static_cast<int>(s1), static_cast<int>(s0));
        _mm_storeu_si128(at, blendFour<Additive, PlainTint, FullAlpha>(four, _mm_loadu_si128(at), tint));
    };
    if (Blocks && !Clamp) {
        // Inside the texture: each group's four blocks are found together
        // and looked up once. Four pixels whose texels all lie in empty
        // blocks are passed over with no texel read; otherwise the texels
        // come from those blocks.
        constexpr int kMask = (1 << kFilledBlockShift) - 1, kTile = 2 * kFilledBlockShift;
        const __m128i column = _mm_set1_epi32(kMask), row = _mm_set1_epi32(kMask << kFilledBlockShift);
        FourPixels four(w);
        const __m128i blockRows = FourPixels::rows(w.blocksWide);
        alignas(16) int32_t blocks[4], inside[4];
        for (; end - x >= 4; x += 4, four.advance()) {
            four.places<16 + kFilledBlockShift>(blockRows, blocks);
            const uint32_t b0 = w.blockTiles[blocks[0]], b1 = w.blockTiles[blocks[1]];
            const uint32_t b2 = w.blockTiles[blocks[2]], b3 = w.blockTiles[blocks[3]];
            if ((b0 | b1 | b2 | b3) == 0) continue;
            _mm_store_si128(reinterpret_cast<__m128i*>(inside),
                            _mm_or_si128(_mm_and_si128(_mm_srli_epi32(four.u, 16), column),
                                         _mm_and_si128(_mm_srli_epi32(four.v, 16 - kFilledBlockShift), row)));
            blend(w.tiles[(b0 << kTile) | inside[0]], w.tiles[(b1 << kTile) | inside[1]],
                  w.tiles[(b2 << kTile) | inside[2]], w.tiles[(b3 << kTile) | inside[3]]);
        }
        four.store(w);
    } else if (!Clamp) {
        // Inside the texture: the four texels' places found together.
        FourPixels four(w);
        const __m128i texelRows = FourPixels::rows(w.texture->pitch);
        const uint32_t* texels = w.texture->pixels;
        alignas(16) int32_t places[4];
        for (; end - x >= 4; x += 4, four.advance()) {
            four.places<16>(texelRows, places);
            blend(texels[places[0]], texels[places[1]], texels[places[2]], texels[places[3]]);
        }
        four.store(w);
    } else {
        for (; end - x >= 4; x += 4) {
            const uint32_t s0 = texel(), s1 = texel(), s2 = texel(), s3 = texel();
            blend(s0, s1, s2, s3);
        }
    }
    if (x == end) return;
    const int left = end - x;
    if (x + 4 <= w.targetWidth) {
        // The last one to three pixels and the next ones of the target's row,
        // those masked off (a see-through texel blends nothing and leaves the
        // pixel as it was): no branch on how many are left. Their texels are
        // read clamped, wherever they fall.
        alignas(16) static const uint32_t kFirstOnes[4][4] = {
            {0, 0, 0, 0}, {~0u, 0, 0, 0}, {~0u, ~0u, 0, 0}, {~0u, ~0u, ~0u, 0}};
        uint32_t s[4];
        for (uint32_t& texel : s) texel = nextTexel<true, Blocks>(w);
        const __m128i four = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)),
                                           _mm_load_si128(reinterpret_cast<const __m128i*>(kFirstOnes[left])));
        __m128i* at = reinterpret_cast<__m128i*>(w.row + x);
        _mm_storeu_si128(at, blendFour<Additive, PlainTint, FullAlpha>(four, _mm_loadu_si128(at), tint));
        return;
    }
    // The last one to three pixels go through a copy: what lies past the row
    // is neither read nor written, and the empty places blend nothing.
    alignas(16) uint32_t source[4] = {0, 0, 0, 0}, pixels[4] = {0, 0, 0, 0};
    uint32_t any = 0;
    for (int i = 0; i < left; ++i) {
        source[i] = texel();
        any |= source[i];
    }
    if ((any & 0xFF000000u) == 0) return;
    // One to three pixels, copied one by one (a loop here becomes a call).
    pixels[0] = w.row[x];
    if (left > 1) pixels[1] = w.row[x + 1];
    if (left > 2) pixels[2] = w.row[x + 2];
    const __m128i blended = blendFour<Additive, PlainTint, FullAlpha>(
        _mm_load_si128(reinterpret_cast<const __m128i*>(source)), _mm_load_si128(reinterpret_cast<__m128i*>(pixels)),
        tint);
    _mm_store_si128(reinterpret_cast<__m128i*>(pixels), blended);
    w.row[x] = pixels[0];
    if (left > 1) w.row[x + 1] = pixels[1];
    if (left > 2) w.row[x + 2] = pixels[2];
}
#endif

// Texel coordinates change by whole steps along a row: when its first and
// last pixels sample inside the texture, every pixel between does, and the
// row needs no clamping (most rows; only edges round outside).
inline bool insideTexture(int32_t first, int32_t step, int count, int maxTexel) {
    const int64_t last = first + static_cast<int64_t>(step) * (count - 1);
    return std::min<int64_t>(first, last) >= 0 && (std::max<int64_t>(first, last) >> 16) <= maxTexel;
}

template <bool Additive, bool PlainTint, bool FullAlpha, bool Blocks>
void walkRow(const RowWalk& w, int x, int end) {
    const bool inside =
        insideTexture(w.fu, w.stepU, end - x, w.maxU) && insideTexture(w.fv, w.stepV, end - x, w.maxV);
#if defined(__SSE2__)
    if (inside)
        walkPixelsByFour<Additive, PlainTint, FullAlpha, false, Blocks>(w, x, end);
    else
        walkPixelsByFour<Additive, PlainTint, FullAlpha, true, Blocks>(w, x, end);
#else
    if (inside)
        walkPixels<Additive, PlainTint, FullAlpha, false, Blocks>(w, x, end);
    else
        walkPixels<Additive, PlainTint, FullAlpha, true, Blocks>(w, x, end);
#endif
}

// What every row of one quad shares: (a, b) with p = p0 + a e1 + b e2 is
// inside when both lie in [0, 1), and both change linearly along a row.
struct QuadRows {
    const PixelTarget* dst;
    const int* clip;
    int by0, by1, bx0, width;
    double px0, c0y, ia, ib, ja, jb;
    bool aFlat, bFlat;
    double u0, v0, du1, du2, dv1, dv2, texW, texH;
    const uint16_t* rowSpans;  // upright quads of a picture with them, or none
};

// Narrows a row's x range [lo, hi) to where 0 <= start + slope * x < 1; a
// row with nothing left gets lo >= hi.
ROW_HELPER void narrowToInside(double start, double slope, bool flat, double& lo, double& hi) {
    if (flat) {
        if (start < 0 || start >= 1) hi = lo;
        return;
    }
    double x0 = -start / slope, x1 = (1 - start) / slope;
    if (slope < 0) std::swap(x0, x1);
    lo = std::max(lo, x0);
    hi = std::min(hi, x1);
}

// Where one row of a quad starts and ends on the target, and the texel
// coordinates (16.16) of its first pixel: start >= end when it has none.
struct RowStart {
    int start, end;
    int32_t fu, fv;
};

ROW_HELPER RowStart rowStart(const QuadRows& q, const RowWalk& walk, int y) {
    const double py = y + 0.5 - q.c0y;
    const double a0 = q.ia * q.px0 + q.ib * py, b0 = q.ja * q.px0 + q.jb * py;
    double lo = 0, hi = q.width;
    narrowToInside(a0, q.ia, q.aFlat, lo, hi);
    narrowToInside(b0, q.ja, q.bFlat, lo, hi);
    // An empty row is held at [0, 0), which keeps the bounds small for ceilToInt.
    const bool any = lo < hi;
    lo = any ? lo : 0;
    hi = any ? hi : 0;
    const int from = q.bx0 + std::max(0, ceilToInt(lo - 1e-9));
    const int to = q.bx0 + std::min(q.width, ceilToInt(hi - 1e-9));
    const int start = std::max(from, q.clip[0]), end = std::min(to, q.clip[2]);
    const double first = from - q.bx0;
    const double a = a0 + q.ia * first, b = b0 + q.ja * first;
    const int32_t fu = static_cast<int32_t>(roundHalfAway((q.u0 + a * q.du1 + b * q.du2) * q.texW * 65536.0));
    const int32_t fv = static_cast<int32_t>(roundHalfAway((q.v0 + a * q.dv1 + b * q.dv2) * q.texH * 65536.0));
    return RowStart{start, end, fu + walk.stepU * (start - from), fv + walk.stepV * (start - from)};
}

// Each row is walked from where it enters the quad on the target, whatever
// the clip, so a clipped quad gives exactly the pixels of the whole one
// inside the clip. The rows' starts are found first, a batch at a time:
// that arithmetic has no branch that depends on the row, so the rows of a
// batch overlap instead of each waiting on its own divisions.
template <bool Additive, bool PlainTint, bool FullAlpha, bool Blocks>
void drawRows(const QuadRows& q, RowWalk walk) {
    constexpr int kBatch = 32;
    RowStart starts[kBatch];
    for (int batch = q.by0; batch < q.by1; batch += kBatch) {
        const int count = std::min(kBatch, q.by1 - batch);
        for (int i = 0; i < count; ++i) starts[i] = rowStart(q, walk, batch + i);
        for (int i = 0; i < count; ++i) {
            int start = starts[i].start, end = starts[i].end;
            if (start >= end) continue;
            int32_t fu = starts[i].fu;
            const int32_t fv = starts[i].fv;
            if (q.rowSpans) {
                const int ty = std::min(std::max(fv >> 16, 0), walk.maxV);
                if (!narrowToSpan(start, end, fu, walk.stepU, walk.maxU, q.rowSpans[ty * 2], q.rowSpans[ty * 2 + 1]))
                    continue;
            }
            walk.row = q.dst->pixels + static_cast<size_t>(batch + i) * q.dst->pitch;
            walk.fu = fu;
            walk.fv = fv;
            walkRow<Additive, PlainTint, FullAlpha, Blocks>(walk, start, end);
        }
    }
}

using RowsFunction = void (*)(const QuadRows&, RowWalk);

RowsFunction rowsFunction(bool additive, bool plainTint, bool fullAlpha, bool blocks) {
    static const RowsFunction kTable[16] = {
        drawRows<false, false, false, false>, drawRows<false, false, false, true>,
        drawRows<false, false, true, false>,  drawRows<false, false, true, true>,
        drawRows<false, true, false, false>,  drawRows<false, true, false, true>,
        drawRows<false, true, true, false>,   drawRows<false, true, true, true>,
        drawRows<true, false, false, false>,  drawRows<true, false, false, true>,
        drawRows<true, false, true, false>,   drawRows<true, false, true, true>,
        drawRows<true, true, false, false>,   drawRows<true, true, false, true>,
        drawRows<true, true, true, false>,    drawRows<true, true, true, true>,
    };
    return kTable[(additive ? 8 : 0) | (plainTint ? 4 : 0) | (fullAlpha ? 2 : 0) | (blocks ? 1 : 0)];
}

}  // namespace

SeeThroughMaps findSeeThrough(const uint8_t* rgba, int width, int height) {
    constexpr int kBlock = 1 << kFilledBlockShift;
    // A picture whose filled blocks are this share of all or more gains
    // less from skipping than the test costs.
    constexpr double kSparseShare = 0.6;
    SeeThroughMaps maps;
    if (width <= 0 || height <= 0 || width > UINT16_MAX) return maps;
    const int wide = (width + kBlock - 1) / kBlock, high = (height + kBlock - 1) / kBlock;
    std::vector<uint8_t> filled(static_cast<size_t>(wide) * high, 0);
    maps.rowSpans.assign(static_cast<size_t>(height) * 2, 0);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * width * 4;
        uint8_t* blocks = &filled[static_cast<size_t>(y / kBlock) * wide];
        int first = width, past = 0;
        for (int x = 0; x < width; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            blocks[x / kBlock] = 1;
            first = std::min(first, x);
            past = x + 1;
        }
        if (past > 0) {
            maps.rowSpans[y * 2] = static_cast<uint16_t>(first);
            maps.rowSpans[y * 2 + 1] = static_cast<uint16_t>(past);
        }
    }
    const auto count = static_cast<size_t>(std::count(filled.begin(), filled.end(), 1));
    if (static_cast<double>(count) >= kSparseShare * static_cast<double>(filled.size()) || count >= UINT16_MAX)
        return maps;
    maps.blockTiles.assign(filled.size(), 0);
    // Tile 0 is the empty blocks' one.
    maps.tiles.assign((count + 1) * kBlock * kBlock, 0);
    uint16_t next = 0;
    for (size_t i = 0; i < filled.size(); ++i)
        if (filled[i]) maps.blockTiles[i] = ++next;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const uint16_t tile = maps.blockTiles[static_cast<size_t>(y / kBlock) * wide + x / kBlock];
            if (!tile) continue;
            const uint8_t* t = row + x * 4;
            maps.tiles[tile * kBlock * kBlock + (y % kBlock) * kBlock + x % kBlock] =
                static_cast<uint32_t>(t[3]) << 24 | static_cast<uint32_t>(t[0]) << 16 |
                static_cast<uint32_t>(t[1]) << 8 | t[2];
        }
    }
    return maps;
}

void prefetchTexels(const PixelTarget& texture, const SeeThroughMaps* maps) {
    // Up to a quarter of a core's L2 cache: the launcher's halo (100 KB) and
    // the red line (64 KB) gain as much as the smaller pictures do.
    constexpr size_t kLine = 64, kMostBytes = 128 * 1024;
    const char* bytes = nullptr;
    size_t size = 0;
    if (maps && !maps->tiles.empty()) {
        bytes = reinterpret_cast<const char*>(maps->tiles.data());
        size = maps->tiles.size() * sizeof(uint32_t);
    } else if (texture.pixels) {
        bytes = reinterpret_cast<const char*>(texture.pixels);
        size = static_cast<size_t>(texture.pitch) * texture.height * sizeof(uint32_t);
    }
    if (size > kMostBytes) return;
    for (size_t at = 0; at < size; at += kLine) __builtin_prefetch(bytes + at);
}

bool rasterQuad(const PixelTarget& dst, const int clip[4], const PixelTarget& texture, const Vertex* v,
                BlendMode blend, const SeeThroughMaps* maps) {
    if (!samePoint(v[3], v[0]) || !samePoint(v[4], v[2])) return false;
    // The walk finds texels in 16-bit lanes.
    if (texture.width > INT16_MAX || texture.height > INT16_MAX || texture.pitch > INT16_MAX) return false;
    const Vertex& c0 = v[0];
    const Vertex& c1 = v[1];
    const Vertex& c2 = v[2];
    const Vertex& c3 = v[5];
    if (!(c1.color == c0.color) || !(c2.color == c0.color) || !(c3.color == c0.color)) return false;
    // A parallelogram: p3 = p0 + (p2 - p1), and the same for the texture.
    const double e1x = c1.position.x - c0.position.x, e1y = c1.position.y - c0.position.y;
    const double e2x = c3.position.x - c0.position.x, e2y = c3.position.y - c0.position.y;
    constexpr double kEps = 1e-3;
    if (std::fabs(c0.position.x + (c2.position.x - c1.position.x) - c3.position.x) > kEps ||
        std::fabs(c0.position.y + (c2.position.y - c1.position.y) - c3.position.y) > kEps)
        return false;
    const double du1 = c1.texCoord.x - c0.texCoord.x, dv1 = c1.texCoord.y - c0.texCoord.y;
    const double du2 = c3.texCoord.x - c0.texCoord.x, dv2 = c3.texCoord.y - c0.texCoord.y;
    if (std::fabs(c0.texCoord.x + (c2.texCoord.x - c1.texCoord.x) - c3.texCoord.x) > 1e-5 ||
        std::fabs(c0.texCoord.y + (c2.texCoord.y - c1.texCoord.y) - c3.texCoord.y) > 1e-5)
        return false;
    const double det = e1x * e2y - e1y * e2x;
    if (std::fabs(det) < 1e-9) return true;  // no area: nothing to draw

    const Color4B tint = c0.color;
    if (tint.a == 0) return true;

    // Pixels whose centres may fall inside (drawRows says why the clip
    // bounds only the rows here).
    const float xs[4] = {c0.position.x, c1.position.x, c2.position.x, c3.position.x};
    const float ys[4] = {c0.position.y, c1.position.y, c2.position.y, c3.position.y};
    const int bx0 = std::max(0, floorToInt(heldInside(std::min({xs[0], xs[1], xs[2], xs[3]}))));
    const int by0 = std::max({clip[1], 0, floorToInt(heldInside(std::min({ys[0], ys[1], ys[2], ys[3]})))});
    const int bx1 = std::min(dst.width, ceilToInt(heldInside(std::max({xs[0], xs[1], xs[2], xs[3]}))));
    const int by1 = std::min({clip[3], dst.height, ceilToInt(heldInside(std::max({ys[0], ys[1], ys[2], ys[3]})))});
    if (bx0 >= bx1 || by0 >= by1 || std::max(bx0, clip[0]) >= std::min(bx1, clip[2])) return true;

    // (a, b) with p = p0 + a e1 + b e2; inside when both lie in [0, 1).
    // Along a row both change linearly, so each row has one span inside.
    const double ia = e2y / det, ib = -e2x / det, ja = -e1y / det, jb = e1x / det;
    // Texel coordinates in 16.16 fixed point, also linear along the row.
    const double texW = texture.width, texH = texture.height;
    const double dudx = (ia * du1 + ja * du2) * texW, dvdx = (ia * dv1 + ja * dv2) * texH;
    const int32_t stepU = static_cast<int32_t>(roundHalfAway(dudx * 65536.0));
    const int32_t stepV = static_cast<int32_t>(roundHalfAway(dvdx * 65536.0));
    const int maxU = texture.width - 1, maxV = texture.height - 1;
    const bool additive = blend == BlendMode::Additive;
    const bool plainTint = tint.r == 255 && tint.g == 255 && tint.b == 255;
    const bool tiled = maps && !maps->blockTiles.empty();
    // Upright rows read one texel row each: only its part that shows is walked.
    const uint16_t* rowSpans =
        maps && stepV == 0 && maps->rowSpans.size() == static_cast<size_t>(texture.height) * 2 ? maps->rowSpans.data()
                                                                                            : nullptr;
    const int blocksWide = (texture.width + (1 << kFilledBlockShift) - 1) >> kFilledBlockShift;
    const RowWalk walk{nullptr, &texture, tiled ? maps->blockTiles.data() : nullptr, tiled ? maps->tiles.data() : nullptr,
                       blocksWide, 0, 0, stepU, stepV, maxU, maxV,
                       tint.r, tint.g, tint.b, tint.a, dst.width};
    const QuadRows rows{&dst, clip, by0, by1, bx0, bx1 - bx0, bx0 + 0.5 - c0.position.x, c0.position.y,
                        ia, ib, ja, jb, std::fabs(ia) < 1e-12, std::fabs(ja) < 1e-12, c0.texCoord.x, c0.texCoord.y,
                        du1, du2, dv1, dv2, texW, texH, rowSpans};
    rowsFunction(additive, plainTint, tint.a == 255, tiled)(rows, walk);
    return true;
}

}  // namespace engine
