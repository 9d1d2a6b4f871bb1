/*
 * Forwards the game's platform requests to one shared bridge object. Arguments are checked here
 * first, so a bridge receives a non-empty leaderboard id, a URL that passed the check and finished
 * share text. Each call fetches the bridge anew and does nothing when there is none, apart from
 * isZh(), which has a default answer.
 */
#include "game/platform/GlobalPlatform.h"

#include "engine/backend/DesktopPlatform.h"
#include "engine/base/Log.h"
#include "game/platform/PlatformBridge.h"
#include "game/platform/PlatformConfig.h"

#include <cctype>

namespace {

// A static inside the function is created on first use, so the holder exists however early
// setBridge() is called.
std::unique_ptr<PlatformBridge>& bridge() {
    static std::unique_ptr<PlatformBridge> instance;
    return instance;
}

// A score as the game writes it: an optional minus and up to ten digits.
bool isPlainNumber(const std::string& text) {
    // Skips a leading minus. The next test then rejects both an empty text and a lone "-", where
    // no digits remain. "-42" passes; "+5" and an eleven-digit number do not.
    std::size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (i == text.size() || text.size() - i > 10) return false;
    for (; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

}  // namespace

// Installing a bridge destroys the previous one, so a pointer from getBridge() must not be kept
// across this call.
void GlobalPlatform::setBridge(std::unique_ptr<PlatformBridge> b) { bridge() = std::move(b); }

PlatformBridge* GlobalPlatform::getBridge() { return bridge().get(); }

void GlobalPlatform::playAd(bool show) {
    if (auto* b = getBridge()) b->playAd(show);
}

int GlobalPlatform::isZh() {
    auto* b = getBridge();
    return b ? b->isZh() : 1;
}

void GlobalPlatform::showLeaderboards() {
    if (auto* b = getBridge()) b->showLeaderboards();
}

void GlobalPlatform::reportScore(std::string id, int score) {
    if (id.empty()) {
        engine::logError("reportScore: no leaderboard id, score %d not reported", score);
        return;
    }
    if (auto* b = getBridge()) b->reportScore(id, score);
}

void GlobalPlatform::prepareFullAd() {
    if (auto* b = getBridge()) b->prepareFullAd();
}

void GlobalPlatform::showFullAd() {
    if (auto* b = getBridge()) b->showFullAd();
}

void GlobalPlatform::showExit() {
    if (auto* b = getBridge()) b->showExit();
}

// An empty score is a normal request for the plain text, while a malformed one is logged as well
// before falling back to it.
std::string GlobalPlatform::shareText(const std::string& score) {
    if (score.empty()) return PlatformConfig::kShareText;
    if (!isPlainNumber(score)) {
        engine::logError("share: score '%.40s' is not a number; sharing the plain text", score.c_str());
        return PlatformConfig::kShareText;
    }
    return PlatformConfig::kShareScorePrefix + score + PlatformConfig::kShareScoreRest;
}

void GlobalPlatform::share(int kind, bool withPicture, std::string score) {
    (void)kind;
    (void)withPicture;
    const std::string text = shareText(score);
    if (auto* b = getBridge()) b->share(text);
}

void GlobalPlatform::openURL(const char* url) {
    // Must come before the std::string is built, since constructing one from null is undefined.
    if (!url) {
        engine::logError("openURL: no URL given");
        return;
    }
    const std::string text(url);
    if (!engine::desktop::isOpenableUrl(text)) {
        engine::logError("openURL: refusing '%.200s' (only plain http:// and https:// URLs are opened)", url);
        return;
    }
    if (auto* b = getBridge()) b->openURL(text);
}

// Goes through openURL(), so the configured address has to pass the same check as any other.
void GlobalPlatform::jumpToCommentArea() { openURL(PlatformConfig::kStorePageUrl); }

void GlobalPlatform::changeConsentState() {
    if (auto* b = getBridge()) b->changeConsentState();
}

bool GlobalPlatform::isVedioAdReady() { return false; }

void GlobalPlatform::showVedioAd() {}

void GlobalPlatform::sendEmail(std::string text) { (void)text; }

void GlobalPlatform::cropImage() {}
