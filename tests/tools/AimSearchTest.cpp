#include "tools/levels/AimChoice.h"

#include "game/board/AimLine.h"
#include "game/board/BoardConfig.h"
#include "game/bubble/BubbleType.h"
#include "game/bubble/ProxyBubbleKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const engine::Size kVisible{720, 1280};

// Every aim flown and rated on its own, the first of equal ones kept: the
// search's answers for any kind must be these.
AimCandidate oneAimAtATime(const BoardConfig& config, const BoardModel& board, const BubbleKinds& kinds,
                           engine::Vec2 start, int shotType, float boardOffsetY) {
    AimCandidate best;
    bool any = false;
    for (const AimTouch& aim : aimTouches(config, start, 0.5f)) {
        AimCandidate candidate;
        candidate.touch = aim.touch;
        candidate.direction = aim.direction;
        candidate.prediction = predictShot(config, board, kinds, start, candidate.direction, shotType, boardOffsetY);
        candidate.value = rateShot(config, board, candidate.prediction);
        if (!any || candidate.value.betterThan(best.value)) {
            best = candidate;
            any = true;
        }
    }
    return best;
}

std::vector<BoardCell> cellsOf(const std::vector<ScoredCell>& scored) {
    std::vector<BoardCell> cells;
    for (const ScoredCell& s : scored) cells.push_back(s.cell);
    return cells;
}

struct FieldCase {
    const char* name;
    // Kinds repeated over the field, cell (r, c) taking entry (r * 5 + c * 3) % size.
    std::vector<int> pattern;
    int rows;
    float boardOffsetY;
};

class AimSearchAgrees : public ::testing::TestWithParam<FieldCase> {};

// Several shot kinds rated on one search (one kind asked twice): the same
// touch, value, landing and outcome as flying and rating each aim on its own.
TEST_P(AimSearchAgrees, WithRatingEveryAimOnItsOwn) {
    const FieldCase& c = GetParam();
    const BoardConfig config = BoardConfig::story(kVisible);
    const ProxyBubbleKinds kinds;
    BoardModel board(config.geometry);
    for (int r = 0; r < c.rows; ++r)
        for (int col = 0; col < board.cols(); ++col)
            board.set(r, col, c.pattern[static_cast<size_t>(r * 5 + col * 3) % c.pattern.size()]);
    int landed = 0;
    // Launchers across the screen's width, so many different aims win.
    for (float x : {230.0f, 330.0f, 360.0f, 410.0f, 500.0f}) {
        const engine::Vec2 start{x, 0.1f * kVisible.height};
        AimSearch search(config, board, kinds, start, c.boardOffsetY);
        for (int shotType : {HongSe, LvSe, HuangSe, ZiSe, HongSe}) {
            SCOPED_TRACE("launcher at " + std::to_string(x) + ", kind " + std::to_string(shotType));
            const AimCandidate want = oneAimAtATime(config, board, kinds, start, shotType, c.boardOffsetY);
            const AimCandidate got = search.best(shotType);
            EXPECT_EQ(got.touch, want.touch);
            EXPECT_EQ(got.direction, want.direction);
            EXPECT_EQ(got.value.deadly, want.value.deadly);
            EXPECT_EQ(got.value.lands, want.value.lands);
            EXPECT_EQ(got.value.urgent, want.value.urgent);
            EXPECT_EQ(got.value.germs, want.value.germs);
            EXPECT_EQ(got.value.goals, want.value.goals);
            EXPECT_EQ(got.value.cleared, want.value.cleared);
            EXPECT_EQ(got.value.group, want.value.group);
            EXPECT_EQ(got.value.lowestRow, want.value.lowestRow);
            EXPECT_EQ(got.prediction.landing, want.prediction.landing);
            EXPECT_EQ(got.prediction.path, want.prediction.path);
            EXPECT_EQ(got.prediction.passed, want.prediction.passed);
            EXPECT_EQ(cellsOf(got.prediction.outcome.removals), cellsOf(want.prediction.outcome.removals));
            EXPECT_EQ(cellsOf(got.prediction.outcome.drops), cellsOf(want.prediction.outcome.drops));
            EXPECT_EQ(got.prediction.outcome.score, want.prediction.outcome.score);
            landed += want.value.lands ? 1 : 0;
        }
    }
    EXPECT_GT(landed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, AimSearchAgrees,
    ::testing::Values(FieldCase{"PlainColours", {HongSe, LvSe, HuangSe, ZiSe, QianLanSe, HongSe, LvSe}, 9, 0},
                      // Transparent bubbles are crushed on the way, so flights resolve on different boards.
                      FieldCase{"PassThroughAndGaps", {HongSe, TouMing, LvSe, -1, HuangSe, TouMing, ZiSe}, 12, 0},
                      // Mostly transparent: what a shot crushes on its way decides what drops.
                      FieldCase{"ThroughTransparentToTheSameCell", {TouMing, HongSe, TouMing, TouMing, LvSe, TouMing}, 10, 0},
                      FieldCase{"VortexStoneBombAndGoals",
                                {HongSe, XuanWo, LvSe, ShiTou, Bomb, HongSe_JieJiu, ZiSe, ShanDian, HongSe, -1, LvSe},
                                14, 0},
                      // Skulls and starred glass are rated by what a flight passed: one passed in
                      // the last frame stays on the board that another flight lands on too.
                      FieldCase{"SkullsStarredGlassClocksAndGerms",
                                {HongSe, Dead, TouMing_WithStar, LvSe, TouMing, DaoJiShi4, Dead, HuangSe, FenLie, TouMing},
                                12, 0},
                      FieldCase{"TallFieldScrolled", {HongSe, LvSe, TouMing, HuangSe, ZiSe, -1, HongSe}, 30, 900}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

}  // namespace
