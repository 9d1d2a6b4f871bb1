#pragma once
#include <memory>
#include <string>

class PlatformBridge;

/// The game's calls to the platform side. Each checks its arguments and goes
/// to the installed PlatformBridge; with none installed nothing is called and
/// the platform's default answer comes back.
class GlobalPlatform {
public:
    /// Installs the bridge (null removes it).
    static void setBridge(std::unique_ptr<PlatformBridge> bridge);
    /// The installed bridge, or null.
    static PlatformBridge* getBridge();

    static void playAd(bool show);
    /// Non-zero for a Chinese device language; 1 when the platform cannot say.
    static int isZh();
    static void showLeaderboards();
    /// Ignored for an empty id.
    static void reportScore(std::string id, int score);
    static void prepareFullAd();
    static void showFullAd();
    static void showExit();
    /// Shares the configured text, or "I got high score " + score + the
    /// configured rest when `score` is not empty. The int and the bool are
    /// not used. A score that is not a plain number is refused (stderr) and
    /// the configured text is shared instead.
    static void share(int kind, bool withPicture, std::string score);
    /// Only http:// and https:// URLs of printable ASCII go out; null and
    /// anything else is refused with a line on stderr.
    static void openURL(const char* url);
    /// Opens the game's store page.
    static void jumpToCommentArea();
    static void changeConsentState();

    /// No rewarded video adverts exist: always false.
    static bool isVedioAdReady();
    /// Does nothing.
    static void showVedioAd();
    /// Does nothing.
    static void sendEmail(std::string text);
    /// Does nothing.
    static void cropImage();

    /// The text share() sends for `score` (exposed for the bridges' tests).
    static std::string shareText(const std::string& score);
};
