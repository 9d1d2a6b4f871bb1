/*
 * Carries out the game's platform requests on a desktop computer. Scores go into the key-value
 * store under keys from leaderboardKey(), and bestResultsText() reads them back for the
 * leaderboard notice. Notices and the quit question go through the installed dialogs, with the log
 * as fallback. The advert calls do nothing.
 */
#include "game/platform/DesktopGamePlatform.h"

#include "engine/backend/DesktopPlatform.h"
#include "engine/base/Log.h"
#include "engine/io/KeyValueStore.h"
#include "game/platform/PlatformConfig.h"
#include "game/platform/PlatformDialogs.h"

#include <string>

namespace {

// An in-game notice; without one the text goes to the log.
void notice(const std::string& message) {
    PlatformDialogs* dialogs = PlatformDialogs::installed();
    // showNotice() returning false means the message was not shown, so it falls through to the log
    // just as when no dialogs are installed.
    if (dialogs && dialogs->showNotice(message)) return;
    engine::logInfo("notice (no screen to show it on): %s", message.c_str());
}

}  // namespace

// Reading and writing both build their keys here; changing the prefix would leave scores already
// stored out of reach.
std::string DesktopGamePlatform::leaderboardKey(const std::string& id) { return "leaderboard." + id; }

int DesktopGamePlatform::localBest(const std::string& id) {
    return engine::KeyValueStore::getInstance().getIntegerForKey(leaderboardKey(id), 0);
}

void DesktopGamePlatform::playAd(bool show) { (void)show; }

int DesktopGamePlatform::isZh() { return engine::desktop::userLanguage() == "zh" ? 1 : 0; }

std::string DesktopGamePlatform::bestResultsText() {
    std::string text = "Your best on this computer\n\nClassic best score: " +
                       std::to_string(localBest(PlatformConfig::kClassicLeaderboardId));
    // The story value is reported once a story level is won: before that
    // there is no story progress to speak of.
    const std::string storyKey = leaderboardKey(PlatformConfig::kStoryLeaderboardId);
    // localBest() gives 0 for a missing value as well as a stored 0, so the key itself is tested.
    if (engine::KeyValueStore::getInstance().hasKey(storyKey))
        text += "\nStory: up to level " + std::to_string(localBest(PlatformConfig::kStoryLeaderboardId));
    return text;
}

void DesktopGamePlatform::showLeaderboards() { notice(bestResultsText()); }

void DesktopGamePlatform::reportScore(const std::string& id, int score) {
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    const std::string key = leaderboardKey(id);
    // The first report is stored whatever its value; compared with the default 0 alone, a first
    // score of 0 or below would be lost. After that, with 300 stored, 250 and 300 change nothing
    // and 450 replaces it.
    if (!store.hasKey(key) || score > store.getIntegerForKey(key, 0)) store.setIntegerForKey(key, score);
}

void DesktopGamePlatform::prepareFullAd() {}

void DesktopGamePlatform::showFullAd() {}

void DesktopGamePlatform::showExit() {
    PlatformDialogs* dialogs = PlatformDialogs::installed();
    if (dialogs && dialogs->askQuit()) return;
    engine::logInfo("quit question: no screen to ask it on; the game goes on");
}

void DesktopGamePlatform::share(const std::string& text) {
    // If the clipboard refuses the text, no notice appears, so the player is not told of a copy
    // that did not happen.
    if (!engine::desktop::setClipboardText(text)) return;
    engine::logInfo("share: copied to the clipboard");
    notice(shareNoticeText(text));
}

std::string DesktopGamePlatform::shareNoticeText(const std::string& text) {
    return "Copied to the clipboard,\nready to paste anywhere:\n\n" + text;
}

void DesktopGamePlatform::openURL(const std::string& url) { engine::desktop::openUrl(url); }

void DesktopGamePlatform::changeConsentState() {
    engine::logInfo("consent: the desktop game shows no adverts, so there is nothing to consent to");
}
