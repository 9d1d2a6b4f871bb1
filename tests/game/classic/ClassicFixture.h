#pragma once
// The real classic screen, headless: the built resources behind two small
// layouts, a warning line and a sparkle of our own (so that what the tests
// look at is known, whatever the content holds), a fresh
// in-memory store, recording sound and platform, a seeded random generator,
// and touches and keys through the real event dispatcher.
#include "engine/backend/SdlImageCodec.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "game/app/GameApplication.h"
#include "game/board/AimLine.h"
#include "game/bubble/ProxyBubbleKinds.h"
#include "game/board/ShotPrediction.h"
#include "game/bubble/Bubble.h"
#include "game/classic/BubbleClassicLayer.h"
#include "game/classic/ClassicExits.h"
#include "game/classic/GameOverLayer.h"
#include "game/support/ClassicReady.h"
#include "game/support/ExitsReset.h"
#include "game/support/GameStateFixture.h"
#include "game/support/ScratchFolder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace classic_testing {

/// The launcher of the test layout: ready bubble at (W/2, 150), wait bubble at (W/2 - 160, 90).
constexpr float kReadyY = 150.0f;
constexpr float kWaitDx = -160.0f;
constexpr float kWaitY = 90.0f;
constexpr long kSeed = 20240611;

inline const char* kScreenLayout = R"({
  "designWidth": 720, "designHeight": 1280,
  "root": {"type": "Layout", "name": "root", "width": 720, "height": 1280, "children": [
    {"type": "Widget", "name": "top", "children": [
      {"type": "TextAtlas", "name": "curscore", "x": -200, "y": -60, "scaleX": 0.85, "scaleY": 0.85, "text": "0",
       "itemWidth": 20, "itemHeight": 30}]},
    {"type": "Widget", "name": "bottom", "children": [
      {"type": "TextAtlas", "name": "leftbubblecount", "x": 250, "y": 40, "text": "5", "itemWidth": 20, "itemHeight": 30},
      {"type": "Widget", "name": "readybubblepos", "x": 0, "y": 150},
      {"type": "Widget", "name": "waitbubblepos", "x": -160, "y": 90},
      {"type": "ImageView", "name": "paotong", "x": 0, "y": 150, "width": 60, "height": 120},
      {"type": "Button", "name": "btnswap", "x": -290, "y": 90, "width": 100, "height": 100}]},
    {"type": "Button", "name": "btnpause", "x": 60, "y": 1220, "width": 80, "height": 80}]}
})";

inline const char* kResultLayout = R"({
  "root": {"type": "Layout", "name": "root", "width": 600, "height": 800, "children": [
    {"type": "TextAtlas", "name": "curscore", "x": 300, "y": 600, "scaleX": 1.3, "scaleY": 1.3, "text": "",
     "itemWidth": 20, "itemHeight": 30},
    {"type": "TextAtlas", "name": "bestscore", "x": 300, "y": 500, "text": "", "itemWidth": 20, "itemHeight": 30},
    {"type": "Button", "name": "btnrestart", "x": 150, "y": 200, "width": 120, "height": 100},
    {"type": "Button", "name": "btnleaderboard", "x": 450, "y": 200, "width": 120, "height": 100},
    {"type": "Button", "name": "btnclose", "x": 540, "y": 740, "width": 80, "height": 80},
    {"type": "Button", "name": "btnhome", "x": 300, "y": 80, "width": 120, "height": 100}]}
})";

/// A warning line of our own with the two movements the screen plays.
inline const char* kWarningLine = R"({"version": 1, "armatures": [{"name": "hongxian", "bones": [{"name": "line"}],
  "movements": [{"name": "Animation1", "duration": 30, "loop": true},
                {"name": "Animation2", "duration": 30, "loop": true}]}]})";

/// A small endless sparkle of our own for the top of the board.
inline const char* kSparkle = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>4</integer>
  <key>particleLifespan</key><real>1.0</real>
  <key>duration</key><integer>-1</integer>
  <key>startParticleSize</key><real>8</real>
</dict></plist>)";

/// A chosen aim and what the board engine says it does.
struct Aim {
    engine::Vec2 touch;
    ShotPrediction prediction;
};

