#pragma once
#include "game/platform/PlatformBridge.h"

/// The platform side a desktop player gets: no adverts (none is ever
/// reported loaded, so result popups come straight away), the language from
/// the user's locale, leaderboards kept in the key-value store and shown in
/// an in-game notice, sharing through the clipboard (with a notice saying
/// so), the browser for links, and the in-game quit question. The popups
/// come from the installed PlatformDialogs; without them, or with no screen
/// to show them on, a log line stands in and the game goes on.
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

    /// The best-results notice: the classic best score, and the story level
    /// reached once a story level has been won.
    static std::string bestResultsText();
    /// The notice after `text` was put on the clipboard.
    static std::string shareNoticeText(const std::string& text);
    /// The stored best value of a leaderboard, or 0 when none was reported.
    static int localBest(const std::string& id);
    /// The key-value store key of a leaderboard's best value.
    static std::string leaderboardKey(const std::string& id);
};
