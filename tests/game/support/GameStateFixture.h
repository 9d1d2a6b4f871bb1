#pragma once
// A running engine with a fresh in-memory key-value store, a manual clock, a
// recording audio backend and platform bridge, the game manager's statics at
// their process-start values, an empty environment record and the bubble
// picture table loaded.
#include "engine/core/Clock.h"
#include "engine/io/KeyValueStore.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/RecordingAudioBackend.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"
#include "game/bubble/BubbleNames.h"
#include "game/platform/GlobalPlatform.h"
#include "game/platform/RecordingPlatform.h"
#include "support/EngineFixture.h"

#include <memory>

namespace game_testing {

class GameStateTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        freshStore();
        clock = std::make_shared<engine::ManualClock>();
        engine::Clock::setCurrent(clock);
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        audio = backend.get();
        engine::AudioEngine& engineAudio = engine::AudioEngine::getInstance();
        engineAudio.setBackend(std::move(backend));
        engineAudio.setPathResolver({});
        auto bridge = std::make_unique<RecordingPlatform>();
        platform = bridge.get();
        GlobalPlatform::setBridge(std::move(bridge));
        GameManage::resetState();
        gEnvObj = GameEnvironment();
        loadBubbleNames();
    }

    void TearDown() override {
        gEnvObj = GameEnvironment();
        GameManage::resetState();
        GlobalPlatform::setBridge(nullptr);
        engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
        engine::Clock::setCurrent(nullptr);
        engine::KeyValueStore::setInstance(nullptr);
        EngineTest::TearDown();
    }

    static engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }
    /// Replaces the store by an empty in-memory one.
    static void freshStore() {
        auto fresh = std::make_unique<engine::KeyValueStore>();
        ASSERT_TRUE(fresh->openInMemory());
        engine::KeyValueStore::setInstance(std::move(fresh));
    }

    /// Makes today `year-month-day` (noon).
    void setToday(int year, int month, int day) {
        engine::LocalDate date;
        date.year = year;
        date.month = month;
        date.day = day;
        date.hour = 12;
        clock->setLocalDate(date);
    }

    std::shared_ptr<engine::ManualClock> clock;
    engine::RecordingAudioBackend* audio = nullptr;
    RecordingPlatform* platform = nullptr;
};

}  // namespace game_testing
