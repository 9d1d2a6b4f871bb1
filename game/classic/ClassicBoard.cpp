// The classic board's cells and rows: the starting rows, the saved board,
// the launcher's first pair and the new rows pushed in at the top.
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "game/state/GameManage.h"
#include "game/bubble/Bubble.h"
#include "game/classic/BubbleClassicLayer.h"
#include "game/classic/ClassicArt.h"

#include <vector>

using engine::Vec2;

namespace {

constexpr int kBoardZOrder = 30;
constexpr int kQueueZOrder = 202;
constexpr int kStartRows = 4;

}  // namespace

// Cells outside the board read as empty, so takeBubble can be given one and simply returns null.
Bubble* BubbleClassicLayer::getBubbleAt(int row, int col) const {
    if (row < 0 || row >= kRows || col < 0 || col >= kCols) return nullptr;
    return board_[row][col];
}

// Keeps board_, model_ and the bubble's own row, col and flag in step; changing just one of them
// would let matching and the screen disagree. The cell must be in range, as it is not checked
// here. Position and parent stay the caller's work.
void BubbleClassicLayer::putBubble(Bubble* bubble, int row, int col) {
    board_[row][col] = bubble;
    model_.set(row, col, bubble->getType());
    bubble->row = row;
    bubble->col = col;
    bubble->setFlag(config_.geometry.flagOf(row));
}

// Empties the cell in both board_ and model_ but leaves the node on screen, so a removed bubble
// can still play its delayed pop or drop, and a shifted one can be put into another cell.
Bubble* BubbleClassicLayer::takeBubble(int row, int col) {
    Bubble* bubble = getBubbleAt(row, col);
    if (!bubble) return nullptr;
    board_[row][col] = nullptr;
    model_.clear({row, col});
    return bubble;
}

// The row parity is held twice, in the saved static and in the geometry that places the cells;
// setting both here keeps them equal.
void BubbleClassicLayer::setAddNum(int addNum) {
    GameManage::addNum = addNum;
    config_.geometry.setAddNum(addNum);
}

void BubbleClassicLayer::removeAllBubbles() {
    // Gathered first, because removeFromParent changes the child list being walked. Going by
    // children rather than board_ also catches the queue pair and bubbles already taken from their
    // cells but still popping or dropping.
    std::vector<Bubble*> bubbles;
    for (engine::Node* child : getChildren())
        if (auto* bubble = dynamic_cast<Bubble*>(child)) bubbles.push_back(bubble);
    for (Bubble* bubble : bubbles) bubble->removeFromParent();
    for (auto& row : board_) row.fill(nullptr);
    model_.clearAll();
    readyBubble_ = nullptr;
    waitBubble_ = nullptr;
}

Bubble* BubbleClassicLayer::makeQueueBubble(BubbleType type, Vec2 position) {
    Bubble* bubble = Bubble::initWithType(type);
    bubble->setPosition(position);
    addChild(bubble, kQueueZOrder);
    return bubble;
}

void BubbleClassicLayer::initTheBoard(int) {
    setAddNum(0);
    score_ = 0;
    // Adding nothing still refreshes the score label, which would otherwise keep the old total.
    addScore(0);
    for (auto& row : board_) row.fill(nullptr);
    model_.clearAll();
    for (int row = 0; row < kStartRows; ++row)
        for (int col = 0; col < kCols; ++col) {
            Bubble* bubble = Bubble::initWithType(ClassicArt::randomPlainColor());
            putBubble(bubble, row, col);
            addChild(bubble, kBoardZOrder);
            const Vec2 centre = config_.geometry.pointOf(row, col);
            // The x is already final, so the entrance is a purely vertical slide: row 0 starts at
            // 300, row 3 at 300 - 186 = 114.
            bubble->setPosition(centre.x, 300.0f - 62.0f * static_cast<float>(row));
            // Every entrance holds the launcher while it starts; the first to
            // end (column 0, after 0.4 s) frees it.
            bubble->runAction(engine::Sequence::create(engine::CallFunc::create([this] { canShoot_ = false; }),
                                                       engine::MoveTo::create(0.4 + 0.1 * col, centre),
                                                       engine::CallFunc::create([this] { canShoot_ = true; })));
        }
}

