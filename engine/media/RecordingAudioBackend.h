#pragma once
#include "engine/media/AudioBackend.h"

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

/// One call made to a RecordingAudioBackend. `op` is the method name
/// ("playMusic", "setEffectsVolume", ...). Fields a call does not take keep
/// their defaults; `musicVolume` and `effectsVolume` are always the backend's
/// volumes just after the call, so a played effect shows the volume it got.
struct AudioCall {
    std::string op;
    std::string path;
    bool loop = false;
    float pitch = 1.0f, pan = 0.0f, gain = 1.0f;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    /// Effect id returned by playEffect or given to stopEffect; 0 otherwise.
    unsigned id = 0;
};

/// A backend that plays nothing and remembers everything: used by tests and
/// whenever the game runs without sound. Queries (isMusicPlaying) are answered
/// from the tracked state and are not logged as calls.
class RecordingAudioBackend : public AudioBackend {
public:
    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() override;
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    // --- Call log ---
    const std::vector<AudioCall>& calls() const { return calls_; }
    /// Paths of every playEffect call, in order.
    std::vector<std::string> effectsPlayed() const;
    /// How many logged calls have this op.
    std::size_t countOf(const std::string& op) const;
    /// Forgets the call log; the tracked state and the id counter stay.
    void clear() { calls_.clear(); }
    /// Keeps at most about `maxCalls` entries (0 = no limit) by dropping the
    /// oldest half when full, so a silent game running for hours stays small.
    void setCallLimit(std::size_t maxCalls);

    // --- Tracked state ---
    /// Path of the current track; empty when none was started or it was stopped.
    const std::string& musicPath() const { return musicPath_; }
    bool isMusicLooping() const { return musicLoop_; }
    bool isMusicPaused() const { return musicPaused_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    bool areEffectsPaused() const { return effectsPaused_; }
    bool isMusicPreloaded(const std::string& path) const { return preloadedMusic_.count(path) > 0; }
    bool isEffectPreloaded(const std::string& path) const { return preloadedEffects_.count(path) > 0; }
    /// A looping effect stays active until stopped. One-shot effects are over
    /// as soon as they start (nothing is heard), so they never count as active.
    bool isEffectActive(unsigned id) const { return activeLoops_.count(id) > 0; }
    std::size_t activeEffectCount() const { return activeLoops_.size(); }

    /// From now on playEffect fails (returns 0) for this path, as a real
    /// backend does for an unreadable file. The failed call is still logged.
    void failEffect(const std::string& path) { failingEffects_.insert(path); }

private:
    AudioCall& record(const char* op, const std::string& path = std::string());

    std::vector<AudioCall> calls_;
    std::size_t callLimit_ = 0;

    std::string musicPath_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    bool effectsPaused_ = false;
    std::set<std::string> preloadedMusic_;
    std::set<std::string> preloadedEffects_;
    std::set<std::string> failingEffects_;
    std::map<unsigned, std::string> activeLoops_;
    unsigned nextEffectId_ = 1;
};

}  // namespace engine
