/*
 * Keeps the player's coins, energy, lottery counters, entities and story level in one record and
 * writes it to the key-value store as it changes. Load reads the record, joins the one-second
 * timer and credits energy for the time since the last save; after that the ticks count the refill
 * down. Save stamps the clock time beside the countdowns, and catchUpEnergy relies on that pair
 * matching at the next Load.
 */
#include "game/player/PlayerMiscData.h"

#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "engine/io/KeyValueStore.h"
#include "engine/media/AudioEngine.h"
#include "game/state/GameManage.h"
#include "game/platform/GlobalPlatform.h"
#include "game/platform/PlatformConfig.h"
#include "game/player/Saturate.h"

PlayerMiscData::PlayerMiscData(TimerManager* timer) : timer_(timer) {}

PlayerMiscData::~PlayerMiscData() {
    // The timer's list does not own its listeners, so an entry left behind would be called after
    // this object is gone.
    if (timer_) timer_->RemoveTimerChangeListener(this);
}

bool PlayerMiscData::ProcessEvent(const GameEvent&) { return false; }

void PlayerMiscData::readRecord() {
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    // Without a stored record the fields in memory stay as they are: the defaults at first, the
    // current values on a later Load.
    if (!store.hasKey(kStoreKey)) return;
    const std::vector<uint8_t> bytes = store.getDataForKey(kStoreKey);
    if (bytes.size() != PlayerMiscRecord::kByteSize)
        engine::logError(
            "%s: stored record has %zu bytes instead of %zu; %s", kStoreKey, bytes.size(), PlayerMiscRecord::kByteSize,
            bytes.size() < PlayerMiscRecord::kByteSize ? "missing fields read as 0" : "extra bytes ignored");
    record_ = PlayerMiscRecord::decode(bytes);
    // Level 1 is always open: a broken record must not lock the whole story.
    if (record_.playLevel < 1) {
        // playLevel is the last field, so a record cut short before it decodes as 0 and is lifted
        // here.
        engine::logError("%s: stored play level %d is below 1; using 1", kStoreKey, record_.playLevel);
        record_.playLevel = 1;
    }
}

void PlayerMiscData::Load() {
    readRecord();

    const bool newLotteryDay = GameManage::checkChoujiangTime();
    if (newLotteryDay) {
        GameManage::writeChoujiangTime();
        record_.freeCount = 1;
        record_.choujiangStep = 0;
    }

    // Load runs again on return to the foreground; the timer ignores a listener it already has, so
    // one tick stays one call.
    if (timer_) timer_->AddTimerChangeListener(this);

    if (record_.energyCountdown < 0) record_.energyCountdown = 0;
    catchUpEnergy(engine::Clock::current().unixTime());

    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    GameManage::SoundOn = store.getBoolForKey(kSoundKey, true);
    GameManage::MusicOn = store.getBoolForKey(kMusicKey, true);
    applySoundSwitches();

    // The day's fresh lottery counters are kept even if no other change follows.
    if (newLotteryDay) Save();
}

void PlayerMiscData::setFull() {
    record_.energy = kFullEnergy;
    record_.energyCountdown = 0;
    record_.energyFullCountdown = 0;
}

void PlayerMiscData::catchUpEnergy(int64_t now) {
    // A full record may carry the stamps of an older save; it stays full.
    if (record_.energy >= kFullEnergy || now >= record_.energyFullTime) {
        // With no stored record energyFullTime is still 0, so a new player starts with 5 hearts
        // rather than 0.
        setFull();
        return;
    }
    if (now < record_.saveTime) {
        // The device clock went back: credit nothing and keep the countdowns,
        // but make sure a refill is running.
        if (record_.energyCountdown < 1) record_.energyCountdown = 1;
        return;
    }
    const int64_t elapsed = now - record_.saveTime;
    const int64_t energy = static_cast<int64_t>(record_.energy) + elapsed / kSecondsPerHeart;
    if (energy >= kFullEnergy) {
        setFull();
        return;
    }
    // With 2 hearts, 300 s left and 1300 s elapsed, one heart is earned and 100 s remain: energy
    // is 3, the countdown 200 and the full countdown (4 - 3) * 1200 + 200 = 1400.
    int64_t countdown = static_cast<int64_t>(record_.energyCountdown) - elapsed % kSecondsPerHeart;
    if (countdown < 1) countdown = 1;
    record_.energy = static_cast<int32_t>(energy);
    record_.energyCountdown = static_cast<int32_t>(countdown);
    record_.energyFullCountdown = saturateToInt32((kFullEnergy - 1 - energy) * kSecondsPerHeart + countdown);
}

