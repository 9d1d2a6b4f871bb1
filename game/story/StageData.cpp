/*
 * Derives the lower star thresholds from the three-star score and grades a score by testing the
 * highest threshold first.
 */
#include "game/story/StageData.h"

void StageData::setThresholdsFromThreeStar(uint32_t threeStarScore) {
    threeStar = threeStarScore;
    // Double precision, truncated toward zero: 0.35 × 700 gives 244, not 245.
    oneStar = static_cast<uint32_t>(0.35 * static_cast<double>(threeStarScore));
    twoStar = static_cast<uint32_t>(0.72 * static_cast<double>(threeStarScore));
}

int levelStarFor(uint32_t score, const StarThresholds& thresholds) {
    if (score >= thresholds.threeStar) return 2;
    if (score >= thresholds.twoStar) return 1;
    // A score below oneStar also ends here.
    return 0;
}
