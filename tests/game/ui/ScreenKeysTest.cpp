// The title and the pause popup by keys and a controller, over the real
// screens: the focus moves between the title's buttons and presses them, the
// pause popup opens on the back key, takes every key press from the game
// below, resumes or replays through its focus and closes on a back key.
#include "engine/ui/FocusRing.h"
#include "game/ui/ClassicScreensFixture.h"

#include <string>

namespace {

using game_testing::ClassicScreensTest;
using engine::KeyCode;

class ScreenKeysTest : public ClassicScreensTest {
protected:
    void key(KeyCode code) {
        engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
        events.dispatchKey(code, true);
        step(1);
        events.dispatchKey(code, false);
        step(1);
    }
    static std::string focusedName(engine::ui::FocusRing* ring) {
        return ring && ring->getFocused() ? ring->getFocused()->getName() : "none";
    }
};

TEST_F(ScreenKeysTest, TheTitleFocusMovesBetweenItsButtonsAndPressesThem) {
    MainMenuLayer* title = showTitle();
    ASSERT_NE(title, nullptr);
    engine::ui::FocusRing* ring = title->getFocusRing();
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->isShowing()) << "no frame before a key";
    key(KeyCode::Up);
    EXPECT_TRUE(ring->isShowing());
    EXPECT_EQ(focusedName(ring), "btnclassic") << "the first key shows the classic button";
    key(KeyCode::PadUp);
    EXPECT_EQ(focusedName(ring), "btnmusic") << "the nearest button above";
    const bool musicWas = GameManage::MusicOn;
    key(KeyCode::Return);
    EXPECT_NE(GameManage::MusicOn, musicWas) << "Return presses the music switch";
    key(KeyCode::PadA);
    EXPECT_EQ(GameManage::MusicOn, musicWas);
    EXPECT_TRUE(platform->calls().empty() || platform->calls().back() != "showExit") << "Return is no back key here";

    key(KeyCode::Down);
    EXPECT_EQ(focusedName(ring), "btnclassic");
    key(KeyCode::Return);
    EXPECT_NE(find<BubbleClassicLayer>(), nullptr) << "the classic game opened";
}

TEST_F(ScreenKeysTest, ThePausePopupTakesTheKeysAndResumesOrReplaysThroughItsFocus) {
    BubbleClassicLayer* classic = openClassic();
    ASSERT_NE(classic, nullptr);
    ASSERT_TRUE(settle(classic));
    key(KeyCode::PadStart);
    GamePauseLayer* popup = find<GamePauseLayer>();
    ASSERT_NE(popup, nullptr) << "start pauses";
    engine::ui::FocusRing* ring = popup->getFocusRing();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isShowing()) << "opened by a key: the focus shows at once";
    EXPECT_EQ(focusedName(ring), "btncontinue");

    // The game below hears no key press: no shot, no swap, no turn.
    Bubble* ready = classic->getReadyBubble();
    key(KeyCode::Space);
    key(KeyCode::Tab);
    EXPECT_FALSE(classic->isShotFlying());
    EXPECT_EQ(classic->getReadyBubble(), ready);
    key(KeyCode::Left);
    EXPECT_FLOAT_EQ(classic->getKeyAimRotation(), 0.0f);
    EXPECT_EQ(focusedName(ring), "btnhome") << "the nearest button that way, down to the left";
    key(KeyCode::Up);
    EXPECT_EQ(focusedName(ring), "btnreplay");
    key(KeyCode::Up);
    EXPECT_EQ(focusedName(ring), "btncontinue");

    key(KeyCode::Down);
    EXPECT_EQ(focusedName(ring), "btnreplay");
    key(KeyCode::Up);
    key(KeyCode::PadA);
    EXPECT_EQ(find<GamePauseLayer>(), nullptr) << "continue by the focus";
    key(KeyCode::Space);
    EXPECT_TRUE(classic->isShotFlying()) << "the game takes keys again";
    ASSERT_TRUE(settle(classic));

    // Replay through the focus: a new game in place.
    key(KeyCode::Escape);
    popup = find<GamePauseLayer>();
    ASSERT_NE(popup, nullptr);
    key(KeyCode::Down);
    ASSERT_EQ(focusedName(popup->getFocusRing()), "btnreplay");
    key(KeyCode::Return);
    EXPECT_EQ(find<GamePauseLayer>(), nullptr);
    EXPECT_EQ(find<BubbleClassicLayer>(), classic);
    EXPECT_FALSE(classic->getBoardTouched()) << "a new game";
}

}  // namespace
