#pragma once
#include "game/platform/PlatformBridge.h"

#include <string>
#include <vector>

/// A platform side that does nothing and writes down every call, for tests
/// and silent runs. Calls read as "name" or "name:arg1:arg2".
class RecordingPlatform : public PlatformBridge {
public:
    void playAd(bool show) override;
    int isZh() override;
    void showLeaderboards() override;
    void reportScore(const std::string& id, int score) override;
    void prepareFullAd() override;
    void showFullAd() override;
    void showExit() override;
    void share(const std::string& text) override;
    void openURL(const std::string& url) override;
    void changeConsentState() override;

    const std::vector<std::string>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    /// What isZh answers (default 0).
    int zhAnswer = 0;

private:
    std::vector<std::string> calls_;
};
