/*
 * Follows a shot from launch to contact, starting with the circle test it rests on. Tables cover
 * the touch rule, straight flights to the top, wall bounces and single contacts; a sweep then
 * compares testContact with a plain scan of the whole board. Shots are given in screen
 * coordinates, and boardOffsetY is taken off before they are compared with cells. Flights are
 * stepped until isFinished, with a frame cap in the loops so that a missing contact cannot hang
 * the run.
 */
#include "game/board/BoardConfig.h"
#include "game/board/BoardModel.h"
#include "game/bubble/ProxyBubbleKinds.h"
#include "game/board/ShotFlight.h"
#include "game/board/SnapSearch.h"

#include "BoardPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const engine::Size kVisible{720, 1280};

struct CircleCase {
    const char* name;
    engine::Vec2 offset;  // shot centre relative to the cell centre
    // Taken off the sum of the radii. Two radii make 62, so a slack of 6 leaves a reach of 56,
    // that distance included; at 56.5 the circles are apart.
    float slack;
    bool collide;
};

class CircleCollisionTable : public ::testing::TestWithParam<CircleCase> {};

// A shot whose centre is higher than the cell's does not collide, even if the circles overlap:
// (40, 0) counts, (40, 0.5) and (0, 10) do not.
TEST_P(CircleCollisionTable, TouchesWithinTheRadiiButNeverFromAbove) {
    const CircleCase& c = GetParam();
    const engine::Vec2 cell{300, 800};
    EXPECT_EQ(circlesCollide(cell, kBubbleRadius, cell + c.offset, kBubbleRadius, c.slack), c.collide);
}

INSTANTIATE_TEST_SUITE_P(Circles, CircleCollisionTable,
                         ::testing::Values(CircleCase{"ClassicJustInside", {0, -56}, 6, true},
                                           CircleCase{"ClassicJustOutside", {0, -56.5f}, 6, false},
                                           CircleCase{"StoryJustInside", {0, -61.9f}, 0, true},
                                           CircleCase{"StoryJustOutside", {0, -62.1f}, 0, false},
                                           CircleCase{"SameHeightBeside", {40, 0}, 6, true},
                                           CircleCase{"SlightlyAboveBeside", {40, 0.5f}, 6, false},
                                           CircleCase{"AboveOverlapping", {0, 10}, 0, false}),
                         [](const ::testing::TestParamInfo<CircleCase>& info) { return std::string(info.param.name); });

struct ColumnCase {
    const char* name;
    bool story;
    int addNum;
    int col;
    // Height by which the board is raised on the screen; the shot has to climb that much further
    // to reach the top.
    float boardOffsetY;
};

class StraightUpShot : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(StraightUpShot, AnEmptyColumnLandsInRowZeroAtTheFirstFrameAboveTheTop) {
    const ColumnCase& c = GetParam();
    const BoardConfig config = c.story ? BoardConfig::story(kVisible) : BoardConfig::classic(kVisible, c.addNum);
    const ProxyBubbleKinds kinds;
    BoardModel board(config.geometry);
    // Bubbles in the other columns, far enough not to be touched.
    for (int col = 0; col < board.cols(); ++col)
        if (std::abs(col - c.col) > 1) board.set(0, col, HongSe);
    // Read from the geometry so that the shot goes up the middle of its column even where row 0 is
    // shifted.
    const float x = config.geometry.pointOf(0, c.col).x;
    ShotFlight flight(config, {x, 150}, {0, 1});
    ASSERT_TRUE(flight.isValid());
    FlightFrame frame;
    float lastY = 150;
    while (!flight.isFinished() && flight.frames() < 100) {
        lastY = flight.position().y;
        frame = flight.step(board, kinds, c.boardOffsetY);
        EXPECT_FALSE(frame.bounced);
        // Holds for the contact frame too: the shot is not pulled back to the limit it crossed.
        EXPECT_FLOAT_EQ(frame.position.y - lastY, kShotSpeed);
    }
    ASSERT_EQ(frame.contact.contact, ShotContact::Top);
    // lastY is the height before the final step, so these two checks show that the flight ended in
    // the first frame past the limit: the frame before was still at or under it.
    EXPECT_LE(lastY - c.boardOffsetY, config.topLimit);
    EXPECT_GT(frame.position.y - c.boardOffsetY, config.topLimit);
    // The snap search takes a board position, unlike step, so the offset has to come off here.
    const SnapResult snap = findSnapCell(config, board, {frame.position.x, frame.position.y - c.boardOffsetY});
    ASSERT_TRUE(snap.found);
    EXPECT_EQ(snap.cell, (BoardCell{0, c.col}));
}

