/*
 * Examines one level and gathers a readable line for each problem, going on after a fault so that
 * one run shows as many as possible. checkLevel() first walks the raw cells, then copies the field
 * to a board to look for loose bubbles, then counts goals, and last reads the settings. The field
 * must already be loaded, because the level number picks only the settings record and not the
 * field.
 */
#include "game/story/LevelDataCheck.h"

#include "game/board/BoardConfig.h"
#include "game/board/BoardModel.h"
#include "game/board/MatchOutcome.h"
#include "game/bubble/BubbleType.h"
#include "game/bubble/ProxyBubbleKinds.h"

namespace {

std::string cellName(int row, int col) { return "row " + std::to_string(row) + " column " + std::to_string(col); }

// The launcher codes a level may script: the seven colours and 7 for a random one.
constexpr uint32_t kLastReadyCode = 7;

}  // namespace

// The range test relies on the order of the enum: a kind placed between the two ends counts as a
// goal as well.
bool isRescueGoalType(int type) {
    return (type >= HongSe_JieJiu && type <= ChengSe_JieJiu) || type == MuTou_WithStar || type == TouMing_WithStar ||
           type == BingKuai_WithStar;
}

// Odd rows are one bubble shorter, so their column 10 is skipped. Of the 35 * 11 = 385 cells, 17
// are left out and 368 can count.
int countRescueGoals(const LevelData& data) {
    int goals = 0;
    for (int row = 0; row < LevelData::kRows; ++row)
        for (int col = 0; col < LevelData::kCols; ++col)
            if (!(row % 2 == 1 && col == LevelData::kCols - 1) && isRescueGoalType(data.getElementData(col, row)))
                ++goals;
    return goals;
}

LevelFaults checkLevel(const LevelData& data, int level) {
    LevelFaults faults;
    int bubbles = 0;
    for (int row = 0; row < LevelData::kRows; ++row)
        for (int col = 0; col < LevelData::kCols; ++col) {
            const int type = data.getElementData(col, row);
            if (type == 0) continue;
            // Misplaced bubbles are counted too. A field with a single bubble at row 1, column 10
            // is therefore reported as misplaced and without goals, but not as empty.
            ++bubbles;
            if (row % 2 == 1 && col == LevelData::kCols - 1)
                faults.lines.push_back(cellName(row, col) + ": odd rows hold 10 bubbles, this one is never placed");
            else if (!hasBubbleBehaviour(type))
                faults.lines.push_back(cellName(row, col) + ": kind " + std::to_string(type) + " has no behaviour");
        }
    // Bubbles the story board would not hold (nothing links them to the top
    // row or a stone-like kind) drop at the first shot.
    if (bubbles > 0) {
        const BoardConfig config = BoardConfig::story(engine::Size(720, 1280));
        BoardModel board(config.geometry);
        for (int row = 0; row < LevelData::kRows; ++row)
            for (int col = 0; col < LevelData::kCols; ++col) {
                const int type = data.getElementData(col, row);
                // Cells that are never placed stay off the board, so they cannot hold up a
                // neighbour in the search for drops.
                if (type != 0 && !(row % 2 == 1 && col == LevelData::kCols - 1)) board.set(row, col, type);
            }
        const ProxyBubbleKinds kinds;
        // The search runs on the starting field with no shot made, so whatever it returns was
        // loose from the beginning.
        for (const ScoredCell& drop : findDrops(config, board, kinds))
            faults.lines.push_back(cellName(drop.cell.row, drop.cell.col) +
                                   ": hangs from nothing, drops at the first shot");
    }
    // An empty field has no goals either; the else keeps it to one line.
    if (bubbles == 0)
        faults.lines.push_back("the field is empty");
    else if (countRescueGoals(data) == 0)
        faults.lines.push_back("no rescue goals: the level cannot be won");

    const StageData* stage = data.getStageData(level);
    // The checks below all read the record, so this is the one fault that ends the run early.
    if (!stage) {
        faults.lines.push_back("level number outside 0.." + std::to_string(LevelData::kMaxLevel));
        return faults;
    }
    // readLevelConfig() sets levelId only in records it fills, so an id that differs from the
    // index means no entry was read for this level.
    if (stage->levelId != level) faults.lines.push_back("no entry among the level settings");
    if (stage->stepLimit <= 0) faults.lines.push_back("no shots (\"steplimit\")");
    // A zero top score gets its own line and skips the order test. That test is strict: 100, 100,
    // 300 is a fault.
    if (stage->threeStar == 0)
        faults.lines.push_back("no three-star score (\"threestar\")");
    else if (!(stage->oneStar > 0 && stage->oneStar < stage->twoStar && stage->twoStar < stage->threeStar))
        faults.lines.push_back("star thresholds not increasing: " + std::to_string(stage->oneStar) + ", " +
                               std::to_string(stage->twoStar) + ", " + std::to_string(stage->threeStar));
    // Places are reported from 1, so index 0 reads as place 1.
    for (size_t i = 0; i < stage->readyBubbles.size(); ++i)
        if (stage->readyBubbles[i] > kLastReadyCode)
            faults.lines.push_back("\"readybubbles\" code " + std::to_string(stage->readyBubbles[i]) + " at place " +
                                   std::to_string(i + 1) + " is not 0..7");
    return faults;
}
