// The story field: its cells (kept in step with the model), the starting
// bubbles of the level file, the sparkle row along the top and the scrolling
// that keeps the lowest bubbles in reach.
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "game/bubble/Bubble.h"
#include "game/bubble/BubbleProxy.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"
#include "game/story/BubbleStoryLayer.h"
#include "game/story/StoryArt.h"

#include <cstdlib>

using engine::Vec2;

namespace {

// The lowest bubble may rest anywhere from 593 to 693 without a scroll. The comparisons are
// strict, so a board that has just been moved to either edge is not moved again.
constexpr float kBottomLow = 593.0f;
constexpr float kBottomHigh = 693.0f;
// Units per second: a scroll lasts its distance divided by this, so 150 units take half a second.
constexpr float kScrollSpeed = 300.0f;
constexpr int kScrollTag = 7401;

}  // namespace

Vec2 BubbleStoryLayer::getPointByRowAndCol(int row, int col) { return config_.geometry.pointOf(row, col); }

// Cells outside the geometry read as null, just like empty ones, so callers may probe any row and
// column without a check of their own.
Bubble* BubbleStoryLayer::getBubbleAt(int row, int col) {
    if (!config_.geometry.contains(row, col)) return nullptr;
    return board_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

float BubbleStoryLayer::getBoardOffsetY() const { return boardNode_ ? boardNode_->getPosition().y : 0.0f; }

// Writes the cell and its model entry together so that the two cannot drift apart. Null empties
// the cell. The bubble that was there before is neither removed from the scene nor told, so its
// row and col keep their old values.
void BubbleStoryLayer::putBubble(Bubble* bubble, int row, int col) {
    if (!config_.geometry.contains(row, col)) return;
    board_[static_cast<size_t>(row)][static_cast<size_t>(col)] = bubble;
    model_.set(row, col, bubble ? static_cast<int>(bubble->getType()) : BoardModel::kEmpty);
    if (!bubble) return;
    bubble->row = row;
    bubble->col = col;
    bubble->setFlag(config_.geometry.flagOf(row));
}

// Only the cell is emptied: the bubble stays under its parent node, and the caller decides what
// becomes of it.
Bubble* BubbleStoryLayer::takeBubble(int row, int col) {
    Bubble* bubble = getBubbleAt(row, col);
    if (bubble) putBubble(nullptr, row, col);
    return bubble;
}

// Row and col can be stale after takeBubble, and another bubble may hold that cell by now, so the
// cell is emptied only if it still holds this very bubble.
void BubbleStoryLayer::clearCellOf(Bubble* bubble) {
    if (bubble && getBubbleAt(bubble->row, bubble->col) == bubble) putBubble(nullptr, bubble->row, bubble->col);
}

// The argument is ignored; the cells come from the level data in gEnv. Without level data the
// field stays empty, with the old bubbles already gone.
void BubbleStoryLayer::initTheBoard(int) {
    for (auto& row : board_)
        for (Bubble*& cell : row)
            if (cell) {
                // The cell holds a plain pointer, so it is set to null along with the removal; the
                // model is cleared in one go after the loop.
                cell->removeFromParent();
                cell = nullptr;
            }
    model_.clearAll();
    if (!gEnv->pLevelData) return;
    int skipped = 0, firstSkipped = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            // The level data takes the column first, unlike the row-first calls in the rest of
            // this class.
            const int v = gEnv->pLevelData->getElementData(c, r);
            // Odd rows have one cell fewer: in row 1 the last column is skipped even if the level
            // names a kind there, in row 0 it is used.
            if (v == 0 || (r % 2 == 1 && c == kCols - 1)) continue;
            // Kinds without a bubble (pictures only, unknown numbers) leave the cell empty.
            if (!hasBubbleBehaviour(v)) {
                if (skipped++ == 0) firstSkipped = v;
                continue;
            }
            Bubble* bubble = Bubble::initWithType(static_cast<BubbleType>(v));
            // The order matters to postInit: by then the bubble has its cell, its flag and its
            // parent, but not yet its position.
            putBubble(bubble, r, c);
            boardNode_->addChild(bubble, kBoardZOrder);
            if (BubbleProxy* proxy = bubble->getProxy()) proxy->postInit();
            bubble->setPosition(getPointByRowAndCol(r, c));
        }
    if (skipped > 0)
        engine::logError("story: level %d has %d cells of kinds without a bubble (first: %d); they stay empty",
                         GameManage::selectLevel, skipped, firstSkipped);
}

