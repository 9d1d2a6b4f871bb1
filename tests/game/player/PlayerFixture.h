#pragma once
// A running engine with a fresh in-memory key-value store, a manual clock,
// a recording audio backend and platform bridge, and a scheduled one-second
// timer, for the player data tests.
#include "engine/core/Clock.h"
#include "engine/io/KeyValueStore.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/RecordingAudioBackend.h"
#include "game/state/GameManage.h"
#include "game/platform/GlobalPlatform.h"
#include "game/platform/PlatformBridge.h"
#include "game/player/PlayerMiscRecord.h"
#include "game/player/TimerManager.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game_testing {

/// Keeps the leaderboard reports; every other platform call does nothing.
class ScoreRecordingBridge : public PlatformBridge {
public:
    void playAd(bool) override {}
    int isZh() override { return 0; }
    void showLeaderboards() override {}
    void reportScore(const std::string& id, int score) override { reports.emplace_back(id, score); }
    void prepareFullAd() override {}
    void showFullAd() override {}
    void showExit() override {}
    void share(const std::string&) override {}
    void openURL(const std::string&) override {}
    void changeConsentState() override {}

    std::vector<std::pair<std::string, int>> reports;
};

class PlayerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto store = std::make_unique<engine::KeyValueStore>();
        ASSERT_TRUE(store->openInMemory());
        engine::KeyValueStore::setInstance(std::move(store));
        clock = std::make_shared<engine::ManualClock>(engine::unixTimeFromDate(startDate()));
        engine::Clock::setCurrent(clock);
        GameManage::resetState();
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        audio = backend.get();
        engine::AudioEngine::getInstance().setBackend(std::move(backend));
        auto recordingBridge = std::make_unique<ScoreRecordingBridge>();
        bridge = recordingBridge.get();
        GlobalPlatform::setBridge(std::move(recordingBridge));
        timer = new TimerManager();
        timer->init();
    }

    void TearDown() override {
        // Objects holding the timer go first, so the last reference drops here.
        releaseObjects();
        timer->release();
        GlobalPlatform::setBridge(nullptr);
        engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
        GameManage::resetState();
        engine::Clock::setCurrent(nullptr);
        engine::KeyValueStore::setInstance(nullptr);
        EngineTest::TearDown();
    }

    /// Tests free what they built on the timer here.
    virtual void releaseObjects() {}

    static engine::LocalDate startDate() {
        engine::LocalDate date;
        date.year = 2024;
        date.month = 3;
        date.day = 10;
        date.hour = 9;
        return date;
    }

    engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }
    int32_t now() const { return static_cast<int32_t>(clock->unixTime()); }

    /// The misc record as stored now.
    PlayerMiscRecord storedMisc() { return PlayerMiscRecord::decode(store().getDataForKey("playermiscdata")); }
    void storeMisc(const PlayerMiscRecord& record) { store().setDataForKey("playermiscdata", record.encode()); }

    /// A record as a save at this moment leaves it: with `energy` hearts and
    /// `countdown` seconds to the next one.
    PlayerMiscRecord savedNow(int energy, int countdown) const {
        PlayerMiscRecord record;
        record.energy = energy;
        if (energy < 5) {
            record.energyCountdown = countdown;
            record.energyFullCountdown = (4 - energy) * 1200 + countdown;
            record.saveTime = now();
            record.energyFullTime = now() + record.energyFullCountdown;
        }
        return record;
    }

    /// Steps the frames of `seconds` seconds with the clock moving along,
    /// one second of clock before each second of frames.
    void runSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock->advance(1);
            step(60);
        }
    }

    std::shared_ptr<engine::ManualClock> clock;
    engine::RecordingAudioBackend* audio = nullptr;
    ScoreRecordingBridge* bridge = nullptr;
    TimerManager* timer = nullptr;
};

}  // namespace game_testing