INSTANTIATE_TEST_SUITE_P(Columns, StraightUpShot,
                         ::testing::Values(ColumnCase{"ClassicFirst", false, 0, 0, 0},
                                           ColumnCase{"ClassicMiddle", false, 0, 5, 0},
                                           ColumnCase{"ClassicLastShiftedRow0", false, 1, 10, 0},
                                           ColumnCase{"ClassicMiddleShiftedRow0", false, 1, 4, 0},
                                           ColumnCase{"StoryMiddle", true, 0, 6, 0},
                                           ColumnCase{"StoryScrolled", true, 0, 3, 400}),
                         [](const ::testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

struct BounceCase {
    const char* name;
    bool story;
    // Horizontal part of a unit direction; its sign chooses the wall met first. The vertical part
    // is derived from it, so 0.8 gives 0.6.
    float dirX;
};

class WallBounce : public ::testing::TestWithParam<BounceCase> {};

TEST_P(WallBounce, TurnsInTheFrameThatStartsWithinARadiusOfTheWall) {
    const BounceCase& c = GetParam();
    const BoardConfig config = c.story ? BoardConfig::story(kVisible) : BoardConfig::classic(kVisible, 0);
    const ProxyBubbleKinds kinds;
    const BoardModel board(config.geometry);
    const engine::Vec2 dir{c.dirX, std::sqrt(1 - c.dirX * c.dirX)};
    ShotFlight flight(config, {360, 150}, dir);
    const BoardGeometry& g = config.geometry;
    int bounces = 0;
    float dirX = dir.x;
    while (!flight.isFinished() && flight.frames() < 200) {
        // The bounce is decided by where the frame starts, not by where it ends, so the position
        // has to be saved before the step.
        const engine::Vec2 before = flight.position();
        const FlightFrame frame = flight.step(board, kinds);
        const bool nearWall = before.x > g.right - kBubbleRadius || before.x < g.left + kBubbleRadius;
        EXPECT_EQ(frame.bounced, nearWall) << "from " << before.x;
        if (frame.bounced) {
            ++bounces;
            EXPECT_FLOAT_EQ(frame.direction.x, -dirX);
        } else {
            EXPECT_FLOAT_EQ(frame.direction.x, dirX);
        }
        // Updated before the check below because a bouncing frame already moves in the new
        // direction: after a turn from 0.8, x changes by -0.8 times the speed.
        dirX = frame.direction.x;
        EXPECT_NEAR((frame.position - before).x, kShotSpeed * dirX, 1e-3);
    }
    // Without a bounce the checks in the loop would have proved nothing about turning.
    EXPECT_GE(bounces, 1);
    // Each bounce flips the sign, so an odd count leaves x opposed to the start and an even count
    // restores it.
    EXPECT_EQ(flight.direction().x * dir.x < 0, bounces % 2 == 1);
}

INSTANTIATE_TEST_SUITE_P(Walls, WallBounce,
                         ::testing::Values(BounceCase{"ClassicRight", false, 0.8f},
                                           BounceCase{"ClassicLeft", false, -0.9f},
                                           BounceCase{"StoryRight", true, 0.6f}, BounceCase{"StoryLeft", true, -0.75f}),
                         [](const ::testing::TestParamInfo<BounceCase>& info) { return std::string(info.param.name); });

struct ContactCase {
    const char* name;
    bool story;
    std::vector<std::string> picture;
    BoardCell near;  // shot placed relative to this cell's centre
    engine::Vec2 offset;
    float boardOffsetY;
    ShotContact contact;
    BoardCell hit;
    // In scan order, bottom row first and left to right. It is compared whatever the contact,
    // since a shot may pass one bubble and still hit another.
    std::vector<BoardCell> passed;
};

class ContactTable : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ContactTable, ReportsTheTouchedCellAndTheBubblesPassedThrough) {
    const ContactCase& c = GetParam();
    const BoardConfig config = c.story ? BoardConfig::story(kVisible) : BoardConfig::classic(kVisible, 0);
    const ProxyBubbleKinds kinds;
    const BoardModel board = board_testing::boardFromRows(config.geometry.rows, config.geometry.cols, c.picture);
    // pointOf gives board coordinates, so the offset is added to get the screen position
    // testContact expects; the same amount is passed along to be taken off again.
    const engine::Vec2 shot = config.geometry.pointOf(c.near) + c.offset + engine::Vec2{0, c.boardOffsetY};
    const ContactTest test = testContact(config, board, kinds, shot, c.boardOffsetY);
    EXPECT_EQ(test.contact, c.contact);
    if (c.contact == ShotContact::Bubble) {
        EXPECT_EQ(test.cell, c.hit);
    }
    EXPECT_EQ(test.passed, c.passed);
}

using board_testing::cellsOf;

// Offsets are chosen around the reach. Classic (0, -50) is within 56. Story (10, -58) is about
// 58.9 long, within 62, so it hits (2, 3) behind the transparent bubble. Classic (50, 5) is near
// enough at about 50.2 but lies above the cell's centre.
INSTANTIATE_TEST_SUITE_P(
    Contacts, ContactTable,
    ::testing::Values(
        ContactCase{"BelowACell", false, {"", "", "", ".R"}, {3, 1}, {0, -50}, 0, ShotContact::Bubble, {3, 1}, {}},
        ContactCase{"BesideAboveItsCentre", false, {"", "", "", ".R"}, {3, 1}, {50, 5}, 0, ShotContact::None, {}, {}},
        // Touching (2, 2) and (3, 2) at once: the scan from the bottom row finds (3, 2).
        ContactCase{
            "LowestRowWins", false, {"", "", ".RR", "..R"}, {3, 2}, {-31, -0.5f}, 0, ShotContact::Bubble, {3, 2}, {}},
        // Row 13's centre lies below the low limit of 0.33 H: nothing is tested there.
        ContactCase{"UnderTheLowLimit",
                    false,
                    {"", "", "", "", "", "", "", "", "", "", "", "", "", "...R"},
                    {13, 3},
                    {0, -20},
                    0,
                    ShotContact::None,
                    {},
                    {}},
        ContactCase{"ClassicStopsAtTransparent",
                    false,
                    {"", "", "", "...T"},
                    {3, 3},
                    {0, -40},
                    0,
                    ShotContact::Bubble,
                    {3, 3},
                    {}},
        ContactCase{"StoryPassesTransparent",
                    true,
                    {"", "", "", "...T"},
                    {3, 3},
                    {0, -40},
                    0,
                    ShotContact::None,
                    {},
                    cellsOf({{3, 3}})},
        ContactCase{"StoryPassesTwoInScanOrder",
                    true,
                    {"", "", "", "...TV"},
                    {3, 3},
                    {32, -10},
                    0,
                    ShotContact::None,
                    {},
                    cellsOf({{3, 3}, {3, 4}})},
        ContactCase{"StoryPassesThenHitsBehind",
                    true,
                    {"", "", "...R", "...T"},
                    {2, 3},
                    {10, -58},
                    0,
                    ShotContact::Bubble,
                    {2, 3},
                    cellsOf({{3, 3}})},
        ContactCase{"StoryScrolled",
                    true,
                    {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "....R"},
                    {20, 4},
                    {0, -40},
                    700,
                    ShotContact::Bubble,
                    {20, 4},
                    {}}),
    [](const ::testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.name); });

