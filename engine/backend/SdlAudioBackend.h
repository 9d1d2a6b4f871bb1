#pragma once
#include "engine/media/AudioBackend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// SDL2_mixer's handle types, declared here so this header does not pull SDL in.
struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

/// Sound through SDL2_mixer: one streamed music track and up to kChannels
/// overlapping effects. SDL_mixer state is process-wide, so at most one
/// instance lives at a time. Pitch is accepted but not applied: SDL_mixer has
/// no pitch shifting, so every effect plays at its recorded pitch.
class SdlAudioBackend : public AudioBackend {
public:
    /// Mixer channels available to effects.
    static constexpr int kChannels = 32;

    /// Opens the default audio device (44.1 kHz stereo, 1024-frame chunks)
    /// with MP3 and OGG decoding where available. Null, without a word on
    /// stderr, when there is no usable device, SDL_AUDIODRIVER names the
    /// dummy driver or a driver that does not exist, or initialisation fails:
    /// the caller then keeps the silent backend. Null with one stderr line
    /// when another instance is still alive.
    static std::unique_ptr<SdlAudioBackend> tryCreate();

    /// Frees every sound, closes the device and quits SDL's audio subsystem.
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void preloadMusic(const std::string& path) override;
    /// Loops forever or plays once. A track that cannot be loaded stops the
    /// current one (one stderr line per path).
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() override;
    /// Clamped to 0..1; NaN is reported and ignored.
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    /// Frees the sound; instances still playing it stop. A path that failed
    /// to load is forgotten, so a later play tries (and reports) again.
    void unloadEffect(const std::string& path) override;
    /// Loads on first use. Gain is clamped to 0..1 and pan to -1..1 (NaN is
    /// reported and replaced by 1 and 0); pitch is ignored. Returns 0 when
    /// the file cannot be loaded (one stderr line per path, not per play) or
    /// when all channels are busy.
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    /// Stops that instance. Ids of instances that already ended, or whose
    /// channel now plays something newer, are ignored.
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    /// Clamped to 0..1; NaN is reported and ignored. Applies at once to the
    /// instances already playing.
    void setEffectsVolume(float volume) override;

    // --- Queries ---
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    bool isMusicLoaded(const std::string& path) const { return music_.count(path) > 0; }
    bool isEffectLoaded(const std::string& path) const { return chunks_.count(path) > 0; }
    /// True while the instance is still on its channel (paused counts).
    bool isEffectPlaying(unsigned id) const;
    /// The mixer channel an id was played on, or -1 for an id no play can return.
    static int channelOf(unsigned id);
    /// Left and right levels (0..255) for a pan of -1 (left) .. 1 (right):
    /// the nearer side stays at full level, the other fades out. NaN centres.
    static std::pair<std::uint8_t, std::uint8_t> panLevels(float pan);

private:
    SdlAudioBackend() = default;

    /// The cached sound for `path`, loading it on first use; null (reported
    /// once per path) when it cannot be loaded.
    Mix_Chunk* chunkFor(const std::string& path);
    Mix_Music* musicFor(const std::string& path);
    /// Mix_Volume value for an instance with this gain at the current
    /// effects volume.
    int channelVolume(float gain) const;

    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
    std::set<std::string> failedEffects_;
    std::set<std::string> failedMusic_;

    // Per channel: the generation of its latest play (it goes into the id, so an
    // old id cannot stop a newer sound) and that play's gain, kept so a new
    // effects volume can be applied to it.
    struct Channel {
        std::uint32_t generation = 0;
        float gain = 1.0f;
    };
    std::vector<Channel> channels_ = std::vector<Channel>(kChannels);

    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
