/*
 * Prepares triangle lists for software drawing by reducing a quad to whole-pixel rectangles,
 * finding integer bounds, or cutting triangles small enough for 32-bit texel arithmetic. The three
 * entry points share no state, need no order of calls and hand results back through their last
 * argument. The quad test checks corners and edges first and rounds only a shape that passed. The
 * splitter measures a triangle, cuts it at an edge's midpoint and recurses into both halves.
 */
#include "engine/backend/SdlQuads.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPixelEps = 1e-3f;
// Far smaller than the pixel tolerance because texture coordinates run 0 to 1 across the picture:
// 1e-6 is about 0.004 texel on a 4096-texel side.
constexpr float kUvEps = 1e-6f;

bool near(float a, float b, float eps) { return std::fabs(a - b) <= eps; }

bool sameVertex(const Vertex& a, const Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.color == b.color &&
           a.texCoord.x == b.texCoord.x && a.texCoord.y == b.texCoord.y;
}

// An edge of an axis-aligned quad: horizontal with constant v, or vertical
// with constant u.
bool axisEdge(const Vertex& a, const Vertex& b, bool textured) {
    const bool horizontal =
        near(a.position.y, b.position.y, kPixelEps) && (!textured || near(a.texCoord.y, b.texCoord.y, kUvEps));
    const bool vertical =
        near(a.position.x, b.position.x, kPixelEps) && (!textured || near(a.texCoord.x, b.texCoord.x, kUvEps));
    // An edge of no length counts as both and is refused, as is a slanted one, which is neither.
    return horizontal != vertical;
}

// Keeps the product of a texel coordinate and the doubled area in
// half-pixel units (four times the doubled area in pixels) at half of 2^31.
constexpr double kSafeProduct = 1073741824.0;

// Swapping the ends gives the same vertex, so two triangles cutting a shared edge still meet
// there. Colour halves round up: 10 and 11 give 11.
Vertex midpoint(const Vertex& a, const Vertex& b) {
    Vertex m;
    m.position = Vec2((a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f);
    m.texCoord = Vec2((a.texCoord.x + b.texCoord.x) * 0.5f, (a.texCoord.y + b.texCoord.y) * 0.5f);
    m.color = Color4B(
        static_cast<uint8_t>((a.color.r + b.color.r + 1) / 2), static_cast<uint8_t>((a.color.g + b.color.g + 1) / 2),
        static_cast<uint8_t>((a.color.b + b.color.b + 1) / 2), static_cast<uint8_t>((a.color.a + b.color.a + 1) / 2));
    return m;
}

bool tooBig(const Vertex& a, const Vertex& b, const Vertex& c, int texW, int texH) {
    const double area2 = std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                   static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x));
    // Starting at 1 keeps flat colour, whose texture size is 0, limited by its area. Half of a 720
    // x 1280 picture at 1:1 gives 1280 * 921600 * 4, about 4.7e9; three cuts bring that to about
    // 0.59e9, under the limit.
    double texel = 1.0;
    for (const Vertex* v : {&a, &b, &c}) {
        texel = std::max(texel, std::fabs(static_cast<double>(v->texCoord.x)) * texW);
        texel = std::max(texel, std::fabs(static_cast<double>(v->texCoord.y)) * texH);
    }
    return texel * area2 * 4.0 >= kSafeProduct;
}

void appendSafe(const Vertex& a, const Vertex& b, const Vertex& c, int texW, int texH, std::vector<Vertex>& out,
                int depth) {
    // The depth cap ends the recursion at 65536 pieces for one triangle, even if they are still
    // too big.
    if (depth >= 16 || !tooBig(a, b, c, texW, texH)) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        return;
    }
    auto length2 = [](const Vertex& p, const Vertex& q) {
        const float dx = p.position.x - q.position.x, dy = p.position.y - q.position.y;
        return dx * dx + dy * dy;
    };
    const float ab = length2(a, b), bc = length2(b, c), ca = length2(c, a);
    // Cutting the longest edge keeps the pieces from growing thin; both
    // halves keep the corners' winding.
    if (ab >= bc && ab >= ca) {
        const Vertex m = midpoint(a, b);
        appendSafe(a, m, c, texW, texH, out, depth + 1);
        appendSafe(m, b, c, texW, texH, out, depth + 1);
    } else if (bc >= ca) {
        const Vertex m = midpoint(b, c);
        appendSafe(a, b, m, texW, texH, out, depth + 1);
        appendSafe(a, m, c, texW, texH, out, depth + 1);
    } else {
        const Vertex m = midpoint(c, a);
        appendSafe(a, b, m, texW, texH, out, depth + 1);
        appendSafe(m, b, c, texW, texH, out, depth + 1);
    }
}

}  // namespace

