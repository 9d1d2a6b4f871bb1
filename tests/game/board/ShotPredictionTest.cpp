/*
 * Checks that predictShot foretells what a shot does when the flight, the snap search and the
 * landing rules run one after another. stepFrameByFrame joins those pieces on its own copy of the
 * board, and the table-driven test compares its record with the prediction: path, passed cells,
 * landing cell, removals, drops and score. Each case also states what its shot must exercise, such
 * as a bounce or a drop. Three single tests then pin results that agreement alone can't prove
 * right: exact points, a shot swallowed by a vortex and a shot that never arrives.
 */
#include "game/board/AimLine.h"
#include "game/board/BoardConfig.h"
#include "game/board/BoardModel.h"
#include "game/board/MatchOutcome.h"
#include "game/bubble/ProxyBubbleKinds.h"
#include "game/board/ShotFlight.h"
#include "game/board/ShotPrediction.h"
#include "game/board/SnapSearch.h"

#include "BoardPictures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const engine::Size kVisible{720, 1280};

BoardConfig configFor(bool story) { return story ? BoardConfig::story(kVisible) : BoardConfig::classic(kVisible, 0); }

// What a game screen does with the pieces, one frame at a time: fly, crush
// what the shot went through when it did not stop, snap, put the shot in,
// resolve.
struct SteppedShot {
    // Stays false when the flight reaches the frame limit or no free cell is found; landing and
    // outcome then keep their defaults.
    bool landed = false;
    BoardCell landing;
    // Positions after each step, in flight coordinates. The start point is not among them, so
    // countBounces takes it separately.
    std::vector<engine::Vec2> path;
    // Cells gone through over the whole flight, including those of the frame in which the shot
    // stops.
    std::vector<BoardCell> passed;
    MatchOutcome outcome;
};

// The board is taken by value: crushed cells and the landed shot change this copy, and the
// caller's board stays as predictShot saw it.
SteppedShot stepFrameByFrame(const BoardConfig& config, BoardModel board, const BubbleKinds& kinds, engine::Vec2 start,
                             engine::Vec2 direction, int shotType, float boardOffsetY) {
    SteppedShot shot;
    ShotFlight flight(config, start, direction);
    FlightFrame frame;
    // The limit of 500 frames ends the loop for a shot that never arrives; the check after the
    // loop then returns it as not landed.
    while (!flight.isFinished() && flight.frames() < 500) {
        frame = flight.step(board, kinds, boardOffsetY);
        shot.path.push_back(frame.position);
        shot.passed.insert(shot.passed.end(), frame.contact.passed.begin(), frame.contact.passed.end());
        // Crushed cells go before the next step, so the flight doesn't meet them again. In a frame
        // that ends in a contact this loop leaves them on the board, and the snap search below
        // sees them as they are.
        if (frame.contact.contact == ShotContact::None)
            for (const BoardCell& cell : frame.contact.passed) board.clear(cell);
    }
    if (!flight.isFinished()) return shot;
    // The flight moves in unscrolled coordinates while the snap search works on the board's own,
    // so the offset comes off y: with an offset of 500, a shot at y 900 is at 400 on the board.
    const SnapResult snap = findSnapCell(config, board, {frame.position.x, frame.position.y - boardOffsetY});
    if (!snap.found) return shot;
    shot.landed = true;
    shot.landing = snap.cell;
    // The shot must be on the board first: resolveLanding is given only the cell, not the type of
    // the shot.
    board.set(snap.cell, shotType);
    shot.outcome = resolveLanding(config, board, kinds, snap.cell);
    return shot;
}

// Drops the points and keeps the order, so comparing two results also compares the sequence in
// which cells are removed or fall. Points are compared through the total score.
std::vector<BoardCell> cellsOf(const std::vector<ScoredCell>& scored) {
    std::vector<BoardCell> cells;
    for (const ScoredCell& s : scored) cells.push_back(s.cell);
    return cells;
}

struct AgreeCase {
    const char* name;
    bool story;
    std::vector<std::string> picture;
    float startX;
    float rotation;  // degrees clockwise from straight up
    // How far the board is shifted along y against the flight's coordinates; 0 means the two
    // coincide.
    float boardOffsetY;
    int shotType;
    // What the case is there to exercise, checked on the stepped flight.
    bool bounces;
    bool removes;
    bool drops;
    bool passes;
};

