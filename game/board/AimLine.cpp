/*
 * Turns touches into shot directions and traces the dotted path such a shot would take.
 * filterTouch drops touches outside the height band, normalises the launcher-to-touch vector and
 * hands it to isAimAccepted. traceAimLine walks from the launcher in fixed steps across the board
 * model, turning back at the side walls. No state is kept between calls.
 */
#include "game/board/AimLine.h"

#include <cmath>

TouchAim filterTouch(engine::Vec2 touch, engine::Vec2 launcher, float visibleHeight) {
    TouchAim aim;
    if (touch.y <= 0.15f * visibleHeight || touch.y >= 0.88f * visibleHeight) return aim;
    aim.inBand = true;
    aim.direction = (touch - launcher).normalized();
    aim.accepted = isAimAccepted(aim.direction);
    return aim;
}

bool isAimAccepted(engine::Vec2 direction) {
    const double x = direction.x;
    // Written as a negated range so that a NaN fails it too.
    if (!(x >= -0.9 && x <= 0.9)) return false;
    if (direction.x == 0.0f && direction.y == 0.0f) return false;
    return direction.y > 0.0f;
}

float aimRotation(engine::Vec2 target, engine::Vec2 launcher) {
    const engine::Vec2 d = target - launcher;
    // Passing x before y measures the angle from straight up, clockwise: an offset of (1, 1) gives
    // 45 degrees.
    return 57.29578f * std::atan2(d.x, d.y);
}

engine::Vec2 directionForRotation(float degrees) {
    const float radians = engine::degreesToRadians(degrees);
    return {std::sin(radians), std::cos(radians)};
}

namespace {

bool nearBoardBubble(const BoardConfig& config, const BoardModel& board, engine::Vec2 q, float boardOffsetY) {
    const BoardGeometry& g = config.geometry;
    for (int r = 0; r < board.rows(); ++r)
        for (int c = 0; c < board.cols(); ++c) {
            if (!board.occupied(r, c)) continue;
            const engine::Vec2 centre = g.pointOf(r, c) + engine::Vec2{0.0f, boardOffsetY};
            if (centre.distance(q) < kAimClearance) return true;
        }
    return false;
}

}  // namespace

AimLine traceAimLine(const BoardConfig& config, const BoardModel& board, engine::Vec2 launcher, engine::Vec2 direction,
                     float boardOffsetY, int dotLimit) {
    AimLine line;
    line.direction = direction;
    // A line that does not climb would never reach the top.
    if (!(direction.y > 0.0f) || !std::isfinite(direction.x)) return line;
    const BoardGeometry& g = config.geometry;
    const float top = 0.88f * config.visibleHeight - kBubbleRadius;
    const int limit = dotLimit > 0 && dotLimit < kAimMaxDots ? dotLimit : kAimMaxDots;
    // This first position is only tested, not stored, so with a unit direction the first dot lies
    // two steps, 72 units, from the launcher.
    engine::Vec2 q = launcher + direction * kAimStep;
    while (static_cast<int>(line.dots.size()) < limit) {
        // From the second pass on, the tests look at the dot stored last, so the line can end with
        // one dot beyond the top or close to a bubble.
        if (q.y >= top) break;
        if (nearBoardBubble(config, board, q, boardOffsetY)) break;
        // Reflect only toward the inside, so a position past the wall cannot
        // flip the direction back and forth.
        if ((q.x > g.right - kBubbleRadius && line.direction.x > 0.0f) ||
            (q.x < g.left + kBubbleRadius && line.direction.x < 0.0f))
            line.direction.x = -line.direction.x;
        q += line.direction * kAimStep;
        line.dots.push_back(q);
    }
    return line;
}
