/*
 * Checks the three stages of aiming: a touch becomes a direction or is refused, a direction
 * becomes a launcher rotation and back, and a direction becomes a row of dots across the board.
 * Tables of named cases feed the touch, rotation, wall and stop tests, while single tests cover
 * the spacing, the dot limit and directions that do not climb. Expected dots are not stored as
 * lists; the tests derive them from the step, the bubble radius and the board geometry. Most cases
 * share a 720 by 1280 screen and a launcher at (360, 150).
 */
#include "game/board/AimLine.h"
#include "game/board/BoardConfig.h"
#include "game/board/BoardModel.h"

#include "BoardPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr float kH = 1280.0f;
const engine::Size kVisible{720, kH};

// A touch `length` away from the launcher along a direction whose x is `dirX`
// (y positive unless `down`).
engine::Vec2 touchAlong(engine::Vec2 launcher, float dirX, float length, bool down = false) {
    // The y part completes a unit vector, so dirX 0.6 gives 0.8. dirX must stay within -1 and 1,
    // or the square root is taken of a negative number and gives NaN.
    const float dirY = std::sqrt(1.0f - dirX * dirX) * (down ? -1.0f : 1.0f);
    return launcher + engine::Vec2{dirX, dirY} * length;
}

// The two results are separate because a touch can lie in the band and still be refused for its
// angle; a touch outside the band is refused in every case of the table.
struct TouchCase {
    const char* name;
    engine::Vec2 launcher;
    engine::Vec2 touch;
    bool inBand;
    bool accepted;
};

class TouchFilterTable : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchFilterTable, KeepsTheBandAndTheSteepAngles) {
    const TouchCase& c = GetParam();
    const TouchAim aim = filterTouch(c.touch, c.launcher, kH);
    EXPECT_EQ(aim.inBand, c.inBand);
    EXPECT_EQ(aim.accepted, c.accepted);
    if (aim.inBand) {
        // The direction is expected even for a refused touch, as long as it is in the band. With
        // the touch on the launcher the offset is zero, and normalized() must still give finite
        // numbers there, since NaN never compares equal.
        const engine::Vec2 expected = (c.touch - c.launcher).normalized();
        EXPECT_FLOAT_EQ(aim.direction.x, expected.x);
        EXPECT_FLOAT_EQ(aim.direction.y, expected.y);
    } else {
        EXPECT_EQ(aim.direction, engine::Vec2{});
    }
}

// At y 150 the launcher lies below the band, which begins at 0.15 * 1280 = 192.
const engine::Vec2 kLauncher{360, 150};

