#pragma once
// The real classic screen with the real pause popup linked in, on small
// layouts of our own: a classic screen with a known launcher and pause
// button, and a pause layout with a pause panel and an exit panel that its
// two timelines swap.
#include "engine/ui/LayoutAnimations.h"
#include "game/bubble/Bubble.h"
#include "game/classic/BubbleClassicLayer.h"
#include "game/classic/ClassicExits.h"
#include "game/support/ClassicReady.h"
#include "game/support/ExitsReset.h"
#include "game/ui/GamePauseLayer.h"
#include "game/ui/ScreenLinks.h"
#include "game/ui/TitleFixture.h"

#include <cstdlib>

namespace game_testing {

class ClassicScreensTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        writeFile("bubble_classic_layer.json", kClassicLayout);
        writeFile(GamePauseLayer::kLayoutFile, kPauseLayout);
        srand48(97531);
        installScreenLinks();
    }
    void TearDown() override {
        resetClassicExits();
        TitleTest::TearDown();
    }

    /// Opens the classic screen as the title's classic button does and lets it enter.
    BubbleClassicLayer* openClassic() {
        engine::Director::getInstance().replaceScene(BubbleClassicLayer::createScene());
        step(1);
        return find<BubbleClassicLayer>();
    }
    /// Frames until the classic screen takes the next shot (bounded).
    bool settle(BubbleClassicLayer* classic) {
        for (int i = 0; i < 900; ++i) {
            if (readyForNextShot(classic)) return true;
            step(1);
        }
        return false;
    }
    /// One shot straight up from the launcher, played out.
    void shootUp(BubbleClassicLayer* classic) {
        ASSERT_TRUE(settle(classic));
        const engine::Vec2 aim = classic->getReadyBubblePos() + engine::Vec2(0, 500);
        engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
        events.dispatchTouchBegan(0, aim);
        events.dispatchTouchEnded(0, aim);
        ASSERT_TRUE(classic->isShotFlying());
        ASSERT_TRUE(settle(classic));
    }
    /// Taps the classic screen's pause button; the popup it opened, or null.
    GamePauseLayer* pause(BubbleClassicLayer* classic) {
        tap(engine::ui::Helper::seekWidgetByName(classic, "btnpause"));
        return find<GamePauseLayer>();
    }
    static engine::ui::Widget* pauseWidget(GamePauseLayer* popup, const char* name) {
        return engine::ui::Helper::seekWidgetByName(popup->getLayout(), name);
    }
    /// The board as the classic screen shows it: each cell's kind, -1 for empty.
    static GameManage::Board boardOf(BubbleClassicLayer* classic) {
        GameManage::Board cells{};
        for (int r = 0; r < GameManage::kBoardRows; ++r)
            for (int c = 0; c < GameManage::kBoardCols; ++c) {
                Bubble* b = classic->getBubbleAt(r, c);
                cells[r][c] = b ? static_cast<int32_t>(b->getType()) : -1;
            }
        return cells;
    }

    static constexpr const char* kClassicLayout = R"({
      "root": {"type": "Layout", "name": "classicroot", "width": 720, "height": 1280, "children": [
        {"type": "Widget", "name": "top", "children": [
          {"type": "TextAtlas", "name": "curscore", "x": -200, "y": -60, "text": "0", "itemWidth": 20, "itemHeight": 30}]},
        {"type": "Widget", "name": "bottom", "children": [
          {"type": "TextAtlas", "name": "leftbubblecount", "x": 250, "y": 40, "text": "5", "itemWidth": 20, "itemHeight": 30},
          {"type": "Widget", "name": "readybubblepos", "x": 0, "y": 150},
          {"type": "Widget", "name": "waitbubblepos", "x": -160, "y": 90},
          {"type": "ImageView", "name": "paotong", "x": 0, "y": 150, "width": 60, "height": 120},
          {"type": "Button", "name": "btnswap", "x": -290, "y": 90, "width": 100, "height": 100}]},
        {"type": "Button", "name": "btnpause", "normal": "title_button.png", "x": 60, "y": 1220, "width": 80, "height": 80}]}
    })";

    // A 600 x 800 panel anchored at its centre; the exit panel starts hidden.
    static constexpr const char* kPauseLayout = R"({
      "root": {"type": "Layout", "name": "pauseroot", "width": 600, "height": 800, "anchorX": 0.5, "anchorY": 0.5,
               "children": [
        {"type": "Layout", "name": "pausepanel", "width": 600, "height": 800, "children": [
          {"type": "Button", "name": "btncontinue", "normal": "title_button.png", "x": 300, "y": 600, "width": 200, "height": 90},
          {"type": "Button", "name": "btnreplay", "normal": "title_button.png", "x": 300, "y": 450, "width": 200, "height": 90},
          {"type": "Button", "name": "btnhome", "normal": "title_button.png", "x": 150, "y": 300, "width": 200, "height": 90},
          {"type": "Button", "name": "btnback", "normal": "title_button.png", "x": 450, "y": 300, "width": 200, "height": 90}]},
        {"type": "Layout", "name": "exitpanel", "width": 600, "height": 800, "visible": false, "children": [
          {"type": "Button", "name": "btnexit", "normal": "title_button.png", "x": 150, "y": 200, "width": 200, "height": 90},
          {"type": "Button", "name": "btnclose", "normal": "title_button.png", "x": 450, "y": 200, "width": 200, "height": 90}]}]},
      "animations": {
        "showexit": {"startFrame": 0, "endFrame": 6, "tracks": {
          "pausepanel": {"visible": [{"frame": 0, "value": false}]},
          "exitpanel": {"visible": [{"frame": 0, "value": true}]}}},
        "showpause": {"startFrame": 0, "endFrame": 6, "tracks": {
          "pausepanel": {"visible": [{"frame": 0, "value": true}]},
          "exitpanel": {"visible": [{"frame": 0, "value": false}]}}}}
    })";
};

}  // namespace game_testing