class ClassicTest : public game_testing::GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        engine::installSdlImageCodec();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        savedRoot = files.getResourceRoot();
        savedPaths = files.getSearchPaths();
        std::ofstream(scratch.path() / "bubble_classic_layer.json") << kScreenLayout;
        std::ofstream(scratch.path() / "bubble_classic_layer_jiesuan.json") << kResultLayout;
        std::ofstream(scratch.path() / "hongxian.ExportJson") << kWarningLine;
        std::ofstream(scratch.path() / "particle_1.plist") << kSparkle;
        files.setResourceRoot(TESSARINE_RESOURCES);
        std::vector<std::string> paths{scratch.path().string()};
        for (const std::string& folder : GameApplication::resourceFolders()) paths.push_back(folder);
        files.setSearchPaths(paths);
        srand48(kSeed);
        ClassicExits::setTitleSceneMaker([] {
            engine::Scene* title = engine::Scene::create();
            title->setName("title-stand-in");
            return title;
        });
        ClassicExits::setPausePopupMaker([this](BubbleClassicLayer& owner) {
            pauseOwners.push_back(&owner);
            engine::Layer* popup = engine::Layer::create();
            popup->setName("pause-stand-in");
            return static_cast<engine::Node*>(popup);
        });
    }

    void TearDown() override {
        game_testing::resetClassicExits();
        engine::FileUtils::getInstance().setResourceRoot(savedRoot);
        engine::FileUtils::getInstance().setSearchPaths(savedPaths);
        GameStateTest::TearDown();
    }

    /// Opens the classic screen as the title screen does (resuming a saved
    /// board when one exists) and lets it enter.
    BubbleClassicLayer* open() {
        engine::Scene* next = BubbleClassicLayer::createScene();
        EXPECT_NE(next, nullptr);
        engine::Director::getInstance().replaceScene(next);
        step(1);
        layer = dynamic_cast<BubbleClassicLayer*>(
            engine::Director::getInstance().getRunningScene()->getChildByName(BubbleClassicLayer::kName));
        EXPECT_NE(layer, nullptr);
        return layer;
    }

    /// A saved game: `cells(row, col)` gives each cell's kind (-1 empty), with the given record.
    static void saveGame(const std::function<int(int, int)>& cells, int score, int leftCount, int rowInterval,
                         int readyType, int waitType, int addNum = 0) {
        for (int r = 0; r < BubbleClassicLayer::kRows; ++r)
            for (int c = 0; c < BubbleClassicLayer::kCols; ++c) GameManage::playerMatrixData[r][c] = cells(r, c);
        ClassicPlayerData& record = GameManage::nowPlayerData;
        record.curScore = score;
        record.leftCount = leftCount;
        record.rowInterval = rowInterval;
        record.readyType = readyType;
        record.waitType = waitType;
        record.addNum = addNum;
        GameManage::addNum = addNum;
    }

    /// A colour for (row, col) such that no two neighbours share it on a board
    /// of row parity `addNum` (a three-colouring of the hexagonal grid).
    static int threeColour(int row, int col, int addNum = 0) {
        // In half-cell units every neighbour is 1 (rows above and below) or 2
        // (same row) away, so the x index modulo 3 never repeats between neighbours.
        const bool shifted = BoardGeometry::parityOf(row) != BoardGeometry::parityOf(addNum);
        return 1 + (2 * col + (shifted ? 1 : 0)) % 3;
    }

    void pressAt(engine::Vec2 p) { dispatcher().dispatchTouchBegan(0, p); }
    void moveTo(engine::Vec2 p) { dispatcher().dispatchTouchMoved(0, p); }
    void releaseAt(engine::Vec2 p) { dispatcher().dispatchTouchEnded(0, p); }
    void tap(engine::Vec2 p) {
        pressAt(p);
        releaseAt(p);
    }
    /// Taps the middle of a widget as it stands on screen now.
    void tapWidget(engine::ui::Widget* widget) {
        ASSERT_NE(widget, nullptr);
        const engine::Size s = widget->getContentSize();
        tap(widget->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)));
    }
    static engine::EventDispatcher& dispatcher() { return engine::Director::getInstance().getEventDispatcher(); }

    /// A touch point 500 units from the launcher at `degrees` clockwise from straight up.
    engine::Vec2 touchAt(float degrees) const {
        return layer->getReadyBubblePos() + directionForRotation(degrees) * 500.0f;
    }

    /// What a shot toward `touch` does, by the board engine, from where the ready bubble is now.
    ShotPrediction predict(engine::Vec2 touch) const {
        const engine::Vec2 start = layer->getReadyBubble()->getPosition();
        return predictShot(layer->getBoardConfig(), layer->getBoardModel(), kinds, start, (touch - start).normalized(),
                           layer->getReadyBubble()->getType());
    }

    /// The first aim from -60° to 60° (half-degree steps) whose shot satisfies `want`.
    std::optional<Aim> findAim(const std::function<bool(const ShotPrediction&)>& want) const {
        for (float degrees = -60.0f; degrees <= 60.0f; degrees += 0.5f) {
            const engine::Vec2 touch = touchAt(degrees);
            ShotPrediction p = predict(touch);
            if (p.landed && want(p)) return Aim{touch, p};
        }
        return std::nullopt;
    }
    /// A miss that drops nothing and lands as high as possible.
    std::optional<Aim> findMiss() const {
        std::optional<Aim> best;
        for (float degrees = -60.0f; degrees <= 60.0f; degrees += 0.5f) {
            const engine::Vec2 touch = touchAt(degrees);
            ShotPrediction p = predict(touch);
            if (!p.landed || p.outcome.removed || !p.outcome.drops.empty()) continue;
            if (!best || p.landing.row < best->prediction.landing.row) best = Aim{touch, p};
        }
        return best;
    }

    /// Frames until the screen takes the next shot (at most `limit`); false when it never does.
    bool settle(int limit = 900) {
        for (int i = 0; i < limit; ++i) {
            if (game_testing::readyForNextShot(layer)) return true;
            step(1);
        }
        return false;
    }

    /// Fires at `touch` and waits until the next shot can go.
    void shootAndSettle(engine::Vec2 touch) {
        tap(touch);
        ASSERT_TRUE(layer->isShotFlying()) << "the shot left";
        ASSERT_TRUE(settle()) << "the screen takes the next shot";
    }

    /// Effects played so far, by name.
    int played(const std::string& effect) const {
        const auto all = audio->effectsPlayed();
        return static_cast<int>(std::count(all.begin(), all.end(), effect));
    }

    /// Number of bubbles on the screen's board.
    int boardCount() const { return layer->getBoardModel().occupiedCount(); }

    /// Node of the running scene by name, anywhere.
    static engine::Node* findNode(const std::string& name) {
        return engine::Director::getInstance().getRunningScene()->findDescendantByName(name);
    }

    game_testing::ScratchFolder scratch;
    std::string savedRoot;
    std::vector<std::string> savedPaths;
    ProxyBubbleKinds kinds;
    BubbleClassicLayer* layer = nullptr;
    std::vector<BubbleClassicLayer*> pauseOwners;
};

}  // namespace classic_testing
