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
    /// Highest score a classic record keeps; far enough below INT_MAX that
    /// adding the points of any shot cannot overflow.
    static constexpr int32_t kMaxScore = 999999999;
    /// Misses allowed before a new row, at most.
    static constexpr int32_t kMaxAllowance = 5;
    /// Plain colours of the classic queue: 1..kQueueColors.
    static constexpr int32_t kQueueColors = 7;

    /// Puts every field read back from the store that lies outside its
    /// range to its default, with one line on stderr per field; answers how
    /// many were changed. Ranges: scores 0..kMaxScore, row parity 0/1, misses
    /// left 0..5, row interval 0..5, queue colours below 1 (none) or
    /// 1..kQueueColors. The reserved fields are kept as they are.
    int checkRanges(const char* recordName);
    /// The fields in stored order.
    void toFields(int32_t out[kFieldCount]) const;
    void fromFields(const int32_t in[kFieldCount]);
};
