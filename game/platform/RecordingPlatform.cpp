/*
 * Appends one string per bridge call to a shared list, so the list shows both what was called and
 * in which order. Arguments are joined by colons without escaping: reportScore("a", 5) is stored
 * as "reportScore:a:5", and colons inside a text or URL stay as they are.
 */
#include "game/platform/RecordingPlatform.h"

void RecordingPlatform::playAd(bool show) { calls_.push_back(show ? "playAd:true" : "playAd:false"); }

int RecordingPlatform::isZh() {
    calls_.push_back("isZh");
    return zhAnswer;
}

void RecordingPlatform::showLeaderboards() { calls_.push_back("showLeaderboards"); }

void RecordingPlatform::reportScore(const std::string& id, int score) {
    calls_.push_back("reportScore:" + id + ":" + std::to_string(score));
}

void RecordingPlatform::prepareFullAd() { calls_.push_back("prepareFullAd"); }

void RecordingPlatform::showFullAd() { calls_.push_back("showFullAd"); }

void RecordingPlatform::showExit() { calls_.push_back("showExit"); }

void RecordingPlatform::share(const std::string& text) { calls_.push_back("share:" + text); }

void RecordingPlatform::openURL(const std::string& url) { calls_.push_back("openURL:" + url); }

void RecordingPlatform::changeConsentState() { calls_.push_back("changeConsentState"); }
