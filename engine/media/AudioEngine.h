#pragma once
#include "engine/media/AudioBackend.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

/// The game's single entry point for sound. Turns file names into full paths
/// through the path resolver, keeps the music and effects volumes (0..1), and
/// forwards everything to the current backend. A file that cannot be found
/// is reported on stderr and simply not played: sound never stops the game.
class AudioEngine {
public:
    using PathResolver = std::function<std::string(const std::string&)>;

    /// The process-wide engine. Starts silent (a RecordingAudioBackend) with
    /// an identity resolver and both volumes at 1.
    static AudioEngine& getInstance();

    /// A fresh, independent engine in the same starting state; the game uses
    /// getInstance(), tests may build their own.
    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    /// Replaces the backend and hands it the current volumes. Null is
    /// reported and replaced by a silent backend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    /// Never null.
    AudioBackend* getBackend() { return backend_.get(); }

    /// Maps a file name to a full path; an empty result means "not found".
    /// An empty function restores the identity resolver.
    void setPathResolver(PathResolver resolver);

    // --- Background music ---
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    /// Restarts the current track from the beginning, with its loop setting.
    /// Does nothing when no track was started or it was stopped.
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume() const { return musicVolume_; }
    /// Clamped to 0..1; NaN is reported and leaves the volume as it was.
    void setBackgroundMusicVolume(float volume);

    // --- Effects ---
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    /// Plays one instance; pitch, pan and gain go to the backend unchanged.
    /// Returns the id for stopEffect, or 0 when the file is missing or the
    /// backend could not play it.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    /// Id 0 (a failed play) is ignored.
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    float getEffectsVolume() const { return effectsVolume_; }
    /// Clamped to 0..1; NaN is reported and leaves the volume as it was.
    /// The backend applies it to every effect.
    void setEffectsVolume(float volume);

private:
    /// Full path of `file`, or empty (after one line on stderr) when it
    /// cannot be found.
    std::string resolve(const std::string& file) const;

    std::unique_ptr<AudioBackend> backend_;
    PathResolver resolver_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    // The track last started, kept so rewind can start it again.
    std::string musicPath_;
    bool musicLoop_ = false;
};

}  // namespace engine