// Counts reversals of horizontal movement between frames, which in these flights are wall bounces.
// From x 300 through 310 to 305 the moves are +10 and -5, their product is negative, and that
// makes one bounce.
int countBounces(const std::vector<engine::Vec2>& path, engine::Vec2 start) {
    int bounces = 0;
    float previous = 0;
    engine::Vec2 from = start;
    for (const engine::Vec2& p : path) {
        const float dx = p.x - from.x;
        // The first move is multiplied by 0 and can't count. A frame without sideways movement
        // also sets previous to 0, so a shot straight up gives no bounces.
        if (dx * previous < 0) ++bounces;
        previous = dx;
        from = p;
    }
    return bounces;
}

class ShotPredictionAgrees : public ::testing::TestWithParam<AgreeCase> {};

TEST_P(ShotPredictionAgrees, WithSteppingTheFlightFrameByFrameAndChangesNothing) {
    const AgreeCase& c = GetParam();
    const BoardConfig config = configFor(c.story);
    const ProxyBubbleKinds kinds;
    const BoardModel board = board_testing::boardFromRows(config.geometry.rows, config.geometry.cols, c.picture);
    const BoardModel before = board;
    const engine::Vec2 start{c.startX, 150};
    const engine::Vec2 dir = directionForRotation(c.rotation);

    const ShotPrediction prediction = predictShot(config, board, kinds, start, dir, c.shotType, c.boardOffsetY);
    EXPECT_EQ(board, before);
    const SteppedShot stepped = stepFrameByFrame(config, board, kinds, start, dir, c.shotType, c.boardOffsetY);

    // Nothing below means anything without a landing: the outcome would be a default one.
    ASSERT_TRUE(stepped.landed);
    // The case's flags are checked against the stepped flight, so a change of geometry that makes
    // a case miss its wall or its group fails here, and doesn't leave a table that tests less than
    // its names say.
    EXPECT_EQ(countBounces(stepped.path, start) > 0, c.bounces);
    EXPECT_EQ(stepped.outcome.removed, c.removes);
    EXPECT_EQ(!stepped.outcome.drops.empty(), c.drops);
    EXPECT_EQ(!stepped.passed.empty(), c.passes);
    EXPECT_TRUE(prediction.landed);
    EXPECT_FALSE(prediction.swallowed);
    EXPECT_EQ(prediction.landing, stepped.landing);
    // Compares the number of frames as well as each position, so a prediction that arrives at the
    // same cell by a longer or shorter flight fails.
    EXPECT_EQ(prediction.path, stepped.path);
    EXPECT_EQ(prediction.passed, stepped.passed);
    EXPECT_EQ(prediction.outcome.removed, stepped.outcome.removed);
    EXPECT_EQ(cellsOf(prediction.outcome.removals), cellsOf(stepped.outcome.removals));
    EXPECT_EQ(cellsOf(prediction.outcome.drops), cellsOf(stepped.outcome.drops));
    EXPECT_EQ(prediction.outcome.score, stepped.outcome.score);
    // The impact point is in board coordinates while the path is not, hence the offset; only the
    // case with an offset of 500 tells the two apart.
    EXPECT_EQ(prediction.impact, (engine::Vec2{stepped.path.back().x, stepped.path.back().y - c.boardOffsetY}));
}

// Positive rotations lean right and negative ones left. In the first case the G at (3, 3) hangs
// from the red at (2, 3) alone and falls once the shot completes that group. In the last, the reds
// around (1, 0) are joined into one group, so the G there loses its hold.
INSTANTIATE_TEST_SUITE_P(Shots, ShotPredictionAgrees,
                         ::testing::Values(AgreeCase{"ClassicStraightIntoAGroupWithDrops",
                                                     false,
                                                     {"RRRRGGGDDDL", "GRRGGDDLLL", "..RR", "...G"},
                                                     155.5f,
                                                     0,
                                                     0,
                                                     HongSe,
                                                     false,
                                                     true,
                                                     true,
                                                     false},
                                           AgreeCase{"ClassicOffTheRightWallIntoAGroup",
                                                     false,
                                                     {"RRRRGGGDDDL", "GRRGGDDLLLL", "....YY..LLL"},
                                                     360,
                                                     35,
                                                     0,
                                                     QianLanSe,
                                                     true,
                                                     true,
                                                     false,
                                                     false},
                                           AgreeCase{"ClassicOffTheLeftWallAMiss",
                                                     false,
                                                     {"RRRRGGGDDDL", "GRRGGDDLLLL", "....YY..LLL"},
                                                     300,
                                                     -38,
                                                     0,
                                                     HongSe,
                                                     true,
                                                     false,
                                                     false,
                                                     false},
                                           AgreeCase{"StoryThroughATransparentBubble",
                                                     true,
                                                     {"RRRRGGGDDDL", "GRRGGDDLLL", ".....T"},
                                                     360,
                                                     3,
                                                     0,
                                                     LvSe,
                                                     false,
                                                     false,
                                                     false,
                                                     true},
                                           AgreeCase{"StoryScrolledOffTheLeftWallWithADrop",
                                                     true,
                                                     {"RRRRGGGDDDL", "GRRGGDDLLL", "RR", "R"},
                                                     200,
                                                     -12,
                                                     500,
                                                     HongSe,
                                                     true,
                                                     true,
                                                     true,
                                                     false}),
                         [](const ::testing::TestParamInfo<AgreeCase>& info) { return std::string(info.param.name); });

