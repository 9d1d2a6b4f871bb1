// The classic screen by keys, a controller and the hovering mouse: a key shot
// lands and scores as a touch released at the same angle, the held turn
// speeds up and stops at the touch's angle limits, the line follows the key
// aim and comes back for the next bubble, the "can shoot" conditions, swap
// by keys, and the mouse aiming on hover.
#include "ClassicFixture.h"
#include "engine/core/KeyCode.h"

#include <cmath>
#include <vector>

namespace {

using classic_testing::ClassicTest;
using engine::KeyCode;

class ClassicKeysTest : public ClassicTest {
protected:
    /// Four rows in which no two neighbours share a colour and a fifth of
    /// pairs (colours 1, 2, 3, 1, 2, 3 two by two); red (1) ready; score 100.
    void openFiveRows() {
        saveGame([](int row, int col) { return row < 4 ? threeColour(row, col) : row == 4 ? 1 + (col / 2) % 3 : -1; },
                 100, 5, 5, 1, 2);
        srand48(classic_testing::kSeed);
        open();
        ASSERT_TRUE(settle());
    }
    void hold(KeyCode key, int frames) {
        dispatcher().dispatchKey(key, true);
        step(frames);
        dispatcher().dispatchKey(key, false);
        step(1);
    }
    void press(KeyCode key) { hold(key, 1); }
    bool hasAimLine() const { return layer->getChildByTag(BubbleClassicLayer::kAimLineTag) != nullptr; }
};

TEST_F(ClassicKeysTest, AKeyShotLandsAndScoresAsATouchReleasedAtTheSameAngle) {
    struct Case {
        const char* name;
        std::vector<std::pair<KeyCode, int>> holds;  // key and frames held, in order
        KeyCode fire;
    };
    const Case cases[] = {
        {"straight up", {}, KeyCode::Space},
        {"a little right, pad A", {{KeyCode::Right, 9}}, KeyCode::PadA},
        {"left with D then A", {{KeyCode::D, 20}, {KeyCode::A, 50}}, KeyCode::Up},
        {"far right off the wall", {{KeyCode::PadRight, 35}}, KeyCode::Space},
        {"held to the left limit", {{KeyCode::Left, 240}}, KeyCode::Space},
    };
    int scoring = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openFiveRows();
        const BoardModel before = layer->getBoardModel();
        for (const auto& [key, frames] : c.holds) hold(key, frames);
        const float degrees = layer->getKeyAimRotation();
        const ShotPrediction predicted = predict(touchAt(degrees));
        press(c.fire);
        ASSERT_TRUE(layer->isShotFlying() || layer->getPendingRemovals() > 0 || layer->getBoardModel() != before)
            << "the key shot left";
        ASSERT_TRUE(settle());
        const BoardModel byKeys = layer->getBoardModel();
        const int keyScore = layer->getScore();
        ASSERT_TRUE(predicted.landed);
        if (!predicted.outcome.removed) {
            EXPECT_TRUE(byKeys.occupied(predicted.landing)) << "landed where predicted";
        }
        if (keyScore > 100) ++scoring;

        // The same game again, fired by a touch released at that angle.
        openFiveRows();
        ASSERT_EQ(layer->getBoardModel(), before);
        tap(touchAt(degrees));
        ASSERT_TRUE(settle());
        EXPECT_EQ(layer->getBoardModel(), byKeys);
        EXPECT_EQ(layer->getScore(), keyScore);
    }
    EXPECT_GT(scoring, 0) << "at least one of the shots removed a group";
}

TEST_F(ClassicKeysTest, AHeldKeyTurnsFasterTheLongerItIsHeldAndStopsAtTheTouchLimits) {
    openFiveRows();
    EXPECT_FLOAT_EQ(layer->getKeyAimRotation(), 0.0f);
    hold(KeyCode::Right, 15);
    const float quarter = layer->getKeyAimRotation();
    EXPECT_GT(quarter, 0.0f);
    hold(KeyCode::Left, 15);
    EXPECT_NEAR(layer->getKeyAimRotation(), 0.0f, 1e-3f) << "a new press starts slow again";
    hold(KeyCode::Right, 30);
    EXPECT_GT(layer->getKeyAimRotation(), 2.2f * quarter) << "twice as long turns more than twice as far";
    EXPECT_LT(layer->getKeyAimRotation(), BubbleClassicLayer::kKeyTurnMax * 0.5f);

    for (KeyCode key : {KeyCode::Right, KeyCode::Left}) {
        hold(key, 300);
        const float limit = BubbleClassicLayer::keyAimLimit();
        EXPECT_FLOAT_EQ(std::fabs(layer->getKeyAimRotation()), limit);
        EXPECT_TRUE(isAimAccepted(directionForRotation(layer->getKeyAimRotation())));
        EXPECT_FALSE(isAimAccepted(directionForRotation(limit + 0.2f)));
    }
    // Both held: no turn.
    const float before = layer->getKeyAimRotation();
    dispatcher().dispatchKey(KeyCode::Left, true);
    dispatcher().dispatchKey(KeyCode::Right, true);
    step(20);
    dispatcher().dispatchKey(KeyCode::Left, false);
    dispatcher().dispatchKey(KeyCode::Right, false);
    EXPECT_FLOAT_EQ(layer->getKeyAimRotation(), before);
}