// The band runs from 192 to 0.88 * 1280 = 1126.4 and excludes both limits, so the cases sit on
// each limit and half a unit inside. The x parts 0.89 and 0.91 bracket the steepest allowed slant;
// at length 400 both touches stay in the band (y about 332 and 316), so only the angle decides.
// The launcher is raised to 600 for the last two cases, so that a touch below it or on it is still
// in the band.
INSTANTIATE_TEST_SUITE_P(
    Touches, TouchFilterTable,
    ::testing::Values(TouchCase{"NearTheBottom", kLauncher, {360, 0.1f * kH}, false, false},
                      TouchCase{"OnTheLowerLimit", kLauncher, {360, 0.15f * kH}, false, false},
                      TouchCase{"JustAboveTheLowerLimit", kLauncher, {360, 0.15f * kH + 0.5f}, true, true},
                      TouchCase{"JustBelowTheUpperLimit", kLauncher, {360, 0.88f * kH - 0.5f}, true, true},
                      TouchCase{"OnTheUpperLimit", kLauncher, {360, 0.88f * kH}, false, false},
                      TouchCase{"AboveTheBoardTop", kLauncher, {360, 0.95f * kH}, false, false},
                      TouchCase{"SteepRight", kLauncher, touchAlong(kLauncher, 0.89f, 400), true, true},
                      TouchCase{"FlatRight", kLauncher, touchAlong(kLauncher, 0.91f, 400), true, false},
                      TouchCase{"SteepLeft", kLauncher, touchAlong(kLauncher, -0.89f, 400), true, true},
                      TouchCase{"FlatLeft", kLauncher, touchAlong(kLauncher, -0.91f, 400), true, false},
                      TouchCase{"StraightUp", kLauncher, {360, 700}, true, true},
                      TouchCase{"BelowTheLauncher", {360, 600}, {380, 300}, true, false},
                      TouchCase{"OnTheLauncher", {360, 600}, {360, 600}, true, false}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

struct RotationCase {
    const char* name;
    engine::Vec2 offset;
    float degrees;
};

class AimRotationTable : public ::testing::TestWithParam<RotationCase> {};

TEST_P(AimRotationTable, TurnsClockwiseFromStraightUpAndBack) {
    const RotationCase& c = GetParam();
    // The angle depends on the ratio of the offsets and not on the distance: {100, 100} gives 45
    // and {-50, 50} gives -45.
    EXPECT_NEAR(aimRotation(kLauncher + c.offset, kLauncher), c.degrees, 1e-3);
    const engine::Vec2 d = directionForRotation(c.degrees);
    // The way back yields a unit vector, so the offset is normalized first: {100, 100} becomes
    // about (0.707, 0.707).
    const engine::Vec2 expected = c.offset.normalized();
    EXPECT_NEAR(d.x, expected.x, 1e-5);
    EXPECT_NEAR(d.y, expected.y, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Angles, AimRotationTable,
                         ::testing::Values(RotationCase{"Up", {0, 100}, 0}, RotationCase{"UpRight", {100, 100}, 45},
                                           RotationCase{"UpLeft", {-50, 50}, -45}, RotationCase{"Right", {30, 0}, 90}),
                         [](const ::testing::TestParamInfo<RotationCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(AimLine, StraightUpDotsAre36ApartFrom72AndStopAtTheTop) {
    const BoardConfig config = BoardConfig::classic(kVisible, 0);
    const BoardModel board(config.geometry);
    const AimLine line = traceAimLine(config, board, kLauncher, {0, 1});
    // Two dots are the least that lets the spacing check run at all.
    ASSERT_GE(line.dots.size(), 2u);
    // The position one step out gets no dot. With a step of 36 the dots lie at y 222, 258, 294 and
    // so on.
    EXPECT_FLOAT_EQ(line.dots.front().distance(kLauncher), 2 * kAimStep);
    const float top = 0.88f * kH - kBubbleRadius;
    for (size_t i = 0; i < line.dots.size(); ++i) {
        EXPECT_FLOAT_EQ(line.dots[i].x, kLauncher.x);
        if (i > 0) {
            EXPECT_NEAR(line.dots[i].y - line.dots[i - 1].y, kAimStep, 1e-3);
        }
        // Only the dot that ends the line may lie at or above the top.
        if (i + 1 < line.dots.size()) {
            EXPECT_LT(line.dots[i].y, top);
        }
    }
    EXPECT_GE(line.dots.back().y, top);
}

struct WallCase {
    const char* name;
    float dirX;
};

class AimLineWalls : public ::testing::TestWithParam<WallCase> {};

TEST_P(AimLineWalls, ReflectsWhereADotComesWithinARadiusOfTheWall) {
    const BoardConfig config = BoardConfig::classic(kVisible, 0);
    const BoardModel board(config.geometry);
    // A length of 1 from the origin makes this a plain unit direction.
    const engine::Vec2 dir = touchAlong({0, 0}, GetParam().dirX, 1);
    const AimLine line = traceAimLine(config, board, kLauncher, dir);
    const BoardGeometry& g = config.geometry;
    int reflections = 0;
    float stepX = dir.x * kAimStep;
    // The walk starts at the position one step out that has no dot, because a reflection is
    // decided from the position before each dot.
    engine::Vec2 q = kLauncher + dir * kAimStep;
    for (const engine::Vec2& dot : line.dots) {
        // The test is on the previous position, so a dot may itself lie past the margin and only
        // the next one turns back. That dot returns inside, as the overshoot is no larger than one
        // step, so a wall causes a single flip.
        const bool pastWall = q.x > g.right - kBubbleRadius || q.x < g.left + kBubbleRadius;
        const float moved = dot.x - q.x;
        // The x step keeps its size and flips exactly after a position past the margin.
        EXPECT_NEAR(std::fabs(moved), std::fabs(stepX), 1e-3);
        EXPECT_EQ(moved * stepX < 0, pastWall) << "dot at " << dot.x << ", " << dot.y;
        if (moved * stepX < 0) ++reflections;
        // The measured step becomes the reference, so after a flip the next sign change means
        // another reflection.
        stepX = moved;
        q = dot;
    }
    // Without a reflection the flip rule above would have been checked only for its negative side.
    EXPECT_GE(reflections, 1);
    // An odd number of reflections leaves the final x direction opposite to the first, an even
    // number restores it.
    EXPECT_EQ(line.direction.x * dir.x < 0, reflections % 2 == 1);
}

INSTANTIATE_TEST_SUITE_P(Walls, AimLineWalls, ::testing::Values(WallCase{"Right", 0.7f}, WallCase{"Left", -0.85f}),
                         [](const ::testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

struct StopCase {
    const char* name;
    bool story;
    float boardOffsetY;
    float besideX;  // how far right of the bubble's centre the line runs
    bool stops;
};

class AimLineStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(AimLineStops, EndsAtTheFirstDotNearABoardBubble) {
    const StopCase& c = GetParam();
    const BoardConfig config = c.story ? BoardConfig::story(kVisible) : BoardConfig::classic(kVisible, 0);
    BoardModel board(config.geometry);
    const BoardCell target{6, 5};
    board.set(target, HongSe);
    // The offset is added to the bubble's centre just as the tracer is given it, so 300 moves the
    // board up by 300 while the grid itself stays the same.
    const engine::Vec2 centre = config.geometry.pointOf(target) + engine::Vec2{0, c.boardOffsetY};
    // The launcher is placed relative to the bubble, so a vertical line keeps the same sideways
    // distance besideX all the way up.
    const engine::Vec2 launcher{centre.x + c.besideX, 150};
    // No dot limit is passed. The story bubble sits at y 752.4, about fifteen dots up, so a
    // default of ten would end the line too early.
    const AimLine line = traceAimLine(config, board, launcher, {0, 1}, c.boardOffsetY);
    ASSERT_FALSE(line.dots.empty());
    for (size_t i = 0; i + 1 < line.dots.size(); ++i) EXPECT_GE(line.dots[i].distance(centre), kAimClearance);
    // For the classic board the bubble's y is 765.4 and the nearest dot is at 762. Running 40
    // beside gives a distance of about 40.1, which stops the line; 47 beside gives about 47.1,
    // which does not.
    EXPECT_EQ(line.dots.back().distance(centre) < kAimClearance, c.stops);
    if (!c.stops) {
        EXPECT_GE(line.dots.back().y, 0.88f * kH - kBubbleRadius);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, AimLineStops,
                         ::testing::Values(StopCase{"Classic", false, 0, 0, true},
                                           StopCase{"ClassicBeside", false, 0, 40, true},
                                           StopCase{"ClassicPastTheClearance", false, 0, 47, false},
                                           StopCase{"Story", true, 0, 0, true},
                                           StopCase{"StoryScrolled", true, 300, 0, true},
                                           StopCase{"StoryScrolledBeside", true, 300, -40, true}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST(AimLine, StoryLineStopsAfterItsDotLimitUnlessUnlimited) {
    const BoardConfig config = BoardConfig::story(kVisible);
    const BoardModel board(config.geometry);
    // Ten dots end at y 546, far below the top, so here the limit ends the line and not the board.
    // Zero in the next call means no limit.
    EXPECT_EQ(traceAimLine(config, board, kLauncher, {0, 1}, 0, config.aimDotLimit).dots.size(), 10u);
    EXPECT_GT(traceAimLine(config, board, kLauncher, {0, 1}, 0, 0).dots.size(), 10u);
}

TEST(AimLine, ADirectionThatDoesNotClimbDrawsNothing) {
    const BoardConfig config = BoardConfig::classic(kVisible, 0);
    const BoardModel board(config.geometry);
    // On an empty board only the top ends a line, and a flat or falling one would never reach it,
    // so it must be turned away before the first dot.
    EXPECT_TRUE(traceAimLine(config, board, kLauncher, {1, 0}).dots.empty());
    EXPECT_TRUE(traceAimLine(config, board, kLauncher, {0.6f, -0.8f}).dots.empty());
}

}  // namespace
