/*
 * Plays one level from opening the story screen to its end and reports the outcome. Each play gets
 * its own object, which seeds the random numbers, opens the scene and then alternates between
 * choosing an aim, sending touches and stepping frames until the launcher is ready or the level is
 * decided. Game time moves only through the stepped frames, so every wait is a bounded frame count
 * and a screen that stalls becomes a problem text in the result. Setting the TESSARINE_BOT_TRACE
 * environment variable prints the decisions and the field to stderr.
 */
#include "tools/levels/LevelBot.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/core/ScriptRunner.h"
#include "engine/scene/Scene.h"
#include "game/bubble/Bubble.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"
#include "game/story/BubbleStoryLayer.h"
#include "game/story/LevelData.h"
#include "tools/levels/AimChoice.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// Limits that turn a stuck screen into a reported problem instead of a hang.
constexpr int kStartFrames = 60 * 20;
constexpr int kShotFrames = 60 * 30;
constexpr int kEndFrames = 60 * 90;
// Tested before each shot, so a level still open after 400 fired shots ends as a problem.
constexpr int kMaxShots = 400;
// Counted at 60 frames a second, as the other limits are written, 24 frames are 0.4 s, a little
// more than the 0.3 s a freed creature takes to count.
constexpr int kRescueFrames = 24;

// The state of a single play. It keeps references to the level store and the picture folder, so it
// must not outlive the LevelBot that made it.
class Play {
public:
    Play(LevelData& levels, int level, long seed, const std::string& pictureDir)
        : levels_(levels), pictureDir_(pictureDir) {
        result_.level = level;
        result_.seed = seed;
    }

    BotResult run() {
        // Seeds the drand48 family before the level is loaded and the scene is made, so numbers
        // drawn there from that family repeat for the same seed.
        srand48(result_.seed);
        GameManage::selectLevel = result_.level;
        levels_.loadLevelData(result_.level);
        engine::Director& director = engine::Director::getInstance();
        director.replaceScene(BubbleStoryLayer::scene());
        // The new scene gets frames to come up before its layer is looked for. The cast below
        // gives null both for a missing layer and for one of another type.
        loop_.stepFrames(2);
        layer_ = dynamic_cast<BubbleStoryLayer*>(gEnv->pStoryLayer);
        if (!layer_) return fail("the story screen did not open");
        if (!until([this] { return ready() || ended(); }, kStartFrames)) return fail("the first shot never came");
        if (!pictureDir_.empty()) {
            const std::string file = pictureDir_ + "/level-" + std::to_string(result_.level) + "-seed-" +
                                     std::to_string(result_.seed) + ".png";
            if (!director.saveScreenshot(file)) return fail("cannot save the picture " + file);
        }

        // The level may already have ended while waiting for the first shot; then no shot is fired
        // and the outcome is read straight away.
        while (!ended()) {
            if (result_.shots >= kMaxShots) return fail("too many shots");
            takeShot();
            // takeShot returns nothing and reports trouble through the problem text, so it has to
            // be looked at after each call.
            if (!result_.problem.empty()) return result_;
            if (!until([this] { return ready() || ended(); }, kShotFrames))
                return fail("the launcher was not ready again after shot " + std::to_string(result_.shots));
            // A freed creature counts 0.3 s after its bubble went: look before shooting again.
            if (!ended()) until([this] { return ended(); }, kRescueFrames);
            if (std::getenv("TESSARINE_BOT_TRACE")) {
                const BoardModel& m = layer_->getBoardModel();
                // The field after the shot, one row a line (kinds; "." for empty).
                for (int r = 0; r < m.rows(); ++r) {
                    std::string line;
                    // Stays false for a row without bubbles, which is then left out of the trace.
                    bool any = false;
                    for (int c = 0; c < m.cols(); ++c) {
                        any = any || m.occupied(r, c);
                        line += m.occupied(r, c) ? std::to_string(m.at(r, c)) + " " : ". ";
                    }
                    if (any) std::fprintf(stderr, "   %2d: %s\n", r, line.c_str());
                }
            }
        }
        result_.won = layer_->getIsSuccess();
        if (result_.won) {
            // The bonus throws and the falling field score too: wait for the result popup.
            if (!until([this] { return hasChild("StoryModeGameSuccessLayer"); }, kEndFrames))
                return fail("no result popup after the level was won");
            // The score is cut off at 0 before the unsigned cast, since -1 would turn into
            // 4294967295 and look like a top score. The 1 added below makes the lowest result of a
            // win one star, while a lost level keeps 0.
            result_.score = layer_->getLevelScore();
            result_.stars =
                1 + levelStarFor(static_cast<uint32_t>(std::max(result_.score, 0)), layer_->getStarThresholds());
        } else {
            result_.score = layer_->getLevelScore();
        }
        return result_;
    }

private:
    // The launcher takes a shot and its bubble sits still in place (a swap
    // leaves shooting allowed while the two bubbles jump).
    bool ready() const {
        // The launcher must allow shooting with nothing in flight, and the bubble must be less
        // than 0.5 units from its resting place: 0.3 away counts as still, 0.5 does not.
        if (!layer_->shootingAllowed() || layer_->isShotFlying()) return false;
        const Bubble* shot = layer_->getReadyBubble();
        return shot && shot->getPosition().distance(layer_->getReadyBubblePos()) < 0.5f;
    }
    bool ended() const { return layer_->getIsSuccess() || layer_->getIsGameOver(); }

