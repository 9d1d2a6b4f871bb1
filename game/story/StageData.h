#pragma once
#include <cstdint>
#include <vector>

/// Score thresholds of one, two and three stars.
struct StarThresholds {
    uint32_t oneStar = 0;
    uint32_t twoStar = 0;
    uint32_t threeStar = 0;
};

/// One story level's settings from "levelconfig.json". A level without an
/// entry keeps these defaults: 10 shots, random launcher colours, thresholds 0.
struct StageData {
    int32_t levelId = 0;
    /// Shots the player has at the start of the level.
    int32_t stepLimit = 10;
    /// Scripted launcher colours in play order: code k in 0..6 is the plain
    /// colour k + 1, any other code a random plain colour.
    std::vector<uint32_t> readyBubbles;
    uint32_t oneStar = 0;
    uint32_t twoStar = 0;
    uint32_t threeStar = 0;

    /// Sets the three thresholds from the three-star score: one star at 35 %,
    /// two at 72 %, computed in double precision and truncated.
    void setThresholdsFromThreeStar(uint32_t threeStarScore);
    StarThresholds thresholds() const { return {oneStar, twoStar, threeStar}; }
};

/// The star index (0, 1 or 2 for one, two or three stars) that a cleared
/// level with `score` earns: 2 from `threeStar` on, 1 from `twoStar` on, else 0.
int levelStarFor(uint32_t score, const StarThresholds& thresholds);