// Every cell tested, bottom row up and each row left to right: what the
// contact test must answer, however it narrows its scan.
ContactTest contactTestingEveryCell(const BoardConfig& config, const BoardModel& board, const BubbleKinds& kinds,
                                    engine::Vec2 shot, float boardOffsetY) {
    ContactTest test;
    // Compared on the screen, before the offset is taken off, while the top limit below is
    // compared on the board. Mixing the two up would change the answers once the board is
    // scrolled.
    if (shot.y < config.lowLimit) return test;
    const engine::Vec2 p{shot.x, shot.y - boardOffsetY};
    if (p.y > config.topLimit) {
        test.contact = ShotContact::Top;
        return test;
    }
    // The order decides the answer: with several blocking bubbles in reach, the lowest row and
    // then the leftmost column is reported.
    for (int r = board.rows() - 1; r >= 0; --r)
        for (int c = 0; c < board.cols(); ++c) {
            if (!board.occupied(r, c) ||
                !circlesCollide(config.geometry.pointOf(r, c), kBubbleRadius, p, kBubbleRadius, config.collisionSlack))
                continue;
            // A passed bubble is noted and the scan goes on, so a blocking one can still follow.
            // With shotsPassThrough off the same kinds stop the shot.
            if (config.shotsPassThrough && kinds.letsShotPass(board.at(r, c))) {
                test.passed.push_back({r, c});
                continue;
            }
            // Ends the scan, so pass-through bubbles later in the order are left out of passed
            // even if they are in reach.
            test.contact = ShotContact::Bubble;
            test.cell = {r, c};
            return test;
        }
    return test;
}

struct SweepCase {
    const char* name;
    bool story;
    float boardOffsetY;
};

class ContactSweep : public ::testing::TestWithParam<SweepCase> {};