// Fields of `out` may be written before a later test fails, so they count only after true.
bool asPlainQuad(const Vertex* v, int texW, int texH, PlainQuad& out) {
    if (!sameVertex(v[3], v[0]) || !sameVertex(v[4], v[2])) return false;
    const bool textured = texW > 0 && texH > 0;
    const Vertex* corner[4] = {&v[0], &v[1], &v[2], &v[5]};
    for (int i = 0; i < 4; ++i) {
        if (!(corner[i]->color == corner[0]->color)) return false;
        if (!axisEdge(*corner[i], *corner[(i + 1) % 4], textured)) return false;
    }
    const Vertex* minCorner = corner[0];
    const Vertex* maxCorner = corner[0];
    // In an upright rectangle x + y is smallest at the top left and largest at the bottom right,
    // whichever corner the list starts from.
    for (const Vertex* c : corner) {
        if (c->position.x + c->position.y < minCorner->position.x + minCorner->position.y) minCorner = c;
        if (c->position.x + c->position.y > maxCorner->position.x + maxCorner->position.y) maxCorner = c;
    }
    out.dstX = static_cast<int>(std::lround(minCorner->position.x));
    out.dstY = static_cast<int>(std::lround(minCorner->position.y));
    // Rounding both edges before subtracting lets neighbouring quads meet: 10.4 to 20.6 gives 10
    // and a width of 11, where rounding 10.2 alone would give 10.
    out.dstW = static_cast<int>(std::lround(maxCorner->position.x)) - out.dstX;
    out.dstH = static_cast<int>(std::lround(maxCorner->position.y)) - out.dstY;
    out.color = corner[0]->color;
    if (!textured) return out.dstW > 0 && out.dstH > 0;
    // Not mirrored: texture coordinates grow right and down like the pixels.
    const float u0 = minCorner->texCoord.x, v0 = minCorner->texCoord.y;
    const float u1 = maxCorner->texCoord.x, v1 = maxCorner->texCoord.y;
    if (!(u1 > u0) || !(v1 > v0)) return false;
    out.srcX = static_cast<int>(std::lround(u0 * texW));
    out.srcY = static_cast<int>(std::lround(v0 * texH));
    out.srcW = static_cast<int>(std::lround(u1 * texW)) - out.srcX;
    out.srcH = static_cast<int>(std::lround(v1 * texH)) - out.srcY;
    // Refuses rectangles that rounded to nothing and a source reaching outside the picture, such
    // as u running to 2.
    return out.dstW > 0 && out.dstH > 0 && out.srcW > 0 && out.srcH > 0 && out.srcX >= 0 && out.srcY >= 0 &&
           out.srcX + out.srcW <= texW && out.srcY + out.srcH <= texH;
}

// Needs at least one vertex, as the first seeds the box. An x range of 10.3 to 20.6 gives 9 and
// 22.
void vertexBounds(const Vertex* v, int count, int bounds[4]) {
    float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        x1 = std::max(x1, v[i].position.x);
        y1 = std::max(y1, v[i].position.y);
    }
    // Far-off vertices are clamped so the integers stay meaningful.
    auto clampPixel = [](float f) { return static_cast<int>(std::max(-1e6f, std::min(1e6f, f))); };
    bounds[0] = clampPixel(std::floor(x0)) - 1;
    bounds[1] = clampPixel(std::floor(y0)) - 1;
    bounds[2] = clampPixel(std::ceil(x1)) + 1;
    bounds[3] = clampPixel(std::ceil(y1)) + 1;
}

// One or two leftover vertices are dropped. `v` must not point into `out`, whose growth could move
// vertices still being read.
void appendSafeTriangles(const Vertex* v, int count, int texW, int texH, std::vector<Vertex>& out) {
    for (int i = 0; i + 2 < count; i += 3) appendSafe(v[i], v[i + 1], v[i + 2], texW, texH, out, 0);
}

}  // namespace engine
