#pragma once
#include "game/platform/PlatformBridge.h"

/// The platform side a desktop player gets: no adverts (none is ever
/// reported loaded, so result popups come straight away), the language from
/// the user's locale, leaderboards kept in the key-value store and shown in a
/// message box, sharing through the clipboard, the browser for links, and a
/// yes/no exit prompt that ends the main loop on yes. Headless, the boxes go
/// to stdout and the exit prompt answers no.
class DesktopGamePlatform : public PlatformBridge {
public:
    void playAd(bool show) override;
    /// 1 when the user's language is Chinese, else 0.
    int isZh() override;
    void showLeaderboards() override;
    /// Keeps the higher of the stored and the new value for that id.
    void reportScore(const std::string& id, int score) override;
    void prepareFullAd() override;
    void showFullAd() override;
    void showExit() override;
    void share(const std::string& text) override;
    void openURL(const std::string& url) override;
    void changeConsentState() override;

    /// The stored best value of a leaderboard, or 0 when none was reported.
    static int localBest(const std::string& id);
    /// The key-value store key of a leaderboard's best value.
    static std::string leaderboardKey(const std::string& id);
};
