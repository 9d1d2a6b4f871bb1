#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

/// The saved fields of PlayerMiscData, in the order of the "playermiscdata"
/// record: 19 little-endian int32, 76 bytes.
struct PlayerMiscRecord {
    static constexpr std::size_t kFieldCount = 19;
    static constexpr std::size_t kByteSize = kFieldCount * 4;
    static constexpr int kEntityCount = 3;

    int32_t energy = 0;
    int32_t coin = 0;
    int32_t freeCount = 0;
    int32_t choujiangStep = 0;
    int32_t hasEntity[kEntityCount] = {0, 0, 0};
    int32_t entityLevel[kEntityCount] = {1, 1, 1};
    int32_t entityLevelExp[kEntityCount] = {0, 0, 0};
    int32_t petExpCount = 0;
    int32_t energyCountdown = 0;
    int32_t energyFullCountdown = 0;
    int32_t energyFullTime = 0;
    int32_t saveTime = 0;
    int32_t playLevel = 1;

    /// The fields in record order.
    std::array<int32_t, kFieldCount> toFields() const;
    static PlayerMiscRecord fromFields(const std::array<int32_t, kFieldCount>& fields);

    /// The 76 record bytes.
    std::vector<uint8_t> encode() const;
    /// Stored bytes laid over a record of zeros: a short value fills the
    /// fields from the start (a cut field keeps its low bytes) and leaves the
    /// rest 0; bytes past 76 are ignored.
    static PlayerMiscRecord decode(const std::vector<uint8_t>& bytes);

    bool operator==(const PlayerMiscRecord& other) const { return toFields() == other.toFields(); }
    bool operator!=(const PlayerMiscRecord& other) const { return !(*this == other); }
};
