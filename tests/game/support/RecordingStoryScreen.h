/*
 * Keeps a grid of bubble pointers beside a board node and answers the bubbles' calls without
 * running any game rule. A test places bubbles, triggers them, then compares the log, the copied
 * colour changes and the counters with what it expects. Requests for an action append a line of
 * text and at most set a flag, counter or list entry, while position, cell and count queries leave
 * no line. Step listeners hear of a shot only when the test calls step().
 */
#pragma once
// A story screen that keeps a board of bubbles and writes down every call the
// bubbles make, so their reactions can be checked without the real screen.
#include "engine/scene/Node.h"
#include "game/bubble/Bubble.h"
#include "game/bubble/BubbleEvent.h"
#include "game/bubble/BubbleProxy.h"
#include "game/bubble/FallEffect.h"
#include "game/bubble/StepChangeListener.h"
#include "game/bubble/StoryScreen.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace game_testing {

class RecordingStoryScreen : public StoryScreen {
public:
    RecordingStoryScreen() : board_(engine::Node::create()) {
        board_->retain();
        for (auto& row : cells_)
            for (auto& cell : row) cell = nullptr;
    }
    ~RecordingStoryScreen() override {
        // Detaches the bubbles even when someone else still holds the board node, since release()
        // alone would then leave them attached.
        board_->removeAllChildren();
        board_->release();
    }

    /// "name" or "name:args" for every call, in order.
    std::vector<std::string> log;

    /// Puts an existing bubble into a cell (row, col and Flag set as the story board does).
    void place(Bubble* b, int row, int col) {
        // row and col index cells_ directly, so both must lie on the story board. Even rows get
        // the flag true; these are the rows getPointByRowAndCol does not shift.
        b->row = row;
        b->col = col;
        b->setFlag(row % 2 == 0);
        cells_[row][col] = b;
        board_->addChild(b, 30);
    }
    /// A new bubble of `type` in a cell.
    Bubble* put(BubbleType type, int row, int col) {
        Bubble* b = Bubble::initWithType(type);
        place(b, row, col);
        return b;
    }

    void push2ChangeColorArray(BubbleChange2Color& change) override {
        // The log names only the new type; the copy in changes keeps the whole request for closer
        // checks.
        log.push_back("change:" + std::to_string(change.newType));
        changes.push_back(change);
    }
    void push2PendingCrushArray(Bubble* b) override {
        log.push_back("pendingCrush");
        b->isPendingCrush = true;
    }
    void playArmatureEffect(const char* file, const engine::Vec2& at, const char* movement, bool onBoard,
                            float scale) override {
        char text[160];
        // Scale gets two decimals and the position none, so scale 1 at (383, 1043) ends in
        // ":1.00@383,1043".
        std::snprintf(text, sizeof text, "effect:%s:%s:%s:%.2f@%.0f,%.0f", file, movement, onBoard ? "board" : "layer",
                      scale, at.x, at.y);
        log.push_back(text);
    }
    engine::Vec2 getPointByRowAndCol(int row, int col) override {
        // Odd rows sit 31 further right: row 1, column 5 gives x = 5 * 64 + 32 + 31 = 383 and y =
        // 1100 - 57 = 1043.
        return engine::Vec2(static_cast<float>(col * 64 + 32 + (row % 2) * 31), static_cast<float>(1100 - row * 57));
    }
    Bubble* getBubbleAt(int row, int col) override {
        // Cells off the board answer null just as empty ones do, so a bubble at the edge can ask
        // for its neighbours too.
        if (row < 0 || row >= kStoryBoardRows || col < 0 || col >= kStoryBoardCols) return nullptr;
        return cells_[row][col];
    }
    void flySomeEffect(Bubble*, bool bonus) override { log.push_back(bonus ? "fly:plus" : "fly:minus"); }
    void bombBubble(Bubble*) override { log.push_back("bomb"); }
    void bubbleBlastRow(Bubble*) override { log.push_back("blastRow"); }
    void bubbleBlastWithColor(Bubble*, int type) override { log.push_back("blastColor:" + std::to_string(type)); }
    void direct_CrushBubble(Bubble*) override { log.push_back("directCrush"); }
    void spawnBubbleAround(Bubble*) override { log.push_back("spawnAround"); }
    void sendEvent2SideBubbles(Bubble*, BubbleEvent& e) override {
        log.push_back("side:" + std::to_string(e.kind) + ":" + std::to_string(e.args[0].asInt()));
    }
    void AddStepChangeListener(StepChangeListener* l) override {
        log.push_back("addStep");
        // A repeated call is logged again, but the listener is kept once and so hears each step
        // once.
        if (std::find(listeners.begin(), listeners.end(), l) == listeners.end()) listeners.push_back(l);
    }
    void RemoveStepChangeListener(StepChangeListener* l) override {
        log.push_back("removeStep");
        listeners.erase(std::remove(listeners.begin(), listeners.end(), l), listeners.end());
    }
    void subPendingJieJiuCount() override {
        log.push_back("subPending");
        --pending;
    }
    void showGameSuccessLayer() override { log.push_back("showGameSuccessLayer"); }
    engine::Node* getBoardNode() override { return board_; }
    int getPendingJieJiuCount() const override { return pending; }
    void setPendingJieJiuCount(int count) override { pending = count; }
    int getAllJieJiuCount() const override { return all; }
    void setAllJieJiuCount(int count) override { all = count; }
    void setEffectPending(bool p) override {
        log.push_back(p ? "effectPending:true" : "effectPending:false");
        effectPending = p;
    }
    Bubble* getReadyBubble() override { return readyBubble; }

    /// Tells every registered listener that a shot was made.
    void step() {
        // Walks a copy because OnStep may add or remove listeners, which would invalidate
        // iterators into the live list. One removed during the round is still called, so it must
        // outlive the round.
        const std::vector<StepChangeListener*> now = listeners;
        for (StepChangeListener* l : now) l->OnStep();
    }

    int pending = 0;
    int all = 0;
    bool effectPending = false;
    Bubble* readyBubble = nullptr;
    std::vector<StepChangeListener*> listeners;
    std::vector<BubbleChange2Color> changes;

private:
    engine::Node* board_;
    Bubble* cells_[kStoryBoardRows][kStoryBoardCols];
};

}  // namespace game_testing