void PlayerMiscData::applySoundSwitches() {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.setEffectsVolume(GameManage::SoundOn ? 1.0f : 0.0f);
    if (GameManage::MusicOn)
        audio.resumeBackgroundMusic();
    else
        audio.pauseBackgroundMusic();
}

void PlayerMiscData::Save() {
    // At full energy the old stamps stay in the record; catchUpEnergy tests the energy before it
    // looks at them.
    if (record_.energy < kFullEnergy) {
        const int64_t now = engine::Clock::current().unixTime();
        record_.saveTime = saturateToInt32(now);
        record_.energyFullTime = saturateToInt32(now + record_.energyFullCountdown);
    }
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    store.transaction([&] {
        store.setDataForKey(kStoreKey, record_.encode());
        store.setBoolForKey(kSoundKey, GameManage::SoundOn);
        store.setBoolForKey(kMusicKey, GameManage::MusicOn);
    });
}

void PlayerMiscData::OnTimeChangeWithOneSecond() {
    if (record_.energy >= kFullEnergy) return;
    if (record_.energyCountdown > 0) {
        --record_.energyCountdown;
        if (record_.energyCountdown == 0) {
            // Reloaded before AddEnergy, which builds the full countdown from it. If this heart
            // fills energy, setFull clears both countdowns and the block below is skipped.
            record_.energyCountdown = kSecondsPerHeart;
            AddEnergy(1);
        }
    }
    if (record_.energyFullCountdown > 0) {
        --record_.energyFullCountdown;
        // Stores the countdown together with a new saveTime; with an older stamp the next Load
        // would credit again the seconds already counted here.
        Save();
    }
}

void PlayerMiscData::AddCoin(int n) {
    record_.coin = saturateToInt32(static_cast<int64_t>(record_.coin) + n);
    Save();
    OnCoinChange();
}

void PlayerMiscData::RemoveCoin(int n) {
    const int64_t left = static_cast<int64_t>(record_.coin) - n;
    // Taking 50 from 30 leaves 0 and gives the caller no sign of the shortfall.
    record_.coin = left <= 0 ? 0 : saturateToInt32(left);
    Save();
    OnCoinChange();
}

void PlayerMiscData::AddEnergy(int n) {
    const int64_t energy = static_cast<int64_t>(record_.energy) + n;
    if (energy >= kFullEnergy) {
        setFull();
    } else {
        record_.energy = saturateToInt32(energy);
        // A running countdown is kept, so spending another heart does not restart the wait. From
        // full, AddEnergy(-1) gives 4 hearts and 1200 s to full; a second one with 1100 s left
        // gives 3 hearts and 1100 + 1200 = 2300 s.
        if (record_.energyCountdown == 0) record_.energyCountdown = kSecondsPerHeart;
        record_.energyFullCountdown =
            saturateToInt32(static_cast<int64_t>(record_.energyCountdown) +
                            (kFullEnergy - 1 - static_cast<int64_t>(record_.energy)) * kSecondsPerHeart);
    }
    Save();
    OnEnergyChange();
}

void PlayerMiscData::OnEnergyChange() {
    energyListeners_.forEach([](EnergyChangeListener* listener) { listener->OnEnergyChange(); });
}

void PlayerMiscData::OnCoinChange() {
    coinListeners_.forEach([](CoinChangeListener* listener) { listener->OnCoinChange(); });
}

int PlayerMiscData::HasEntity(int type) const {
    return type >= 1 && type <= PlayerMiscRecord::kEntityCount ? record_.hasEntity[type - 1] : 0;
}

void PlayerMiscData::RemoveEntity(int type) {
    if (type >= 1 && type <= PlayerMiscRecord::kEntityCount) record_.hasEntity[type - 1] = 0;
    Save();
}

void PlayerMiscData::setPlayLevel(int level) {
    record_.playLevel = level;
    GlobalPlatform::reportScore(PlatformConfig::kStoryLeaderboardId, level);
    Save();
}
