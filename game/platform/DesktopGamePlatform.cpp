#include "game/platform/DesktopGamePlatform.h"

#include "engine/backend/DesktopPlatform.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/io/KeyValueStore.h"
#include "game/platform/PlatformConfig.h"

#include <string>

namespace {
constexpr const char* kTitle = "Tessarine";

// The desktop helpers offer only a yes/no box; either answer closes a notice.
void notice(const std::string& message) { engine::desktop::askYesNo(kTitle, message, true); }
}  // namespace

std::string DesktopGamePlatform::leaderboardKey(const std::string& id) { return "leaderboard." + id; }

int DesktopGamePlatform::localBest(const std::string& id) {
    return engine::KeyValueStore::getInstance().getIntegerForKey(leaderboardKey(id), 0);
}

void DesktopGamePlatform::playAd(bool show) { (void)show; }

int DesktopGamePlatform::isZh() { return engine::desktop::userLanguage() == "zh" ? 1 : 0; }

void DesktopGamePlatform::showLeaderboards() {
    notice("Your best results on this computer:\n\n  Classic best score: " +
           std::to_string(localBest(PlatformConfig::kClassicLeaderboardId)) + "\n  Highest story level: " +
           std::to_string(localBest(PlatformConfig::kStoryLeaderboardId)) + "\n\nKeep playing?");
}

void DesktopGamePlatform::reportScore(const std::string& id, int score) {
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    const std::string key = leaderboardKey(id);
    if (!store.hasKey(key) || score > store.getIntegerForKey(key, 0)) store.setIntegerForKey(key, score);
}

void DesktopGamePlatform::prepareFullAd() {}

void DesktopGamePlatform::showFullAd() {}

void DesktopGamePlatform::showExit() {
    if (engine::desktop::askYesNo(kTitle, "Do you want to quit the game?", false))
        engine::Director::getInstance().end();
}

void DesktopGamePlatform::share(const std::string& text) {
    if (!engine::desktop::setClipboardText(text)) return;
    engine::logInfo("share: copied to the clipboard");
    notice("Copied to the clipboard, ready to paste anywhere:\n\n" + text + "\n\nBack to the game?");
}

void DesktopGamePlatform::openURL(const std::string& url) { engine::desktop::openUrl(url); }

void DesktopGamePlatform::changeConsentState() {
    engine::logInfo("consent: the desktop game shows no adverts, so there is nothing to consent to");
}
