#pragma once
// The real story screen, headless, on the built content: a level field and
// settings of the test's own (through the real level store and its TMX
// reader), a fresh in-memory store with the player's wallet, recording sound
// and platform, a seeded random generator, and touches through the real
// event dispatcher.
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "game/board/AimLine.h"
#include "game/board/ShotPrediction.h"
#include "game/bubble/Bubble.h"
#include "game/bubble/ProxyBubbleKinds.h"
#include "game/player/PlayerDataManager.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"
#include "game/story/BubbleStoryLayer.h"
#include "game/story/LevelData.h"
#include "game/support/PlayerDataInstall.h"
#include "game/support/ScreenFixture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace story_testing {

constexpr int kLevel = 7;
constexpr long kSeed = 20261225;

/// A field cell's kind by (row, col); 0 for empty.
using FieldFn = std::function<int(int row, int col)>;

/// A 35 × 11 TMX text of the field (gid = bubble kind).
inline std::string tmxOf(const FieldFn& field) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" width=\"11\" "
           "height=\"35\" tilewidth=\"64\" tileheight=\"64\">\n <layer id=\"1\" name=\"bubble\" width=\"11\" "
           "height=\"35\">\n  <data encoding=\"csv\">\n";
    for (int r = 0; r < 35; ++r)
        for (int c = 0; c < 11; ++c) out << field(r, c) << ((r == 34 && c == 10) ? "\n" : ",");
    out << "</data>\n </layer>\n</map>\n";
    return out.str();
}

/// A chosen aim and what the board engine says it does.
struct Aim {
    engine::Vec2 touch;
    ShotPrediction prediction;
};

class StoryLayerTest : public game_testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        srand48(kSeed);
        player = game_testing::installPlayerData(nullptr);
        gEnv->pLevelData = &levels;
        GameManage::selectLevel = kLevel;
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        gEnv->pLevelData = nullptr;
        gEnv->pPlayerDataManager = nullptr;
        ScreenTest::TearDown();
    }

    PlayerMiscData& misc() { return player->GetPlayerMiscData(); }

    /// The level's field and settings (codes as in "readybubbles").
    void setLevel(const FieldFn& field, int stepLimit, std::vector<uint32_t> codes = {0}, uint32_t threeStar = 1000) {
        levels.loadLevelFromText(tmxOf(field), "test level");
        StageData* stage = levels.getStageData(kLevel);
        stage->levelId = kLevel;
        stage->stepLimit = stepLimit;
        stage->readyBubbles = std::move(codes);
        stage->setThresholdsFromThreeStar(threeStar);
    }

    /// Opens the screen for the level and waits until it takes its first shot.
    bool open(bool waitForGo = true) {
        engine::Director::getInstance().replaceScene(BubbleStoryLayer::scene());
        step(2);
        layer = find<BubbleStoryLayer>();
        if (!layer) return false;
        return !waitForGo || stepUntil([this] { return layer->shootingAllowed(); }, 600);
    }

    engine::Vec2 touchAt(float degrees) const {
        return layer->getReadyBubblePos() + directionForRotation(degrees) * 500.0f;
    }
    ShotPrediction predict(engine::Vec2 touch) const {
        const engine::Vec2 start = layer->getReadyBubble()->getPosition();
        return predictShot(layer->getBoardConfig(), layer->getBoardModel(), layer->getKinds(), start,
                           (touch - start).normalized(), layer->getReadyBubble()->getType(), layer->getBoardOffsetY());
    }
    /// The first aim from -60° to 60° (half-degree steps) whose shot satisfies `want`.
    std::optional<Aim> findAim(const std::function<bool(const ShotPrediction&)>& want) const {
        for (float degrees = -60.0f; degrees <= 60.0f; degrees += 0.5f) {
            const engine::Vec2 touch = touchAt(degrees);
            ShotPrediction p = predict(touch);
            if (want(p)) return Aim{touch, p};
        }
        return std::nullopt;
    }
    std::optional<Aim> aimLandingIn(BoardCell cell) const {
        return findAim([cell](const ShotPrediction& p) { return p.landed && p.landing == cell; });
    }
    /// A released touch at `at` (a frame after it went down).
    void release(engine::Vec2 at) { tapAt(at); }
    /// Frames until the screen takes the next shot (at most `limit`).
    bool settle(int limit = 900) {
        return stepUntil([this] { return layer->shootingAllowed() && !layer->isShotFlying(); }, limit);
    }

    /// Plays of a sound so far.
    int played(const std::string& file) const {
        const auto all = audio->effectsPlayed();
        return static_cast<int>(std::count(all.begin(), all.end(), file));
    }

    LevelData levels;
    std::unique_ptr<PlayerDataManager> player;
    BubbleStoryLayer* layer = nullptr;
};

}  // namespace story_testing