// The shot at (0, 2) joins the reds at (0, 1) and (0, 0). Each removal is worth 10 more than the
// one before, 5 + 15 + 25 = 45, and the one drop adds 50, which makes 95. The G at (0, 3) is in
// the top row and stays.
TEST(ShotPrediction, AGroupOfThreeScoresItsRemovalsAndFiftyForEachDrop) {
    const BoardConfig config = configFor(false);
    const ProxyBubbleKinds kinds;
    // (1, 0) hangs from the two reds only; the shot goes up column 2 to the top.
    const BoardModel board = board_testing::boardFromRows(14, 11, {"RR.G", "D"});
    // Taken from the geometry so that the shot rises along the centre of column 2 whatever the
    // margins are.
    const float x = config.geometry.pointOf(0, 2).x;
    const ShotPrediction p = predictShot(config, board, kinds, {x, 150}, {0, 1}, HongSe);
    ASSERT_TRUE(p.landed);
    EXPECT_EQ(p.contact, ShotContact::Top);
    EXPECT_EQ(p.landing, (BoardCell{0, 2}));
    // The sizes are asserted, not just expected, because the lines below index into the lists.
    ASSERT_EQ(p.outcome.removals.size(), 3u);
    EXPECT_EQ(p.outcome.removals[0].points, 5);
    EXPECT_EQ(p.outcome.removals[1].points, 15);
    EXPECT_EQ(p.outcome.removals[2].points, 25);
    ASSERT_EQ(p.outcome.drops.size(), 1u);
    EXPECT_EQ(p.outcome.drops[0].cell, (BoardCell{1, 0}));
    EXPECT_EQ(p.outcome.drops[0].points, 50);
    EXPECT_EQ(p.outcome.score, 5 + 15 + 25 + 50);
}

TEST(ShotPrediction, AVortexSwallowsTheShotAndWhatHungFromItDrops) {
    const BoardConfig config = configFor(true);
    const ProxyBubbleKinds kinds;
    // The vortex (3, 3) hangs from the top through (2, 4), (1, 3) and (0, 4);
    // (4, 3) hangs from the vortex only. The shot passes right of (4, 3).
    const BoardModel board = board_testing::boardFromRows(35, 11, {"....R", "...G", "....G", "...V", "...D"});
    // 40 to the right of the vortex's centre is near enough to be caught. (4, 3) lies half a
    // column to the left of the vortex, so the shot clears it on the way up.
    const float x = config.geometry.pointOf(3, 3).x + 40;
    const ShotPrediction p = predictShot(config, board, kinds, {x, 150}, {0, 1}, HongSe);
    EXPECT_TRUE(p.swallowed);
    EXPECT_FALSE(p.landed);
    // The vortex is reported as a passed cell, not as a landing or a removal, so the score below
    // comes from the drop alone.
    EXPECT_EQ(p.passed, board_testing::cellsOf({{3, 3}}));
    EXPECT_TRUE(p.outcome.removals.empty());
    ASSERT_EQ(p.outcome.drops.size(), 1u);
    EXPECT_EQ(p.outcome.drops[0].cell, (BoardCell{4, 3}));
    EXPECT_EQ(p.outcome.score, config.scoring.dropped);
}

// A horizontal direction never brings the shot nearer to the top. The prediction then reports no
// contact and an empty path, so a caller must not read the last path point without checking.
TEST(ShotPrediction, AShotThatCannotArriveLandsNowhere) {
    const BoardConfig config = configFor(false);
    const ProxyBubbleKinds kinds;
    const BoardModel board(config.geometry);
    const ShotPrediction p = predictShot(config, board, kinds, {360, 150}, {1, 0}, HongSe);
    EXPECT_FALSE(p.landed);
    EXPECT_EQ(p.contact, ShotContact::None);
    EXPECT_TRUE(p.path.empty());
}

}  // namespace