// Thirteen sparkles stand 60 apart, 720 in all, centred on the screen: at a width of 768 they run
// from x 24 to 744. They hang on the board node and scroll with it.
void BubbleStoryLayer::initParticles() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const float x0 = visible.width / 2 - 360;
    const float y0 = config_.geometry.top + 6;
    topParticles_.clear();
    for (int i = 0; i < 13; ++i) {
        engine::Node* sparkle = StoryArt::createParticle("particle_1.plist");
        // Reported once by the reader; the other twelve would fail the same way.
        if (!sparkle) break;
        sparkle->setPosition(x0 + 60 * i, y0 + effectOffset[i]);
        boardNode_->addChild(sparkle, 200);
        topParticles_.push_back(sparkle);
    }
    placeCoverStrips();
}

// Can be called again after a size change: the two strips are created once, then only moved and
// shown or hidden. A narrow screen that never had them creates none.
void BubbleStoryLayer::placeCoverStrips() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const bool wide = visible.width > 768;
    if (!wide && coverStrips_.empty()) return;
    const float x0 = visible.width / 2 - 360;
    const float y0 = config_.geometry.top + 6;
    // Each strip sits 25 beyond the outermost sparkle on its side and shares its height offset. At
    // a width of 1024 that is x 127 and 897.
    const Vec2 places[2] = {Vec2(x0 - 25, y0 + effectOffset[0]), Vec2(x0 + 745, y0 + effectOffset[12])};
    for (int i = 0; i < 2; ++i) {
        if (coverStrips_.size() <= static_cast<size_t>(i)) {
            engine::Sprite* strip = engine::Sprite::create("zhedangtiao.png");
            strip->setAnchorPoint(Vec2(0.5f, 1.0f));
            // A child of the layer, not of the board node, so the strip stays put while the board
            // scrolls.
            addChild(strip, 10);
            coverStrips_.push_back(strip);
        }
        coverStrips_[i]->setPosition(places[i]);
        coverStrips_[i]->setVisible(wide);
    }
}

// Each sparkle starts 0.08 s after its left neighbour, which makes the pulse run along the row;
// the thirteenth starts 0.96 s after the first.
void BubbleStoryLayer::shineParticles(float delay) {
    for (size_t i = 0; i < topParticles_.size(); ++i)
        topParticles_[i]->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay + 0.08f * static_cast<float>(i)), engine::ScaleTo::create(0.06, 2.0f),
            engine::ScaleTo::create(0.1, 1.0f)));
}

// Adding 1 gives 1 to kColorCount and keeps out 0, which stands for an empty cell in the level
// data.
Bubble* BubbleStoryLayer::randomPaoPao() {
    return Bubble::initWithType(static_cast<BubbleType>(1 + lrand48() % kColorCount));
}

// Searches from the last row upwards, so the first bubble met is in the lowest occupied row. The
// cell's point ignores scrolling, hence the added board offset.
Vec2 BubbleStoryLayer::getBottomPos() {
    for (int r = kRows - 1; r >= 0; --r)
        for (int c = 0; c < kCols; ++c)
            if (getBubbleAt(r, c)) return getPointByRowAndCol(r, c) + Vec2(0, getBoardOffsetY());
    return Vec2();
}

// Stops a running scroll and plans a new one from where the board is now, so repeated calls do not
// add up. A lowest bubble at 500 gives a move of 93 up, lasting 0.31 s.
void BubbleStoryLayer::correctBubbleNodeUpValue() {
    const float y = getBottomPos().y;
    boardNode_->stopActionByTag(kScrollTag);
    if (y > 0 && y < kBottomLow) {
        const float d = kBottomLow - y;
        engine::Action* up = engine::MoveBy::create(d / kScrollSpeed, Vec2(0, d));
        up->setTag(kScrollTag);
        boardNode_->runAction(up);
        checkGameOver();
        return;
    }
    const float p = getBoardOffsetY();
    if (y > kBottomHigh && p > 0) {
        // Limited by the current offset so that the board never sinks below its unscrolled place:
        // with the lowest bubble at 800 the wish is 107, but an offset of 50 allows only 50.
        const float d = std::min(p, y - kBottomHigh);
        engine::Action* down = engine::MoveBy::create(d / kScrollSpeed, Vec2(0, -d));
        down->setTag(kScrollTag);
        boardNode_->runAction(down);
    }
    checkGameOver();
}
