#pragma once

/// Values the platform calls need: the store page, the leaderboard ids and
/// the share texts. Kept together so a release changes them in one place.
struct PlatformConfig {
    /// The game's page in the store ("rate us" opens it).
    static constexpr const char* kStorePageUrl =
        "https://play.google.com/store/apps/details?id=com.quillarmont.tessarine";
    /// Leaderboard of the best classic score.
    static constexpr const char* kClassicLeaderboardId = "tessarine.classic.best";
    /// Leaderboard of the highest story level reached.
    static constexpr const char* kStoryLeaderboardId = "tessarine.story.level";
    /// What is shared when there is no score to boast of.
    static constexpr const char* kShareText =
        "Pop bubbles and free the little dinosaurs in Tessarine! "
        "https://play.google.com/store/apps/details?id=com.quillarmont.tessarine";
    /// Put before a shared score.
    static constexpr const char* kShareScorePrefix = "I got high score ";
    /// Put after a shared score.
    static constexpr const char* kShareScoreRest =
        " in Tessarine! Can you beat it? "
        "https://play.google.com/store/apps/details?id=com.quillarmont.tessarine";
};
