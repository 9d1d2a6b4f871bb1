#include "game/board/ShotFlight.h"

#include <cmath>

bool circlesCollide(engine::Vec2 a, float ra, engine::Vec2 b, float rb, float slack) {
    if (a.distance(b) > ra + rb - slack) return false;
    return !(b.y > a.y);
}

ContactTest testContact(const BoardConfig& config, const BoardModel& board, const BubbleKinds& kinds,
                        engine::Vec2 shotPosition, float boardOffsetY) {
    ContactTest test;
    if (shotPosition.y < config.lowLimit) return test;
    const engine::Vec2 p{shotPosition.x, shotPosition.y - boardOffsetY};
    if (p.y > config.topLimit) {
        test.contact = ShotContact::Top;
        return test;
    }
    const BoardGeometry& g = config.geometry;
    // A row whose centres lie below the shot, or further above it than a
    // touch reaches (with a pixel to spare for rounding), holds no cell that
    // collides, and neither does a cell further aside than that: skipping
    // them leaves the result and the scan order unchanged. Row centres fall
    // with the row number, so the rows in reach are one run, found from the
    // bottom: the scan starts two rows below the shot and ends above the run.
    const float reach = 2.0f * kBubbleRadius - config.collisionSlack + 1.0f;
    int first = board.rows() - 1;
    if (g.rowHeight > 0.0f) {
        const float below = (g.top - kBubbleRadius - p.y) / g.rowHeight + 2.0f;
        if (below < static_cast<float>(first)) first = below < 0.0f ? -1 : static_cast<int>(below);
    }
    for (int r = first; r >= 0; --r) {
        const float rowY = g.pointOf(r, 0).y;
        if (p.y > rowY) continue;
        if (rowY - p.y > reach) {
            if (g.rowHeight > 0.0f) break;
            continue;
        }
        for (int c = 0; c < board.cols(); ++c) {
            const int type = board.at(r, c);
            if (type == BoardModel::kEmpty) continue;
            const engine::Vec2 centre = g.pointOf(r, c);
            if (std::fabs(centre.x - p.x) > reach) continue;
            if (!circlesCollide(centre, kBubbleRadius, p, kBubbleRadius, config.collisionSlack)) continue;
            if (config.shotsPassThrough && kinds.letsShotPass(type)) {
                test.passed.push_back({r, c});
                continue;
            }
            test.contact = ShotContact::Bubble;
            test.cell = {r, c};
            return test;
        }
    }
    return test;
}

bool mustBounce(const BoardConfig& config, engine::Vec2 position, engine::Vec2 direction) {
    // Only a shot still heading into a wall turns, so a shot that is past the
    // margin and already on its way back is never turned around again.
    const BoardGeometry& g = config.geometry;
    return (position.x > g.right - kBubbleRadius && direction.x > 0.0f) ||
           (position.x < g.left + kBubbleRadius && direction.x < 0.0f);
}

ShotFlight::ShotFlight(const BoardConfig& config, engine::Vec2 start, engine::Vec2 direction)
    : config_(config), position_(start), direction_(direction) {
    valid_ = std::isfinite(direction.x) && std::isfinite(direction.y) && direction.y > 0.0f && std::isfinite(start.x) &&
             std::isfinite(start.y);
}

FlightFrame ShotFlight::step(const BoardModel& board, const BubbleKinds& kinds, float boardOffsetY) {
    FlightFrame frame;
    frame.position = position_;
    frame.direction = direction_;
    if (!valid_ || finished_) return frame;
    if (mustBounce(config_, position_, direction_)) {
        direction_.x = -direction_.x;
        frame.bounced = true;
    }
    position_ += direction_ * kShotSpeed;
    ++frames_;
    frame.position = position_;
    frame.direction = direction_;
    frame.contact = testContact(config_, board, kinds, position_, boardOffsetY);
    if (frame.contact.contact != ShotContact::None) finished_ = true;
    return frame;
}
