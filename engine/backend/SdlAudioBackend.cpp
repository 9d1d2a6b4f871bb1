#include "engine/backend/SdlAudioBackend.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// An effect id is (generation << kChannelBits) | channel. Generations start
// at 1, so no id is 0.
constexpr int kChannelBits = 6;
constexpr unsigned kChannelMask = (1u << kChannelBits) - 1;
constexpr std::uint32_t kMaxGeneration = (~0u) >> kChannelBits;
static_assert(SdlAudioBackend::kChannels <= (1 << kChannelBits), "channel must fit in an id");

bool instanceAlive = false;

// Sound libraries below SDL (alsa-lib above all) print their own complaints
// to stderr when a machine has no sound card. A game without sound must start
// quietly, so stderr points at /dev/null while the device is being opened.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
        if (devNull >= 0) close(devNull);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

// 0..1 to 0..max, rounded.
int scaled(float value, int max) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * static_cast<float>(max)));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::tryCreate() {
    if (instanceAlive) {
        logError("SdlAudioBackend: an SDL audio backend is already open; keeping it");
        return nullptr;
    }
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    // The dummy driver plays into the void; the silent backend does that for
    // less and remembers what was asked of it.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver == nullptr || std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Missing MP3 or OGG decoders only make files of that kind fail to load
    // (reported per file), so a partial result is not a reason to go silent.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    // SDL_mixer marks a paused channel with the tick count at the pause and
    // reads 0 as "not paused", so a pause in SDL's first millisecond would be
    // lost. Waiting out that millisecond here costs at most 1 ms, once.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    instanceAlive = true;
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend() {
    // Halting first keeps the mixer thread away from what is freed next.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
    for (auto& entry : music_) Mix_FreeMusic(entry.second);
    chunks_.clear();
    music_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    instanceAlive = false;
}

// --- Music ---

Mix_Music* SdlAudioBackend::musicFor(const std::string& path) {
    auto found = music_.find(path);
    if (found != music_.end()) return found->second;
    if (failedMusic_.count(path)) return nullptr;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (music == nullptr) {
        failedMusic_.insert(path);
        logError("cannot load music '%s': %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    music_[path] = music;
    return music;
}

void SdlAudioBackend::preloadMusic(const std::string& path) { musicFor(path); }

void SdlAudioBackend::playMusic(const std::string& path, bool loop) {
    Mix_Music* music = musicFor(path);
    if (music == nullptr) {
        // The caller asked for a different track; the old one should not go on.
        Mix_HaltMusic();
        return;
    }
    // Mix_PlayMusic counts extra rounds: 0 plays once, -1 repeats forever.
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) logError("cannot play music '%s': %s", path.c_str(), Mix_GetError());
}

void SdlAudioBackend::pauseMusic() { Mix_PauseMusic(); }

void SdlAudioBackend::resumeMusic() { Mix_ResumeMusic(); }

void SdlAudioBackend::stopMusic() { Mix_HaltMusic(); }

bool SdlAudioBackend::isMusicPlaying() { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

void SdlAudioBackend::setMusicVolume(float volume) {
    if (std::isnan(volume)) {
        logError("music volume is not a number; keeping %.2f", static_cast<double>(musicVolume_));
        return;
    }
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(scaled(musicVolume_, MIX_MAX_VOLUME));
}

// --- Effects ---

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    if (failedEffects_.count(path)) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        failedEffects_.insert(path);
        logError("cannot load sound effect '%s': %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[path] = chunk;
    return chunk;
}

void SdlAudioBackend::preloadEffect(const std::string& path) { chunkFor(path); }

void SdlAudioBackend::unloadEffect(const std::string& path) {
    failedEffects_.erase(path);
    auto found = chunks_.find(path);
    if (found == chunks_.end()) return;
    // Mix_FreeChunk halts every channel still playing this sound.
    Mix_FreeChunk(found->second);
    chunks_.erase(found);
}

int SdlAudioBackend::channelVolume(float gain) const { return scaled(gain * effectsVolume_, MIX_MAX_VOLUME); }

std::pair<std::uint8_t, std::uint8_t> SdlAudioBackend::panLevels(float pan) {
    if (std::isnan(pan)) return {255, 255};
    pan = std::clamp(pan, -1.0f, 1.0f);
    auto level = [](float v) { return static_cast<std::uint8_t>(scaled(v, 255)); };
    if (pan < 0.0f) return {255, level(1.0f + pan)};
    return {level(1.0f - pan), 255};
}

int SdlAudioBackend::channelOf(unsigned id) {
    if ((id >> kChannelBits) == 0) return -1;
    int channel = static_cast<int>(id & kChannelMask);
    return channel < kChannels ? channel : -1;
}

unsigned SdlAudioBackend::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
    if (std::isnan(gain)) {
        logError("gain for '%s' is not a number; playing at full gain", path.c_str());
        gain = 1.0f;
    }
    if (std::isnan(pan)) {
        logError("pan for '%s' is not a number; playing centred", path.c_str());
        pan = 0.0f;
    }
    Mix_Chunk* chunk = chunkFor(path);
    if (chunk == nullptr) return 0;

    // The channel is picked here rather than by Mix_PlayChannel(-1) so that
    // its volume and panning are set before the first sample is mixed.
    // Paused channels count as playing and are not taken.
    int channel = -1;
    for (int i = 0; i < kChannels; ++i) {
        if (Mix_Playing(i) == 0) {
            channel = i;
            break;
        }
    }
    if (channel < 0) return 0;

    gain = std::clamp(gain, 0.0f, 1.0f);
    Mix_Volume(channel, channelVolume(gain));
    // Full level on both sides removes the panning effect altogether.
    auto levels = panLevels(pan);
    Mix_SetPanning(channel, levels.first, levels.second);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        logError("cannot play sound effect '%s': %s", path.c_str(), Mix_GetError());
        return 0;
    }

    Channel& state = channels_[static_cast<std::size_t>(channel)];
    state.generation = state.generation >= kMaxGeneration ? 1 : state.generation + 1;
    state.gain = gain;
    return (state.generation << kChannelBits) | static_cast<unsigned>(channel);
}

bool SdlAudioBackend::isEffectPlaying(unsigned id) const {
    int channel = channelOf(id);
    if (channel < 0) return false;
    if (channels_[static_cast<std::size_t>(channel)].generation != (id >> kChannelBits)) return false;
    return Mix_Playing(channel) != 0;
}

void SdlAudioBackend::stopEffect(unsigned id) {
    if (isEffectPlaying(id)) Mix_HaltChannel(channelOf(id));
}

void SdlAudioBackend::pauseAllEffects() { Mix_Pause(-1); }

void SdlAudioBackend::resumeAllEffects() { Mix_Resume(-1); }

void SdlAudioBackend::stopAllEffects() { Mix_HaltChannel(-1); }

void SdlAudioBackend::setEffectsVolume(float volume) {
    if (std::isnan(volume)) {
        logError("effects volume is not a number; keeping %.2f", static_cast<double>(effectsVolume_));
        return;
    }
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (int i = 0; i < kChannels; ++i)
        if (Mix_Playing(i) != 0) Mix_Volume(i, channelVolume(channels_[static_cast<std::size_t>(i)].gain));
}

}  // namespace engine
