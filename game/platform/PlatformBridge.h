#pragma once
#include <string>

/// The platform side of the app, as the game sees it: one implementation per
/// platform (Java through JNI, the desktop, a recording one for tests).
/// GlobalPlatform checks and shapes every argument before it gets here.
class PlatformBridge {
public:
    virtual ~PlatformBridge() = default;

    /// Banner advert on or off.
    virtual void playAd(bool show) = 0;
    /// Non-zero for a Chinese device language.
    virtual int isZh() = 0;
    virtual void showLeaderboards() = 0;
    /// `id` is a leaderboard id from PlatformConfig.
    virtual void reportScore(const std::string& id, int score) = 0;
    /// Asks for an interstitial advert to be loaded.
    virtual void prepareFullAd() = 0;
    virtual void showFullAd() = 0;
    /// The exit prompt.
    virtual void showExit() = 0;
    /// Shares one finished text (valid UTF-8 without control characters).
    virtual void share(const std::string& text) = 0;
    /// Opens a web page; `url` is an http(s) URL that passed the checks.
    virtual void openURL(const std::string& url) = 0;
    /// Opens the advertising-consent dialog.
    virtual void changeConsentState() = 0;
};
