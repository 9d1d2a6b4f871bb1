// The level bot's aim choice on small story fields, with the real board
// engine and the real bubble kinds: what it must never do (fly through a
// skull) and what it must put first (a quick clock, a germ, a starred glass).
#include "tools/levels/AimChoice.h"

#include "game/board/AimLine.h"
#include "game/bubble/BubbleType.h"
#include "game/bubble/ProxyBubbleKinds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Field = std::function<int(int row, int col)>;

constexpr engine::Vec2 kLauncher{360.0f, 180.0f};

struct Board {
    BoardConfig config = BoardConfig::story(engine::Size(720, 1280));
    BoardModel model{config.geometry};
    ProxyBubbleKinds kinds;

    explicit Board(const Field& field) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < config.geometry.cols; ++c)
                if (const int type = field(r, c); type != 0 && !(r % 2 == 1 && c == config.geometry.cols - 1))
                    model.set(r, c, type);
    }
    AimCandidate best(int shot) const { return bestAim(config, model, kinds, kLauncher, shot, 0.0f); }
    /// True when some aim's shot flies through a cell of kind `type` and frees a goal.
    bool someAimThrough(int type, int shot) const {
        for (float degrees = -64.0f; degrees <= 64.0f; degrees += 0.5f) {
            const ShotPrediction p =
                predictShot(config, model, kinds, kLauncher, directionForRotation(degrees), shot, 0.0f);
            bool through = false;
            for (const BoardCell& cell : p.passed) through = through || model.at(cell) == type;
            if (through && rateShot(config, model, p).goals > 0) return true;
        }
        return false;
    }
};

// A red goal between reds on the top row, wood either side and a row of skulls
// under it: the only way to the goal is through a skull.
int goalBehindSkulls(int r, int c) {
    if (r == 0) return (c >= 4 && c <= 6) ? (c == 5 ? HongSe_JieJiu : HongSe) : MuTou;
    if (r == 1) return (c >= 2 && c <= 7) ? Dead : 0;
    return 0;
}

// Wood along the top and a starred glass bubble under it.
int starredGlassUnderWood(int r, int c) {
    if (r == 0) return MuTou;
    return (r == 1 && c == 4) ? TouMing_WithStar : 0;
}

// Left: a red goal beside a red. Right: a four-step clock hanging from two reds.
int goalOrQuickClock(int r, int c) {
    if (r == 0) return c == 0 ? HongSe : c == 1 ? HongSe_JieJiu : (c == 8 || c == 9) ? HongSe : MuTou;
    return (r == 1 && c == 8) ? DaoJiShi4 : 0;
}

// Left: a big red group. Right: a germ hanging from two reds.
int bigGroupOrGerm(int r, int c) {
    if (r == 0) return c <= 3 ? HongSe : (c == 8 || c == 9) ? HongSe : MuTou;
    if (r == 1) return c <= 2 ? HongSe : c == 8 ? FenLie : 0;
    return 0;
}

struct Case {
    const char* name;
    Field field;
    std::function<void(const Board&, const AimCandidate&)> expect;
};

TEST(AimChoice, PutsTheLevelsDangersAndStarsFirst) {
    const Case cases[] = {
        {"never through a skull", goalBehindSkulls,
         [](const Board& board, const AimCandidate& best) {
             ASSERT_TRUE(board.someAimThrough(Dead, HongSe)) << "the field offers a goal through a skull";
             EXPECT_FALSE(best.value.deadly);
             for (const BoardCell& cell : best.prediction.passed) EXPECT_NE(board.model.at(cell), Dead);
         }},
        {"a starred glass flown through is a goal", starredGlassUnderWood,
         [](const Board& board, const AimCandidate& best) {
             EXPECT_TRUE(best.value.lands);
             EXPECT_EQ(best.value.goals, 1);
             bool throughStar = false;
             for (const BoardCell& cell : best.prediction.passed)
                 throughStar = throughStar || board.model.at(cell) == TouMing_WithStar;
             EXPECT_TRUE(throughStar);
         }},
        {"a quick clock before a goal", goalOrQuickClock,
         [](const Board&, const AimCandidate& best) {
             EXPECT_EQ(best.value.urgent, 1);
             EXPECT_EQ(best.value.goals, 0) << "the goal is on the other side";
         }},
        {"a germ before a bigger group", bigGroupOrGerm,
         [](const Board&, const AimCandidate& best) {
             EXPECT_EQ(best.value.germs, 1);
             EXPECT_LT(best.value.cleared, 7) << "the left group is the bigger one";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Board board(c.field);
        c.expect(board, board.best(HongSe));
    }
}

}  // namespace
