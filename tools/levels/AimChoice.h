#pragma once
#include "engine/base/Math.h"
#include "game/board/BoardConfig.h"
#include "game/board/BoardModel.h"
#include "game/board/BubbleKinds.h"
#include "game/board/ShotPrediction.h"

#include <map>
#include <tuple>
#include <vector>

/// How good one predicted shot is for the bot, compared in this order: not
/// flying through a death bubble (that ends the level), landing, four-step
/// clocks removed (one left standing ends the level within four shots), rescue
/// goals freed, germs removed (each grows the field every shot), then bubbles
/// removed plus dropped, then (for a shot that stays) the size of the
/// same-colour group it builds, then the field kept low (the lowest occupied
/// row after the shot, smaller is better).
struct AimValue {
    bool deadly = false;
    bool lands = false;
    int urgent = 0;
    int goals = 0;
    int germs = 0;
    int cleared = 0;
    int group = 0;
    int lowestRow = 0;

    /// True when this value is strictly better than `other`.
    bool betterThan(const AimValue& other) const;
};

/// One aim the bot may take: the touch that fires it and the shot's direction.
struct AimTouch {
    engine::Vec2 touch;
    engine::Vec2 direction;
};

/// The aims the bot tries from `start`, from the left: rotations from -64° to
/// 64° in `stepDegrees`, each touch placed on its aiming ray inside the board's
/// width and the touch band the screen accepts.
std::vector<AimTouch> aimTouches(const BoardConfig& config, engine::Vec2 start, float stepDegrees);

/// A candidate aim: the touch that fires it, the shot's direction and what it does.
struct AimCandidate {
    engine::Vec2 touch;
    engine::Vec2 direction;
    ShotPrediction prediction;
    AimValue value;
};

/// Rates a predicted shot of kind `shotType` on `board`. Besides the removals
/// and drops the board engine predicts, a landing next to a bomb counts the
/// goals within its two-step blast and one next to a lightning bubble the
/// goals of its row, since those go off when a shot lands beside them; a
/// starred glass bubble the shot flies through is a goal freed.
AimValue rateShot(const BoardConfig& config, const BoardModel& board, const ShotPrediction& prediction);
/// The same for a flight whose landing resolved to `outcome` (the prediction's own outcome unused).
AimValue rateShot(const BoardConfig& config, const BoardModel& board, const ShotPrediction& prediction,
                  const MatchOutcome& outcome);

/// The best of the aims from `start` for a shot of kind `shotType` (rotations
/// from -64° to 64° in `stepDegrees`), touches placed on the aiming ray inside
/// the accepted touch band; the first of equal ones (from the left) wins.
/// No candidate lands when every aim fails.
AimCandidate bestAim(const BoardConfig& config, const BoardModel& board, const BubbleKinds& kinds, engine::Vec2 start,
                     int shotType, float boardOffsetY, float stepDegrees = 0.5f);

/// The aims of `bestAim` from one launcher position over one board, flown once
/// and then rated for any shot kind: a shot's flight and the cell it takes do
/// not depend on its kind, and what it does follows from where it lands.
/// `best(kind)` gives exactly what `bestAim` gives for that kind. The board
/// and the kinds passed in must outlive the search and stay unchanged.
class AimSearch {
public:
    AimSearch(const BoardConfig& config, const BoardModel& board, const BubbleKinds& kinds, engine::Vec2 start,
              float boardOffsetY, float stepDegrees = 0.5f);

    AimCandidate best(int shotType);

private:
    struct Aim {
        engine::Vec2 touch;
        engine::Vec2 direction;
        /// The flight alone (no outcome); `landingBoard` indexes the board it resolves on.
        ShotPrediction flight;
        int landingBoard = -1;
    };
    struct LandingBoard {
        /// Cells (row-major indices) the flight crushed.
        std::vector<int> crushed;
        BoardModel work;
    };
    struct Landing {
        MatchOutcome outcome;
    };

    /// The index of `work` among the landing boards (`crushedNothing`: the flight passed no bubble).
    int landingBoardFor(const BoardModel& work, bool crushedNothing);
    const Landing& landingFor(const Aim& aim, int shotType);

    BoardConfig config_;
    const BoardModel& board_;
    const BubbleKinds& kinds_;
    std::vector<Aim> aims_;
    std::vector<LandingBoard> landingBoards_;
    /// By shot kind, landing board and landing cell.
    std::map<std::tuple<int, int, int>, Landing> landings_;
};