    // Tests the condition before each step, so one that already holds costs no frames, and once
    // more after the last step. With a limit of 24 there are up to 24 steps and 25 tests.
    bool until(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            loop_.stepFrames(1);
        }
        return done();
    }

    // Looks at the layer's direct children only, comparing type names as text.
    bool hasChild(const char* typeName) const {
        for (engine::Node* child : layer_->getChildren())
            if (std::string(child->getTypeName()) == typeName) return true;
        return false;
    }

    // The aims from the launcher over the field as it is now.
    AimSearch searchAims() const {
        // The launcher must hold a bubble here; takeShot checks that before each search.
        const engine::Vec2 start = layer_->getReadyBubble()->getPosition();
        return AimSearch(layer_->getBoardConfig(), layer_->getBoardModel(), layer_->getKinds(), start,
                         layer_->getBoardOffsetY());
    }

    // Sends a whole touch at one point, with a frame after each phase so the screen can react to
    // began, moved and ended separately. Three frames have passed when it returns.
    void touch(engine::Vec2 at) {
        engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
        events.dispatchTouchBegan(0, at);
        loop_.stepFrames(1);
        events.dispatchTouchMoved(0, at);
        loop_.stepFrames(1);
        events.dispatchTouchEnded(0, at);
        loop_.stepFrames(1);
    }

    void tapNode(engine::Node* node) {
        // Half the content size is the node's centre in its own coordinates, (40, 30) for a node
        // of 80 x 60, which is then turned into the world position a touch needs.
        const engine::Size& size = node->getContentSize();
        touch(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }

    // Rates the ready bubble and the waiting one, swaps if the latter does better, then touches
    // the chosen aim. It returns once the touch is sent; waiting for the flight to finish is left
    // to run.
    void takeShot() {
        Bubble* shot = layer_->getReadyBubble();
        if (!shot) {
            result_.problem = "no bubble in the launcher";
            return;
        }
        AimCandidate aim, other;
        {
            // Both bubbles are rated on the same flights.
            AimSearch search = searchAims();
            aim = search.best(shot->getType());
            if (Bubble* wait = layer_->getWaitBubble()) other = search.best(wait->getType());
        }
        // Swap when the wait bubble does better, through the swap button.
        if (layer_->getWaitBubble()) {
            // The search finds visible nodes only, so a hidden button means no swap and the ready
            // bubble is shot.
            engine::Node* swap = engine::ScriptRunner::findVisibleNodeByName(
                engine::Director::getInstance().getRunningScene(), "btnswap");
            if (swap && other.value.betterThan(aim.value)) {
                const int leftBeforeSwap = layer_->getLeftBubbleCount();
                tapNode(swap);
                if (std::getenv("TESSARINE_BOT_TRACE"))
                    std::fprintf(stderr, "swap: shots left %d -> %d, flying %d\n", leftBeforeSwap,
                                 layer_->getLeftBubbleCount(), layer_->isShotFlying() ? 1 : 0);
                if (!until([this] { return this->ready() || ended(); }, kShotFrames)) {
                    result_.problem = "the swap did not end";
                    return;
                }
                // The aim is searched again because the launcher now holds the other bubble.
                // Should the level have ended meanwhile with an empty launcher, the earlier aim is
                // kept.
                if (layer_->getReadyBubble()) aim = searchAims().best(layer_->getReadyBubble()->getType());
            }
        }
        if (std::getenv("TESSARINE_BOT_TRACE"))
            std::fprintf(stderr, "shot %d: kind %d at (%.0f, %.0f) -> %s (%d, %d) goals %d cleared %d low %d\n",
                         result_.shots + 1, layer_->getReadyBubble()->getType(), aim.touch.x, aim.touch.y,
                         aim.value.lands ? "lands" : "fails", aim.prediction.landing.row, aim.prediction.landing.col,
                         aim.value.goals, aim.value.cleared, aim.value.lowestRow);
        if (std::getenv("TESSARINE_BOT_TRACE")) {
            const BoardGeometry& g = layer_->getBoardConfig().geometry;
            bool bank = false;
            // A path point whose centre lies within a bubble's radius plus 1 unit of a side wall
            // counts as a bounce.
            for (const engine::Vec2& at : aim.prediction.path)
                bank = bank || at.x <= g.left + kBubbleRadius + 1 || at.x >= g.right - kBubbleRadius - 1;
            if (bank) std::fprintf(stderr, "  (off a wall)\n");
        }
        const int leftBefore = layer_->getLeftBubbleCount();
        touch(aim.touch);
        // The touch did nothing only if all three signs agree: no bubble in flight, the same
        // number left and a launcher still ready. A flight that ended within the touch's three
        // frames still shows in the count.
        if (!layer_->isShotFlying() && layer_->getLeftBubbleCount() == leftBefore && ready()) {
            result_.problem = "the screen did not fire at the chosen aim";
            return;
        }
        // Counts fired bubbles only; a swap adds nothing.
        ++result_.shots;
    }

    // Keeps what was gathered so far, so a failed play still reports its level, seed and shots.
    BotResult fail(const std::string& why) {
        result_.problem = why;
        return result_;
    }

    LevelData& levels_;
    const std::string& pictureDir_;
    // Null until run has found the layer; the other methods use it without a check.
    BubbleStoryLayer* layer_ = nullptr;
    engine::HeadlessLoop loop_;
    BotResult result_;
};

}  // namespace

BotResult LevelBot::play(int level, long seed) { return Play(levels_, level, seed, pictureDir_).run(); }
