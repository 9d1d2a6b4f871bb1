#pragma once
#include <string>

namespace engine {

/// What AudioEngine needs from a sound system. Paths arrive fully resolved.
/// Music is a single streamed track; effects are short sounds that may
/// overlap, each playing instance named by the id playEffect returns.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    /// True while music is started and not paused.
    virtual bool isMusicPlaying() = 0;
    /// 0..1.
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    /// Starts one instance of the effect. `pitch` 1 = unchanged, `pan` -1 (left)
    /// .. 1 (right), `gain` scales this instance on top of the effects volume.
    /// Returns a non-zero id for stopEffect, or 0 when nothing could be played.
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                                float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    /// 0..1, applied to every effect instance.
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace engine
