/*
 * Maps a rectangle's four corners through a transform and returns the smallest axis-aligned box
 * around them.
 */
#include "engine/base/Math.h"

#include <algorithm>

namespace engine {

Rect applyTransform(const Rect& r, const AffineTransform& t) {
    Vec2 p0 = t.apply({r.getMinX(), r.getMinY()});
    Vec2 p1 = t.apply({r.getMaxX(), r.getMinY()});
    Vec2 p2 = t.apply({r.getMinX(), r.getMaxY()});
    Vec2 p3 = t.apply({r.getMaxX(), r.getMaxY()});
    // All four corners are compared because a rotation or flip can make any of them the extreme.
    float minX = std::min({p0.x, p1.x, p2.x, p3.x}), maxX = std::max({p0.x, p1.x, p2.x, p3.x});
    float minY = std::min({p0.y, p1.y, p2.y, p3.y}), maxY = std::max({p0.y, p1.y, p2.y, p3.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