// Shots every 7 x 5 units over the whole screen, against a field of plain,
// pass-through and swallowing bubbles with gaps: the answers, the touched
// cell and the bubbles passed in order, match testing every cell.
TEST_P(ContactSweep, AgreesWithTestingEveryCell) {
    const SweepCase& c = GetParam();
    const BoardConfig config = c.story ? BoardConfig::story(kVisible) : BoardConfig::classic(kVisible, 0);
    const ProxyBubbleKinds kinds;
    BoardModel board(config.geometry);
    const char* const kinds_[] = {"R", "T", "G", ".", "V", "D", "T", ".", "S", "Y", "."};
    // The index moves by 3 per column and 5 per row. As 11 is prime, eleven cells side by side
    // meet each entry once, and the next row starts elsewhere: row 0 begins R, gap, T and row 1
    // begins D, S, R.
    for (int r = 0; r < board.rows(); ++r)
        for (int col = 0; col < board.cols(); ++col)
            board.set(r, col, board_testing::kindOf(kinds_[(r * 5 + col * 3) % 11][0]));
    int touched = 0, passed = 0;
    for (float y = -40; y < kVisible.height + 40; y += 5)
        for (float x = config.geometry.left - 40; x < config.geometry.right + 40; x += 7) {
            // Adding the offset keeps the tested board positions the same when scrolled. At 700
            // the lowest shot is at 660 on the screen, so the low limit cuts off less of the
            // board.
            const engine::Vec2 shot{x, y + c.boardOffsetY};
            const ContactTest want = contactTestingEveryCell(config, board, kinds, shot, c.boardOffsetY);
            const ContactTest got = testContact(config, board, kinds, shot, c.boardOffsetY);
            // ASSERT ends the sweep at the first mismatch instead of repeating it over thousands
            // of positions.
            ASSERT_EQ(got.contact, want.contact) << "at " << x << ", " << y;
            if (want.contact == ShotContact::Bubble) {
                ASSERT_EQ(got.cell, want.cell) << "at " << x << ", " << y;
                ++touched;
            }
            ASSERT_EQ(got.passed, want.passed) << "at " << x << ", " << y;
            passed += want.passed.empty() ? 0 : 1;
        }
    // The sweep reached the field and, on the story board, its pass-through bubbles.
    EXPECT_GT(touched, 100);
    // A classic shot stops at the bubbles a story shot passes, so the count stays at zero there.
    if (c.story) {
        EXPECT_GT(passed, 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, ContactSweep,
                         ::testing::Values(SweepCase{"Classic", false, 0}, SweepCase{"Story", true, 0},
                                           SweepCase{"StoryScrolled", true, 700}),
                         [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

TEST(ShotFlight, ADirectionThatDoesNotClimbNeverMoves) {
    const BoardConfig config = BoardConfig::classic(kVisible, 0);
    const ProxyBubbleKinds kinds;
    const BoardModel board(config.geometry);
    // The first three have no upward part. The last one has, with y = 1, but its x is NaN, so a
    // check on y alone would let it through.
    const engine::Vec2 directions[] = {{1, 0}, {0.6f, -0.8f}, {0, 0}, {std::nanf(""), 1}};
    for (const engine::Vec2& d : directions) {
        ShotFlight flight(config, {360, 150}, d);
        EXPECT_FALSE(flight.isValid());
        // Stepping an invalid flight must leave both the position and the frame count as they
        // were.
        const FlightFrame frame = flight.step(board, kinds);
        EXPECT_EQ(frame.position, (engine::Vec2{360, 150}));
        EXPECT_EQ(flight.frames(), 0);
    }
}

TEST(ShotFlight, StopsAtTheFirstContactAndStaysThere) {
    const BoardConfig config = BoardConfig::classic(kVisible, 0);
    const ProxyBubbleKinds kinds;
    const BoardModel board = board_testing::boardFromRows(14, 11, {"", "", "", "", ".....R"});
    ShotFlight flight(config, {config.geometry.pointOf(4, 5).x, 150}, {0, 1});
    FlightFrame frame;
    while (!flight.isFinished() && flight.frames() < 100) frame = flight.step(board, kinds);
    ASSERT_EQ(frame.contact.contact, ShotContact::Bubble);
    EXPECT_EQ(frame.contact.cell, (BoardCell{4, 5}));
    const engine::Vec2 stopped = flight.position();
    const int frames = flight.frames();
    // A step after the end must have no effect, so one step too many cannot carry the shot away
    // from its contact.
    flight.step(board, kinds);
    EXPECT_EQ(flight.position(), stopped);
    EXPECT_EQ(flight.frames(), frames);
}

}  // namespace
