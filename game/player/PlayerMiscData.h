#pragma once
#include "engine/base/Ref.h"
#include "game/player/CoinChangeListener.h"
#include "game/player/EnergyChangeListener.h"
#include "game/player/ListenerList.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerMiscRecord.h"
#include "game/player/TimerChangeListener.h"
#include "game/player/TimerManager.h"

#include <cstdint>

/// Coins, energy (hearts) with their time-based refill, the lottery counters,
/// the entities and the highest unlocked story level. Saved under
/// "playermiscdata" (see PlayerMiscRecord) with the sound switches under
/// "bubblesound" and "bubblemusic"; every change saves at once.
class PlayerMiscData : public PlayerData, public TimerChangeListener {
public:
    static constexpr const char* kStoreKey = "playermiscdata";
    static constexpr const char* kSoundKey = "bubblesound";
    static constexpr const char* kMusicKey = "bubblemusic";
    static constexpr int kFullEnergy = 5;
    static constexpr int kSecondsPerHeart = 1200;

    /// `timer` is the one-second clock Load registers with; it is kept alive
    /// as long as this part.
    explicit PlayerMiscData(TimerManager* timer = nullptr);
    /// Leaves the timer's listener list.
    ~PlayerMiscData() override;
    PlayerMiscData(const PlayerMiscData&) = delete;
    PlayerMiscData& operator=(const PlayerMiscData&) = delete;

    bool ProcessEvent(const GameEvent& event) override;
    /// Reads the record and the sound switches, starts a new lottery day when
    /// the date moved on, registers with the timer, credits the energy earned
    /// since the last save and applies the switches to the audio engine.
    void Load() override;
    /// Stamps saveTime and energyFullTime while energy is below full, then
    /// writes the record and the sound switches.
    void Save() override;
    void EnterBackGroundSave() override { Save(); }
    void EnterForGroundLoad() override { Load(); }
    /// One second of refill: counts down to the next heart and saves.
    void OnTimeChangeWithOneSecond() override;

    int GetCoin() const { return record_.coin; }
    /// coin += n, then save and tell the coin listeners.
    void AddCoin(int n);
    /// coin -= n, never below 0, then save and tell the coin listeners.
    void RemoveCoin(int n);

    int GetEnergy() const { return record_.energy; }
    /// Seconds to the next heart; 0 when energy is full.
    int GetEnergyCountdown() const { return record_.energyCountdown; }
    /// Seconds until energy is full; 0 when full.
    int GetEnergyFullCountdown() const { return record_.energyFullCountdown; }
    /// Adds n hearts (n may be negative), at most up to full; starts or
    /// clears the countdowns, saves, then tells the energy listeners.
    void AddEnergy(int n);
    void SaveTimeData() { Save(); }

    /// Calls every registered energy listener in order.
    void OnEnergyChange();
    /// Calls every registered coin listener in order.
    void OnCoinChange();
    void AddCoinChangeListener(CoinChangeListener* listener) { coinListeners_.add(listener); }
    void RemoveCoinChangeListener(CoinChangeListener* listener) { coinListeners_.remove(listener); }
    void AddEnergyChangeListener(EnergyChangeListener* listener) { energyListeners_.add(listener); }
    void RemoveEnergyChangeListener(EnergyChangeListener* listener) { energyListeners_.remove(listener); }

    /// Entity 1-3 owned (1) or not (0); 0 for other types.
    int HasEntity(int type) const;
    /// Clears the owned flag of entity 1-3 (other types are ignored), then saves.
    void RemoveEntity(int type);

    int getPlayLevel() const { return record_.playLevel; }
    /// Stores the highest unlocked level, reports it to the level leaderboard, saves.
    void setPlayLevel(int level);

    int GetFreeCount() const { return record_.freeCount; }
    int GetChoujiangStep() const { return record_.choujiangStep; }
    /// All saved fields as they are now.
    const PlayerMiscRecord& record() const { return record_; }

private:
    void readRecord();
    /// Credits the hearts earned between saveTime and `now`.
    void catchUpEnergy(int64_t now);
    void setFull();
    void applySoundSwitches();

    PlayerMiscRecord record_;
    engine::RefPtr<TimerManager> timer_;
    ListenerList<EnergyChangeListener> energyListeners_;
    ListenerList<CoinChangeListener> coinListeners_;
};
