#pragma once
#include <cstdint>

/// The classic mode's saved record: twelve signed 32-bit integers, stored in
/// this field order.
struct ClassicPlayerData {
    static constexpr int kFieldCount = 12;

    int32_t curScore = 0;
    int32_t maxScore = 0;
    int32_t addNum = 0;
    int32_t leftCount = 0;
    /// BubbleType of the bubble in the launcher; below 1 means none was saved.
    int32_t readyType = 0;
    int32_t waitType = 0;
    int32_t rowInterval = 5;
    int32_t reserved[5] = {0, 0, 0, 0, 0};

    /// A new game: everything but maxScore and the reserved fields back to
    /// 0, with five misses allowed.
    void resetData();
    /// The fields in stored order.
    void toFields(int32_t out[kFieldCount]) const;
    void fromFields(const int32_t in[kFieldCount]);
};