// The geometry must already hold the saved parity, since flags and positions are worked out from
// it and nothing here sets it.
void BubbleClassicLayer::initTheBoardFromArchieve() {
    for (auto& row : board_) row.fill(nullptr);
    model_.clearAll();
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col) {
            const int type = GameManage::playerMatrixData[row][col];
            if (type == BoardModel::kEmpty) continue;
            if (!hasBubbleBehaviour(type)) {
                engine::logError("saved classic board: cell %d,%d holds %d, which is no bubble; left empty", row, col,
                                 type);
                continue;
            }
            Bubble* bubble = Bubble::initWithType(static_cast<BubbleType>(type));
            putBubble(bubble, row, col);
            bubble->setPosition(config_.geometry.pointOf(row, col));
            addChild(bubble, kBoardZOrder);
        }
}

void BubbleClassicLayer::initReadyBubbleFromArchieve() {
    const int saved = GameManage::nowPlayerData.readyType;
    BubbleType type = ClassicArt::randomPlainColor();
    // Below 1 means no type was saved, so the random colour stands and no error is logged.
    if (saved >= 1) {
        if (hasBubbleBehaviour(saved))
            type = static_cast<BubbleType>(saved);
        else
            engine::logError("saved classic ready bubble %d is no bubble; dealing a random one", saved);
    }
    readyBubble_ = makeQueueBubble(type, readyBubblePos_);
}

void BubbleClassicLayer::initWaitBubbleFromArchieve() {
    // The wait type counts only when a ready type was saved with it.
    const int saved = GameManage::nowPlayerData.waitType;
    BubbleType type = ClassicArt::randomPlainColor();
    if (GameManage::nowPlayerData.readyType >= 1) {
        if (hasBubbleBehaviour(saved))
            type = static_cast<BubbleType>(saved);
        else
            engine::logError("saved classic wait bubble %d is no bubble; dealing a random one", saved);
    }
    waitBubble_ = makeQueueBubble(type, waitBubblePos_);
}

void BubbleClassicLayer::initReadyBubble() {
    readyBubble_ = makeQueueBubble(ClassicArt::randomPlainColor(), readyBubblePos_);
}

void BubbleClassicLayer::initWaitBubble() {
    waitBubble_ = makeQueueBubble(ClassicArt::randomPlainColor(), waitBubblePos_);
}

bool BubbleClassicLayer::checkOver() const {
    for (int col = 0; col < kCols; ++col)
        if (model_.occupied(kRows - 1, col)) return true;
    return false;
}

void BubbleClassicLayer::addNewRow() {
    // The row parity flips first, so every bubble keeps its x as it moves down.
    setAddNum(GameManage::addNum == 0 ? 1 : 0);
    // The allowance shrinks by one with each new row and then starts again: 3 becomes 2, while 1
    // would become 0, which is below 1, so it returns to kAllowance.
    rowInterval_ = rowInterval_ - 1 < 1 ? kAllowance : rowInterval_ - 1;
    leftCount_ = rowInterval_;
    setLeftBubbleCount();

    // Only called while the last row is empty, so nothing is pushed off.
    for (int row = kRows - 2; row >= 0; --row)
        for (int col = 0; col < kCols; ++col) {
            // Rows are walked from the bottom up, so the cell below is already empty when this
            // bubble moves into it; going top down would overwrite bubbles not yet moved.
            Bubble* bubble = takeBubble(row, col);
            if (!bubble) continue;
            putBubble(bubble, row + 1, col);
            // An unfinished slide or ripple would pull the bubble back towards its old cell.
            bubble->stopAllActions();
            bubble->runAction(engine::MoveTo::create(0.2, config_.geometry.pointOf(row + 1, col)));
        }

    for (int col = 0; col < kCols; ++col) {
        Bubble* bubble = Bubble::initWithType(ClassicArt::randomPlainColor());
        putBubble(bubble, 0, col);
        bubble->setPosition(config_.geometry.pointOf(0, col));
        bubble->setScale(0.2f);
        bubble->runAction(engine::ScaleTo::create(0.36, 1.0f));
        addChild(bubble, kBoardZOrder);
    }

    // Half a second lets the 0.2 s shift and the 0.36 s growth finish before the game can end.
    runLater(0.5f, [this] {
        if (checkOver()) gameOver(true);
    });
}

void BubbleClassicLayer::runLater(float delay, const std::function<void()>& step) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(step)));
}