TEST_F(ClassicKeysTest, TheLineFollowsTheKeyAimAndComesBackForTheNextBubble) {
    openFiveRows();
    EXPECT_FALSE(hasAimLine());
    hold(KeyCode::Right, 10);
    ASSERT_TRUE(hasAimLine()) << "the line shows as during a drag";
    engine::Node* line = layer->getChildByTag(BubbleClassicLayer::kAimLineTag);
    ASSERT_FALSE(line->getChildren().empty());
    const engine::Vec2 firstDot = line->getChildren().front()->getPosition() - layer->getReadyBubblePos();
    EXPECT_NEAR(aimRotation(firstDot, engine::Vec2()), layer->getKeyAimRotation(), 0.5f);
    step(30);
    EXPECT_TRUE(hasAimLine()) << "it stays when the key is let go";

    press(KeyCode::Space);
    EXPECT_FALSE(hasAimLine()) << "the shot takes the line away";
    ASSERT_TRUE(settle());
    step(2);
    EXPECT_TRUE(hasAimLine()) << "the next bubble shows it again";

    // A touch hands aiming back to the finger.
    pressAt(layer->getReadyBubblePos() + engine::Vec2(0, 400));
    EXPECT_FALSE(layer->isKeyAiming());
}

TEST_F(ClassicKeysTest, KeysFollowTheCanShootRulesAndSwapLikeTheButton) {
    openFiveRows();
    // Swap by every swap key; each waits for the last jump to finish, as the button does.
    for (KeyCode key : {KeyCode::Tab, KeyCode::Down, KeyCode::PadX, KeyCode::PadLeftShoulder, KeyCode::PadRightShoulder}) {
        SCOPED_TRACE(engine::keyCodeName(key));
        Bubble* ready = layer->getReadyBubble();
        Bubble* waiting = layer->getWaitBubble();
        press(key);
        EXPECT_EQ(layer->getReadyBubble(), waiting);
        EXPECT_EQ(layer->getWaitBubble(), ready);
        press(key);
        EXPECT_EQ(layer->getReadyBubble(), waiting) << "no second swap while the first one jumps";
        ASSERT_TRUE(settle());
        step(20);
    }

    // One shot at a time: fire again during the flight changes nothing.
    press(KeyCode::Space);
    ASSERT_TRUE(layer->isShotFlying());
    Bubble* flying = layer->getReadyBubble();
    dispatcher().dispatchKey(KeyCode::Tab, true);
    dispatcher().dispatchKey(KeyCode::Tab, false);
    EXPECT_EQ(layer->getReadyBubble(), flying) << "no swap during a flight";
    ASSERT_TRUE(settle());

    // Under a popup the keys do not shoot.
    press(KeyCode::Escape);
    ASSERT_TRUE(layer->hasPopup());
    ASSERT_EQ(pauseOwners.size(), 1u);
    press(KeyCode::Space);
    EXPECT_FALSE(layer->isShotFlying());
}

TEST_F(ClassicKeysTest, TheHoveringMouseAimsAndAClickFiresWhereItPoints) {
    openFiveRows();
    const engine::Vec2 over = touchAt(-20);
    dispatcher().dispatchMouseMoved(layer->convertToWorldSpace(over));
    step(1);
    ASSERT_TRUE(hasAimLine());
    EXPECT_FALSE(layer->isShotFlying());

    // Below the band (the launcher's height) the line goes.
    dispatcher().dispatchMouseMoved(layer->convertToWorldSpace(layer->getReadyBubblePos()));
    EXPECT_FALSE(hasAimLine());

    // Back over the board, then a click there: the shot is the touch's at that point.
    dispatcher().dispatchMouseMoved(layer->convertToWorldSpace(over));
    const ShotPrediction predicted = predict(over);
    tap(layer->convertToWorldSpace(over));
    ASSERT_TRUE(layer->isShotFlying());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(predicted.landed);
    if (!predicted.outcome.removed) {
        EXPECT_TRUE(layer->getBoardModel().occupied(predicted.landing));
    }

    // Keys carry on from where the mouse pointed.
    dispatcher().dispatchMouseMoved(layer->convertToWorldSpace(touchAt(30)));
    press(KeyCode::Right);
    EXPECT_NEAR(layer->getKeyAimRotation(), 30.0f, 1.5f);
}

}  // namespace
