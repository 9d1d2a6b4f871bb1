/*
 * Answers audio commands without sound, by updating a few state fields and logging one AudioCall
 * per command. Each command changes its state first and calls record() after that, because
 * record() copies both current volumes into the entry. Commands with extra arguments fill them in
 * through the reference record() returns. Trimming or clearing the log leaves the track, loops and
 * volumes as they were.
 */
#include "engine/media/RecordingAudioBackend.h"

#include <algorithm>

namespace engine {

// Drops the oldest half plus one before appending, so trimming is rare rather than on each call:
// at a limit of 100, a full log loses 51 entries and holds 50 after the append. The extra one
// makes a limit of 1 work, since 1 / 2 + 1 = 1. The returned reference is good only until the next
// append or trim.
AudioCall& RecordingAudioBackend::record(const char* op, const std::string& path) {
    if (callLimit_ > 0 && calls_.size() >= callLimit_)
        calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(calls_.size() / 2 + 1));
    AudioCall call;
    call.op = op;
    call.path = path;
    call.musicVolume = musicVolume_;
    call.effectsVolume = effectsVolume_;
    calls_.push_back(std::move(call));
    return calls_.back();
}

// Cuts down at once to the newest maxCalls entries, whereas record() later drops about half of
// them at a time.
void RecordingAudioBackend::setCallLimit(std::size_t maxCalls) {
    callLimit_ = maxCalls;
    if (callLimit_ > 0 && calls_.size() > callLimit_)
        calls_.erase(calls_.begin(), calls_.end() - static_cast<std::ptrdiff_t>(callLimit_));
}

void RecordingAudioBackend::preloadMusic(const std::string& path) {
    preloadedMusic_.insert(path);
    record("preloadMusic", path);
}

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    musicPath_ = path;
    musicLoop_ = loop;
    musicPaused_ = false;
    record("playMusic", path).loop = loop;
}

void RecordingAudioBackend::pauseMusic() {
    // Pausing only means something while a track is on.
    if (!musicPath_.empty()) musicPaused_ = true;
    record("pauseMusic");
}

void RecordingAudioBackend::resumeMusic() {
    musicPaused_ = false;
    record("resumeMusic");
}

void RecordingAudioBackend::stopMusic() {
    musicPath_.clear();
    musicLoop_ = false;
    musicPaused_ = false;
    record("stopMusic");
}

bool RecordingAudioBackend::isMusicPlaying() { return !musicPath_.empty() && !musicPaused_; }

void RecordingAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
    record("setMusicVolume");
}

void RecordingAudioBackend::preloadEffect(const std::string& path) {
    preloadedEffects_.insert(path);
    record("preloadEffect", path);
}

void RecordingAudioBackend::unloadEffect(const std::string& path) {
    preloadedEffects_.erase(path);
    record("unloadEffect", path);
}

unsigned RecordingAudioBackend::playEffect(const std::string& path, bool loop, float pitch,
                                           float pan, float gain) {
    // A failing path gets 0 and uses up no id, so successful plays are numbered without gaps.
    unsigned id = failingEffects_.count(path) ? 0 : nextEffectId_++;
    if (id != 0 && loop) activeLoops_[id] = path;
    AudioCall& call = record("playEffect", path);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    call.id = id;
    return id;
}

// An unknown id, 0 or the id of a one-shot erases nothing, but the call is logged.
void RecordingAudioBackend::stopEffect(unsigned id) {
    activeLoops_.erase(id);
    record("stopEffect").id = id;
}

void RecordingAudioBackend::pauseAllEffects() {
    effectsPaused_ = true;
    record("pauseAllEffects");
}

void RecordingAudioBackend::resumeAllEffects() {
    effectsPaused_ = false;
    record("resumeAllEffects");
}

void RecordingAudioBackend::stopAllEffects() {
    activeLoops_.clear();
    effectsPaused_ = false;
    record("stopAllEffects");
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    record("setEffectsVolume");
}

// Reads the log, so it includes failed plays but not entries already trimmed or cleared.
std::vector<std::string> RecordingAudioBackend::effectsPlayed() const {
    std::vector<std::string> paths;
    for (const AudioCall& call : calls_)
        if (call.op == "playEffect") paths.push_back(call.path);
    return paths;
}

std::size_t RecordingAudioBackend::countOf(const std::string& op) const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const AudioCall& c) { return c.op == op; }));
}

}  // namespace engine
