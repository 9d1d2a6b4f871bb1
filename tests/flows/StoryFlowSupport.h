#pragma once
// What the story flows add to a headless run: the player's saved record read
// and written in the run's settings store, and a resource folder whose level
// files are the purpose-built test levels.
#include "engine/io/KeyValueStore.h"
#include "flows/FlowSupport.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace flows {

/// The 19 little-endian int32 fields of the "playermiscdata" record.
struct MiscRecord {
    enum Field {
        Energy = 0,
        Coin = 1,
        EnergyCountdown = 14,
        EnergyFullCountdown = 15,
        EnergyFullTime = 16,
        SaveTime = 17,
        PlayLevel = 18
    };
    std::array<int32_t, 19> fields{};

    int32_t& operator[](Field f) { return fields[f]; }
    int32_t operator[](Field f) const { return fields[f]; }
};

/// The fixed clock every story flow runs on (2026-01-01 00:00 UTC).
constexpr long long kFlowClock = 1767225600;

class StoryFlowTest : public FlowTest {
protected:
    std::string storePath() const { return (dir / "data" / "tessarine.sqlite").string(); }

    /// A player with `energy` hearts and `coins` coins whose next heart is
    /// `countdown` seconds away, saved at the flow clock.
    void seedPlayer(int energy, int coins, int countdown, int playLevel = 1) {
        MiscRecord r;
        r[MiscRecord::Energy] = energy;
        r[MiscRecord::Coin] = coins;
        for (int i = 7; i < 10; ++i) r.fields[i] = 1;  // entity levels start at 1
        r[MiscRecord::EnergyCountdown] = energy < 5 ? countdown : 0;
        r[MiscRecord::EnergyFullCountdown] = energy < 5 ? (4 - energy) * 1200 + countdown : 0;
        r[MiscRecord::EnergyFullTime] = static_cast<int32_t>(kFlowClock) + r[MiscRecord::EnergyFullCountdown];
        r[MiscRecord::SaveTime] = static_cast<int32_t>(kFlowClock);
        r[MiscRecord::PlayLevel] = playLevel;
        std::vector<uint8_t> bytes;
        for (int32_t v : r.fields)
            for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * b)));
        withStore([&](engine::KeyValueStore& store) { store.setDataForKey("playermiscdata", bytes); });
    }

    /// The record as the run left it.
    MiscRecord savedPlayer() {
        MiscRecord r;
        withStore([&](engine::KeyValueStore& store) {
            const std::vector<uint8_t> bytes = store.getDataForKey("playermiscdata");
            EXPECT_EQ(bytes.size(), 76u) << "no player record saved";
            for (size_t i = 0; i < r.fields.size() && 4 * i + 3 < bytes.size(); ++i)
                r.fields[i] = static_cast<int32_t>(bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 |
                                                   static_cast<uint32_t>(bytes[4 * i + 3]) << 24);
        });
        return r;
    }

    int storedInt(const std::string& key, int fallback) {
        int value = fallback;
        withStore([&](engine::KeyValueStore& store) { value = store.getIntegerForKey(key, fallback); });
        return value;
    }
    void storeInt(const std::string& key, int value) {
        withStore([&](engine::KeyValueStore& store) { store.setIntegerForKey(key, value); });
    }

    /// A resource folder of the built resources whose "gamelevels" holds the
    /// test levels; the options that run the game on it and on the flow clock.
    std::string testLevelOptions() {
        namespace fs = std::filesystem;
        const fs::path built(TESSARINE_FLOW_RESOURCES);
        const fs::path root = dir / "resources";
        fs::create_directories(root / "gamelevels");
        for (const auto& folder : fs::directory_iterator(built))
            if (folder.is_directory() && folder.path().filename() != "gamelevels")
                fs::create_directory_symlink(folder.path(), root / folder.path().filename());
        for (const auto& file : fs::directory_iterator(TESSARINE_TEST_LEVELS))
            if (file.is_regular_file()) fs::copy_file(file.path(), root / "gamelevels" / file.path().filename());
        return "--resources '" + root.string() + "' " + clockOptions();
    }
    static std::string clockOptions() { return "--clock " + std::to_string(kFlowClock) + " --seed 7"; }

private:
    template <typename F>
    void withStore(F&& use) {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(storePath())) << storePath();
        use(store);
        store.close();
    }
};

}  // namespace flows
